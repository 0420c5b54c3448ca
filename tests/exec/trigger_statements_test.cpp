// Triggers loaded from a script file and run against a real SQLite file: the body's
// statements belong to the CREATE TRIGGER, so the trigger is made and fires, and no statement
// of its body runs on its own (an END on its own would commit it).
#include "RobustFixture.h"

namespace robust {
namespace {

using TriggerStatementsTest = RobustTest;

const std::string kTables =
    "create table t (id integer primary key);\r\ncreate table log (x);\r\n"
    "create table fired (v);\r\ninsert into t values (1);\r\ninsert into t values (2);\r\n"
    "insert into t values (3);\r\n";
constexpr int kTableStatements = 6;

TEST_F(TriggerStatementsTest, TriggerIsMadeWholeAndFires) {
  struct Case {
    const char* name;
    const char* trigger;
    const char* fire;  // a statement after the trigger, or ""
    Lines listed;      // the triggers in sqlite_master after the run
    Lines t;           // select id from t
    Lines fired;       // select v from fired
  };
  const Case cases[] = {
      // The body's DELETE would have run on t by itself and END committed it.
      {"body on lines of its own",
       "CREATE TRIGGER tr AFTER INSERT ON log BEGIN\r\n  INSERT INTO t VALUES (0);\r\n"
       "  DELETE FROM t WHERE id > 0;\r\nEND;",
       "",
       {"tr"},
       {"1", "2", "3"},
       {}},
      {"fires in the run",
       "create trigger tr after insert on log begin insert into fired values (new.x); "
       "delete from t where id = new.x; end;",
       "insert into log values (2);",
       {"tr"},
       {"1", "3"},
       {"2"}},
      // A temporary trigger lives on the run's connection only.
      {"TEMP",
       "CREATE TEMP TRIGGER tt AFTER INSERT ON log BEGIN INSERT INTO fired VALUES (new.x); "
       "DELETE FROM t WHERE id = new.x; END;",
       "insert into log values (3);",
       {},
       {"1", "2"},
       {"3"}},
      {"TEMPORARY",
       "Create Temporary Trigger tt After Insert On log Begin Insert Into fired Values (new.x);"
       "\r\nEnd\r\n;",
       "insert into log values (1);",
       {},
       {"1", "2", "3"},
       {"1"}},
      {"END; in comments",
       "create trigger tr after insert on log begin /* END; */ insert into fired values "
       "(new.x); -- END;\r\n delete from t where id = new.x; end;",
       "insert into log values (1);",
       {"tr"},
       {"2", "3"},
       {"1"}},
      {"END; in a string",
       "create trigger tr after insert on log begin insert into fired values ('END;' || "
       "new.x); end;",
       "insert into log values (4);",
       {"tr"},
       {"1", "2", "3"},
       {"END;4"}},
      {"CASE ... END in the body",
       "create trigger tr before insert on log when new.x > 0 begin\r\n"
       "  insert into fired values (case when new.x > 1 then 'big' else 'small' end);\r\n"
       "  delete from t where id = case new.x when 2 then 2 end;\r\nend;",
       "insert into log values (2);",
       {"tr"},
       {"1", "3"},
       {"big"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetAlias(dir + std::to_string(&c - cases) + ".db", true);
    Load(kTables + c.trigger + "\r\n" + c.fire + "\r\n");
    ASSERT_EQ(exec->StatementCount(), kTableStatements + 1 + (*c.fire ? 1 : 0));
    errors.clear();
    EXPECT_TRUE(RunAsForm());
    EXPECT_TRUE(errors.empty()) << errors[0];
    EXPECT_EQ(LastLog(), "< Script executed succesfully! >");
    EXPECT_EQ(Read("select name from sqlite_master where type = 'trigger'"), c.listed);
    EXPECT_EQ(Read("select id from t order by id"), c.t);
    EXPECT_EQ(Read("select v from fired"), c.fired);
  }
}

// A trigger made by a run fires for later writers too.
TEST_F(TriggerStatementsTest, TriggerFiresAfterTheRun) {
  Load(kTables +
       "CREATE TRIGGER tr AFTER INSERT ON log BEGIN\r\n  INSERT INTO t VALUES (0);\r\n"
       "  DELETE FROM t WHERE id > 0;\r\nEND;\r\n");
  EXPECT_TRUE(RunAsForm());
  Prepare("insert into log values (1);");
  EXPECT_EQ(Read("select id from t"), Lines{"0"});
}

}  // namespace
}  // namespace robust
