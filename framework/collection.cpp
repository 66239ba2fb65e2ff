/*
 * Stores items as unique_ptrs made by the collection's factory. Every add, delete and move calls
 * Changed(nullptr). Changed calls OnUpdate at once, or, between BeginUpdate and EndUpdate, only
 * records the change so EndUpdate reports it once with null.
 */
#include "framework/collection.h"

#include <algorithm>

#include "framework/class_builder.h"
#include "framework/errors.h"

namespace dz::fw {

const TClassInfo& TCollectionItem::StaticClass() {
  static const TClassInfo info = ClassBuilder<TCollectionItem>("TCollectionItem", TPersistent::StaticClass()).Build();
  return info;
}

const TClassInfo& TCollection::StaticClass() {
  static const TClassInfo info = ClassBuilder<TCollection>("TCollection", TPersistent::StaticClass()).Build();
  return info;
}

int TCollectionItem::Index() const { return fCollection->IndexOf(*this); }

void TCollectionItem::SetIndex(int index) { fCollection->Move(Index(), index); }

// With allItems the collection is told null, the same as an add, delete or move.
void TCollectionItem::Changed(bool allItems) { fCollection->Changed(allItems ? nullptr : this); }

TCollection::~TCollection() {
  // Items may look at the collection while they go.
  while (!fItems.empty()) fItems.pop_back();
}

void TCollection::CheckIndex(int index, int count) const {
  if (index < 0 || index >= count) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  }
}

TCollectionItem& TCollection::Item(int index) const {
  CheckIndex(index, Count());
  return *fItems[std::size_t(index)];
}

TCollectionItem& TCollection::Add() { return Insert(Count()); }

TCollectionItem& TCollection::Insert(int index) {
  // The index may equal Count, which appends; with 3 items, 0 to 3 are accepted. Add relies on
  // this.
  CheckIndex(index, Count() + 1);
  auto it = fItems.insert(fItems.begin() + index, fFactory(*this));
  TCollectionItem& item = **it;
  Changed(nullptr);
  return item;
}

void TCollection::Delete(int index) {
  CheckIndex(index, Count());
  // The item is moved out first, so it is destroyed only at the end of the call, after OnUpdate
  // has run with it already out of the list.
  const std::unique_ptr<TCollectionItem> removed = std::move(fItems[std::size_t(index)]);
  fItems.erase(fItems.begin() + index);
  Changed(nullptr);
}

void TCollection::Clear() {
  if (fItems.empty()) return;
  // Clear deletes from the end inside an update, so OnUpdate fires once with null instead of once
  // per item.
  BeginUpdate();
  while (!fItems.empty()) Delete(Count() - 1);
  EndUpdate();
}

int TCollection::IndexOf(const TCollectionItem& item) const {
  const auto it = std::find_if(fItems.begin(), fItems.end(), [&](const auto& p) { return p.get() == &item; });
  return it == fItems.end() ? -1 : int(it - fItems.begin());
}

void TCollection::Move(int from, int to) {
  CheckIndex(from, Count());
  // Both indexes must already exist. Example: for [A,B,C], Move(0,2) erases A to leave [B,C], then
  // inserts at 2 to give [B,C,A].
  CheckIndex(to, Count());
  if (from == to) return;
  std::unique_ptr<TCollectionItem> item = std::move(fItems[std::size_t(from)]);
  fItems.erase(fItems.begin() + from);
  fItems.insert(fItems.begin() + to, std::move(item));
  Changed(nullptr);
}

void TCollection::EndUpdate() {
  // An extra EndUpdate at count zero is ignored. Nothing is sent unless a change happened while
  // updating.
  if (fUpdateCount > 0 && --fUpdateCount == 0 && fChangedInUpdate) {
    fChangedInUpdate = false;
    if (OnUpdate) OnUpdate(nullptr);
  }
}

void TCollection::Changed(TCollectionItem* item) {
  if (fUpdateCount > 0) {
    fChangedInUpdate = true;
  } else if (OnUpdate) {
    OnUpdate(item);
  }
}

}  // namespace dz::fw
