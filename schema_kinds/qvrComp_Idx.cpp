// Indices: CREATE INDEX with its per-dialect words and clauses, DROP INDEX by dialect, the
// MySQL key that includes the table, and the reconnect before an InterBase/Firebird drop.
#include "schema_kinds/qvrComp_Idx.h"

#include "exec/qvrCustomSQLExec.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrFldData.h"
#include "schema_kinds/qvrPlainName.h"
#include "schema_kinds/qvrQuotedNames.h"

namespace {

// Builds the text that creates or drops an index for the server type in use. The create text grows
// in one string, from kind words through name, table and key list to optional clauses, and the
// order of the appends is the clause order of the statement. Column entries may carry a TFldData
// that adds length and sort order, and unset options leave no trace in the text. Dropping has its
// own naming per dialect and, under InterBase, a reconnect queued in the script beforehand.
constexpr std::string_view CRLF = sLineBreak;

// Appends CR LF, Prefix and Value when Value is set.
void Line(std::string& Text, std::string_view Prefix, const std::string& Value) {
  if (Value.empty()) return;
  Text += CRLF;
  Text += Prefix;
  Text += Value;
}

void LineIf(std::string& Text, bool Flag, std::string_view Word) {
  if (!Flag) return;
  Text += CRLF;
  Text += Word;
}

}  // namespace

TIdxData::TIdxData(TCustomObjs* AOwner)
    : TDbObj(AOwner),
      physicalAttributes_(std::make_unique<TOraclePhysicalAttributes>()),
      columns_(std::make_unique<TStringList>(true)),
      includeColumns_(std::make_unique<TStringList>(true)),
      indexOptions_(std::make_unique<TIdxOptions>()) {
  SetObjType(otIndex);
}

TIdxData::~TIdxData() {
  ClearColumns();
}

void TIdxData::ClearColumns() {
  columns_->Clear();
  includeColumns_->Clear();
}

// MySQL index names are unique only within their table, so IX on T1 and IX on T2 need the keys
// T1.IX and T2.IX.
std::string TIdxData::GetKey() {
  if (GetServerType() == stMySQL) return TableName + "." + GetName();
  return TDbObj::GetKey();
}

// InterBase/Firebird sorts a whole index, not a column: an index whose columns all sort
// descending is a DESCENDING index. One that mixes the orders keeps them, and the server
// refuses it, having no such index.
bool TIdxData::SortsWholeDescending() {
  if (GetServerType() != stInterBase || columns_->Count() == 0) return false;
  for (int i = 0; i < columns_->Count(); ++i) {
    auto* column = dynamic_cast<TFldData*>(columns_->Objects(i));
    if (column == nullptr || column->SortOrder != 2) return false;
  }
  return true;
}

std::string TIdxData::GetColumnList() {
  const bool mySQL = GetServerType() == stMySQL;
  const bool wholeIndex = SortsWholeDescending();
  std::string s;
  for (int i = 0; i < columns_->Count(); ++i) {
    if (i > 0) s += ", ";
    s += QuoteName(columns_->Strings(i));
    auto* column = dynamic_cast<TFldData*>(columns_->Objects(i));
    if (column == nullptr) continue;
    // MySQL reads a key part as name, prefix length, order: "B(10) DESC".
    if (mySQL && column->Length > 0) s += "(" + IntToStr(column->Length) + ")";
    if (column->SortOrder == 2 && !wholeIndex) s += " DESC";
  }
  return s;
}

std::string TIdxData::GetIncludeList() {
  return QuotedNames(*this, *includeColumns_);
}

std::string TIdxData::GetCreateDDL() {
  const TServerType st = GetServerType();
  const std::string name = QuoteName(GetName());
  const std::string table = QuoteName(TableName);
  const std::string schemaDot = SchemaDot();

  std::string s = "CREATE ";
  if (Unique) s += "UNIQUE ";
  if (Bitmap) s += "BITMAP ";
  if (st == stMSSQL) {
    if (Clustered) s += "CLUSTERED ";
    if (Primary) s += "PRIMARY ";
    if (Xml) s += "XML ";
  }
  if (FullText) s += "FULLTEXT ";
  if (Spatial) s += "SPATIAL ";
  if (Descending)
    s += "DESC ";
  else if (Source.empty() && SortsWholeDescending())
    s += "DESCENDING ";

  s += "INDEX ";
  switch (st) {
    case stMSSQL:
    case stPostgreSQL:
      s += name + " ON " + schemaDot + table;
      break;
    case stASA:
      s += name + " ON " + (OwnerName.empty() ? "" : QuoteName(OwnerName) + ".") + table;
      break;
    case stOracle:
      s += schemaDot + name + " ON " + schemaDot + table;
      break;
    case stMySQL:
      s += name;
      if (!indexOptions_->IndexMethod.empty()) s += " USING " + indexOptions_->IndexMethod;
      s += " ON " + table;
      break;
    default:
      s += name + " ON " + table;
      break;
  }

  // An index expression carries its own parentheses, as InterBase's COMPUTED BY needs
  // them; PostgreSQL takes it as the one element of the column list.
  if (Source.empty())
    s += "(" + GetColumnList() + ")";
  else if (st == stOracle)
    s += Source;
  else if (st == stPostgreSQL)
    s += "(" + Source + ")";
  else
    s += " COMPUTED BY" + Source;

  if (includeColumns_->Count() > 0) s += std::string(CRLF) + "  INCLUDE (" + GetIncludeList() + ")";

  if (st == stMSSQL) {
    Line(s, "WHERE ", FilterWhere);
    Line(s, "   ", WithOptions);
    if (!FileGroup.empty()) Line(s, "ON ", QuoteName(FileGroup));
  }
  if (st == stOracle) {
    Line(s, "   INDEXTYPE IS ", IndexType);
    Line(s, "   PARAMETERS ", Parameters);
    LineIf(s, Compress, "COMPRESS");
    LineIf(s, NoCompress, "NOCOMPRESS");
    LineIf(s, NoLogging, "NOLOGGING");
    Line(s, "TABLESPACE ", PlainOrQuotedName(*this, Tablespace));
  }

  std::string attributes;
  OraclePhysicalAttributes(*physicalAttributes_, attributes);
  Line(s, "", attributes);

  if (st == stDB2 && AllowReverseScans) s += std::string(CRLF) + "  ALLOW REVERSE SCANS";
  return s;
}

// The quoted schema and ".", or nothing when no schema is set.
std::string TIdxData::SchemaDot() {
  return Schema.empty() ? std::string() : QuoteName(Schema) + ".";
}

// SQL Server names the index through its table, while PostgreSQL and Oracle address it directly in
// its schema. Servers not listed use the base text.
std::string TIdxData::GetDropDDL() {
  const std::string name = QuoteName(GetName());
  const std::string table = QuoteName(TableName);
  switch (GetServerType()) {
    case stMSSQL:
      return "DROP INDEX " + SchemaDot() + table + "." + name;
    case stASE:
      return "DROP INDEX " + table + "." + name;
    case stASA:
      return "DROP INDEX " + (OwnerName.empty() ? "" : QuoteName(OwnerName) + ".") + table + "." +
             name;
    case stMySQL:
      return "DROP INDEX " + name + " ON " + table;
    case stPostgreSQL:
      return "DROP INDEX " + SchemaDot() + name;
    case stOracle:
      // After the comment line, by the name its CREATE gives it: schema.name under a schema.
      return DropCommentLine() + "DROP INDEX " + SchemaDot() + name;
    default:
      return TDbObj::GetDropDDL();
  }
}

void TIdxData::DoBeforeDrop() {
  TDbObj::DoBeforeDrop();
  // The reconnect is added after the base step, and only when a script exists to receive it.
  if (GetServerType() != stInterBase) return;
  if (TCustomSQLExec* script = GetScript()) script->AddReconnect();
}
