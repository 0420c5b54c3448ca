// The column and parameter holder: the data-type name table, type texts of the
// InterBase/Firebird family, the ALTER TABLE texts that add and drop a column, and the
// walk steps that keep a column's dependents in order.
#include "schema/qvrFldData.h"

#include "core/qvrDBOptions.h"
#include "exec/qvrCustomSQLExec.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "schema_kinds/qvrComp_Ctr.h"
#include "schema_kinds/qvrComp_Dmn.h"
#include "schema_kinds/qvrComp_Gnr.h"
#include "schema_kinds/qvrComp_Idx.h"
#include "schema_kinds/qvrComp_Pbl.h"
#include "schema_kinds/qvrComp_Prc.h"
#include "schema_kinds/qvrComp_Tbl.h"
#include "schema_kinds/qvrComp_Udf.h"
#include "schema_kinds/qvrComp_Viw.h"

// The position of a name is its type code, so a name inserted or moved shifts the codes after it,
// and the dt constants below must follow. TIME and TIMESTAMP stand here twice: codes 19 and 20 are
// the plain types, while 21 and 22 get the words "with time zone" from GetTypeText under
// PostgreSQL.
const std::string_view DataTypeNames[DataTypeNameCount] = {
    "? DataType",
    "INTEGER",
    "BIGINT",
    "FLOAT",
    "DOUBLE PRECISION",
    "FLOAT4",
    "FLOAT8",
    "DECFLOAT",
    "TINYINT",
    "REAL",  // 0-9
    "DOUBLE",
    "NUMBER",
    "LONG",
    "LONG RAW",
    "VARCHAR",
    "CHAR",
    "LONG VARCHAR",
    "VARCHAR2",
    "DATE",
    "TIME",  // 10-19
    "TIMESTAMP",
    "TIME",
    "TIMESTAMP",
    "DATETIME",
    "DATETIME2",
    "SMALLDATETIME",
    "DATETIMEOFFSET",
    "GRAPHIC",
    "VARGRAPHIC",
    "Geometry",  // 20-29
    "Point",
    "Curve",
    "LineString",
    "Surface",
    "Polygon",
    "GeometryCollection",
    "MultiPoint",
    "MultiCurve",
    "MultiLineString",
    "MultiSurface",  // 30-39
    "MultiPolygon",
    "BLOB",
    "CLOB",
    "DBCLOB",
    "BINARY",
    "LONG BINARY",
    "NUMERIC",
    "DECIMAL",
    "TEXT",
    "NCHAR",  // 40-49
    "NVARCHAR",
    "NVARCHAR2",
    "NTEXT",
    "NCLOB",
    "SMALLINT",
    "QUAD",
    "CSTRING",
    "NATIONAL CHAR",
    "RAW",
    "ROWID",  // 50-59
    "UROWID",
    "MEDIUMINT",
    "YEAR",
    "TINYBLOB",
    "MEDIUMBLOB",
    "LONGBLOB",
    "TINYTEXT",
    "MEDIUMTEXT",
    "LONGTEXT",
    "ENUM",  // 60-69
    "SET",
    "BIT",
    "VARBIT",
    "MONEY",
    "SMALLMONEY",
    "GUID",
    "VARBINARY",
    "IMAGE",
    "BFILE",
    "UNIQUEIDENTIFIER",  // 70-79
    "SYSNAME",
    "SQL_VARIANT",
    "CURSOR",
    "CURSOR VARYING",
    "TABLE",
    "XML",
    "INTERVAL YEAR TO MONTH",
    "INTERVAL DAY TO SECOND",
    "SERIAL",
    "BIGSERIAL",  // 80-89
    "BYTEA",
    "INTERVAL",
    "INT2",
    "INT4",
    "INT8",
    "OID",
    "BOOLEAN",  // 90-96
};
static_assert(std::size(DataTypeNames) == DataTypeNameCount);

// Codes past the table give an empty name instead of a read beyond its end. GetTypeText therefore
// has to deal with dtDomain (97) before it asks for a name. Code 0 is inside the table and yields
// the placeholder "? DataType".
std::string_view DataTypeName(TSQLDataType DataType) {
  return DataType < DataTypeNameCount ? DataTypeNames[DataType] : std::string_view();
}

namespace {

// Type codes tested by the type text.
enum : TSQLDataType {
  // These values are positions in DataTypeNames, for instance 14 for VARCHAR and 46 for NUMERIC.
  dtBigInt = 2,
  dtDecFloat = 7,
  dtNumber = 11,
  dtVarChar = 14,
  dtChar = 15,
  dtVarChar2 = 17,
  dtTime = 19,
  dtTimestamp = 20,
  dtTimeTZ = 21,
  dtTimestampTZ = 22,
  dtBlob = 41,
  dtBinary = 44,
  dtNumeric = 46,
  dtDecimal = 47,
  dtNChar = 49,
  dtNVarChar = 50,
  dtCString = 56,
  dtVarBinary = 76
};

// Types whose length is written in parentheses outside InterBase/Firebird.
bool IsSizedType(TSQLDataType t) {
  switch (t) {
    case dtVarChar:
    case dtChar:
    case dtVarChar2:
    case dtBinary:
    case dtNChar:
    case dtNVarChar:
    case dtCString:
    case dtVarBinary:
      return true;
    default:
      return false;
  }
}

std::string InParens(std::int64_t n) {
  return "(" + IntToStr(n) + ")";
}

}  // namespace

// values_ exists for every holder, but identityGenerator_ only under a table parent, so
// IdentityGenerator() returns null for routine parameters and view columns. Parent is a plain
// pointer and must outlive the uses made of it here.
TFldData::TFldData(TCustomObjs* AOwner, TDbObj* AParent)
    : TDbObj(AOwner), Parent(AParent), values_(std::make_unique<TStringList>()) {
  SetObjType(otColumn);
  if (IsA<TTblData>(AParent)) identityGenerator_ = std::make_unique<TGnrData>(AOwner, nullptr);
}

// Defined here, where the headers of TGnrData and TTblData are included, because the unique_ptr
// members need complete types to delete what they hold.
TFldData::~TFldData() = default;

void TFldData::SetTableType(std::unique_ptr<TTblData> Value) {
  tableType_ = std::move(Value);
}

// Only a value that both starts and ends with a double quote is rewritten: "it's" in double quotes
// becomes 'it''s', while 0 or 'x' comes back as written. A lone double quote passes the test as
// well, and the size check turns it into an empty string literal rather than a substr of negative
// length.
std::string TFldData::GetDefaultValue() const {
  const std::string& v = DefaultValue;
  if (v.empty() || v.front() != '"' || v.back() != '"') return v;
  std::string_view inner = v.size() >= 2 ? std::string_view(v).substr(1, v.size() - 2) : "";
  return QuotedStr(inner, '\'');
}

// The early returns are ordered by precedence: a return by parameter position, then a domain, then
// a computed expression. Only after these does the type code select a name, to which length,
// bounds, subtype and precision are appended in turn.
std::string TFldData::GetTypeText() {
  if (ReturnParameter != 0) return "PARAMETER " + IntToStr(ReturnParameter);
  if (DataType == dtDomain) {
    std::string s = TypeOf ? "TYPE OF " : "";
    // The column form needs both the table and the column; with either one empty the text falls
    // back to the domain name, still with TYPE OF in front when that flag is set.
    if (!TypeOfTable.empty() && !TypeOfColumn.empty())
      return s + "COLUMN " + QuoteName(TypeOfTable) + "." + QuoteName(TypeOfColumn);
    return s + QuoteName(DomainName);
  }
  TServerType st = GetServerType();
  if (!Source.empty()) return (st == stMSSQL ? "AS " : "COMPUTED BY ") + Source;

  // Without InterBase options the text is built as for Firebird 2.5 in dialect 3, which leaves out
  // the Firebird 4 suffixes and the dialect 1 renaming below.
  TIBServerOptions* ib = GetIBServerOptions();
  TIBSQLServerVersionType ibVersion = ib != nullptr ? ib->SQLServerVersion : st_Firebird_25;
  std::uint8_t ibDialect = ib != nullptr ? ib->SQLDialect : 3;

  std::string s(DataTypeName(DataType));
  if (st == stPostgreSQL) {
    s = LowerCase(s);
    if (DataType == dtTimeTZ || DataType == dtTimestampTZ) {
      if (Precision != 0) s += InParens(Precision);
      s += " with time zone";
    }
  } else if (st == stInterBase) {
    if (DataType == dtBigInt && ibVersion == st_InterBase_2020) s = "INTEGER";
    // CHAR without a length already means one character, so CHAR(1) is written as CHAR. VARCHAR
    // and CSTRING have no such default here and keep a length of 1.
    if ((DataType == dtChar || DataType == dtNChar) && Length > 1) s += InParens(Length);
    if ((DataType == dtVarChar || DataType == dtNVarChar || DataType == dtCString) && Length > 0)
      s += InParens(Length);
    if (ibVersion == st_Firebird_40) {
      if (DataType == dtBinary || DataType == dtVarBinary) s += InParens(Length);
      if ((DataType == dtTime || DataType == dtTimestamp) && WithTimeZone) s += " WITH TIME ZONE";
    }
  } else if (IsSizedType(DataType)) {
    if (Length > 1) s += InParens(Length);
    // A length of -1 fails the test above and is written as (MAX), so a VARCHAR of length -1
    // becomes VARCHAR(MAX).
    if (Length == -1) s += "(MAX)";
  }

  if (st == stInterBase && !ArrayBounds.empty()) {
    // Bounds of 1 to 4 and 0 to 2 give " [1:4, 0:2]" after the type name.
    s += " [";
    for (size_t i = 0; i < ArrayBounds.size(); ++i) {
      if (i > 0) s += ", ";
      s += IntToStr(ArrayBounds[i].Lower) + ":" + IntToStr(ArrayBounds[i].Upper);
    }
    s += "]";
  }
  if (DataType == dtBlob) {
    if (SubType != 0) s += " SUB_TYPE " + IntToStr(SubType);
    // 80 is the default segment size in Firebird, so writing it would add nothing. A blob that
    // belongs to a UDF gets no segment clause at all.
    if (SegmentSize != 0 && SegmentSize != 80 && !IsA<TUdfData>(Parent))
      s += " SEGMENT SIZE " + IntToStr(SegmentSize);
  }
  // Precision 15 with scale 2 gives (15,2), and with scale 0 just (15). Without a precision the
  // scale is not written either, since it cannot stand alone in the parentheses.
  if ((DataType == dtNumber || DataType == dtNumeric || DataType == dtDecimal) && Precision != 0) {
    s += "(" + IntToStr(Precision);
    if (Scale != 0) s += "," + IntToStr(Scale);
    s += ")";
  }
  // 34 digits is the default precision of DECFLOAT, so only another one, such as 16, is spelled
  // out.
  if (DataType == dtDecFloat && Precision != 0 && Precision != 34) s += InParens(Precision);
  // Dialect 1 has no separate TIME and TIMESTAMP types; its DATE carries the time as well. The
  // text is replaced, not extended, so this has to come after the suffixes.
  if (st == stInterBase && ibDialect != 3 && (DataType == dtTime || DataType == dtTimestamp))
    s = "DATE";
  return s;
}

bool TFldData::HasDirectionPrefix() const {
  auto* routine = dynamic_cast<const TPrcData*>(Parent);
  return routine != nullptr && !routine->Language.empty();
}

std::string TFldData::GetCaption() {
  return GetName();
}

// Direction goes before the name for a routine with a language, after the type for ASE otherwise,
// and is left out in other cases. Direction 4, and a code outside the arrays, writes no word. An
// OUT parameter thus starts with "out " in the first case and ends with " out" in the second. An
// unnamed parameter yields its type alone.
std::string TFldData::GetCreateDDL() {
  static constexpr std::string_view kPrefix[] = {"", "in ", "out ", "inout ", ""};
  static constexpr std::string_view kSuffix[] = {"", " in", " out", " inout", ""};
  const size_t dir = ParamDirection < std::size(kPrefix) ? ParamDirection : 0;
  const bool prefixed = HasDirectionPrefix();
  TServerType st = GetServerType();

  std::string s;
  if (prefixed) s += kPrefix[dir];
  if (!GetName().empty()) {
    s += st == stMSSQL && IsA<TPrcData>(Parent) ? GetName() : GetQualifiedName();
    s += " ";
  }
  s += GetColumnDef();
  if (!prefixed && st == stASE) s += kSuffix[dir];
  return s;
}

// Building this text also changes state: a DEFAULT constraint folded into the statement is marked
// as existing, so that CreateDependDef writes no second statement for it. Calling this just to
// look at the text would therefore lose that constraint from the script.
std::string TFldData::GetCreateSQL() {
  TServerType st = GetServerType();
  std::string table;
  if (Parent == nullptr) {
    table = QuoteName(TableName);
  } else if ((st == stOracle || st == stMSSQL || st == stPostgreSQL) && !Parent->Schema.empty()) {
    table = QuoteName(Parent->Schema) + "." + QuoteName(Parent->GetNameWithPartnerPrefix());
  } else if (st == stASA) {
    table = ASAOwnerQualifier(*this, Parent->OwnerName) + "." +
            QuoteName(Parent->GetNameWithPartnerPrefix());
  } else {
    table = QuoteName(Parent->GetNameWithPartnerPrefix());
  }
  std::string s = "ALTER TABLE " + table + " ADD " + GetCreateDDL();
  if (st != stMSSQL || Nullable) return s;

  // A NOT NULL column needs its DEFAULT constraint in the same statement.
  TStringList* usedBy = UsedBy();
  for (int i = 0; i < usedBy->Count(); ++i) {
    auto* entry = dynamic_cast<TDependObj*>(usedBy->Objects(i));
    auto* ctr = entry != nullptr ? dynamic_cast<TCtrData*>(entry->Target) : nullptr;
    // Only a default over exactly one column can be folded in; the name test that follows makes
    // sure that it is this column.
    if (ctr == nullptr || ctr->Kind != ckDefault || ctr->Columns()->Count() != 1) continue;
    if (!AnsiSameText(ctr->Columns()->Strings(0), GetName())) continue;
    s += " " + ctr->GetConstraintText(true);
    ctr->SetExists(true);
  }
  return s;
}

// The keyword differs by server: SQL Server wants DROP COLUMN, Oracle takes the name in
// parentheses, and the others use a bare DROP.
std::string TFldData::GetDropDDL() {
  const std::string name = QuoteName(GetName());
  switch (GetServerType()) {
    case stMSSQL: {
      std::string table = Parent != nullptr ? Parent->GetQualifiedName() : QuoteName(TableName);
      return "ALTER TABLE " + table + " DROP COLUMN " + name;
    }
    case stASA:
      if (IsA<TTblData>(Parent))
        return "ALTER TABLE " + ASAOwnerQualifier(*this, Parent->OwnerName) + "." +
               QuoteName(Parent->GetName()) + " DROP " + name;
      return "ALTER TABLE " + QuoteName(TableName) + " DROP " + name;
    case stOracle:
      return "ALTER TABLE " + QuoteName(TableName) + " DROP (" + name + ")";
    case stPostgreSQL: {
      // The table in its schema, as the ADD names it, so that the drop cannot reach a
      // table of that name in another schema of the search path.
      std::string table = QuoteName(TableName);
      if (Parent != nullptr && !Parent->Schema.empty())
        table = QuoteName(Parent->Schema) + "." + table;
      return "ALTER TABLE " + table + " DROP " + name;
    }
    default:
      return "ALTER TABLE " + QuoteName(TableName) + " DROP " + name;
  }
}

// The inherited step runs first and settles tables, columns, routines and views. Domains and UDFs
// are not handled there, so they are added here, still ahead of the column's own statement.
void TFldData::DoBeforeCreate() {
  TDbObj::DoBeforeCreate();
  if (DataType == dtDomain && Owner != nullptr) {
    // The domain is looked up by name in the source structure, not through a dependency entry, so
    // no Active flag records it; its Exists flag is what prevents a second creation.
    if (auto* source = dynamic_cast<TObjs*>(Owner->GetSourceSide())) {
      TDmnData* domain = source->FindDomain(DomainName);
      if (domain != nullptr && !domain->GetExists()) domain->CreateDependDef();
    }
  }
  if (Source.empty()) return;
  TStringList* on = DependsOn();
  for (int i = 0; i < on->Count(); ++i) {
    auto* entry = dynamic_cast<TDependObj*>(on->Objects(i));
    if (entry == nullptr || !entry->Active) continue;
    auto* udf = dynamic_cast<TUdfData*>(entry->Target);
    if (udf == nullptr) continue;
    udf->CreateDependDef();
    entry->Active = false;
  }
}

// The column's own steps come before the inherited ones because they clear Active on what they
// handle, and the inherited loop skips such entries unless they lead to an existing view. Running
// the inherited step first would empty routines and clear their entries without the explaining
// script comments.
void TFldData::DoBeforeDrop() {
  const std::string self = TableName + "(" + GetName() + ")";
  TCustomSQLExec* script = GetScript();
  TStringList* usedBy = UsedBy();
  for (int i = 0; i < usedBy->Count(); ++i) {
    auto* entry = dynamic_cast<TDependObj*>(usedBy->Objects(i));
    if (entry == nullptr || !entry->Active || entry->Target == nullptr) continue;
    TDbObj* target = entry->Target;
    if (auto* routine = dynamic_cast<TPrcData*>(target)) {
      if (IsEmptyBody(routine->Source, routine->GetEmptyBody())) continue;
      std::string text = "Empty " + routine->GetName() + " for drop " + self;
      if (script != nullptr) script->AddComment(routine->MakeComment(text));
      routine->MakeEmpty(true);
      entry->Active = false;
    } else if (auto* column = dynamic_cast<TFldData*>(target)) {
      // A plain column stores its own data and is not dropped for the sake of another; only a
      // computed one is.
      if (column->Source.empty()) continue;
      std::string text =
          "Drop " + column->TableName + "(" + column->GetName() + ") for drop " + self;
      if (script != nullptr) script->AddComment(column->MakeComment(text));
      column->DropDependDef();
      entry->Active = false;
    } else if (IsA<TIdxData>(target) || IsA<TCtrData>(target) || IsA<TPblData>(target)) {
      // Indices, constraints and publications have no branch in the inherited loop, which leaves
      // them to the kinds' own steps, so they must be dropped here before the column goes.
      target->DropDependDef();
      entry->Active = false;
    }
  }

  TCustomObjs* targetSide = Owner != nullptr ? Owner->GetTargetSide() : nullptr;
  if (targetSide != nullptr) {
    // Views are searched through their own dependency lists, and an entry for the table is enough:
    // a view on the table is dropped even if it has no entry for this column. Clearing the entry
    // first keeps the next dropped column of the same table from handling the view again.
    TStringList* views = targetSide->Views();
    for (int v = 0; v < views->Count(); ++v) {
      auto* view = dynamic_cast<TViwData*>(views->Objects(v));
      if (view == nullptr) continue;
      TStringList* on = view->DependsOn();
      for (int i = 0; i < on->Count(); ++i) {
        auto* entry = dynamic_cast<TDependObj*>(on->Objects(i));
        if (entry == nullptr || !entry->Active || !IsA<TTblData>(entry->Target)) continue;
        if (entry->Target->GetName() != TableName) continue;
        entry->Active = false;
        view->DropDependDef();
      }
    }
  }
  TDbObj::DoBeforeDrop();
}

// The table is flagged only when the parent is one; a view column or a column without a parent
// leaves nothing to mark.
void TFldData::DoAfterDrop() {
  TDbObj::DoAfterDrop();
  if (auto* table = dynamic_cast<TTblData*>(Parent)) table->SetAltered(true);
}
