#pragma once
// The skin elements: what the skin description and its bitmaps become once loaded, and the
// object holding all of them for one loaded skin.
//
// An element's bitmap holds `frames` equal frames side by side (numbered from 1); the top and
// bottom window borders stack theirs. Margins are those of nine-slice drawing. An element with
// an empty bitmap is painted as if absent.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/color.h"
#include "platform/gfx/geometry.h"

namespace dz::skin {

struct TDataSkinObject {
  int leftWidth = 0;
  int topHeight = 0;
  int rightWidth = 0;
  int bottomHeight = 0;
  gfx::Bitmap bitmap;
  bool transparent = false;  // pixels of the key colour 0xFF00FF are not drawn
  // 0 or 1. Generic elements: 1 tiles the centre. The menu bar: 1 stretches the centre
  // (nine-slice), 0 draws a three-slice with a tiled middle. The four window borders keep
  // their stretch flag here: 1 stretches the centre, anything else tiles it.
  int tile = 0;
  std::string name;  // the description section it came from
  int frames = 1;
  int style = 0;
  // Colours given by the description; absent when not given (or given as -1).
  std::optional<gfx::ColorRef> normalColour, mouseOverColour, pressedColour;
  std::optional<gfx::ColorRef> normalColour2, mouseOverColour2, pressedColour2;

  // Frame k (from 1), side by side.
  gfx::Rect frameRect(int k) const;
};

struct TDataSkinBorder : TDataSkinObject {
  gfx::Bitmap bitmap2;
};

// The push button; also carries the check box and radio button pictures.
struct TDataSkinButton : TDataSkinObject {
  gfx::Bitmap checkBitmap;
  gfx::Bitmap radioBitmap;
  int radioFrames = 0;
  int checkFrames = 0;
};

// Caption text settings; `bitmap` is the text background (two frames stacked: active, inactive).
struct TDataSkinTitle : TDataSkinObject {
  int textShift = 0;
  int textShiftVert = 0;
  int textRightClip = 0;
  int textAlignment = 0;  // 0 left at textShift, 1 centred, 2 right
  int textBackground = 0;
  int fontHeight = 14;
  int textBackLeft = 0;
  int textBackRight = 0;
  gfx::ColorRef activeText = gfx::kColorNone;  // kColorNone: not given
  gfx::ColorRef inactiveText = gfx::kColorNone;
};

// One caption button.
struct TDataSkinSysButton : TDataSkinObject {
  int action = -1;  // 0 close, 1 maximise/restore, 2 minimise, 3 and 11 window icon, 4 help, 7..9 MDI child
  int align = 0;    // 0 from the left, 1 from the right, 2/8 left of the text, 3/9 right of it, 100 menu bar
  int x = 0;
  int y = 0;
  int combineOp = -1;
  int visibility = 0;
  int visibility1 = 0;
};

struct TDataSkinBoxLabel : TDataSkinObject {
  int backgroundLeftShift = 0;
  int backgroundRightShift = 0;
  int backgroundAlignment = 0;
};

// The optional elements of plain kind, each present only when the skin provides it (the last
// three are always built).
enum class SkinElement {
  ProgressChunk,
  MenuBar,
  GroupBoxEdge,
  StatusBarEdges,
  TabPane,
  ToolBars,
  SunkEdge,
  ExtraImages,
  Headerbar,
  MenuItem,
  MenuBackground,
  ScrollbarArrows,
  HorzScroll,
  VertScroll,
  HorzScrollThumb,
  VertScrollThumb,
  ThumbHorz,
  ThumbVert,
  ThumbLeft,
  ThumbRight,
  ThumbUp,
  ThumbDown,
  Track,
  TrackVert,
  ComboxArrow,
  Toolbar,
};
inline constexpr std::size_t kSkinElementCount = std::size_t(SkinElement::Toolbar) + 1;

// The optional elements with a second bitmap.
enum class SkinBorderElement { Progress, Tabs, ComboButton, UpDownHorz, UpDownVert };
inline constexpr std::size_t kSkinBorderElementCount = std::size_t(SkinBorderElement::UpDownVert) + 1;

// The colour table of the description's [Colours] section, by slot.
enum class ColourSlot {
  WindowText = 0,
  TitleTextActive = 1,
  TitleTextNoActive = 2,
  ButtonFace = 3,  // the skin's background colour
  ButtonText = 4,
  ButtonHilight = 5,
  Buttonlight = 6,
  ButtonShadow = 7,
  ButtonDkShadow = 8,
  HilightText = 11,
  Hilight = 12,
  Menubar = 13,
  MenuBarText = 14,
  MenuText = 15,
  Menu = 16,
  Scrollbar = 18,
};
inline constexpr std::size_t kColourSlotCount = 19;

struct SkinColours {
  std::array<gfx::ColorRef, kColourSlotCount> value{};  // slots without a key stay kColorNone
  std::array<bool, kColourSlotCount> given{};

  gfx::ColorRef operator[](ColourSlot s) const { return value[std::size_t(s)]; }
};

// One loaded skin: everything the painters draw with.
struct SkinElements {
  std::string skinName;
  std::vector<std::string> sectionNames;
  // The window frame: caption (top), sides and bottom.
  TDataSkinBorder left, right, top, bottom;
  SkinColours colours;
  std::vector<gfx::ColorRef> extraColours;
  std::array<gfx::ColorRef, 10> customColours{};
  std::vector<TDataSkinSysButton> captionButtons;
  TDataSkinButton button;
  TDataSkinTitle title;
  std::optional<TDataSkinBoxLabel> groupBox;
  std::array<std::optional<TDataSkinObject>, kSkinElementCount> elements;
  std::array<std::optional<TDataSkinBorder>, kSkinBorderElementCount> borderElements;

  gfx::ColorRef background() const { return colours[ColourSlot::ButtonFace]; }

  // The element, or nullptr when the skin has none.
  const TDataSkinObject* element(SkinElement e) const;
  const TDataSkinBorder* element(SkinBorderElement e) const;
};

// Names for listings and messages ("ScrollbarArrows", "ComboButton", ...).
const char* elementName(SkinElement e);
const char* elementName(SkinBorderElement e);

}  // namespace dz::skin
