// Damaged scripts run against a real SQLite file: a statement that the load marks to skip
// (a character that begins no token inside it, or its end inside a comment never closed) is
// never sent and counts as an error of the run, and so does a load that a character
// beginning no token ended early. A statement that a caller skips on purpose is no error.
#include "RobustFixture.h"
#include "exec/qvrCustomSQLExec.h"

namespace robust {
namespace {

using DamagedScriptTest = RobustTest;

const std::string kHead =
    "create table t (a integer);\r\ninsert into t values (1);\r\n";  // lines 1 and 2
const std::string kTail = "\r\ninsert into t values (2);\r\n";

std::string NotSent(int line, const std::string& why) {
  return "Statement not sent, line " + std::to_string(line) + ": " + why;
}
std::string Invalid(const std::string& c) {
  return "Invalid char in source text: \"" + c + "\".";
}

TEST_F(DamagedScriptTest, DamagedStatementsAndEarlyEndedLoadsAreCounted) {
  struct Case {
    const char* name;
    std::string line3;  // the third line of the script, between kHead and kTail
    int statements;     // after the load
    Lines skipped;      // the skip lines of the run
    Lines errors;       // the run's errors, in order
    Lines rows;         // select a from t after the run
  };
  const Case cases[] = {
      {"lone |",
       "delete from t where a = 1 | 4;",
       5,
       {"< Skipping statement >: T: delete", "< Skipping statement >: 4"},
       {NotSent(3, Invalid("|")), NotSent(3, Invalid("|"))},
       {"1", "2"}},
      {"~",
       "update t set a = ~a;",
       5,
       {"< Skipping statement >: T: update", "< Skipping statement >: a"},
       {NotSent(3, Invalid("~")), NotSent(3, Invalid("~"))},
       {"1", "2"}},
      // Nothing follows the "?" but the terminator: no fragment.
      {"?",
       "delete from t where a = ?;",
       4,
       {"< Skipping statement >: T: delete"},
       {NotSent(3, Invalid("?"))},
       {"1", "2"}},
      {"$x",
       "insert into t values ($x);",
       5,
       {"< Skipping statement >: T: insert", "< Skipping statement >: x)"},
       {NotSent(3, Invalid("$")), NotSent(3, Invalid("$"))},
       {"1", "2"}},
      {"form feed inside",
       "insert into t\f values (3);",
       5,
       {"< Skipping statement >: T: insert", "< Skipping statement >: values (3)"},
       {NotSent(3, Invalid("\f")), NotSent(3, Invalid("\f"))},
       {"1", "2"}},
      {"name beginning with _",
       "insert into t select _rowid_ from t;",
       5,
       {"< Skipping statement >: T: insert", "< Skipping statement >: rowid_ from t"},
       {NotSent(3, Invalid("_")), NotSent(3, Invalid("_"))},
       {"1", "2"}},
      {"byte above 127 in a name",
       "delete from t where \xE9t = 1;",
       5,
       {"< Skipping statement >: T: delete", "< Skipping statement >: t = 1"},
       {NotSent(3, Invalid("\xE9")), NotSent(3, Invalid("\xE9"))},
       {"1", "2"}},
      // The comment takes the final insert along.
      {"end inside an unclosed comment",
       "delete from t /* where a = 1;",
       3,
       {"< Skipping statement >: T: delete"},
       {NotSent(3, "Unterminated comment.")},
       {"1"}},
      // The load ends at the character; the statements in front of it run.
      {"form feed where a statement begins",
       "\fdelete from t;",
       2,
       {},
       {"Script not loaded past line 3: " + Invalid("\f")},
       {"1"}},
      {"vertical tab where a statement begins",
       "\vdelete from t;",
       2,
       {},
       {"Script not loaded past line 3: " + Invalid("\v")},
       {"1"}},
      {"second byte-order mark of a joined file",
       "\xEF\xBB\xBF"
       "delete from t;",
       2,
       {},
       {"Script not loaded past line 3: " + Invalid("\xEF")},
       {"1"}},
      {"Windows-1252 no-break space",
       "\xA0"
       "delete from t;",
       2,
       {},
       {"Script not loaded past line 3: " + Invalid("\xA0")},
       {"1"}},
      // The fragment after a cut begins with one more: the load ends there.
      {"two in a row",
       "delete from t where a = 1 ?? ;",
       3,
       {"< Skipping statement >: T: delete"},
       {"Script not loaded past line 3: " + Invalid("?"), NotSent(3, Invalid("?"))},
       {"1"}},
      // The fragments after a cut inside a trigger run to its END: no statement of the body
      // runs on its own, nor the END that would commit the run's work.
      {"$x in a trigger's body",
       "create trigger tr after insert on t begin delete from t where a = $x; delete from t; end;",
       5,
       {"< Skipping statement >: create trigger tr after insert on t begin delete from t where a =",
        "< Skipping statement >: x; delete from t; end"},
       {NotSent(3, Invalid("$")), NotSent(3, Invalid("$"))},
       {"1", "2"}},
      {"form feed between CREATE and TRIGGER",
       "create\ftrigger tr after insert on t begin delete from t; end;",
       5,
       {"< Skipping statement >: create",
        "< Skipping statement >: trigger tr after insert on t begin delete from t; end"},
       {NotSent(3, Invalid("\f")), NotSent(3, Invalid("\f"))},
       {"1", "2"}},
      {"clean", "delete from t where a = 1;", 4, {}, {}, {"2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetAlias(dir + std::to_string(&c - cases) + ".db", true);
    Load(kHead + c.line3 + kTail);
    ASSERT_EQ(exec->StatementCount(), c.statements);
    log.clear();
    errors.clear();
    EXPECT_EQ(RunAsForm(), c.errors.empty());
    EXPECT_EQ(errors, c.errors);
    EXPECT_EQ(exec->ErrorCount, static_cast<int>(c.errors.size()));
    Lines skipped;
    for (const std::string& l : log)
      if (l.rfind("< Skipping statement >", 0) == 0) skipped.push_back(l);
    EXPECT_EQ(skipped, c.skipped);
    EXPECT_EQ(LastLog(),
              c.errors.empty()
                  ? "< Script executed succesfully! >"
                  : "< Script executed: " + std::to_string(c.errors.size()) + " errors... >");
    EXPECT_EQ(Read("select a from t order by a"), c.rows);
    EXPECT_EQ(Read("pragma integrity_check"), Lines{"ok"});
  }
  ReportCases("damaged_scripts", std::size(cases));
}

// With break-on-error set the run stops at the first damaged statement, and before the first
// statement when the load ended early; the closing line counts the error.
TEST_F(DamagedScriptTest, BreakOnErrorStopsAtTheDamage) {
  struct Case {
    const char* name;
    std::string script;
    Lines rows;
  };
  const Case cases[] = {
      {"damaged statement", kHead + "delete from t where a = 1 ~;" + kTail, {"1"}},
      {"load ended early", kHead + "\fdelete from t;" + kTail, {"error: no such table: t"}},
  };
  exec->BreakOnError = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetAlias(dir + std::to_string(&c - cases) + ".db", true);
    Load(c.script);
    log.clear();
    EXPECT_FALSE(RunAsForm());
    EXPECT_EQ(exec->ErrorCount, 1);
    EXPECT_EQ(CountLog("< Break on Error! >"), 1);
    EXPECT_EQ(LastLog(), "< Script executed: 1 errors... >");
    EXPECT_EQ(Read("select a from t order by a"), c.rows);
  }
}

// The fault of a load that ended early belongs to what it loaded: every run of it counts it,
// a clean load clears it, and a load that drops the whole script still fails its run.
TEST_F(DamagedScriptTest, EarlyEndedLoadCountsUntilTheNextLoad) {
  Prepare("create table t (a integer);");
  Load("insert into t values (1);\r\n\vinsert into t values (2);");
  for (int run = 0; run < 2; ++run) {
    errors.clear();
    EXPECT_FALSE(RunAsForm()) << run;
    EXPECT_EQ(errors, Lines{"Script not loaded past line 2: " + Invalid("\v")}) << run;
  }
  Load("insert into t values (3);");
  errors.clear();
  EXPECT_TRUE(RunAsForm());
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(Read("select a from t order by a"), (Lines{"1", "1", "3"}));

  Load("\f" + kHead);
  ASSERT_EQ(exec->StatementCount(), 0);
  log.clear();
  errors.clear();
  EXPECT_FALSE(RunAsForm());
  EXPECT_EQ(errors, Lines{"Script not loaded past line 1: " + Invalid("\f")});
  EXPECT_EQ(log, (Lines{"Update script is empty.", "< Script executed: 1 errors... >"}));
}

// A statement that a caller marks to skip, when it is added or just before it runs, is
// logged as skipped and not counted; a damaged one stays an error whatever the caller does
// to other statements.
TEST_F(DamagedScriptTest, StatementSkippedOnPurposeIsNoError) {
  exec->OnStatementAdd = [](TStatement* st, bool& Accept) {
    Accept = true;
    if (st->Lines.JoinedText().find("values (1)") != std::string::npos) st->Skip = true;
  };
  exec->OnBeforeStatementExecute = [this](TObject*, int index) {
    TStatement* st = exec->GetStatement(index);
    if (st->Lines.JoinedText().find("values (2)") != std::string::npos) st->Skip = true;
  };
  Load(kHead + "insert into t values (3);\r\ninsert into t values (4) ~;" + kTail);
  log.clear();
  errors.clear();
  EXPECT_FALSE(RunAsForm());
  EXPECT_EQ(CountLog("< Skipping statement >"), 3);
  EXPECT_EQ(errors, Lines{NotSent(4, Invalid("~"))});
  EXPECT_EQ(exec->GetStatement(3)->ErrorText(), NotSent(4, Invalid("~")));
  EXPECT_EQ(LastLog(), "< Script executed: 1 errors... >");
  EXPECT_EQ(Read("select a from t order by a"), Lines{"3"});

  SetAlias(dir + "again.db", true);
  Load(kHead + "insert into t values (3);");
  errors.clear();
  EXPECT_TRUE(RunAsForm());
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(LastLog(), "< Script executed succesfully! >");
}

}  // namespace
}  // namespace robust
