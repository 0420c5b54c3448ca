// The abstract connection on a recording fake binding: connect log line and events, session
// statements, server descriptions, database-name syntax, copying and error reporting.
#include "core/qvrDBEngine.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Hooks.h"
#include "platform/rtl/StringList.h"

namespace {

using Row = std::map<std::string, std::string>;

// Declared ahead because the query keeps a pointer to its connection while the connection's
// CreateQuery builds queries. The query bodies that touch the connection therefore stand below
// both classes.
class TFakeConnection;

// Records every statement it runs; Open serves the rows its connection holds for the text.
class TFakeQuery : public TQVRQuery {
 public:
  TFakeQuery(TComponent* AOwner, TFakeConnection* c);
  // Undoes the increment in the constructor, so Live is back to 0 once no fake query is left
  // alive.
  ~TFakeQuery() override { --Live; }
  std::string ClassName() const override { return "TFakeQuery"; }

  // The list stays owned by the query. Callers fill it in place, and Open and ExecSQL read the
  // first line from it.
  TStringList* GetSQL() const override { return sql_.get(); }
  // Also true before Open and after Close: with no rows the test is row_ >= 0.
  bool GetEof() const override { return row_ >= rows_.size(); }
  TFields* GetFields() const override { return fields_.get(); }
  TField* FieldByName(std::string_view Name) const override { return fields_->FieldByName(Name); }
  // There is no check for the end here. A step past the last row makes Load clear the fields and
  // stop, and GetEof then turns true.
  void Next() override {
    ++row_;
    Load();
  }
  void Open() override;
  // Drops the rows but leaves row_ and the fields as they are. GetEof is true at once, and the
  // next Open sets the position back to 0.
  void Close() override { rows_.clear(); }
  void ExecSQL() override;

  // One count for the whole test program, not per connection. Tests compare it with 0 while their
  // connection is still alive, so a query that was merely left to its owner counts as a leak.
  static inline int Live = 0;

 private:
  // Rebuilds the field list from the current row. A row is a std::map, so fields come in the order
  // of their names and not as written: PN, PV, CN is loaded as CN, PN, PV. Code that reads by
  // position sees that order.
  void Load() {
    fields_->Clear();
    // Comes after Clear, so that at the end no field of the last row remains, and before
    // rows_[row_], which would be out of range there.
    if (GetEof()) return;
    for (const auto& [name, value] : rows_[row_]) {
      TFieldValue v;
      v.SetBytes(value);
      // The list takes over the new field, and Add's result is used to set the value in the same
      // step.
      fields_->Add(std::make_unique<TField>(name, TFieldType::ftString))->SetValue(v);
    }
  }

  // Not owned. The connection must outlive the query, since Open and ExecSQL write to its log.
  TFakeConnection* c_;
  std::unique_ptr<TStringList> sql_ = std::make_unique<TStringList>();
  std::unique_ptr<TFields> fields_ = std::make_unique<TFields>();
  // A copy of the connection's rows, so closing the query leaves Results intact for a later Open
  // of the same text.
  std::vector<Row> rows_;
  std::size_t row_ = 0;
};

// A connection whose queries answer from memory. The queries share its Log, Results and FailOn,
// which lets a test script the server's answers beforehand and read one ordered record of
// statements and events afterwards.
class TFakeConnection : public TQVRCustomConnection {
 public:
  using TQVRCustomConnection::TQVRCustomConnection;
  // The name shows up in messages: BaseReportsAndDefaults expects it in the "not implemented"
  // text.
  std::string ClassName() const override { return "TFakeConnection"; }
  bool GetConnected() const override { return Connected; }
  // The caller gets a raw pointer and has to free it, also when a statement raises. QueriesMade
  // counts creation, so a query whose statement fails later is counted too.
  TQVRQuery* CreateQuery(TComponent* AOwner) override {
    ++QueriesMade;
    return new TFakeQuery(AOwner, this);
  }

  // Open by default, unlike the base class, which reports not connected. Tests that want a closed
  // connection set this to false before the call.
  bool Connected = true;
  int QueriesMade = 0;
  std::vector<std::string> Log;                     // log lines, events, statements, errors
  std::map<std::string, std::vector<Row>> Results;  // by statement text (first line)
  std::string FailOn;                               // a statement starting so raises

  // Shared by Open and ExecSQL. An empty statement list is logged as the bare prefix. Just the
  // first line is logged, so a statement spread over several lines appears as "SELECT" alone.
  void Record(const std::string& what, const TStringList& sql) {
    std::string text = sql.Count() > 0 ? sql[0] : "";
    // Logged before the failure test, so a refused statement still appears in the log ahead of its
    // error line.
    Log.push_back(what + text);
    // rfind with position 0 tests the beginning of the text and nothing else. The match is
    // case-sensitive: "SET" refuses "SET CHARACTER SET utf8" but lets "Select version()" through.
    // An empty FailOn has to be excluded because it would match at once.
    if (!FailOn.empty() && text.rfind(FailOn, 0) == 0) throw EDatabaseError("refused");
  }
};

// Counts the query as alive from here until its destructor runs.
TFakeQuery::TFakeQuery(TComponent* AOwner, TFakeConnection* c) : TQVRQuery(AOwner), c_(c) {
  ++Live;
}

// Record runs first and may raise; the rows and the position then stay as they were before the
// call.
void TFakeQuery::Open() {
  c_->Record("open: ", *sql_);
  // A text without an entry in Results gives an empty row list and no error, so the query opens at
  // its end. The key must equal the first line exactly, including case.
  rows_ = c_->Results[(*sql_)[0]];
  // Reset before Load, which reads the row at this position. A query opened a second time starts
  // again at its first row.
  row_ = 0;
  Load();
}

void TFakeQuery::ExecSQL() {
  c_->Record("exec: ", *sql_);
}

// Routes the four connection events into the same Log that the statements go to, so a test can
// compare the order of events and statements in one list. The handlers stay installed in the
// connection and refer to the connection, not to this object.
struct Recorder {
  explicit Recorder(TFakeConnection& c) : c(c) {
    c.OnLogNextLine = [&c](TObject* s, const std::string& t) {
      // The sender passed with a log line has to be the connection itself.
      EXPECT_EQ(s, &c);
      c.Log.push_back("log: " + t);
    };
    c.OnErrorMessage = [&c](TObject*, const std::string& t) { c.Log.push_back("error: " + t); };
    c.OnBeforeConnect = [&c](TObject*) { c.Log.push_back("BeforeConnect"); };
    c.OnAfterConnect = [&c](TObject*) { c.Log.push_back("AfterConnect"); };
  }
  TFakeConnection& c;
};

using Lines = std::vector<std::string>;

}  // namespace

// The port is added as "/3050" and left out when 0. The SPX form uses "@" and drops the port, and
// an empty host leaves the bare name whatever the protocol. ptLocal with a host reads like TCP,
// and a server type other than InterBase gets the name without its host.
TEST(QVRConnection, FullDatabaseNameByProtocol) {
  struct Case {
    TServerType type;
    const char* host;
    TQVRProtocol protocol;
    int port;
    const char* expected;
  } cases[] = {
      {stInterBase, "srv", ptTCP, 3050, "srv/3050:P"},
      {stInterBase, "srv", ptTCP, 0, "srv:P"},
      {stInterBase, "srv", ptLocal, 3050, "srv/3050:P"},
      {stInterBase, "srv", ptSPX, 3050, "srv@P"},
      {stInterBase, "srv", ptNamedPipe, 0, "\\\\srv\\P"},
      {stInterBase, "", ptTCP, 3050, "P"},
      {stMSSQL, "srv", ptTCP, 3050, "P"},
  };
  for (const Case& c : cases) {
    // A new connection for each case, so no option of the previous row carries over.
    TFakeConnection conn(nullptr);
    conn.ServerType = c.type;
    conn.ConnectionOptions()->DatabaseName = "P";
    conn.ConnectionOptions()->HostName = c.host;
    conn.ConnectionOptions()->Protocol = c.protocol;
    conn.ConnectionOptions()->Port = c.port;
    EXPECT_EQ(conn.GetFullDatabaseName(), c.expected) << c.expected;
  }
}

// The name is logged as a quoted literal with its inner quote doubled, so it's.gdb appears as
// it''s.gdb, while the backslash stays single.
TEST(QVRConnection, ConnectLineComesBeforeTheEvent) {
  TFakeConnection conn(nullptr);
  Recorder r(conn);
  conn.DoBeforeConnect();  // no name: no line, the event still fires
  conn.ConnectionOptions()->DatabaseName = "C:\\it's.gdb";
  conn.DoBeforeConnect();
  EXPECT_EQ(conn.Log,
            (Lines{"BeforeConnect", "log: Connect to: 'C:\\it''s.gdb'...", "BeforeConnect"}));
}

// The expected order is the version query, its log line, the session statement logged and then
// run, and the event last. Oracle switches the schema for SYS and SYSTEM in any letter case, when
// a database name is given that differs from the host: ORCL on host ORCL sends nothing. The fake
// has no rows here, so the MySQL version line ends after "MySQL" and Oracle gets no version line.
TEST(QVRConnection, SessionStatementsAfterConnect) {
  struct Case {
    TServerType type;
    const char* user;
    const char* host;
    const char* db;
    const char* charSet;
    Lines expected;
  } cases[] = {
      {stMySQL,
       "",
       "",
       "",
       "utf8",
       {"open: Select version()", "log: Server version: MySQL", "log: SET CHARACTER SET utf8",
        "exec: SET CHARACTER SET utf8", "AfterConnect"}},
      {stMySQL,
       "",
       "",
       "",
       "",
       {"open: Select version()", "log: Server version: MySQL", "AfterConnect"}},
      // Script values are never spliced raw into a statement.
      {stMySQL,
       "",
       "",
       "",
       "utf8; DROP TABLE x",
       {"open: Select version()", "log: Server version: MySQL",
        "error: Character set not sent, not a plain name: utf8; DROP TABLE x", "AfterConnect"}},
      {stOracle,
       "sYsTeM",
       "srv",
       "SCOTT",
       "",
       {"open: select * from v$version", "log: ALTER SESSION SET CURRENT_SCHEMA = \"SCOTT\"",
        "exec: ALTER SESSION SET CURRENT_SCHEMA = \"SCOTT\"", "AfterConnect"}},
      {stOracle,
       "Sys",
       "srv",
       "scott_1$",  // a bare name reads upper case: quoted as the server would read it
       "",
       {"open: select * from v$version", "log: ALTER SESSION SET CURRENT_SCHEMA = \"SCOTT_1$\"",
        "exec: ALTER SESSION SET CURRENT_SCHEMA = \"SCOTT_1$\"", "AfterConnect"}},
      {stOracle,
       "sys",
       "srv",
       "a\"b",
       "",
       {"open: select * from v$version", "log: ALTER SESSION SET CURRENT_SCHEMA = \"a\"\"b\"",
        "exec: ALTER SESSION SET CURRENT_SCHEMA = \"a\"\"b\"", "AfterConnect"}},
      {stOracle, "SYSTEM", "ORCL", "ORCL", "", {"open: select * from v$version", "AfterConnect"}},
      {stOracle, "SCOTT", "srv", "SCOTT", "", {"open: select * from v$version", "AfterConnect"}},
      {stOracle, "SYS", "srv", "", "", {"open: select * from v$version", "AfterConnect"}},
      {stMSSQL, "SYS", "srv", "", "utf8", {"AfterConnect"}},
  };
  for (const Case& c : cases) {
    TFakeConnection conn(nullptr);
    Recorder r(conn);
    conn.ServerType = c.type;
    conn.ConnectionOptions()->UserName = c.user;
    conn.ConnectionOptions()->HostName = c.host;
    conn.ConnectionOptions()->DatabaseName = c.db;
    conn.MySQLOptions()->CharSet = c.charSet;
    conn.MySQLOptions()->Names = "latin1";  // plays no part
    // An open SQL Server connection would log its description statements. Closed, it makes no
    // query and just the event remains.
    if (c.type == stMSSQL) conn.Connected = false;
    conn.DoAfterConnect();
    EXPECT_EQ(conn.Log, c.expected) << c.user << "/" << c.charSet;
    // Checked while conn still exists, so the queries must have been freed by DoAfterConnect
    // itself.
    EXPECT_EQ(TFakeQuery::Live, 0);
  }
}

TEST(QVRConnection, FailingSessionStatements) {
  {  // Oracle: reported with the statement text, the connection goes on
    TFakeConnection conn(nullptr);
    Recorder r(conn);
    conn.ServerType = stOracle;
    conn.ConnectionOptions()->UserName = "SYSTEM";
    conn.ConnectionOptions()->DatabaseName = "S";
    // Refuses the schema change but not the version query before it. The error line joins the
    // statement, an empty line and the exception's message.
    conn.FailOn = "ALTER";
    conn.DoAfterConnect();
    EXPECT_EQ(
        conn.Log,
        (Lines{"open: select * from v$version", "log: ALTER SESSION SET CURRENT_SCHEMA = \"S\"",
               "exec: ALTER SESSION SET CURRENT_SCHEMA = \"S\"",
               "error: ALTER SESSION SET CURRENT_SCHEMA = \"S\"\r\n\r\nrefused", "AfterConnect"}));
  }
  // The two types fail at different steps: MySQL at its character set statement after a good
  // version query, PostgreSQL at the version query itself.
  for (TServerType type : {stMySQL, stPostgreSQL}) {  // escapes, frees its query
    TFakeConnection conn(nullptr);
    Recorder r(conn);
    conn.ServerType = type;
    conn.MySQLOptions()->CharSet = "utf8";
    // The letter case matters: MySQL asks "Select version()", which neither "SET" nor "select"
    // would match.
    conn.FailOn = type == stMySQL ? "SET" : "select";
    EXPECT_THROW(conn.DoAfterConnect(), EDatabaseError);
    // The failure leaves DoAfterConnect before the event, so the last log entry is the refused
    // statement.
    EXPECT_EQ(conn.Log.back().rfind("AfterConnect", 0), std::string::npos);
    EXPECT_EQ(TFakeQuery::Live, 0);
    // The freed query must also be gone from the connection's list of owned components.
    EXPECT_EQ(conn.ComponentCount(), 0);
  }
}

namespace {

// The rows the fake serves to each description statement; Db is the database name as the
// sp_helpdb statements write it.
std::map<std::string, std::vector<Row>> ServerResults(const std::string& Db) {
  // One map serves the different server types, because their texts differ at least in case:
  // "Select version()" is MySQL's and "select version()" PostgreSQL's. The sizes carry outer
  // spaces, so the expected "5 MB" shows that the value is trimmed. Oracle has two rows to show
  // that its banner lines are joined.
  return {
      {"SELECT",
       {{{"PN", "Anywhere"},
         {"PV", "9.0"},
         {"CN", "Co"},
         {"FD", "Fd"},
         {"LC", "Lc"},
         {"LT", "Lt"},
         {"LG", "en"}}}},
      {"Select version()", {{{"v", "8.0.1"}}}},
      {"select version()", {{{"v", "PostgreSQL 14"}}}},
      {"select * from v$version", {{{"BANNER", "Oracle 19c"}}, {{"BANNER", "PL/SQL"}}}},
      {"xp_msver 'ProductName'", {{{"CHARACTER_VALUE", "SQL Server"}}}},
      {"Select ServerProperty('Edition') Edition, ServerProperty('ProductLevel') ProductLevel, "
       "ServerProperty('ProductVersion') ProductVersion, ServerProperty('Collation') Collation",
       {{{"Edition", "Std"},
         {"ProductLevel", "SP1"},
         {"ProductVersion", "15.0"},
         {"Collation", "Latin1"}}}},
      {"xp_msver 'Language'", {{{"CHARACTER_VALUE", "English"}}}},
      {"sp_helpdb " + Db,
       {{{"name", "a]b"},
         {"owner", "sa"},
         {"db_size", "  5 MB "},
         {"created", "today"},
         {"status", "ok"}}}},
      {"select @@version", {{{"v", "ASE 16"}}}},
      {"exec sp_helpdb " + Db,
       {{{"name", "a]b"},
         {"owner", "sa"},
         {"db_size", " 6 MB"},
         {"created", "now"},
         {"status", "on"}}}},
  };
}

}  // namespace

TEST(QVRConnection, ServerDescriptions) {
  // The database is named a]b, which has to be bracketed with its "]" doubled. The sp_helpdb rows
  // are stored under that form, so any other spelling would find no rows.
  const auto results = ServerResults("[a]]b]");
  // Shared by the short and the long form: the long description begins with the short one and adds
  // the database lines.
  const std::string mssqlShort =
      "SQL Server [Std]  v.15.0 (SP1)\r\nDefault collation: Latin1\r\nLanguage: English";
  const std::string aseShort = "ASE 16";
  struct Case {
    TServerType type;
    bool shortForm;
    std::string info;
    Lines statements;
  } cases[] = {
      {stASA, true, "Anywhere v.9.0", {"open: SELECT"}},
      {stASA, false, "Anywhere v.9.0\r\nCo\r\nFd\r\nLc\r\nLt", {"open: SELECT"}},
      {stMySQL, false, "MySQL 8.0.1", {"open: Select version()"}},
      {stOracle, true, "Oracle 19c\r\nPL/SQL\r\n", {"open: select * from v$version"}},
      {stPostgreSQL, true, "PostgreSQL 14", {"open: select version()"}},
      {stMSSQL,
       true,
       mssqlShort,
       {"exec: Use master", "open: xp_msver 'ProductName'",
        "open: Select ServerProperty('Edition') Edition, ServerProperty('ProductLevel') "
        "ProductLevel, ServerProperty('ProductVersion') ProductVersion, "
        "ServerProperty('Collation') Collation",
        "open: xp_msver 'Language'", "exec: Use [a]]b]"}},
      {stMSSQL,
       false,
       mssqlShort +
           "\r\nDatabase: a]b\r\nOwner   : sa\r\nSize    : 5 MB\r\nCreated : today\r\nOptions : ok",
       {}},
      {stASE, true, aseShort, {"exec: Use master", "open: select @@version", "exec: Use [a]]b]"}},
      {stASE,
       false,
       aseShort + "\r\n  Database: a]b\r\n  Size    : 6 MB\r\n  Owner   : sa\r\n  Created : now"
                  "\r\n  Status  : on",
       {"exec: Use master", "open: select @@version", "open: exec sp_helpdb [a]]b]",
        "exec: Use [a]]b]"}},
      {stNone, false, "", {}},
      {stDB2, false, "", {}},
      {stLocalSQL, false, "", {}},
      {stBDE, false, "", {}},
      {stGeneric, false, "", {}},
  };
  // The SQL Server and ASE statements run in master and end with a "Use" that returns to the named
  // database.
  for (const Case& c : cases) {
    TFakeConnection conn(nullptr);
    conn.ServerType = c.type;
    conn.ConnectionOptions()->DatabaseName = "a]b";
    conn.Results = results;
    // Old text shows that the result is replaced, also for the types that have no description and
    // give an empty string.
    std::string info = "stale";
    conn.GetServerInfo(c.shortForm, info);
    EXPECT_EQ(info, c.info) << int(c.type) << c.shortForm;
    // An empty list means that the statements are not compared for that row, not that none are
    // expected.
    if (!c.statements.empty()) {
      EXPECT_EQ(conn.Log, c.statements) << int(c.type);
    }
    EXPECT_EQ(TFakeQuery::Live, 0);
  }

  // A closed connection gives an empty description, and no query object is even created for it.
  TFakeConnection closed(nullptr);
  closed.Connected = false;
  closed.ServerType = stMySQL;
  std::string info = "stale";
  closed.GetServerInfo(false, info);
  EXPECT_EQ(info, "");
  EXPECT_EQ(closed.QueriesMade, 0);
}

// The database name in "Use" and "sp_helpdb": bare when it is a plain word, as written when
// it is already one bracketed name, else bracketed with "]" doubled.
TEST(QVRConnection, DatabaseNameInServerStatements) {
  // A name counts as already bracketed when its inner "]" are doubled and it is not empty inside.
  // For [a]b] the inner "]" is single, so the whole text is treated as a raw name: both "]" are
  // doubled and brackets put around it, which gives [[a]]b]]].
  struct Case {
    const char* db;
    const char* ident;
  } cases[] = {
      {"pubs2", "pubs2"},
      {"My_Db1", "My_Db1"},
      {"my db", "[my db]"},
      {"[my db]", "[my db]"},
      {"a]b", "[a]]b]"},
      {"[a]]b]", "[a]]b]"},
      {"[a]b]", "[[a]]b]]]"},  // not one bracketed name: its "]" is not doubled
      {"[x]; drop database y", "[[x]]; drop database y]"},
      {"[]", "[[]]]"},
      {"[", "[[]"},
      {"2db", "[2db]"},  // a bare name may not begin with a digit
      {"pubs-2", "[pubs-2]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.db);
    const std::string id = c.ident;
    // The long form adds the sp_helpdb statement. The closing "Use" has to appear in both forms
    // with the same spelling of the name.
    for (bool shortForm : {true, false}) {
      TFakeConnection mssql(nullptr);
      mssql.ServerType = stMSSQL;
      mssql.ConnectionOptions()->DatabaseName = c.db;
      // Keyed by the expected spelling, so the long form finds its database row under that name.
      mssql.Results = ServerResults(id);
      std::string info;
      mssql.GetServerInfo(shortForm, info);
      Lines expected = {"exec: Use master", "open: xp_msver 'ProductName'",
                        "open: Select ServerProperty('Edition') Edition, "
                        "ServerProperty('ProductLevel') ProductLevel, "
                        "ServerProperty('ProductVersion') ProductVersion, "
                        "ServerProperty('Collation') Collation",
                        "open: xp_msver 'Language'"};
      if (!shortForm) expected.push_back("open: sp_helpdb " + id);
      expected.push_back("exec: Use " + id);
      EXPECT_EQ(mssql.Log, expected) << shortForm;

      // ASE follows the same naming rules, but its statement reads "exec sp_helpdb" and it asks
      // for the version with a single query.
      TFakeConnection ase(nullptr);
      ase.ServerType = stASE;
      ase.ConnectionOptions()->DatabaseName = c.db;
      ase.Results = ServerResults(id);
      ase.GetServerInfo(shortForm, info);
      expected = {"exec: Use master", "open: select @@version"};
      if (!shortForm) expected.push_back("open: exec sp_helpdb " + id);
      expected.push_back("exec: Use " + id);
      EXPECT_EQ(ase.Log, expected) << shortForm;
    }
  }
}

// The Oracle current schema: a name already quoted is used as written, never quoted again.
TEST(QVRConnection, OracleSchemaAlreadyQuoted) {
  // A quoted name is kept when its inner quotes are doubled and it is not empty inside. Otherwise
  // its quotes are doubled and a new pair is put around it, so "x" drop becomes """x"" drop" with
  // its case unchanged. A bare word such as scott is turned to upper case first.
  struct Case {
    const char* db;
    const char* schema;
  } cases[] = {
      {"\"My Schema\"", "\"My Schema\""},
      {"\"scott\"", "\"scott\""},  // quoted: the case stays as written
      {"\"a\"\"b\"", "\"a\"\"b\""},
      {"scott", "\"SCOTT\""},
      {"\"a\"b\"", "\"\"\"a\"\"b\"\"\""},  // not one name: its inner quote is single
      {"\"x\" drop", "\"\"\"x\"\" drop\""},
      {"\"\"", "\"\"\"\"\"\""},
  };
  for (const Case& c : cases) {
    TFakeConnection conn(nullptr);
    Recorder r(conn);
    conn.ServerType = stOracle;
    conn.ConnectionOptions()->UserName = "SYSTEM";
    conn.ConnectionOptions()->DatabaseName = c.db;
    conn.DoAfterConnect();
    // The log line and the executed statement must carry the same text.
    const std::string s = std::string("ALTER SESSION SET CURRENT_SCHEMA = ") + c.schema;
    EXPECT_EQ(conn.Log,
              (Lines{"open: select * from v$version", "log: " + s, "exec: " + s, "AfterConnect"}))
        << c.db;
  }
}

TEST(QVRConnection, FailingDescriptionStepEscapesAndFreesItsQuery) {
  struct Case {
    TServerType type;
    const char* failOn;
  } cases[] = {
      {stASA, "SELECT"},           {stMySQL, "Select version()"},
      {stOracle, "select * from"}, {stPostgreSQL, "select version()"},
      {stMSSQL, "Use master"},     {stMSSQL, "xp_msver 'Language'"},
      {stMSSQL, "sp_helpdb"},      {stASE, "select @@version"},
      {stASE, "exec sp_helpdb"},
  };
  // Results stays empty, so the steps before the failing one have to get through queries without
  // rows before the refusal is reached.
  for (const Case& c : cases) {
    TFakeConnection conn(nullptr);
    conn.ServerType = c.type;
    conn.ConnectionOptions()->DatabaseName = "db";
    conn.FailOn = c.failOn;
    std::string info;
    // The long form is needed, since the short one does not send the sp_helpdb statements that
    // some rows refuse.
    EXPECT_THROW(conn.GetServerInfo(false, info), EDatabaseError) << c.failOn;
    // Shows that a query was really made; without it the Live check below could pass with nothing
    // to free.
    EXPECT_GT(conn.QueriesMade, 0) << c.failOn;
    EXPECT_EQ(TFakeQuery::Live, 0) << c.failOn;
  }
}

// The InterBase description is built from the stored database options and sends no statement. An
// empty server version gives no text at all and no version line after connecting.
TEST(QVRConnection, InterBaseDescription) {
  TFakeConnection conn(nullptr);
  Recorder r(conn);
  conn.ServerType = stInterBase;
  std::string info = "stale";
  conn.GetServerInfo(false, info);
  EXPECT_EQ(info, "");  // no server version: nothing
  conn.DoAfterConnect();
  EXPECT_EQ(conn.Log, Lines{"AfterConnect"});

  // A reference to the object inside the connection, so the changes below are seen by the next
  // GetServerInfo.
  TIBDatabaseOptions& d = *conn.IBOptions()->IBDatabaseOptions();
  d.ServerVersion = "WI-V6.3";
  d.ServerVersionDetail = "Firebird 3";
  d.ODSMajor = 12;
  d.ODSMinor = 0;
  d.DatabaseDialect = 3;
  d.SweepInterval = 20000;
  d.PageSize = 512;
  d.Buffers = 3;
  d.ReadOnly = 1;
  conn.ConnectionOptions()->ClientLibrary = "libfbclient.so";
  conn.ConnectionOptions()->DatabaseName = "/db/x.fdb";
  conn.IBOptions()->SetDBCharSet("utf8");
  // The short form stops after the client library. The long form adds the database lines, with the
  // ODS version joined as 12.0 and the character set in upper case.
  conn.GetServerInfo(true, info);
  EXPECT_EQ(info, "WI-V6.3 (Firebird 3)\r\nClient library: libfbclient.so\r\n");
  conn.GetServerInfo(false, info);
  EXPECT_EQ(info,
            "WI-V6.3 (Firebird 3)\r\nClient library: libfbclient.so\r\n"
            "Database name : /db/x.fdb\r\nCharacter set : UTF8\r\nODS version   : 12.0\r\n"
            "SQL Dialect   : 3\r\nSweep interval: 20000\r\nPage size     : 512\r\n"
            "Read-only     : True\r\nForced writes : Off\r\nBuffers       : 3 pages (2 Kb)\r\n");

  // The size is buffers times page size divided by 1024, with ties rounded to the even number: 5 *
  // 512 / 1024 = 2.5 gives 2, and 3.5 gives 4. 131072 * 16384 is 2147483648, one more than a
  // 32-bit int holds, so the product needs a wider type.
  struct Kb {
    int buffers, pageSize;
    const char* line;
  } kbs[] = {
      {3, 512, "Buffers       : 3 pages (2 Kb)\r\n"},  // 1.5
      {1, 512, "Buffers       : 1 pages (0 Kb)\r\n"},  // 0.5: the tie goes to even
      {5, 512, "Buffers       : 5 pages (2 Kb)\r\n"},  // 2.5
      {7, 512, "Buffers       : 7 pages (4 Kb)\r\n"},  // 3.5
      {131072, 16384, "Buffers       : 131072 pages (2097152 Kb)\r\n"},
      {INT_MAX, INT_MAX, "Buffers       : 2147483647 pages (4503599623176192 Kb)\r\n"},
  };
  // With these two empty, the bracketed detail and the client library line must vanish, so the
  // version is directly followed by the database lines.
  d.ServerVersionDetail.clear();
  conn.ConnectionOptions()->ClientLibrary.clear();
  for (const Kb& k : kbs) {
    d.Buffers = k.buffers;
    d.PageSize = k.pageSize;
    d.ForcedWrites = 1;
    conn.GetServerInfo(false, info);
    // Compares from "Forced" to the end of the text, which also shows that nothing follows the
    // buffer line.
    EXPECT_EQ(info.substr(info.find("Forced")), std::string("Forced writes : On\r\n") + k.line);
    EXPECT_EQ(info.rfind("WI-V6.3\r\nDatabase name", 0), 0u);
  }
  // The short description is the server-version line, trimmed.
  conn.Log.clear();
  conn.DoAfterConnect();
  EXPECT_EQ(conn.Log, (Lines{"log: Server version: WI-V6.3", "AfterConnect"}));
}

// Handlers belong to the one connection object. A copy neither brings the source's handlers along
// nor removes those of the target.
TEST(QVRConnection, AssignCopiesTypeAndOptionsButNotEvents) {
  TFakeConnection a(nullptr), b(nullptr);
  a.ServerType = stOracle;
  a.ConnectionOptions()->DatabaseName = "DB";
  a.IBOptions()->SQLDialect = 1;
  a.MySQLOptions()->CharSet = "utf8";
  a.OnLogNextLine = [](TObject*, const std::string&) {};
  bool targetEvent = false;
  b.OnBeforeConnect = [&](TObject*) { targetEvent = true; };
  // The address is kept to show that Assign copies values into the existing options object, so
  // pointers to it remain valid.
  TConnectionOptions* kept = b.ConnectionOptions();
  b.Assign(&a);
  EXPECT_EQ(b.ServerType, stOracle);
  EXPECT_EQ(b.ConnectionOptions(), kept);
  EXPECT_EQ(b.ConnectionOptions()->DatabaseName, "DB");
  EXPECT_EQ(b.IBOptions()->SQLDialect, 1);
  EXPECT_EQ(b.MySQLOptions()->CharSet, "utf8");
  EXPECT_FALSE(b.OnLogNextLine);
  b.DoBeforeConnect();
  EXPECT_TRUE(targetEvent);

  // The same copy started from the source's side must give the same result.
  TFakeConnection c(nullptr);
  a.AssignTo(&c);
  EXPECT_EQ(c.ServerType, stOracle);
  EXPECT_EQ(c.ConnectionOptions()->DatabaseName, "DB");

  // An options object is no connection, so both directions raise the conversion error, and so does
  // a null source.
  TConnectionOptions foreign;
  EXPECT_THROW(b.Assign(&foreign), EConvertError);
  EXPECT_THROW(b.Assign(nullptr), EConvertError);
  EXPECT_THROW(a.AssignTo(&foreign), EConvertError);
}

TEST(QVRConnection, BaseReportsAndDefaults) {
  TFakeConnection conn(nullptr);
  std::vector<std::string> boxes;
  // The hook is shared by the whole program and this one refers to the local list, so the old hook
  // is put back before the test ends.
  TShowMessageHook old = SetShowMessageHook([&](const std::string& t) { boxes.push_back(t); });
  EXPECT_FALSE(conn.CreateDatabase());  // no handler: the message box
  conn.DoLogNextLine("dropped");        // no handler: nothing
  SetShowMessageHook(old);
  EXPECT_EQ(boxes, Lines{"CREATE DATABASE not implemented (TFakeConnection)."});

  // The plain base class works as an unconnected connection of no type: it makes no queries, and
  // callers must expect a null from CreateQuery.
  TQVRCustomConnection base(nullptr);
  EXPECT_EQ(base.ServerType, stNone);
  EXPECT_FALSE(base.GetConnected());
  EXPECT_EQ(base.CreateQuery(&base), nullptr);
  EXPECT_FALSE(base.InTransaction());
  // A query without a binding reports its end at once, so a loop over its rows stops immediately.
  TQVRQuery q(nullptr);
  EXPECT_EQ(q.GetSQL(), nullptr);
  EXPECT_TRUE(q.GetEof());
  EXPECT_TRUE(q.GetParamCheck());
  EXPECT_EQ(q.FindField("x"), nullptr);  // no field list: nothing found, no crash
  // Open has nothing to open here and leaves the query inactive without raising.
  q.Open();
  EXPECT_FALSE(q.Active());
}
