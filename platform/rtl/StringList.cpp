// The string list: strings with optional objects, unsorted or kept sorted by the collation.
// A sorted list inserts by binary search, so equal strings stay in insertion order.
#include "platform/rtl/StringList.h"

#include <algorithm>

#include "platform/rtl/Collation.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"

namespace {

[[noreturn]] void IndexError(int index) {
  throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

[[noreturn]] void SortedError() {
  throw EStringListError("Operation not allowed on sorted list");
}

}  // namespace

TStringList::~TStringList() {
  Clear();
}

// Converts a checked index for use with the vector. Valid indexes run from 0 to Count() - 1, so an
// empty list refuses all of them.
size_t TStringList::Check(int index) const {
  if (index < 0 || index >= Count()) IndexError(index);
  return static_cast<size_t>(index);
}

const std::string& TStringList::Strings(int index) const {
  return items_[Check(index)].str;
}

void TStringList::SetString(int index, std::string s) {
  // A new text could break the order that Find relies on. SetObject needs no such test, because
  // objects play no part in the ordering.
  if (sorted_) SortedError();
  items_[Check(index)].str = std::move(s);
}

TObject* TStringList::Objects(int index) const {
  return items_[Check(index)].object;
}

void TStringList::SetObject(int index, TObject* object) {
  items_[Check(index)].object = object;
}

int TStringList::Add(std::string s) {
  return AddObject(std::move(s), nullptr);
}

int TStringList::AddObject(std::string s, TObject* object) {
  if (!sorted_) {
    InsertItem(Count(), std::move(s), object);
    return Count() - 1;
  }
  int index = 0;
  // Find leaves the first equal entry or the insertion point in index, so a string that is not yet
  // present can go straight in there. The duplicates setting matters just for a sorted list; an
  // unsorted one has returned above.
  if (Find(s, index)) {
    switch (duplicates_) {
      case TDuplicates::dupIgnore:
        return index;
      case TDuplicates::dupError:
        throw EStringListError("Duplicate string");
      case TDuplicates::dupAccept:
      default:
        // After the equal ones, so that equals keep their insertion order.
        while (index < Count() && CompareStrings(items_[static_cast<size_t>(index)].str, s) == 0)
          ++index;
        break;
    }
  }
  InsertItem(index, std::move(s), object);
  return index;
}

void TStringList::Insert(int index, std::string s) {
  InsertObject(index, std::move(s), nullptr);
}

void TStringList::InsertObject(int index, std::string s, TObject* object) {
  if (sorted_) SortedError();
  // Unlike Check, this accepts index == Count(), which appends.
  if (index < 0 || index > Count()) IndexError(index);
  InsertItem(index, std::move(s), object);
}

// Checks neither index nor order. The callers must pass an index from 0 to Count() and, for a
// sorted list, the place that keeps it sorted.
void TStringList::InsertItem(int index, std::string s, TObject* object) {
  items_.insert(items_.begin() + index, Item{std::move(s), object});
}

void TStringList::Delete(int index) {
  const size_t i = Check(index);
  // The pointer is saved before erase destroys the entry, and the object is freed last, so its
  // destructor sees a list that no longer holds it.
  TObject* object = items_[i].object;
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
  if (owns_) delete object;
}

void TStringList::Clear() {
  // Detach first so that an object's destructor sees the list already empty.
  std::vector<Item> items;
  items.swap(items_);
  if (owns_)
    for (Item& item : items) delete item.object;
}

void TStringList::AddStrings(const TStringList& other) {
  // Adding a list to itself works from a copy, because AddObject inserts into items_ and would
  // invalidate the iterators of a loop running over it.
  if (&other == this) {
    const std::vector<Item> copy = items_;
    for (const Item& item : copy) AddObject(item.str, item.object);
    return;
  }
  for (const Item& item : other.items_) AddObject(item.str, item.object);
}

int TStringList::IndexOf(std::string_view s) const {
  if (sorted_) {
    int index = 0;
    // Find also sets index when nothing matches, to the insertion point, so its result decides
    // between index and -1.
    return Find(s, index) ? index : -1;
  }
  for (size_t i = 0; i < items_.size(); ++i)
    if (CompareStrings(items_[i].str, s) == 0) return static_cast<int>(i);
  return -1;
}

int TStringList::IndexOfObject(const TObject* object) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].object == object) return static_cast<int>(i);
  return -1;
}

// Needs entries in the order of CompareStrings. Example: looking for "d" in "a", "c", "e" first
// tests "c", which is less, so lo becomes 2; then "e" is not less, so hi becomes 2. The result is
// false with index 2, where "d" would go.
bool TStringList::Find(std::string_view s, int& index) const {
  // Lower bound: the first entry not less than s.
  int lo = 0;
  int hi = Count();
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (CompareStrings(items_[static_cast<size_t>(mid)].str, s) < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  index = lo;
  return lo < Count() && CompareStrings(items_[static_cast<size_t>(lo)].str, s) == 0;
}

void TStringList::SetSorted(bool sorted) {
  if (sorted == sorted_) return;
  // Sorting comes before the flag is set, so a list marked sorted is already in order. Equal
  // strings already present stay, whatever the duplicates setting; switching off keeps the current
  // order.
  if (sorted) Sort();
  sorted_ = sorted;
}

void TStringList::SetCaseSensitive(bool caseSensitive) {
  if (caseSensitive == caseSensitive_) return;
  // The new rule must be stored before Sort, which compares through CompareStrings and reads this
  // field. Skipping the sort would leave the entries in the old rule's order and mislead Find.
  caseSensitive_ = caseSensitive;
  if (sorted_) Sort();
}

void TStringList::Sort() {
  std::stable_sort(items_.begin(), items_.end(), [this](const Item& a, const Item& b) {
    return CompareStrings(a.str, b.str) < 0;
  });
}

std::string TStringList::Text() const {
  // The first pass adds up the exact length so that the string is allocated once: "a" and "b" need
  // 2 * (1 + 2) = 6 bytes.
  size_t size = 0;
  for (const Item& item : items_) size += item.str.size() + sLineBreak.size();
  std::string out;
  out.reserve(size);
  for (const Item& item : items_) {
    out += item.str;
    out += sLineBreak;
  }
  return out;
}

void TStringList::SetText(std::string_view text) {
  // The old strings are freed before text is read, so text must not point into this list's own
  // strings.
  Clear();
  size_t start = 0;  // first byte of the current line
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    // Lines go through Add, so a sorted list orders them and applies its duplicates setting. Two
    // breaks in a row give an empty line: "a", CR LF, LF, "b" becomes "a", "" and "b".
    Add(std::string(text.substr(start, i - start)));
    // CR LF counts as one break. The bounds test comes first, so a CR as the last byte doesn't
    // read past the end.
    i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
    start = i;
  }
  if (start < text.size()) Add(std::string(text.substr(start)));
}

std::string TStringList::Names(int index) const {
  const std::string& s = Strings(index);
  const size_t eq = s.find('=');
  // An entry without "=" has no name and gives an empty string.
  return eq == std::string::npos ? std::string() : s.substr(0, eq);
}

std::string TStringList::Values(std::string_view name) const {
  const int index = IndexOfName(name);
  if (index < 0) return {};
  const std::string& s = items_[static_cast<size_t>(index)].str;
  // IndexOfName returns only entries that contain "=", so find succeeds here. The first "="
  // separates: "a=b=c" gives "b=c" for the name "a". A missing name and an empty value both return
  // an empty string.
  return s.substr(s.find('=') + 1);
}

// Scans from the start even on a sorted list, as the order there is that of whole entries, not of
// names. Names are compared under the list's case rule, and the first match wins.
int TStringList::IndexOfName(std::string_view name) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    const std::string& s = items_[i].str;
    const size_t eq = s.find('=');
    if (eq != std::string::npos && CompareStrings(std::string_view(s).substr(0, eq), name) == 0)
      return static_cast<int>(i);
  }
  return -1;
}

void TStringList::LoadFromFile(const std::string& fileName) {
  // The file is read completely before SetText clears the list, so a failed read leaves the old
  // entries.
  SetText(ReadFileToString(fileName));
}

void TStringList::SaveToFile(const std::string& fileName) const {
  // The text is built before the file is created, because fmCreate empties an existing file.
  const std::string text = Text();
  TFileStream stream(fileName, fmCreate);
  stream.WriteBuffer(text.data(), static_cast<std::int64_t>(text.size()));
}

void TStringList::LoadFromStream(TStream& stream) {
  // Reads from the stream's current position and doesn't rewind it, unlike
  // TMemoryStream::LoadFromStream.
  SetText(stream.ReadAll());
}

void TStringList::Assign(const TPersistent* Source) {
  const auto* source = dynamic_cast<const TStringList*>(Source);
  // Also reached for a null Source; the base class decides what happens then.
  if (source == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  // Without this test, Clear would empty the source before it is copied.
  if (source == this) return;
  // The objects are shared references: this list frees them only if it owns its objects.
  Clear();
  items_.reserve(source->items_.size());
  // The flags of the source are not copied. Entries pass through this list's own sorting, case
  // rule and duplicates setting, so a sorted list with dupIgnore can end up with fewer entries
  // than the source.
  for (const Item& item : source->items_) AddObject(item.str, item.object);
}

// Sorting, Find, IndexOf and IndexOfName all compare here. They must share one rule, or the binary
// search would miss entries that are present.
int TStringList::CompareStrings(std::string_view a, std::string_view b) const {
  return caseSensitive_ ? AnsiCompareStr(a, b) : AnsiCompareText(a, b);
}
