// The skin through dedozo-drive: window rectangles and frames printed, points of a window hovered
// and clicked, the classic look with --no-skin, and another skin file with --skin.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/tools/drive_fixture.h"

namespace dz::drive::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // The whole file is read as bytes; a file that cannot be opened reads as an empty string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SkinDriveTest : public DriveTest {
 protected:
  // The screen after the script ran.
  gfx::Bitmap ScreenAfter(std::string_view script, const skin::SkinChoice& skin = {}) {
    std::ostringstream out;
    Driver driver({kStart, 0, skin}, out);
    driver.Run(ParseScript(script));
    return driver.Host().screenshot();
  }
};

TEST_F(SkinDriveTest, MainWindowKeepsItsStoredClientAreaInsideTheSkinBorders) {
  // The four frame numbers add up to the outer size. Width 967 = client 956 + 5 + 6; height 571 =
  // client 533 + 33 + 5.
  EXPECT_THAT(Run("print frm_main:frame\nprint frm_main:rect\nprint frm_trade:frame\nprint frm_trade:rect\n"),
              ElementsAre("frm_main:frame: skinned 5 33 6 5", "frm_main:rect: 223 168 967 571 client 956 533",
                          "frm_trade:frame: unskinned", "frm_trade:rect: hidden"));
}

TEST_F(SkinDriveTest, TicketAndMessageBoxAreSkinnedWithTheirClientSizes) {
  // The order is confirmed with no quantity typed, so a message box opens. The ticket is 327 = 316
  // + 5 + 6 wide and 218 = 180 + 33 + 5 high, and answering OK hides the box.
  EXPECT_THAT(Run("click frm_main.btn_buy1\nprint frm_trade:frame\nprint frm_trade:rect\nclick frm_trade.btn_sure\n"
                  "print dialog\nprint dialog:frame\nanswer OK\nprint dialog:rect\n"),
              ElementsAre("frm_trade:frame: skinned 5 33 6 5", HasSubstr(" 327 218 client 316 180"),
                          "dialog: dedozo | 数量不能为0", "dialog:frame: skinned 5 33 6 5", "dialog:rect: hidden"));
}

TEST_F(SkinDriveTest, HoveringTheCloseButtonChangesItsPixels) {
  const std::string before = ::testing::TempDir() + "close_before.png";
  const std::string after = ::testing::TempDir() + "close_after.png";
  const std::string away = ::testing::TempDir() + "close_away.png";
  // The pointer starts away from the window's top right, moves over it at 953,14 (14 pixels left
  // of the right edge of the 967-wide window), then leaves again. The wait gives the hover state
  // time to settle before the last shot.
  Run("move frm_main @500,300\nshot " + before + "\nmove frm_main @953,14\nshot " + after +
      "\nmove frm_main @500,300\nwait 300\nshot " + away + "\n");
  EXPECT_NE(FileBytes(before), FileBytes(after));
  // Leaving the button must give back exactly the first picture, byte for byte.
  EXPECT_EQ(FileBytes(before), FileBytes(away));
}

TEST_F(SkinDriveTest, TheIconAndAltSpaceOpenTheSystemMenuWhoseCloseHidesTheTicket) {
  const std::string kSystemMenu = "menu: [Restore]|Move|Size|Minimize|Maximize|-|Close";
  // The first menu comes from the main window's icon. Alt+Space while the ticket is open gives a
  // menu whose bracketed items differ, and its Close hides only the ticket: the main window keeps
  // its skinned frame.
  EXPECT_THAT(Run("click frm_main @20,12\nprint menu\nkey Escape\nprint menu\nclick frm_main.btn_buy1\n"
                  "key Alt+Space\nprint menu\nchoose Close\nprint frm_trade:rect\nprint frm_main:frame\n"),
              ElementsAre(kSystemMenu, "menu: none", "menu: [Restore]|Move|[Size]|[Minimize]|[Maximize]|-|Close", "frm_trade:rect: hidden",
                          "frm_main:frame: skinned 5 33 6 5"));
}

TEST_F(SkinDriveTest, ClickingTheTicketsCloseButtonHidesTheTicket) {
  // 313 = 327 - 14: the same distance from the right edge as 953 is on the 967-wide main window.
  EXPECT_THAT(Run("click frm_main.btn_buy1\nprint frm_trade:rect\nclick frm_trade @313,14\nprint frm_trade:rect\n"),
              ElementsAre(HasSubstr("client 316 180"), "frm_trade:rect: hidden"));
}

TEST_F(SkinDriveTest, CornersOfTheSkinnedMainWindowShowTheDesktop) {
  const gfx::Bitmap skinned = ScreenAfter("wait 10\n");
  // {std::nullopt, true} is the no-skin choice that the --no-skin test also uses.
  const gfx::Bitmap classic = ScreenAfter("wait 10\n", {std::nullopt, true});
  // The main window's outer rectangle starts at (223, 168) either way.
  const gfx::Pixel desktop = skinned.pixel(10, 10);
  EXPECT_EQ(skinned.pixel(223, 168), desktop);
  // 223 + 966 is the last column of the 967-wide skinned window, so both top corners must show the
  // desktop.
  EXPECT_EQ(skinned.pixel(223 + 966, 168), desktop);
  // Inside the corner, one row down, the frame covers the desktop.
  EXPECT_NE(skinned.pixel(223 + 400, 168 + 1), desktop);
  // The classic frame has square corners, so its corner pixel is not desktop.
  EXPECT_NE(classic.pixel(223, 168), desktop);
}

TEST_F(SkinDriveTest, NoSkinGivesTheClassicFrame) {
  EXPECT_THAT(Run("print frm_main:frame\nprint frm_main:rect\n", kStart, {std::nullopt, true}),
              ElementsAre("frm_main:frame: unskinned", "frm_main:rect: 223 168 964 560 client 956 533"));
}

TEST_F(SkinDriveTest, ASkinFileThatCannotBeLoadedKeepsTheBuiltInSkin) {
  const std::string damaged = ::testing::TempDir() + "damaged.skn";
  std::ofstream(damaged, std::ios::binary) << "not a skin at all";
  // Two kinds of bad file: one whose folder does not exist, and one that exists but holds no skin.
  for (const std::string& path : {std::string("/nonexistent/dir/skin.skn"), damaged}) {
    EXPECT_THAT(Run("print frm_main:frame\n", kStart, {path, false}), ElementsAre("frm_main:frame: skinned 5 33 6 5"));
    EXPECT_THAT(skinProblem, HasSubstr(path));
    // The problem text must name the file and fit on one line.
    EXPECT_EQ(skinProblem.find('\n'), std::string::npos);
  }
}

TEST_F(SkinDriveTest, ASkinFileIsLoadedAtStart) {
  EXPECT_THAT(Run("print frm_main:frame\n", kStart, {DEDOZO_BINARY_DIR "/assets/skin/dedozo.skn", false}),
              ElementsAre("frm_main:frame: skinned 5 33 6 5"));
  EXPECT_EQ(skinProblem, "");
}

TEST_F(SkinDriveTest, TheSecondSkinChangesTheFrameAndKeepsTheClientSizes) {
  const skin::SkinChoice dark{DEDOZO_BINARY_DIR "/assets/skin/dedozo-dark.skn", false};
  // Both frames are wider here: 974 = 956 + 9 + 9 and 582 = 533 + 40 + 9. The ticket grows the
  // same way, 334 = 316 + 18 and 229 = 180 + 49, while both client sizes stay as they were.
  EXPECT_THAT(Run("print frm_main:frame\nprint frm_main:rect\nclick frm_main.btn_sell2\nprint frm_trade:frame\n"
                  "print frm_trade:rect\n",
                  kStart, dark),
              ElementsAre("frm_main:frame: skinned 9 40 9 9", "frm_main:rect: 223 168 974 582 client 956 533",
                          "frm_trade:frame: skinned 9 40 9 9", HasSubstr(" 334 229 client 316 180")));
  EXPECT_EQ(skinProblem, "");
  // Every pixel of the frame comes from the skin file: the caption differs from the first skin's.
  const gfx::Bitmap light = ScreenAfter("wait 10\n");
  const gfx::Bitmap darkScreen = ScreenAfter("wait 10\n", dark);
  // The strip compared is the first skin's caption: 967 wide and 33 high from the window's outer
  // corner.
  EXPECT_NE(light.cropped(gfx::Rect::fromSize(223, 168, 967, 33)), darkScreen.cropped(gfx::Rect::fromSize(223, 168, 967, 33)));
  // Its rounder corners are see-through too.
  EXPECT_EQ(darkScreen.pixel(224, 169), darkScreen.pixel(10, 10));
}

TEST_F(SkinDriveTest, PointStepsNeedAShownWindowAndAPoint) {
  // Point steps fail for a hidden ticket, a missing message box, a point without @, a point with
  // one number, and a property other than frame or rect.
  EXPECT_THAT(FailureOf("move frm_trade @1,1\n"), HasSubstr("frm_trade is not shown"));
  EXPECT_THAT(FailureOf("click dialog @1,1\n"), HasSubstr("no message box is open"));
  EXPECT_THAT(FailureOf("move frm_main 1,1\n"), HasSubstr("move FORM @X,Y"));
  EXPECT_THAT(FailureOf("move frm_main @1\n"), HasSubstr("is not a point"));
  EXPECT_THAT(FailureOf("print frm_main:size\n"), HasSubstr("not frame or rect"));
}

}  // namespace
}  // namespace dz::drive::testing
