#pragma once
// TCustomStatusBar / TStatusBar: a bar over the standard status-bar control, at the bottom of its
// parent by default. With panels it shows each panel's text in its width (the last panel takes
// the rest); with SimplePanel, or without panels, it shows SimpleText across the bar.
#include "framework/collection.h"
#include "framework/win_control.h"

namespace dz::fw {

class TCustomStatusBar;

enum class TStatusPanelBevel { pbNone, pbLowered, pbRaised };
extern const EnumInfo kStatusPanelBevelInfo;

class TStatusPanel : public TCollectionItem {
  DZ_CLASS(TStatusPanel)

 public:
  using TCollectionItem::TCollectionItem;

  const std::string& Text() const { return fText; }
  void SetText(std::string_view value);
  int Width() const { return fWidth; }
  void SetWidth(int value);
  TAlignment Alignment() const { return fAlignment; }
  void SetAlignment(TAlignment value);
  TStatusPanelBevel Bevel() const { return fBevel; }
  void SetBevel(TStatusPanelBevel value);

 private:
  std::string fText;
  int fWidth = 50;
  TAlignment fAlignment = TAlignment::taLeftJustify;
  TStatusPanelBevel fBevel = TStatusPanelBevel::pbLowered;
};

class TCustomStatusBar : public TWinControl {
  DZ_CLASS(TCustomStatusBar)

 public:
  explicit TCustomStatusBar(TComponent* owner);

  TTypedCollection<TStatusPanel>& Panels() { return fPanels; }
  bool SimplePanel() const { return fSimplePanel; }
  void SetSimplePanel(bool value);
  const std::string& SimpleText() const { return fSimpleText; }
  void SetSimpleText(std::string_view value);
  bool SizeGrip() const { return fSizeGrip; }
  void SetSizeGrip(bool value);

 protected:
  void CreateParams(TCreateParams& params) override;
  void InitializeWindow() override;

 private:
  void SendPanels();

  TTypedCollection<TStatusPanel> fPanels;
  bool fSimplePanel = false;
  std::string fSimpleText;
  bool fSizeGrip = true;
};

class TStatusBar : public TCustomStatusBar {
  DZ_CLASS(TStatusBar)

 public:
  using TCustomStatusBar::TCustomStatusBar;
};

}  // namespace dz::fw
