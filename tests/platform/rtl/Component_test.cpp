// Components: owners free what they own last created first, free notification is two-way
// and clears references, and the copy protocol's error names both classes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/Exceptions.h"

namespace {

// Logs its destruction and clears its reference when the referenced component goes.
class TProbe : public TComponent {
 public:
  TProbe(TComponent* owner, std::string name, std::vector<std::string>& log)
      : TComponent(owner), log_(log) {
    SetName(std::move(name));
  }
  ~TProbe() override { log_.push_back(Name()); }
  std::string ClassName() const override { return "TProbe"; }

  void SetRef(TComponent* c) {
    if (Ref) Ref->RemoveFreeNotification(this);
    Ref = c;
    if (Ref) Ref->FreeNotification(this);
  }
  void Notification(TComponent* AComponent, TOperation Operation) override {
    if (Operation == TOperation::opRemove && AComponent == Ref) Ref = nullptr;
    if (Operation == TOperation::opInsert) ++Inserts;
    TComponent::Notification(AComponent, Operation);
  }

  TComponent* Ref = nullptr;
  int Inserts = 0;

 private:
  std::vector<std::string>& log_;
};

TEST(Component, OwnerFreesLastCreatedFirst) {
  std::vector<std::string> log;
  auto* root = new TProbe(nullptr, "root", log);
  auto* a = new TProbe(root, "a", log);
  new TProbe(root, "b", log);
  new TProbe(a, "a1", log);
  new TProbe(root, "c", log);
  EXPECT_EQ(root->Inserts, 3);
  EXPECT_EQ(a->Owner(), root);
  EXPECT_EQ(root->FindComponent("B")->Name(), "b");
  EXPECT_EQ(root->FindComponent("a1"), nullptr);  // only direct children
  delete root;
  EXPECT_EQ(log, (std::vector<std::string>{"root", "c", "b", "a", "a1"}));
}

TEST(Component, ChildLeavesItsOwner) {
  std::vector<std::string> log;
  TProbe root(nullptr, "root", log);
  auto* a = new TProbe(&root, "a", log);
  auto* b = new TProbe(&root, "b", log);
  b->Ref = a;  // a plain reference, cleared by the owner's forwarded notification
  delete a;
  EXPECT_EQ(root.ComponentCount(), 1);
  EXPECT_EQ(root.Components(0), b);
  EXPECT_EQ(b->Ref, nullptr);
}

TEST(Component, FreeNotificationClearsBothWays) {
  std::vector<std::string> log;
  auto* x = new TProbe(nullptr, "x", log);
  auto* y = new TProbe(nullptr, "y", log);
  x->SetRef(y);
  y->SetRef(x);
  delete y;  // x is told and clears; y's link in x is gone, so x's death touches nothing
  EXPECT_EQ(x->Ref, nullptr);
  delete x;

  // A reference dropped by hand no longer notifies.
  auto* p = new TProbe(nullptr, "p", log);
  auto* q = new TProbe(nullptr, "q", log);
  p->SetRef(q);
  p->SetRef(nullptr);
  p->Ref = q;
  delete q;
  EXPECT_EQ(p->Ref, q);
  delete p;
}

TEST(Component, ReferenceAcrossOwnersClearsWhenOwnerGoes) {
  std::vector<std::string> log;
  TProbe user(nullptr, "user", log);
  auto* form = new TProbe(nullptr, "form", log);
  auto* part = new TProbe(form, "part", log);
  user.SetRef(part);
  delete form;
  EXPECT_EQ(user.Ref, nullptr);
}

class TFoo : public TPersistent {
 public:
  std::string ClassName() const override { return "TFoo"; }
};
class TBar : public TPersistent {
 public:
  std::string ClassName() const override { return "TBar"; }
};

TEST(Persistent, CopyErrorNamesBothClasses) {
  TFoo foo;
  TBar bar;
  struct {
    const TPersistent* source;
    const char* message;
  } const cases[] = {
      {nullptr, "Cannot assign a nil to a TFoo"},
      {&bar, "Cannot assign a TBar to a TFoo"},
  };
  for (const auto& c : cases) {
    try {
      foo.Assign(c.source);
      ADD_FAILURE() << c.message;
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), c.message);
      EXPECT_EQ(e.ClassName(), "EConvertError");
    }
  }
  // Copying into nothing is the copy error too, not a crash.
  try {
    bar.AssignTo(nullptr);
    ADD_FAILURE() << "AssignTo(nullptr)";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "Cannot assign a TBar to a nil");
  }
}

}  // namespace
