// Statements SQLite refuses, with break-on-error off and on: each refusal is logged and
// counted, and the database holds exactly what the run's transaction rules commit (data
// statements share one transaction up to the next definition statement; a failure rolls
// back what is open; the end of the run commits what is still open).
#include "RobustFixture.h"

namespace robust {
namespace {

using RefusedStatementTest = RobustTest;

constexpr const char* kScript =
    "create table t (id integer primary key, v text not null);\r\n"
    "insert into t values (1, 'a');\r\n"
    "insert into t values (1, 'duplicate');\r\n"  // rolls back the open insert of 1 too
    "insert into t values (2, 'b');\r\n"
    "create table u (x integer);\r\n"      // commits the insert of 2
    "selec oops;\r\n"                      // a syntax error
    "insert into t values (3, null);\r\n"  // NOT NULL refused
    "insert into t values (4, 'd');\r\n"
    "update t set v = 'e' where id = 4;\r\n"  // committed by the end of the run
    "delete from nosuch;\r\n"                 // rolls back 4 and its update
    "insert into t values (5, 'f');\r\n";     // committed by the end of the run

TEST_F(RefusedStatementTest, RefusalsAreCountedAndOnlyCommittedWorkStays) {
  struct Case {
    bool breakOnError;
    int executed;  // "< Exec SQL >" lines
    Lines errorParts;
    Lines rows;
    const char* tableU;
  };
  const Case cases[] = {
      {false, 11, {"UNIQUE", "syntax error", "NOT NULL", "nosuch"}, {"2|b", "5|f"}, "1"},
      {true, 3, {"UNIQUE"}, {}, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.breakOnError ? "break on error" : "go on after errors");
    log.clear();
    errors.clear();
    SetAlias(dir + (c.breakOnError ? "b1.db" : "b0.db"), true);
    Load(kScript);
    ASSERT_EQ(exec->StatementCount(), 11);
    ASSERT_TRUE(errors.empty()) << errors[0];
    exec->BreakOnError = c.breakOnError;
    EXPECT_FALSE(RunAsForm());

    const int n = static_cast<int>(c.errorParts.size());
    EXPECT_EQ(exec->ErrorCount, n);
    ASSERT_EQ(errors.size(), c.errorParts.size());
    for (int i = 0; i < n; ++i)
      EXPECT_NE(errors[i].find(c.errorParts[i]), std::string::npos) << errors[i];
    EXPECT_EQ(CountLog("< Exec SQL >: "), c.executed);
    EXPECT_EQ(CountLog("< Break on Error! >"), c.breakOnError ? 1 : 0);
    EXPECT_EQ(LastLog(), "< Script executed: " + std::to_string(n) + " errors... >");
    // The failing statements keep their error text; the others have none.
    int withError = 0;
    for (int i = 0; i < exec->StatementCount(); ++i)
      withError += exec->GetStatement(i)->ErrorText().empty() ? 0 : 1;
    EXPECT_EQ(withError, n);
    EXPECT_EQ(Read("select id, v from t order by id"), c.rows);
    EXPECT_EQ(Read("select count(*) from sqlite_master where name = 'u'"), Lines{c.tableU});
  }
  ReportCases("refused_statements", std::size(cases));
}

}  // namespace
}  // namespace robust
