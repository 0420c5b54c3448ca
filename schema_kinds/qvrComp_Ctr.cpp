// Table constraints: the clause by kind and dialect, ALTER TABLE ... ADD, the drop forms
// (also for constraints without a name), the key of a nameless constraint and the walk
// steps around keys and foreign keys.
#include "schema_kinds/qvrComp_Ctr.h"

#include "core/qvrDBOptions.h"
#include "exec/qvrCustomSQLExec.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrFldData.h"
#include "schema_kinds/qvrComp_Tbl.h"
#include "schema_kinds/qvrDependEntries.h"
#include "schema_kinds/qvrPlainName.h"
#include "schema_kinds/qvrQuotedNames.h"

namespace {

constexpr std::string_view CRLF = sLineBreak;

constexpr std::string_view ActionWords[] = {"", "RESTRICT", "CASCADE", "SET DEFAULT", "SET NULL"};
static_assert(std::size(ActionWords) == raSetNull + 1);

// Appends Prefix and the word of Action; unknown codes write nothing.
void AppendAction(std::string& Text, std::string_view Prefix, TReferentialAction Action) {
  if (Action == raNone || Action >= std::size(ActionWords)) return;
  Text += Prefix;
  Text += ActionWords[Action];
}

// Sets the InterBase SQL dialect for one scope and restores it, also on an exception.
class TDialectScope {
 public:
  TDialectScope(TIBServerOptions* Options, TIBSQLDialectType Dialect) : options_(Options) {
    if (options_ == nullptr) return;
    saved_ = options_->SQLDialect;
    options_->SetSQLDialect(Dialect);
  }
  ~TDialectScope() {
    if (options_ != nullptr) options_->SetSQLDialect(saved_);
  }
  TDialectScope(const TDialectScope&) = delete;
  TDialectScope& operator=(const TDialectScope&) = delete;

 private:
  TIBServerOptions* options_;
  TIBSQLDialectType saved_ = 3;
};

TDbObj* EntryTarget(const TStringList* List, int Index) {
  TDependObj* entry = DependEntry(List, Index);
  return entry != nullptr ? entry->Target : nullptr;
}

}  // namespace

TCtrData::TCtrData(TCustomObjs* AOwner)
    : TDbObj(AOwner),
      physicalAttributes_(std::make_unique<TOraclePhysicalAttributes>()),
      columns_(std::make_unique<TStringList>(true)),
      refColumns_(std::make_unique<TStringList>(true)) {}

TCtrData::~TCtrData() = default;

// ------------------------------------------------------------------------ column lists

std::string TCtrData::GetColumnList() {
  return QuotedNames(*this, *columns_);
}

std::string TCtrData::GetRefColumnList() {
  return QuotedNames(*this, *refColumns_);
}

// ------------------------------------------------------------------------------ clause

std::string TCtrData::GetUsingIndexClause() {
  if (IndexName.empty()) return "";
  switch (GetServerType()) {
    case stInterBase:
      return std::string(CRLF) + (DescIndex ? "USING DESC INDEX " : "USING INDEX ") +
             QuoteName(IndexName);
    case stMySQL:
      return "";  // the unique index name stands before the columns
    default:
      return " " + IndexName;
  }
}

std::string TCtrData::ForeignKeyText() {
  const TServerType st = GetServerType();
  std::string s = "FOREIGN KEY ";
  if (st == stASA && !RoleName.empty()) s += QuoteName(RoleName) + " ";
  s += "(" + GetColumnList() + ")" + " REFERENCES ";
  switch (st) {
    case stASA:
      if (!RefOwner.empty()) s += QuoteName(RefOwner) + ".";
      s += QuoteName(RefTable);
      break;
    case stMSSQL:
      if (!RefSchema.empty()) s += QuoteName(RefSchema) + ".";
      s += QuoteName(RefTable);
      break;
    case stPostgreSQL:
    case stOracle:
      // The constraint's own schema with the referenced table, each quoted as the table's
      // CREATE quotes it, so that a reserved word or a mixed-case name finds its table.
      s += QualifiedName(QuoteName(Schema), QuoteName(RefTable));
      break;
    default:
      s += QuoteName(RefTable);
      break;
  }
  if (refColumns_->Count() > 0) s += " (" + GetRefColumnList() + ")";
  if (st == stPostgreSQL) {
    if (Match == 1) s += " MATCH FULL";
    if (Match == 2) s += " MATCH PARTIAL";
  }
  // Servers below ODS 9 know no referential actions.
  const int ods = Owner != nullptr ? Owner->GetTargetODSMajor() : 0;
  if (st != stInterBase || ods == 0 || ods >= 9) {
    AppendAction(s, " ON UPDATE ", OnUpdate);
    AppendAction(s, " ON DELETE ", OnDelete);
  }
  if (NotForReplication) s += " NOT FOR REPLICATION";
  s += GetUsingIndexClause();
  if (CheckOnCommit) s += " CHECK ON COMMIT";
  return s;
}

std::string TCtrData::GetConstraintText(bool Inline) {
  const TServerType st = GetServerType();
  std::string s;
  if (!GetName().empty()) s += "CONSTRAINT " + QuoteName(GetName()) + " ";

  switch (Kind) {
    case ckForeignKey:
      s += ForeignKeyText();
      break;
    case ckCheck:
      s += "CHECK";
      if (NotForReplication) s += " NOT FOR REPLICATION";
      s += Source;
      break;
    case ckPrimaryKey:
      s += "PRIMARY KEY ";
      if (st == stASA && Clustered) s += "CLUSTERED ";
      if (st == stMSSQL && !Clustered) s += "NONCLUSTERED ";
      s += "(" + GetColumnList() + ")" + GetUsingIndexClause();
      break;
    case ckUnique:
      s += "UNIQUE ";
      if (st == stMSSQL && Clustered) s += "CLUSTERED ";
      // The index quoted as its drop (DROP KEY) and the index texts name it.
      if (st == stMySQL && !IndexName.empty()) s += QuoteName(IndexName) + " ";
      s += "(" + GetColumnList() + ")" + GetUsingIndexClause();
      break;
    case ckReference:
      s += "REFERENCES " + QuoteName(RefTable);
      if (refColumns_->Count() > 0) s += "(" + GetRefColumnList() + ")";
      break;
    default:
      break;
  }

  if (Deferred) s += std::string(CRLF) + "DEFERRABLE INITIALLY DEFERRED";

  if (Kind == ckDefault && (st == stMSSQL || st == stASE)) {
    if (Deferred) s += " ";  // apart from the DEFERRED that ends the line before
    s += "DEFAULT " + Source;
    const int count = columns_->Count();
    if (count > 0 && !(Inline && count == 1)) s += " FOR " + GetColumnList();
  }

  if (st == stPostgreSQL) {
    if (Deferrable) s += " DEFERRABLE";
    if (InitiallyDeferred) s += " INITIALLY DEFERRED";
  }

  std::string attributes;
  OraclePhysicalAttributes(*physicalAttributes_, attributes);
  if (!attributes.empty()) s += std::string(CRLF) + attributes;
  return s;
}

std::string TCtrData::GetNotNullModifyText() {
  if (columns_->Count() == 0) return "";
  std::string s = " MODIFY (" + QuoteName(columns_->Strings(0));
  if (!GetName().empty()) s += " CONSTRAINT " + QuoteName(GetName());
  return s + " NOT NULL)";
}

// ------------------------------------------------------------------------ ADD and DROP

std::string TCtrData::AlterTableRef() {
  std::string s = "ALTER TABLE ";
  switch (GetServerType()) {
    case stASA:
      if (!OwnerName.empty()) s += QuoteName(OwnerName) + ".";
      break;
    case stOracle:
    case stMSSQL:
    case stPostgreSQL:
      if (!Schema.empty()) s += QuoteName(Schema) + ".";
      break;
    default:
      break;
  }
  return s + QuoteName(TableName);
}

std::string TCtrData::GetCreateDDL() {
  // The table is named as its CREATE and the drop forms name it, so a reserved word or a
  // mixed-case name is the same table in every text.
  const std::string table = AlterTableRef();
  if (GetServerType() == stOracle && Kind == ckNotNull) return table + GetNotNullModifyText();
  return table + " ADD " + GetConstraintText(false);
}

std::string TCtrData::NamelessDropDDL() {
  const TServerType st = GetServerType();
  const std::string table = AlterTableRef();
  if (st == stASA) {
    switch (Kind) {
      case ckPrimaryKey:
        return table + " DROP PRIMARY KEY";
      case ckUnique:
        return table + " DROP UNIQUE(" + GetColumnList() + ")";
      case ckForeignKey:
        return table + " DROP FOREIGN KEY" + " " +
               QuoteName(RoleName.empty() ? RefTable : RoleName);
      case ckCheck:
        return table + " DROP CHECK";
      default:
        break;
    }
  }
  if (st == stInterBase && Kind == ckPrimaryKey) {
    return "Delete from Rdb$Relation_Constraints" + std::string(CRLF) +
           "where Rdb$Relation_Name = " + QuoteStringLiteral(IBStoredName(*this, TableName), st) +
           std::string(CRLF) + "and Rdb$Constraint_Type = " + QuoteStringLiteral("PRIMARY KEY", st);
  }
  return "/* drop constraint: " + SafeCommentText(GetCreateDDL(), false) + " */" +
         std::string(CRLF);
}

std::string TCtrData::GetDropDDL() {
  // A constraint without a name is dropped by the name it is known under; an empty quoted
  // name would be refused by every server.
  const std::string& known = GetName().empty() ? AltName : GetName();
  if (GetServerType() == stMySQL) {
    const std::string& name = GetName();
    std::string s = AlterTableRef() + " DROP ";
    switch (Kind) {
      case ckPrimaryKey:
        return s + "PRIMARY KEY";
      case ckUnique:
        if (!name.empty()) return s + "CONSTRAINT " + QuoteName(name);
        if (!IndexName.empty()) return s + "KEY " + QuoteName(IndexName);
        // MySQL knows a unique key only as an index of that name.
        if (!AltName.empty()) return s + "INDEX " + QuoteName(AltName);
        break;
      case ckForeignKey:
        if (!known.empty()) return s + "FOREIGN KEY " + QuoteName(known);
        break;
      default:
        if (!known.empty()) return s + "CONSTRAINT " + QuoteName(known);
        break;
    }
    // Nothing names it: the comment form, as for the other dialects.
    return NamelessDropDDL();
  }
  if (!known.empty()) return AlterTableRef() + " DROP CONSTRAINT " + QuoteName(known);
  return NamelessDropDDL();
}

// ------------------------------------------------------------------- caption and key

std::string TCtrData::GetCaption() {
  if (!GetName().empty()) return GetName();
  if (!AltName.empty()) return AltName;
  return GetCreateDDL();
}

bool TCtrData::NamedPerTable() const {
  switch (GetServerType()) {
    case stMySQL: {
      // Keys are indexes of their table; a CHECK is the table's own but on MySQL 8, and a
      // foreign key's name is the database's.
      if (Kind == ckPrimaryKey || Kind == ckUnique) return true;
      const TCustomObjs* settings = SettingsOwner();
      const bool mySQL8 =
          settings != nullptr && settings->MySQLOptions()->SQLServerVersion == st_MySQL_8x;
      return Kind == ckCheck && !mySQL8;
    }
    case stPostgreSQL:
      // A primary or unique key makes an index of its name, and index names are the
      // schema's.
      return Kind != ckPrimaryKey && Kind != ckUnique;
    case stDB2:
      return true;
    default:
      return false;
  }
}

std::string TCtrData::GetKey() {
  if (!GetName().empty()) {
    if (!NamedPerTable()) return TDbObj::GetKey();
    // Keyed by its table as an index is, so that two tables keep a constraint of one name.
    const std::string onTable = TableName + "." + GetName();
    return GetServerType() == stMySQL ? onTable : QualifiedName(Schema, onTable);
  }
  // Dialect 1, every name as it stands: the key does not depend on the quoting.
  TDialectScope dialect(GetServerType() == stInterBase ? GetIBServerOptions() : nullptr, 1);
  TNamesAsTheyStand bare(GetServerType() == stInterBase ? Owner : nullptr);
  return GetCreateDDL();
}

// -------------------------------------------------------------------------- walk steps

void TCtrData::DoBeforeDrop() {
  if (Kind != ckPrimaryKey && Kind != ckUnique) return;
  if (GetServerType() == stInterBase) {
    if (TCustomSQLExec* script = GetScript()) script->AddReconnect();
  }
  TStringList* usedBy = UsedBy();
  for (int i = 0; i < usedBy->Count(); ++i) {
    auto* foreign = dynamic_cast<TCtrData*>(EntryTarget(usedBy, i));
    if (foreign != nullptr && foreign != this && foreign->Kind == ckForeignKey)
      foreign->DropDependDef();
  }
}

void TCtrData::DoBeforeCreate() {
  TStringList* dependsOn = DependsOn();
  for (int i = 0; i < dependsOn->Count(); ++i) {
    TDbObj* target = EntryTarget(dependsOn, i);
    if (target == nullptr) continue;
    auto* column = dynamic_cast<TFldData*>(target);
    const bool tableColumn =
        column != nullptr && dynamic_cast<TTblData*>(column->Parent) != nullptr;
    if (dynamic_cast<TTblData*>(target) != nullptr || tableColumn) target->CreateDependDef();
  }
}
