// The program's form on Qt's offscreen platform over a real SQLite file: a run of a script
// with a damaged statement, or of one whose load a character ended early, closes with the
// error count, and break-on-error stops at the damage.
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FormFixture.h"
#include "exec/qvrLocalSQLExec.h"

namespace {

using DamagedScriptFormTest = FormFixture;

TEST_F(DamagedScriptFormTest, RunOfADamagedScriptClosesWithItsErrors) {
  struct Case {
    const char* name;
    const char* script;
    bool breakOnError;
    std::vector<std::string> errors;  // the log's "Error: " lines of the run
    const char* rows;                 // select group_concat(n) from t
  };
  const Case cases[] = {
      {"character inside a statement",
       "CREATE TABLE T (N INTEGER);\r\nINSERT INTO T VALUES (1) | 2;\r\n"
       "INSERT INTO T VALUES (3);\r\n",
       false,
       {"Error: Statement not sent, line 2: Invalid char in source text: \"|\".",
        "Error: Statement not sent, line 2: Invalid char in source text: \"|\"."},
       "3"},
      {"statement ending inside an unclosed comment",
       "CREATE TABLE T (N INTEGER);\r\nINSERT INTO T VALUES (3);\r\nDELETE FROM T /* WHERE N = 1",
       false,
       {"Error: Statement not sent, line 3: Unterminated comment."},
       "3"},
      {"character where a statement begins",
       "CREATE TABLE T (N INTEGER);\r\nINSERT INTO T VALUES (3);\r\n#INSERT INTO T VALUES (4);\r\n",
       false,
       {"Error: Script not loaded past line 3: Invalid char in source text: \"#\"."},
       "3"},
      {"break on error",
       "CREATE TABLE T (N INTEGER);\r\nINSERT INTO T VALUES (3);\r\nDELETE FROM T ~ WHERE N = 1;"
       "\r\nINSERT INTO T VALUES (4);\r\n",
       true,
       {"Error: Statement not sent, line 3: Invalid char in source text: \"~\"."},
       "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(dbFile);
    form->LocalSQLExec->BreakOnError = c.breakOnError;
    Load(Script("damaged.sql", c.script));
    Execute();
    std::vector<std::string> log = Log();
    const auto run = std::find(log.begin(), log.end(), "Updating target database...");
    ASSERT_NE(run, log.end()) << form->MemoLog->Lines()->Text();
    std::vector<std::string> errors;
    std::copy_if(run, log.end(), std::back_inserter(errors),
                 [](const std::string& l) { return l.rfind("Error: ", 0) == 0; });
    EXPECT_EQ(errors, c.errors);
    EXPECT_EQ(std::count(run, log.end(), "< Break on Error! >"), c.breakOnError ? 1 : 0);
    EXPECT_EQ(LastLog(), "< Script executed: " + std::to_string(c.errors.size()) + " errors... >");
    EXPECT_EQ(QueryValue("SELECT group_concat(N) FROM T"), c.rows);
  }
}

// A missing file changes nothing but the log: the last load runs as before, and what its
// load dropped is still counted.
TEST_F(DamagedScriptFormTest, MissingFileAfterAnEarlyEndedLoadKeepsItsFault) {
  Load(Script("stopped.sql", "CREATE TABLE T (N INTEGER);\r\n#INSERT INTO T VALUES (4);\r\n"));
  Load(folder + "/missing.sql");
  Execute();
  EXPECT_EQ(form->LocalSQLExec->ErrorCount, 1);
  EXPECT_EQ(LastLog(), "< Script executed: 1 errors... >");
  EXPECT_EQ(QueryValue("SELECT count(*) FROM T"), "0");
}

}  // namespace
