/*
 * Gives the dependency walks checked access to list items: DependEntry casts, and
 * DeactivateEntries relies on its null result to skip items that are no entries.
 */
#include "schema_kinds/qvrDependEntries.h"

#include "platform/rtl/StringList.h"
#include "schema/qvrClasses.h"
#include "schema/qvrFldData.h"

TDependObj* DependEntry(const TStringList* List, int Index) {
  return dynamic_cast<TDependObj*>(List->Objects(Index));
}

bool IsComputedColumn(const TFldData* Column) {
  return Column != nullptr && !Column->Source.empty();
}

void DeactivateEntries(const TStringList* List) {
  for (int i = 0; i < List->Count(); ++i)
    if (TDependObj* entry = DependEntry(List, i)) entry->Active = false;
}
