/*
 * Registers the group box classes, sets up each new group box as a container of a default size,
 * and draws its frame and caption. Paint and AdjustClientRect both take their vertical offsets
 * from CaptionHeight, so the frame line through the caption and the children's area below it
 * follow the font. TGroupBox is registered as creatable; TCustomGroupBox is not marked so here.
 */
#include "framework/group_box.h"

#include <cstdlib>

#include "framework/application.h"
#include "framework/class_builder.h"

namespace dz::fw {

const TClassInfo& TCustomGroupBox::StaticClass() {
  // Built once, on the first call; initialisation of a function-local static is thread-safe in
  // C++11.
  static const TClassInfo info =
      ClassBuilder<TCustomGroupBox>("TCustomGroupBox", TCustomControl::StaticClass())
          .Publish({"Align", "Caption", "Color", "ParentColor", "Font", "ParentFont", "Visible", "Enabled", "ShowHint",
                    "TabOrder", "TabStop", "OnClick", "OnDblClick", "OnMouseDown", "OnMouseUp", "OnMouseMove",
                    "OnResize", "OnEnter", "OnExit", "ParentBackground"})
          .Build();
  return info;
}

const TClassInfo& TGroupBox::StaticClass() {
  static const TClassInfo info = ClassBuilder<TGroupBox>("TGroupBox", TCustomGroupBox::StaticClass()).Creatable().Build();
  return info;
}

TCustomGroupBox::TCustomGroupBox(TComponent* owner) : TCustomControl(owner) {
  // Adds csAcceptsControls to the inherited style set rather than replacing that set.
  SetControlStyle(ControlStyle() + TControlStyle{TControlStyleFlag::csAcceptsControls});
  SetBounds(0, 0, 185, 105);
}

int TCustomGroupBox::CaptionHeight() const {
  const TApplication* app = Application();
  // Without an application there is no font system to measure with. The font's Height may be
  // negative, so its magnitude is used: a Height of -11 gives 13.
  if (app == nullptr) return std::abs(Font().Height()) + 2;
  return MeasureText(app->Windows().fonts(), Font(), "0").height;
}

void TCustomGroupBox::AdjustClientRect(Rect& r) const {
  // The caption's line is taken off the top before the 2-pixel inset. With a caption height of 13,
  // the top moves from 0 to 13 first.
  r.top += CaptionHeight();
  r = r.inflated(-2, -2);
  // When the caption and inset exceed the box, the rectangle collapses to zero size instead of
  // inverting.
  r.right = std::max(r.right, r.left);
  r.bottom = std::max(r.bottom, r.top);
}

void TCustomGroupBox::Paint() {
  gfx::DeviceContext& dc = *Canvas().Handle();
  const Rect client = ClientRect();
  dc.fillRect(client, BackgroundColor());
  // The frame's top edge lies at h/2 - 1, through the middle of the caption's line. With h = 13,
  // it is 5 pixels below the client top.
  const int h = CaptionHeight();
  // An etched frame: a shadow line with a highlight line just inside and below it.
  Rect outer{client.left, client.top + h / 2 - 1, client.right, client.bottom};
  Rect shadow{outer.left, outer.top, outer.right - 1, outer.bottom - 1};
  Frame3D(dc, shadow, clBtnShadow, clBtnShadow, 1);
  Rect light{outer.left + 1, outer.top + 1, outer.right, outer.bottom};
  Frame3D(dc, light, clBtnHighlight, clBtnHighlight, 1);
  const std::string caption = Caption();
  // Without a caption, the frame's top edge stays unbroken.
  if (caption.empty()) return;
  Canvas().Brush().SetColor(BackgroundColor());
  Canvas().Brush().SetStyle(TBrushStyle::bsSolid);
  // The caption sits 8 pixels in from each side, in a band as tall as CaptionHeight.
  Rect text{client.left + 8, client.top, client.right - 8, client.top + h};
  Canvas().DrawText(caption, text, gfx::TextFormat::SingleLine | gfx::TextFormat::CalcRect);
  Canvas().DrawText(caption, text, gfx::TextFormat::SingleLine);
}

}  // namespace dz::fw
