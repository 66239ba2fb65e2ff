/*
 * Implements ownership, naming, free notification and the loading state of components. Each
 * ownership link is two-way: the owner lists the component in fComponents, and the component keeps
 * fOwner. Free-notification links are symmetric, each side listing the other in fFreeNotifies.
 * Teardown runs Free, which marks the component destroying, then BeforeDestruction, then delete.
 * BeforeDestruction calls Detach, which tells the watchers, frees the owned components and leaves
 * the owner; the destructor calls Detach only if that has not happened.
 */
#include "framework/component.h"

#include <algorithm>

#include "framework/class_builder.h"
#include "framework/errors.h"

namespace dz::fw {

const TClassInfo& TComponent::StaticClass() {
  // Name is never stored through the property list.
  static const TClassInfo info = ClassBuilder<TComponent>("TComponent", TPersistent::StaticClass())
                                     .String("Name", &TComponent::Name, &TComponent::SetName)
                                     .StoredIf([](const TComponent&) { return false; })
                                     .Integer("Tag", &TComponent::Tag, &TComponent::SetTag, 0)
                                     .Build();
  return info;
}

bool IsValidIdent(std::string_view name) {
  if (name.empty()) return false;
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (!letter(name.front())) return false;
  // ASCII only: "_1" and "a9" pass, "1a" and "é" fail.
  return std::all_of(name.begin() + 1, name.end(), [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

TComponent::TComponent(TComponent* owner) {
  if (owner != nullptr) owner->InsertComponent(*this);
}

void TComponent::Free(TComponent* component) {
  // The destroying flag makes a second Free during the same teardown a no-op.
  if (component == nullptr || component->IsDestroying()) return;
  component->fState.Include(TComponentStateFlag::csDestroying);
  component->BeforeDestruction();
  delete component;
}

TComponent::~TComponent() {
  fState.Include(TComponentStateFlag::csDestroying);
  // Unlinks on a path that skipped Free; by this point the derived parts are already destroyed.
  if (!fDetached) Detach();
}

void TComponent::BeforeDestruction() { Detach(); }

void TComponent::Detach() {
  fDetached = true;
  // Each link is removed from both sides before the other component is notified, so its
  // Notification finds nothing left to unlink and cannot disturb this list.
  while (!fFreeNotifies.empty()) {
    TComponent* other = fFreeNotifies.back();
    fFreeNotifies.pop_back();
    std::erase(other->fFreeNotifies, this);
    other->Notification(this, TOperation::opRemove);
  }
  // Owned components are freed after the watchers are told and before this one leaves its owner.
  DestroyComponents();
  if (fOwner != nullptr) fOwner->RemoveComponent(*this);
}

void TComponent::DestroyComponents() {
  while (!fComponents.empty()) {
    TComponent* owned = fComponents.back();
    if (owned->IsDestroying()) {
      // Already on its way out (its own destructor runs); just forget it.
      owned->fOwner = nullptr;
      fComponents.pop_back();
    } else {
      // Free removes the component from fComponents through its Detach and RemoveComponent, so the
      // loop makes progress.
      Free(owned);
    }
  }
}

TComponent* TComponent::Components(int index) const {
  if (index < 0 || index >= ComponentCount()) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  }
  return fComponents[std::size_t(index)];
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (TComponent* c : fComponents) {
    if (SameName(c->fName, name)) return c;
  }
  return nullptr;
}

void TComponent::SetName(std::string_view name) {
  // Only an exact match is a no-op. A rename that changes only the case still runs the checks, and
  // FindComponent then finds this component, which is allowed.
  if (name == fName) return;
  if (!name.empty() && !IsValidIdent(name)) {
    throw EComponentError("Component name \"" + std::string(name) + "\" is not a valid identifier");
  }
  if (fOwner != nullptr) {
    const TComponent* other = fOwner->FindComponent(name);
    if (other != nullptr && other != this) {
      throw EComponentError("A component named " + std::string(name) + " already exists");
    }
  }
  fName = std::string(name);
}

void TComponent::SetDesigning(bool designing) {
  if (designing) {
    fState.Include(TComponentStateFlag::csDesigning);
  } else {
    fState.Exclude(TComponentStateFlag::csDesigning);
  }
  for (TComponent* c : fComponents) c->SetDesigning(designing);
}

void TComponent::InsertComponent(TComponent& component) {
  if (component.fOwner == this) return;
  // Rejects a duplicate name before anything moves, so a failed insert leaves both owners
  // unchanged.
  if (!component.fName.empty() && FindComponent(component.fName) != nullptr) {
    throw EComponentError("A component named " + component.fName + " already exists");
  }
  if (component.fOwner != nullptr) component.fOwner->RemoveComponent(component);
  fComponents.push_back(&component);
  component.fOwner = this;
  // The new owner hears of the insert, and through the default Notification so do its other owned
  // components.
  Notification(&component, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent& component) {
  const auto it = std::find(fComponents.begin(), fComponents.end(), &component);
  if (it == fComponents.end()) return;
  // Notification comes before the erase, while the component is still listed.
  Notification(&component, TOperation::opRemove);
  std::erase(fComponents, &component);
  component.fOwner = nullptr;
}

void TComponent::FreeNotification(TComponent* other) {
  if (other == nullptr || other == this) return;
  // Only this side's list is searched; both lists are always changed together, so they stay in
  // step.
  if (std::find(fFreeNotifies.begin(), fFreeNotifies.end(), other) == fFreeNotifies.end()) {
    fFreeNotifies.push_back(other);
    other->fFreeNotifies.push_back(this);
  }
}

void TComponent::RemoveFreeNotification(TComponent* other) {
  if (other == nullptr) return;
  std::erase(fFreeNotifies, other);
  std::erase(other->fFreeNotifies, this);
}

void TComponent::Notification(TComponent* component, TOperation operation) {
  // A removed component must not stay linked, or a pointer to it would remain after it goes.
  if (operation == TOperation::opRemove) RemoveFreeNotification(component);
  // A receiver may free components; walk a copy and skip those that left meanwhile.
  const std::vector<TComponent*> owned = fComponents;
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
    // The component itself is skipped, as is any that left during an earlier receiver's
    // Notification.
    if (*it != component && std::find(fComponents.begin(), fComponents.end(), *it) != fComponents.end()) {
      (*it)->Notification(component, operation);
    }
  }
}

void TComponent::BeginLoading() {
  fState.Include(TComponentStateFlag::csLoading);
  fState.Include(TComponentStateFlag::csReading);
}

void TComponent::Loaded() {
  fState.Exclude(TComponentStateFlag::csReading);
  SetLoadingDone();
}

void TComponent::SetParentComponent(TComponent*) {}

void TComponent::GetChildren(const std::function<void(TComponent&)>& proc, const TComponent* root) const {
  // Only the root lists children; for any other root this adds nothing.
  if (root != this) return;
  for (TComponent* c : fComponents) {
    if (!c->HasParent()) proc(*c);
  }
}

}  // namespace dz::fw
