/*
 * Defines `TCustomPanel`'s published properties, its setters and its painting; `TPanel` only adds
 * a factory. The defaults given to the class builder match the field initializers and the
 * constructor, so an untouched panel stores none of them. Setters ignore equal values. Bevel and
 * border-width changes go through `Changed`, which realigns children against the smaller area
 * `AdjustClientRect` reports and repaints. `BorderStyle` needs the window rebuilt because
 * `CreateParams` reads it. `Paint` runs from the outside in on one rectangle: outer bevel, border
 * band, inner bevel, face, then the caption.
 */
#include "framework/panel.h"

#include "framework/class_builder.h"

namespace dz::fw {

const EnumInfo kBevelCutInfo{"TBevelCut", {"bvNone", "bvLowered", "bvRaised", "bvSpace"}};
const EnumInfo kBorderStyleInfo{"TBorderStyle", {"bsNone", "bsSingle"}};

const TClassInfo& TCustomPanel::StaticClass() {
  // The defaults below, such as `bvRaised` for `BevelOuter` and 1 for `BevelWidth`, equal the
  // field initializers in the header, so a new panel writes none of these values.
  static const TClassInfo info =
      ClassBuilder<TCustomPanel>("TCustomPanel", TCustomControl::StaticClass())
          .Publish({"Align", "Caption", "Color", "ParentColor", "Font", "ParentFont", "Visible", "Enabled", "ShowHint",
                    "TabOrder", "TabStop", "OnClick", "OnDblClick", "OnMouseDown", "OnMouseUp", "OnMouseMove",
                    "OnResize", "OnEnter", "OnExit", "ParentBackground"})
          .Boolean("ParentColor", &TCustomPanel::ParentColor, &TCustomPanel::SetParentColor, false)
          .Enum<TAlignment>("Alignment", kAlignmentInfo, &TCustomPanel::Alignment, &TCustomPanel::SetAlignment,
                            TAlignment::taCenter)
          .Enum<TBevelCut>("BevelInner", kBevelCutInfo, &TCustomPanel::BevelInner, &TCustomPanel::SetBevelInner,
                           TBevelCut::bvNone)
          .Enum<TBevelCut>("BevelOuter", kBevelCutInfo, &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter,
                           TBevelCut::bvRaised)
          .Integer("BevelWidth", &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth, 1, props::kExtentRange)
          .Integer("BorderWidth", &TCustomPanel::BorderWidth, &TCustomPanel::SetBorderWidth, 0, props::kExtentRange)
          .Enum<TBorderStyle>("BorderStyle", kBorderStyleInfo, &TCustomPanel::BorderStyle, &TCustomPanel::SetBorderStyle,
                              TBorderStyle::bsNone)
          .Build();
  return info;
}

const TClassInfo& TPanel::StaticClass() {
  // `Creatable` gives `TPanel` a factory, so layouts can create it by name; `TCustomPanel` gets
  // none and cannot be.
  static const TClassInfo info = ClassBuilder<TPanel>("TPanel", TCustomPanel::StaticClass()).Creatable().Build();
  return info;
}

TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner) {
  // `csAcceptsControls` lets the panel hold child controls.
  SetControlStyle(ControlStyle() + TControlStyle{TControlStyleFlag::csAcceptsControls});
  // Matches the published default of false for `ParentColor`, so a new panel does not store it.
  SetParentColor(false);
  // Default size is 185 by 41 at the parent's origin.
  SetBounds(0, 0, 185, 41);
}

// Realign first so aligned children take the new client area from `AdjustClientRect`, then repaint
// the bevels.
void TCustomPanel::Changed() {
  Realign();
  Invalidate();
}

void TCustomPanel::SetAlignment(TAlignment value) {
  if (value == fAlignment) return;
  fAlignment = value;
  // Alignment only moves the caption, so a repaint is enough and children keep their places.
  Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut value) {
  if (value == fBevelInner) return;
  fBevelInner = value;
  Changed();
}

void TCustomPanel::SetBevelOuter(TBevelCut value) {
  if (value == fBevelOuter) return;
  fBevelOuter = value;
  Changed();
}

void TCustomPanel::SetBevelWidth(int value) {
  // A value of 0 or less becomes 1, the default.
  value = std::max(value, 1);
  if (value == fBevelWidth) return;
  fBevelWidth = value;
  Changed();
}

void TCustomPanel::SetBorderWidth(int value) {
  // Negative widths become 0.
  value = std::max(value, 0);
  if (value == fBorderWidth) return;
  fBorderWidth = value;
  Changed();
}

void TCustomPanel::SetBorderStyle(TBorderStyle value) {
  if (value == fBorderStyle) return;
  fBorderStyle = value;
  // The border is a window style added in `CreateParams`, so the window must be recreated for the
  // change to show.
  RecreateWnd();
}

void TCustomPanel::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  if (fBorderStyle == TBorderStyle::bsSingle) params.style |= wm::WS_BORDER;
}

// The inset is `BorderWidth` plus `BevelWidth` for each bevel other than `bvNone`. For example, a
// border of 2 with both bevels raised at width 3 shrinks each side by 8. The right and bottom
// clamps turn a panel smaller than that into an empty rectangle rather than an inverted one.
void TCustomPanel::AdjustClientRect(Rect& r) const {
  int inset = fBorderWidth;
  if (fBevelOuter != TBevelCut::bvNone) inset += fBevelWidth;
  if (fBevelInner != TBevelCut::bvNone) inset += fBevelWidth;
  r = r.inflated(-inset, -inset);
  r.right = std::max(r.right, r.left);
  r.bottom = std::max(r.bottom, r.top);
}

namespace {

// Lowered and raised swap the shadow and highlight colours. `bvSpace` draws nothing but still
// shrinks `r` by the width, so it takes the same room that `AdjustClientRect` counts for it.
void Bevel(gfx::DeviceContext& dc, Rect& r, TBevelCut cut, int width) {
  switch (cut) {
    case TBevelCut::bvNone: return;
    case TBevelCut::bvLowered: Frame3D(dc, r, clBtnShadow, clBtnHighlight, width); return;
    case TBevelCut::bvRaised: Frame3D(dc, r, clBtnHighlight, clBtnShadow, width); return;
    case TBevelCut::bvSpace: r = r.inflated(-width, -width); return;
  }
}

}  // namespace

void TCustomPanel::Paint() {
  gfx::DeviceContext& dc = *Canvas().Handle();
  const TColor face = BackgroundColor();
  Rect r = ClientRect();
  // The steps all work on the same `r` from the outside in, so their order decides which band lies
  // outermost.
  Bevel(dc, r, fBevelOuter, fBevelWidth);
  // The border band is drawn in the face colour on both edges, so it looks like plain face of
  // width `BorderWidth`.
  Frame3D(dc, r, face, face, fBorderWidth);
  Bevel(dc, r, fBevelInner, fBevelWidth);
  // The face fills what is left inside the inner bevel.
  dc.fillRect(r, face);
  const std::string caption = Caption();
  if (caption.empty()) return;
  // A clear brush keeps the text from painting a background box over the face.
  Canvas().Brush().SetStyle(TBrushStyle::bsClear);
  // The caption is always one vertically centred line; alignments other than centre and right add
  // no horizontal flag.
  unsigned format = gfx::TextFormat::VCenter | gfx::TextFormat::SingleLine;
  if (fAlignment == TAlignment::taCenter) format |= gfx::TextFormat::Center;
  if (fAlignment == TAlignment::taRightJustify) format |= gfx::TextFormat::Right;
  Canvas().DrawText(caption, r, format);
}

}  // namespace dz::fw
