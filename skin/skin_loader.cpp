/*
 * Builds a SkinElements from a skin archive. buildSkinElements takes the entry whose name contains
 * ".ini" as the description and parses it with TQuickIni, and SkinBuilder then reads each group of
 * sections into the matching fields. Spec tables list the plain elements, border elements and
 * colour slots with their sections and frame rules. build runs its steps in a fixed order because
 * later steps rewrite or read earlier results: the combo strip needs the sunk edge, the combo
 * button and the extra images, and the tool bar needs the colours and the top border. Out-of-range
 * measures and bitmaps that cannot be decoded throw SkinError.
 */
#include "skin/skin_loader.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/gfx/bmp.h"
#include "platform/gfx/utf8.h"
#include "skin/skin_error.h"
#include "skin/skin_image.h"
#include "skin/skin_ini.h"

namespace dz::skin {
namespace {

using gfx::Bitmap;
using gfx::ColorRef;
using gfx::Pixel;
using gfx::Rect;

// Converts ASCII letters only; every other byte passes through unchanged.
std::string asciiUpper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return out;
}

// How an element's frame count is decided.
enum class FrameRule {
  Description,       // the section's Frame (default 1)
  Fixed,             // the given count
  FrameCountKey,     // the section's FrameCount, default the given count
  FixedUnlessGiven,  // the section's Frame when present, else the given count
};

struct PlainElementSpec {
  SkinElement element;
  const char* section;
  FrameRule rule;
  int frames;
};

// TQuickIni matches sections without regard to case, so the spelling here matters only for the
// name stored on the element. An element exists only when its section has a non-empty Image value.
constexpr PlainElementSpec kPlainElements[] = {
    {SkinElement::ProgressChunk, "Progress.Chunk", FrameRule::Description, 1},
    {SkinElement::GroupBoxEdge, "GroupBoxEdge", FrameRule::Fixed, 2},
    {SkinElement::StatusBarEdges, "StatusBarEdges", FrameRule::Fixed, 3},
    {SkinElement::TabPane, "Tab.Pane", FrameRule::Fixed, 1},
    {SkinElement::ToolBars, "ToolBars", FrameRule::Fixed, 5},
    {SkinElement::SunkEdge, "SunkEdge", FrameRule::Fixed, 4},
    {SkinElement::ExtraImages, "ExtraImages", FrameRule::Fixed, 5},
    {SkinElement::Headerbar, "Headerbar", FrameRule::FixedUnlessGiven, 5},
    {SkinElement::MenuItem, "MenuItem", FrameRule::Fixed, 5},
    {SkinElement::MenuBackground, "MenuBackground", FrameRule::Fixed, 1},
    {SkinElement::ScrollbarArrows, "Scrollbar", FrameRule::Fixed, 23},
    {SkinElement::HorzScroll, "HorzScroll", FrameRule::Fixed, 4},
    {SkinElement::VertScroll, "VertScroll", FrameRule::Fixed, 4},
    {SkinElement::HorzScrollThumb, "HorzScrollThumb", FrameRule::FrameCountKey, 3},
    {SkinElement::VertScrollThumb, "VertScrollThumb", FrameRule::FrameCountKey, 3},
    {SkinElement::ThumbHorz, "Trackbar.ThumbHorz", FrameRule::Fixed, 5},
    {SkinElement::ThumbVert, "Trackbar.ThumbVert", FrameRule::Fixed, 5},
    {SkinElement::ThumbLeft, "Trackbar.ThumbLeft", FrameRule::Fixed, 5},
    {SkinElement::ThumbRight, "Trackbar.ThumbRight", FrameRule::Fixed, 5},
    {SkinElement::ThumbUp, "Trackbar.ThumbUp", FrameRule::Fixed, 5},
    {SkinElement::ThumbDown, "Trackbar.ThumbDown", FrameRule::Fixed, 5},
    {SkinElement::Track, "Track", FrameRule::Description, 1},
    {SkinElement::TrackVert, "TRACKVERT", FrameRule::Description, 1},
};

struct BorderElementSpec {
  SkinBorderElement element;
  const char* section;
  const char* imageKey;
  const char* secondKey;  // nullptr: no second bitmap
  int frames;
};

// The image key must have a value for the element to exist. The second key is optional and may
// yield an empty bitmap.
constexpr BorderElementSpec kBorderElements[] = {
    {SkinBorderElement::Progress, "Progress", "Bitmap", nullptr, 2},  // 1 when Style is not 0
    {SkinBorderElement::Tabs, "Tabs", "Image", "Border", 5},
    {SkinBorderElement::ComboButton, "ComboButton", "Image", nullptr, 4},
    {SkinBorderElement::UpDownHorz, "UpDown.Horz", "Image", "GlyphImage", 8},
    {SkinBorderElement::UpDownVert, "UpDown.Vert", "Image", "GlyphImage", 8},
};

struct ColourSlotSpec {
  ColourSlot slot;
  const char* key;
  ColorRef fallback;
};

constexpr ColorRef systemColour(gfx::SystemColor c) { return gfx::systemColor(c); }

// Slots 9, 10 and 17 have no entry, so they stay kColorNone with given false. Menubar must come
// after ButtonFace here, because its fallback reads that slot.
constexpr ColourSlotSpec kColourSlots[] = {
    {ColourSlot::WindowText, "WindowText", systemColour(gfx::SystemColor::WindowText)},
    {ColourSlot::TitleTextActive, "TitleTextActive", systemColour(gfx::SystemColor::CaptionText)},
    {ColourSlot::TitleTextNoActive, "TitleTextNoActive", systemColour(gfx::SystemColor::InactiveCaptionText)},
    {ColourSlot::ButtonFace, "ButtonFace", systemColour(gfx::SystemColor::ButtonFace)},
    {ColourSlot::ButtonText, "ButtonText", systemColour(gfx::SystemColor::ButtonText)},
    {ColourSlot::ButtonHilight, "ButtonHilight", systemColour(gfx::SystemColor::ButtonHighlight)},
    {ColourSlot::Buttonlight, "Buttonlight", systemColour(gfx::SystemColor::ButtonHighlight)},
    {ColourSlot::ButtonShadow, "ButtonShadow", systemColour(gfx::SystemColor::ButtonShadow)},
    {ColourSlot::ButtonDkShadow, "ButtonDkShadow", systemColour(gfx::SystemColor::DarkShadow3D)},
    {ColourSlot::HilightText, "HilightText", systemColour(gfx::SystemColor::HighlightText)},
    {ColourSlot::Hilight, "Hilight", systemColour(gfx::SystemColor::Highlight)},
    {ColourSlot::Menubar, "Menubar", gfx::kColorNone},  // defaults to the ButtonFace slot
    {ColourSlot::MenuBarText, "MenuBarText", systemColour(gfx::SystemColor::MenuText)},
    {ColourSlot::MenuText, "MenuText", systemColour(gfx::SystemColor::MenuText)},
    {ColourSlot::Menu, "Menu", systemColour(gfx::SystemColor::Menu)},
    {ColourSlot::Scrollbar, "Scrollbar", systemColour(gfx::SystemColor::ScrollBar)},
};

constexpr ColorRef kWhite = 0xFFFFFF;

// The channel picture used when the skin has no Track (horizontal, 16×4) or TRACKVERT
// (vertical, 4×16) element: a sunken groove.
Bitmap builtinTrackBitmap(bool vertical) {
  constexpr Pixel kGroove[4] = {gfx::makePixel(160, 160, 160), gfx::makePixel(105, 105, 105),
                                gfx::makePixel(227, 227, 227), gfx::makePixel(255, 255, 255)};
  Bitmap b(vertical ? 4 : 16, vertical ? 16 : 4);
  // Each row (or column, in the vertical picture) takes one of the four shades. The groove is
  // therefore uniform along its length and can be stretched or tiled.
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) b.setPixel(x, y, kGroove[vertical ? x : y]);
  return b;
}

// The largest margin, offset or frame count a description may give: as much as a window can be
// wide, so that no sum of them in screen geometry comes near the limits of int.
constexpr int kMaxMeasure = 16384;

// round(num / den) for den > 0, halves to even.
int roundHalfEven(int num, int den) {
  // Example: 7/2 gives q 3 and r 1, a tie; 3 is odd, so the result is 4. 5/2 gives 2. num is never
  // negative at its one use.
  const int q = num / den, r = num % den;
  if (2 * r > den || (2 * r == den && q % 2 != 0)) return q + 1;
  return q;
}

class SkinBuilder {
 public:
  SkinBuilder(const TSkinReader& archive, std::string_view descriptionName, const TQuickIni& ini,
              const SkinEnvironment& env)
      : archive_(archive), descriptionName_(descriptionName), ini_(ini), env_(env) {}

  // readColours and readCaptionButtons iterate s_.sectionNames, so it is set first.
  // addBuiltinTracks follows readPlainElements so that it only fills gaps. buildComboArrow needs
  // the strip built by combineComboStrip.
  SkinElements build() {
    s_.sectionNames = ini_.sectionNames();
    s_.skinName = ini_.readString("TitlebarSkin", "SkinName", "");
    readWindowBorders();
    readColours();
    readCaptionButtons();
    readButton();
    readTitle();
    readPlainElements();
    readBorderElements();
    readMenuBar();
    readGroupBoxLabel();
    addBuiltinTracks();
    combineComboStrip();
    buildComboArrow();
    buildToolbar();
    return std::move(s_);
  }

 private:
  int integer(std::string_view section, std::string_view key, int def) const {
    return ini_.readInteger(section, key, def);
  }

  // A number that places or sizes something on the screen: one beyond what a window can hold
  // is refused, naming the description, the key and the value.
  int measure(std::string_view section, std::string_view key, int def, int min, int max) const {
    // A value that does not parse falls back to def before the range check, so only numbers that
    // parse but lie out of range throw. The message quotes the raw text, so a hexadecimal value
    // appears as written.
    const int v = integer(section, key, def);
    if (v < min || v > max)
      throw SkinError("Skin description \"" + gfx::printableText(descriptionName_) + "\": [" +
                      gfx::printableText(section) + "] " + gfx::printableText(key) + " = " +
                      gfx::printableText(ini_.readString(section, key, "")) + " is outside " + std::to_string(min) +
                      ".." + std::to_string(max));
    return v;
  }
  // A margin, an offset or a frame count: up to kMaxMeasure, negative ones as given.
  int extent(std::string_view section, std::string_view key, int def) const {
    // The only lower bound is int's own, so negative values pass through. margin raises them to 0,
    // and the frame-count callers raise them to 1.
    return measure(section, key, def, std::numeric_limits<int>::min(), kMaxMeasure);
  }
  // A margin: negative ones count as 0.
  int margin(std::string_view section, std::string_view key, int def) const {
    return std::max(0, extent(section, key, def));
  }
  int offset(std::string_view section, std::string_view key, int def) const {
    return measure(section, key, def, -kMaxMeasure, kMaxMeasure);
  }

  // The entry named by a description value: its file-name part after the last backslash;
  // nothing unless it ends in ".bmp" (exactly) and the archive has it.
  Bitmap loadBitmap(std::string_view value) const {
    // Only a backslash separates directories: "dir/a.bmp" keeps its slash and is looked up whole.
    const std::size_t slash = value.rfind('\\');
    const std::string_view file = slash == std::string_view::npos ? value : value.substr(slash + 1);
    const std::size_t dot = file.rfind('.');
    // The extension check is case-sensitive, so "A.BMP" yields an empty bitmap, which is painted
    // as if the element were absent.
    if (file.empty() || dot == std::string_view::npos || file.substr(dot) != ".bmp") return {};
    const std::span<const std::uint8_t> body = archive_.entry(file);
    // A missing entry is not an error. Only an entry that is present but cannot be decoded throws,
    // and the message gives the lowercased file name.
    if (body.empty()) return {};
    try {
      return gfx::decodeBmp(body);
    } catch (const gfx::ImageError& e) {
      throw SkinError("Skin bitmap \"" + gfx::printableText(asciiLower(file)) + "\" cannot be read: " + e.what());
    }
  }

  Bitmap bitmapOf(std::string_view section, std::string_view key) const {
    return loadBitmap(ini_.readString(section, key, ""));
  }

  // -1 means not given. Any other value, negative ones included, becomes a colour as it is.
  static std::optional<ColorRef> givenColour(int value) {
    return value == -1 ? std::nullopt : std::optional<ColorRef>(ColorRef(value));
  }

  std::optional<ColorRef> colourText(std::string_view section, std::string_view key) const {
    return parseColourText(ini_.readString(section, key, ""));
  }

  // What every element of a section reads; frames are set by the caller.
  void readCommon(TDataSkinObject& o, std::string_view section, std::string_view imageKey, int tileAbove1) const {
    o.name = std::string(section);
    o.bitmap = bitmapOf(section, imageKey);
    o.style = integer(section, "Style", 0);
    o.leftWidth = margin(section, "LeftWidth", 0);
    o.rightWidth = margin(section, "RightWidth", 0);
    o.topHeight = margin(section, "TopHeight", 0);
    o.bottomHeight = margin(section, "BottomHeight", 0);
    o.transparent = integer(section, "Trans", 0) != 0;
    const int tile = integer(section, "Tile", 0);
    // Values above 1 become tileAbove1 (1 for the progress bar, 0 elsewhere) and negatives become
    // 0, so o.tile is always 0 or 1.
    o.tile = tile > 1 ? tileAbove1 : std::max(tile, 0);
    // These three are integers, for example "0x00FF00" or a decimal; the *2 colours below are
    // colour texts of three numbers.
    o.normalColour = givenColour(integer(section, "NormalColour", -1));
    o.mouseOverColour = givenColour(integer(section, "MouseOverColour", -1));
    o.pressedColour = givenColour(integer(section, "PressedColour", -1));
    o.normalColour2 = colourText(section, "NormalColour2");
    o.mouseOverColour2 = colourText(section, "MouseOverColour2");
    o.pressedColour2 = colourText(section, "PressedColour2");
  }

  void readWindowBorders() {
    const struct {
      TDataSkinBorder* border;
      const char* name;
      bool horizontal;  // top and bottom: the margins are left and right
    } borders[] = {{&s_.left, "Left", false}, {&s_.right, "Right", false}, {&s_.top, "Top", true}, {&s_.bottom, "Bottom", true}};
    for (const auto& b : borders) {
      const std::string n = b.name;
      TDataSkinBorder& e = *b.border;
      e.name = n;
      e.bitmap = bitmapOf("Personality", n);
      // Counts below 1, including negatives that extent lets through, become 1.
      e.frames = std::max(1, extent("Personality", n + "Frame", 1));
      // Capped at 1, so values above 1 count the same as 1; values below 1 are kept as given.
      e.tile = std::min(integer("Personality", n + "Stretch", 1), 1);
      // Window borders default to transparent, unlike readCommon, where Trans defaults to 0.
      e.transparent = integer("Personality", n + "Trans", 1) != 0;
      // The TopHeight and BotHeight keys give the leading and trailing margins: top and bottom for
      // the side borders, left and right for the Top and Bottom borders.
      const int first = margin("Personality", n + "TopHeight", 0);
      const int second = margin("Personality", n + "BotHeight", 0);
      (b.horizontal ? e.leftWidth : e.topHeight) = first;
      (b.horizontal ? e.rightWidth : e.bottomHeight) = second;
    }
  }

  void readColours() {
    SkinColours& c = s_.colours;
    c.value.fill(gfx::kColorNone);
    for (const ColourSlotSpec& slot : kColourSlots) {
      const std::size_t i = std::size_t(slot.slot);
      // ButtonFace is already filled because it comes earlier in kColourSlots. An absent Menubar
      // therefore follows the skin's ButtonFace, which may itself be the system fallback.
      const ColorRef fallback = slot.slot == ColourSlot::Menubar ? c[ColourSlot::ButtonFace] : slot.fallback;
      const std::optional<ColorRef> given = colourText("Colours", slot.key);
      c.value[i] = given.value_or(fallback);
      // given records whether the description had the key, so a skin colour can be told apart from
      // a system fallback.
      c.given[i] = given.has_value();
    }
    for (const std::string& section : s_.sectionNames)
      if (asciiUpper(section).starts_with("COLOUR"))
        s_.extraColours.push_back(
            colourText(section, "color").value_or(systemColour(gfx::SystemColor::WindowText)));
    // The loop above adds one extra colour for every section whose name starts with COLOUR in any
    // case, in section order. The [Colours] section counts too, giving its color key or the
    // WindowText fallback. The custom colours that follow are always ten, and a missing
    // Color0..Color9 key becomes white.
    for (int i = 0; i < 10; ++i)
      s_.customColours[std::size_t(i)] = colourText("Customcolors", "Color" + std::to_string(i)).value_or(kWhite);
  }

  // Takes a name that is already uppercased. "Buttons", which readButton reads, is not a caption
  // button, while names such as "Button1" are.
  static bool isCaptionButtonSection(const std::string& upper) {
    return upper.starts_with("BUTTON") && upper != "BUTTON" && upper != "BUTTONS" && upper != "BUTTON.RADIO" &&
           upper != "BUTTON.CHECKBOX";
  }

  void readCaptionButtons() {
    // The place of a maximise button with Visibility 2 is copied onto help buttons in later
    // sections. A help button listed before it keeps its own place.
    std::optional<std::pair<int, int>> maximisePlace;
    for (const std::string& section : s_.sectionNames) {
      if (!isCaptionButtonSection(asciiUpper(section))) continue;
      const int action = integer(section, "Action", -1);
      // A section without Action is kept only when its Visibility is 0; a missing Visibility (-1)
      // or any other value drops it.
      if (action == -1 && integer(section, "Visibility", -1) != 0) continue;
      TDataSkinSysButton b;
      b.name = section;
      b.action = action;
      b.align = integer(section, "Align", 0);
      b.x = offset(section, "Xcoord", 0);
      b.y = offset(section, "Ycoord", 0);
      b.visibility = integer(section, "Visibility", 0);
      // Buttons without an action default Visibility1 to -1; the others default to 0.
      b.visibility1 = integer(section, "Visibility1", action == -1 ? -1 : 0);
      b.combineOp = integer(section, "CombineOp", -1);
      b.frames = extent(section, "frame", 0);
      b.bitmap = bitmapOf(section, "ButtonImage");
      if (action == 1 && b.visibility == 2) {
        maximisePlace = {b.x, b.y};
      } else if (action == 4 && maximisePlace) {
        b.x = maximisePlace->first;
        b.y = maximisePlace->second;
      }
      // A frame count of 0, or none given, means the count is derived from the bitmap. Example: a
      // 60×20 strip gives 300 <= 380, so 3 frames; 80×20 gives 400 > 380, so 6. An empty bitmap,
      // or a button without an action, gets 6.
      if (b.frames == 0) {
        b.frames = 6;
        // A strip up to 3.8 times as wide as high holds three frames.
        if (!b.bitmap.isEmpty()) b.frames = 5 * b.bitmap.width() <= 19 * b.bitmap.height() ? 3 : 6;
        if (action < 0) b.frames = 6;
      }
      // Negative counts from the description become 1.
      b.frames = std::max(b.frames, 1);
      // The bitmap was loaded first so its size could decide the frame count; only then is it
      // dropped.
      if (action == 3 || action == 11) b.bitmap = {};  // the window's icon is drawn instead
      s_.captionButtons.push_back(std::move(b));
    }
    // Minimise, restore and close of a maximised MDI child, shown in the menu bar.
    const Bitmap mdi = bitmapOf("MDICONTROLS", "Image");
    // The image is split into 12 equal units, 4 per control, so control i covers units 4i..4i+3.
    // Without the image the three buttons are still added, with empty bitmaps and x = 0.
    const int unit = mdi.width() / 12;
    for (int i = 0; i < 3; ++i) {
      TDataSkinSysButton b;
      b.name = "MDICONTROLS";
      b.action = 7 + i;
      b.align = 100;
      b.visibility = b.visibility1 = 100;
      b.frames = 4;
      if (!mdi.isEmpty()) {
        b.bitmap = mdi.cropped(Rect::fromSize(i * 4 * unit, 0, 4 * unit, mdi.height()));
        // With a 16-pixel unit, x is 60, 40 and 20 for actions 7, 8 and 9.
        b.x = (unit + 4) * (3 - i);
      }
      s_.captionButtons.push_back(std::move(b));
    }
  }

  void readButton() {
    TDataSkinButton& b = s_.button;
    readCommon(b, "Buttons", "Bitmap", 0);
    // The push button always has five frames; its Frame key is not read.
    b.frames = 5;
    b.checkBitmap = bitmapOf("Buttons", "CheckButton");
    b.radioBitmap = bitmapOf("Buttons", "RadioButton");
    // A positive count from the description wins. Otherwise the count comes from the width, at 13
    // pixels per frame below 16 high and 16 pixels otherwise, and never fewer than 4. Example:
    // 104×13 gives 8, and an empty bitmap gives 4.
    const auto stateFrames = [](int given, const Bitmap& bitmap) {
      if (given > 0) return given;
      return std::max(4, bitmap.width() / (bitmap.height() < 16 ? 13 : 16));
    };
    b.checkFrames = stateFrames(extent("Buttons", "CheckButtonFrame", 0), b.checkBitmap);
    b.radioFrames = stateFrames(extent("Buttons", "RadioButtonFrame", 0), b.radioBitmap);
  }

  void readTitle() {
    TDataSkinTitle& t = s_.title;
    t.name = "Personality";
    t.bitmap = bitmapOf("Personality", "TextBack");
    t.frames = 2;
    t.textShift = offset("Personality", "TextShift", 0);
    t.textShiftVert = offset("Personality", "TextShiftVert", 0);
    t.textRightClip = offset("Personality", "TextRightClip", 0);
    t.textAlignment = integer("Personality", "TextAlignment", 0);
    t.textBackground = integer("Personality", "Textbackground", 0);
    t.textBackLeft = margin("Personality", "TXTBackleft", 0);
    t.textBackRight = margin("Personality", "TXTBackRight", 0);
    // The font height goes through offset, so it may be negative but stays within ±kMaxMeasure.
    t.fontHeight = offset("Fonts", "FontHeight", 14);
    t.activeText = rgbKeys("ActiveText").value_or(gfx::kColorNone);
    t.inactiveText = rgbKeys("InActiveText").value_or(gfx::kColorNone);
  }

  // A colour written as three keys prefix + R, G, B; absent unless all three are 0 or more.
  std::optional<ColorRef> rgbKeys(const std::string& prefix) const {
    const int r = integer("Personality", prefix + "R", -1);
    const int g = integer("Personality", prefix + "G", -1);
    const int b = integer("Personality", prefix + "B", -1);
    if (r < 0 || g < 0 || b < 0) return std::nullopt;
    // Channels above 255 are clamped, not refused.
    return gfx::makeColorRef(std::min(r, 255), std::min(g, 255), std::min(b, 255));
  }

  void readPlainElements() {
    for (const PlainElementSpec& spec : kPlainElements) {
      // A section that has keys but no non-empty Image value yields no element.
      if (!ini_.hasValue(spec.section, "Image")) continue;
      TDataSkinObject o;
      readCommon(o, spec.section, "Image", 0);
      switch (spec.rule) {
        case FrameRule::Description: o.frames = extent(spec.section, "Frame", 1); break;
        case FrameRule::Fixed: o.frames = spec.frames; break;
        case FrameRule::FrameCountKey: o.frames = extent(spec.section, "FrameCount", spec.frames); break;
        case FrameRule::FixedUnlessGiven: o.frames = extent(spec.section, "Frame", spec.frames); break;
      }
      // Whatever the rule, a count below 1 becomes 1.
      o.frames = std::max(o.frames, 1);
      // Tab pane margins are capped at 4 pixels.
      if (spec.element == SkinElement::TabPane)
        for (int* m : {&o.leftWidth, &o.topHeight, &o.rightWidth, &o.bottomHeight}) *m = std::min(*m, 4);
      s_.elements[std::size_t(spec.element)] = std::move(o);
    }
  }

  void readBorderElements() {
    for (const BorderElementSpec& spec : kBorderElements) {
      if (!ini_.hasValue(spec.section, spec.imageKey)) continue;
      TDataSkinBorder o;
      const bool progress = spec.element == SkinBorderElement::Progress;
      // Only the progress bar turns Tile values above 1 into tiling.
      readCommon(o, spec.section, spec.imageKey, progress ? 1 : 0);
      if (spec.secondKey) o.bitmap2 = bitmapOf(spec.section, spec.secondKey);
      // Apart from a progress bar with a non-zero Style, which keeps one frame, these use the
      // fixed count whatever the description says.
      o.frames = progress && o.style != 0 ? 1 : spec.frames;
      // The combo button's second bitmap is the mirror of its image.
      if (spec.element == SkinBorderElement::ComboButton && !o.bitmap.isEmpty()) o.bitmap2 = mirrored(o.bitmap);
      s_.borderElements[std::size_t(spec.element)] = std::move(o);
    }
  }

  void readMenuBar() {
    // The menu bar comes from [Personality] keys, not from a section of its own. TileMenu defaults
    // to 1 and is stored unclamped, and each cap defaults to 1 pixel.
    if (!ini_.hasValue("Personality", "menuBar")) return;
    TDataSkinObject o;
    o.name = "Personality";
    o.bitmap = bitmapOf("Personality", "menuBar");
    o.tile = integer("Personality", "TileMenu", 1);
    o.leftWidth = margin("Personality", "TileLeftMenu", 1);
    o.rightWidth = margin("Personality", "TileRightMenu", 1);
    o.frames = 2;
    s_.elements[std::size_t(SkinElement::MenuBar)] = std::move(o);
  }

  void readGroupBoxLabel() {
    if (!ini_.hasValue("GroupBox", "Image")) return;
    TDataSkinBoxLabel o;
    readCommon(o, "GroupBox", "Image", 0);
    o.frames = 1;
    o.backgroundAlignment = integer("GroupBox", "BackgroundAlignment", 0);
    o.backgroundLeftShift = offset("GroupBox", "BackgroundLeftShift", 0);
    o.backgroundRightShift = offset("GroupBox", "BackgroundRightShift", 0);
    s_.groupBox = std::move(o);
  }

  void addBuiltinTracks() {
    for (const auto element : {SkinElement::Track, SkinElement::TrackVert}) {
      auto& slot = s_.elements[std::size_t(element)];
      // A Track or TRACKVERT that the skin gives (one with an Image value) is kept; only a missing
      // one gets the built-in groove with 3-pixel margins.
      if (slot) continue;
      TDataSkinObject o;
      o.name = element == SkinElement::Track ? "Track" : "TRACKVERT";
      o.bitmap = builtinTrackBitmap(element == SkinElement::TrackVert);
      o.leftWidth = o.topHeight = o.rightWidth = o.bottomHeight = 3;
      slot = std::move(o);
    }
  }

  static Margins marginsOf(const TDataSkinObject& o) {
    return {o.leftWidth, o.topHeight, o.rightWidth, o.bottomHeight};
  }
  // Only tile == 1 tiles; every other value stretches.
  static Centre centreOf(const TDataSkinObject& o) { return o.tile == 1 ? Centre::Tile : Centre::Stretch; }

  // The sunken edge and the combo box button become one 50×21 picture per state: the edge,
  // the button at the right end with its arrow (from ExtraImages), and a see-through text area.
  void combineComboStrip() {
    auto& sunk = s_.elements[std::size_t(SkinElement::SunkEdge)];
    auto& combo = s_.borderElements[std::size_t(SkinBorderElement::ComboButton)];
    // Both elements are needed. Otherwise each stays as loaded, and buildComboArrow takes its
    // other path.
    if (!sunk || !combo) return;
    const TDataSkinObject* arrows = s_.element(SkinElement::ExtraImages);
    constexpr int kWidth = 50, kHeight = 21;
    // The button part is cxHScroll + 2 wide; e.g. 17 gives 19.
    const int w = env_.cxHScroll + 2;
    // The sunk edge's frame count sets the number of cells. combo and arrows are read with the
    // same k, so when either has fewer frames, its draws for the higher k fall outside its bitmap
    // and are skipped.
    const int frames = sunk->frames;
    // Starts filled with the key colour, so whatever is not painted stays see-through.
    Bitmap strip(kWidth * frames, kHeight, gfx::kKeyPixel);
    for (int k = 1; k <= frames; ++k) {
      const Rect cell = Rect::fromSize(kWidth * (k - 1), 0, kWidth, kHeight);
      drawNineSlice(strip, cell, sunk->bitmap, sunk->frameRect(k), marginsOf(*sunk), centreOf(*sunk),
                    sunk->transparent ? Blend::Transparent : Blend::Opaque);
      const Rect button{cell.right - w, 0, cell.right, kHeight};
      drawNineSlice(strip, button, combo->bitmap, combo->frameRect(k), marginsOf(*combo), centreOf(*combo),
                    Blend::Transparent);
      if (arrows) {
        const Rect glyph = arrows->frameRect(k);
        const Rect at = Rect::fromSize(button.left + (button.width() - glyph.width()) / 2,
                                       button.top + (button.height() - glyph.height()) / 2, glyph.width(), glyph.height());
        stretchCopy(strip, at, arrows->bitmap, glyph, Blend::Transparent);
      }
      // The text area is keyed again after drawing, so the edge's centre never shows there. It
      // covers columns from 2 up to one pixel short of the button, and rows 2..17.
      strip.fillRect({cell.left + 2, 2, cell.left + kWidth - 1 - w, 18}, gfx::kKeyPixel);
    }
    // The sunk edge's margins are read before they change below. The combo keeps the edge's
    // vertical margins and gets 2 on the left and the button width + 2 on the right.
    const Margins edge = marginsOf(*sunk);
    combo->bitmap = strip;
    combo->frames = frames;
    combo->style = 2;
    combo->leftWidth = 2;
    combo->topHeight = edge.top;
    combo->rightWidth = w + 2;
    combo->bottomHeight = edge.bottom;
    // The sunk edge becomes the mirrored strip, with the button at the left, so its horizontal
    // margins are swapped to match.
    sunk->bitmap = mirrored(strip);
    sunk->leftWidth = w + 2;
    sunk->rightWidth = 2;
  }

  void buildComboArrow() {
    const TDataSkinBorder* combo = s_.element(SkinBorderElement::ComboButton);
    if (!combo) return;
    TDataSkinObject arrow;
    arrow.name = "ComboxArrow";
    // Without a sunk edge the combo button was never combined, so its own picture is used, with
    // key pixels painted in the skin background colour.
    if (!s_.element(SkinElement::SunkEdge)) {
      arrow.bitmap = combo->bitmap;
      replaceKeyColour(arrow.bitmap, env_.colors->resolve(s_.background()));
    } else {
      // The combined strip (style 2): the arrow square at the right end of each frame.
      constexpr int kSize = 17;
      // Otherwise a 17×17 square is copied unscaled from each strip frame, from columns
      // frame.right - 19 to frame.right - 2 and rows 2..18.
      arrow.bitmap = Bitmap(kSize * combo->frames, kSize);
      for (int k = 1; k <= combo->frames; ++k) {
        const Rect frame = combo->frameRect(k);
        stretchCopy(arrow.bitmap, Rect::fromSize(kSize * (k - 1), 0, kSize, kSize), combo->bitmap,
                    {frame.right - 19, 2, frame.right - 2, 2 + kSize}, Blend::Opaque);
      }
    }
    arrow.frames = combo->frames;
    s_.elements[std::size_t(SkinElement::ComboxArrow)] = std::move(arrow);
  }

  // The colour the tool bar gradient is tuned to: a pixel of the caption, or the background.
  ColorRef sampleColour() const {
    const Bitmap& top = s_.top.bitmap;
    if (top.isEmpty()) return s_.background();
    // Samples a third of the way across and down the first stacked frame; readWindowBorders keeps
    // frames at 1 or more.
    return gfx::rgbFromPixel(top.pixel(top.width() / 3, (top.height() / s_.top.frames) / 3));
  }

  void buildToolbar() {
    const gfx::SystemColorTable& colors = *env_.colors;
    const Pixel s = colors.resolve(sampleColour());
    const int r = gfx::pixelRed(s), g = gfx::pixelGreen(s), b = gfx::pixelBlue(s);
    const int high = std::max({r, g, b}), low = std::min({r, g, b});
    // Saturation of a light sample; dark samples count as 200.
    const int m = high >= 160 ? roundHalfEven(255 * (high - low), high) : 200;
    const ColorRef sample = gfx::rgbFromPixel(s);
    // Saturated samples (m > 110) are mixed with white, keeping more of the sample the less
    // saturated it is: m 111 gives a = 70, m 200 gives 54, m 255 gives 45 (percent of sample).
    // Duller samples get 15 % grey and 85 % sample.
    const ColorRef bottom = m > 110 ? blendColours(sample, kWhite, (5625 - 25 * m) / 140 + 50, colors)
                                    : blendColours(0x808080, sample, 150, colors);
    // 15 % skin background and 85 % white. The gradient runs from this colour at the top down to
    // `bottom` over 40 rows.
    const ColorRef topColour = blendColours(s_.background(), kWhite, 150, colors);
    TDataSkinObject toolbar;
    toolbar.name = "Toolbar";
    toolbar.bitmap = Bitmap(10, 40);
    // A local cache used for one fill, since fillGradient takes one.
    GradientCache cache;
    fillGradient(toolbar.bitmap, toolbar.bitmap.bounds(), gfx::pixelFromRgb(topColour), gfx::pixelFromRgb(bottom),
                 GradientDirection::Vertical, cache);
    s_.elements[std::size_t(SkinElement::Toolbar)] = std::move(toolbar);
  }

  // References to the caller's archive, description name, parser and environment; build must
  // finish while they live.
  const TSkinReader& archive_;
  std::string_view descriptionName_;
  const TQuickIni& ini_;
  const SkinEnvironment& env_;
  SkinElements s_;
};

}  // namespace

SkinElements buildSkinElements(const TSkinReader& archive, const SkinEnvironment& env) {
  const std::optional<TSkinReader::Found> description = archive.entryContaining(".ini");
  if (!description) throw SkinError("Skin archive has no description (no entry name contains \".ini\")");
  // The entry's bytes are taken as text as they are. descriptionName_ views description->name,
  // which lives until build returns.
  const TQuickIni ini(std::string_view(reinterpret_cast<const char*>(description->body.data()), description->body.size()));
  return SkinBuilder(archive, description->name, ini, env).build();
}

SkinElements loadSkin(std::span<const std::uint8_t> skinFile, const SkinEnvironment& env) {
  // The reader holds the archive's entries only for this call. The returned elements keep their
  // own decoded bitmaps.
  TSkinReader reader;
  reader.load(skinFile);
  return buildSkinElements(reader, env);
}

}  // namespace dz::skin
