#pragma once
// TComponent: a named object that belongs to an owner. The owner frees the components it owns
// with itself; components can ask to be told when another one goes (free notification). A
// component read from a stored layout is in the loading state until the whole layout is read,
// and then gets Loaded.
//
// Lifetime: a component with an owner is freed by the owner. Free a component yourself only
// through TComponent::Free (or a TOwned pointer), which lets the whole object take down its
// windows and tell its observers before any part of it is destroyed.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/object.h"
#include "framework/property.h"

namespace dz::fw {

enum class TComponentStateFlag { csLoading, csReading, csWriting, csDestroying, csDesigning };
using TComponentState = TSet<TComponentStateFlag>;

enum class TOperation { opInsert, opRemove };

class TComponent : public TPersistent {
  DZ_CLASS(TComponent)

 public:
  explicit TComponent(TComponent* owner);

  // Destroys a component (nothing for null). Use this, never delete.
  static void Free(TComponent* component);

  TComponent* Owner() const { return fOwner; }
  int ComponentCount() const { return int(fComponents.size()); }
  // EListError for an index outside 0..ComponentCount-1.
  TComponent* Components(int index) const;
  const std::vector<TComponent*>& ComponentList() const { return fComponents; }
  // An owned component by name (ASCII case ignored), or null.
  TComponent* FindComponent(std::string_view name) const;

  const std::string& Name() const { return fName; }
  // EComponentError for a name that is not an identifier or that another component of the
  // same owner has. The empty name is allowed.
  void SetName(std::string_view name);
  int Tag() const { return fTag; }
  void SetTag(int tag) { fTag = tag; }

  TComponentState ComponentState() const { return fState; }
  bool IsLoading() const { return fState.Contains(TComponentStateFlag::csLoading); }
  bool IsDestroying() const { return fState.Contains(TComponentStateFlag::csDestroying); }
  bool IsDesigning() const { return fState.Contains(TComponentStateFlag::csDesigning); }
  // Sets or clears the designing state of this component and those it owns.
  void SetDesigning(bool designing);

  // Frees every owned component, the last one first.
  void DestroyComponents();
  // Ownership moves; the owner and its components are told (Notification).
  void InsertComponent(TComponent& component);
  void RemoveComponent(TComponent& component);

  // Both components are told (Notification with opRemove) when the other is destroyed.
  void FreeNotification(TComponent* other);
  void RemoveFreeNotification(TComponent* other);

  // ---- stored layouts
  // Puts the component in the loading state while a layout is read into it.
  void BeginLoading();
  // Called once for every component after the whole layout is read; ends the loading state.
  // Descendants finish their setup here and call the inherited Loaded.
  virtual void Loaded();
  // A component with a parent (a control in its container, a series in its chart) is stored
  // nested in the parent; others are stored at the top level of the layout.
  virtual bool HasParent() const { return false; }
  virtual TComponent* GetParentComponent() const { return nullptr; }
  // Places the component in the component it is nested in within a layout. The default accepts
  // any container and ignores it; EComponentError when the container does not fit.
  virtual void SetParentComponent(TComponent* parent);
  // The components to store nested in this one when `root` is written: by default, for the
  // root, every owned component without a parent.
  virtual void GetChildren(const std::function<void(TComponent&)>& proc, const TComponent* root) const;

  // Told when a component is inserted into or removed from the owner, or when a component this
  // one watches is destroyed. The default passes the news on to the owned components.
  virtual void Notification(TComponent* component, TOperation operation);

 protected:
  ~TComponent() override;
  // The first step of Free, with the whole object still there: descendants take down what they
  // built and then call the inherited BeforeDestruction, which tells the observers, frees the
  // owned components and leaves the owner.
  virtual void BeforeDestruction();

  void SetLoadingDone() { fState.Exclude(TComponentStateFlag::csLoading); }

 private:
  void Detach();

  TComponent* fOwner = nullptr;
  std::vector<TComponent*> fComponents;
  std::vector<TComponent*> fFreeNotifies;
  std::string fName;
  int fTag = 0;
  TComponentState fState;
  bool fDetached = false;
};

struct TComponentDeleter {
  void operator()(TComponent* c) const { TComponent::Free(c); }
};
// A component without an owner, freed through TComponent::Free.
template <class T>
using TOwned = std::unique_ptr<T, TComponentDeleter>;

template <class T, class... Args>
TOwned<T> MakeOwned(Args&&... args) {
  return TOwned<T>(new T(std::forward<Args>(args)...));
}

// A valid component name: a letter or '_' followed by letters, digits and '_'.
bool IsValidIdent(std::string_view name);

}  // namespace dz::fw
