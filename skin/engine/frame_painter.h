#pragma once
// Paints a skinned window frame into the rectangles the frame geometry gives: the side and
// bottom borders, and the caption (top border, text with its background, caption buttons and
// the window icon) composed off-screen and copied once.
#include <string>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/font.h"
#include "skin/engine/frame_geometry.h"
#include "skin/skin_image.h"

namespace dz::skin {

enum class BorderSide { Left, Right, Top, Bottom };

// Draws a window border element over `to`: frame 1 when active (or when it has one frame), else
// frame 2; the top and bottom stack their frames, the sides lie side by side; the centre is
// stretched when the element's stretch flag is 1, tiled otherwise.
void drawBorder(gfx::Bitmap& dst, const gfx::Rect& to, const TDataSkinBorder& border, BorderSide side, bool active,
                Blend blend);

// The look of a caption button: 1 normal, 2 pressed, 3 hover.
enum class ButtonLook { Normal = 1, Pressed = 2, Hover = 3 };

struct CaptionPaint {
  const SkinElements* skin = nullptr;
  FrameTraits traits;
  BorderSizes borders;
  bool active = false;
  std::string text;  // the window text with its leading space
  gfx::FontSpec font;
  CaptionTextLayout layout;
  std::vector<CaptionButtonPlace> buttons;
  std::size_t hotButton = SIZE_MAX;  // index into skin->captionButtons
  ButtonLook hotLook = ButtonLook::Normal;
  bool ownMenuBar = false;  // the window paints a menu bar of its own into the strip
  const gfx::Bitmap* icon = nullptr;  // the window icon at the small icon size, key colour 0xFF00FF
};

// Frame k of a caption button in a look (disabled buttons: frame 4 when there are more than 3).
int captionButtonFrame(const TDataSkinSysButton& button, bool enabled, bool active, ButtonLook look);

class FramePainter {
 public:
  // Paints the whole frame of a window of `size` on a window device context.
  void paint(gfx::DeviceContext& windowDc, gfx::Size size, const CaptionPaint& caption);
  // Paints only the caption.
  void paintCaption(gfx::DeviceContext& windowDc, gfx::Size size, const CaptionPaint& caption);

 private:
  // Reused for every part, so painting allocates only when a part changes size.
  gfx::Bitmap parts_[4];  // by BorderSide
  gfx::Bitmap caption_;
  void blitPart(gfx::DeviceContext& dc, const gfx::Rect& to, const TDataSkinBorder& border, BorderSide side,
                bool active);
  // A side border drawn over `whole`, of which only the part from `from` pixels down is copied.
  void blitPartBelow(gfx::DeviceContext& dc, const TDataSkinBorder& border, BorderSide side, const gfx::Rect& whole,
                     int from, bool active);
};

}  // namespace dz::skin
