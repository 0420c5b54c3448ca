// The dependency walk of a schema object: while a change script is built, an object is
// created only after the dependencies that the target lacks, and dropped only after its
// dependents have been dropped, emptied or marked for re-creation. The walk writes
// statements into the structure's output executor and keeps the Exists flags of the
// objects and the Active flags of the dependency entries; it executes nothing.
#include <algorithm>
#include <vector>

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

template <class T>
bool Is(const TObject* o) {
  return dynamic_cast<const T*>(o) != nullptr;
}

TDependObj* EntryAt(TStringList* list, int i) {
  return dynamic_cast<TDependObj*>(list->Objects(i));
}

// A stored body is trimmed while empty bodies may start with a blank, so both sides are
// trimmed: a body that was emptied once is not emptied (and its ALTER written) again.
bool HasEmptyBody(const std::string& Source, const std::string& EmptyBody) {
  return Trim(Source) == Trim(EmptyBody);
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
  if (Is<TFldData>(Obj)) {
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

// Marks an object as being created (or dropped) for the length of one walk step, so that a
// cycle of dependencies that leads back to it ends there instead of recursing forever.
class TWalkGuard {
 public:
  TWalkGuard(std::vector<const TDbObj*>& Active, const TDbObj* Obj) : active_(Active), obj_(Obj) {
    entered_ = std::find(active_.begin(), active_.end(), obj_) == active_.end();
    if (entered_) active_.push_back(obj_);
  }
  ~TWalkGuard() {
    if (entered_) active_.erase(std::find(active_.begin(), active_.end(), obj_));
  }
  TWalkGuard(const TWalkGuard&) = delete;
  TWalkGuard& operator=(const TWalkGuard&) = delete;
  // False when the object's walk step was already running further up the call chain.
  bool Entered() const { return entered_; }

 private:
  std::vector<const TDbObj*>& active_;
  const TDbObj* obj_;
  bool entered_ = false;
};

std::vector<const TDbObj*> creating;  // objects inside CreateDependDef
std::vector<const TDbObj*> dropping;  // objects inside DoBeforeDrop

}  // namespace

void TDbObj::CreateDependDef() {
  const TWalkGuard guard(creating, this);
  if (!guard.Entered()) return;  // a cycle led back here: the outer call finishes the job
  DoBeforeCreate();
  TCustomSQLExec* script = GetScript();
  if (GetServerType() == stPostgreSQL && script != nullptr) script->SetCurrentSchema(Schema);
  if (!GetExists()) {
    if (Is<TPrcData>(this)) {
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
      } else if (!Is<TTblData>(this) || table->GetName() != GetName()) {
        table->CreateDependDef();
      }
      e->Active = false;
    }

    if (!e->Active || target->GetExists()) continue;
    if (auto* column = dynamic_cast<TFldData*>(target);
        column != nullptr && Is<TTblData>(column->Parent)) {
      column->CreateDependDef();
      e->Active = false;
    }

    if (!e->Active || target->GetExists()) continue;
    if (Is<TTrgData>(this) && Is<TViwData>(target)) target->CreateDependDef();  // stays active

    if (!e->Active || target->GetExists()) continue;
    if (auto* column = dynamic_cast<TFldData*>(target);
        column != nullptr && Is<TTblData>(this) && column->TableName == GetName())
      e->Active = false;

    if (!e->Active || target->GetExists()) continue;
    if (auto* routine = dynamic_cast<TPrcData*>(target)) {
      TCustomObjs* targetSide = Owner != nullptr ? Owner->GetTargetSide() : nullptr;
      if (targetSide != nullptr && !Lists(targetSide->Procedures(), routine->GetName())) {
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
    if (Is<TViwData>(target)) {
      if (!Is<TViwData>(this) || target->GetName() != GetName()) target->CreateDependDef();
      e->Active = false;
    }
  }
}

void TDbObj::DropDependDef() {
  if (!GetExists()) return;
  TCustomObjs* sourceSide = Owner != nullptr ? Owner->GetSourceSide() : nullptr;
  if (sourceSide != nullptr) {
    // Tables and generators that the source still has stay in the target.
    if (GetObjType() == otTable && Lists(sourceSide->Tables(), GetName())) return;
    if (GetObjType() == otGenerator && Lists(sourceSide->Generators(), GetName())) return;
  }
  DoBeforeDrop();
  if (GetExists()) {
    TStringList* columns = nullptr;
    if (auto* table = dynamic_cast<TTblData*>(this)) columns = table->Columns();
    if (auto* view = dynamic_cast<TViwData*>(this)) columns = view->Columns();
    for (int i = 0; columns != nullptr && i < columns->Count(); ++i)
      if (auto* column = dynamic_cast<TDbObj*>(columns->Objects(i))) column->SetExists(false);

    std::string objectName = GetName();
    if (Is<TCtrData>(this) && objectName.empty()) objectName = AltName;
    auto* selfColumn = dynamic_cast<TFldData*>(this);
    Add(GetScript(), GetDropDDL(), skStatement, objectName, GetObjType(), saDrop,
        selfColumn != nullptr ? selfColumn->TableName : std::string());
    SetExists(false);
  }
  DoAfterDrop();
}

void TDbObj::DoBeforeDrop() {
  // A cycle of dependents that leads back here drops this object at once: its dependents
  // further up the chain are already being handled.
  const TWalkGuard guard(dropping, this);
  if (!guard.Entered()) return;
  auto* selfColumn = dynamic_cast<TFldData*>(this);
  TStringList* usedBy = UsedBy();
  for (int i = 0; i < usedBy->Count(); ++i) {
    TDependObj* e = EntryAt(usedBy, i);
    if (e == nullptr || e->Target == nullptr) continue;
    TDbObj* target = e->Target;
    if (selfColumn != nullptr && e->GetName() == selfColumn->TableName) e->Active = false;
    // Views are dropped again even when an earlier walk handled them.
    if (Is<TViwData>(target) && target->GetExists()) e->Active = true;
    if (!target->GetExists()) e->Active = false;
    if (!e->Active) continue;

    if (auto* routine = dynamic_cast<TPrcData*>(target)) {
      if (routine->GetServerType() != stASE &&
          !HasEmptyBody(routine->Source, routine->GetEmptyBody()))
        routine->MakeEmpty(true);
    } else if (auto* column = dynamic_cast<TFldData*>(target);
               column != nullptr && Is<TViwData>(this) && !column->Source.empty()) {
      column->DropDependDef();
    } else if (Is<TViwData>(target)) {
      target->DropDependDef();
      target->SetExists(false);
    } else if (auto* trigger = dynamic_cast<TTrgData*>(target)) {
      const TServerType st = trigger->GetServerType();
      if (st == stPostgreSQL || st == stASE) {
        trigger->DropDependDef();
      } else if (!HasEmptyBody(trigger->Source, trigger->GetEmptyBody())) {
        trigger->SetSource(trigger->GetEmptyBody());
        Add(GetScript(), trigger->GetAlterDDL(), skTrigger, trigger->GetName(), otTrigger,
            saEmptyBody, "");
      }
    } else if (Is<TGntData>(target)) {
      target->SetExists(false);
    } else {
      continue;  // left to the kinds' own steps
    }
    e->Active = false;
  }

  auto* routine = dynamic_cast<TPrcData*>(this);
  if (routine == nullptr) return;
  if (!HasEmptyBody(Source, routine->GetEmptyBody())) {
    SetSource(routine->GetEmptyBody());
    TStringList* on = DependsOn();
    for (int i = 0; i < on->Count(); ++i)
      if (TDependObj* e = EntryAt(on, i)) e->Active = false;
  }
  for (int i = 0; i < usedBy->Count(); ++i) {
    TDependObj* e = EntryAt(usedBy, i);
    if (e == nullptr || !e->Active || e->Target == nullptr) continue;
    if (!e->Target->GetExists() || Is<TFldData>(e->Target)) continue;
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
