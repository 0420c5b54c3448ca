// The schema object base: naming, keys, quoting and qualification by server type, the
// generic drop, alter and comment texts, and the two-way dependency links.
#include "schema/qvrClasses.h"

#include "core/qvrDBOptions.h"
#include "exec/qvrCustomSQLExec.h"
#include "parser/dialects/qvrWordIndex.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrFldData.h"
#include "schema/qvrSchemaComparer.h"
#include "schema_kinds/qvrComp_Ctr.h"
#include "schema_kinds/qvrComp_Dmn.h"
#include "schema_kinds/qvrComp_Idx.h"
#include "schema_kinds/qvrComp_Prc.h"
#include "schema_kinds/qvrComp_Tbl.h"
#include "schema_kinds/qvrComp_Viw.h"

// Gives schema objects their captions, keys and default statements, and links objects that depend
// on each other. Texts are rendered on request from the object's fields and the server type, which
// SettingsOwner finds through the owner or its partner, so changed settings change the next
// rendering. QuoteName applies the quoting, and TNamesAsTheyStand can switch that off for a scope.
// Links normally enter through ResolveAndAddDependency, which turns a column reference into the
// column object and skips repeats; AddDependency then writes one entry on each side. Columns must
// be listed before they are linked, since an unknown table or view column gets no link.
std::string DefaultAdminPassword;

void DefaultErrorHook(const std::string& /*Message*/) {}

// Starts with a procedure that does nothing, so a caller can call it without a test. Calling an
// empty std::function throws, so store DefaultErrorHook rather than an empty one to silence
// messages.
TErrorHookProc ErrorHook = DefaultErrorHook;

std::string SafeCommentText(std::string_view Text, bool SingleLine) {
  std::string out;
  out.reserve(Text.size());
  for (size_t i = 0; i < Text.size(); ++i) {
    char c = Text[i];
    if (SingleLine && (c == '\r' || c == '\n')) {
      // A CR LF pair becomes one blank, like any other single break.
      if (c == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') ++i;
      out += ' ';
      continue;
    }
    out += c;
    // "*/" would end the comment, "/*" would open a nested one where comments nest.
    bool closes = c == '*' && i + 1 < Text.size() && Text[i + 1] == '/';
    bool opens = c == '/' && i + 1 < Text.size() && Text[i + 1] == '*';
    if (closes || opens) out += ' ';
  }
  return out;
}

namespace {

// The column named Name of a table or view, or null.
TDbObj* ColumnOf(TDbObj* Obj, std::string_view Name) {
  // Stays null for anything but a table or view, which the callers take as "no such column". The
  // name is matched under the case rule of the column list.
  TStringList* columns = nullptr;
  if (auto* t = dynamic_cast<TTblData*>(Obj)) columns = t->Columns();
  if (auto* v = dynamic_cast<TViwData*>(Obj)) columns = v->Columns();
  if (columns == nullptr) return nullptr;
  int i = columns->IndexOf(Name);
  return i < 0 ? nullptr : dynamic_cast<TDbObj*>(columns->Objects(i));
}

// substr clamps to the length of s, so a text shorter than the prefix compares unequal instead of
// throwing.
bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

// ---------------------------------------------------------------------------- TDbObj

TDbObj::TDbObj(TCustomObjs* AOwner)
    : Owner(AOwner),
      usedBy_(std::make_unique<TStringList>(true)),
      dependsOn_(std::make_unique<TStringList>(true)) {}

// Entries in other objects' lists keep their Target pointer to this object, so those lists must
// not be followed once it is gone.
TDbObj::~TDbObj() = default;

bool TDbObj::GetExists() {
  return Exists;
}

void TDbObj::SetExists(bool Value) {
  Exists = Value;
  // Writing the field directly ends the update here; calling the setter would bounce endlessly
  // between two objects that are each other's counterpart.
  if (Counterpart != nullptr) Counterpart->Exists = Value;
}

std::string TDbObj::GetCaption() {
  std::string n = GetNameWithoutPrefix();
  // A name that is empty, or that consists of the prefix alone, leaves nothing to show, so AltName
  // and then the create text stand in.
  if (n.empty()) return AltName.empty() ? GetCreateDDL() : AltName;
  switch (GetServerType()) {
    case stASA:
      return OwnerName.empty() ? n : OwnerName + "." + n;
    case stMSSQL:
    case stPostgreSQL:
    case stDB2:
      // GetQualifiedName leaves out a column's schema anyway; the separate case keeps the column
      // name unquoted as well.
      return IsA<TFldData>(this) ? name_ : GetQualifiedName();
    default:
      return n;
  }
}

int TDbObj::GetId() {
  return Id;
}

std::string TDbObj::GetKey() {
  switch (GetServerType()) {
    case stMSSQL:
    case stPostgreSQL: {
      std::string key = name_;
      auto* idx = dynamic_cast<TIdxData*>(this);
      if (idx != nullptr && !idx->TableName.empty()) key = idx->TableName + "." + name_;
      if (!Schema.empty()) key = Schema + "." + key;
      return key;
    }
    case stASA:
    case stOracle:
    case stDB2:
      return QualifiedName(Schema, name_);
    default:
      return GetNameWithoutPrefix();
  }
}

std::string TDbObj::GetCreateDDL() {
  return "";
}

std::string TDbObj::GetNormalizedDDL() {
  std::string t = GetCreateDDL();
  // Only PostgreSQL views are flattened: line breaks become blanks and runs of blanks shrink pass
  // by pass to one (five, three, two, one), so texts that differ only in such spacing come out
  // equal.
  if (GetServerType() != stPostgreSQL || !IsA<TViwData>(this)) return t;
  t = StringReplace(t, "\r\n", " ");
  t = StringReplace(t, "\n", " ");
  t = StringReplace(t, "\r", " ");
  while (t.find("  ") != std::string::npos) t = StringReplace(t, "  ", " ");
  return t;
}

void TDbObj::DoAfterDrop() {
  SetExists(false);
}

void TDbObj::DoAfterCreate() {
  SetExists(true);
}

std::string TDbObj::GetCreateSQL() {
  // The schema is handed to the executor even when NoScript then makes the returned text empty.
  if (TCustomSQLExec* script = GetScript()) script->SetCurrentSchema(Schema);
  return NoScript ? std::string() : GetCreateDDL();
}

std::string TDbObj::DropCommentLine() const {
  // The name is flattened to a single line because the DROP statement must start on the line after
  // this comment.
  std::string s = "/* Drop: " + SafeCommentText(name_, true) + " (" + ClassName() + ") */";
  s += sLineBreak;
  return s;
}

std::string TDbObj::GetDropDDL() {
  const std::string s = DropCommentLine();
  switch (objType_) {
    case otUdf:
      return s + "DROP EXTERNAL FUNCTION " + QuoteName(name_);
    case otException:
      return s + "DROP EXCEPTION " + QuoteName(name_);
    case otIndex:
      return s + "DROP INDEX " + QuoteName(name_);
    case otDomain:
      return s + "DROP DOMAIN " + QuoteName(name_);
    case otColumn: {
      auto* fld = dynamic_cast<TFldData*>(this);
      // The type value alone does not prove the class: a dependency entry copies its target's
      // type, so an entry for a column reports otColumn without being a TFldData.
      if (fld == nullptr) throw EInvalidCast();
      return s + "ALTER TABLE " + QuoteName(fld->TableName) + " DROP " + QuoteName(name_);
    }
    case otCollation:
      return s + "DROP COLLATION " + QuoteName(name_);
    case otRule:
      return s + "DROP RULE " + QuoteName(name_);
    case otDefault:
      return s + "DROP DEFAULT " + QuoteName(name_);
    default:
      // Kinds without a case get the comment line alone, with no statement; their classes have to
      // override this method to drop anything.
      return s;
  }
}

std::string TDbObj::GetAlterDDL() {
  return "/* Alter <...> */";
}

std::string TDbObj::GetSourceDDL() {
  return SourceDDL.empty() ? GetCreateDDL() : SourceDDL;
}

std::string TDbObj::MakeComment(std::string_view Text) {
  // A "%" comment ends with its line, so a break in the text would leave the rest standing as
  // script. The bracketed form below can keep its breaks.
  if (GetServerType() == stASA) return "% " + SafeCommentText(Text, true);
  return "/* " + SafeCommentText(Text, false) + " */";
}

std::string TDbObj::QuoteName(std::string_view Name) {
  // Both tests read Owner itself, not the partner whose settings may apply, so a TNamesAsTheyStand
  // scope must be opened on the object's own structure.
  if (Owner == nullptr || Owner->NamesAsTheyStand) return std::string(Name);
  TServerType st = GetServerType();
  if (st == stGeneric) {
    // The closing quote character is doubled inside, so the name cannot end its quotes.
    switch (Owner->QuoteStyle) {
      case 2:
        return EncloseIdent(Name, '\'', '\'');
      case 3:
        return EncloseIdent(Name, '"', '"');
      case 4:
        return EncloseIdent(Name, '[', ']');
      default:
        break;  // the generic rule of the dispatch: bare where plain, else double quotes
    }
  }
  // Owner is not null here, so SettingsOwner has a structure to take these options from.
  TIBServerOptions* ib = GetIBServerOptions();
  return QuoteIdentForServer(Name, st, ib->SQLServerVersion, ib->SQLDialect);
}

TNamesAsTheyStand::TNamesAsTheyStand(TCustomObjs* Objs) : objs_(Objs) {
  if (objs_ == nullptr) return;
  // Keeping the former value lets scopes nest: an inner one restores true, and only the outermost
  // brings quoting back.
  saved_ = objs_->NamesAsTheyStand;
  objs_->NamesAsTheyStand = true;
}

TNamesAsTheyStand::~TNamesAsTheyStand() {
  if (objs_ != nullptr) objs_->NamesAsTheyStand = saved_;
}

void TDbObj::SetName(std::string_view S) {
  // Folding happens at the moment of the call, so the owner's server type and compare options must
  // be set before names are. Without case-sensitive identifiers "Orders" is stored as "ORDERS".
  if (GetServerType() == stMSSQL && Owner != nullptr &&
      !Owner->MSSQLOptions()->MSSQLCompareOptions()->CaseSensitiveIdentifiers) {
    name_ = AnsiUpperCase(S);
    return;
  }
  name_ = std::string(S);
}

void TDbObj::SetSource(std::string_view S) {
  Source = Trim(AdjustLineBreaks(S));
}

const TCustomObjs* TDbObj::SettingsOwner() const {
  // Only one step is taken: the partner's own UsePartnerSettings is not looked at, so two
  // structures that point at each other cannot loop.
  if (Owner != nullptr && Owner->UsePartnerSettings && Owner->Partner != nullptr)
    return Owner->Partner;
  return Owner;
}

TServerType TDbObj::GetServerType() const {
  const TCustomObjs* settings = SettingsOwner();
  return settings == nullptr ? stNone : settings->ServerType();
}

TIBServerOptions* TDbObj::GetIBServerOptions() const {
  const TCustomObjs* settings = SettingsOwner();
  return settings == nullptr ? nullptr : settings->IBOptions();
}

TPGSQLServerVersionType TDbObj::GetPGServerVersion() const {
  const TCustomObjs* settings = SettingsOwner();
  if (settings == nullptr) return TPGSQLServerOptions().SQLServerVersion;
  return settings->PGSQLOptions()->SQLServerVersion;
}

std::uint32_t TDbObj::GetOwnerOptions() const {
  // Taken from Owner even when the partner's settings apply. The default has the optDescriptions
  // bit set, so an object without an owner counts as having descriptions on.
  return Owner == nullptr ? DefaultObjsOptions : Owner->Options;
}

TCustomSQLExec* TDbObj::GetScript() const {
  return Owner == nullptr ? nullptr : Owner->Script;
}

std::string TDbObj::GetQualifiedName() {
  TServerType st = GetServerType();
  if (st == stASA && (IsA<TTblData>(this) || IsA<TPrcData>(this) || IsA<TViwData>(this))) {
    return ASAOwnerQualifier(*this, OwnerName) + "." + QuoteName(name_);
  }
  bool schemaQualified = st == stOracle || st == stMSSQL || st == stPostgreSQL || st == stDB2;
  if (schemaQualified && !Schema.empty() && !IsA<TFldData>(this))
    return QuoteName(Schema) + "." + QuoteName(name_);
  return QuoteName(name_);
}

std::string ASAOwnerQualifier(TDbObj& Quoter, std::string_view OwnerName) {
  return OwnerName.empty() ? std::string("DBA") : Quoter.QuoteName(OwnerName);
}

std::string TDbObj::GetNamePrefix() const {
  return Owner == nullptr ? std::string() : Owner->GetNamePrefix();
}

std::string TDbObj::GetNameWithoutPrefix() const {
  std::string prefix = GetNamePrefix();
  // The comparison is case-sensitive. With prefix "A_", "A_T" gives "T", while "a_T" is returned
  // whole.
  if (!prefix.empty() && StartsWith(name_, prefix)) return name_.substr(prefix.size());
  return name_;
}

std::string TDbObj::GetNameWithPartnerPrefix() const {
  std::string n = GetNameWithoutPrefix();
  // Swaps one structure's prefix for the other's: "A_T" becomes "B_T" when the partner's prefix is
  // "B_". Without a partner the name stays bare.
  if (Owner != nullptr && Owner->Partner != nullptr) return Owner->Partner->GetNamePrefix() + n;
  return n;
}

// ------------------------------------------------------------------------ TDependObj

TDependObj::TDependObj(TCustomObjs* AOwner) : TDbObj(AOwner) {
  // A provisional type: AddDependency replaces it with the type of the object at the other end.
  SetObjType(otDependency);
}

std::string TDependObj::GetCaption() {
  if (!FieldName.empty()) return GetName() + " (field: " + FieldName + ")";
  if (Target != nullptr) return Target->GetCaption();
  return GetName();
}

// ------------------------------------------------------------------------ Dependencies

void AddDependency(TCustomObjs* Objs, TDbObj* Obj, TDbObj* Target, const std::string& FieldName,
                   int Column, int Line) {
  if (Obj == nullptr || Target == nullptr) return;
  if (!FieldName.empty()) {
    // Going back through ResolveAndAddDependency with an empty field name gives the column link
    // the duplicate check and ends the recursion after one round.
    if (TDbObj* column = ColumnOf(Target, FieldName))
      ResolveAndAddDependency(Objs, Obj, column, "", Column, Line);
    return;
  }
  auto on = std::make_unique<TDependObj>(Objs);
  on->SetObjType(Target->GetObjType());
  on->SetName(Target->GetName());
  on->Target = Target;
  on->Column = Column;
  on->Line = Line;
  // The list owns its entries, so release hands this one over. The list is unsorted and accepts
  // equal names, which lets a table and an index of the same name both stand in it.
  Obj->DependsOn()->AddObject(Target->GetName(), on.release());

  // The mirror entry carries the same column and line, so both sides report the same place.
  auto by = std::make_unique<TDependObj>(Objs);
  by->SetObjType(Obj->GetObjType());
  by->SetName(Obj->GetName());
  by->Target = Obj;
  by->Column = Column;
  by->Line = Line;
  Target->UsedBy()->AddObject(Obj->GetName(), by.release());
}

void ResolveAndAddDependency(TCustomObjs* Objs, TDbObj* Obj, TDbObj* Target,
                             const std::string& FieldName, int Column, int Line) {
  if (Obj == nullptr || Target == nullptr) return;
  std::string field = FieldName;
  if (!field.empty()) {
    if (TDbObj* column = ColumnOf(Target, field)) {
      // From here the column object is the target and the field name is spent: field ID of table T
      // is stored as a link to the column object ID, with an empty FieldName.
      Target = column;
      field.clear();
    } else if (IsA<TTblData>(Obj) && (IsA<TCtrData>(Target) || IsA<TDmnData>(Target))) {
      // The table depends on the constraint or domain as a whole, its column too.
      ResolveAndAddDependency(Objs, Obj, Target, "", Column, Line);
      // The whole table was linked just above; this adds a second link from its column. If the
      // table has no such column, the field name stays set and the final call adds nothing.
      if (TDbObj* own = ColumnOf(Obj, field)) {
        Obj = own;
        field.clear();
      }
    } else if (IsA<TPrcData>(Target)) {
      // A procedure is linked as a whole, whatever field was named.
      field.clear();
    }
  }
  TStringList* on = Obj->DependsOn();
  for (int i = 0; i < on->Count(); ++i) {
    auto* entry = dynamic_cast<TDependObj*>(on->Objects(i));
    // Targets are compared by pointer, since objects of different kinds can share a name. The
    // first link wins and keeps its column and line.
    if (entry != nullptr && entry->Target == Target && entry->FieldName == field) return;
  }
  AddDependency(Objs, Obj, Target, field, Column, Line);
}
