#pragma once
// The table that resolves system colours (ColorRef values with the top byte 0xFF) to pixels.
// The window system owns the one instance of a running program; drawing code only reads it.
#include <array>

#include "platform/gfx/color.h"

namespace dz::gfx {

// Indexes of the system colours (the low byte of a system ColorRef).
enum class SystemColor : int {
  ScrollBar = 0,
  Desktop = 1,
  ActiveCaption = 2,
  InactiveCaption = 3,
  Menu = 4,
  Window = 5,
  WindowFrame = 6,
  MenuText = 7,
  WindowText = 8,
  CaptionText = 9,
  ActiveBorder = 10,
  InactiveBorder = 11,
  AppWorkspace = 12,
  Highlight = 13,
  HighlightText = 14,
  ButtonFace = 15,
  ButtonShadow = 16,
  GrayText = 17,
  ButtonText = 18,
  InactiveCaptionText = 19,
  ButtonHighlight = 20,
  DarkShadow3D = 21,
  Light3D = 22,
  InfoText = 23,
  InfoBackground = 24,
  Reserved25 = 25,
  HotLight = 26,
  GradientActiveCaption = 27,
  GradientInactiveCaption = 28,
  MenuHighlight = 29,
  MenuBar = 30,
};

constexpr int kSystemColorCount = 31;

constexpr ColorRef systemColor(SystemColor c) { return systemColor(int(c)); }

// The system colours the application names.
constexpr ColorRef clBtnFace = systemColor(SystemColor::ButtonFace);
constexpr ColorRef clBtnHighlight = systemColor(SystemColor::ButtonHighlight);
constexpr ColorRef clBtnShadow = systemColor(SystemColor::ButtonShadow);
constexpr ColorRef clBtnText = systemColor(SystemColor::ButtonText);
constexpr ColorRef clWindow = systemColor(SystemColor::Window);
constexpr ColorRef clWindowText = systemColor(SystemColor::WindowText);
constexpr ColorRef clHighlight = systemColor(SystemColor::Highlight);
constexpr ColorRef clHighlightText = systemColor(SystemColor::HighlightText);
constexpr ColorRef clGrayText = systemColor(SystemColor::GrayText);

class SystemColorTable {
 public:
  // Starts with the classic grey desktop scheme (button face 192,192,192 and so on).
  SystemColorTable();

  Pixel pixel(SystemColor c) const { return pixel(int(c)); }
  // Indexes outside the table resolve to black.
  Pixel pixel(int index) const;
  void set(SystemColor c, Pixel p);

  // Any ColorRef as a pixel: system colours through the table, RGB values directly.
  // Only meaningful for drawable colours (see isDrawableColor).
  Pixel resolve(ColorRef c) const { return isSystemColor(c) ? pixel(systemColorIndex(c)) : pixelFromRgb(c); }

  // A read-only table with the classic defaults, for drawing that has no window system.
  static const SystemColorTable& classic();

 private:
  std::array<Pixel, kSystemColorCount> colors_;
};

}  // namespace dz::gfx
