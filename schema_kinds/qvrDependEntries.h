// Small steps shared by the walks over DependsOn and UsedBy lists.
#pragma once

class TDependObj;
class TFldData;
class TStringList;

// The dependency entry at Index, or null when the item is no entry.
TDependObj* DependEntry(const TStringList* List, int Index);

// A column with a computed-by source.
bool IsComputedColumn(const TFldData* Column);

// Makes every entry of the list inactive.
void DeactivateEntries(const TStringList* List);
