// Domains and types: the definition and drop texts per dialect, the Oracle and PostgreSQL
// type texts, and the walk steps that create used domains first and drop users first.
#include "schema_kinds/qvrComp_Dmn.h"

#include <string_view>

#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrFldData.h"
#include "schema_kinds/qvrComp_Prc.h"
#include "schema_kinds/qvrComp_Tbl.h"
#include "schema_kinds/qvrComp_Viw.h"
#include "schema_kinds/qvrPlainName.h"

namespace {

// Builds the CREATE and DROP text of a domain or user type, choosing the form by server type, and
// orders such objects against the things that use them. Attributes and members are joined from
// their own create texts, so nested definitions are assembled here without their details being
// known. The Oracle text is put together in stages that share one bracket between the attribute
// and member lists, while a PostgreSQL type gets its body from a separate options object. The
// before-create and before-drop steps follow the dependency entries, clearing an entry's Active
// flag before moving on to a domain or view.
constexpr std::string_view kCRLF = sLineBreak;
constexpr std::string_view kItemSep = ",\r\n";
constexpr std::string_view kXMLSchemaCollection = "XML SCHEMA COLLECTION";

// The create texts of the list's schema objects joined by "," CR LF.
std::string JoinCreateTexts(const TStringList* List) {
  std::string s;
  for (int i = 0; i < List->Count(); ++i) {
    auto* obj = dynamic_cast<TDbObj*>(List->Objects(i));
    // Entries that are no schema object are skipped, so the separator is decided by whether text
    // exists yet and not by the index; a skipped first entry leaves no leading comma.
    if (obj == nullptr) continue;
    if (!s.empty()) s += kItemSep;
    s += obj->GetCreateDDL();
  }
  return s;
}

}  // namespace

// ------------------------------------------------------------------------ TPGTypeOptions

TPGTypeOptions::TPGTypeOptions() : attributes_(std::make_unique<TStringList>(true)) {}

// Defined here because deleting the owned element needs the complete TFldData type.
TPGTypeOptions::~TPGTypeOptions() = default;

// Takes ownership and frees any earlier element; passing null clears it.
void TPGTypeOptions::SetElement(std::unique_ptr<TFldData> Value) {
  element_ = std::move(Value);
}

void GetPGTypeBody(const TPGTypeOptions& Options, std::string& Text) {
  const std::string crlf(kCRLF);
  // Attributes decide the form: with at least one the type is composite and every other option is
  // ignored. This form starts with a space because the caller appends the body straight after the
  // name.
  if (Options.Attributes()->Count() > 0) {
    Text = " AS (" + crlf + JoinCreateTexts(Options.Attributes()) + ")";
    return;
  }
  std::string items;
  auto item = [&items](std::string_view Label, const std::string& Value) {
    if (!items.empty()) items += kItemSep;
    items.append(Label).append(Value);
  };
  // Leaves out a clause whose value is empty; item writes its clause unconditionally.
  auto named = [&item](std::string_view Label, const std::string& Value) {
    if (!Value.empty()) item(Label, Value);
  };
  named("INPUT = ", Options.Input);
  named("OUTPUT = ", Options.Output);
  named("RECEIVE = ", Options.Receive);
  named("SEND = ", Options.Send);
  named("ANALYZE = ", Options.Analyze);
  if (Options.InternalLength >= 0) item("INTERNALLENGTH = ", IntToStr(Options.InternalLength));
  if (Options.ExternalLength >= 0) item("EXTERNALLENGTH = ", IntToStr(Options.ExternalLength));
  // A bare flag with no value, so it goes through item; named would drop it for its empty value.
  if (Options.PassedByValue) item("PASSEDBYVALUE", "");
  if (Options.Alignment != 0) item("ALIGNMENT = ", LowerCase(DataTypeName(Options.Alignment)));
  named("STORAGE = ", Options.Storage);
  named("DEFAULT = ", Options.Default);
  if (TFldData* element = Options.Element()) item("ELEMENT = ", element->GetCreateDDL());
  // The delimiter is held as plain text and becomes a literal here, whereas Storage and Default
  // are written just as they are stored.
  if (!Options.Delimiter.empty())
    item("DELIMITER = ", QuoteStringLiteral(Options.Delimiter, stPostgreSQL));
  Text = "(" + crlf + items + ")";
}

// ------------------------------------------------------------------------ TDmnData

TDmnData::TDmnData(TCustomObjs* AOwner)
    : TDbObj(AOwner),
      baseType_(std::make_unique<TFldData>(AOwner, this)),
      attributes_(std::make_unique<TStringList>(true)),
      addedAttributes_(std::make_unique<TStringList>(true)),
      members_(std::make_unique<TStringList>(true)),
      modifiers_(std::make_unique<TOracleTypeModifiers>()),
      pgType_(std::make_unique<TPGTypeOptions>()) {
  SetObjType(otDomain);
}

TDmnData::~TDmnData() = default;

// The match is exact, case included, and the same PhysicalType text is then written into the
// CREATE and DROP statements.
bool TDmnData::IsXMLSchemaCollection() const {
  return PhysicalType == kXMLSchemaCollection;
}

std::string TDmnData::GetCaption() {
  return GetName();
}

std::string TDmnData::GetCreateDDL() {
  const std::string name = QuoteName(GetName());
  switch (GetServerType()) {
    case stMSSQL:
    case stASE: {
      // CreateType is tested first, so it wins even when PhysicalType marks a schema collection.
      if (CreateType) {
        std::string s = "CREATE TYPE ";
        if (!Schema.empty()) s += QuoteName(Schema) + ".";
        return s + name + " FROM " + baseType_->GetColumnDef();
      }
      if (IsXMLSchemaCollection())
        return "CREATE " + PhysicalType + " " + GetQualifiedName() + " AS N" +
               QuoteStringLiteral(Source, stMSSQL);
      // The procedure takes its arguments as strings, so the name is a literal and not a quoted
      // identifier. For a nullable Phone of varchar(20) the text is EXEC sp_addtype N'Phone',
      // N'varchar(20)', N'NULL'.
      return "EXEC sp_addtype N" + QuotedStr(GetName()) + ", N" + QuotedStr(PhysicalType) + ", N" +
             QuotedStr(baseType_->Nullable ? "NULL" : "NOT NULL");
    }
    case stOracle:
      return GetOracleTypeDDL();
    case stPostgreSQL:
      if (pgType_->IsType) return GetPGTypeDDL();
      return "CREATE DOMAIN " + GetQualifiedName() + " " + baseType_->GetCreateDDL();
    case stInterBase:
      return "CREATE DOMAIN " + name + " AS " + baseType_->GetCreateDDL();
    default:
      return "CREATE DOMAIN " + name + " " + baseType_->GetCreateDDL();
  }
}

// "  (" and the attributes one per line; the list stays open for the members that follow
// it, unless it is the list of an ALTER TYPE.
std::string TDmnData::AttributeList(const TStringList* List) {
  if (List->Count() == 0) return "";
  std::string s = "  (";
  bool first = true;
  for (int i = 0; i < List->Count(); ++i) {
    auto* attribute = dynamic_cast<TDbObj*>(List->Objects(i));
    if (attribute == nullptr) continue;
    if (!first) s.append(kItemSep).append("   ");
    first = false;
    s += attribute->GetCreateDDL();
  }
  // The added list is recognised by its address. With members present, attributes a and b give
  // "(a," and "b," with the bracket left open for MemberList; the added list closes with ")"
  // either way.
  const bool membersFollow = members_->Count() > 0 && List != addedAttributes_.get();
  s += membersFollow ? kItemSep : std::string_view(")");
  return s;
}

// Second half of the bracket that AttributeList opens, so it must be appended directly after it,
// with the same attributes_ list.
std::string TDmnData::MemberList() {
  if (members_->Count() == 0) return "";
  // Without attributes nothing has opened the bracket that the member list closes.
  std::string s = attributes_->Count() == 0 ? "  (" : "";
  return s + JoinCreateTexts(members_.get()) + ")";
}

// A type with a schema is created, altered, dropped and granted in that schema, with its
// parts named as a routine's are.
std::string TDmnData::OracleTypeName() {
  return OracleRoutineName(*this, Schema, GetName());
}

TDmnData* FindStructureType(const TDbObj& Obj, std::string_view Key) {
  // An owner that is not a TObjs has no domains to search, and the result is then null as for an
  // unknown key.
  const auto* objs = dynamic_cast<const TObjs*>(Obj.Owner);
  return objs == nullptr ? nullptr : objs->FindDomain(Key);
}

std::string OracleTypeReference(TDbObj& Obj, std::string_view Key) {
  // Asking the type itself keeps a reference spelled the same as the type's own CREATE and DROP.
  if (TDmnData* type = FindStructureType(Obj, Key)) return type->OracleTypeName();
  return PlainOrQuotedName(Obj, Key);
}

std::string TDmnData::OracleSuperTypeName() {
  return OracleTypeReference(*this, SuperType);
}

std::string TDmnData::GetOracleTypeDDL() {
  const std::string crlf(kCRLF);
  const std::string name = OracleTypeName();
  std::string s = "CREATE OR REPLACE TYPE " + name;
  if (!TimestampText.empty() || !OidText.empty()) {
    s += crlf;
    if (!TimestampText.empty()) s += "   TIMESTAMP " + QuotedStr(TimestampText);
    if (!OidText.empty()) s += " OID " + QuotedStr(OidText);
    s += crlf;
  }
  if (!SuperType.empty()) {
    s += " UNDER " + OracleSuperTypeName() + crlf + AttributeList(attributes_.get()) + MemberList();
  } else {
    s += OracleKind == okNestedTableIs ? " IS " : " AS ";
    // A subtype takes its lists from the UNDER clause; an object form would repeat them.
    if (OracleKind == okObject)
      s += "OBJECT" + crlf + AttributeList(attributes_.get()) + MemberList();
  }
  // Collection kinds continue the " AS " or " IS " written above. A limit of 10 gives "AS
  // VARRAY(10) OF " and then the element type.
  if (OracleKind == okVarray)
    s += "VARRAY(" + IntToStr(VarrayLimit) + ") OF " + baseType_->GetCreateDDL();
  if (OracleKind == okNestedTableAs || OracleKind == okNestedTableIs)
    s += "TABLE OF " + baseType_->GetCreateDDL();

  std::string modifiers;
  OracleTypeModifiers(*modifiers_, modifiers);
  if (!modifiers.empty()) s += crlf + "   " + modifiers;

  // Added attributes form a second statement in the same string, divided from the first by ";" and
  // a blank line. Cascade has an effect only here.
  if (addedAttributes_->Count() > 0) {
    s += ";" + crlf + crlf + "ALTER TYPE " + name + " ADD ATTRIBUTE" + crlf +
         AttributeList(addedAttributes_.get());
    if (Cascade) s += crlf + "   CASCADE";
  }
  return s;
}

std::string TDmnData::GetPGTypeDDL() {
  std::string body;
  GetPGTypeBody(*pgType_, body);
  // No space is added after the name, since the body brings its own opening.
  return "CREATE TYPE " + GetQualifiedName() + body;
}

std::string TDmnData::GetDropDDL() {
  switch (GetServerType()) {
    case stOracle:
      return "DROP TYPE " + OracleTypeName();
    case stASE:
      return "exec sp_droptype " + QuotedStr(GetName());
    case stPostgreSQL:
      // Must test the same flag as GetCreateDDL, or a type would be dropped as a domain.
      return (pgType_->IsType ? "DROP TYPE " : "DROP DOMAIN ") + GetQualifiedName();
    case stMSSQL: {
      // The structure's own server version, also where it takes the partner's settings.
      if (Owner != nullptr && Owner->MSSQLOptions()->SQLServerVersion == st_MSSQL2000)
        return "exec sp_droptype " + QuotedStr(GetName());
      if (IsXMLSchemaCollection()) return "DROP " + PhysicalType + " " + GetQualifiedName();
      return "DROP TYPE " + GetQualifiedName();
    }
    default:
      return TDbObj::GetDropDDL();
  }
}

// ------------------------------------------------------------------------ walk steps

void TDmnData::DoBeforeCreate() {
  TDbObj::DoBeforeCreate();
  TStringList* on = DependsOn();
  for (int i = 0; i < on->Count(); ++i) {
    auto* entry = dynamic_cast<TDependObj*>(on->Objects(i));
    // Inactive entries are passed over, and so are targets other than domains, whose entries keep
    // their flag.
    if (entry == nullptr || !entry->Active) continue;
    auto* domain = dynamic_cast<TDmnData*>(entry->Target);
    if (domain == nullptr) continue;
    // Inactive first, so that a cycle of domains ends instead of recursing.
    entry->Active = false;
    domain->CreateDependDef();
  }
}

void TDmnData::DoBeforeDrop() {
  TDbObj::DoBeforeDrop();
  // Stays null without an owner, in which case table entries below are skipped.
  auto* targetSide = dynamic_cast<TObjs*>(Owner != nullptr ? Owner->GetTargetSide() : nullptr);
  TStringList* usedBy = UsedBy();
  for (int i = 0; i < usedBy->Count(); ++i) {
    auto* entry = dynamic_cast<TDependObj*>(usedBy->Objects(i));
    if (entry == nullptr || !entry->Active || entry->Target == nullptr) continue;
    TDbObj* target = entry->Target;
    // Domains and views that use this one are dropped whole, with the entry cleared first so that
    // mutual use cannot recurse through it again.
    if (dynamic_cast<TDmnData*>(target) != nullptr || dynamic_cast<TViwData*>(target) != nullptr) {
      entry->Active = false;
      target->DropDependDef();
    } else if (auto* table = dynamic_cast<TTblData*>(target)) {
      // A table is not dropped for using the domain: only the named column is prepared, looked up
      // on the target side by table and field name. Entries without a field name are skipped.
      if (entry->FieldName.empty() || targetSide == nullptr) continue;
      if (TFldData* column = targetSide->FindField(table->GetName(), entry->FieldName))
        column->DoBeforeDrop();
    } else if (auto* column = dynamic_cast<TFldData*>(target)) {
      column->DoBeforeDrop();
    }
  }
}

void TDmnData::DoAfterDrop() {
  TDbObj::DoAfterDrop();
}
