// Component ownership and free notification. The destructor runs in the base class, where
// virtual calls reach only TComponent's own members, so it never calls into the derived parts
// of the component being destroyed.
#include "platform/rtl/Component.h"

#include <algorithm>

#include "platform/rtl/StrUtils.h"

namespace {

bool Erase(std::vector<TComponent*>& list, TComponent* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

}  // namespace

TComponent::TComponent(TComponent* AOwner) {
  if (AOwner != nullptr) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  // Tell everyone registered that this one is going, and unlink both ways first so that
  // nobody calls back into it.
  while (!freeNotifies_.empty()) {
    TComponent* other = freeNotifies_.back();
    freeNotifies_.pop_back();
    other->RemoveNotifyLink(this);
    other->Notification(this, TOperation::opRemove);
  }
  // Owned components go last created first; each one leaves this list as it is destroyed.
  while (!components_.empty()) {
    TComponent* child = components_.back();
    delete child;
    Erase(components_, child);  // in case a destructor did not leave the owner
  }
  if (owner_ != nullptr) owner_->RemoveComponent(this);
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (TComponent* c : components_)
    if (SameText(c->name_, name)) return c;
  return nullptr;
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (AComponent == nullptr || AComponent == this) return;
  if (std::find(freeNotifies_.begin(), freeNotifies_.end(), AComponent) == freeNotifies_.end())
    freeNotifies_.push_back(AComponent);
  auto& theirs = AComponent->freeNotifies_;
  if (std::find(theirs.begin(), theirs.end(), this) == theirs.end()) theirs.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  if (AComponent == nullptr) return;
  RemoveNotifyLink(AComponent);
  AComponent->RemoveNotifyLink(this);
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == TOperation::opRemove && AComponent != nullptr)
    RemoveFreeNotification(AComponent);
  // Last to first; an override may free components, so re-check the bound each step.
  for (int i = ComponentCount() - 1; i >= 0; --i) {
    if (i >= ComponentCount()) continue;
    components_[static_cast<size_t>(i)]->Notification(AComponent, Operation);
  }
}

void TComponent::InsertComponent(TComponent* AComponent) {
  components_.push_back(AComponent);
  AComponent->owner_ = this;
  Notification(AComponent, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  // Leave the list first: the notification reaches the siblings, not the leaving component.
  Erase(components_, AComponent);
  AComponent->owner_ = nullptr;
  Notification(AComponent, TOperation::opRemove);
}

void TComponent::RemoveNotifyLink(TComponent* AComponent) {
  Erase(freeNotifies_, AComponent);
}
