#pragma once
// The geometry of a skinned window frame, as pure functions of the skin, the window's style and
// state and its size: frame kind and capabilities, border sizes, the client rectangle, the
// caption text block, the caption buttons' visibility, state and rectangles, the hit-test answer
// and the window region. The frame painter draws into the rectangles these functions give.
//
// All rectangles are in window coordinates (the outer frame's top-left is 0,0).
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/gfx/geometry.h"
#include "platform/gfx/region.h"
#include "platform/wm/types.h"
#include "skin/skin_elements.h"

namespace dz::skin {

// How a window is framed.
enum class FrameKind { Sizable = 0, Fixed = 1, NoCaption = 2, Dialog = 3 };

// The caption buttons a window's style allows.
enum CaptionCapability : unsigned {
  kCapMaximize = 1,
  kCapMinimize = 2,
  kCapHelp = 4,
  kCapSystemMenu = 8,
};

struct FrameTraits {
  FrameKind kind = FrameKind::Sizable;
  unsigned capabilities = 0;
  bool dialog = false;      // a dialog window (class "#32770" or "TMessageForm")
  bool rightToLeft = false;
  bool popup = false;       // WS_POPUP
  bool child = false;       // WS_CHILD
  bool mdiChild = false;    // WS_EX_MDICHILD

  bool has(CaptionCapability c) const { return (capabilities & c) != 0; }
  // From the styles and the window class read when the window is attached.
  static FrameTraits of(std::uint32_t style, std::uint32_t exStyle, std::string_view className);
};

struct BorderSizes {
  int left = 0, top = 0, right = 0, bottom = 0;
  int menuBar = 0;  // height of the menu bar below the caption

  friend bool operator==(const BorderSizes&, const BorderSizes&) = default;
};

// From the frame bitmaps: the top and bottom stack their frames, the sides lie side by side.
// All zero for a window without caption.
BorderSizes borderSizes(const SkinElements& skin, FrameKind kind);

// The client rectangle of a window at `window` (any coordinates): the window inset by the
// borders and the menu bar. A window without caption keeps the rectangle.
gfx::Rect clientRectIn(const gfx::Rect& window, const BorderSizes& borders, FrameKind kind);

// The state of a window the caption depends on.
struct CaptionState {
  bool active = false;
  bool maximised = false;
};

// Asked for visibility codes 1000..2000: the window's answer to message 0x3515 (code, action).
using VisibilityQuery = std::function<bool(int code, int action)>;

// Whether a caption button shows: both visibility codes hold, and its action allows it.
bool captionButtonVisible(const TDataSkinSysButton& button, const FrameTraits& traits, const CaptionState& state,
                          const VisibilityQuery& query);
// Whether a visible caption button can be pressed.
bool captionButtonEnabled(const TDataSkinSysButton& button, const FrameTraits& traits);

// Where the caption text goes.
struct CaptionTextLayout {
  gfx::Rect block;   // the text with its background caps (TXTBackleft, TXTBackRight)
  gfx::Rect text;    // where the text is drawn: inside the caps, clipped on the right
};

// `textSize` is the measured caption text (with its leading space); `rightButtonsX` the largest
// Xcoord of the visible right-aligned buttons (0 when none).
CaptionTextLayout layoutCaptionText(const TDataSkinTitle& title, const FrameTraits& traits, int windowWidth,
                                    int captionHeight, gfx::Size textSize, int rightButtonsX);

// The largest Xcoord of the visible buttons aligned to the right edge.
int rightButtonsExtent(const SkinElements& skin, const FrameTraits& traits, const CaptionState& state,
                       const VisibilityQuery& query);

// One caption button laid out on a window.
struct CaptionButtonPlace {
  std::size_t index = 0;  // into SkinElements::captionButtons
  gfx::Rect rect;
  bool enabled = true;
};

// The visible caption buttons with a picture (or the window icon), in skin order.
std::vector<CaptionButtonPlace> placeCaptionButtons(const SkinElements& skin, const FrameTraits& traits,
                                                    const CaptionState& state, const VisibilityQuery& query,
                                                    int windowWidth, const BorderSizes& borders,
                                                    const gfx::Rect& textBlock, gfx::Size smallIcon);

// The hit-test answer (HT* codes) for a point of a skinned window of size `window`.
wm::LResult frameHitTest(gfx::Point p, gfx::Size window, const BorderSizes& borders, FrameKind kind, bool maximised);

// The window region: the whole window, or, when a border is transparent, the client area
// joined with each border's opaque pixels (drawn to size) or its rectangle.
gfx::Region frameRegion(const SkinElements& skin, const BorderSizes& borders, FrameKind kind, gfx::Size window,
                        bool active);

// The least width of a dialog: its caption text width plus TextShift and TextRightClip.
int dialogLeastWidth(const TDataSkinTitle& title, int textWidth);

}  // namespace dz::skin
