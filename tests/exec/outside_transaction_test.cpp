// Runs on a real SQLite file the statements that SQLite honours or runs only with no
// transaction open (PRAGMA, VACUUM, ATTACH, DETACH): they take effect, and what the data
// statements before them did is committed first, as another connection sees it.
#include "RobustFixture.h"

namespace robust {
namespace {

using OutsideTransactionTest = RobustTest;

TEST_F(OutsideTransactionTest, StatementTakesEffectInAutocommit) {
  const std::string keys =
      "create table p (id integer primary key);\r\n"
      "create table c (id integer, pid integer references p (id) on delete cascade);\r\n"
      "insert into p values (1);\r\ninsert into p values (2);\r\n"
      "insert into c values (10, 1);\r\ninsert into c values (20, 2);\r\n";
  struct Case {
    const char* name;
    std::string script;
    Lines errors;
    const char* file;  // the file read afterwards: "" for the run's own
    const char* query;
    Lines rows;
  };
  const Case cases[] = {
      {"foreign keys off, as SQLite starts",
       keys + "delete from p where id = 1;\r\ninsert into c values (30, 9);",
       {},
       "",
       "select id from c order by id",
       {"10", "20", "30"}},
      {"cascade after PRAGMA foreign_keys = ON",
       keys + "PRAGMA foreign_keys = ON;\r\ndelete from p where id = 1;",
       {},
       "",
       "select id from c order by id",
       {"20"}},
      // The rows in front of the PRAGMA were committed by it, so only the bad row goes.
      {"row that breaks a foreign key is refused",
       keys + "PRAGMA foreign_keys = ON;\r\ninsert into c values (30, 9);",
       {"FOREIGN KEY constraint failed"},
       "",
       "select id from c order by id",
       {"10", "20"}},
      {"pragma in other letter case",
       keys + "pragma FOREIGN_KEYS = on;\r\ndelete from p where id = 2;",
       {},
       "",
       "select id from c order by id",
       {"10"}},
      {"VACUUM frees the deleted pages",
       "create table t (b blob);\r\ninsert into t values (randomblob(20000));\r\n"
       "insert into t values (randomblob(20000));\r\ndelete from t;\r\nVACUUM;",
       {},
       "",
       "select (select count(*) from t) || '|' || freelist_count from pragma_freelist_count",
       {"0|0"}},
      // DETACH commits the rows written into the attached file, which it could not detach
      // with a transaction open.
      {"ATTACH and DETACH a second file",
       "ATTACH DATABASE '@second.db' AS aux;\r\ncreate table aux.x (id integer);\r\n"
       "insert into aux.x values (1);\r\ninsert into aux.x values (2);\r\n"
       "DETACH DATABASE aux;\r\ncreate table y (id integer);",
       {},
       "second.db",
       "select id from x order by id",
       {"1", "2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    errors.clear();
    SetAlias(dir + std::to_string(&c - cases) + ".db", true);
    std::string script = c.script;
    if (const std::size_t at = script.find('@'); at != std::string::npos)
      script.replace(at, 1, dir);
    Load(script);
    EXPECT_EQ(RunAsForm(), c.errors.empty());
    EXPECT_EQ(errors, c.errors);
    EXPECT_EQ(exec->ErrorCount, static_cast<int>(c.errors.size()));
    EXPECT_EQ(LastLog(), c.errors.empty() ? "< Script executed succesfully! >"
                                          : "< Script executed: 1 errors... >");
    EXPECT_EQ(ReadSqliteRows(*c.file ? dir + c.file : dbFile, c.query), c.rows);
    EXPECT_EQ(Read("pragma integrity_check"), Lines{"ok"});
  }
}

// What another connection sees after each statement: the rows in front of a PRAGMA or a
// VACUUM are committed before it runs; the data after it opens a transaction of its own,
// committed by the next such statement or at the end of the run.
TEST_F(OutsideTransactionTest, DataBeforeItIsCommittedFirst) {
  Load(
      "create table t (id integer);\r\n"  // 0
      "insert into t values (1);\r\n"     // 1
      "insert into t values (2);\r\n"     // 2
      "PRAGMA foreign_keys = ON;\r\n"     // 3: commits 1, 2 first
      "insert into t values (3);\r\n"     // 4
      "VACUUM;\r\n"                       // 5: commits 3 first
      "insert into t values (4);\r\n");   // 6: committed at the end
  ASSERT_EQ(exec->StatementCount(), 7);
  auto committed = [this] {
    return Read("select coalesce(group_concat(id), '') from (select id from t order by id)").at(0);
  };
  Lines seen;
  Lines open;  // whether the run held a transaction after each statement
  exec->OnAfterStatementExecute = [&](TObject*, int) {
    seen.push_back(committed());
    open.push_back(conn->InTransaction() ? "open" : "none");
  };
  EXPECT_TRUE(RunAsForm());
  EXPECT_EQ(errors, Lines{});
  EXPECT_EQ(seen, (Lines{"", "", "", "1,2", "1,2", "1,2,3", "1,2,3"}));
  EXPECT_EQ(open, (Lines{"none", "open", "open", "none", "open", "none", "open"}));
  EXPECT_EQ(committed(), "1,2,3,4");
}

}  // namespace
}  // namespace robust
