// Views in dependency order for the script writer; see qvrViewOrder.h.
#include "schema_kinds/qvrViewOrder.h"

#include <set>
#include <unordered_map>

#include "platform/rtl/StringList.h"
#include "schema/qvrClasses.h"
#include "schema/qvrFldData.h"
#include "schema_kinds/qvrDependEntries.h"

namespace {

// The view that a dependency entry points to: the target itself, or the parent of a column.
const TDbObj* EntryView(const TDependObj* Entry) {
  if (Entry == nullptr || Entry->Target == nullptr) return nullptr;
  if (auto* column = dynamic_cast<const TFldData*>(Entry->Target)) return column->Parent;
  return Entry->Target;
}

}  // namespace

std::vector<TDbObj*> ViewsInDependencyOrder(const TStringList& Views) {
  std::vector<TDbObj*> views;
  for (int i = 0; i < Views.Count(); ++i)
    if (auto* view = dynamic_cast<TDbObj*>(Views.Objects(i))) views.push_back(view);
  const size_t count = views.size();
  std::unordered_map<const TDbObj*, size_t> at;  // list position of each view
  for (size_t i = 0; i < count; ++i) at.emplace(views[i], i);

  std::vector<size_t> waitsFor(count, 0);          // views not yet written that it uses
  std::vector<std::vector<size_t>> usedBy(count);  // the views that use it
  for (size_t i = 0; i < count; ++i) {
    std::set<size_t> uses;
    const TStringList* dependsOn = views[i]->DependsOn();
    for (int e = 0; e < dependsOn->Count(); ++e) {
      auto found = at.find(EntryView(DependEntry(dependsOn, e)));
      if (found != at.end() && found->second != i) uses.insert(found->second);
    }
    waitsFor[i] = uses.size();
    for (size_t used : uses) usedBy[used].push_back(i);
  }

  std::set<size_t> ready;  // by list position, so the first of them is written first
  for (size_t i = 0; i < count; ++i)
    if (waitsFor[i] == 0) ready.insert(i);
  std::vector<bool> written(count, false);
  std::vector<TDbObj*> out;
  out.reserve(count);
  size_t firstUnwritten = 0;
  while (out.size() < count) {
    size_t next = 0;
    if (!ready.empty()) {
      next = *ready.begin();
      ready.erase(ready.begin());
    } else {
      // Only views in a circle are left: the first of them in the list breaks it.
      while (written[firstUnwritten]) ++firstUnwritten;
      next = firstUnwritten;
    }
    written[next] = true;
    out.push_back(views[next]);
    for (size_t user : usedBy[next])
      if (!written[user] && --waitsFor[user] == 0) ready.insert(user);
  }
  return out;
}
