/*
 * Each test builds a small skin file in memory and checks one group of loader rules on the
 * elements it yields. Bitmaps go in through add (encoded as 24-bit BMP) or addRaw (bytes as
 * given). load then appends the description as "skin.ini", packs and compresses the archive, and
 * passes it to loadSkin with the fixture's SkinEnvironment. Tests change env_ or entries_ before
 * calling load, and a test that loads several skins must clear entries_ between them.
 */
#include "skin/skin_loader.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/gfx/bmp.h"
#include "skin/lzh.h"
#include "skin/skin_error.h"

namespace dz::skin {
namespace {

using gfx::Bitmap;
using gfx::makePixel;

// Builds skin files from a description and named bitmaps, and loads them.
class SkinLoading : public testing::Test {
 protected:
  // Stored through encodeBmp24, so the loader decodes these entries the same way as the bitmaps of
  // a shipped skin.
  void add(const std::string& name, const Bitmap& b) { entries_.push_back({name, gfx::encodeBmp24(b)}); }
  void addRaw(const std::string& name, std::vector<std::uint8_t> body) { entries_.push_back({name, std::move(body)}); }

  // Works on a copy of entries_, so it can be called again with another description, and the
  // description always goes last under the name "skin.ini".
  SkinElements load(const std::string& description) {
    std::vector<ArchiveEntry> entries = entries_;
    entries.push_back({"skin.ini", std::vector<std::uint8_t>(description.begin(), description.end())});
    return loadSkin(compressSkinFile(buildSkinArchive(entries)), env_);
  }

  // Read only when load runs, so a test must set fields such as cxHScroll before calling load.
  SkinEnvironment env_;
  std::vector<ArchiveEntry> entries_;
};

// A w×h bitmap whose frame k (of `frames` side by side) is filled with shade 10·k.
Bitmap framed(int w, int h, int frames = 1) {
  // Frame k starts at k·w/frames and is w/frames wide, so for w = 90 and 2 frames the fills cover
  // columns 0–44 and 45–89.
  Bitmap b(w, h);
  for (int k = 0; k < frames; ++k) b.fillRect(gfx::Rect::fromSize(k * w / frames, 0, w / frames, h), makePixel(10 * (k + 1), 0, 0));
  return b;
}

TEST_F(SkinLoading, BitmapValuesNameEntries) {
  add("pane.bmp", framed(30, 30));
  // The first Image value is a full path with backslashes; the other three cover a name in the
  // wrong letter case, a name with no entry and a name without an extension.
  const SkinElements s = load(
      "[Tab.Pane]\r\nImage=C:\\skins\\dark\\pane.bmp\r\nLeftWidth=7\r\nTopHeight=2\r\nRightWidth=4\r\nBottomHeight=5\r\n"
      "[Headerbar]\r\nImage=pane.BMP\r\n"
      "[MenuItem]\r\nImage=absent.bmp\r\n"
      "[MenuBackground]\r\nImage=pane\r\n");
  const TDataSkinObject* pane = s.element(SkinElement::TabPane);
  ASSERT_TRUE(pane);
  EXPECT_EQ(pane->bitmap.size(), (gfx::Size{30, 30}));  // the part after the last backslash
  // Margins above 4 are used as 4.
  EXPECT_EQ(pane->leftWidth, 4);
  EXPECT_EQ(pane->topHeight, 2);
  EXPECT_EQ(pane->rightWidth, 4);
  EXPECT_EQ(pane->bottomHeight, 4);
  // ".BMP" is not ".bmp", a missing entry and a name without extension give empty bitmaps,
  // but the elements exist because their image key is given.
  for (SkinElement e : {SkinElement::Headerbar, SkinElement::MenuItem, SkinElement::MenuBackground}) {
    ASSERT_TRUE(s.element(e)) << elementName(e);
    EXPECT_TRUE(s.element(e)->bitmap.isEmpty()) << elementName(e);
  }
  EXPECT_FALSE(s.element(SkinElement::ScrollbarArrows));  // no section, no element
}

TEST_F(SkinLoading, FrameCountRules) {
  add("strip.bmp", framed(60, 10));
  // Some keys here are ignored on purpose: Scrollbar asks for 2 frames but still gets 23, and
  // MenuItem gets 5 with no Frame key. Tabs takes its second bitmap from the Border key.
  const SkinElements s = load(
      "[Scrollbar]\r\nImage=strip.bmp\r\nFrame=2\r\n"
      "[HorzScrollThumb]\r\nImage=strip.bmp\r\n"
      "[VertScrollThumb]\r\nImage=strip.bmp\r\nFrameCount=4\r\n"
      "[Headerbar]\r\nImage=strip.bmp\r\nFrame=3\r\n"
      "[MenuItem]\r\nImage=strip.bmp\r\n"
      "[Progress.Chunk]\r\nImage=strip.bmp\r\nFrame=6\r\n"
      "[Track]\r\nImage=strip.bmp\r\nFrame=0\r\n"
      "[Progress]\r\nBitmap=strip.bmp\r\nStyle=1\r\nTile=5\r\n"
      "[Tabs]\r\nImage=strip.bmp\r\nBorder=strip.bmp\r\nTile=5\r\n"
      "[UpDown.Vert]\r\nImage=strip.bmp\r\n");
  const struct {
    SkinElement e;
    int frames;
  } plain[] = {{SkinElement::ScrollbarArrows, 23}, {SkinElement::HorzScrollThumb, 3}, {SkinElement::VertScrollThumb, 4},
               {SkinElement::Headerbar, 3},       {SkinElement::MenuItem, 5},        {SkinElement::ProgressChunk, 6},
               {SkinElement::Track, 1}};  // a frame count below 1 would divide by zero: it is 1
  for (const auto& c : plain) {
    ASSERT_TRUE(s.element(c.e)) << elementName(c.e);
    EXPECT_EQ(s.element(c.e)->frames, c.frames) << elementName(c.e);
  }
  const TDataSkinBorder* progress = s.element(SkinBorderElement::Progress);
  ASSERT_TRUE(progress);
  EXPECT_EQ(progress->frames, 1);  // Style ≠ 0
  EXPECT_EQ(progress->tile, 1);    // its tile above 1 becomes 1 ...
  EXPECT_EQ(s.element(SkinBorderElement::Tabs)->tile, 0);  // ... other elements' become 0
  EXPECT_EQ(s.element(SkinBorderElement::Tabs)->frames, 5);
  // bitmap2 comes from the Border entry, so it has strip.bmp's width of 60.
  EXPECT_EQ(s.element(SkinBorderElement::Tabs)->bitmap2.width(), 60);
  // UpDown.Vert gets 8 frames although its section gives no frame count.
  EXPECT_EQ(s.element(SkinBorderElement::UpDownVert)->frames, 8);
  // TRACKVERT is missing: the built-in channel stands in.
  const TDataSkinObject* vert = s.element(SkinElement::TrackVert);
  ASSERT_TRUE(vert);
  EXPECT_EQ(vert->bitmap.size(), (gfx::Size{4, 16}));
  EXPECT_EQ(vert->frames, 1);
  // Checks only the sum of the margins, so any split of the 12 across the four sides passes.
  EXPECT_EQ(vert->leftWidth + vert->topHeight + vert->rightWidth + vert->bottomHeight, 12);
}

TEST_F(SkinLoading, WindowBordersButtonAndTitle) {
  add("top.bmp", framed(90, 40, 2));
  add("check.bmp", framed(130, 13));
  add("radio.bmp", framed(64, 16));
  // For the top border the TopTopHeight and TopBotHeight keys become its left and right margins
  // (30 and 40 below). InActiveTextG = -1 shows what happens when one channel of a colour is
  // negative.
  const SkinElements s = load(
      "[Personality]\r\nTop=top.bmp\r\nTopFrame=2\r\nTopStretch=3\r\nTopTopHeight=30\r\nTopBotHeight=40\r\n"
      "LeftTopHeight=33\r\nLeftBotHeight=13\r\nLeftTrans=0\r\n"
      "TextShift=60\r\nTextRightClip=82\r\nActiveTextR=255\r\nActiveTextG=255\r\nActiveTextB=255\r\n"
      "InActiveTextR=112\r\nInActiveTextG=-1\r\nInActiveTextB=122\r\n"
      "[Fonts]\r\nFontHeight=16\r\n"
      "[Buttons]\r\nCheckButton=check.bmp\r\nRadioButton=radio.bmp\r\nNormalColour=0x0000FF\r\nPressedColour=-1\r\n"
      "NormalColour2=1 2 3\r\n");
  EXPECT_EQ(s.top.frames, 2);
  EXPECT_EQ(s.top.tile, 1);  // stretch flags above 1 become 1
  EXPECT_TRUE(s.top.transparent);  // the default
  EXPECT_EQ((std::array{s.top.leftWidth, s.top.topHeight, s.top.rightWidth, s.top.bottomHeight}), (std::array{30, 0, 40, 0}));
  EXPECT_EQ((std::array{s.left.leftWidth, s.left.topHeight, s.left.rightWidth, s.left.bottomHeight}), (std::array{0, 33, 0, 13}));
  EXPECT_FALSE(s.left.transparent);
  EXPECT_TRUE(s.bottom.bitmap.isEmpty());
  EXPECT_EQ(s.button.frames, 5);
  EXPECT_EQ(s.button.checkFrames, 10);  // 130 ÷ 13 (height below 16)
  EXPECT_EQ(s.button.radioFrames, 4);   // 64 ÷ 16, at least 4
  // The same section takes a number ("0x0000FF" reads as 0xFF) for one key and colour text ("1 2
  // 3") for another. A value of -1 leaves the colour unset.
  EXPECT_EQ(s.button.normalColour, gfx::ColorRef(0xFF));
  EXPECT_FALSE(s.button.pressedColour);
  EXPECT_EQ(s.button.normalColour2, gfx::makeColorRef(1, 2, 3));
  EXPECT_FALSE(s.button.mouseOverColour2);
  EXPECT_EQ(s.title.textShift, 60);
  EXPECT_EQ(s.title.textRightClip, 82);
  EXPECT_EQ(s.title.fontHeight, 16);
  EXPECT_EQ(s.title.activeText, gfx::makeColorRef(255, 255, 255));
  EXPECT_EQ(s.title.inactiveText, gfx::kColorNone);  // set only when all three are 0 or more
}

TEST_F(SkinLoading, ColourTable) {
  // MenuText=bad cannot be parsed. Only [Colour1] has a "color" key; [COLOURSX] and [Customcolors]
  // have other bodies.
  const SkinElements s = load(
      "[Colours]\r\nButtonFace=224 224 224\r\nHilight=1,2,3\r\nMenuText=bad\r\n"
      "[Colour1]\r\ncolor=9 9 9\r\n[COLOURSX]\r\n[Customcolors]\r\nColor3=5 6 7\r\n");
  EXPECT_EQ(s.background(), gfx::makeColorRef(224, 224, 224));
  EXPECT_TRUE(s.colours.given[std::size_t(ColourSlot::ButtonFace)]);
  EXPECT_EQ(s.colours[ColourSlot::Hilight], gfx::makeColorRef(1, 2, 3));
  EXPECT_EQ(s.colours[ColourSlot::Menubar], gfx::makeColorRef(224, 224, 224));  // follows ButtonFace
  EXPECT_FALSE(s.colours.given[std::size_t(ColourSlot::Menubar)]);
  // An unparsable colour falls back to the system colour and is not marked as given.
  EXPECT_EQ(s.colours[ColourSlot::MenuText], gfx::systemColor(gfx::SystemColor::MenuText));
  EXPECT_FALSE(s.colours.given[std::size_t(ColourSlot::MenuText)]);
  EXPECT_EQ(s.colours[ColourSlot::ButtonShadow], gfx::clBtnShadow);
  // [Colours], [Colour1] and [COLOURSX] each give one extra colour.
  EXPECT_EQ(s.extraColours, (std::vector<gfx::ColorRef>{gfx::clWindowText, gfx::makeColorRef(9, 9, 9), gfx::clWindowText}));
  EXPECT_EQ(s.customColours[3], gfx::makeColorRef(5, 6, 7));
  // A custom slot the description leaves out keeps white.
  EXPECT_EQ(s.customColours[0], gfx::makeColorRef(255, 255, 255));
}

TEST_F(SkinLoading, CaptionButtons) {
  add("three.bmp", framed(57, 20, 3));  // 57 ÷ 20 ≤ 3.8: three frames
  add("wide.bmp", framed(80, 20));      // 4 ÷ 1 > 3.8: six frames
  add("mdi.bmp", framed(180, 15));
  // [Button.Hidden] gives only Xcoord and is dropped. [Buttons], [Button], [BUTTON.RADIO] and
  // [Button.Checkbox] hold no caption buttons, which the count of 7 confirms.
  const SkinElements s = load(
      "[Button.Max]\r\nAction=1\r\nAlign=1\r\nXcoord=42\r\nYcoord=4\r\nVisibility=2\r\nVisibility1=6\r\nButtonImage=three.bmp\r\n"
      "[Button.Help]\r\nAction=4\r\nAlign=1\r\nXcoord=99\r\nYcoord=99\r\nButtonImage=wide.bmp\r\n"
      "[Button.Icon]\r\nAction=3\r\nXcoord=14\r\nButtonImage=three.bmp\r\n"
      "[Button.Hidden]\r\nXcoord=1\r\n"
      "[Button.Shown]\r\nVisibility=0\r\nframe=2\r\n"
      "[Buttons]\r\n[Button]\r\n[BUTTON.RADIO]\r\n[Button.Checkbox]\r\nAction=0\r\n"
      "[MDICONTROLS]\r\nImage=mdi.bmp\r\n");
  ASSERT_EQ(s.captionButtons.size(), 7u);  // 4 from the description (Hidden skipped) + 3 MDI
  const TDataSkinSysButton& max = s.captionButtons[0];
  EXPECT_EQ(max.frames, 3);
  EXPECT_EQ(max.visibility1, 6);
  const TDataSkinSysButton& help = s.captionButtons[1];
  EXPECT_EQ(help.frames, 6);
  EXPECT_EQ(help.x, 42);  // the maximise button's place
  EXPECT_EQ(help.y, 4);
  const TDataSkinSysButton& icon = s.captionButtons[2];
  EXPECT_TRUE(icon.bitmap.isEmpty());  // the window's icon is drawn instead
  EXPECT_EQ(icon.visibility1, 0);
  const TDataSkinSysButton& shown = s.captionButtons[3];
  // With no Action key the action is -1, and Visibility1 is -1 too.
  EXPECT_EQ(shown.action, -1);
  EXPECT_EQ(shown.visibility1, -1);
  EXPECT_EQ(shown.frames, 2);
  for (int i = 0; i < 3; ++i) {
    const TDataSkinSysButton& b = s.captionButtons[std::size_t(4 + i)];
    EXPECT_EQ(b.action, 7 + i);
    EXPECT_EQ(b.align, 100);
    EXPECT_EQ(b.visibility, 100);
    EXPECT_EQ(b.frames, 4);
    // The frame side is 180 div 12 = 15, so four frames give a bitmap of 60×15.
    EXPECT_EQ(b.bitmap.size(), (gfx::Size{60, 15}));  // 4 · (180 div 12)
    // Step of frame side plus 4: x = 19·(3 − i) gives 57, 38 and 19.
    EXPECT_EQ(b.x, (15 + 4) * (3 - i));
  }
}

TEST_F(SkinLoading, ComboBoxStripAndArrow) {
  // A sunken edge of 4 frames of 20×22 and a combo button of 4 frames of 18×21, each frame a
  // different solid colour; the arrow glyphs are keyed except one pixel.
  Bitmap sunk(80, 22), button(72, 21), arrows(80, 16, gfx::kKeyPixel);
  for (int k = 0; k < 4; ++k) {
    sunk.fillRect(gfx::Rect::fromSize(20 * k, 0, 20, 22), makePixel(0, 0, 100 + k));
    button.fillRect(gfx::Rect::fromSize(18 * k, 0, 18, 21), makePixel(0, 200 + k, 0));
    arrows.setPixel(16 * k + 8, 8, makePixel(1, 2, 3));
  }
  add("sunk.bmp", sunk);
  add("button.bmp", button);
  add("arrows.bmp", arrows);
  env_.cxHScroll = 16;  // w = 18
  const SkinElements s = load(
      "[SunkEdge]\r\nImage=sunk.bmp\r\nLeftWidth=3\r\nTopHeight=3\r\nRightWidth=3\r\nBottomHeight=3\r\n"
      "[ComboButton]\r\nImage=button.bmp\r\n[ExtraImages]\r\nImage=arrows.bmp\r\n");
  const TDataSkinBorder& combo = *s.element(SkinBorderElement::ComboButton);
  // Four frames of 50 columns each. 50 − 17 = 33 places the 17-wide arrow cell at the right of
  // each frame.
  EXPECT_EQ(combo.bitmap.size(), (gfx::Size{200, 21}));
  EXPECT_EQ(combo.style, 2);
  EXPECT_EQ((std::array{combo.leftWidth, combo.topHeight, combo.rightWidth, combo.bottomHeight}), (std::array{2, 3, 20, 3}));
  EXPECT_EQ(combo.bitmap2.size(), (gfx::Size{72, 21}));  // the mirrored original
  for (int k = 0; k < 4; ++k) {
    const int x0 = 50 * k;
    EXPECT_EQ(combo.bitmap.pixel(x0, 0), makePixel(0, 0, 100 + k)) << k;         // edge
    EXPECT_EQ(combo.bitmap.pixel(x0 + 10, 10), gfx::kKeyPixel) << k;              // text area
    EXPECT_EQ(combo.bitmap.pixel(x0 + 40, 3), makePixel(0, 200 + k, 0)) << k;    // button
    // Pixel (8, 8) of arrow frame k lands at strip column 50k + 33 + 8 and row 2 + 8.
    EXPECT_EQ(combo.bitmap.pixel(x0 + 33 + 8, 2 + 8), makePixel(1, 2, 3)) << k;  // arrow centred on it
  }
  const TDataSkinObject& edge = *s.element(SkinElement::SunkEdge);
  // The SunkEdge element is replaced by the combo strip mirrored across its 200 columns, and its
  // margins are swapped to 20 and 2.
  EXPECT_EQ(edge.bitmap.pixel(199 - 40, 3), combo.bitmap.pixel(40, 3));  // mirrored strip
  EXPECT_EQ(edge.leftWidth, 20);
  EXPECT_EQ(edge.rightWidth, 2);
  const TDataSkinObject& arrow = *s.element(SkinElement::ComboxArrow);
  EXPECT_EQ(arrow.bitmap.size(), (gfx::Size{68, 17}));
  EXPECT_EQ(arrow.frames, 4);
  // The arrow frames are cut back out of the combo strip. Column 9 of arrow frame 2 (17·2 + 9 =
  // 43), row 8, reads strip column 100 + 31 + 9 = 140, row 10.
  EXPECT_EQ(arrow.bitmap.pixel(17 * 2 + 9, 8), combo.bitmap.pixel(100 + 31 + 9, 2 + 8));
}

// With no SunkEdge entry the arrow still gets 4 frames, and its key pixels take the ButtonFace
// colour instead of staying see-through.
TEST_F(SkinLoading, ComboArrowWithoutSunkenEdgeReplacesTheKey) {
  Bitmap button(8, 4, gfx::kKeyPixel);
  button.setPixel(0, 0, makePixel(9, 9, 9));
  add("button.bmp", button);
  const SkinElements s = load("[Colours]\r\nButtonFace=224 224 224\r\n[ComboButton]\r\nImage=button.bmp\r\n");
  const TDataSkinObject& arrow = *s.element(SkinElement::ComboxArrow);
  EXPECT_EQ(arrow.frames, 4);
  EXPECT_EQ(arrow.bitmap.pixel(0, 0), makePixel(9, 9, 9));
  EXPECT_EQ(arrow.bitmap.pixel(5, 3), makePixel(224, 224, 224));
}

// Expected colours worked out by hand from the tool bar rule. The gradient's division truncates
// toward zero, so its last line lands one above an end colour below the start (250).
TEST_F(SkinLoading, ToolbarGradientFollowsTheCaptionColour) {
  struct Case {
    gfx::Pixel sample;
    gfx::Pixel bottom;
  };
  const Case cases[] = {
      // m = round(255·100/200) = 128 (half to even), a = 2425 div 140 + 50 = 67: 151 185 218.
      {makePixel(100, 150, 200), makePixel(152, 186, 219)},
      // Dark: m = 200, a = 54: 144 150 155.
      {makePixel(50, 60, 70), makePixel(145, 151, 156)},
      // Grey: m = 0, Blend(0x808080, s, 150): 189.
      {makePixel(200, 200, 200), makePixel(190, 190, 190)},
  };
  for (const Case& c : cases) {
    // add appends, so each case starts from an empty archive holding one uniform top bitmap.
    entries_.clear();
    add("top.bmp", Bitmap(30, 20, c.sample));
    const SkinElements s = load("[Personality]\r\nTop=top.bmp\r\nTopFrame=2\r\n[Colours]\r\nButtonFace=224 224 224\r\n");
    const TDataSkinObject& toolbar = *s.element(SkinElement::Toolbar);
    ASSERT_EQ(toolbar.bitmap.size(), (gfx::Size{10, 40}));
    EXPECT_EQ(toolbar.bitmap.pixel(5, 0), makePixel(250, 250, 250));  // Blend(224, white, 150)
    EXPECT_EQ(toolbar.bitmap.pixel(5, 39), c.bottom);
  }
}

TEST_F(SkinLoading, BadContentFailsWithItsName) {
  // The bytes start with "BM" but are far too short to be a bitmap. The error must name the entry
  // in double quotes.
  addRaw("broken.bmp", {'B', 'M', 1, 2, 3});
  try {
    load("[Tab.Pane]\r\nImage=broken.bmp\r\n");
    ADD_FAILURE() << "a broken bitmap was accepted";
  } catch (const SkinError& e) {
    EXPECT_NE(std::string(e.what()).find("\"broken.bmp\""), std::string::npos) << e.what();
  }
  // An archive with no description fails to load. This call passes no SkinEnvironment.
  EXPECT_THROW(loadSkin(compressSkinFile(buildSkinArchive({{"a.bmp", {}}}))), SkinError);  // no description
}

}  // namespace
}  // namespace dz::skin
