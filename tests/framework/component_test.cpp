// Class identity and components: ancestry, ownership, names, free notification.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/class_registry.h"
#include "framework/errors.h"
#include "tests/framework/test_components.h"

namespace dz::fw {
namespace {

using testing::TTestBox;
using testing::TTestRoot;
using testing::TTestWidget;

// Tells a journal when it is destroyed and what notifications it gets.
class TWatcher : public TComponent {
 public:
  // A component that writes its destruction and each removal notice it receives into a shared
  // journal, so tests can check the order of these events. The journal is held by reference and
  // must outlive every watcher that writes to it.
  TWatcher(TComponent* owner, std::vector<std::string>& journal, std::string tag)
      : TComponent(owner), fJournal(journal), fTag(std::move(tag)) {}
  ~TWatcher() override { fJournal.push_back("destroyed " + fTag); }
  // Only removals are recorded, and the base handler still runs for every operation.
  void Notification(TComponent* component, TOperation operation) override {
    if (operation == TOperation::opRemove) fJournal.push_back(fTag + " saw removal of " + component->Name());
    TComponent::Notification(component, operation);
  }

 private:
  std::vector<std::string>& fJournal;
  std::string fTag;
};

TEST(ClassIdentity, AncestryByClassAndByName) {
  TOwned<TTestBox> box = MakeOwned<TTestBox>(nullptr);
  EXPECT_EQ(box->ClassName(), "TTestBox");
  EXPECT_TRUE(box->Is<TTestWidget>());
  EXPECT_TRUE(box->Is<TComponent>());
  EXPECT_TRUE(box->InheritsFrom(TPersistent::StaticClass()));
  // Lookup by class name ignores case, as the lower-case name shows.
  EXPECT_TRUE(box->ClassType().InheritsFrom("ttestwidget"));
  EXPECT_FALSE(box->ClassType().InheritsFrom("TTestRoot"));
  EXPECT_EQ(box->ClassType().Parent(), &TTestWidget::StaticClass());
  TComponent* asComponent = box.get();
  // As returns the same object typed as the class asked for, and nullptr when the object is not of
  // that class.
  EXPECT_EQ(As<TTestWidget>(asComponent), box.get());
  EXPECT_EQ(As<TTestRoot>(asComponent), nullptr);
}

TEST(ClassIdentity, RegistryFindsByNameAndRefusesWhatItCannotCreate) {
  TClassRegistry registry;
  registry.Register<TTestWidget>();
  registry.Register<TTestWidget>();  // again: nothing happens
  // Find ignores case and knows only registered classes, so a descendant such as TTestBox is not
  // found, and the second registration leaves a single entry.
  EXPECT_EQ(registry.Find("ttestWIDGET"), &TTestWidget::StaticClass());
  EXPECT_EQ(registry.Find("TTestBox"), nullptr);
  EXPECT_EQ(registry.Classes().size(), 1u);
  // TComponent itself is refused with std::invalid_argument.
  EXPECT_THROW(registry.Register(TComponent::StaticClass()), std::invalid_argument);
}

TEST(Components, OwnerFreesWhatItOwnsAndOwnedOnesLeaveTheirOwner) {
  std::vector<std::string> journal;
  auto root = MakeOwned<TTestRoot>(nullptr);
  auto* a = new TWatcher(root.get(), journal, "a");
  a->SetName("a");
  auto* b = new TWatcher(root.get(), journal, "b");
  b->SetName("b");
  (new TWatcher(a, journal, "a1"))->SetName("a1");
  EXPECT_EQ(root->ComponentCount(), 2);

  // Freeing b takes it out of root, and a and its own a1 each hear of the removal before b's
  // destructor runs.
  TComponent::Free(b);
  EXPECT_EQ(root->ComponentCount(), 1);
  EXPECT_EQ(root->FindComponent("b"), nullptr);
  // FindComponent matches names without regard to case.
  EXPECT_EQ(root->FindComponent("A"), a);

  // Destroying root frees a, which first frees a1 and hears of that removal, and a itself is
  // destroyed last.
  root.reset();
  // News of a removal reaches every component of the owner, and theirs.
  EXPECT_EQ(journal, (std::vector<std::string>{"a saw removal of b", "a1 saw removal of b", "destroyed b",
                                               "a saw removal of a1", "destroyed a1", "destroyed a"}));
}

TEST(Components, NamesAreIdentifiersUniqueWithinTheOwner) {
  auto root = MakeOwned<TTestRoot>(nullptr);
  auto* first = new TTestWidget(root.get());
  first->SetName("btn_sure");
  auto* second = new TTestWidget(root.get());
  // Names clash regardless of case, must not start with a digit and may not contain spaces. A
  // leading underscore and digits after the first character are allowed.
  EXPECT_THROW(second->SetName("BTN_SURE"), EComponentError);
  EXPECT_THROW(second->SetName("2fast"), EComponentError);
  EXPECT_THROW(second->SetName("has space"), EComponentError);
  second->SetName("_ok9");
  EXPECT_EQ(second->Name(), "_ok9");
  // An empty name is accepted and leaves the component with no name.
  second->SetName("");
  EXPECT_EQ(second->Name(), "");
  // A component can always keep its own name.
  first->SetName("btn_sure");
}

TEST(Components, FreeNotificationTellsBothSides) {
  std::vector<std::string> journal;
  // Neither watcher has an owner, so the only path for a removal notice is the link that
  // FreeNotification sets up.
  auto* watcher = new TWatcher(nullptr, journal, "watcher");
  auto* other = new TWatcher(nullptr, journal, "other");
  other->SetName("other");
  watcher->SetName("watcher");
  watcher->FreeNotification(other);
  TComponent::Free(other);
  EXPECT_EQ(journal, (std::vector<std::string>{"watcher saw removal of other", "destroyed other"}));
  journal.clear();
  // With other gone, freeing the watcher records only its own destruction.
  TComponent::Free(watcher);
  EXPECT_EQ(journal, (std::vector<std::string>{"destroyed watcher"}));
}

TEST(Components, IndexesOutsideTheListRaise) {
  auto root = MakeOwned<TTestRoot>(nullptr);
  new TTestWidget(root.get());
  EXPECT_NE(root->Components(0), nullptr);
  // Only indexes from 0 to ComponentCount - 1 are valid.
  EXPECT_THROW(root->Components(1), EListError);
  EXPECT_THROW(root->Components(-1), EListError);
}

}  // namespace
}  // namespace dz::fw
