/*
 * Declares test components whose published properties span integers, floats, strings, booleans,
 * enums, sets, colours, string lists, a sub-object, a collection, binary data, a component
 * reference and events. Each class pairs plain getters and setters with a StaticClass that
 * registers them by name through ClassBuilder, together with declared defaults that equal the
 * field initialisers. TTestWidget also records each Loaded call, the partner it held at that
 * moment and an optional journal entry, so layout tests can check loading order. TTestBox and
 * TTestRoot add further creatable classes, one for nesting and one for layout roots.
 */
#pragma once
// Components with a property of every kind, for the property, layout and component tests.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "framework/class_builder.h"
#include "framework/collection.h"
#include "framework/component.h"
#include "framework/strings.h"

namespace dz::fw::testing {

enum class TShape { shCircle, shSquare, shTriangle };
inline const EnumInfo kShapeInfo{"TShape", {"shCircle", "shSquare", "shTriangle"}};
enum class TMark { mkStar, mkDot, mkRing };
inline const EnumInfo kMarkInfo{"TMark", {"mkStar", "mkDot", "mkRing"}};
using TMarks = TSet<TMark>;

// A sub-object reached by dotted names.
class TTestSub : public TPersistent {
  DZ_CLASS(TTestSub)

 public:
  int Size() const { return fSize; }
  void SetSize(int v) { fSize = v; }
  const std::string& Label() const { return fLabel; }
  void SetLabel(std::string_view v) { fLabel = std::string(v); }

 private:
  // Must equal the 10 given to .Integer in StaticClass; otherwise a fresh object would report Size
  // as stored.
  int fSize = 10;
  std::string fLabel;
};

class TTestEntry : public TCollectionItem {
  DZ_CLASS(TTestEntry)

 public:
  using TCollectionItem::TCollectionItem;
  const std::string& Caption() const { return fCaption; }
  void SetCaption(std::string_view v) { fCaption = std::string(v); }
  int Width() const { return fWidth; }
  void SetWidth(int v) { fWidth = v; }

 private:
  std::string fCaption;
  // Must equal the 50 registered for Width.
  int fWidth = 50;
};

// Records what happened to it in a shared journal.
class TTestWidget : public TComponent {
  DZ_CLASS(TTestWidget)

 public:
  explicit TTestWidget(TComponent* owner) : TComponent(owner) {}

  int Count() const { return fCount; }
  // Throws before assigning, so a refused value leaves fCount unchanged.
  void SetCount(int v) {
    if (v < 0) throw EPropertyError("Count must not be negative");
    fCount = v;
  }
  double Ratio() const { return fRatio; }
  void SetRatio(double v) { fRatio = v; }
  const std::string& Title() const { return fTitle; }
  void SetTitle(std::string_view v) { fTitle = std::string(v); }
  bool Active() const { return fActive; }
  void SetActive(bool v) { fActive = v; }
  TShape Shape() const { return fShape; }
  void SetShape(TShape v) { fShape = v; }
  TMarks Marks() const { return fMarks; }
  void SetMarks(TMarks v) { fMarks = v; }
  TColor Tint() const { return fTint; }
  void SetTint(TColor v) { fTint = v; }
  TStrings& Lines() { return fLines; }
  TTestSub& Sub() { return fSub; }
  TTypedCollection<TTestEntry>& Entries() { return fEntries; }
  // Data returns the bytes by value; SetData replaces the whole buffer from any contiguous range.
  std::vector<std::uint8_t> Data() const { return fData; }
  void SetData(std::span<const std::uint8_t> v) { fData.assign(v.begin(), v.end()); }
  TTestWidget* Partner() const { return fPartner; }
  void SetPartner(TTestWidget* v) { fPartner = v; }

  TNotifyEvent OnPing;
  TEvent<TObject*, char32_t&> OnKey;

  // Calls the base first, then counts the call and takes a snapshot of fPartner, so tests can tell
  // whether the reference was already resolved when Loaded ran. A journal entry is written only
  // when a journal is set.
  void Loaded() override {
    TComponent::Loaded();
    ++loadedCount;
    partnerAtLoaded = fPartner;
    if (journal != nullptr) journal->push_back("loaded " + Name());
  }

  // The widget only appends through this pointer and never frees it, so the vector must outlive
  // any use while it is set.
  std::vector<std::string>* journal = nullptr;
  int loadedCount = 0;
  TTestWidget* partnerAtLoaded = nullptr;

 private:
  int fCount = 0;
  double fRatio = 1.5;
  std::string fTitle;
  bool fActive = true;
  TShape fShape = TShape::shCircle;
  // Matches the registered default {mkStar}, so an empty set counts as a change.
  TMarks fMarks{TMark::mkStar};
  // Matches the clBtnFace default given to .Color.
  TColor fTint = clBtnFace;
  TStrings fLines;
  TTestSub fSub;
  TTypedCollection<TTestEntry> fEntries;
  std::vector<std::uint8_t> fData;
  TTestWidget* fPartner = nullptr;
};

// A widget that can hold others nested in a layout, and a root for layouts.
class TTestBox : public TTestWidget {
  DZ_CLASS(TTestBox)

 public:
  using TTestWidget::TTestWidget;
};

class TTestRoot : public TComponent {
  DZ_CLASS(TTestRoot)

 public:
  explicit TTestRoot(TComponent* owner) : TComponent(owner) {}
  const std::string& Caption() const { return fCaption; }
  void SetCaption(std::string_view v) { fCaption = std::string(v); }

 private:
  std::string fCaption;
};

inline const TClassInfo& TTestSub::StaticClass() {
  static const TClassInfo info = ClassBuilder<TTestSub>("TTestSub", TPersistent::StaticClass())
                                     .Integer("Size", &TTestSub::Size, &TTestSub::SetSize, 10)
                                     .String("Label", &TTestSub::Label, &TTestSub::SetLabel)
                                     .Build();
  return info;
}

inline const TClassInfo& TTestEntry::StaticClass() {
  static const TClassInfo info = ClassBuilder<TTestEntry>("TTestEntry", TCollectionItem::StaticClass())
                                     .String("Caption", &TTestEntry::Caption, &TTestEntry::SetCaption)
                                     .Integer("Width", &TTestEntry::Width, &TTestEntry::SetWidth, 50)
                                     .Build();
  return info;
}

inline const TClassInfo& TTestWidget::StaticClass() {
  // Registration order is the order StoredProperties reports in; for example, Count, Marks, Lines
  // and then Sub.Size. Each default given here must equal the matching field initialiser.
  static const TClassInfo info =
      ClassBuilder<TTestWidget>("TTestWidget", TComponent::StaticClass())
          .Creatable()
          .Integer("Count", &TTestWidget::Count, &TTestWidget::SetCount, 0)
          .Float("Ratio", &TTestWidget::Ratio, &TTestWidget::SetRatio, 1.5)
          .String("Title", &TTestWidget::Title, &TTestWidget::SetTitle)
          .Boolean("Active", &TTestWidget::Active, &TTestWidget::SetActive, true)
          .Enum<TShape>("Shape", kShapeInfo, &TTestWidget::Shape, &TTestWidget::SetShape, TShape::shCircle)
          .Set<TMark>("Marks", kMarkInfo, &TTestWidget::Marks, &TTestWidget::SetMarks, TMarks{TMark::mkStar})
          .Color("Tint", &TTestWidget::Tint, &TTestWidget::SetTint, clBtnFace)
          .Strings("Lines", &TTestWidget::Lines)
          .Object("Sub", &TTestWidget::Sub)
          .Collection("Entries", &TTestWidget::Entries)
          .Binary("Data", &TTestWidget::Data, &TTestWidget::SetData)
          .Component<TTestWidget>("Partner", &TTestWidget::Partner, &TTestWidget::SetPartner)
          .Event("OnPing", &TTestWidget::OnPing)
          .Event("OnKey", &TTestWidget::OnKey)
          .Build();
  return info;
}

inline const TClassInfo& TTestBox::StaticClass() {
  // Adds no properties; TTestWidget as the ancestor gives it all of TTestWidget's.
  static const TClassInfo info = ClassBuilder<TTestBox>("TTestBox", TTestWidget::StaticClass()).Creatable().Build();
  return info;
}

inline const TClassInfo& TTestRoot::StaticClass() {
  // Publishes only Caption beyond what TComponent provides.
  static const TClassInfo info = ClassBuilder<TTestRoot>("TTestRoot", TComponent::StaticClass())
                                     .Creatable()
                                     .String("Caption", &TTestRoot::Caption, &TTestRoot::SetCaption)
                                     .Build();
  return info;
}

}  // namespace dz::fw::testing
