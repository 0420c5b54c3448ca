// Bad and unusual script files, loaded from disk and run against a real SQLite file: the
// load records what it cannot read, the run reports what SQLite refuses, nothing crashes,
// and the database holds what the readable statements committed.
#include <chrono>
#include <cstdint>

#include "RobustFixture.h"
#include "Unprivileged.h"
#include "core/qvrMsgMngr.h"
#include "platform/rtl/Exceptions.h"

namespace robust {
namespace {

// Deterministic noise: the same garbage on every run.
std::string Garbage(std::size_t n, std::uint32_t seed) {
  std::string s(n, '\0');
  for (char& c : s) {
    seed = seed * 1664525u + 1013904223u;
    c = static_cast<char>(seed >> 24);
  }
  return s;
}

using ScriptInputTest = RobustTest;

TEST_F(ScriptInputTest, UnusualScriptsLoadRunAndCommitWhatTheyCan) {
  struct Case {
    const char* name;
    std::string bytes;
    int statements;     // after the load
    int messages;       // parse errors recorded by the load
    const char* error;  // part of the first parse error, or ""
    int runErrors;      // errors counted by the run
    Lines rows;         // select a from t, or an error line when t does not exist
  };
  const std::string t = "create table t (a text);";
  const Lines noTable{"error: no such table: t"};
  const Case cases[] = {
      {"empty", "", 0, 0, "", 0, noTable},
      {"only comments", "-- one\r\n/* two\r\n three */\r\n  -- four", 0, 0, "", 0, noTable},
      {"utf-8 byte-order mark",
       "\xEF\xBB\xBF" + t + "\r\ninsert into t values ('x');\r\n",
       2,
       0,
       "",
       0,
       {"x"}},
      {"windows line ends",
       "create table t\r\n(a text);\r\ninsert into t\r\nvalues ('x');\r\n",
       2,
       0,
       "",
       0,
       {"x"}},
      {"unix line ends",
       "create table t\n(a text);\ninsert into t\nvalues ('x');\n",
       2,
       0,
       "",
       0,
       {"x"}},
      {"old mac line ends",
       "create table t\r(a text);\rinsert into t\rvalues ('x');\r",
       2,
       0,
       "",
       0,
       {"x"}},
      {"ctrl-z between statements and at the end",
       t + "\x1A\r\ninsert into t values ('x');\r\n\x1A",
       2,
       0,
       "",
       0,
       {"x"}},
      {"last statement without terminator",
       t + "\r\ninsert into t values ('x')",
       2,
       1,
       "Missing: <TERM> (<EOF>)",
       0,
       {"x"}},
      {"unterminated literal",
       t + "\r\ninsert into t values ('x);\r\ninsert into t values ('y');",
       2,
       1,
       "Missing: <TERM> (<EOF>)",
       1,
       {}},
      {"unterminated comment after the last statement",
       t + "\r\ninsert into t values ('x');\r\n/* never closed\r\n",
       2,
       1,
       "Unterminated comment.",
       0,
       {"x"}},
      // SQLite would run the part in front of the comment; the statement is skipped, and
      // the run counts it.
      {"unterminated comment inside the last statement",
       t + "\r\ninsert into t values ('x') /* never closed",
       2,
       2,
       "Unterminated comment.",
       1,
       {}},
      // The load ends there; the run counts what it dropped.
      {"NUL bytes where a statement begins",
       t + std::string("\0\0", 2) + "\r\ninsert into t values ('x');",
       1,
       1,
       "Invalid char in source text",
       1,
       {}},
      {"NUL byte inside a literal",
       t + "\r\ninsert into t values ('a" + std::string(1, '\0') +
           "b');\r\ninsert into t values ('y');\r\n",
       2,
       1,
       "Missing: <TERM> (<EOF>)",
       1,
       {}},
      {"syntax SQLite refuses",
       t + "\r\ninsert into t valeus ('x');\r\nselec 1;\r\n",
       3,
       0,
       "",
       2,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    errors.clear();
    SetAlias(dir + "db" + std::to_string(&c - cases) + ".db", true);
    exec->ErrorCount = 0;
    Load(c.bytes);
    EXPECT_EQ(exec->StatementCount(), c.statements);
    EXPECT_EQ(static_cast<int>(exec->Messages()->Items.Count()), c.messages);
    EXPECT_EQ(exec->ErrorCount, 0) << "parse errors are not counted";
    if (*c.error != '\0') {
      ASSERT_FALSE(errors.empty());
      EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
      EXPECT_EQ(errors.size(), 1u) << "only the first parse error reaches the event";
    } else {
      EXPECT_TRUE(errors.empty()) << errors[0];
    }
    EXPECT_EQ(log.front(), "Loading script...");
    EXPECT_EQ(LastLog(), "Script loaded.");
    errors.clear();
    EXPECT_EQ(RunAsForm(), c.runErrors == 0);
    EXPECT_EQ(exec->ErrorCount, c.runErrors);
    EXPECT_EQ(errors.size(), static_cast<std::size_t>(c.runErrors));
    EXPECT_EQ(LastLog(), c.statements == 0  ? "Update script is empty."
                         : c.runErrors == 0 ? "< Script executed succesfully! >"
                                            : "< Script executed: " + std::to_string(c.runErrors) +
                                                  " errors... >");
    if (c.statements > 0) {
      EXPECT_EQ(Read("select a from t order by a"), c.rows);
    }
  }
  ReportCases("script_inputs", std::size(cases));
}

// Binary garbage, alone and behind good statements: the load ends where no token begins,
// the run reports each statement SQLite refuses, and the good statements still commit.
TEST_F(ScriptInputTest, BinaryGarbageNeverCrashesAndGoodStatementsStillCommit) {
  const std::string good = "create table t (a integer);\r\ninsert into t values (1);\r\n";
  int tried = 0;
  for (std::uint32_t seed = 1; seed <= 16; ++seed) {
    for (const bool prefixed : {false, true}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << (prefixed ? " behind good SQL" : ""));
      ++tried;
      errors.clear();
      SetAlias(dir + "g" + std::to_string(seed) + (prefixed ? "p" : "") + ".db", true);
      Load((prefixed ? good : std::string()) + Garbage(16384, seed));
      const int statements = exec->StatementCount();
      if (prefixed) {
        EXPECT_GE(statements, 2);
      }
      errors.clear();
      RunAsForm();
      EXPECT_EQ(static_cast<std::size_t>(exec->ErrorCount), errors.size());
      EXPECT_EQ(LastLog().rfind("< Script executed", 0) == 0 || statements == 0, true) << LastLog();
      if (prefixed) {
        EXPECT_EQ(Read("select a from t"), Lines{"1"});
      }
    }
  }
  ReportCases("binary_garbage", static_cast<std::size_t>(tried));
}

// A name that is no readable script changes nothing but the report: a missing name is
// reported once as not found and counted, a file that cannot be opened raises the platform's
// open failure; the statements of the previous load and its file name stay.
TEST_F(ScriptInputTest, UnreadableNameKeepsThePreviousLoad) {
  ::mkdir((dir + "scripts.sql").c_str(), 0755);
  const std::string locked = Script("locked.sql", "drop table t;\r\n");
  ::chmod(locked.c_str(), 0);
  struct Case {
    std::string name;
    std::string error;    // reported through the error event
    std::string escaped;  // the message of the failure that passes to the caller
  };
  const Case cases[] = {
      {dir + "scripts.sql", "File not found: " + dir + "scripts.sql", ""},
      {dir + "missing.sql", "File not found: " + dir + "missing.sql", ""},
      {dir + "nofolder/a.sql", "File not found: " + dir + "nofolder/a.sql", ""},
      {locked, "", "Cannot open file \"" + locked + "\". Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    Load("create table t (a integer);\r\n");
    exec->ErrorCount = 0;
    std::string escaped;
    try {
      const TUnprivileged unprivileged;
      exec->LoadFromFile(c.name);
    } catch (const Exception& e) {
      escaped = e.Message();
    }
    EXPECT_EQ(errors, c.error.empty() ? Lines{} : Lines{c.error});
    EXPECT_EQ(exec->ErrorCount, c.error.empty() ? 0 : 1);
    EXPECT_EQ(escaped, c.escaped);
    ASSERT_EQ(exec->StatementCount(), 1);
    EXPECT_EQ(exec->GetStatement(0)->Lines.Text(), "create table t (a integer)\r\n");
    EXPECT_EQ(exec->ScriptFileName, dir + "script.sql");
  }
  ReportCases("unreadable_script_names", std::size(cases));
}

// One line of 50 MB (5 MB under the sanitizers): a single literal reaches the database whole.
TEST_F(ScriptInputTest, HugeLineLoadsAndRunsWhole) {
  const std::size_t size = Sanitized() ? 5u << 20 : 50u << 20;
  std::string script = "create table t (a text); insert into t values ('";
  script.append(size, 'x');
  script += "');";
  keepLog = false;
  Load(script);
  script.clear();
  script.shrink_to_fit();
  ASSERT_EQ(exec->StatementCount(), 2);
  EXPECT_TRUE(exec->Messages()->Items.Count() == 0);
  EXPECT_TRUE(RunAsForm()) << (errors.empty() ? "" : errors[0]);
  EXPECT_EQ(Read("select length(a), substr(a, 1, 3) from t"), Lines{std::to_string(size) + "|xxx"});
  ReportCases("huge_line", 1);
}

// A million statements (100,000 under the sanitizers): every one is loaded and run, and the
// data transaction they share commits at the end.
TEST_F(ScriptInputTest, MillionStatementsLoadAndRun) {
  const int n = Sanitized() ? 100000 : 1000000;
  std::string script = "create table t (a integer);\n";
  script.reserve(static_cast<std::size_t>(n) * 28);
  for (int i = 1; i < n; ++i) script += "insert into t values (" + std::to_string(i) + ");\n";
  keepLog = false;
  Load(script);
  script.clear();
  script.shrink_to_fit();
  ASSERT_EQ(exec->StatementCount(), n);
  EXPECT_TRUE(errors.empty()) << errors[0];
  EXPECT_TRUE(RunAsForm()) << (errors.empty() ? "" : errors[0]);
  EXPECT_EQ(exec->ErrorCount, 0);
  // "Updating target database...", one line per statement and the closing line.
  EXPECT_EQ(logCount, 2u + 2u + static_cast<std::size_t>(n) + 1u);
  EXPECT_EQ(
      Read("select count(*), sum(a) from t"),
      Lines{std::to_string(n - 1) + "|" + std::to_string(static_cast<long long>(n - 1) * n / 2)});
  ReportCases("million_statements", 1);
}

}  // namespace
}  // namespace robust
