// The closing line of a run in the program's form (Qt offscreen, a real SQLite file) when a
// statement cannot keep what it was given: a parameter nothing supplies (the program assigns
// no parameter handler) and a row that breaks a foreign key the script switched on.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FormFixture.h"

namespace {

using RunClosingLineTest = FormFixture;

TEST_F(RunClosingLineTest, RefusedStatementIsCountedInTheClosingLine) {
  struct Case {
    const char* name;
    const char* script;
    const char* error;  // the one "Error: " line, or "" for a clean run
    const char* rows;   // select group_concat(id) from orders afterwards
  };
  const Case cases[] = {
      {"parameter with no value", "INSERT INTO orders (id, custno) VALUES (1, :CUSTNO);\n",
       "Error: No value for parameter 'CUSTNO'", "<null>"},
      {"blob marker with no SET BLOBFILE",
       "INSERT INTO orders (id, custno) VALUES (1, :H00000000_00000004);\n",
       "Error: No value for parameter 'H00000000_00000004'", "<null>"},
      {"row that breaks a foreign key switched on",
       "PRAGMA foreign_keys = ON;\nINSERT INTO orders (id, custno) VALUES (1, 99);\n",
       "Error: FOREIGN KEY constraint failed", "<null>"},
      {"values as written", "INSERT INTO orders (id, custno) VALUES (1, 7);\n", "", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(dbFile);
    Load(Script("run.sql", std::string("CREATE TABLE customer (custno INTEGER PRIMARY KEY);\n"
                                       "INSERT INTO customer VALUES (7);\n"
                                       "CREATE TABLE orders (id INTEGER,"
                                       " custno INTEGER REFERENCES customer (custno));\n") +
                               c.script));
    Execute();
    const std::vector<std::string> log = Log();
    const auto errorLines = std::count_if(log.begin(), log.end(), [](const std::string& line) {
      return line.rfind("Error: ", 0) == 0;
    });
    EXPECT_EQ(errorLines, *c.error ? 1 : 0) << form->MemoLog->Lines()->Text();
    if (*c.error) {
      EXPECT_NE(std::find(log.begin(), log.end(), c.error), log.end())
          << form->MemoLog->Lines()->Text();
    }
    EXPECT_EQ(LastLog(),
              *c.error ? "< Script executed: 1 errors... >" : "< Script executed succesfully! >");
    EXPECT_EQ(QueryValue("SELECT group_concat(id) FROM orders"), c.rows);
    EXPECT_EQ(QueryValue("SELECT count(*) FROM customer"), "1");
  }
}

}  // namespace
