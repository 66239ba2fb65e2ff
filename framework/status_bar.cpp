/*
 * Publishes the status bar's and its panels' properties and keeps the native status-bar window in
 * step with them. Panel setters call Changed, which triggers the collection's OnUpdate; the
 * constructor hooks that to SendPanels, which pushes part edges, panel texts and simple mode to
 * the window. SendPanels does nothing until a handle exists, so InitializeWindow sends everything
 * again once the window is made. SizeGrip is a creation style, so changing it rebuilds the window.
 */
#include "framework/status_bar.h"

#include "framework/class_builder.h"
#include "platform/controls/control_messages.h"
#include "platform/controls/status_bar.h"

namespace dz::fw {

// Names follow the TStatusPanelBevel enumerators in order.
const EnumInfo kStatusPanelBevelInfo{"TStatusPanelBevel", {"pbNone", "pbLowered", "pbRaised"}};

const TClassInfo& TStatusPanel::StaticClass() {
  // These defaults match the member initialisers in TStatusPanel, including Width 50 and Bevel
  // pbLowered.
  static const TClassInfo info =
      ClassBuilder<TStatusPanel>("TStatusPanel", TCollectionItem::StaticClass())
          .Enum<TAlignment>("Alignment", kAlignmentInfo, &TStatusPanel::Alignment, &TStatusPanel::SetAlignment,
                            TAlignment::taLeftJustify)
          .Enum<TStatusPanelBevel>("Bevel", kStatusPanelBevelInfo, &TStatusPanel::Bevel, &TStatusPanel::SetBevel,
                                   TStatusPanelBevel::pbLowered)
          .String("Text", &TStatusPanel::Text, &TStatusPanel::SetText)
          .Integer("Width", &TStatusPanel::Width, &TStatusPanel::SetWidth, 50, props::kExtentRange)
          .Build();
  return info;
}

const TClassInfo& TCustomStatusBar::StaticClass() {
  // Publish re-exposes inherited properties by name. Align defaults to alBottom, the value the
  // constructor sets.
  static const TClassInfo info =
      ClassBuilder<TCustomStatusBar>("TCustomStatusBar", TWinControl::StaticClass())
          .Publish({"Enabled", "Font", "ParentFont", "Visible", "ShowHint", "Color", "ParentColor", "OnClick",
                    "OnDblClick", "OnMouseDown", "OnMouseUp", "OnMouseMove", "OnResize"})
          .Enum<TAlign>("Align", kAlignInfo, &TCustomStatusBar::Align, &TCustomStatusBar::SetAlign, TAlign::alBottom)
          .Collection("Panels", &TCustomStatusBar::Panels)
          .Boolean("SimplePanel", &TCustomStatusBar::SimplePanel, &TCustomStatusBar::SetSimplePanel, false)
          .String("SimpleText", &TCustomStatusBar::SimpleText, &TCustomStatusBar::SetSimpleText)
          .Boolean("SizeGrip", &TCustomStatusBar::SizeGrip, &TCustomStatusBar::SetSizeGrip, true)
          .Build();
  return info;
}

const TClassInfo& TStatusBar::StaticClass() {
  static const TClassInfo info = ClassBuilder<TStatusBar>("TStatusBar", TCustomStatusBar::StaticClass()).Creatable().Build();
  return info;
}

void TStatusPanel::SetText(std::string_view value) {
  fText = std::string(value);
  Changed();
}

void TStatusPanel::SetWidth(int value) {
  // Negative widths are clamped to 0, so a part edge never lies left of the previous one.
  fWidth = std::max(value, 0);
  Changed();
}

void TStatusPanel::SetAlignment(TAlignment value) {
  fAlignment = value;
  Changed();
}

void TStatusPanel::SetBevel(TStatusPanelBevel value) {
  fBevel = value;
  Changed();
}

TCustomStatusBar::TCustomStatusBar(TComponent* owner) : TWinControl(owner) {
  SetControlStyle({TControlStyleFlag::csClickEvents, TControlStyleFlag::csDoubleClicks});
  SetAlign(TAlign::alBottom);
  SetBounds(0, 0, 185, 19);
  // Any change to any panel resends every part and text, not just the changed one.
  fPanels.OnUpdate = [this](TCollectionItem*) { SendPanels(); };
}

void TCustomStatusBar::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.baseClass = controls::kStatusBarClass;
  // The grip exists only as a creation style, which is why SetSizeGrip calls RecreateWnd.
  if (fSizeGrip) params.style |= controls::SBARS_SIZEGRIP;
}

void TCustomStatusBar::InitializeWindow() {
  TWinControl::InitializeWindow();
  // Panels and text set before the handle existed were not sent, so they are sent here.
  SendPanels();
}

void TCustomStatusBar::SetSimplePanel(bool value) {
  if (value == fSimplePanel) return;
  fSimplePanel = value;
  SendPanels();
}

void TCustomStatusBar::SetSimpleText(std::string_view value) {
  fSimpleText = std::string(value);
  if (HandleAllocated()) {
    // Without a handle the text is only stored. SendPanels sends it once the window exists.
    Windows().sendMessage(Handle(), controls::SB_SETTEXT, controls::SB_SIMPLEID, wm::pointerToLParam(&fSimpleText));
  }
}

void TCustomStatusBar::SetSizeGrip(bool value) {
  if (value == fSizeGrip) return;
  fSizeGrip = value;
  RecreateWnd();
}

void TCustomStatusBar::SendPanels() {
  if (!HandleAllocated()) return;
  wm::WindowSystem& ws = Windows();
  const Hwnd h = Handle();
  // With no panels the bar falls back to simple mode, showing SimpleText across its width.
  const bool simple = fSimplePanel || fPanels.Count() == 0;
  std::vector<int> edges;
  int right = 0;
  // Edges are running right-hand coordinates. For widths 50, 80 and 60 this gives 50, 130 and -1;
  // -1 makes the last part reach the bar's right edge.
  for (int i = 0; i < fPanels.Count(); ++i) {
    right += fPanels.Items(i).Width();
    edges.push_back(i + 1 == fPanels.Count() ? -1 : right);
  }
  ws.sendMessage(h, controls::SB_SETPARTS, edges.size(), wm::pointerToLParam(edges.data()));
  for (int i = 0; i < fPanels.Count(); ++i) {
    const TStatusPanel& panel = fPanels.Items(i);
    // The low bits carry the part index; the alignment and bevel bits are ORed on top.
    unsigned flags = unsigned(i);
    if (panel.Alignment() == TAlignment::taCenter) flags |= controls::SBT_CENTER;
    if (panel.Alignment() == TAlignment::taRightJustify) flags |= controls::SBT_RIGHT;
    if (panel.Bevel() == TStatusPanelBevel::pbNone) flags |= controls::SBT_NOBORDERS;
    if (panel.Bevel() == TStatusPanelBevel::pbRaised) flags |= controls::SBT_POPOUT;
    ws.sendMessage(h, controls::SB_SETTEXT, flags, wm::pointerToLParam(&panel.Text()));
  }
  // Simple text is sent on every call, so it is already current whenever simple mode is switched
  // on.
  ws.sendMessage(h, controls::SB_SETTEXT, controls::SB_SIMPLEID, wm::pointerToLParam(&fSimpleText));
  ws.sendMessage(h, controls::SB_SIMPLE, simple ? 1 : 0);
}

}  // namespace dz::fw
