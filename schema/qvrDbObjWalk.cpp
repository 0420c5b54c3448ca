// The dependency walk of a schema object: while a change script is built, an object is
// created only after the dependencies that the target lacks, and dropped only after its
// dependents have been dropped, emptied or marked for re-creation. The walk writes
// statements into the structure's output executor and keeps the Exists flags of the
// objects and the Active flags of the dependency entries; it executes nothing.
#include "exec/qvrCustomSQLExec.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrClasses.h"
#include "schema/qvrFldData.h"
#include "schema_kinds/qvrComp_Ctr.h"
#include "schema_kinds/qvrComp_Gnt.h"
#include "schema_kinds/qvrComp_Prc.h"
#include "schema_kinds/qvrComp_Tbl.h"
#include "schema_kinds/qvrComp_Trg.h"
#include "schema_kinds/qvrComp_Viw.h"

namespace {

TDependObj* EntryAt(TStringList* list, int i) {
  return dynamic_cast<TDependObj*>(list->Objects(i));
}

bool Lists(TStringList* list, const std::string& Name) {
  int index = 0;
  return list->Find(Name, index);
}

void Add(TCustomSQLExec* script, const std::string& Text, TStatementKind Kind,
         const std::string& ObjectName, TObjType ObjectType, TStatementAction Action,
         const std::string& FieldName) {
  if (script == nullptr) return;
  script->AddStatement(Text, Kind, ObjectName, ObjectType, Action, FieldName, "");
}

// Writes the description statements of a new column, or of a new routine and then of
// its parameters and results that carry one.
void AddDescriptions(TDbObj* Obj, TCustomSQLExec* script) {
  if (script == nullptr || Obj->Description.empty()) return;
  if (IsA<TFldData>(Obj)) {
    script->AddDescription(Obj);
    return;
  }
  auto* routine = dynamic_cast<TPrcData*>(Obj);
  if (routine == nullptr) return;
  script->AddDescription(routine);
  for (TStringList* params : {routine->Params(), routine->Outputs()}) {
    for (int i = 0; i < params->Count(); ++i) {
      auto* param = dynamic_cast<TDbObj*>(params->Objects(i));
      if (param != nullptr && !param->Description.empty()) script->AddDescription(param);
    }
  }
}

}  // namespace

bool IsEmptyBody(std::string_view Source, std::string_view EmptyBody) {
  return Trim(Source) == Trim(EmptyBody);
}

TWalkGuard::TWalkGuard(TWalk Walk, TDbObj* Obj) : obj_(Obj), walk_(Walk) {
  entered_ = (obj_->walkSteps_ & walk_) == 0;
  if (entered_) obj_->walkSteps_ |= walk_;
}

TWalkGuard::~TWalkGuard() {
  if (entered_) obj_->walkSteps_ &= static_cast<std::uint8_t>(~walk_);
}

void TDbObj::CreateDependDef() {
  const TWalkGuard guard(TWalkGuard::wkCreate, this);
  if (!guard.Entered()) return;  // a cycle led back here: the outer call finishes the job
  DoBeforeCreate();
  TCustomSQLExec* script = GetScript();
  if (GetServerType() == stPostgreSQL && script != nullptr) script->SetCurrentSchema(Schema);
  if (!GetExists()) {
    if (IsA<TPrcData>(this)) {
      Add(script, GetCreateSQL(), skProcedure, GetName(), otProcedure, saCreate, "");
    } else if (auto* trigger = dynamic_cast<TTrgData*>(this)) {
      Add(script, GetCreateSQL(), skTrigger, GetName(), otTrigger, saCreate, "");
      trigger->CreatedSource = Source;
      TStringList* usedBy = UsedBy();
      for (int i = 0; i < usedBy->Count(); ++i)
        if (TDependObj* e = EntryAt(usedBy, i)) e->Active = false;
    } else {
      // A column names its table; a parameter or any other object names none.
      auto* column = GetObjType() == otColumn ? dynamic_cast<TFldData*>(this) : nullptr;
      const std::string text = GetCreateSQL();
      Add(script, text, skStatement, GetQualifiedName(), GetObjType(), saCreate,
          column != nullptr ? column->TableName : std::string());
      SetExists(true);
    }
    if ((GetOwnerOptions() & optDescriptions) != 0) AddDescriptions(this, script);
    SetExists(true);
  }
  DoAfterCreate();
}

void TDbObj::DoBeforeCreate() {
  auto* selfColumn = dynamic_cast<TFldData*>(this);
  TStringList* on = DependsOn();

  // A column never creates its own table.
  if (selfColumn != nullptr) {
    for (int i = 0; i < on->Count(); ++i) {
      TDependObj* e = EntryAt(on, i);
      if (e != nullptr && e->Target != nullptr && e->Target->GetName() == selfColumn->TableName)
        e->Active = false;
    }
  }

  for (int i = 0; i < on->Count(); ++i) {
    TDependObj* e = EntryAt(on, i);
    if (e == nullptr || !e->Active || e->Target == nullptr) continue;
    TDbObj* target = e->Target;

    if (auto* table = dynamic_cast<TTblData*>(target); table != nullptr && e->FieldName.empty()) {
      if (selfColumn != nullptr && !selfColumn->Source.empty()) {
        // A computed column needs its table first, built without its computed columns
        // unless this column uses another computed column of that table.
        const bool alterMode = table->AlterMode;
        table->SetAlterMode(true);
        for (int j = 0; j < on->Count(); ++j) {
          TDependObj* other = EntryAt(on, j);
          auto* used = other != nullptr ? dynamic_cast<TFldData*>(other->Target) : nullptr;
          if (used != nullptr && used->Parent == table && !used->Source.empty()) {
            table->SetAlterMode(false);
            break;
          }
        }
        table->CreateDependDef();
        table->SetAlterMode(alterMode);
      } else if (!IsA<TTblData>(this) || table->GetName() != GetName()) {
        table->CreateDependDef();
      }
      e->Active = false;
    }

    if (!e->Active || target->GetExists()) continue;
    if (auto* column = dynamic_cast<TFldData*>(target);
        column != nullptr && IsA<TTblData>(column->Parent)) {
      column->CreateDependDef();
      e->Active = false;
    }

    if (!e->Active || target->GetExists()) continue;
    if (IsA<TTrgData>(this) && IsA<TViwData>(target)) target->CreateDependDef();  // stays active

    if (!e->Active || target->GetExists()) continue;
    if (auto* column = dynamic_cast<TFldData*>(target);
        column != nullptr && IsA<TTblData>(this) && column->TableName == GetName())
      e->Active = false;

    if (!e->Active || target->GetExists()) continue;
    if (auto* routine = dynamic_cast<TPrcData*>(target)) {
      TCustomObjs* targetSide = Owner != nullptr ? Owner->GetTargetSide() : nullptr;
      if (targetSide != nullptr && !Lists(targetSide->Procedures(), routine->GetKey())) {
        const TServerType st = GetServerType();
        if (st == stPostgreSQL || st == stASE || (st == stMSSQL && routine->ReturnsTable())) {
          routine->CreateDependDef();
        } else {
          Add(GetScript(), routine->GetEmptyCreateDDL(), skProcedure, routine->GetName(),
              otProcedure, saCreateEmpty, "");
          routine->SetEmptied(true);
          routine->SetExists(true);
        }
        e->Active = false;
      }
    }

    if (!e->Active || target->GetExists()) continue;
    if (IsA<TViwData>(target)) {
      if (!IsA<TViwData>(this) || target->GetName() != GetName()) target->CreateDependDef();
      e->Active = false;
    }
  }
}

void TDbObj::DropDependDef() {
  if (!GetExists()) return;
  TCustomObjs* sourceSide = Owner != nullptr ? Owner->GetSourceSide() : nullptr;
  if (sourceSide != nullptr) {
    // Tables and generators that the source still has stay in the target. The lists file
    // them by key, which carries the schema and drops the name prefix.
    if (GetObjType() == otTable && Lists(sourceSide->Tables(), GetKey())) return;
    if (GetObjType() == otGenerator && Lists(sourceSide->Generators(), GetKey())) return;
  }
  // A cycle of dependents that leads back here drops this object at once: its dependents
  // further up the chain are already being handled. Every step that recurses, the kinds'
  // own included, runs inside DoBeforeDrop, so the cycle ends whatever its kinds.
  const TWalkGuard guard(TWalkGuard::wkDrop, this);
  if (guard.Entered()) DoBeforeDrop();
  if (GetExists()) {
    TStringList* columns = nullptr;
    if (auto* table = dynamic_cast<TTblData*>(this)) columns = table->Columns();
    if (auto* view = dynamic_cast<TViwData*>(this)) columns = view->Columns();
    for (int i = 0; columns != nullptr && i < columns->Count(); ++i)
      if (auto* column = dynamic_cast<TDbObj*>(columns->Objects(i))) column->SetExists(false);

    std::string objectName = GetName();
    if (IsA<TCtrData>(this) && objectName.empty()) objectName = AltName;
    auto* selfColumn = dynamic_cast<TFldData*>(this);
    Add(GetScript(), GetDropDDL(), skStatement, objectName, GetObjType(), saDrop,
        selfColumn != nullptr ? selfColumn->TableName : std::string());
    SetExists(false);
  }
  DoAfterDrop();
}

void TDbObj::DoBeforeDrop() {
  auto* selfColumn = dynamic_cast<TFldData*>(this);
  TStringList* usedBy = UsedBy();
  for (int i = 0; i < usedBy->Count(); ++i) {
    TDependObj* e = EntryAt(usedBy, i);
    if (e == nullptr || e->Target == nullptr) continue;
    TDbObj* target = e->Target;
    if (selfColumn != nullptr && e->GetName() == selfColumn->TableName) e->Active = false;
    // Views are dropped again even when an earlier walk handled them.
    if (IsA<TViwData>(target) && target->GetExists()) e->Active = true;
    if (!target->GetExists()) e->Active = false;
    if (!e->Active) continue;

    if (auto* routine = dynamic_cast<TPrcData*>(target)) {
      if (routine->GetServerType() != stASE &&
          !IsEmptyBody(routine->Source, routine->GetEmptyBody()))
        routine->MakeEmpty(true);
    } else if (auto* column = dynamic_cast<TFldData*>(target);
               column != nullptr && IsA<TViwData>(this) && !column->Source.empty()) {
      column->DropDependDef();
    } else if (IsA<TViwData>(target)) {
      target->DropDependDef();
      target->SetExists(false);
    } else if (auto* trigger = dynamic_cast<TTrgData*>(target)) {
      const TServerType st = trigger->GetServerType();
      if (st == stPostgreSQL || st == stASE) {
        trigger->DropDependDef();
      } else if (!IsEmptyBody(trigger->Source, trigger->GetEmptyBody())) {
        trigger->SetSource(trigger->GetEmptyBody());
        Add(GetScript(), trigger->GetAlterDDL(), skTrigger, trigger->GetName(), otTrigger,
            saEmptyBody, "");
      }
    } else if (IsA<TGntData>(target)) {
      target->SetExists(false);
    } else {
      continue;  // left to the kinds' own steps
    }
    e->Active = false;
  }

  auto* routine = dynamic_cast<TPrcData*>(this);
  if (routine == nullptr) return;
  if (!IsEmptyBody(routine->Source, routine->GetEmptyBody())) {
    SetSource(routine->GetEmptyBody());
    TStringList* on = DependsOn();
    for (int i = 0; i < on->Count(); ++i)
      if (TDependObj* e = EntryAt(on, i)) e->Active = false;
  }
  for (int i = 0; i < usedBy->Count(); ++i) {
    TDependObj* e = EntryAt(usedBy, i);
    if (e == nullptr || !e->Active || e->Target == nullptr) continue;
    if (!e->Target->GetExists() || IsA<TFldData>(e->Target)) continue;
    e->Target->DropDependDef();
    e->Active = false;
  }
}

bool TDbObj::HasMissingDependency() {
  TStringList* on = DependsOn();
  for (int i = 0; i < on->Count(); ++i) {
    TDependObj* e = EntryAt(on, i);
    if (e == nullptr || !e->Active || e->Target == nullptr) continue;
    if (e->Target != this && !e->Target->GetExists()) return true;
  }
  return false;
}
