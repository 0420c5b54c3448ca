// Procedures and functions: keys, CREATE/ALTER/DROP texts per dialect, parameter lists,
// empty bodies and the walk steps that keep views and computed columns in step.
#include "schema_kinds/qvrComp_Prc.h"

#include <string_view>
#include <vector>

#include "exec/qvrCustomSQLExec.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrFldData.h"
#include "schema_kinds/qvrComp_Tbl.h"
#include "schema_kinds/qvrComp_Viw.h"
#include "schema_kinds/qvrDependEntries.h"
#include "schema_kinds/qvrMariaDB.h"
#include "schema_kinds/qvrUsedView.h"

namespace {

constexpr std::string_view kCRLF = sLineBreak;
constexpr std::string_view kItemSep = ",\r\n";

// The column object of entry Index; an entry without an object is skipped by the callers,
// one of another class is an invalid cast.
TFldData* FieldAt(const TStringList* List, int Index) {
  // A null result means "no object here", which FieldsOf filters out, while a wrong class stops
  // the text from being built at all.
  TObject* obj = List->Objects(Index);
  if (obj == nullptr) return nullptr;
  auto* field = dynamic_cast<TFldData*>(obj);
  if (field == nullptr) throw EInvalidCast();
  return field;
}

// The dollar quote of a PostgreSQL body: "$$", else "$body$", "$body1$", ... The first
// tag the server finds after the opening one must be the closing one, so the tag may
// neither stand in the body nor begin in its last characters (a body ending in "$").
std::string DollarTag(std::string_view Body) {
  std::string tag = "$$";
  for (int n = 0;; ++n) {
    std::string closed = std::string(Body) + tag;
    // The search runs over body and tag together, so a match that begins inside the body is found
    // too. For the body "a$" the tag "$$" gives "a$$$", where the match is at 1 and not at 2;
    // "$body$" gives "a$$body$" with the match at 2, the body's length, and is taken.
    if (closed.find(tag) == Body.size()) return tag;
    tag = "$body" + (n == 0 ? std::string() : std::to_string(n)) + "$";
  }
}

// Entries without an object are left out, so the result can be shorter than the list and its
// indexes need not match. The pointers are borrowed from the list.
std::vector<TFldData*> FieldsOf(const TStringList* List) {
  std::vector<TFldData*> fields;
  for (int i = 0; i < List->Count(); ++i)
    if (TFldData* f = FieldAt(List, i)) fields.push_back(f);
  return fields;
}

// Null stands both for an empty list and for a first entry without an object; later entries are
// not tried.
TFldData* FirstField(const TStringList* List) {
  return List->Count() > 0 ? FieldAt(List, 0) : nullptr;
}

// Direction words by TParamDirection (none, IN, OUT, INOUT, VARIADIC).
constexpr std::string_view kASADirections[] = {"", "In ", "Out ", "InOut ", ""};
constexpr std::string_view kPGDirections[] = {"", "IN ", "OUT ", "INOUT ", "VARIADIC "};
constexpr std::string_view kMySQLDirections[] = {"", "IN ", "OUT ", "INOUT ", ""};
static_assert(std::size(kASADirections) == 5 && std::size(kPGDirections) == 5 &&
              std::size(kMySQLDirections) == 5);

// A direction beyond the table yields no word instead of a read past the array.
std::string_view DirectionWord(const std::string_view (&Words)[5], TParamDirection Direction) {
  return Direction < std::size(Words) ? Words[Direction] : std::string_view();
}

// MySQL characteristic lines by bit number; bit 3 writes nothing.
constexpr std::string_view kCharacteristicLines[] = {"     LANGUAGE SQL",
                                                     "     DETERMINISTIC",
                                                     "     NOT DETERMINISTIC",
                                                     "",
                                                     "     NO SQL",
                                                     "     READS SQL DATA",
                                                     "     MODIFIES SQL DATA",
                                                     "     SQL SECURITY DEFINER",
                                                     "     SQL SECURITY INVOKER"};
// The array index is the bit number, so a new characteristic needs its line at the matching place;
// this check fails the build when the table and the last bit drift apart.
static_assert(std::size(kCharacteristicLines) == mcSecurityInvoker + 1);

bool IsTSQL(TServerType st) {
  return st == stMSSQL || st == stASE;
}

}  // namespace

TPrcData::TPrcData(TCustomObjs* AOwner)
    : TDbObj(AOwner),
      params_(std::make_unique<TStringList>(true)),
      outputs_(std::make_unique<TStringList>(true)) {
  SetObjType(otProcedure);
}

TPrcData::~TPrcData() = default;

// ------------------------------------------------------------------------ keys and names

std::string TPrcData::GetCaption() {
  return GetKey();
}

std::string TPrcData::GetKey() {
  switch (GetServerType()) {
    case stPostgreSQL: {
      // Overloads differ by their parameter types only.
      std::string key = Schema.empty() ? GetName() : Schema + "." + GetName();
      key += "(";
      bool first = true;
      for (TFldData* p : FieldsOf(Params())) {
        if (!first) key += ", ";
        first = false;
        // Types are lowercased so that two spellings of one type give one key: f with parameters
        // INTEGER and Text in schema public becomes "public.f(integer, text)".
        key += LowerCase(p->GetTypeText());
      }
      return key + ")";
    }
    case stMSSQL: {
      std::string key = TDbObj::GetKey();
      // Numbered procedures share a name, so number 2 of p adds ";2" to the key; 0 means no number
      // and leaves the inherited key alone.
      if (GroupNumber != 0) key += ";" + IntToStr(GroupNumber);
      return key;
    }
    default:
      return TDbObj::GetKey();
  }
}

// ASA owner and name; an unset owner contributes nothing.
std::string TPrcData::OwnerDotName() {
  std::string s = OwnerName.empty() ? std::string() : QuoteName(OwnerName) + ".";
  return s + QuoteName(GetName());
}

// ------------------------------------------------------------------------ statements

std::string TPrcData::GetCreateDDL() {
  // The dialect helpers return the text from the word FUNCTION or PROCEDURE onward, so GetAlterDDL
  // can put another verb before the same text. A server type without a case yields an empty
  // string.
  switch (GetServerType()) {
    case stASA:
      return "CREATE " + GetASAText(Source);
    case stInterBase:
      return "CREATE " + GetIBText(Source);
    case stMSSQL:
    case stASE:
      // With neither a body nor an external language there is nothing to compose from, so the
      // stored statement is returned as it is.
      if (Source.empty() && Language.empty()) return StatementText;
      return "CREATE " + GetTSQLText(Source);
    case stOracle:
      return "CREATE OR REPLACE " + GetOracleText(Source);
    case stPostgreSQL:
      return "CREATE " + GetPGText(Source);
    case stMySQL:
      return "CREATE " + GetMySQLText(Source);
    default:
      return "";
  }
}

std::string TPrcData::GetAlterDDL() {
  switch (GetServerType()) {
    case stASA:
      return "ALTER " + GetASAText(Source);
    case stInterBase:
      return "ALTER " + GetIBText(Source);
    case stMySQL:
      // MySQL's ALTER changes a routine's characteristics only, never its body: MariaDB
      // replaces the routine (keeping its grants), MySQL drops and makes it anew.
      if (WritesMariaDB(*this)) return "CREATE OR REPLACE " + GetMySQLText(Source);
      return GetDropDDL() + ";" + std::string(kCRLF) + GetCreateDDL();
    case stOracle:
      return "CREATE OR REPLACE " + GetOracleText(Source);
    case stPostgreSQL:
      if (TCustomSQLExec* script = GetScript()) script->SetCurrentSchema(Schema);
      return "CREATE OR REPLACE " + GetPGText(Source);
    case stMSSQL:
    case stASE:
      // A full body that carries its own CREATE is altered by swapping the word.
      if (UpperCase(Source.substr(0, 6)) == "CREATE") return "ALTER" + Source.substr(6);
      return "ALTER " + GetTSQLText(Source);
    default:
      return "";
  }
}

std::string TPrcData::GetDropDDL() {
  // A routine marked NoScript yields an empty text here and in GetEmptyCreateDDL, so callers must
  // be ready for an empty statement.
  if (NoScript) return "";
  TServerType st = GetServerType();
  std::string s = IsFunction ? "DROP FUNCTION " : "DROP PROCEDURE ";
  if (st == stMySQL) s += " IF EXISTS ";
  switch (st) {
    case stASA:
      return s + OwnerDotName();
    case stPostgreSQL:
      if (!Schema.empty()) s += QuoteName(Schema) + ".";
      // PostgreSQL tells overloads apart by parameter types, so DROP needs the list; false leaves
      // out the RETURNS clause, which is not valid there.
      return s + QuoteName(GetName()) + GetParamText(false);
    case stOracle:
      return s + OracleName();
    case stMSSQL:
      if (!Schema.empty()) s += QuoteName(Schema) + ".";
      return s + QuoteName(GetName());
    default:
      return s + QuoteName(GetName());
  }
}

std::string OracleRoutineName(TDbObj& Quoter, std::string_view Schema, std::string_view Name) {
  std::string s = Schema.empty() ? std::string() : Quoter.QuoteName(Schema) + ".";
  return s + Quoter.QuoteName(Name);
}

// The CREATE, the empty CREATE and the DROP of an Oracle routine all write this, so that
// they reach the same routine in its own schema whatever the session's current schema.
std::string TPrcData::OracleName() {
  return OracleRoutineName(*this, Schema, GetName());
}

// ------------------------------------------------------------------------ dialect texts

static std::string KindWord(bool IsFunction) {
  return IsFunction ? "FUNCTION " : "PROCEDURE ";
}

// The parameter text ends in a line break when there are parameters or outputs, so AS then opens a
// new line; without either it follows the name directly.
std::string TPrcData::GetIBText(const std::string& Body) {
  return KindWord(IsFunction) + QuoteName(GetName()) + GetParamText(true) + " AS" +
         std::string(kCRLF) + Body;
}

// Nothing is inserted between the parameter text and the body, so Body must bring any separator or
// keyword it needs.
std::string TPrcData::GetASAText(const std::string& Body) {
  return KindWord(IsFunction) + GetQualifiedName() + GetParamText(true) + Body;
}

std::string TPrcData::GetOracleText(const std::string& Body) {
  // The parameters are part of the stored body.
  return KindWord(IsFunction) + OracleName() + std::string(kCRLF) + Body;
}

std::string TPrcData::GetMySQLText(const std::string& Body) {
  std::string s = KindWord(IsFunction) + GetQualifiedName() + GetParamText(true);
  s += kCRLF;
  if (!Description.empty())
    s.append("     COMMENT ").append(QuoteStringLiteral(Description, stMySQL)).append(kCRLF);
  // Lines come out in bit order whatever order the bits were set in. A value of 34, bits 1 and 5,
  // writes DETERMINISTIC and then READS SQL DATA.
  for (size_t bit = 0; bit < std::size(kCharacteristicLines); ++bit) {
    if ((Characteristics & (1u << bit)) == 0 || kCharacteristicLines[bit].empty()) continue;
    s.append(kCharacteristicLines[bit]).append(kCRLF);
  }
  return s + Body;
}

std::string TPrcData::GetTSQLText(const std::string& Body) {
  std::string s = KindWord(IsFunction) + GetQualifiedName();
  if (GroupNumber != 0) s += ";" + IntToStr(GroupNumber);
  s += GetParamText(true);
  // An empty Language means a routine with a SQL body. The texts of GetEmptyBody contain no AS, so
  // "begin Return 0 end" gets one here, while a different body is appended unchanged.
  if (Language.empty()) {
    if (!WithOptions.empty()) s.append(" WITH ").append(WithOptions).append(kCRLF);
    // A full body carries its own AS.
    if (Body == GetEmptyBody()) return s + " AS " + Trim(Body);
    return s + " " + Body;
  }
  // An external routine: its clauses take the place of the body.
  if (ModifiesSqlData) s.append("  modifies sql data").append(kCRLF);
  if (Strict) s.append("  returns null on null input").append(kCRLF);
  if (DynamicResultSets > 0)
    s.append("  dynamic result sets ").append(IntToStr(DynamicResultSets)).append(kCRLF);
  if (Deterministic) s.append("  deterministic").append(kCRLF);
  if (Exportable) s.append("  exportable").append(kCRLF);
  s.append("  language ").append(Language).append(kCRLF);
  s.append("  parameter style ").append(ParameterStyle).append(kCRLF);
  s.append("  external name ").append(QuoteStringLiteral(ExternalName, GetServerType()));
  // On this path Body has not been used at all: the external name stands in for it.
  return s;
}

std::string TPrcData::GetPGText(const std::string& Body) {
  std::string s = KindWord(IsFunction);
  if (!Schema.empty()) s += QuoteName(Schema) + ".";
  s += QuoteName(GetName()) + GetParamText(true);
  s.append(kCRLF).append("AS ");
  if (!Body.empty()) {
    const std::string tag = DollarTag(Body);
    s.append(tag).append(Body).append(tag);
  } else {
    s.append(QuoteStringLiteral(ObjectFile, stPostgreSQL))
        .append(", ")
        .append(QuoteStringLiteral(LinkSymbol, stPostgreSQL));
  }
  if (const std::string language = PGLanguage(Body); !language.empty())
    s.append(kCRLF).append("LANGUAGE ").append(QuoteStringLiteral(language, stPostgreSQL));
  if (!Volatility.empty()) s.append(" ").append(Volatility);
  if (Strict) s.append(" STRICT");
  return s;
}

// ------------------------------------------------------------------------ parameters

std::string TPrcData::GetParamText(bool WithReturns) {
  const TServerType st = GetServerType();
  const std::vector<TFldData*> params = FieldsOf(Params());
  const std::vector<TFldData*> outputs = FieldsOf(Outputs());
  auto join = [](const std::vector<TFldData*>& list, auto item) {
    std::string s;
    for (size_t i = 0; i < list.size(); ++i) {
      if (i > 0) s += kItemSep;
      s += item(list[i]);
    }
    return s;
  };
  auto createText = [](TFldData* f) { return f->GetCreateDDL(); };

  switch (st) {
    case stASA: {
      std::string s = "(" + join(params, [this](TFldData* p) {
                        return std::string(DirectionWord(kASADirections, p->ParamDirection)) +
                               QuoteName(p->GetName()) + " " + p->GetTypeText();
                      });
      s.append(")").append(kCRLF);
      if (outputs.empty()) return s;
      if (IsFunction) return s + "RETURNS " + outputs.front()->GetTypeText();
      s += " Result(" + join(outputs, [this](TFldData* o) {
             return QuoteName(o->GetName()) + " " + o->GetTypeText();
           });
      return s.append(")").append(kCRLF);
    }
    case stPostgreSQL:
    case stMySQL: {
      const auto& words = st == stPostgreSQL ? kPGDirections : kMySQLDirections;
      std::string s = "(" + join(params, [&](TFldData* p) {
                        std::string item(DirectionWord(words, p->ParamDirection));
                        if (!p->GetName().empty()) item += QuoteName(p->GetName()) + " ";
                        return item + p->GetTypeText();
                      });
      s += ")";
      if (!WithReturns) return s;
      if (st == stMySQL) {
        if (!outputs.empty())
          s.append(kCRLF).append("RETURNS ").append(outputs.front()->GetTypeText());
        return s;
      }
      // A PostgreSQL procedure returns nothing: the server refuses any RETURNS clause.
      if (!IsFunction) return s;
      s.append(kCRLF).append("RETURNS ");
      if (SetOf) s += "SETOF ";
      if (!ResultType.empty()) return s + ResultType;
      if (!outputs.empty()) s += outputs.front()->GetTypeText();
      return s;
    }
    case stMSSQL:
    case stASE: {
      const bool brackets = IsFunction || !Language.empty();
      std::string s = " ";
      if (brackets) s += "(";
      s += join(params, createText);
      if (brackets) s += ")";
      s += kCRLF;
      if (TableResult) return s.append(" RETURNS TABLE").append(kCRLF);
      if (Outputs()->Count() == 1 && !outputs.empty())
        s.append(" RETURNS ").append(outputs.front()->GetCreateDDL()).append(kCRLF);
      return s;
    }
    default: {
      std::string s;
      if (!params.empty()) s.append("(").append(join(params, createText)).append(")").append(kCRLF);
      if (outputs.empty()) return s;
      s += IsFunction ? " RETURNS " : " RETURNS(";
      // A Firebird function returns a type: its result has no name there.
      const bool typeOnly = IsFunction && st == stInterBase;
      s += join(outputs, [typeOnly](TFldData* o) {
        return (typeOnly ? o->GetColumnDef() : o->GetCreateDDL()) +
               (o->Deterministic ? " DETERMINISTIC" : "");
      });
      if (!IsFunction) s += ")";
      return s.append(kCRLF);
    }
  }
}

// ------------------------------------------------------------------------ empty bodies

std::string TPrcData::GetEmptyBody() {
  const TServerType st = GetServerType();
  const int outputCount = Outputs()->Count();
  const TFldData* first = FirstField(Outputs());
  if (IsTSQL(st)) {
    if (TableResult) return "Return (select 0 as Result)";
    if (outputCount == 1 && first != nullptr && first->DataType == 84) return "begin Return end";
    if (outputCount == 1 && first != nullptr && first->DataType == 79)
      return "begin Return Null end";
    return "begin Return 0 end";
  }
  if (st == stASA) return " begin Return end";
  // A MySQL function must hold a RETURN; one statement, so that no ";" needs a frame.
  if (st == stMySQL) return IsFunction ? " RETURN NULL" : " BEGIN END";
  if (st == stPostgreSQL) return PGEmptyBody();
  std::string body;
  if (IsFunction)
    body = " BEGIN RETURN NULL; END";
  else if (outputCount > 0)
    body = " BEGIN SUSPEND; END";
  else
    body = " BEGIN EXIT; END";
  if (st == stOracle) body += ";";
  return body;
}

// A PL/pgSQL body that does nothing: a value-returning function returns NULL; a
// procedure, and a function whose results are its OUT parameters, a set or nothing (an
// event trigger's function included), may return no value (the server refuses one there).
std::string TPrcData::PGEmptyBody() {
  const std::string noValue = " BEGIN RETURN; END";
  if (!IsFunction || SetOf) return noValue;
  for (TFldData* p : FieldsOf(Params()))
    if (p->ParamDirection == 2 || p->ParamDirection == 3) return noValue;  // OUT, INOUT
  const std::string result = LowerCase(Trim(ResultType));
  if (result == "void" || result == "event_trigger" || result.starts_with("setof ") ||
      result.starts_with("table(") || result.starts_with("table ("))
    return noValue;
  return " BEGIN RETURN NULL; END";
}

// The language of a PostgreSQL body: the empty body is PL/pgSQL whatever the routine's
// own language, which is kept as written when it is PL/pgSQL already.
std::string TPrcData::PGLanguage(std::string_view Body) {
  if (!IsEmptyBody(Body, GetEmptyBody()) || SameText(Language, "plpgsql")) return Language;
  return "plpgsql";
}

std::string TPrcData::GetEmptyCreateDDL() {
  if (NoScript) return "";
  const TServerType st = GetServerType();
  // The routine's own text with the empty body, in its dollar quote and language.
  if (st == stPostgreSQL) return "CREATE " + GetPGText(GetEmptyBody());
  const std::string body = GetEmptyBody();
  const std::string params = GetParamText(true);
  const std::string crlf(kCRLF);
  if (IsFunction) {
    std::string s = "CREATE FUNCTION ";
    if (IsTSQL(st)) return s + GetQualifiedName() + params + "as" + crlf + body;
    if (st == stASA) {
      // A function with an output already ends its parameter text with its RETURNS clause.
      const bool hasReturns = FirstField(Outputs()) != nullptr;
      return s + OwnerDotName() + params + (hasReturns ? " as" : "returns integer as") + crlf +
             body;
    }
    // MySQL writes no AS before a function's body.
    if (st == stMySQL) return s + GetQualifiedName() + params + crlf + body;
    const std::string name = st == stOracle ? OracleName() : QuoteName(GetName());
    return s + name + params + " AS" + crlf + body;
  }
  std::string s = st == stOracle ? "CREATE OR REPLACE PROCEDURE " : "CREATE PROCEDURE ";
  if (st == stASA) return s + OwnerDotName() + params + "as" + crlf + body;
  if (st == stMySQL) return s + GetQualifiedName() + params + crlf + body;
  if (st == stOracle) return s + OracleName() + params + " AS" + crlf + body;
  return s + GetQualifiedName() + params + " AS" + crlf + body;
}

bool TPrcData::HasEmptyBody() {
  return IsEmptyBody(Source, GetEmptyBody());
}

void TPrcData::MakeEmpty(bool AddAlter) {
  // A routine that does not exist or is already empty is left alone, so a second call adds no
  // second statement.
  if (!GetExists() || HasEmptyBody()) return;
  // The body is replaced before the texts further down are built, since GetAlterDDL and
  // GetCreateDDL write Source.
  SetSource(GetEmptyBody());
  // The empty body refers to no other object, so the dependencies of the old one no longer hold.
  DeactivateEntries(DependsOn());

  if (TCustomObjs* source = Owner != nullptr ? Owner->GetSourceSide() : nullptr) {
    // The lookup goes by key, so on PostgreSQL the overload with the same parameter types is
    // found, not just any routine of that name.
    int i = source->Procedures()->IndexOf(GetKey());
    if (i >= 0)
      if (auto* namesake = dynamic_cast<TPrcData*>(source->Procedures()->Objects(i)))
        namesake->SetEmptied(true);
  }
  // Without AddAlter the change stays in memory: no statement is queued and LoadedDDL keeps its
  // earlier text.
  if (!AddAlter) return;
  if (TCustomSQLExec* script = GetScript())
    script->AddStatement(GetAlterDDL(), skProcedure, GetName(), otProcedure, saEmptyBody, "", "");
  // LoadedDDL is brought up to date even when there is no script to take the statement.
  LoadedDDL = GetCreateDDL();
}

void TPrcData::SetEmptied(bool Value) {
  Emptied = Value;
  if (Counterpart == nullptr) return;
  auto* other = dynamic_cast<TPrcData*>(Counterpart);
  if (other == nullptr) throw EInvalidCast();
  // The other side's field is set directly; calling its SetEmptied would recurse without end if
  // the two are counterparts of each other.
  other->Emptied = Value;
}

std::string TPrcData::PGKindWord() const {
  return !IsFunction && GetPGServerVersion() >= st_PostgreSQL_11x ? "PROCEDURE" : "FUNCTION";
}

bool TPrcData::ReturnsTable() {
  if (TableResult) return true;
  const TFldData* first = FirstField(Outputs());
  return first != nullptr && first->DataType == 84;
}

// ------------------------------------------------------------------------ walk steps

namespace {

// Null covers three cases: no structure, no view under that key, and an entry that is not a view.
// DoBeforeCreate hands this function on as the way to look a view up.
TViwData* FindViewIn(TCustomObjs* Objs, const std::string& Key) {
  if (Objs == nullptr) return nullptr;
  int i = Objs->Views()->IndexOf(Key);
  return i < 0 ? nullptr : dynamic_cast<TViwData*>(Objs->Views()->Objects(i));
}

}  // namespace

void TPrcData::DoBeforeCreate() {
  // The walk's create step has marked the routine before it calls this one, so a view
  // that leads back to the routine ends the cycle there.
  TDbObj::DoBeforeCreate();
  TStringList* on = DependsOn();
  for (int i = 0; i < on->Count(); ++i) {
    TDependObj* entry = DependEntry(on, i);
    auto* view = entry != nullptr ? dynamic_cast<TViwData*>(entry->Target) : nullptr;
    if (view == nullptr) continue;
    CreateOrReplaceUsedView(*this, view, view->GetName() + " for procedure: " + GetName(),
                            FindViewIn, view->GetKey());
  }
}

void TPrcData::DoBeforeDrop() {
  TDbObj::DoBeforeDrop();
  // This is null when the owner is not a TObjs. Columns that are direct targets can still be
  // dropped; only the lookup by table and field name needs it.
  auto* objs = dynamic_cast<TObjs*>(Owner);
  TStringList* usedBy = UsedBy();
  for (int i = 0; i < usedBy->Count(); ++i) {
    auto* entry = dynamic_cast<TDependObj*>(usedBy->Objects(i));
    if (entry == nullptr || !entry->Active) continue;
    // A computed column that calls the routine must go before the routine can. It may be recorded
    // in two ways: as the target itself, handled here, or as a table with a FieldName, handled
    // below.
    if (auto* column = dynamic_cast<TFldData*>(entry->Target); IsComputedColumn(column)) {
      // The entry is switched off before the drop, so if this step is reached again while the
      // column is being dropped, the Active test above skips it.
      entry->Active = false;
      column->DropDependDef();
      continue;
    }
    auto* table = dynamic_cast<TTblData*>(entry->Target);
    if (table == nullptr || entry->FieldName.empty() || objs == nullptr) continue;
    // The entry names the column only by text, so the column object has to be looked up; a plain
    // column found this way is left in place with its entry still active.
    TFldData* column = objs->FindField(table->GetName(), entry->FieldName);
    if (!IsComputedColumn(column)) continue;
    entry->Active = false;
    column->DropDependDef();
  }
}
