// Views: the CREATE VIEW text of each dialect, DROP VIEW, and the walk steps around a
// view's creation and drop, with the explanatory comments they write into the script.
#include "schema_kinds/qvrComp_Viw.h"

#include "exec/qvrCustomSQLExec.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrFldData.h"
#include "schema_kinds/qvrComp_Ctr.h"
#include "schema_kinds/qvrComp_Dmn.h"
#include "schema_kinds/qvrComp_Gnr.h"
#include "schema_kinds/qvrComp_Gnt.h"
#include "schema_kinds/qvrComp_Prc.h"
#include "schema_kinds/qvrComp_Tbl.h"
#include "schema_kinds/qvrComp_Trg.h"
#include "schema_kinds/qvrDependEntries.h"
#include "schema_kinds/qvrQuotedNames.h"
#include "schema_kinds/qvrUsedView.h"

namespace {

constexpr std::string_view CRLF = sLineBreak;

// The view filed under that key in a structure's sorted Views list, or null.
TViwData* FindViewIn(TCustomObjs* Objs, const std::string& Key) {
  if (Objs == nullptr) return nullptr;
  int index = 0;
  // The index means something only after Find succeeds, so a missing key ends here. A list item of
  // another class also gives null, through the cast.
  if (!Objs->Views()->Find(Key, index)) return nullptr;
  return dynamic_cast<TViwData*>(Objs->Views()->Objects(index));
}

// Makes active every entry of Obj's DependsOn that points to Target.
void ActivateEntriesTo(TDbObj* Obj, const TDbObj* Target) {
  TStringList* on = Obj->DependsOn();
  for (int i = 0; i < on->Count(); ++i) {
    TDependObj* entry = DependEntry(on, i);
    if (entry != nullptr && entry->Target == Target) entry->Active = true;
  }
}

}  // namespace

TViwData::TViwData(TCustomObjs* AOwner)
    : TDbObj(AOwner),
      columns_(std::make_unique<TStringList>(true)),
      objectIdColumns_(std::make_unique<TStringList>(true)) {
  SetObjType(otView);
}

TViwData::~TViwData() {
  objectIdColumns_.reset();
  columns_.reset();
  Source.clear();
}

// ------------------------------------------------------------------------------ texts

std::string TViwData::GetColumnList() {
  const int count = columns_->Count();
  if (count == 0) return "";
  std::string s = "(";
  for (int i = 0; i < count; ++i) {
    s += CRLF;
    s += QuoteName(columns_->Strings(i));
    if (i < count - 1) s += ",";
  }
  s += ")";
  return s;
}

// Builds the WITH line by checking whether anything is written yet: encryption and schema binding
// give "  WITH ENCRYPTION, SCHEMABINDING", schema binding alone "  WITH SCHEMABINDING". With no
// option the text stays empty, without a line break.
std::string TViwData::MSSQLOptionLine() const {
  std::string s;
  if (WithEncryption) s += "  WITH ENCRYPTION";
  auto option = [&s](const char* word) {
    s += s.empty() ? "  WITH " : ", ";
    s += word;
  };
  if (SchemaBinding) option("SCHEMABINDING");
  if (ViewMetadata) option("VIEW_METADATA");
  if (!s.empty()) s += CRLF;
  return s;
}

std::string TViwData::GetCreateDDL() {
  const std::string tail = std::string(CRLF) + " AS " + std::string(CRLF) + Source;
  switch (GetServerType()) {
    case stOracle: {
      std::string s = "CREATE OR REPLACE VIEW " + GetQualifiedName();
      // The type as its CREATE TYPE names it.
      if (!OfType.empty()) s += " OF " + OracleTypeReference(*this, OfType);
      if (objectIdColumns_->Count() > 0) {
        s += CRLF;
        s += "   WITH OBJECT ";
        // A stored keyword comes without its parenthesis, so both branches end in "(".
        s += ObjectIdKeyword.empty() ? std::string("IDENTIFIER(") : ObjectIdKeyword + "(";
        // The attributes quoted as the type's CREATE and the view's columns quote them.
        s += QuotedNames(*this, *objectIdColumns_) + ")";
      }
      return s + GetColumnList() + std::string(CRLF) + "   AS " + std::string(CRLF) + Source;
    }
    case stMSSQL:
      // With no Source there is no body to put behind a header, so the stored statement goes out
      // whole and the names and options here are not used.
      if (Source.empty()) return StatementText;
      return "CREATE VIEW " + GetQualifiedName() + GetColumnList() + std::string(CRLF) +
             MSSQLOptionLine() + " AS " + std::string(CRLF) + Source;
    case stMySQL: {
      std::string s = "CREATE";
      if (!Algorithm.empty()) s += " ALGORITHM=" + Algorithm;
      if (!SqlSecurity.empty()) s += " SQL SECURITY " + SqlSecurity;
      return s + " VIEW " + QuoteName(GetName()) + GetColumnList() + tail;
    }
    case stDB2:
    case stPostgreSQL:
      return "CREATE VIEW " + GetQualifiedName() + GetColumnList() + tail;
    default:
      return "CREATE VIEW " + QuoteName(GetName()) + GetColumnList() + tail;
  }
}

std::string TViwData::GetDropDDL() {
  if (NoScript) return "";
  return "DROP VIEW " + GetQualifiedName();
}

// ------------------------------------------------------------------------- walk steps

void TViwData::CreateDependDef() {
  // Creates the view once: what it uses is built first by DoBeforeCreate, then the CREATE goes
  // into the script, then its triggers, which need the view to be there, and last DoAfterCreate
  // reactivates the entries of its users.
  if (GetExists()) return;
  // A cycle of views that use each other ends here; the mark is cleared however the scope
  // ends, so an exception passing through cannot leave the view never built again.
  const TWalkGuard guard(TWalkGuard::wkCreate, this);
  if (!guard.Entered()) return;
  DoBeforeCreate();
  TCustomSQLExec* script = GetScript();
  // The DB2 schema is switched only when it differs from the last one set: with CurrentSchema A,
  // views in B, B and A give two switches, to B and back to A. CurrentSchema is updated even
  // without a script, so the state is the same either way.
  if (GetServerType() == stDB2 && !Schema.empty() && Owner != nullptr &&
      Schema != Owner->CurrentSchema) {
    Owner->CurrentSchema = Schema;
    if (script != nullptr)
      script->AddStatement("SET CURRENT SCHEMA = " + QuoteName(Schema), skStatement, "",
                           otSchemaSwitch, saSetSchema, "", "");
  }
  if (script != nullptr) {
    script->SetCurrentSchema(Schema);
    script->AddComment(MakeComment("Create view: " + GetName() + " (ViwData.CreateDependDef)"));
    script->AddStatement(GetCreateSQL(), skStatement, GetName(), otView, saCreate, "", "");
  }
  // Set before the triggers and DoAfterCreate, so that a walk coming back to this view from there
  // returns at the first check.
  SetExists(true);
  CreateMissingTriggers();
  DoAfterCreate();
}

// Creates the view's missing triggers with their empty bodies; their own bodies follow
// once everything they use exists.
void TViwData::CreateMissingTriggers() {
  TCustomObjs* source = Owner != nullptr ? Owner->GetSourceSide() : nullptr;
  if (source == nullptr) return;
  TCustomSQLExec* script = GetScript();
  TStringList* triggers = source->Triggers();
  for (int i = 0; i < triggers->Count(); ++i) {
    auto* trg = dynamic_cast<TTrgData*>(triggers->Objects(i));
    // Parent is compared by address, so this matches only triggers of this very object, not those
    // of a view with the same name on the other side.
    if (trg == nullptr || trg->Parent != this || trg->GetExists()) continue;
    const std::string text = trg->GetHeaderDDL();
    if (script != nullptr)
      script->AddStatement(text, skTrigger, trg->GetName(), otTrigger, saCreateEmpty, "", "");
    // Emptied records that the real body is still to be written, while the exists mark keeps this
    // loop from writing the CREATE again.
    trg->SetEmptied(true);
    trg->SetExists(true);
    // The counterpart's loaded text becomes what the script has just created, so it describes the
    // empty trigger and not an earlier state.
    if (trg->Counterpart != nullptr) trg->Counterpart->LoadedDDL = text;
  }
}

void TViwData::DoBeforeCreate() {
  TDbObj::DoBeforeCreate();
  TStringList* on = DependsOn();
  for (int i = 0; i < on->Count(); ++i) {
    TDependObj* entry = DependEntry(on, i);
    // A view's entry for itself is passed over; following it would lead back into its own
    // creation.
    if (entry == nullptr || entry->Target == nullptr || entry->Target == this) continue;
    TDbObj* target = entry->Target;
    if (auto* used = dynamic_cast<TViwData*>(target)) {
      // Looked up by its key, the name the lists file it under (with its schema, where the
      // server has schemas), so a view in a schema is found as well.
      CreateOrReplaceUsedView(*this, used, used->GetName() + " for view: " + GetName(), FindViewIn,
                              used->GetKey());
    } else if (auto* table = dynamic_cast<TTblData*>(target)) {
      if (entry->FieldName.empty()) continue;
      auto* targetSide = Owner != nullptr ? dynamic_cast<TObjs*>(Owner->GetTargetSide()) : nullptr;
      TStringList* columns = table->Columns();
      for (int c = 0; c < columns->Count(); ++c) {
        auto* column = dynamic_cast<TFldData*>(columns->Objects(c));
        if (column == nullptr || column->GetName() != entry->FieldName) continue;
        TFldData* other = targetSide != nullptr
                              ? targetSide->FindField(column->TableName, column->GetName())
                              : nullptr;
        // A column is added early only when the target side knows it and marks it missing, and
        // when it depends on nothing itself; a column with dependencies is left out here.
        if (other == nullptr || other->GetExists() || column->DependsOn()->Count() > 0) continue;
        column->CreateDependDef();
        // Both sides are marked, so another view using the same column finds other->GetExists()
        // true and does not add it twice.
        column->SetExists(true);
        other->SetExists(true);
      }
    } else if (dynamic_cast<TGnrData*>(target) != nullptr) {
      target->CreateDependDef();
    }
  }
}

void TViwData::DoAfterCreate() {
  TDbObj::DoAfterCreate();
  TStringList* usedBy = UsedBy();
  for (int i = 0; i < usedBy->Count(); ++i) {
    TDependObj* entry = DependEntry(usedBy, i);
    if (entry == nullptr || entry->Target == nullptr) continue;
    TDbObj* target = entry->Target;
    if (dynamic_cast<TViwData*>(target) == nullptr && dynamic_cast<TDmnData*>(target) == nullptr)
      continue;
    entry->Active = true;
    // The link is kept twice, in this view's UsedBy and in the user's DependsOn; both are made
    // active so that walks from either end agree.
    ActivateEntriesTo(target, this);
  }
}

void TViwData::DoBeforeDrop() {
  const bool ase = GetServerType() == stASE;
  TStringList* usedBy = UsedBy();
  for (int i = 0; i < usedBy->Count(); ++i) {
    TDependObj* entry = DependEntry(usedBy, i);
    if (entry == nullptr || entry->Target == nullptr) continue;
    TDbObj* target = entry->Target;
    if (target == this) {
      entry->Active = false;
      continue;
    }
    if (!entry->Active) continue;
    if (auto* trg = dynamic_cast<TTrgData*>(target)) {
      // ASE gets a real drop of triggers and procedures; elsewhere they are kept with an empty
      // body, which no longer refers to the view.
      if (ase)
        trg->DropDependDef();
      else
        trg->MakeEmpty();
    } else if (auto* prc = dynamic_cast<TPrcData*>(target)) {
      if (ase)
        prc->DropDependDef();
      else
        prc->MakeEmpty(true);
    } else if (dynamic_cast<TCtrData*>(target) != nullptr) {
      target->DropDependDef();
    } else {
      // Other kinds, such as a view using this one, are not handled here and their entry stays
      // active.
      continue;
    }
    entry->Active = false;
  }
  TCustomObjs* targetSide = Owner != nullptr ? Owner->GetTargetSide() : nullptr;
  if (targetSide != nullptr) {
    TStringList* triggers = targetSide->Triggers();
    for (int i = 0; i < triggers->Count(); ++i) {
      auto* trg = dynamic_cast<TTrgData*>(triggers->Objects(i));
      // The view's own triggers are dropped, not emptied, as they cannot outlive it; the exists
      // check passes over those already gone.
      if (trg != nullptr && trg->Parent == this && trg->GetExists()) trg->DropDependDef();
    }
  }
  TDbObj::DoBeforeDrop();
}

void TViwData::DoAfterDrop() {
  TDbObj::DoAfterDrop();
  TCustomObjs* source = Owner != nullptr ? Owner->GetSourceSide() : nullptr;
  if (source == nullptr) return;
  TStringList* grants = source->Grants();
  for (int i = 0; i < grants->Count(); ++i) {
    auto* grant = dynamic_cast<TGntData*>(grants->Objects(i));
    // Dropping a view takes its privileges with it in the database, so the source's grants on that
    // name are marked missing and can be written again.
    if (grant != nullptr && grant->ObjectName == GetName()) grant->SetExists(false);
  }
}
