// The dependency walk of a schema object: the steps that create an object after its
// missing dependencies and drop it after its dependents. The base steps here only keep
// the existence flags; the kinds adapt them.
#include "platform/rtl/StringList.h"
#include "schema/qvrClasses.h"

void TDbObj::CreateDependDef() {
  DoBeforeCreate();
  DoAfterCreate();
}

void TDbObj::DropDependDef() {
  if (!GetExists()) return;
  DoBeforeDrop();
  DoAfterDrop();
}

void TDbObj::DoBeforeDrop() {}

void TDbObj::DoBeforeCreate() {}

bool TDbObj::HasMissingDependency() {
  TStringList* on = DependsOn();
  for (int i = 0; i < on->Count(); ++i) {
    auto* entry = dynamic_cast<TDependObj*>(on->Objects(i));
    if (entry == nullptr || !entry->Active || entry->Target == nullptr) continue;
    if (entry->Target != this && !entry->Target->GetExists()) return true;
  }
  return false;
}
