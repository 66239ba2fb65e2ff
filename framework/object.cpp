/*
 * Answers class-identity questions: `SameName` lowers ASCII letters and compares byte by byte, and
 * each `TClassInfo` query walks the `fParent` chain or a property list with it. A class info
 * starts with a copy of its parent's published list, so `FindProperty` searches one flat list
 * while `FindDefinition` walks each class's own definitions up the chain. The two root infos are
 * function-local statics built on first call, with `TPersistent` linked under `TObject`.
 */
#include "framework/object.h"

#include "framework/property.h"

namespace dz::fw {

namespace {

// Only 'A' to 'Z' change; all other bytes, including non-ASCII ones, must match exactly.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

}  // namespace

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

TClassInfo::TClassInfo(std::string name, const TClassInfo* parent) : fName(std::move(name)), fParent(parent) {
  // Copying the parent's published pointers first is what puts inherited properties ahead of this
  // class's own.
  if (fParent != nullptr) fPublished = fParent->fPublished;
}

TClassInfo::TClassInfo(TClassInfo&&) noexcept = default;
TClassInfo::~TClassInfo() = default;

bool TClassInfo::InheritsFrom(const TClassInfo& ancestor) const {
  // The walk starts at this class, so a class counts as inheriting from itself.
  for (const TClassInfo* c = this; c != nullptr; c = c->fParent) {
    if (c == &ancestor) return true;
  }
  return false;
}

bool TClassInfo::InheritsFrom(std::string_view ancestorName) const {
  for (const TClassInfo* c = this; c != nullptr; c = c->fParent) {
    // Matches by name, not identity, so a different info with the same name also counts as an
    // ancestor.
    if (SameName(c->fName, ancestorName)) return true;
  }
  return false;
}

const PropertyInfo* TClassInfo::FindProperty(std::string_view name) const {
  for (const PropertyInfo* p : fPublished) {
    if (SameName(p->Name(), name)) return p;
  }
  return nullptr;
}

const PropertyInfo* TClassInfo::FindDefinition(std::string_view name) const {
  for (const TClassInfo* c = this; c != nullptr; c = c->fParent) {
    for (const auto& p : c->fDefined) {
      if (SameName(p->Name(), name)) return p.get();
    }
  }
  return nullptr;
}

// Null when no factory was set, so callers test `CanCreate` or the result.
TComponent* TClassInfo::Create(TComponent* owner) const { return fFactory != nullptr ? fFactory(owner) : nullptr; }

const TClassInfo& TObject::StaticClass() {
  static const TClassInfo info("TObject", nullptr);
  return info;
}

const TClassInfo& TPersistent::StaticClass() {
  static const TClassInfo info("TPersistent", &TObject::StaticClass());
  return info;
}

}  // namespace dz::fw
