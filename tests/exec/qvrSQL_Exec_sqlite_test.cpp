// The executor through the BDE binding on a real SQLite file in a temporary folder: what a
// script leaves in the database, read back through a separate connection.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bde/qvrConnection_BDE.h"
#include "exec/qvrSQL_Exec.h"
#include "platform/bde/Database.h"
#include "platform/bde/Query.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"

namespace {

using Lines = std::vector<std::string>;

// Holds one script statement for Run, which fills the remaining AddStatement arguments with
// neutral values.
struct TStep {
  TStatementKind kind;
  std::string text;
  std::string object;  // the blob file of a BlobFile statement
};

// The folder, alias file and blob file live for the whole suite, while the database file,
// connection and executor are made anew for each test.
class SQLExecSQLiteTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = GetTempDir() + "sqlexec_sqlite_" + std::to_string(::getpid()) + "/";
    ForceDirectories(dir);
    TStringList ini;
    // Both the fixture's database and the reader in Read use this alias, so they open the same
    // file. SetUp deletes test.db, so opening it has to be able to create it again.
    ini.SetText("[EXECTEST]\nDRIVER=SQLITE\nPATH=" + dir + "test.db\nCREATE=TRUE\n");
    ini.SaveToFile(dir + "aliases.ini");
    ::setenv("LOCALSQL_ALIASES", (dir + "aliases.ini").c_str(), 1);
    std::string bytes;
    // Byte i is 0xF0 + i, so an expected range can be worked out from its offset: offset 2 and
    // length 3 give F2 F3 F4.
    for (int i = 0; i < 16; ++i) bytes.push_back(static_cast<char>(0xF0 + i));
    TFileStream f(dir + "data.bin", fmCreate);
    f.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
  }
  static void TearDownTestSuite() {
    for (const char* f : {"test.db", "aliases.ini", "data.bin"}) DeleteFile(dir + f);
    ::rmdir(dir.c_str());
  }

  void SetUp() override {
    // Each test creates table t itself, which would fail if the file of the previous test were
    // still there.
    DeleteFile(dir + "test.db");
    db = std::make_unique<TDatabase>(nullptr);
    db->AliasName = "EXECTEST";
    db->DatabaseName = "execdb";
    conn = std::make_unique<TQVRConnectionBDE>(nullptr);
    conn->SetDatabase(db.get());
    exec = std::make_unique<TSQLExec>(nullptr);
    exec->ServerType = stLocalSQL;
    // No script.sql is written here: the name supplies the folder in which data.bin is looked up.
    exec->ScriptFileName = dir + "script.sql";
    exec->SetQVRConnection(conn.get());
    exec->OnErrorMessage = [this](TObject*, const std::string& t) { errors.push_back(t); };
  }

  bool Run(const std::vector<TStep>& steps) {
    for (const TStep& s : steps)
      exec->AddStatement(s.text, s.kind, s.object, otNone, saNone, "", "");
    return exec->Execute();
  }

  // The rows of a query as "a|b|..." lines, through a connection of its own.
  static Lines Read(const std::string& sql) {
    // A second connection sees just what was committed, so a row left in an open transaction would
    // be missing from the result.
    TDatabase reader(nullptr);
    reader.AliasName = "EXECTEST";
    reader.DatabaseName = "readdb";
    reader.SetConnected(true);
    TQuery q(nullptr);
    q.DatabaseName = "readdb";
    q.SQL()->SetText(sql);
    q.Open();
    Lines rows;
    for (; !q.Eof(); q.Next()) {
      std::string row;
      for (int i = 0; i < q.Fields()->Count(); ++i)
        row += (i ? "|" : "") + q.Fields()->Fields(i)->AsString();
      rows.push_back(row);
    }
    q.Close();
    return rows;
  }

  static inline std::string dir;
  // Members are destroyed in reverse order: the executor goes before its connection, and the
  // connection before its database.
  std::unique_ptr<TDatabase> db;
  std::unique_ptr<TQVRConnectionBDE> conn;
  std::unique_ptr<TSQLExec> exec;
  Lines errors;
};

// A blob parameter name holds offset and length as eight hex digits each. :H00000002_00000003
// reads three bytes from offset 2, and :H0000000E_00000002 reads the last two bytes of the file,
// since 14 + 2 = 16.
TEST_F(SQLExecSQLiteTest, ScriptLeavesExactlyTheExpectedRowsAndBlobs) {
  // A handler that sets nothing leaves :CUSTNO NULL, and NULL is stored.
  exec->OnGetParamValue = [](TObject*, TParam*) {};
  EXPECT_TRUE(Run({
      {skStatement, "create table t (id integer primary key, name text, data blob)", ""},
      {skBlobFile, "BLOBFILE", "data.bin"},
      {skInsert, "insert into t values (1, 'a', :H00000002_00000003)", ""},
      {skInsert, "insert into t values (2, 'b', :H00000000_00000000)", ""},
      {skInsert, "insert into t values (3, 'c', :CUSTNO)", ""},
      {skInsert, "insert into t values (4, 'd', :H0000000E_00000002)", ""},
      {skUpdate, "update t set name = 'z' where id = 1", ""},
      {skDelete, "delete from t where id = 4", ""},
  }));
  EXPECT_TRUE(errors.empty());
  EXPECT_FALSE(conn->GetConnected()) << "the run closes what it opened";
  // An empty blob and NULL both come out of hex() as empty text, so typeof() is needed to tell row
  // 2 from row 3.
  EXPECT_EQ(Read("select id, name, hex(data), typeof(data) from t order by id"),
            (Lines{"1|z|F2F3F4|blob", "2|b||blob", "3|c||null"}));
}

TEST_F(SQLExecSQLiteTest, FailureRollsBackTheOpenDataTransaction) {
  EXPECT_FALSE(Run({
      {skStatement, "create table t (id integer)", ""},
      {skInsert, "insert into t values (1)", ""},
      {skUpdate, "update nosuch set id = 2", ""},
  }));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("nosuch"), std::string::npos) << errors[0];
  // The query finds the table with no rows: create table was committed on its own, and the failed
  // update undid the insert alone.
  EXPECT_EQ(Read("select count(*) from t"), Lines{"0"});
}

// Row 1 is made permanent by the create table u that follows it. Row 2 opens a new transaction,
// which the failing update rolls back.
TEST_F(SQLExecSQLiteTest, PlainStatementCommitsTheInsertBeforeIt) {
  EXPECT_FALSE(Run({
      {skStatement, "create table t (id integer)", ""},
      {skInsert, "insert into t values (1)", ""},
      {skStatement, "create table u (a integer)", ""},
      {skInsert, "insert into t values (2)", ""},
      {skUpdate, "update nosuch set id = 2", ""},
  }));
  EXPECT_EQ(Read("select id from t order by id"), Lines{"1"});
  EXPECT_EQ(Read("select count(*) from u"), Lines{"0"});
}

}  // namespace
