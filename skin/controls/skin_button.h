#pragma once
// TSkinButton: push buttons painted wholly from the skin's [Buttons] element (five frames:
// normal, pressed, disabled, hover, focused or default). The painter takes over the press: it
// shows the button pressed, and clicks it when the button is released over it.
#include "skin/controls/skin_control.h"

namespace dz::skin {

class TSkinButton : public TSkinControl {
 public:
  static constexpr int kTransparentTag = 5555;

  // The frame of the [Buttons] element for a state.
  static int frameFor(bool enabled, bool pressed, bool hover, bool focusedOrDefault);

 protected:
  void attached() override;
  bool beforeMessage(fw::TMessage& m) override;
  void afterMessage(fw::TMessage& m) override;
  void paint(gfx::DeviceContext& dc, const gfx::Rect& r) override;

 private:
  bool hasSkin() const { return !elements().button.bitmap.isEmpty(); }
  void paintBackground(gfx::Bitmap& bitmap);
  void drawCaption(gfx::DeviceContext& dc, const gfx::Rect& r, bool isEnabled, bool isFocused);
  void pressed(fw::TMessage& m);
  void click();

  Offscreen offscreen_;
  bool transparent_ = false;
  bool ownMouseDown_ = false;
};

}  // namespace dz::skin
