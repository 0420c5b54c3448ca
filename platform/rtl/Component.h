// Components: an owner frees what it owns (last created first); free notification is
// two-way, and a component told of another's removal clears its references to it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Persistent.h"

enum class TOperation : unsigned char { opInsert, opRemove };

class TComponent : public TPersistent {
 public:
  explicit TComponent(TComponent* AOwner);
  // Notifies every component registered for free notification, frees the owned
  // components (last created first) and leaves the owner.
  ~TComponent() override;
  std::string ClassName() const override { return "TComponent"; }

  TComponent* Owner() const { return owner_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const { return components_.at(static_cast<size_t>(index)); }
  TComponent* FindComponent(std::string_view name) const;

  // Registers both ways: each is told when the other is destroyed.
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);

  // Told when AComponent is inserted into or removed from this component's owner tree,
  // or destroyed while registered for free notification. Overrides clear references to a
  // removed component and call the base, which forwards to the owned components.
  virtual void Notification(TComponent* AComponent, TOperation Operation);

 private:
  void InsertComponent(TComponent* AComponent);
  void RemoveComponent(TComponent* AComponent);
  void RemoveNotifyLink(TComponent* AComponent);

  TComponent* owner_ = nullptr;
  std::string name_;
  std::vector<TComponent*> components_;
  std::vector<TComponent*> freeNotifies_;
};
