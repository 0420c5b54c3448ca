// The executor on a recording connection: log lines, progress, transactions per kind and
// server type, break-on-error, stopping, connecting on demand, the connection statements,
// blob parameters from a real blob file, password masking and the release of a run's
// resources on every path.
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "RecordingConnection.h"
#include "exec/qvrSQL_Exec.h"
#include "parser/qvrParser.h"
#include "parser/qvrResWordList.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"

namespace {

using Lines = std::vector<std::string>;

// The stream is destroyed on return, so the file is closed before a test opens it for reading.
void WriteFile(const std::string& name, const std::string& bytes) {
  TFileStream f(name, fmCreate);
  f.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

// Handlers collect what the executor reports (log, errors, progress) and the recording connection
// collects what it is asked to do (Calls, Execs). Tests compare these lists whole, so an extra or
// misplaced step fails as well as a missing one.
class SQLExecTest : public ::testing::Test {
 protected:
  // Also called inside a test to start afresh for the next case of a table.
  void SetUp() override {
    // The old executor is released before its connection is replaced further down. New objects
    // also drop the options and handlers of the previous case, but the global StopExecution is not
    // reset here.
    exec.reset();
    log.clear();
    errors.clear();
    connErrors.clear();
    progress.clear();
    conn = std::make_unique<TRecordingConnection>(nullptr);
    // The connection's own messages are kept apart from the executor's, so a test can tell which
    // of the two reported an error.
    conn->OnErrorMessage = [this](TObject*, const std::string& t) { connErrors.push_back(t); };
    exec = std::make_unique<TSQLExec>(nullptr);
    exec->SetName("SQLExec");
    exec->ServerType = stLocalSQL;
    exec->SetQVRConnection(conn.get());
    exec->OnLogNextLine = [this](TObject*, const std::string& t) { log.push_back(t); };
    exec->OnErrorMessage = [this](TObject*, const std::string& t) { errors.push_back(t); };
    exec->OnProgressUpdate = [this](TObject*, int v, int m) { progress.push_back({v, m}); };
  }

  // Returns the new statement so that a test can go on to set its Skip flag or run it singly.
  TStatement* Add(const std::string& text, TStatementKind kind = skStatement,
                  const std::string& object = "", TStatementAction action = saNone) {
    return exec->AddStatement(text, kind, object, otNone, action, "", "");
  }

  // The log lines from "< Exec SQL >" on, without the run's first and last line.
  Lines Body() const { return log.size() < 2 ? Lines{} : Lines(log.begin() + 1, log.end() - 1); }

  // Declared before exec, so that at the end of a test the executor is destroyed first.
  std::unique_ptr<TRecordingConnection> conn;
  std::unique_ptr<TSQLExec> exec;
  Lines log, errors, connErrors;
  std::vector<std::pair<int, int>> progress;
};

// Progress starts with one report of position 0, then gives the index of each statement against
// the last index. Three statements give (0,2), (0,2), (1,2), (2,2); a single one gives (0,0)
// twice.
TEST_F(SQLExecTest, RunLogsEveryStepAndReportsProgress) {
  for (int n : {1, 3}) {
    SetUp();
    Lines expectLog{"Updating target database..."};
    Lines expectCalls{"connect"};
    std::vector<std::pair<int, int>> expectProgress{{0, n - 1}};
    for (int i = 0; i < n; ++i) {
      const std::string text = "create table t" + std::to_string(i) + " (a int)";
      Add(text);
      expectLog.push_back("< Exec SQL >: " + text);
      // Each definition statement gets a transaction of its own, so three statements give three
      // start and commit pairs inside one connect and disconnect.
      expectCalls.insert(expectCalls.end(), {"start", "exec " + text, "commit"});
      expectProgress.push_back({i, n - 1});
    }
    expectLog.push_back("< Script executed succesfully! >");
    expectCalls.push_back("disconnect");

    EXPECT_TRUE(exec->Execute());
    EXPECT_EQ(log, expectLog) << n;
    EXPECT_EQ(progress, expectProgress) << n;
    EXPECT_EQ(conn->Calls, expectCalls) << n;
    // The queries of the run must be gone once Execute returns, both as counted by the connection
    // and as seen through Query().
    EXPECT_EQ(conn->LiveQueries, 0);
    EXPECT_EQ(exec->Query(), nullptr);
  }
}

// The empty list is noticed before the connection is checked, so even with no connection the run
// succeeds and reports no error.
TEST_F(SQLExecTest, EmptyListSucceedsWithoutConnection) {
  exec->SetQVRConnection(nullptr);
  EXPECT_TRUE(exec->Execute());
  EXPECT_EQ(log, Lines{"Update script is empty."});
  EXPECT_TRUE(errors.empty());
}

// This check comes before the first log line, which is why the log stays empty while the error is
// both reported and counted.
TEST_F(SQLExecTest, MissingConnectionIsOneErrorAndNoLog) {
  exec->SetQVRConnection(nullptr);
  Add("create table t (a int)");
  EXPECT_FALSE(exec->Execute());
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(errors, Lines{"TSQLExec(SQLExec): Connection property not assigned."});
  EXPECT_EQ(exec->ErrorCount, 1);
}

// The executor does not own the connection. It must drop its pointer when the connection goes
// first, or later use and its own destruction would work with a dangling reference.
TEST_F(SQLExecTest, ConnectionFreedFirstClearsTheReference) {
  conn.reset();
  EXPECT_EQ(exec->QVRConnection(), nullptr);
}

// Both settings give the same failed result, error and summary line. The difference is whether s3
// still runs or a break line takes its place.
TEST_F(SQLExecTest, FailedStatementWithAndWithoutBreakOnError) {
  struct Case {
    bool breakOnError;
    Lines body;
  } cases[] = {
      {false, {"< Exec SQL >: s1", "< Exec SQL >: s2 FAIL", "< Exec SQL >: s3"}},
      {true, {"< Exec SQL >: s1", "< Exec SQL >: s2 FAIL", "< Break on Error! >"}},
  };
  for (const Case& c : cases) {
    SetUp();
    conn->Connected = true;
    // The recording connection refuses a statement whose text contains this word, so the text of a
    // case decides which step fails.
    conn->FailOn = "FAIL";
    exec->BreakOnError = c.breakOnError;
    Add("s1");
    Add("s2 FAIL");
    Add("s3");
    EXPECT_FALSE(exec->Execute());
    EXPECT_EQ(Body(), c.body);
    EXPECT_EQ(log.back(), "< Script executed: 1 errors... >");
    EXPECT_EQ(errors, Lines{"refused: s2 FAIL"});
    // The message is also kept on the statement that caused it, here index 1, while its neighbour
    // keeps an empty text.
    EXPECT_EQ(exec->GetStatement(1)->ErrorText(), "refused: s2 FAIL");
    EXPECT_EQ(exec->GetStatement(0)->ErrorText(), "");
    EXPECT_TRUE(conn->Connected) << "a connection open before the run stays open";
  }
}

TEST_F(SQLExecTest, TransactionsByKindAndServerType) {
  struct Step {
    std::string text;
    TStatementKind kind;
  };
  struct Case {
    const char* what;
    TServerType server;
    std::vector<Step> steps;
    // The exact sequence of calls expected on the connection; empty when the statements are logged
    // but not executed.
    Lines calls;
  } cases[] = {
      {"data statement opens and leaves open; the run commits",
       stLocalSQL,
       {{"insert 1", skInsert}},
       {"start", "exec insert 1", "commit"}},
      {"definition statement commits the open data transaction",
       stLocalSQL,
       {{"insert 1", skInsert}, {"stmt", skStatement}},
       {"start", "exec insert 1", "exec stmt", "commit"}},
      {"failure rolls back the earlier insert",
       stLocalSQL,
       {{"insert 1", skInsert}, {"update FAIL", skUpdate}},
       {"start", "exec insert 1", "exec update FAIL", "rollback"}},
      {"failed definition statement rolls back",
       stLocalSQL,
       {{"stmt FAIL", skStatement}},
       {"start", "exec stmt FAIL", "rollback"}},
      {"MSSQL definition statement runs without a transaction",
       stMSSQL,
       {{"stmt", skStatement}},
       {"exec stmt"}},
      {"ASE likewise", stASE, {{"stmt", skProcedure}}, {"exec stmt"}},
      {"MSSQL data statement still opens one",
       stMSSQL,
       {{"delete 1", skDelete}, {"stmt", skStatement}},
       {"start", "exec delete 1", "exec stmt", "commit"}},
      {"Oracle runs Set statements",
       stOracle,
       {{"set x", skSet}},
       {"start", "exec set x", "commit"}},
      {"Oracle routine ends with a slash line",
       stOracle,
       {{"create procedure p\r\nbegin null; end", skProcedure}},
       {"start", "exec create procedure p\nbegin null; end\n/", "commit"}},
      {"Oracle package text stays as written",
       stOracle,
       {{"create package p\r\nend", skPackage}},
       {"start", "exec create package p\r\nend", "commit"}},
      {"other servers only log Set", stLocalSQL, {{"set x", skSet}}, {}},
      // Statements SQLite runs or honours only in autocommit.
      {"PRAGMA commits the open data transaction first and opens none",
       stLocalSQL,
       {{"insert 1", skInsert}, {"PRAGMA foreign_keys = ON", skStatement}, {"insert 2", skInsert}},
       {"start", "exec insert 1", "commit", "exec PRAGMA foreign_keys = ON", "start",
        "exec insert 2", "commit"}},
      {"VACUUM, ATTACH, DETACH in any case after blanks and comments",
       stLocalSQL,
       {{" /* tidy */ -- up\r\n\tvacuum", skStatement},
        {"Attach 'b.db' AS b", skStatement},
        {"--x\r\nDETACH b", skStatement}},
       {"exec /* tidy */ -- up\r\n\tvacuum", "exec Attach 'b.db' AS b", "exec --x\r\nDETACH b"}},
      {"failed PRAGMA rolls back nothing: the data before it is committed",
       stLocalSQL,
       {{"delete 1", skDelete}, {"pragma FAIL", skStatement}},
       {"start", "exec delete 1", "commit", "exec pragma FAIL"}},
      {"MSSQL likewise commits first",
       stMSSQL,
       {{"insert 1", skInsert}, {"vacuum", skStatement}},
       {"start", "exec insert 1", "commit", "exec vacuum"}},
      {"only the first word counts, and only the whole word",
       stLocalSQL,
       {{"pragmas", skStatement},
        {"select 'PRAGMA x'", skStatement},
        {"vacuum_x", skStatement},
        {"attach$", skStatement},
        {"/* unclosed pragma", skStatement}},
       {"start", "exec pragmas", "commit", "start", "exec select 'PRAGMA x'", "commit", "start",
        "exec vacuum_x", "commit", "start", "exec attach$", "commit", "start",
        "exec /* unclosed pragma", "commit"}},
      {"logged-only kinds",
       stLocalSQL,
       {{"/* c */", skComment},
        {"commit", skCommit},
        {"select 1", skSelect},
        {"set names x", skSetNames},
        {"execute block", skExecuteBlock}},
       {}},
  };
  for (const Case& c : cases) {
    SetUp();
    // With the connection already open, no connect or disconnect appears among the recorded calls.
    conn->Connected = true;
    conn->FailOn = "FAIL";
    exec->ServerType = c.server;
    for (const Step& s : c.steps) Add(s.text, s.kind);
    // The result is ignored because some cases fail on purpose; the order of the calls is what
    // counts.
    exec->Execute();
    EXPECT_EQ(conn->Calls, c.calls) << c.what;
    // Each statement leaves exactly one log line here, whether it was executed, refused or merely
    // logged.
    EXPECT_EQ(Body().size(), c.steps.size()) << c.what;
  }
}

// In the insert, :a is a parameter and gets its value from the handler. In the trigger body the
// same :a belongs to the routine's own text, so it must reach the database unparsed and without a
// bound value.
TEST_F(SQLExecTest, ParamCheckIsOnForDataAndOffForDefinitions) {
  conn->Connected = true;
  exec->OnGetParamValue = [](TObject*, TParam* p) { p->SetAsInteger(1); };
  Add("insert into t values (:a)", skInsert);
  Add("create trigger x as begin new.a = :a; end", skTrigger);
  exec->Execute();
  ASSERT_EQ(conn->Execs.size(), 2u);
  EXPECT_TRUE(conn->Execs[0].ParamCheck);
  EXPECT_EQ(conn->Execs[0].Params.size(), 1u);
  EXPECT_FALSE(conn->Execs[1].ParamCheck);
  EXPECT_TRUE(conn->Execs[1].Params.empty());
}

// The table is indexed by TStatementKind, so its entries must stay in the order of that
// enumeration. A null entry means the kind does not begin by connecting; it may still make some
// other call.
TEST_F(SQLExecTest, ConnectsOnDemandOnlyForStatementsThatNeedTheDatabase) {
  // The first call a closed connection sees, per statement kind.
  const char* first[StatementKindCount] = {
      "connect",  // Connect: by its own operation
      "connect",  // ReConnect
      "createdb", nullptr,   nullptr,   nullptr,
      "connect",                         // Statement
      nullptr,    "connect", "connect",  // Procedure, Trigger
      nullptr,    nullptr,   nullptr,
      "connect",                                    // Description
      nullptr,    "connect", "connect", "connect",  // Insert, Update, Delete
      nullptr,
      nullptr,  // Package fails on the closed connection
  };
  for (int k = 0; k < StatementKindCount; ++k) {
    SetUp();
    // Gives BlobFile statements a folder to search, so that kind gets as far as looking for
    // missing.bin.
    exec->ScriptFileName = GetTempDir() + "none.sql";
    Add("x", static_cast<TStatementKind>(k), "missing.bin");
    exec->Execute();
    if (first[k] == nullptr) {
      EXPECT_TRUE(conn->Calls.empty() || conn->Calls[0] != "connect") << k;
    } else {
      // at() throws when no call was recorded, which fails the test instead of reading past the
      // end of an empty list.
      EXPECT_EQ(conn->Calls.at(0), first[k]) << k;
    }
  }
  // SetUp clears the errors for each kind, so what remains after the loop comes from the last one.
  EXPECT_EQ(errors, Lines{"Disconnected from database..."});  // the Package statement
}

// Two messages arise but the count is 1: the connection reports the refusal through its own
// handler, and the executor counts the statement that found no open connection.
TEST_F(SQLExecTest, RefusedConnectIsNotCountedButTheStatementFails) {
  conn->RefuseConnect = true;
  Add("create table t (a int)");
  EXPECT_FALSE(exec->Execute());
  EXPECT_EQ(connErrors, Lines{"cannot connect"});
  EXPECT_EQ(errors, Lines{"Disconnected from database..."});
  EXPECT_EQ(exec->ErrorCount, 1);
}

// A stopped run returns false although no statement failed. The closing log line goes by the error
// count, which is 0, and so still reports success.
TEST_F(SQLExecTest, StopExecutionEndsTheRunBeforeTheNextStatement) {
  exec->OnAfterStatementExecute = [](TObject*, int i) {
    if (i == 0) StopExecution = true;
  };
  Add("s1");
  Add("s2");
  const bool result = exec->Execute();
  // The flag is global and outlives the fixture, so it is put back here before other tests run.
  StopExecution = false;
  EXPECT_FALSE(result);
  EXPECT_EQ(Body(), Lines{"< Exec SQL >: s1"});
  EXPECT_EQ(log.back(), "< Script executed succesfully! >");
}

// The character set is given as win1252 and appears in upper case both in the log and in the
// connection's options. The statement opens the connection itself, so a single connect is
// recorded, and the run closes it at the end.
TEST_F(SQLExecTest, ConnectStatementAppliesTheOptionsAndLogsTheDialect) {
  exec->ServerType = stInterBase;
  conn->ConnectionOptions()->DatabaseName = "db.gdb";
  exec->IBOptions()->SetSQLDialect(1);
  exec->IBOptions()->SetDBCharSet("win1252");
  Add("CONNECT 'db.gdb' USER 'SYSDBA' PASSWORD 'secret'", skConnect);
  EXPECT_TRUE(exec->Execute());
  EXPECT_EQ(Body(), (Lines{"< Exec SQL >: CONNECT 'db.gdb' USER 'SYSDBA' PASSWORD '********'",
                           "Connect: \"db.gdb\"", "Dialect: 1. DBCharSet: WIN1252."}));
  EXPECT_EQ(conn->IBOptions()->SQLDialect, 1);
  EXPECT_EQ(conn->IBOptions()->DBCharSet(), "WIN1252");
  EXPECT_EQ(conn->Calls, (Lines{"connect", "disconnect"}));
}

// The connection was open before the run, so the statement closes and reopens it and no further
// disconnect follows. The database name was set on the connection itself and must survive the
// reopening.
TEST_F(SQLExecTest, ReconnectReopensWithTheExecutorsOptions) {
  conn->Connected = true;
  conn->ConnectionOptions()->DatabaseName = "db1";
  Add("RECONNECT", skReConnect);
  EXPECT_TRUE(exec->Execute());
  EXPECT_EQ(Body(), (Lines{"< Exec SQL >: RECONNECT", "ReConnect..."}));
  EXPECT_EQ(conn->Calls, (Lines{"disconnect", "connect"}));
  EXPECT_EQ(conn->ConnectionOptions()->DatabaseName, "db1");
}

// The text starts with two blanks to show where it is trimmed: the database and the first verbose
// entry get it without them, while the verbose description entry keeps them and adds a line end.
TEST_F(SQLExecTest, DescriptionRunsAsDefinitionWithItsOwnLogLine) {
  const std::string text = "  comment on table t is 'x'";
  struct Case {
    bool verbose;
    Lines body;
  } cases[] = {
      {false, {"< Exec SQL >: T: description", "<Update Description>"}},
      {true,
       {"< Exec SQL >:", "comment on table t is 'x'", "< Update Description >:", text + "\r\n"}},
  };
  for (const Case& c : cases) {
    SetUp();
    exec->VerboseLog = c.verbose;
    Add(text, skDescription, "T", saDescription);
    EXPECT_TRUE(exec->Execute());
    EXPECT_EQ(Body(), c.body) << c.verbose;
    EXPECT_EQ(conn->Calls,
              (Lines{"connect", "start", "exec " + Trim(text), "commit", "disconnect"}));
  }
}

// The refusal must leave the outer run untouched. That run still succeeds, which shows the refusal
// does not count as an error, and its log holds no line of the inner attempts.
TEST_F(SQLExecTest, RunStartedInsideARunIsRefused) {
  conn->Connected = true;
  Add("s1");
  Add("s2");
  int nested = 0;
  exec->OnAfterStatementExecute = [&](TObject*, int) {
    EXPECT_FALSE(exec->Execute());
    ++nested;
  };
  EXPECT_TRUE(exec->Execute());
  // The handler ran after both statements, so the first refusal did not end the outer run.
  EXPECT_EQ(nested, 2);
  EXPECT_EQ(Body(), (Lines{"< Exec SQL >: s1", "< Exec SQL >: s2"}));
  EXPECT_EQ(conn->LiveQueries, 0);
}

// Outside a run there is no current statement. Operations that need one return false, while
// connecting on an open connection and setting parameters with nothing to fill succeed.
TEST_F(SQLExecTest, OperationsCalledOutsideARunFailWithoutCrashing) {
  conn->Connected = true;
  exec->VerboseLog = true;
  EXPECT_FALSE(exec->ExecDDL());
  EXPECT_FALSE(exec->ExecDML());
  EXPECT_FALSE(exec->ExecUpdateDescription());
  EXPECT_FALSE(exec->ExecSetBlobFile());
  EXPECT_TRUE(exec->ExecConnect());
  EXPECT_TRUE(exec->SetParams());
  EXPECT_FALSE(exec->ExecuteStatement(nullptr));
  exec->GetParamValue(nullptr);
  // Holds whatever the number of failures above: each one counted must also have been reported,
  // and the other way round.
  EXPECT_EQ(exec->ErrorCount, static_cast<int>(errors.size()));
  // ExecDDL and ExecDML must not leave a transaction behind when they fail for want of a
  // statement.
  EXPECT_FALSE(conn->InTx);
  // The parser comes with its word list filled.
  EXPECT_GT(exec->CreateParser()->ResWords()->Count(), 0);
}

// A log handler that removes the running (or skipped) statement: the run goes on without
// touching it, and a statement it no longer has fails as a reported error.
TEST_F(SQLExecTest, HandlerRemovingTheRunningStatementIsSurvived) {
  // The three low bits of variant are independent switches, so 0 to 7 covers every combination.
  // Variant 5, binary 101, is verbose and skipped, and removes the statement with DeleteStatement.
  for (int variant = 0; variant < 8; ++variant) {
    const bool verbose = variant & 1, clear = variant & 2, skip = variant & 4;
    SetUp();
    conn->Connected = true;
    exec->VerboseLog = verbose;
    Add("s1\r\nline 2")->Skip = skip;
    Add("s2");
    exec->OnLogNextLine = [&](TObject*, const std::string& t) {
      log.push_back(t);
      // Acts on the header line of a statement and leaves other lines alone, such as the opening
      // line of the run, which is logged before any statement is current.
      if (t.rfind("< Exec SQL >:", 0) != 0 && t.rfind("< Skipping statement >:", 0) != 0) return;
      if (clear)
        exec->Clear();
      else
        exec->DeleteStatement(0);
    };
    // A skipped statement has nothing left to execute, so its removal does no harm and the run
    // succeeds. A statement due for execution is gone when it is needed, which gives the one
    // error.
    EXPECT_EQ(exec->Execute(), skip) << variant;
    EXPECT_EQ(exec->ErrorCount, skip ? 0 : 1) << variant;
    // After DeleteStatement(0), s2 moves to index 0, which the run has already passed. It is
    // therefore neither run nor logged, and the handler does not remove it too.
    EXPECT_EQ(exec->StatementCount(), clear ? 0 : 1) << variant;
    EXPECT_EQ(exec->CurrentStatement, nullptr);
    EXPECT_EQ(conn->LiveQueries, 0);
  }
}

// Both cases make the same calls, so the failure shows in the result of Execute and in the error
// list alone. BreakOnError is on to prove that this kind of failure does not end the run.
TEST_F(SQLExecTest, FailedDatabaseCreationIsCountedButDoesNotBreak) {
  for (bool created : {false, true}) {
    SetUp();
    conn->CreateDbResult = created;
    exec->BreakOnError = true;
    Add("CREATE DATABASE 'x'", skCreateDb);
    Add("s2");
    EXPECT_EQ(exec->Execute(), created);
    EXPECT_EQ(errors, created ? Lines{} : Lines{"Cann't create database."});
    // s2 runs either way: on demand when the creation failed.
    const Lines calls{"createdb", "connect", "start", "exec s2", "commit", "disconnect"};
    EXPECT_EQ(conn->Calls, calls);
  }
}

// The mask has a fixed width of eight characters, so it does not betray the length of the value.
// The word must stand alone and outside quotes, in either letter case. A doubled quote belongs to
// the value, an unquoted value ends before the semicolon, and an unterminated one gets its closing
// quote in the result.
TEST(MaskPassword, MasksTheValueOfEveryPasswordClause) {
  struct Case {
    const char* text;
    const char* masked;
  } cases[] = {
      {"CONNECT 'x' PASSWORD 'secret'", "CONNECT 'x' PASSWORD '********'"},
      {"connect 'x' password 'a'", "connect 'x' password '********'"},
      {"PASSWORD \"a\"\"b\" ROLE 'r'", "PASSWORD \"********\" ROLE 'r'"},
      {"PASSWORD 'it''s long enough to show no length'", "PASSWORD '********'"},
      {"PASSWORD\r\n  'x'", "PASSWORD\r\n  '********'"},
      {"PASSWORD secret;", "PASSWORD ********;"},
      {"PASSWORD='secret' ROLE 'r'", "PASSWORD='********' ROLE 'r'"},
      {"PASSWORD = secret", "PASSWORD = ********"},
      {"PASSWORD 'unterminated", "PASSWORD '********'"},
      {"CONNECT 'c:\\password' USER 'u'", "CONNECT 'c:\\password' USER 'u'"},
      {"PASSWORDS 'x' MYPASSWORD 'y'", "PASSWORDS 'x' MYPASSWORD 'y'"},
      {"PASSWORD", "PASSWORD"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(MaskPassword(c.text), c.masked) << c.text;
}

// A log line can show either the text of a statement or its object name, so both are given a
// password clause. The first text also spans two lines, because the verbose log splits it.
TEST_F(SQLExecTest, PasswordIsMaskedInEveryLogLine) {
  const std::string text = "CONNECT 'db' USER 'u'\r\nPASSWORD 'secret'";
  for (TStatementKind kind : {skConnect, skCreateDb}) {
    for (bool verbose : {false, true}) {
      for (bool skip : {false, true}) {
        SetUp();
        exec->VerboseLog = verbose;
        Add(text, kind)->Skip = skip;
        TStatement* named =
            Add("CREATE DATABASE 'db' PASSWORD 'secret'", kind, "PASSWORD 'secret'");
        named->Skip = skip;
        exec->Execute();
        bool masked = false;
        for (const std::string& line : log) {
          EXPECT_EQ(line.find("secret"), std::string::npos) << line;
          masked = masked || line.find("'********'") != std::string::npos;
        }
        // Without this check, a log that left the statement out altogether would also pass.
        EXPECT_TRUE(masked) << kind << verbose << skip;
      }
    }
  }
  // The skip lines in verbose form quote every text line behind "// ".
  EXPECT_EQ(Body().at(1), "// CONNECT 'db' USER 'u'");
  // The log is still that of the last pass through the loops: skCreateDb, verbose and skipped.
  // Index 0 of the body is the header, so the two text lines follow at 1 and 2.
  EXPECT_EQ(Body().at(2), "// PASSWORD '********'");
}

// Masking depends on the statement kind, so the skipped update shows its text unchanged. The first
// update has an object and an action, and its short log line names these in place of the text.
TEST_F(SQLExecTest, PlainStatementsAreNotMasked) {
  Add("update users set password = 'x'", skUpdate, "users", saUpdate);
  Add("update users set password = 'x'", skUpdate)->Skip = true;
  exec->Execute();
  EXPECT_EQ(Body(), (Lines{"< Exec SQL >: users: update",
                           "< Skipping statement >: update users set password = 'x'"}));
}

// Blob parameters against a real 64-byte file whose byte i is i.
class BlobParamTest : public SQLExecTest {
 protected:
  // The connection is already open, so the recorded calls begin with the transaction of the
  // insert.
  void SetUp() override {
    SQLExecTest::SetUp();
    conn->Connected = true;
    // The prefix marks values that came from the handler, so they cannot be confused with bytes
    // read from the blob file.
    exec->OnGetParamValue = [](TObject*, TParam* p) { p->SetAsString("v:" + p->Name); };
  }
  static void SetUpTestSuite() {
    dir = GetTempDir() + "sqlexec_blob_" + std::to_string(::getpid()) + "/";
    ForceDirectories(dir);
    std::string bytes;
    for (int i = 0; i < 64; ++i) bytes.push_back(static_cast<char>(i));
    WriteFile(dir + "blob.bin", bytes);
    // Its content differs from the start of blob.bin, so a test can tell from the bound bytes
    // which of the two files was open.
    WriteFile(dir + "other.bin", "BCDE");
  }
  static void TearDownTestSuite() {
    DeleteFile(dir + "blob.bin");
    DeleteFile(dir + "other.bin");
    ::rmdir(dir.c_str());
  }
  // Builds the expected bytes from the rule that byte i is i: Range(10, 4) gives 0A 0B 0C 0D.
  static std::string Range(int from, int count) {
    std::string s;
    for (int i = from; i < from + count; ++i) s.push_back(static_cast<char>(i));
    return s;
  }
  static inline std::string dir;
};

// A name counts as a blob range when it is H, eight characters, an underscore and eight more, and
// a blob file is open; other names go to the handler. The digits are converted afterwards, so
// HXYZ00000_00000004 is an error and not a handler name. Offset 3C with length 4 ends exactly at
// 64 and fits, whereas 3E with length 4 would need 66 bytes.
TEST_F(BlobParamTest, NamesAndRanges) {
  struct Case {
    const char* name;
    bool blobFile;  // a BlobFile statement runs first
    bool executed;  // the insert reached the database
    bool null;
    std::string bytes;  // the bound value
    // A range past the end of the file still executes the insert with NULL and fails the run,
    // while bad digits stop the insert before it is executed.
    const char* error;  // the one error, or none
  } cases[] = {
      {"H0000000A_00000004", true, true, false, Range(10, 4), nullptr},
      {"h0000000a_00000004", true, true, false, Range(10, 4), nullptr},
      {"H0000003C_00000004", true, true, false, Range(60, 4), nullptr},
      {"H00000000_00000000", true, true, false, "", nullptr},
      {"H00000040_00000000", true, true, false, "", nullptr},
      {"H0000003E_00000004", true, true, true, "", "Stream read error"},
      // A length of 0 reads nothing: an empty blob wherever the offset points.
      {"H00000041_00000000", true, true, false, "", nullptr},
      {"HFFFFFFFF_00000000", true, true, false, "", nullptr},
      {"HFFFFFFFF_FFFFFFFF", true, true, true, "", "Stream read error"},
      {"HXYZ00000_00000004", true, false, true, "", "'$XYZ00000' is not a valid integer value"},
      {"H0000000A_0000000G", true, false, true, "", "'$0000000G' is not a valid integer value"},
      {"H0000000A_00000004", false, true, false, "v:H0000000A_00000004", nullptr},
      {"H0000000A_000000040", true, true, false, "v:H0000000A_000000040", nullptr},
      {"X0000000A_00000004", true, true, false, "v:X0000000A_00000004", nullptr},
      {"CUSTNO", true, true, false, "v:CUSTNO", nullptr},
  };
  for (const Case& c : cases) {
    SetUp();
    exec->ScriptFileName = dir + "script.sql";
    if (c.blobFile) Add("BLOBFILE 'blob.bin'", skBlobFile, "blob.bin");
    Add(std::string("insert into t values (:") + c.name + ")", skInsert);
    const bool ok = exec->Execute();
    EXPECT_EQ(ok, c.error == nullptr) << c.name;
    EXPECT_EQ(errors, c.error ? Lines{c.error} : Lines{}) << c.name;
    // An assertion, because the lines below index into Execs and would have nothing to look at.
    ASSERT_EQ(conn->Execs.size(), c.executed ? 1u : 0u) << c.name;
    if (!c.executed) {
      // The transaction is opened before the parameters are filled in, so a bad name has to end in
      // a rollback.
      EXPECT_EQ(conn->Calls.back(), "rollback") << c.name;
      continue;
    }
    const TBoundParam& p = conn->Execs[0].Params.at(0);
    EXPECT_EQ(p.Null, c.null) << c.name;
    EXPECT_EQ(p.Bytes, c.bytes) << c.name;
    if (!c.null) {
      // Bytes from the file are bound as ftBlob, even when there are none, and a handler's string
      // keeps another type. The search is pinned to position 0, so it tests for the prefix.
      EXPECT_EQ(p.DataType == TFieldType::ftBlob, c.bytes.rfind("v:", 0) != 0) << c.name;
    }
  }
}

// An @ in a file name or an expected error stands for the test folder, whose path is known at run
// time only.
TEST_F(BlobParamTest, BlobFileStatements) {
  struct Case {
    const char* what;
    const char* script;              // ScriptFileName, relative to the folder; "" for none
    std::vector<std::string> files;  // BlobFile statements in order
    Lines errors;
    std::string bytes;  // H00000000_00000002 as bound; "" when the insert is refused
  } cases[] = {
      {"a name without folder comes from the script's folder",
       "s.sql",
       {"blob.bin"},
       {},
       Range(0, 2)},
      {"a full name is used as given", "", {"@blob.bin"}, {}, Range(0, 2)},
      // No blob file is open and no handler is assigned: the parameter has no value.
      {"no script file name",
       "",
       {"blob.bin"},
       {"ScriptFileName not specified (for BlobFile).", "BlobFile not found: blob.bin",
        "No value for parameter 'H00000000_00000002'"},
       ""},
      {"missing file",
       "s.sql",
       {"missing.bin"},
       {"BlobFile not found: @missing.bin", "No value for parameter 'H00000000_00000002'"},
       ""},
      {"a second file replaces the first", "s.sql", {"blob.bin", "other.bin"}, {}, "BC"},
      {"a missing second file keeps the first",
       "s.sql",
       {"blob.bin", "missing.bin"},
       {"BlobFile not found: @missing.bin"},
       Range(0, 2)},
  };
  for (const Case& c : cases) {
    SetUp();
    // With the handler gone, a blob name that finds no open file has no other source and must be
    // reported as having no value.
    exec->OnGetParamValue = nullptr;
    // For an empty script name the property keeps its initial value, which is the case the
    // executor reports as not specified.
    if (*c.script) exec->ScriptFileName = dir + c.script;
    for (std::string f : c.files) {
      if (f[0] == '@') f = dir + f.substr(1);
      Add("BLOBFILE", skBlobFile, f);
    }
    Add("insert into t values (:H00000000_00000002)", skInsert);
    exec->Execute();
    Lines expectErrors;
    for (std::string e : c.errors) {
      const std::size_t at = e.find('@');
      // Expands the marker in the message, so that @missing.bin matches the full path the executor
      // prints.
      if (at != std::string::npos) e.replace(at, 1, dir);
      expectErrors.push_back(e);
    }
    EXPECT_EQ(errors, expectErrors) << c.what;
    EXPECT_EQ(exec->BlobStream(), nullptr) << "released at the end of the run";
    // The insert gets through in the cases that have a blob file open by then, including the one
    // where a missing second file leaves the first in use.
    ASSERT_EQ(conn->Execs.size(), c.bytes.empty() ? 0u : 1u) << c.what;
    if (c.bytes.empty()) continue;
    const TBoundParam& p = conn->Execs[0].Params.at(0);
    EXPECT_FALSE(p.Null) << c.what;
    EXPECT_EQ(p.Bytes, c.bytes) << c.what;
  }
}

// The handler throws after the insert, at index 1, when the query, the blob stream and its buffer
// are in use. Execute must let the exception through and still release them, and the recorded
// calls end with the insert, so no commit follows.
TEST_F(BlobParamTest, ExceptionPassingOutReleasesTheRunAndCommitsNothing) {
  exec->ScriptFileName = dir + "s.sql";
  Add("BLOBFILE", skBlobFile, "blob.bin");
  Add("insert into t values (:H00000000_00000001)", skInsert);
  exec->OnAfterStatementExecute = [](TObject*, int i) {
    if (i == 1) throw std::runtime_error("handler failed");
  };
  EXPECT_THROW(exec->Execute(), std::runtime_error);
  EXPECT_EQ(exec->Query(), nullptr);
  EXPECT_EQ(exec->BlobStream(), nullptr);
  EXPECT_EQ(exec->BlobBuffer(), nullptr);
  EXPECT_EQ(exec->CurrentStatement, nullptr);
  EXPECT_EQ(conn->LiveQueries, 0);
  EXPECT_EQ(conn->Calls, (Lines{"start", "exec insert into t values (:H00000000_00000001)"}));

  // The next run starts afresh: the blob file must be opened again.
  exec->OnAfterStatementExecute = nullptr;
  // Without its BLOBFILE statement the script opens no file. The name then goes to the handler,
  // which gives the v: text; a stream left over from the failed run would have given byte 0
  // instead.
  exec->DeleteStatement(0);
  EXPECT_TRUE(exec->Execute());
  EXPECT_EQ(conn->Execs.back().Params.at(0).Bytes, "v:H00000000_00000001");
}

// A single statement connects, commits and disconnects by itself, but writes no opening or closing
// log line and reports no progress. The null call adds nothing to the recorded calls.
TEST_F(SQLExecTest, SingleStatementOpensAndClosesWhatItNeeds) {
  TStatement* st = Add("create table t (a int)");
  // An arbitrary count, to show that running a single statement does not reset it as a new run
  // would.
  exec->ErrorCount = 5;
  exec->ExecuteSingleStatement(st);
  exec->ExecuteSingleStatement(nullptr);
  EXPECT_EQ(conn->Calls,
            (Lines{"connect", "start", "exec create table t (a int)", "commit", "disconnect"}));
  EXPECT_EQ(log, Lines{"< Exec SQL >: create table t (a int)"});
  EXPECT_TRUE(progress.empty());
  EXPECT_EQ(exec->ErrorCount, 5);
  EXPECT_EQ(conn->LiveQueries, 0);
  EXPECT_EQ(exec->CurrentStatement, nullptr);

  // The missing connection is reported with the same message as in a full run.
  exec->SetQVRConnection(nullptr);
  exec->ExecuteSingleStatement(st);
  EXPECT_EQ(errors, Lines{"TSQLExec(SQLExec): Connection property not assigned."});
}

// Outside a run the pair can be called directly, and the name in the log is the one set in the
// executor's own options.
TEST_F(SQLExecTest, ConnectAndDisconnectLogTheDatabaseName) {
  exec->ConnectionOptions()->DatabaseName = "db";
  exec->Connect();
  exec->Disconnect();
  EXPECT_EQ(log, (Lines{"Connect: \"db\"", "Disconnect: \"db\""}));
  EXPECT_EQ(conn->Calls, (Lines{"connect", "disconnect"}));
}

// Clear puts the dialect back to 3, the protocol to ptLocal, and the database name and character
// set to empty, but keeps the chosen server version.
TEST_F(SQLExecTest, ClearResetsTheOptionsAndEmptiesTheList) {
  Add("s1");
  exec->ConnectionOptions()->DatabaseName = "db";
  exec->IBOptions()->SetSQLServerVersion(st_InterBase_2020);
  exec->IBOptions()->SetSQLDialect(1);
  exec->MySQLOptions()->CharSet = "utf8";
  exec->Clear();
  EXPECT_EQ(exec->StatementCount(), 0);
  EXPECT_EQ(exec->ConnectionOptions()->DatabaseName, "");
  EXPECT_EQ(exec->ConnectionOptions()->Protocol, ptLocal);
  EXPECT_EQ(exec->IBOptions()->SQLServerVersion, st_InterBase_2020);
  EXPECT_EQ(exec->IBOptions()->SQLDialect, 3);
  EXPECT_EQ(exec->MySQLOptions()->CharSet, "");
}

}  // namespace
