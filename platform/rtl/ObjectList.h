// An ordered list of object pointers that may own its objects: removing or clearing an
// entry of an owning list destroys it.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/rtl/Exceptions.h"

template <class T>
class TObjectList {
 public:
  explicit TObjectList(bool ownsObjects = true) : owns_(ownsObjects) {}
  TObjectList(const TObjectList&) = delete;
  TObjectList& operator=(const TObjectList&) = delete;
  ~TObjectList() { Clear(); }

  int Count() const { return static_cast<int>(items_.size()); }
  bool OwnsObjects() const { return owns_; }
  void SetOwnsObjects(bool owns) { owns_ = owns; }

  T* operator[](int index) const { return items_[Check(index)]; }
  T* Items(int index) const { return items_[Check(index)]; }
  T* First() const { return Items(0); }
  T* Last() const { return Items(Count() - 1); }

  int Add(T* item) {
    items_.push_back(item);
    return Count() - 1;
  }
  void Insert(int index, T* item) {
    if (index < 0 || index > Count())
      throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    items_.insert(items_.begin() + index, item);
  }
  // Removes the entry and destroys it when the list owns its objects.
  void Delete(int index) {
    T* item = items_[Check(index)];
    items_.erase(items_.begin() + index);
    if (owns_) delete item;
  }
  // Removes the entry without destroying it and returns it.
  T* Extract(int index) {
    T* item = items_[Check(index)];
    items_.erase(items_.begin() + index);
    return item;
  }
  int IndexOf(const T* item) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
      if (items_[i] == item) return static_cast<int>(i);
    return -1;
  }
  // Removes (and, when owning, destroys) the first entry equal to item; its former index.
  int Remove(T* item) {
    int index = IndexOf(item);
    if (index >= 0) Delete(index);
    return index;
  }
  void Clear() {
    // Detach first so that destructors that look at the list see it empty.
    std::vector<T*> items;
    items.swap(items_);
    if (owns_)
      for (T* item : items) delete item;
  }
  void Reserve(int count) { items_.reserve(static_cast<std::size_t>(count)); }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::size_t Check(int index) const {
    if (index < 0 || index >= Count())
      throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return static_cast<std::size_t>(index);
  }

  std::vector<T*> items_;
  bool owns_;
};
