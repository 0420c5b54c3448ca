// Tables: the CREATE TABLE text by dialect, the MySQL form with its keys and indexes
// inline, DROP TABLE, and the walk steps that order computed columns, keys, indexes,
// triggers and publications around the table.
#include "schema_kinds/qvrComp_Tbl.h"

#include "core/qvrDBOptions.h"
#include "core/qvrMsgMngr.h"
#include "exec/qvrCustomSQLExec.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrFldData.h"
#include "schema_kinds/qvrComp_Ctr.h"
#include "schema_kinds/qvrComp_Dmn.h"
#include "schema_kinds/qvrComp_Idx.h"
#include "schema_kinds/qvrComp_Pbl.h"
#include "schema_kinds/qvrComp_Trg.h"
#include "schema_kinds/qvrDependEntries.h"
#include "schema_kinds/qvrPlainName.h"

namespace {

// Writes a table's CREATE and DROP statements and walks what hangs on the table when it is created
// or dropped. The create step first prepares the columns, then adds the statement to the script if
// there is one, and marks the table as existing. MySQL text also holds the keys and indexes and
// marks them existing, so building that text changes state. The drop step removes triggers,
// indexes, constraints, publications and outside computed columns before the common drop step
// runs. The Exists flags and the Active flags of dependency entries carry progress between these
// steps.
constexpr std::string_view CRLF = sLineBreak;

// Gives null for an empty slot or an object of another class. Callers either test for null or hand
// the result straight to IsComputedColumn, and they rely on that answering false for null.
TFldData* ColumnAt(const TStringList* Columns, int Index) {
  return dynamic_cast<TFldData*>(Columns->Objects(Index));
}

// Frees one entry of a column list; an object that is not a column is reported by the
// caller, and still freed there, since the list owns it.
void FreeColumn(TObject* Object) {
  auto* column = dynamic_cast<TFldData*>(Object);
  // Thrown before any delete, so the object is still whole and still in the list when the caller
  // reports it.
  if (column == nullptr) throw EInvalidCast();
  delete column;
}

}  // namespace

TTblData::TTblData(TCustomObjs* AOwner)
    : TDbObj(AOwner),
      physicalAttributes_(std::make_unique<TOraclePhysicalAttributes>()),
      mySQLOptions_(std::make_unique<TMySQLTableOptions>()),
      columns_(std::make_unique<TStringList>(true)) {
  SetObjType(otTable);
}

TTblData::~TTblData() {
  physicalAttributes_.reset();
  for (int i = 0; i < columns_->Count(); ++i) {
    TObject* object = columns_->Objects(i);
    if (object == nullptr) continue;
    // One bad entry must not stop the loop, and an exception that left the destructor would end
    // the program.
    try {
      FreeColumn(object);
      // The list owns its objects, so the slot is cleared once the column is freed; otherwise
      // resetting the list below would free it a second time.
      columns_->SetObject(i, nullptr);
    } catch (const Exception& e) {
      ShowMsg("Destroy " + object->ClassName() + ": " + e.Message());
    }
  }
  mySQLOptions_.reset();
  columns_.reset();
}

void TTblData::SetAltered(bool Value) {
  Altered = Value;
  if (auto* other = dynamic_cast<TTblData*>(Counterpart)) other->Altered = true;
}

// ------------------------------------------------------------------------------ texts

std::string TTblData::GetTableBody() {
  const TServerType st = GetServerType();
  std::string s;
  if (GlobalTemporary) s += "GLOBAL TEMPORARY ";
  s += "TABLE ";
  s += GetQualifiedName();
  if (st == stInterBase && !ExternalFile.empty()) {
    s += CRLF;
    s += "EXTERNAL FILE ";
    s += QuoteStringLiteral(ExternalFile, st);
    s += CRLF;
  }
  if (st == stOracle) {
    // The type as its CREATE TYPE names it.
    if (!OfType.empty()) s += " OF " + OracleTypeReference(*this, OfType);
    if (!NestedTable.empty()) s += std::string(CRLF) + "NESTED TABLE " + NestedTable;
  }
  std::string list;
  for (int i = 0; i < columns_->Count(); ++i) {
    TFldData* column = ColumnAt(columns_.get(), i);
    // With AlterMode on, computed columns are left out here, and DoBeforeCreate leaves them
    // unmarked by the same test. The two conditions must stay alike, or a column would be marked
    // existing without being in the text.
    if (column == nullptr || (AlterMode && IsComputedColumn(column))) continue;
    // The separator goes before each entry but the first one written, not by index, so skipped
    // columns leave no stray comma. With columns a, b, c and b skipped, the list is a, comma, line
    // break, c.
    if (!list.empty()) list += "," + std::string(CRLF);
    list += column->GetCreateDDL();
  }
  // A table whose every column waits for ALTER TABLE gets no empty "()".
  if (!list.empty()) s += "(" + list + ")";
  if (!AsQuery.empty()) s += std::string(CRLF) + "AS " + AsQuery;
  if (WithOids) s += " WITH OIDS";
  // ASA gets no clause for value 1, though value 2 is written for it as for the others.
  if (OnCommit == 1 && st != stASA) s += std::string(CRLF) + " ON COMMIT DELETE ROWS";
  if (OnCommit == 2) s += std::string(CRLF) + " ON COMMIT PRESERVE ROWS";
  if (st == stOracle) AppendOracleClauses(s);
  return s;
}

void TTblData::AppendOracleClauses(std::string& Text) {
  auto line = [&Text](const std::string& piece) {
    Text += CRLF;
    Text += piece;
  };
  std::string attributes;
  OraclePhysicalAttributes(*physicalAttributes_, attributes);
  if (!attributes.empty()) line(attributes);
  // Plain names stay bare: Oracle would read a quoted lower-case name as another object.
  if (!Tablespace.empty()) line("TABLESPACE " + PlainOrQuotedName(*this, Tablespace));
  if (Compress) line("COMPRESS");
  if (NoLogging) line("NOLOGGING");
  // No blank is added after STORAGE, nor after LOB below, so the stored text has to begin with its
  // own blank or parenthesis.
  if (!Storage.empty()) line("STORAGE" + Storage);
  if (!ClusterName.empty())
    line("CLUSTER " + PlainOrQuotedName(*this, ClusterName) + ClusterColumns);
  if (!Lob.empty()) line("LOB" + Lob);
  if (!StoreAs.empty()) line("STORE AS " + StoreAs);
  if (!TableClause.empty()) line(TableClause);
  // PartitionColumns decides alone: Partitions without it is not written.
  if (!PartitionColumns.empty()) line("PARTITION BY RANGE " + PartitionColumns + " " + Partitions);
}

std::string TTblData::GetMySQLCreateTable() {
  std::string s = "CREATE TABLE " + QuoteName(GetNameWithPartnerPrefix());
  // A table without columns gets neither the parentheses nor its keys and indexes; WritesInline
  // tests the same condition.
  if (columns_->Count() > 0) {
    std::string entries;
    for (int i = 0; i < columns_->Count(); ++i) {
      // AlterMode is not looked at here, so computed columns are written too.
      TFldData* column = ColumnAt(columns_.get(), i);
      if (column == nullptr) continue;
      entries += column->GetCreateDDL();
      entries += ",";
      entries += CRLF;
    }
    AppendMySQLKeys(entries);
    AppendMySQLIndexes(entries);
    const std::string separator = "," + std::string(CRLF);
    // Columns, keys and indexes all end in a comma and a line break, so whichever comes last, one
    // cut at the end is enough: "c," break "k," break becomes "c," break "k". The size test covers
    // a list whose slots were all empty.
    if (entries.size() >= separator.size()) entries.resize(entries.size() - separator.size());
    s += "(" + entries + ")";
  }
  s += MySQLTableOptions(*mySQLOptions_);
  return s;
}

void TTblData::AppendMySQLKeys(std::string& Text) {
  if (Owner == nullptr) return;
  TStringList* constraints = Owner->Constraints();
  for (int i = 0; i < constraints->Count(); ++i) {
    auto* ctr = dynamic_cast<TCtrData*>(constraints->Objects(i));
    if (ctr == nullptr || !IsInlineKeyOrIndex(ctr)) continue;
    // IsInlineKeyOrIndex lets only primary and unique keys through, so whatever is not primary is
    // unique.
    const char* word = ctr->Kind == ckPrimaryKey ? "PRIMARY KEY" : "UNIQUE";
    if (!ctr->GetName().empty())
      Text += "CONSTRAINT " + QuoteName(ctr->GetNameWithPartnerPrefix()) + " ";
    Text += word;
    // A unique key's index under the name its ADD form and its drop give it.
    if (ctr->Kind == ckUnique && !ctr->IndexName.empty()) Text += " " + QuoteName(ctr->IndexName);
    Text += "(" + ctr->GetColumnList() + ")," + std::string(CRLF);
    // The key comes into being with the table, so it is marked here. Since GetCreateDDL leads here
    // as well, merely asking for the text sets the mark.
    ctr->SetExists(true);
  }
}

void TTblData::AppendMySQLIndexes(std::string& Text) {
  if (Owner == nullptr) return;
  TStringList* indices = Owner->Indices();
  for (int i = 0; i < indices->Count(); ++i) {
    auto* idx = dynamic_cast<TIdxData*>(indices->Objects(i));
    if (idx == nullptr || !IsInlineKeyOrIndex(idx)) continue;
    if (idx->Unique) Text += "UNIQUE ";
    Text += "KEY " + QuoteName(idx->GetName());
    const std::string method = idx->IndexOptions()->IndexMethod;
    if (!method.empty()) Text += " USING " + method;
    Text += " (" + idx->GetColumnList() + ")," + std::string(CRLF);
    idx->SetExists(true);
  }
}

bool TTblData::IsInlineKeyOrIndex(const TDbObj* Obj) const {
  // An index of this table counts whatever its kind, while a constraint must also be a primary or
  // unique key. Table names are compared exactly, without a schema. A null Obj fails both casts
  // and gives false.
  if (auto* idx = dynamic_cast<const TIdxData*>(Obj)) return idx->TableName == GetName();
  auto* ctr = dynamic_cast<const TCtrData*>(Obj);
  return ctr != nullptr && ctr->TableName == GetName() &&
         (ctr->Kind == ckPrimaryKey || ctr->Kind == ckUnique);
}

bool TTblData::WritesInline(const TDbObj* Obj) {
  return GetServerType() == stMySQL && columns_->Count() > 0 && IsInlineKeyOrIndex(Obj);
}

std::string TTblData::GetCreateSQL() {
  if (GetServerType() == stMySQL) return GetMySQLCreateTable();
  return "CREATE " + GetTableBody();
}

std::string TTblData::GetCreateDDL() {
  return GetCreateSQL();
}

std::string TTblData::GetDropDDL() {
  return "DROP TABLE " + GetQualifiedName();
}

bool TTblData::GetExists() {
  return Exists;
}

// ------------------------------------------------------------------------- walk steps

void TTblData::CreateDependDef() {
  const TWalkGuard guard(TWalkGuard::wkCreate, this);
  if (!guard.Entered()) return;  // a cycle led back here: the outer call finishes the job
  // For a table that is already there, the work left is its computed columns: those not yet
  // existing and with no missing dependency are created now, the others are passed over. AlterMode
  // leaves them all alone.
  if (GetExists()) {
    if (AlterMode) return;
    for (int i = 0; i < columns_->Count(); ++i) {
      TFldData* column = ColumnAt(columns_.get(), i);
      if (!IsComputedColumn(column) || column->GetExists() || column->HasMissingDependency())
        continue;
      column->CreateDependDef();
    }
    SetAltered(true);
    return;
  }
  DoBeforeCreate();
  // The step above runs the computed columns' own steps, which can walk on to other objects; the
  // second look avoids a second CREATE if the table got marked meanwhile.
  if (GetExists()) return;
  if (TCustomSQLExec* script = GetScript()) {
    script->AddStatement(GetCreateSQL(), skStatement, GetName(), otTable, saCreate, "", "");
    script->AddComment(std::string(CRLF));
  }
  // Marked even without a script, so the rest of the walk goes on as if the table had been
  // written, and before DoAfterCreate, which then sees it as existing.
  SetExists(true);
  DoAfterCreate();
}

void TTblData::DoBeforeCreate() {
  for (int i = 0; i < columns_->Count(); ++i) {
    TFldData* column = ColumnAt(columns_.get(), i);
    if (column == nullptr) continue;
    const bool computed = IsComputedColumn(column);
    if (computed && AlterMode) continue;  // added by ALTER TABLE after the table
    // Marked before the column's own step, so a walk that leads back to this column finds it
    // existing.
    column->SetExists(true);
    if (computed) column->DoBeforeCreate();
  }
}

void TTblData::DoAfterCreate() {
  TDbObj::DoAfterCreate();
}

void TTblData::DoBeforeDrop() {
  TCustomObjs* target = Owner != nullptr ? Owner->GetTargetSide() : nullptr;
  if (target != nullptr) {
    // Triggers are matched by the Parent pointer, so one that belongs to another table object of
    // the same name is left alone. Indexes below are matched by table name.
    TStringList* triggers = target->Triggers();
    for (int i = 0; i < triggers->Count(); ++i) {
      auto* trg = dynamic_cast<TTrgData*>(triggers->Objects(i));
      if (trg != nullptr && trg->Parent == this && trg->GetExists()) trg->DropDependDef();
    }
    TStringList* indices = target->Indices();
    for (int i = 0; i < indices->Count(); ++i) {
      auto* idx = dynamic_cast<TIdxData*>(indices->Objects(i));
      if (idx != nullptr && idx->TableName == GetName()) idx->DropDependDef();
    }
  }
  TStringList* usedBy = UsedBy();
  for (int i = 0; i < usedBy->Count(); ++i) {
    auto* entry = dynamic_cast<TDependObj*>(usedBy->Objects(i));
    if (entry == nullptr || entry->Target == nullptr) continue;
    TDbObj* other = entry->Target;
    if (other == this) {
      // A table that refers to itself needs no separate drop; switching the entry off keeps it
      // from counting as an open dependency.
      entry->Active = false;
      continue;
    }
    if (!entry->Active) continue;
    if (dynamic_cast<TCtrData*>(other) != nullptr || dynamic_cast<TPblData*>(other) != nullptr) {
      other->DropDependDef();
      // Switched off once dropped, so another pass over the list skips this entry.
      entry->Active = false;
    } else if (IsComputedColumn(dynamic_cast<TFldData*>(other))) {
      other->DropDependDef();  // the entry stays active
    }
  }
  for (int i = 0; i < columns_->Count(); ++i) {
    TFldData* column = ColumnAt(columns_.get(), i);
    // Only the before step runs for the table's own computed columns, to deal with what depends on
    // them; the columns themselves go with the table.
    if (IsComputedColumn(column) && column->GetExists()) column->DoBeforeDrop();
  }
  TDbObj::DoBeforeDrop();
}
