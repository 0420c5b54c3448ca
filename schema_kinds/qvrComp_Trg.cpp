// Triggers: CREATE headers per dialect, the event lists they write, the DROP and ALTER
// texts, and emptying a trigger around a drop in the dependency walk.
#include "schema_kinds/qvrComp_Trg.h"

#include "exec/qvrCustomSQLExec.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "schema_kinds/qvrComp_Viw.h"
#include "schema_kinds/qvrDependEntries.h"
#include "schema_kinds/qvrMariaDB.h"
#include "schema_kinds/qvrPlainName.h"
#include "schema_kinds/qvrQuotedNames.h"

namespace {

// Builds trigger texts for eight server families and empties triggers that stand in the way of a
// drop. Each dialect has a header builder and a thin function that appends the body, and
// CreateDDLFor picks between them by server type. Events is a bit set that the event list writers
// turn into words, while the InterBase form decodes TypeCode instead. In the walk, MakeEmpty swaps
// the body for a dummy one, switches off the trigger's dependencies and writes an ALTER;
// DoBeforeDrop calls it on other triggers that use the same view.
constexpr std::string_view CRLF = sLineBreak;

// These two values in TableName mean that the trigger sits on the database or the server and not
// on a table. They are compared exactly, upper case included, and written as they are, without
// quotes.
constexpr std::string_view kDatabase = "DATABASE";
constexpr std::string_view kAllServer = "ALL SERVER";

}  // namespace

// Each row pairs a type code with its timing (1 before, 2 after), its event bits and its words.
// The codes must agree with the bit layout that GetIBTypeText decodes, since that function works
// the words out without this table.
const TTrgType TrgTypes[TrgTypeCount] = {
    {1, 1, teInsert, "BEFORE INSERT"},
    {2, 2, teInsert, "AFTER INSERT"},
    {3, 1, teUpdate, "BEFORE UPDATE"},
    {4, 2, teUpdate, "AFTER UPDATE"},
    {5, 1, teDelete, "BEFORE DELETE"},
    {6, 2, teDelete, "AFTER DELETE"},
    {17, 1, teInsert | teUpdate, "BEFORE INSERT OR UPDATE"},
    {18, 2, teInsert | teUpdate, "AFTER INSERT OR UPDATE"},
    {25, 1, teInsert | teDelete, "BEFORE INSERT OR DELETE"},
    {26, 2, teInsert | teDelete, "AFTER INSERT OR DELETE"},
    {27, 1, teUpdate | teDelete, "BEFORE UPDATE OR DELETE"},
    {28, 2, teUpdate | teDelete, "AFTER UPDATE OR DELETE"},
    {113, 1, teInsert | teUpdate | teDelete, "BEFORE INSERT OR UPDATE OR DELETE"},
    {114, 2, teInsert | teUpdate | teDelete, "AFTER INSERT OR UPDATE OR DELETE"},
};
static_assert(sizeof(TrgTypes) / sizeof(TrgTypes[0]) == TrgTypeCount);

std::string TrgEventName(int Code) {
  // These are the two-bit codes packed into an InterBase type, not the te bits of Events: DELETE
  // is 3 here. Code 0 gives an empty text, which GetIBTypeText takes as an unused slot.
  switch (Code) {
    case 1:
      return "INSERT";
    case 2:
      return "UPDATE";
    case 3:
      return "DELETE";
    default:
      return "";
  }
}

TTrgData::TTrgData(TCustomObjs* AOwner)
    : TDbObj(AOwner), updateColumns_(std::make_unique<TStringList>(true)) {
  SetObjType(otTrigger);
}

TTrgData::~TTrgData() = default;

bool TTrgData::IsDatabaseTrigger() const {
  return TableName == kDatabase || TableName == kAllServer;
}

// ------------------------------------------------------------------------ Event lists

// INSERT, UPDATE, DELETE separated by ", "; the Watcom form adds UPDATE OF and the columns.
std::string TTrgData::CommaEvents(bool WatcomColumns) {
  std::string s;
  auto add = [&s](std::string_view word) {
    if (!s.empty()) s += ", ";
    s += word;
  };
  if (Events & teInsert) add("INSERT");
  if (Events & teUpdate) {
    add("UPDATE");
    int n = UpdateColumns()->Count();
    // The columns belong to UPDATE, so they are written before DELETE is added. Insert, update of
    // a and b, and delete give INSERT, UPDATE OF a, b, DELETE, with the column names quoted.
    if (WatcomColumns && n > 0) {
      s += " OF";
      for (int i = 0; i < n; ++i) {
        s += " ";
        s += QuoteName(UpdateColumns()->Strings(i));
        if (i < n - 1) s += ",";
      }
    }
  }
  if (Events & teDelete) add("DELETE");
  return s;
}

// INSERT OR UPDATE OR DELETE; the Oracle form adds the UPDATE OF columns.
std::string TTrgData::OrEvents(bool OracleColumns) {
  std::string s;
  if (Events & teInsert) s += "INSERT OR ";
  if (Events & teUpdate) {
    if (!OracleColumns) {
      s += "UPDATE OR ";
    } else {
      s += "UPDATE ";
      if (UpdateColumns()->Count() > 0) s += " OF " + QuotedNames(*this, *UpdateColumns()) + " ";
      s += "OR ";
    }
  }
  if (Events & teDelete) s += "DELETE OR ";
  // Each event leaves " OR " behind it, so the last four characters go: "INSERT OR DELETE OR "
  // becomes "INSERT OR DELETE". With no event set the text is empty, and the size test keeps the
  // subtraction from wrapping round.
  if (s.size() >= 4) s.resize(s.size() - 4);
  return s;
}

// MySQL takes one event: the last set one wins.
std::string TTrgData::SingleEvent() const {
  if (Events & teDelete) return "DELETE";
  if (Events & teUpdate) return "UPDATE";
  if (Events & teInsert) return "INSERT";
  return "";
}

// ------------------------------------------------------------------------ InterBase

std::string TTrgData::GetIBTypeText() {
  // A database trigger takes its event text as stored; TypeCode plays no part.
  if (TableName == kDatabase) return "ON " + DatabaseEvents + std::string(CRLF);
  // Wide enough that the largest code cannot overflow.
  std::int64_t c = std::int64_t{TypeCode} + 1;
  // After adding one, the lowest bit is the timing and three two-bit slots above it hold the
  // events. Type 17 gives 18, which is even, so BEFORE; the slots read 1, 2 and 0, giving "BEFORE
  // INSERT OR UPDATE". Type 114 gives 115, which is odd, so AFTER, with slots 1, 2 and 3 for all
  // three events.
  std::string s = c % 2 == 0 ? "BEFORE " : "AFTER ";
  static constexpr int kShifts[] = {1, 3, 5};
  for (int i = 0; i < 3; ++i) {
    std::string name = TrgEventName(static_cast<int>((c >> kShifts[i]) & 3));
    if (name.empty()) continue;
    if (i > 0) s += " OR ";
    s += name;
  }
  return s;
}

std::string TTrgData::GetIBHeader() {
  std::string s = "CREATE TRIGGER " + QuoteName(GetName());
  // A database trigger has no FOR clause; GetIBTypeText writes its ON part after the ACTIVE word
  // instead.
  if (TableName != kDatabase) s += " FOR " + QuoteName(TableName);
  s += CRLF;
  s += Active ? "ACTIVE " : "INACTIVE ";
  s += GetIBTypeText();
  s += " POSITION " + std::to_string(Position) + " ";
  s += CRLF;
  return s;
}

std::string TTrgData::GetIBCreateDDL(std::string_view Body) {
  return GetIBHeader() + std::string(Body);
}

// ------------------------------------------------------------------------ MySQL

std::string TTrgData::GetMySQLHeader() {
  std::string s = "CREATE TRIGGER " + QuoteName(GetName()) + " ";
  if (Timing == 1) s += "BEFORE ";
  if (Timing == 2) s += "AFTER ";
  s += SingleEvent();
  s += " ON " + QuoteName(TableName);
  s += CRLF;
  s += "     FOR EACH ROW";
  s += CRLF;
  return s;
}

std::string TTrgData::GetMySQLCreateDDL(std::string_view Body) {
  return GetMySQLHeader() + std::string(Body);
}

// ------------------------------------------------------------------------ ASA

std::string TTrgData::GetASAHeader() {
  std::string s = "CREATE TRIGGER ";
  s += CRLF;
  s += QuoteName(GetName()) + " ";
  std::string owner = OwnerName.empty() ? std::string() : QuoteName(OwnerName) + ".";
  // Syntax 1 is the Transact-SQL form and ends here: timing, order, aliases and the FOR EACH
  // clauses are not written for it. Its AS comes from GetASACreateDDL, so the header alone does
  // not hold it.
  if (AsaSyntax == 1) {
    s += "ON " + owner + QuoteName(TableName);
    s += CRLF;
    s += "  FOR " + CommaEvents(false);
    s += CRLF;
    return s;
  }
  if (Timing == 1) s += "BEFORE ";
  if (Timing == 2) s += "AFTER ";
  s += CommaEvents(true);
  // Position 0 stands for no order and writes no clause.
  if (Position != 0) s += " ORDER " + std::to_string(Position);
  s += " ON";
  s += CRLF;
  s += owner + QuoteName(TableName);
  s += CRLF;
  // The keyword is written only when at least one alias follows, as REFERENCING cannot stand
  // alone.
  if (!OldAlias.empty() || !NewAlias.empty() || !RemoteAlias.empty()) {
    s += "REFERENCING";
    if (!OldAlias.empty()) s += " OLD AS " + QuoteName(OldAlias);
    if (!NewAlias.empty()) s += " NEW AS " + QuoteName(NewAlias);
    if (!RemoteAlias.empty()) s += " REMOTE AS " + QuoteName(RemoteAlias);
    s += CRLF;
  }
  if (ForEachRow) s += "FOR EACH ROW" + std::string(CRLF);
  if (ForEachStatement) s += "FOR EACH STATEMENT" + std::string(CRLF);
  return s;
}

std::string TTrgData::GetASACreateDDL(std::string_view Body) {
  std::string s = GetASAHeader();
  if (AsaSyntax == 1) s += "  AS" + std::string(CRLF);
  return s + std::string(Body);
}

// ------------------------------------------------------------------------ MSSQL and ASE

std::string TTrgData::GetTSQLHeader(bool IsAlter) {
  std::string s = IsAlter ? "ALTER " : "CREATE ";
  s += "TRIGGER ";
  std::string events;
  // A database or server trigger belongs to no schema, so its name is written unqualified and its
  // events come from DatabaseEvents. The Events bits count for table and view triggers only.
  if (IsDatabaseTrigger()) {
    s += QuoteName(GetName()) + " ON " + TableName;
    events = DatabaseEvents;
  } else {
    s += GetQualifiedName() + " ON ";
    if (!Schema.empty()) s += QuoteName(Schema) + ".";
    s += QuoteName(TableName);
    events = CommaEvents(false);
  }
  // Timing codes are shared by the dialects: 2 is AFTER, 4 FOR and 5 INSTEAD OF. Code 1, BEFORE,
  // has no case here and falls to the default.
  switch (Timing) {
    case 2:
      s += std::string(CRLF) + " AFTER ";
      break;
    case 4:
      s += std::string(CRLF) + " FOR ";
      break;
    case 5:
      s += std::string(CRLF) + " INSTEAD OF ";
      break;
    default:
      // No timing word: a blank keeps the table and the events apart.
      if (!events.empty()) s += " ";
      break;
  }
  s += events;
  s += CRLF;
  if (WithAppend) s += " WITH APPEND" + std::string(CRLF);
  if (NotForReplication) s += " NOT FOR REPLICATION" + std::string(CRLF);
  // The header ends with AS, so a body handed to this form starts after that word. GetAlterDDL and
  // the SQL Server empty body count on it.
  s += " AS";
  s += CRLF;
  return s;
}

// A trigger read without a body of its own keeps its statement as read, which already
// holds the CREATE TRIGGER header.
std::string TTrgData::GetTSQLCreateDDL(std::string_view Body) {
  if (Body.empty()) return StatementText;
  return GetTSQLHeader(false) + std::string(Body);
}

// ------------------------------------------------------------------------ Oracle

std::string TTrgData::GetOracleHeader() {
  // One schema prefix serves both the trigger and its table, so a trigger kept in another schema
  // than its table cannot be expressed here.
  std::string schema = Schema.empty() ? std::string() : QuoteName(Schema) + ".";
  std::string s = "CREATE OR REPLACE TRIGGER " + schema + QuoteName(GetName());
  s += CRLF;
  if (Timing == 1) s += "  BEFORE ";
  if (Timing == 2) s += "  AFTER ";
  if (Timing == 5) s += "  INSTEAD OF ";
  s += OrEvents(true);
  s += " ON " + schema + QuoteName(TableName);
  s += CRLF;
  if (!NewAlias.empty() || !OldAlias.empty() || !ParentAlias.empty()) {
    s += "  REFERENCING";
    if (!NewAlias.empty()) s += " NEW AS " + QuoteName(NewAlias);
    if (!OldAlias.empty()) s += " OLD AS " + QuoteName(OldAlias);
    if (!ParentAlias.empty()) s += " PARENT AS " + QuoteName(ParentAlias);
    s += CRLF;
  }
  if (ForEachRow) s += "  FOR EACH ROW" + std::string(CRLF);
  if (ForEachStatement) s += "  FOR EACH STATEMENT" + std::string(CRLF);
  // The condition is written as stored, so it has to bring the parentheses that Oracle requires.
  if (!WhenCondition.empty()) s += "  WHEN " + WhenCondition + std::string(CRLF);
  return s;
}

std::string TTrgData::GetOracleCreateDDL(std::string_view Body) {
  return GetOracleHeader() + std::string(Body);
}

// ------------------------------------------------------------------------ PostgreSQL

std::string TTrgData::GetPGHeader() {
  std::string s = "CREATE TRIGGER " + QuoteName(GetName());
  s += CRLF;
  if (Timing == 1) s += "  BEFORE";
  if (Timing == 2) s += "  AFTER";
  // The plain event list is used, so UpdateColumns does not show in the PostgreSQL text.
  s += " " + OrEvents(false);
  s += CRLF;
  // An unset schema writes no bare "." before the table.
  s += "  ON ";
  if (!Schema.empty()) s += QuoteName(Schema) + ".";
  s += QuoteName(TableName);
  s += CRLF;
  if (ForEachRow) s += "  FOR EACH ROW" + std::string(CRLF);
  if (ForEachStatement) s += "  FOR EACH STATEMENT" + std::string(CRLF);
  return s;
}

std::string TTrgData::GetPGCreateDDL(std::string_view Body) {
  return GetPGHeader() + std::string(Body);
}

// ------------------------------------------------------------------------ DB2

std::string TTrgData::GetDB2Header() {
  std::string s = "CREATE TRIGGER " + QuoteName(GetName());
  s += CRLF;
  if (Timing == 1) s += "  NO CASCADE BEFORE";
  if (Timing == 2) s += "  AFTER";
  s += " " + OrEvents(false);
  // The columns are quoted as the table's CREATE TABLE writes them, so that OF names the
  // column the table has (DB2 folds a bare name to upper case).
  if (UpdateColumns()->Count() > 0) s += " OF " + QuotedNames(*this, *UpdateColumns());
  s += " ON " + QuoteName(TableName);
  s += CRLF;
  if (!NewAlias.empty() || !OldAlias.empty() || !NewTableAlias.empty() || !OldTableAlias.empty()) {
    s += "  REFERENCING";
    s += CRLF;
    // The entries hold references to the alias members, so nothing is copied, and the array must
    // not outlive this call. Its order is the order of the clauses in the text.
    struct Alias {
      std::string_view clause;
      const std::string& name;
    } aliases[] = {{"  NEW AS ", NewAlias},
                   {"  OLD AS ", OldAlias},
                   {"  NEW_TABLE AS ", NewTableAlias},
                   {"  OLD_TABLE AS ", OldTableAlias}};
    for (const Alias& a : aliases) {
      if (a.name.empty()) continue;
      s += a.clause;
      // A correlation name stays as written, as the body refers to it; only a name that
      // cannot stand bare is quoted.
      s += PlainOrQuotedName(*this, a.name);
      s += CRLF;
    }
  }
  // No line break follows either clause, because MODE continues the same line.
  if (ForEachRow) s += "  FOR EACH ROW";
  if (ForEachStatement) s += "  FOR EACH STATEMENT";
  s += " MODE " + Mode;
  s += CRLF;
  if (!WhenCondition.empty()) s += "  WHEN " + WhenCondition + std::string(CRLF);
  return s;
}

std::string TTrgData::GetDB2CreateDDL(std::string_view Body) {
  return GetDB2Header() + std::string(Body);
}

// ------------------------------------------------------------------------ Texts

std::string TTrgData::CreateDDLFor(std::string_view Body) {
  // The only place that maps a server to its create form. GetCreateDDL and GetSourceDDL differ
  // just in the body they pass. InterBase is the default, so a server type without a case gets its
  // syntax.
  switch (GetServerType()) {
    case stMSSQL:
    case stASE:
      return GetTSQLCreateDDL(Body);
    case stOracle:
      return GetOracleCreateDDL(Body);
    case stASA:
      return GetASACreateDDL(Body);
    case stPostgreSQL:
      return GetPGCreateDDL(Body);
    case stDB2:
      return GetDB2CreateDDL(Body);
    case stMySQL:
      return GetMySQLCreateDDL(Body);
    default:
      return GetIBCreateDDL(Body);
  }
}

std::string TTrgData::GetCreateDDL() {
  return CreateDDLFor(Source);
}

std::string TTrgData::GetSourceDDL() {
  // Filled here only while it is empty. Once it holds a text, this function keeps writing that
  // text, whatever Source becomes later, for example after MakeEmpty.
  if (FirstSource.empty()) FirstSource = Source;
  return CreateDDLFor(FirstSource);
}

std::string TTrgData::GetDropDDL() {
  std::string s = "DROP TRIGGER ";
  switch (GetServerType()) {
    case stASA:
      // Owner and table qualify the name only when they are set.
      if (!OwnerName.empty()) s += QuoteName(OwnerName) + ".";
      if (!TableName.empty()) s += QuoteName(TableName) + ".";
      return s + QuoteName(GetName());
    case stPostgreSQL:
      // PostgreSQL trigger names are unique only within a table, so the drop has to name the
      // table.
      s += QuoteName(GetName()) + " ON ";
      if (!Schema.empty()) s += QuoteName(Schema) + ".";
      return s + QuoteName(TableName);
    case stMSSQL:
      // The schema qualifies only triggers on tables and views. One on the database or server is
      // dropped by its bare name and must say ON with the same word as its CREATE.
      if (IsDatabaseTrigger()) return s + QuoteName(GetName()) + " ON " + TableName;
      [[fallthrough]];
    case stOracle:
      if (!Schema.empty()) s += QuoteName(Schema) + ".";
      return s + QuoteName(GetName());
    default:
      return s + QuoteName(GetName());
  }
}

std::string TTrgData::GetAlterDDL() {
  if (GetServerType() == stMSSQL) return GetTSQLHeader(true) + Source;
  // MySQL has no ALTER TRIGGER: MariaDB replaces the trigger, MySQL drops and makes it anew.
  if (GetServerType() == stMySQL) {
    if (WritesMariaDB(*this)) {
      constexpr std::string_view kCreate = "CREATE ";  // how the MySQL header begins
      return "CREATE OR REPLACE " + GetMySQLCreateDDL(Source).substr(kCreate.size());
    }
    return GetDropDDL() + ";" + std::string(CRLF) + GetCreateDDL();
  }
  if (GetServerType() == stPostgreSQL) return GetPGAlterDDL();
  return "ALTER TRIGGER " + QuoteName(GetName()) + std::string(CRLF) + Source;
}

// PostgreSQL's ALTER TRIGGER only renames: a trigger is replaced in place from version 14
// on, and dropped and made again before it, with its description, which the drop takes.
std::string TTrgData::GetPGAlterDDL() {
  const std::string create = GetPGCreateDDL(Source);
  if (GetPGServerVersion() >= st_PostgreSQL_14x)
    return "CREATE OR REPLACE" + create.substr(std::string_view("CREATE").size());
  std::string s = GetDropDDL() + ";" + std::string(CRLF) + create;
  if (!Description.empty()) {
    if (const std::string description = GetDescriptionDDL(); !description.empty())
      s += ";" + std::string(CRLF) + description;
  }
  return s;
}

std::string TTrgData::GetEmptyBody() {
  switch (GetServerType()) {
    case stMSSQL:
      return " declare @i integer;" + std::string(CRLF) + "begin set @i = 0; end";
    case stMySQL:
      return " BEGIN END";
    case stPostgreSQL:
      // A trigger runs a function; this one is the server's own and never runs, since the
      // condition never holds.
      return " WHEN (false) EXECUTE PROCEDURE pg_catalog.suppress_redundant_updates_trigger()";
    default:
      return " AS Declare variable I integer;" + std::string(CRLF) + "BEGIN I = 0; END";
  }
}

bool TTrgData::HasEmptyBody() {
  // Keeps MakeEmpty and DoBeforeDrop from emptying a trigger twice and writing a needless ALTER.
  return IsEmptyBody(Source, GetEmptyBody());
}

std::string TTrgData::GetHeaderDDL() {
  std::string saved = Source;
  // The empty body is lent to Source so that the usual create path builds the text. It is not
  // blank, so on SQL Server the header is really built and StatementText is not returned in its
  // place.
  SetSource(GetEmptyBody());
  std::string s = GetCreateDDL();
  // Put the body back byte for byte: SetSource would trim it.
  Source = std::move(saved);
  return s;
}

// ------------------------------------------------------------------------ Walk

// The key a view named TableName is filed under: schema and name where the server has
// schemas (the trigger stands in its table's schema), the name alone elsewhere.
std::string TTrgData::TableKey() const {
  switch (GetServerType()) {
    case stASA:
    case stOracle:
    case stMSSQL:
    case stPostgreSQL:
    case stDB2:
      return QualifiedName(Schema, TableName);
    default:
      return TableName;
  }
}

void TTrgData::SetEmptied(bool Value) {
  Emptied = Value;
  // Having no counterpart is normal and ends the call. One of another class throws, but only after
  // this side has been set.
  if (Counterpart == nullptr) return;
  auto* other = dynamic_cast<TTrgData*>(Counterpart);
  if (other == nullptr) throw EInvalidCast();
  other->Emptied = Value;
}

void TTrgData::MakeEmpty() {
  // A trigger that does not exist cannot be altered, and one already empty needs no second ALTER.
  if (!GetExists() || HasEmptyBody()) return;
  SetSource(GetEmptyBody());
  // The empty body refers to nothing, so what the old body depended on no longer ties this
  // trigger. Source is replaced before this because GetAlterDDL below reads it.
  DeactivateEntries(DependsOn());
  TCustomObjs* source = Owner == nullptr ? nullptr : Owner->GetSourceSide();
  int index = 0;
  // By key: where the server has schemas the list files the trigger as schema.name.
  if (source != nullptr && source->Triggers()->Find(GetKey(), index)) {
    auto* namesake = dynamic_cast<TTrgData*>(source->Triggers()->Objects(index));
    if (namesake == nullptr) throw EInvalidCast();
    // The mark goes on the trigger of the same key on the source side, and through SetEmptied on
    // its counterpart, so both record that the body was replaced.
    namesake->SetEmptied(true);
  }
  // Without an output executor there is nowhere to write the ALTER; the body is still
  // marked empty so the rest of the walk sees the trigger as it would be.
  if (TCustomSQLExec* script = GetScript())
    script->AddStatement(GetAlterDDL(), skTrigger, GetName(), otTrigger, saAlter, "", "");
}

void TTrgData::DoBeforeDrop() {
  TCustomObjs* target = Owner == nullptr ? nullptr : Owner->GetTargetSide();
  auto* objs = dynamic_cast<TObjs*>(target);
  // Only a trigger on a view has work here: for one on a table no view is found under the key, and
  // just the common step runs.
  TViwData* view = objs == nullptr ? nullptr : objs->FindView(TableKey());
  if (view != nullptr) {
    TStringList* users = view->UsedBy();
    for (int i = 0; i < users->Count(); ++i) {
      auto* entry = dynamic_cast<TDependObj*>(users->Objects(i));
      if (entry == nullptr || !entry->Active) continue;
      auto* trigger = dynamic_cast<TTrgData*>(entry->Target);
      // The trigger being dropped is itself among the view's users and is told apart by its bare
      // name. The test after this passes over triggers that are gone or already empty; their
      // entries stay active.
      if (trigger == nullptr || trigger->GetName() == GetName()) continue;
      if (!trigger->GetExists() || trigger->HasEmptyBody()) continue;
      trigger->MakeEmpty();
      // Done after MakeEmpty, so the view no longer counts this trigger as a user, matching the
      // entries that MakeEmpty switched off on the trigger's side.
      entry->Active = false;
    }
  }
  TDbObj::DoBeforeDrop();
}
