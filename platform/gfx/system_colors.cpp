/*
 * Holds the resolved pixel for each system colour index, starting from a fixed default scheme.
 * pixel() maps indexes outside the table to black, and set() ignores such indexes. classic()
 * returns a single function-local static built on first use, which C++ initialises once even when
 * several threads call it at the same time.
 */
#include "platform/gfx/system_colors.h"

namespace dz::gfx {

SystemColorTable::SystemColorTable() {
  // Entries must stay in SystemColor order, because lookup uses the enum value as the array index;
  // there is one entry for each of the kSystemColorCount indexes 0 to 30.
  colors_ = {
      makePixel(192, 192, 192),  // ScrollBar
      makePixel(0, 128, 128),    // Desktop
      makePixel(0, 0, 128),      // ActiveCaption
      makePixel(128, 128, 128),  // InactiveCaption
      makePixel(192, 192, 192),  // Menu
      makePixel(255, 255, 255),  // Window
      makePixel(0, 0, 0),        // WindowFrame
      makePixel(0, 0, 0),        // MenuText
      makePixel(0, 0, 0),        // WindowText
      makePixel(255, 255, 255),  // CaptionText
      makePixel(192, 192, 192),  // ActiveBorder
      makePixel(192, 192, 192),  // InactiveBorder
      makePixel(128, 128, 128),  // AppWorkspace
      makePixel(0, 0, 128),      // Highlight
      makePixel(255, 255, 255),  // HighlightText
      makePixel(192, 192, 192),  // ButtonFace
      makePixel(128, 128, 128),  // ButtonShadow
      makePixel(128, 128, 128),  // GrayText
      makePixel(0, 0, 0),        // ButtonText
      makePixel(192, 192, 192),  // InactiveCaptionText
      makePixel(255, 255, 255),  // ButtonHighlight
      makePixel(0, 0, 0),        // DarkShadow3D
      makePixel(223, 223, 223),  // Light3D
      makePixel(0, 0, 0),        // InfoText
      makePixel(255, 255, 225),  // InfoBackground
      makePixel(192, 192, 192),  // Reserved25
      makePixel(0, 0, 255),      // HotLight
      makePixel(16, 132, 208),   // GradientActiveCaption
      makePixel(181, 181, 181),  // GradientInactiveCaption
      makePixel(0, 0, 128),      // MenuHighlight
      makePixel(192, 192, 192),  // MenuBar
  };
}

Pixel SystemColorTable::pixel(int index) const {
  if (index < 0 || index >= kSystemColorCount) return makePixel(0, 0, 0);
  return colors_[std::size_t(index)];
}

void SystemColorTable::set(SystemColor c, Pixel p) {
  const int index = int(c);
  // Indexes outside the table are ignored, so the table's contents stay unchanged.
  if (index >= 0 && index < kSystemColorCount) colors_[std::size_t(index)] = p;
}

const SystemColorTable& SystemColorTable::classic() {
  static const SystemColorTable table;
  return table;
}

}  // namespace dz::gfx
