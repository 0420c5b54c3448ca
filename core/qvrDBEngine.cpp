// The abstract connection: events, log and error reporting, the statements sent right after
// connecting, the server description and the database-name syntax.
#include "core/qvrDBEngine.h"

#include <cstddef>
#include <cstdint>

#include "core/qvrMsgMngr.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"

namespace {

// Reports on a live session through a TQVRQuery and hands the results to events. After a connect,
// DoAfterConnect asks GetServerInfo for the short description, logs it, sends the MySQL or Oracle
// session statement and then raises OnAfterConnect. GetServerInfo picks a Describe method or an
// inline query by ServerType; InterBase is described from stored options instead of SQL. The small
// helpers below tolerate a query without an SQL list, field list or named field, which is what the
// base TQVRQuery gives. The describing code reuses one query, so its SQL list has to be replaced
// or cleared between statements.
constexpr std::string_view CRLF = sLineBreak;

// Option values come from loaded scripts, so nothing is spliced into session statements
// raw: a character set must be a plain word, a name goes in as a delimited identifier.

// An Oracle schema name as a quoted identifier. One already quoted is used as written. A
// plain name is upper-cased first, as the server reads it bare, so "scott" still names
// SCOTT; any other name is quoted as written, with embedded double quotes doubled.
std::string QuoteOracleSchema(std::string_view name) {
  if (IsDelimited(name, '"', '"')) return std::string(name);
  return EncloseIdent(IsPlainOracleName(name) ? UpperCase(name) : std::string(name), '"', '"');
}

// The SQL text of Q replaced by one line.
void SetSQLText(TQVRQuery& Q, std::string_view text) {
  // A base query answers null for its SQL list; the text is then dropped without an error.
  if (TStringList* sql = Q.GetSQL()) sql->SetText(text);
}

// Appends instead of replacing, so the caller must start from an empty list or the new line joins
// the previous statement.
void AddSQL(TQVRQuery& Q, std::string text) {
  if (TStringList* sql = Q.GetSQL()) sql->Add(std::move(text));
}

void ClearSQL(TQVRQuery& Q) {
  if (TStringList* sql = Q.GetSQL()) sql->Clear();
}

// The named field of the current row as text; "" when the query has no such field.
std::string FieldText(const TQVRQuery& Q, std::string_view name) {
  const TField* f = Q.FieldByName(name);
  return f == nullptr ? std::string() : f->AsString();
}

// The first column of the current row as text.
std::string FirstColumn(const TQVRQuery& Q) {
  // Needs an open query standing on a row; a null or empty field list gives "".
  const TFields* fields = Q.GetFields();
  if (fields == nullptr || fields->Count() == 0) return {};
  return fields->Fields(0)->AsString();
}

// Buffers x PageSize / 1024, to the nearest integer with ties to even, in 64-bit integer
// arithmetic so neither the product overflows nor a double rounds it.
std::int64_t BufferKb(int buffers, int pageSize) {
  const std::int64_t p = static_cast<std::int64_t>(buffers) * pageSize;  // exact
  const bool negative = p < 0;
  // The sign is taken off in unsigned arithmetic so the rounding below works on a magnitude, and
  // it is put back at the end.
  const std::uint64_t m =
      negative ? 0 - static_cast<std::uint64_t>(p) : static_cast<std::uint64_t>(p);
  std::uint64_t q = m / 1024;
  const std::uint64_t r = m % 1024;
  // A remainder of exactly 512 rounds up only from an odd quotient: 3 x 512 = 1536 gives 1
  // remainder 512 and becomes 2, while 5 x 512 = 2560 gives 2 remainder 512 and stays 2.
  if (r > 512 || (r == 512 && (q & 1) != 0)) ++q;
  return negative ? -static_cast<std::int64_t>(q) : static_cast<std::int64_t>(q);
}

}  // namespace

TQVRCustomConnection::TQVRCustomConnection(TComponent* AOwner) : TComponent(AOwner) {}

// The option objects go in reverse order of creation.
TQVRCustomConnection::~TQVRCustomConnection() = default;

// The base ignores the request, so GetConnected goes on answering false until a descendant
// overrides both.
void TQVRCustomConnection::SetConnected(bool Value) {
  (void)Value;
}

// Null is a legal answer here; DoAfterConnect and GetServerInfo both test for it before using the
// query.
TQVRQuery* TQVRCustomConnection::CreateQuery(TComponent* AOwner) {
  (void)AOwner;
  return nullptr;
}

std::string TQVRCustomConnection::GetFullDatabaseName() const {
  const TConnectionOptions& o = *ConnectionOptions();
  // The host takes part only for InterBase; other server types, or an empty host, show the bare
  // database name.
  if (ServerType != stInterBase || o.HostName.empty()) return o.DatabaseName;
  switch (o.Protocol) {
    case ptSPX:
      return o.HostName + "@" + o.DatabaseName;
    case ptNamedPipe:
      return "\\\\" + o.HostName + "\\" + o.DatabaseName;
    case ptTCP:
    case ptLocal:
    default:
      // Port 0 means no port is shown. Host "srv", port 3050 and name "db" give "srv/3050:db";
      // with port 0 they give "srv:db". ptLocal with a host takes this form too.
      if (o.Port != 0) return o.HostName + "/" + IntToStr(o.Port) + ":" + o.DatabaseName;
      return o.HostName + ":" + o.DatabaseName;
  }
}

void TQVRCustomConnection::DoLogNextLine(const std::string& Text) {
  if (OnLogNextLine) OnLogNextLine(this, Text);
}

void TQVRCustomConnection::DoErrorMessage(const std::string& Text) {
  if (OnErrorMessage) {
    OnErrorMessage(this, Text);
    return;
  }
  ShowMsg(Text);
}

// An empty name suppresses only the log line; the event is raised either way.
void TQVRCustomConnection::DoBeforeConnect() {
  const std::string name = GetFullDatabaseName();
  if (!name.empty()) DoLogNextLine("Connect to: " + QuotedStr(name) + "...");
  if (OnBeforeConnect) OnBeforeConnect(this);
}

void TQVRCustomConnection::DoBeforeDisconnect() {
  if (OnBeforeDisconnect) OnBeforeDisconnect(this);
}

void TQVRCustomConnection::DoAfterDisconnect() {
  if (OnAfterDisconnect) OnAfterDisconnect(this);
}

// An exception from the version query or from the MySQL statement leaves this method before
// OnAfterConnect is raised. A failing Oracle schema change is caught and reported, and the event
// still follows.
void TQVRCustomConnection::DoAfterConnect() {
  std::string info;
  GetServerInfo(true, info);
  // The InterBase and Oracle descriptions end in a line break, which is trimmed off for the log.
  // An empty description writes no line.
  const std::string version = Trim(info);
  if (!version.empty()) DoLogNextLine("Server version: " + version);

  // Owned here, so a failing statement frees it on its way out.
  std::unique_ptr<TQVRQuery> q(CreateQuery(this));
  if (q != nullptr && ServerType == stMySQL && GetConnected() && !MySQLOptions()->CharSet.empty()) {
    const std::string& charSet = MySQLOptions()->CharSet;
    if (IsPlainWord(charSet)) {
      const std::string s = "SET CHARACTER SET " + charSet;
      DoLogNextLine(s);
      SetSQLText(*q, s);
      q->ExecSQL();
    } else {
      // A rejected character set is only reported; the connection stays open and the remaining
      // steps run.
      DoErrorMessage("Character set not sent, not a plain name: " + charSet);
    }
  }
  const TConnectionOptions& o = *ConnectionOptions();
  // Only SYSTEM and SYS sessions, in any letter case, are moved to another schema, and the
  // database name serves as that schema. User "system", host "orcl" and database "scott" send
  // CURRENT_SCHEMA = "SCOTT"; a database name equal to the host sends nothing.
  if (q != nullptr && ServerType == stOracle && GetConnected() && !o.DatabaseName.empty() &&
      o.HostName != o.DatabaseName &&
      (UpperCase(o.UserName) == "SYSTEM" || UpperCase(o.UserName) == "SYS")) {
    const std::string s = "ALTER SESSION SET CURRENT_SCHEMA = " + QuoteOracleSchema(o.DatabaseName);
    DoLogNextLine(s);
    AddSQL(*q, s);
    try {
      q->ExecSQL();
    } catch (const Exception& e) {
      // The statement text goes in front of the server's message so the report shows what was
      // refused.
      const TStringList* sql = q->GetSQL();
      DoErrorMessage((sql != nullptr ? sql->Text() : std::string()) + std::string(CRLF) +
                     e.Message());
    }
  }
  // Frees the helper query before the handler runs, so user code does not meet it among the
  // connection's components.
  q.reset();
  if (OnAfterConnect) OnAfterConnect(this);
}

bool TQVRCustomConnection::CreateDatabase() {
  DoErrorMessage("CREATE DATABASE not implemented (" + ClassName() + ").");
  return false;
}

// Appends to Info, which the caller has cleared. An empty ServerVersion means the options hold no
// server data, and Info stays empty.
void TQVRCustomConnection::DescribeInterBase(bool Short, std::string& Info) const {
  const TIBDatabaseOptions& d = *IBOptions()->IBDatabaseOptions();
  if (d.ServerVersion.empty()) return;
  auto line = [&Info](const std::string& s) {
    Info += s;
    Info += CRLF;
  };
  line(d.ServerVersion + (d.ServerVersionDetail.empty() ? "" : " (" + d.ServerVersionDetail + ")"));
  const std::string& lib = ConnectionOptions()->ClientLibrary;
  if (!lib.empty()) line("Client library: " + lib);
  // The short form ends after the version and client library lines.
  if (Short) return;
  line("Database name : " + ConnectionOptions()->DatabaseName);
  if (!IBOptions()->DBCharSet().empty()) line("Character set : " + IBOptions()->DBCharSet());
  line("ODS version   : " + IntToStr(d.ODSMajor) + "." + IntToStr(d.ODSMinor));
  line("SQL Dialect   : " + IntToStr(d.DatabaseDialect));
  line("Sweep interval: " + IntToStr(d.SweepInterval));
  line("Page size     : " + IntToStr(d.PageSize));
  line(std::string("Read-only     : ") + (d.ReadOnly != 0 ? "True" : "False"));
  line(std::string("Forced writes : ") + (d.ForcedWrites != 0 ? "On" : "Off"));
  // 2048 buffers of 4096 bytes show as "2048 pages (8192 Kb)".
  line("Buffers       : " + IntToStr(d.Buffers) + " pages " + "(" +
       IntToStr(BufferKb(d.Buffers, d.PageSize)) + " Kb)");
}

// Expects an empty SQL list, because the statement is built by appending. The short form runs the
// same select but reads only PN and PV.
void TQVRCustomConnection::DescribeASA(TQVRQuery& Q, bool Short, std::string& Info) {
  static constexpr std::string_view Lines[] = {
      "SELECT",
      "xp_msver( 'ProductName') PN,",
      "xp_msver( 'ProductVersion') PV,",
      "xp_msver( 'CompanyName') CN,",
      "xp_msver('FileDescription') FD,",
      "xp_msver('LegalCopyright') LC,",
      "xp_msver('LegalTrademarks') LT,",
      "xp_msver('Language') LG",
  };
  static_assert(std::size(Lines) == 8);
  // The lines form one select, so each column but the last carries its comma. Adding a column also
  // means changing the count asserted above and, to show it, the field list below.
  for (std::string_view l : Lines) AddSQL(Q, std::string(l));
  Q.Open();
  Info = FieldText(Q, "PN") + " v." + FieldText(Q, "PV");
  if (!Short) {
    for (std::string_view f : {"CN", "FD", "LC", "LT"}) {
      Info += CRLF;
      Info += FieldText(Q, f);
    }
  }
  Q.Close();
  ClearSQL(Q);
}

// Works in master and then returns to the connection's database. DoAfterConnect calls this with
// Short set, so the switch there and back happens on each SQL Server connect.
void TQVRCustomConnection::DescribeMSSQL(TQVRQuery& Q, bool Short, std::string& Info) {
  SetSQLText(Q, "Use master");
  Q.ExecSQL();
  SetSQLText(Q, "xp_msver " + QuotedStr("ProductName"));
  Q.Open();
  Info = FieldText(Q, "CHARACTER_VALUE");
  Q.Close();
  SetSQLText(Q,
             "Select ServerProperty('Edition') Edition, ServerProperty('ProductLevel') "
             "ProductLevel, ServerProperty('ProductVersion') ProductVersion, "
             "ServerProperty('Collation') Collation");
  Q.Open();
  // The select's aliases are in mixed case and read here in upper case, so this relies on a field
  // lookup that ignores case; a name not found would show as "".
  Info += " [" + FieldText(Q, "EDITION") + "] " + " v." + FieldText(Q, "PRODUCTVERSION");
  const std::string level = FieldText(Q, "PRODUCTLEVEL");
  if (!level.empty()) Info += " (" + level + ")";
  const std::string collation = FieldText(Q, "COLLATION");
  if (!collation.empty()) Info += std::string(CRLF) + "Default collation: " + collation;
  Q.Close();
  SetSQLText(Q, "xp_msver " + QuotedStr("Language"));
  Q.Open();
  Info += std::string(CRLF) + "Language: " + FieldText(Q, "CHARACTER_VALUE");
  Q.Close();
  ClearSQL(Q);
  const std::string& db = ConnectionOptions()->DatabaseName;
  // Without a database name there is nothing to describe or switch back to, and the session stays
  // in master.
  if (db.empty()) return;
  const std::string ident = DatabaseIdent(db, '[', ']');
  if (!Short) {
    SetSQLText(Q, "sp_helpdb " + ident);
    Q.Open();
    Info += std::string(CRLF) + "Database: " + FieldText(Q, "NAME") + std::string(CRLF) +
            "Owner   : " + FieldText(Q, "OWNER") + std::string(CRLF) +
            "Size    : " + Trim(FieldText(Q, "DB_SIZE")) + std::string(CRLF) +
            "Created : " + FieldText(Q, "CREATED") + std::string(CRLF) +
            "Options : " + FieldText(Q, "STATUS");
    Q.Close();
    ClearSQL(Q);
  }
  // Back to the connection's own database.
  SetSQLText(Q, "Use " + ident);
  Q.ExecSQL();
  ClearSQL(Q);
}

// Follows the same path as DescribeMSSQL: into master, read the version, optionally describe the
// database, then back to it by name.
void TQVRCustomConnection::DescribeASE(TQVRQuery& Q, bool Short, std::string& Info) {
  SetSQLText(Q, "Use master");
  Q.ExecSQL();
  SetSQLText(Q, "select @@version");
  Q.Open();
  Info = FirstColumn(Q);
  Q.Close();
  const std::string& db = ConnectionOptions()->DatabaseName;
  if (!db.empty()) {
    const std::string ident = DatabaseIdent(db, '[', ']');
    if (!Short) {
      SetSQLText(Q, "exec sp_helpdb " + ident);
      Q.Open();
      Info += std::string(CRLF) + "  Database: " + FieldText(Q, "NAME") + std::string(CRLF) +
              "  Size    : " + Trim(FieldText(Q, "DB_SIZE")) + std::string(CRLF) +
              "  Owner   : " + FieldText(Q, "OWNER") + std::string(CRLF) +
              "  Created : " + FieldText(Q, "CREATED") + std::string(CRLF) +
              "  Status  : " + FieldText(Q, "STATUS");
      Q.Close();
    }
    // Outside the Short test, since the session has left its database in both forms.
    SetSQLText(Q, "Use " + ident);
    Q.ExecSQL();
  }
  ClearSQL(Q);
}

void TQVRCustomConnection::GetServerInfo(bool Short, std::string& Info) {
  Info.clear();
  if (!GetConnected()) return;
  // Owned here, so a failing step frees it on its way out.
  std::unique_ptr<TQVRQuery> q(CreateQuery(this));
  // Handled before the null test because it needs no query, so a binding that creates none can
  // still describe InterBase.
  if (ServerType == stInterBase) {
    DescribeInterBase(Short, Info);
    return;
  }
  if (q == nullptr) return;
  switch (ServerType) {
    case stASA:
      DescribeASA(*q, Short, Info);
      break;
    case stMySQL:
      AddSQL(*q, "Select version()");
      q->Open();
      Info = "MySQL " + FirstColumn(*q);
      q->Close();
      ClearSQL(*q);
      break;
    case stOracle:
      AddSQL(*q, "select * from v$version");
      q->Open();
      // Each row of v$version becomes one line of Info, with a line break after the last one too.
      while (!q->GetEof()) {
        Info += FirstColumn(*q);
        Info += CRLF;
        q->Next();
      }
      q->Close();
      ClearSQL(*q);
      break;
    case stMSSQL:
      DescribeMSSQL(*q, Short, Info);
      break;
    case stPostgreSQL:
      SetSQLText(*q, "select version()");
      q->Open();
      Info = FirstColumn(*q);
      q->Close();
      ClearSQL(*q);
      break;
    case stASE:
      DescribeASE(*q, Short, Info);
      break;
    // Other server types leave Info empty, so DoAfterConnect logs no version for them.
    default:
      break;
  }
}

// A source that is null or not a connection goes to the inherited Assign. The type is set through
// the virtual setter before the options are copied, so an override of SetServerType still sees the
// old options.
void TQVRCustomConnection::Assign(const TPersistent* Source) {
  const auto* src = dynamic_cast<const TQVRCustomConnection*>(Source);
  if (src == nullptr) {
    TComponent::Assign(Source);
    return;
  }
  SetServerType(src->ServerType);
  AssignOptions(*src);
}

// The mirror of Assign, copying from this object in the same order: type first, then options.
void TQVRCustomConnection::AssignTo(TPersistent* Dest) const {
  auto* dest = dynamic_cast<TQVRCustomConnection*>(Dest);
  if (dest == nullptr) {
    TComponent::AssignTo(Dest);
    return;
  }
  dest->SetServerType(ServerType);
  dest->AssignOptions(*this);
}
