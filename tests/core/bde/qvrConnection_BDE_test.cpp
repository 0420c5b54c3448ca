// The BDE binding on a real SQLite file in a temporary folder with a temporary alias file.
#include "core/bde/qvrConnection_BDE.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/bde/BdeTestEnv.h"
#include "platform/bde/Database.h"
#include "platform/bde/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/StringList.h"

namespace {

using Lines = std::vector<std::string>;

// Each test gets a fresh environment, database component and connection. The handlers write events
// and messages into log_ as text, so a test checks both their content and their order by comparing
// one list.
class BdeConnection : public ::testing::Test {
 protected:
  void SetUp() override {
    env_.AddTestAlias();
    db_ = std::make_unique<TDatabase>(nullptr);
    // AliasName picks the configured database to open, while DatabaseName is the local name by
    // which queries find this component; the two differ here so that a mix-up shows.
    db_->AliasName = "TESTDB";
    db_->DatabaseName = "LocalDatabase";
    conn_.SetName("Conn");
    conn_.SetDatabase(db_.get());
    conn_.OnLogNextLine = [this](TObject*, const std::string& t) { log_.push_back("log: " + t); };
    conn_.OnErrorMessage = [this](TObject* s, const std::string& t) {
      EXPECT_EQ(s, &conn_);
      log_.push_back("error: " + t);
    };
    conn_.OnBeforeConnect = [this](TObject*) { log_.push_back("BeforeConnect"); };
    conn_.OnAfterConnect = [this](TObject*) { log_.push_back("AfterConnect"); };
    conn_.OnBeforeDisconnect = [this](TObject*) { log_.push_back("BeforeDisconnect"); };
    conn_.OnAfterDisconnect = [this](TObject*) { log_.push_back("AfterDisconnect"); };
  }

  // Runs one statement through a query of the connection.
  void Exec(const std::string& sql, bool paramCheck = false) {
    std::unique_ptr<TQVRQuery> q(conn_.CreateQuery(nullptr));
    // Off by default, so a colon in the SQL text is not taken for the start of a parameter.
    q->SetParamCheck(paramCheck);
    q->GetSQL()->SetText(sql);
    q->ExecSQL();
  }
  // Reads the first field of the first row without testing for the end, so it suits aggregate
  // queries, which return a row even for an empty table.
  std::string Scalar(const std::string& sql) {
    std::unique_ptr<TQVRQuery> q(conn_.CreateQuery(nullptr));
    q->GetSQL()->SetText(sql);
    q->Open();
    return q->GetFields()->Fields(0)->AsString();
  }

  // Members are destroyed in reverse order, so the environment outlives the database component and
  // the connection that use it.
  BdeTestEnv env_;
  std::unique_ptr<TDatabase> db_;
  TQVRConnectionBDE conn_{nullptr};
  Lines log_;
};

}  // namespace

TEST_F(BdeConnection, ConnectAndDisconnectSequence) {
  EXPECT_EQ(conn_.ServerType, stBDE);
  conn_.SetConnected(true);
  // The first connect has no name yet to log; the alias is copied after the event.
  EXPECT_EQ(log_, (Lines{"BeforeConnect", "AfterConnect"}));
  EXPECT_TRUE(conn_.GetConnected());
  // The options receive the alias, not the component's "LocalDatabase"; the log line of the second
  // connect takes its name from here.
  EXPECT_EQ(conn_.ConnectionOptions()->DatabaseName, "TESTDB");
  conn_.SetConnected(true);  // already open: nothing
  conn_.SetConnected(false);
  conn_.SetConnected(false);
  conn_.SetConnected(true);
  // The repeated calls add nothing, so the seven entries come from three real changes of state:
  // open, close, open.
  EXPECT_EQ(log_, (Lines{"BeforeConnect", "AfterConnect", "BeforeDisconnect", "AfterDisconnect",
                         "log: Connect to: 'TESTDB'...", "BeforeConnect", "AfterConnect"}));
}

// A failed open comes back as a message through OnErrorMessage, not as an exception, and
// OnAfterConnect does not fire.
TEST_F(BdeConnection, RefusedConnectIsReportedAndLeavesItClosed) {
  db_->AliasName = "NOSUCH";
  conn_.SetConnected(true);
  // Fatal on a mismatch, because the lines below index both entries.
  ASSERT_EQ(log_.size(), 2u);
  EXPECT_EQ(log_[0], "BeforeConnect");
  // Finding the text at position 0 makes this a prefix test, so the rest of the message may vary.
  EXPECT_EQ(log_[1].rfind("error: Unknown alias: NOSUCH", 0), 0u) << log_[1];
  EXPECT_FALSE(conn_.GetConnected());
  // SQLite can create a file on open, so this checks that the bad alias did not become a new,
  // empty database.
  EXPECT_FALSE(FileExists(env_.Path("NOSUCH")));
}

TEST_F(BdeConnection, DemoAliasWithoutAnyConfiguration) {
  // With the alias file removed, DBDEMOS cannot come from the configuration, and the demo database
  // has to appear under the home folder of the test environment.
  std::remove(env_.AliasFile().c_str());
  db_->AliasName = "DBDEMOS";
  conn_.SetConnected(true);
  EXPECT_EQ(log_, (Lines{"BeforeConnect", "AfterConnect"}));
  EXPECT_TRUE(FileExists(env_.Dir() + "/home/.local/share/localsql/dbdemos.db"));
}

TEST_F(BdeConnection, Transactions) {
  conn_.SetConnected(true);
  Exec("CREATE TABLE t (a INTEGER)");
  conn_.StartTransaction();
  Exec("INSERT INTO t VALUES (1)");
  EXPECT_TRUE(conn_.InTransaction());
  conn_.Rollback();
  EXPECT_FALSE(conn_.InTransaction());
  conn_.StartTransaction();
  Exec("INSERT INTO t VALUES (2)");
  conn_.Commit();
  conn_.StartTransaction();
  Exec("INSERT INTO t VALUES (3)");
  // Sent as plain SQL, past conn_.Commit(), yet the connection must notice that the transaction
  // has ended.
  Exec("COMMIT");  // the script's own commit
  EXPECT_FALSE(conn_.InTransaction());
  // Row 1 was rolled back; rows 2 and 3 were committed, one by the method and one by the
  // statement.
  EXPECT_EQ(Scalar("SELECT group_concat(a) FROM t"), "2,3");

  // Reconnect neither commits nor raises events.
  conn_.StartTransaction();
  Exec("INSERT INTO t VALUES (4)");
  // Emptied so that the check below covers Reconnect alone.
  log_.clear();
  conn_.Reconnect();
  EXPECT_TRUE(log_.empty());
  EXPECT_TRUE(conn_.GetConnected());
  // Row 4 was still uncommitted when the connection was reopened, so it is lost.
  EXPECT_EQ(Scalar("SELECT group_concat(a) FROM t"), "2,3");

  // Disconnecting commits the open transaction; the row survives a fresh component.
  conn_.StartTransaction();
  Exec("INSERT INTO t VALUES (5)");
  conn_.SetConnected(false);
  // A second component under its own DatabaseName opens the same alias, so row 5 is read from the
  // stored database and not through the first connection.
  TDatabase other(nullptr);
  other.AliasName = "TESTDB";
  other.DatabaseName = "Other";
  other.SetConnected(true);
  TQuery q(nullptr);
  q.DatabaseName = "Other";
  q.SQL()->SetText("SELECT group_concat(a) FROM t");
  q.Open();
  EXPECT_EQ(q.Fields()->Fields(0)->AsString(), "2,3,5");
}

TEST_F(BdeConnection, QueriesWithAndWithoutParamCheck) {
  conn_.SetConnected(true);
  Exec("CREATE TABLE b (id INTEGER, name TEXT, data BLOB)");
  std::unique_ptr<TQVRQuery> q(conn_.CreateQuery(&conn_));
  auto* bq = dynamic_cast<TQVRBDEQuery*>(q.get());
  ASSERT_NE(bq, nullptr);
  EXPECT_EQ(q->Connection, &conn_);
  EXPECT_EQ(bq->Query()->DatabaseName, "LocalDatabase");  // not the alias
  EXPECT_TRUE(bq->Query()->UniDirectional);

  q->SetParamCheck(true);
  // With the check on, adding the text fills the parameter list in order of appearance, so the
  // blob parameter is item 2.
  q->GetSQL()->Add("INSERT INTO b VALUES (:id, :name, :H0000001A_00000004)");
  ASSERT_EQ(q->GetParams()->Count(), 3);
  q->ParamByName("id")->SetAsInteger(1);
  q->ParamByName("name")->SetAsString("one");
  q->GetParams()->Items(2)->SetAsBlob("wxyz");
  q->ExecSQL();
  q->GetSQL()->Clear();
  // The list is emptied along with the SQL, so Items(0) below is the blob parameter of the new
  // text and not the earlier :id.
  q->GetParams()->Clear();
  q->GetSQL()->Add("INSERT INTO b VALUES (2, NULL, :h00000000_00000000)");
  // A null pointer with length 0 stores an empty blob, not NULL; row 2 therefore reads back as
  // "blob0".
  q->GetParams()->Items(0)->SetBlobData(nullptr, 0);
  q->ExecSQL();
  q->GetSQL()->Clear();

  q->SetParamCheck(false);
  q->GetParams()->Clear();
  q->GetSQL()->Add("INSERT INTO b VALUES (3, ':not a param', NULL)");
  EXPECT_EQ(q->GetParams()->Count(), 0);
  q->ExecSQL();
  q->GetSQL()->Clear();

  // Each row gives id, name or "-", then the storage type and length. The four bytes "wxyz" give
  // "blob4", while the NULL of row 3 has no length and gives just "null".
  EXPECT_EQ(Scalar("SELECT group_concat(id || ':' || coalesce(name, '-') || ':' || typeof(data) "
                   "|| coalesce(length(data), ''), ' ') FROM b"),
            "1:one:blob4 2:-:blob0 3::not a param:null");

  q->GetSQL()->Add("INSERT INTO b (id) VALUES (4); INSERT INTO b (id) VALUES (5)");
  // Two statements in one text are refused as a whole: the count stays at 3, so not even the first
  // insert ran.
  EXPECT_THROW(q->ExecSQL(), EDatabaseError);
  EXPECT_EQ(Scalar("SELECT count(*) FROM b"), "3");

  q->GetSQL()->SetText("SELECT id FROM b ORDER BY id");
  q->Open();
  std::string ids;
  // The column is selected as "id" but looked up as "ID", so field names must match without regard
  // to case.
  for (; !q->GetEof(); q->Next()) ids += q->FieldByName("ID")->AsString();
  EXPECT_EQ(ids, "123");
  q->Close();
}

TEST_F(BdeConnection, WithoutDatabaseEverythingIsSafe) {
  // Not supported even while a database is assigned; the refusal is the first of the two messages
  // expected below.
  EXPECT_FALSE(conn_.CreateDatabase());
  db_.reset();  // free notification clears the reference
  EXPECT_EQ(conn_.Database(), nullptr);
  conn_.SetConnected(true);
  EXPECT_FALSE(conn_.GetConnected());
  conn_.SetConnected(false);
  conn_.StartTransaction();
  conn_.Commit();
  conn_.Rollback();
  conn_.Reconnect();
  EXPECT_FALSE(conn_.InTransaction());
  // Callers get null when no database is assigned, so they must test the result before using it.
  EXPECT_EQ(conn_.CreateQuery(&conn_), nullptr);
  // Only CreateDatabase and the connect attempt report. The disconnect, the transaction calls,
  // Reconnect and CreateQuery stay silent, and BeforeConnect is not raised.
  EXPECT_EQ(log_, (Lines{"error: TQVRConnectionBDE (Conn): CreateDatabase not supported.",
                         "error: TQVRConnectionBDE (Conn): Database property not assigned."}));

  // A database component assigned later moves the notification: freeing the old one
  // leaves the reference alone, freeing the current one clears it.
  auto a = std::make_unique<TDatabase>(nullptr);
  auto b = std::make_unique<TDatabase>(nullptr);
  conn_.SetDatabase(a.get());
  conn_.SetDatabase(b.get());
  a.reset();
  EXPECT_EQ(conn_.Database(), b.get());
  b.reset();
  EXPECT_EQ(conn_.Database(), nullptr);
}
