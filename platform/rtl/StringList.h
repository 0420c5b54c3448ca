// A list of strings, each with an optional object: unsorted, or sorted by the collation
// with insert-if-absent, binary `Find` and a case rule. Setting `Text` splits at CR LF, LF
// or CR (a trailing break gives no empty last line); reading it puts CR LF after every line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Persistent.h"

class TStream;

enum class TDuplicates : unsigned char { dupIgnore, dupAccept, dupError };

class TStringList : public TPersistent {
 public:
  TStringList() = default;
  explicit TStringList(bool ownsObjects) : owns_(ownsObjects) {}
  ~TStringList() override;
  std::string ClassName() const override { return "TStringList"; }

  int Count() const { return static_cast<int>(items_.size()); }
  const std::string& Strings(int index) const;
  const std::string& operator[](int index) const { return Strings(index); }
  void SetString(int index, std::string s);  // not allowed on a sorted list
  TObject* Objects(int index) const;
  // Replaces the object; the old one is not freed.
  void SetObject(int index, TObject* object);

  // Appends (unsorted) or inserts in order (sorted). On a sorted list an equal string is
  // refused under dupIgnore (the index of the first equal one is returned, the given
  // object is not taken) and raises EStringListError "Duplicate string" under dupError.
  int Add(std::string s);
  int AddObject(std::string s, TObject* object);
  // Raises EStringListError on a sorted list.
  void Insert(int index, std::string s);
  void InsertObject(int index, std::string s, TObject* object);
  // Removes the entry; frees its object when the list owns objects.
  void Delete(int index);
  // Removes every entry; frees the objects when the list owns objects.
  void Clear();
  void AddStrings(const TStringList& other);
  void Reserve(int count) { items_.reserve(static_cast<size_t>(count)); }

  // Index of the first entry equal to s under the list's case rule, -1 when absent.
  // Sorted lists search by `Find`.
  int IndexOf(std::string_view s) const;
  int IndexOfObject(const TObject* object) const;
  // Sorted lists only: binary search; true when found, index the first equal entry or the
  // insertion point.
  bool Find(std::string_view s, int& index) const;

  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);  // sorting on switch-on
  bool CaseSensitive() const { return caseSensitive_; }
  void SetCaseSensitive(bool caseSensitive);  // re-sorts a sorted list
  TDuplicates Duplicates() const { return duplicates_; }
  void SetDuplicates(TDuplicates d) { duplicates_ = d; }
  bool OwnsObjects() const { return owns_; }
  void SetOwnsObjects(bool owns) { owns_ = owns; }
  // Stable sort by the collation under the case rule.
  void Sort();

  std::string Text() const;
  void SetText(std::string_view text);
  // "Name=Value" entries.
  std::string Names(int index) const;
  std::string Values(std::string_view name) const;
  int IndexOfName(std::string_view name) const;

  void LoadFromFile(const std::string& fileName);      // raises EFOpenError/EReadError
  void SaveToFile(const std::string& fileName) const;  // raises EFCreateError/EWriteError
  void LoadFromStream(TStream& stream);

  // Copies strings and objects (never owned by the copy's rules: the objects are shared
  // references) from another TStringList.
  void Assign(const TPersistent* Source) override;

  // <0, 0, >0 under the list's case rule (AnsiCompareText or AnsiCompareStr).
  int CompareStrings(std::string_view a, std::string_view b) const;

 private:
  struct Item {
    std::string str;
    TObject* object = nullptr;
  };
  size_t Check(int index) const;
  void InsertItem(int index, std::string s, TObject* object);

  std::vector<Item> items_;
  bool owns_ = false;
  bool sorted_ = false;
  bool caseSensitive_ = false;
  TDuplicates duplicates_ = TDuplicates::dupIgnore;
};
