// The database component on a real SQLite file: aliases, the demo alias, transactions.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

#include "platform/bde/Aliases.h"
#include "platform/bde/BdeTestEnv.h"
#include "platform/bde/Database.h"
#include "platform/bde/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/StringList.h"

namespace {

// Returns the text of the connect error, or an empty string if the connection succeeds. An
// unexpected success then fails the caller's search for a message part. Other exception types pass
// through.
std::string ConnectError(TDatabase& db) {
  try {
    db.SetConnected(true);
  } catch (const EDatabaseError& e) {
    return e.Message();
  }
  return {};
}

// The query finds its database by name, so db needs a DatabaseName and must be connected. The
// table name goes into the SQL as it is.
int CountRows(TDatabase& db, const std::string& table) {
  TQuery q(nullptr);
  q.DatabaseName = db.DatabaseName;
  q.SQL()->SetText("SELECT count(*) FROM " + table);
  q.Open();
  return q.Fields()->Fields(0)->AsInteger();
}

// Parameter checking is switched off before the text is set, so a colon in the SQL isn't taken for
// a parameter marker.
void Exec(TDatabase& db, const std::string& sql) {
  TQuery q(nullptr);
  q.DatabaseName = db.DatabaseName;
  q.SetParamCheck(false);
  q.SQL()->SetText(sql);
  q.ExecSQL();
}

}  // namespace

// BdeTestEnv points HOME into the temporary folder and unsets XDG_DATA_HOME, so the demo file
// lands under home/.local/share there.
TEST(BdeDatabase, DemoAliasNeedsNoConfiguration) {
  BdeTestEnv env;  // no alias file at all
  TDatabase db(nullptr);
  db.AliasName = "DBDEMOS";
  db.DatabaseName = "LocalDatabase";
  db.TransIsolation = TTransIsolation::tiDirtyRead;  // accepted, no effect
  db.SetConnected(true);
  EXPECT_TRUE(db.Connected());
  EXPECT_EQ(db.FileName(), env.Dir() + "/home/.local/share/localsql/dbdemos.db");
  EXPECT_TRUE(FileExists(db.FileName()));

  // XDG_DATA_HOME wins over HOME.
  db.SetConnected(false);
  // The path is worked out again on the next connect, so closing first is enough to pick up the
  // change. The destructor of env puts the old value back.
  setenv("XDG_DATA_HOME", env.Path("data").c_str(), 1);
  db.SetConnected(true);
  EXPECT_EQ(db.FileName(), env.Dir() + "/data/localsql/dbdemos.db");
}

TEST(BdeDatabase, RefusedAliasesLeaveItClosedAndCreateNothing) {
  BdeTestEnv env;
  // NOFILE and NOTADB name no driver and still get as far as the file itself, so DRIVER may be
  // left out. NOFILE has no CREATE entry, which is why its missing file is an error and isn't
  // created.
  env.WriteAliases(
      "[NOFILE]\nPATH=missing.db\n[BADDRV]\nDRIVER=PARADOX\nPATH=x.db\n"
      "[NOPATH]\nDRIVER=SQLITE\n[NOTADB]\nPATH=notadb.db\n");
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // connect reads it.
  std::ofstream(env.Path("notadb.db")) << "this is not a database file, only some text......";
  struct Case {
    const char* alias;
    const char* messagePart;
  } cases[] = {
      {"NOSUCH", "Unknown alias: NOSUCH"},
      {"NOFILE", "Database file not found"},
      {"BADDRV", "driver PARADOX is not supported"},
      {"NOPATH", "no PATH"},
      {"NOTADB", "not a database"},
      {"", "No alias name"},
  };
  for (const Case& c : cases) {
    TDatabase db(nullptr);
    db.AliasName = c.alias;
    EXPECT_NE(ConnectError(db).find(c.messagePart), std::string::npos) << c.alias;
    EXPECT_FALSE(db.Connected()) << c.alias;
  }
  EXPECT_FALSE(FileExists(env.Path("missing.db")));
  EXPECT_FALSE(DirectoryExists(env.Dir() + "/home/.local/share/localsql"));
}

// The folder sub doesn't exist beforehand, so connecting must create it along with the file. The
// driver name is accepted in lower case, and "yes" works like TRUE.
TEST(BdeDatabase, RelativePathIsTakenFromTheAliasFileFolder) {
  BdeTestEnv env;
  env.WriteAliases("[rel]\nDRIVER=sqlite\nPATH=sub/rel.db\nCREATE=yes\n");
  TDatabase db(nullptr);
  db.AliasName = "REL";  // alias names ignore case
  db.SetConnected(true);
  EXPECT_EQ(db.FileName(), env.Path("sub/rel.db"));
  EXPECT_TRUE(FileExists(env.Path("sub/rel.db")));
}

TEST(BdeDatabase, TransactionsFollowSqliteIncludingTheScriptsOwnCommit) {
  BdeTestEnv env;
  env.AddTestAlias();
  TDatabase db(nullptr);
  db.AliasName = "TESTDB";
  db.DatabaseName = "Tx";
  EXPECT_FALSE(db.InTransaction());  // closed
  db.SetConnected(true);
  Exec(db, "CREATE TABLE t (a INTEGER)");

  db.StartTransaction();
  EXPECT_TRUE(db.InTransaction());
  Exec(db, "INSERT INTO t VALUES (1)");
  // The rollback removes the row with 1, so the count at the end covers just the row with 2.
  db.Rollback();
  EXPECT_FALSE(db.InTransaction());
  EXPECT_EQ(CountRows(db, "t"), 0);

  db.StartTransaction();
  Exec(db, "INSERT INTO t VALUES (2)");
  // InTransaction must reflect SQLite's own state: a flag kept by StartTransaction and Commit
  // would miss this COMMIT and the BEGIN below.
  Exec(db, "COMMIT");  // the script ends the transaction itself
  EXPECT_FALSE(db.InTransaction());
  Exec(db, "BEGIN");
  EXPECT_TRUE(db.InTransaction());
  db.Commit();
  EXPECT_EQ(CountRows(db, "t"), 1);

  // A second BEGIN and a COMMIT without a transaction are SQLite's errors.
  db.StartTransaction();
  EXPECT_THROW(db.StartTransaction(), EDatabaseError);
  // The refused second start leaves the first transaction open, so this commit succeeds and the
  // next one has nothing to end.
  db.Commit();
  EXPECT_THROW(db.Commit(), EDatabaseError);
}

// A second connection to the same file holds the write lock through BEGIN IMMEDIATE, so the insert
// must come back with SQLite's "locked" message.
TEST(BdeDatabase, LockedDatabaseGivesBusyErrorInsteadOfHanging) {
  BdeTestEnv env;
  const std::string file = env.AddTestAlias();
  TDatabase db(nullptr);
  db.AliasName = "TESTDB";
  db.DatabaseName = "Busy";
  db.SetConnected(true);
  Exec(db, "CREATE TABLE t (a INTEGER)");

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  try {
    Exec(db, "INSERT INTO t VALUES (1)");
    ADD_FAILURE() << "a locked database must refuse the write";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message().find("locked"), std::string::npos) << e.Message();
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
}

TEST(BdeDatabase, DisconnectClosesOpenQueriesAndQueriesFindTheirDatabaseByName) {
  BdeTestEnv env;
  env.AddTestAlias();
  // Held by pointer so that the database can be destroyed while the query that names it lives on.
  auto db = std::make_unique<TDatabase>(nullptr);
  db->AliasName = "TESTDB";
  db->DatabaseName = "ByName";
  TQuery q(nullptr);
  q.DatabaseName = "byname";  // matched without regard to case
  q.SQL()->SetText("SELECT 1");
  EXPECT_THROW(q.Open(), EDatabaseError);  // not connected
  db->SetConnected(true);
  q.Open();
  EXPECT_TRUE(q.Active());
  db->SetConnected(false);
  EXPECT_FALSE(q.Active());
  db.reset();
  try {
    q.Open();
    ADD_FAILURE();
  } catch (const EDatabaseError& e) {
    // The message repeats the name as the query spells it, not as the database did.
    EXPECT_EQ(e.Message(), "Database not found: byname");
  }
}
