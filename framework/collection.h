#pragma once
// TCollection: an ordered list of items of one class, each with published properties, stored in
// layouts as "< item … end item … end >" (list-view columns, status-bar panels, list items).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/object.h"

namespace dz::fw {

class TCollection;

class TCollectionItem : public TPersistent {
  DZ_CLASS(TCollectionItem)

 public:
  explicit TCollectionItem(TCollection& collection) : fCollection(&collection) {}

  TCollection& Collection() const { return *fCollection; }
  int Index() const;
  // Moves the item to another place in the collection.
  void SetIndex(int index);

 protected:
  // Tells the collection that this item changed (or, with allItems, that every item may have).
  void Changed(bool allItems = false);

 private:
  TCollection* fCollection;
};

class TCollection : public TPersistent {
  DZ_CLASS(TCollection)

 public:
  using ItemFactory = std::function<std::unique_ptr<TCollectionItem>(TCollection&)>;

  explicit TCollection(ItemFactory factory) : fFactory(std::move(factory)) {}
  ~TCollection() override;

  int Count() const { return int(fItems.size()); }
  // EListError for an index outside 0..Count-1.
  TCollectionItem& Item(int index) const;
  TCollectionItem& Add();
  TCollectionItem& Insert(int index);
  void Delete(int index);
  void Clear();
  int IndexOf(const TCollectionItem& item) const;
  void Move(int from, int to);

  // Changes between the calls notify once, at the end, as a change of every item.
  void BeginUpdate() { ++fUpdateCount; }
  void EndUpdate();

  // Called with the changed item, or null when several items changed (added, removed, moved).
  std::function<void(TCollectionItem*)> OnUpdate;

 protected:
  friend class TCollectionItem;
  void Changed(TCollectionItem* item);

 private:
  void CheckIndex(int index, int count) const;

  ItemFactory fFactory;
  std::vector<std::unique_ptr<TCollectionItem>> fItems;
  int fUpdateCount = 0;
  bool fChangedInUpdate = false;
};

// A collection whose items are all of class T (constructed from the collection).
template <class T>
class TTypedCollection : public TCollection {
 public:
  TTypedCollection() : TCollection([](TCollection& c) { return std::make_unique<T>(c); }) {}
  T& Items(int index) const { return static_cast<T&>(Item(index)); }
  T& Add() { return static_cast<T&>(TCollection::Add()); }
  T& Insert(int index) { return static_cast<T&>(TCollection::Insert(index)); }
};

}  // namespace dz::fw
