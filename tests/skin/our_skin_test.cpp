// The skin we ship (assets/skin, drawn and packed at build time): its archive has the layout of
// the embedded skin, and loading it builds every element with the frame counts and margins the
// painters expect.
#include <gtest/gtest.h>

#include <map>

#include "platform/gfx/bmp.h"
#include "skin/embedded_skin.h"
#include "skin/lzh.h"
#include "skin/skin_error.h"
#include "skin/skin_loader.h"

namespace dz::skin {
namespace {

// The archive is decoded and the elements built once for the whole suite. Every test reads the
// same two objects, so a test that changed them would change what the later tests see.
class OurSkin : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    reader_ = new TSkinReader;
    // Must load before buildSkinElements, which reads the elements out of the loaded reader.
    reader_->load(embeddedSkinFile());
    skin_ = new SkinElements(buildSkinElements(*reader_));
  }
  static void TearDownTestSuite() {
    // Deletes in the reverse order of creation, so the elements go before the reader they were
    // built from.
    delete skin_;
    delete reader_;
  }
  // Set only in SetUpTestSuite. Tests dereference these without checking.
  static TSkinReader* reader_;
  static SkinElements* skin_;
};
TSkinReader* OurSkin::reader_ = nullptr;
SkinElements* OurSkin::skin_ = nullptr;

TEST_F(OurSkin, ArchiveHoldsThirtyEightBitmapsOfTheListedSizesAndTheDescription) {
  EXPECT_EQ(reader_->version(), 40000);
  // 39 names: the 38 bitmaps listed below plus the description.
  ASSERT_EQ(reader_->names().size(), 39u);
  // Bitmap sizes by entry, as the painters expect them.
  const std::map<std::string, gfx::Size> sizes = {
      {"top.bmp", {199, 66}},        {"bottom.bmp", {57, 5}},         {"left.bmp", {5, 58}},
      {"right.bmp", {6, 56}},        {"menubar.bmp", {312, 46}},      {"dialog.bmp", {300, 300}},
      {"button.bmp", {280, 22}},     {"checkbox.bmp", {156, 13}},     {"radio.bmp", {104, 13}},
      {"progress.bmp", {172, 17}},   {"tabborder.bmp", {100, 100}},   {"tabs.bmp", {330, 20}},
      {"statusbar.bmp", {72, 22}},   {"combobutton.bmp", {72, 21}},   {"sunkedge.bmp", {460, 22}},
      {"extraimages.bmp", {80, 16}}, {"headerbar.bmp", {380, 20}},    {"scrollbar.bmp", {368, 16}},
      {"hscroll.bmp", {96, 16}},     {"vscroll.bmp", {64, 18}},       {"hthumb.bmp", {168, 16}},
      {"vthumb.bmp", {64, 24}},      {"mdicontrols.bmp", {180, 15}},  {"groupbox.bmp", {35, 25}},
      {"toolbarback.bmp", {500, 50}}, {"toolbars.bmp", {240, 46}},    {"minimise.bmp", {57, 20}},
      {"maximise.bmp", {57, 20}},    {"close.bmp", {57, 20}},         {"restore.bmp", {57, 20}},
      {"menuitem.bmp", {620, 34}},   {"menuback.bmp", {128, 128}},    {"thumbdown.bmp", {55, 21}},
      {"thumbhorz.bmp", {55, 21}},   {"updownhorz.bmp", {120, 16}},   {"updownvert.bmp", {120, 16}},
      {"updownhorzglyph.bmp", {48, 7}}, {"updownvertglyph.bmp", {56, 6}},
  };
  // A duplicate key in the initializer would collapse silently, since std::map keeps the first, so
  // the count guards the table itself.
  ASSERT_EQ(sizes.size(), 38u);
  for (const auto& [name, size] : sizes) {
    const auto body = reader_->entry(name);
    // An empty body means the entry is missing, and it is caught here before decodeBmp is handed
    // nothing.
    ASSERT_FALSE(body.empty()) << name;
    EXPECT_EQ(gfx::decodeBmp(body).size(), size) << name;
  }
  // The description is found by its extension, and only then is its exact name checked.
  const auto description = reader_->entryContaining(".ini");
  ASSERT_TRUE(description);
  EXPECT_EQ(description->name, "dedozo.ini");
}

TEST_F(OurSkin, WindowFrameCaptionAndColours) {
  const SkinElements& s = *skin_;
  struct Border {
    // A reference into the shared skin, so the table compares the loaded borders themselves and
    // copies nothing.
    const TDataSkinBorder& b;
    int frames, left, top, right, bottom;
  };
  const Border borders[] = {{s.top, 2, 82, 0, 98, 0}, {s.left, 1, 0, 33, 0, 13}, {s.right, 1, 0, 33, 0, 13}, {s.bottom, 1, 0, 0, 0, 0}};
  for (const Border& c : borders) {
    EXPECT_EQ(c.b.frames, c.frames) << c.b.name;
    // Compared as whole arrays, so a mismatch prints all four margins at once.
    EXPECT_EQ((std::array{c.b.leftWidth, c.b.topHeight, c.b.rightWidth, c.b.bottomHeight}),
              (std::array{c.left, c.top, c.right, c.bottom}))
        << c.b.name;
    EXPECT_EQ(c.b.tile, 0) << c.b.name;  // stretch flag 0: tiled
    EXPECT_FALSE(c.b.bitmap.isEmpty()) << c.b.name;
  }
  // Rounded top corners are see-through.
  EXPECT_TRUE(gfx::isKeyColor(s.left.bitmap.pixel(0, 0)));
  // right.bmp is 6 wide, so x = 5 is its outer column. Together with (0, 0) on the left bitmap
  // this is the top outer pixel of each side.
  EXPECT_TRUE(gfx::isKeyColor(s.right.bitmap.pixel(5, 0)));

  EXPECT_EQ(s.title.textShift, 60);
  EXPECT_EQ(s.title.textRightClip, 82);
  EXPECT_EQ(s.title.textAlignment, 0);
  EXPECT_EQ(s.title.fontHeight, 16);
  EXPECT_EQ(s.title.activeText, gfx::makeColorRef(255, 255, 255));
  EXPECT_EQ(s.title.inactiveText, gfx::makeColorRef(112, 112, 122));
  EXPECT_EQ(s.background(), gfx::makeColorRef(224, 224, 224));

  const TDataSkinObject& menu = *s.element(SkinElement::MenuBar);
  EXPECT_EQ(menu.frames, 2);
  EXPECT_EQ(menu.tile, 1);
  EXPECT_EQ(menu.leftWidth, 8);
  EXPECT_EQ(menu.rightWidth, 2);

  // button.bmp is 280×22, so 5 frames are 56 columns each.
  EXPECT_EQ(s.button.frames, 5);
  EXPECT_EQ((std::array{s.button.leftWidth, s.button.topHeight, s.button.rightWidth, s.button.bottomHeight}), (std::array{5, 5, 5, 5}));
  EXPECT_TRUE(s.button.transparent);
  // Matches width divided by height for the 156×13 checkbox strip: 156 ÷ 13 = 12. The 104×13 radio
  // strip gives 104 ÷ 13 = 8.
  EXPECT_EQ(s.button.checkFrames, 12);
  EXPECT_EQ(s.button.radioFrames, 8);
}

TEST_F(OurSkin, CaptionButtons) {
  struct Expected {
    int action, align, x, y, visibility, visibility1, frames;
    bool hasBitmap;
  };
  // The order is that of captionButtons. Minimise.bmp is 57×20 and 57 ÷ 20 is below 3.8, hence 3
  // frames. The last three are the MDI controls at x = 19·(3 − i), from 180 div 12 = 15 plus 4.
  const Expected expected[] = {
      {2, 1, 61, 4, 8, 0, 3, true},     // minimise
      {1, 1, 42, 4, 2, 6, 3, true},     // maximise
      {0, 1, 23, 4, 0, 0, 3, true},     // close
      {1, 1, 42, 4, 1, 0, 3, true},     // restore
      {3, 0, 14, 6, 0, 0, 6, false},    // the window icon
      {7, 100, 57, 0, 100, 100, 4, true}, {8, 100, 38, 0, 100, 100, 4, true}, {9, 100, 19, 0, 100, 100, 4, true},
  };
  // The size is asserted first so that captionButtons[i] below stays in range.
  ASSERT_EQ(skin_->captionButtons.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const TDataSkinSysButton& b = skin_->captionButtons[i];
    const Expected& e = expected[i];
    EXPECT_EQ((std::array{b.action, b.align, b.x, b.y, b.visibility, b.visibility1, b.frames}),
              (std::array{e.action, e.align, e.x, e.y, e.visibility, e.visibility1, e.frames}))
        << b.name;
    EXPECT_EQ(!b.bitmap.isEmpty(), e.hasBitmap) << b.name;
  }
}

TEST_F(OurSkin, EveryElementWithItsFrameCount) {
  const struct {
    SkinElement e;
    int frames;
  } plain[] = {{SkinElement::StatusBarEdges, 3}, {SkinElement::TabPane, 1},         {SkinElement::ToolBars, 5},
               {SkinElement::SunkEdge, 4},       {SkinElement::ExtraImages, 5},     {SkinElement::Headerbar, 5},
               {SkinElement::MenuItem, 5},       {SkinElement::MenuBackground, 1},  {SkinElement::ScrollbarArrows, 23},
               {SkinElement::HorzScroll, 4},     {SkinElement::VertScroll, 4},      {SkinElement::HorzScrollThumb, 4},
               {SkinElement::VertScrollThumb, 4}, {SkinElement::ThumbHorz, 5},      {SkinElement::ThumbDown, 5},
               {SkinElement::Track, 1},          {SkinElement::TrackVert, 1},       {SkinElement::ComboxArrow, 4},
               {SkinElement::Toolbar, 1}};
  for (const auto& c : plain) {
    const TDataSkinObject* e = skin_->element(c.e);
    ASSERT_TRUE(e) << elementName(c.e);
    EXPECT_EQ(e->frames, c.frames) << elementName(c.e);
    ASSERT_FALSE(e->bitmap.isEmpty()) << elementName(c.e);
    // Every frame is equally wide. For example, scrollbar.bmp is 368 wide, and 368 ÷ 23 = 16.
    EXPECT_EQ(e->bitmap.width() % e->frames, 0) << elementName(c.e) << ": frames are equal";
  }
  // The 23 arrow frames are 16×16.
  EXPECT_EQ(skin_->element(SkinElement::ScrollbarArrows)->frameRect(23), (gfx::Rect{352, 0, 368, 16}));
  const struct {
    SkinBorderElement e;
    int frames;
  } borders[] = {{SkinBorderElement::Progress, 2}, {SkinBorderElement::Tabs, 5}, {SkinBorderElement::ComboButton, 4},
                 {SkinBorderElement::UpDownHorz, 8}, {SkinBorderElement::UpDownVert, 8}};
  for (const auto& c : borders) {
    const TDataSkinBorder* e = skin_->element(c.e);
    ASSERT_TRUE(e) << elementName(c.e);
    EXPECT_EQ(e->frames, c.frames) << elementName(c.e);
  }
  // The combo box strip of 50×21 frames, and the glyphs beside the up-down buttons.
  const TDataSkinBorder& combo = *skin_->element(SkinBorderElement::ComboButton);
  // combobutton.bmp is only 72×21, so the loader builds this wider strip of four 50-column frames.
  EXPECT_EQ(combo.bitmap.size(), (gfx::Size{200, 21}));
  EXPECT_EQ(combo.style, 2);
  // Each second bitmap has the size of a separate packed entry: updownhorzglyph 48×7,
  // updownvertglyph 56×6 and tabborder 100×100.
  EXPECT_EQ(skin_->element(SkinBorderElement::UpDownHorz)->bitmap2.size(), (gfx::Size{48, 7}));
  EXPECT_EQ(skin_->element(SkinBorderElement::UpDownVert)->bitmap2.size(), (gfx::Size{56, 6}));
  EXPECT_EQ(skin_->element(SkinBorderElement::Tabs)->bitmap2.size(), (gfx::Size{100, 100}));
  ASSERT_TRUE(skin_->groupBox);
  EXPECT_EQ(skin_->groupBox->frames, 1);
  // Absent from our skin: the progress chunk, the group box edge and four track bar thumbs.
  for (SkinElement e : {SkinElement::ProgressChunk, SkinElement::GroupBoxEdge, SkinElement::ThumbVert, SkinElement::ThumbLeft,
                        SkinElement::ThumbRight, SkinElement::ThumbUp})
    EXPECT_FALSE(skin_->element(e)) << elementName(e);
}

// Our skin with one line of its description changed, as a damaged file would have it: a number
// no window can hold is refused with the description's name, the key and the value.
TEST_F(OurSkin, NumbersBeyondWhatAWindowCanHoldAreRefusedNamingTheKey) {
  const auto description = reader_->entryContaining(".ini");
  ASSERT_TRUE(description);
  // Copied so each case can edit its own copy of the untouched text.
  const std::string text(description->body.begin(), description->body.end());
  struct Case {
    const char* section;  // the line is changed inside this section
    const char* from;
    const char* to;
    const char* message;  // nothing: accepted
  };
  // The margin cases mark the edge: 16384 is accepted and 16385 refused. Hex text is quoted in the
  // error as it was written.
  const Case cases[] = {
      {"[Buttons]", "LeftWidth=5", "LeftWidth=2147483647", "[Buttons] LeftWidth = 2147483647 is outside"},
      {"[Buttons]", "TopHeight=5", "TopHeight=16385", "[Buttons] TopHeight = 16385 is outside"},
      {"[Button.Close]", "Ycoord=4", "Ycoord=2147483647", "[Button.Close] Ycoord = 2147483647 is outside"},
      {"[Button.Close]", "Xcoord=23", "Xcoord=-2147483648", "[Button.Close] Xcoord = -2147483648 is outside"},
      {"[Button.Close]", "Xcoord=23", "Xcoord=0x7FFFFFFF", "[Button.Close] Xcoord = 0x7FFFFFFF is outside"},
      {"[Buttons]", "LeftWidth=5", "LeftWidth=16384", nullptr},
      {"[Buttons]", "LeftWidth=5", "LeftWidth=-7", nullptr},  // a negative margin counts as 0
  };
  for (const Case& c : cases) {
    std::string changed = text;
    // The search starts at the section header, so a key with the same text in an earlier section
    // is left alone. A missing section makes both finds return npos, and the assertion catches it.
    const std::size_t at = changed.find(c.from, changed.find(c.section));
    ASSERT_NE(at, std::string::npos) << c.from;
    changed.replace(at, std::string_view(c.from).size(), c.to);
    std::vector<ArchiveEntry> entries;
    // The archive is rebuilt in its original order with every entry as it was, except the
    // description.
    for (std::size_t i = 0; i < reader_->names().size(); ++i) {
      const auto body = reader_->body(i);
      const bool isDescription = reader_->names()[i] == description->name;
      entries.push_back({reader_->names()[i], isDescription ? std::vector<std::uint8_t>(changed.begin(), changed.end())
                                                            : std::vector<std::uint8_t>(body.begin(), body.end())});
    }
    // Packed and compressed like a real skin file, so the whole load path runs.
    const std::vector<std::uint8_t> file = compressSkinFile(buildSkinArchive(entries));
    if (!c.message) {
      EXPECT_NO_THROW(loadSkin(file)) << c.to;
      continue;
    }
    try {
      loadSkin(file);
      // Reached only when loadSkin did not throw.
      ADD_FAILURE() << c.to << " was accepted";
    } catch (const SkinError& e) {
      const std::string message = e.what();
      // The message must quote the description's name in double quotes.
      EXPECT_NE(message.find("\"" + description->name + "\""), std::string::npos) << message;
      EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace dz::skin
