// The game's windows have no menus of their own, but each captioned window has a system menu:
// opened with Alt+Space, read with print menu, chosen from with choose; and the pointer's
// shape over the game's controls.
#include "tests/tools/drive_fixture.h"

namespace dz::drive::testing {
namespace {

using ::testing::ElementsAre;

class DriveMenus : public DriveTest {};

TEST_F(DriveMenus, TheMainWindowsSystemMenuOpensWithAltSpaceAndCloses) {
  EXPECT_THAT(Run("print menu\nkey Alt+Space\nprint menu\nkey Escape\nprint menu\n"),
              ElementsAre("menu: none", "menu: [Restore]|Move|Size|Minimize|Maximize|-|Close", "menu: none"));
}

TEST_F(DriveMenus, ChoosingMaximizeFromTheSystemMenuChangesItsEntries) {
  EXPECT_THAT(Run("key Alt+Space\nchoose Maximize\nkey Alt+Space\nprint menu\nkey Escape\n"),
              ElementsAre("menu: Restore|[Move]|[Size]|Minimize|[Maximize]|-|Close"));
}

TEST_F(DriveMenus, TheGameGoesOnAsBeforeAfterAMenuWasCancelled) {
  // A right click over a control opens nothing (the game has no popup menus); the market ticks.
  const std::vector<std::string> plain = Run("tick 2\nprint frm_main\nprint frm_main.lv_Market\n");
  const std::vector<std::string> lines = Run(
      "rclick frm_main.lv_hold\nprint menu\nkey Alt+Space\nkey Escape\ntick 2\nprint frm_main\nprint frm_main.lv_Market\n");
  ASSERT_EQ(lines.size(), plain.size() + 1);
  EXPECT_EQ(lines[0], "menu: none");
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()), plain);
}

TEST_F(DriveMenus, ChoosingAnEntryThatIsNotThereOrDisabledFailsClearly) {
  EXPECT_EQ(FailureOf("choose Move\n"), "line 1: no menu is open");
  EXPECT_EQ(FailureOf("key Alt+Space\nchoose Nothing\n"), "line 2: no open menu has an entry 'Nothing'");
  EXPECT_EQ(FailureOf("key Alt+Space\nchoose Restore\n"), "line 2: the menu entry 'Restore' is disabled");
}

TEST_F(DriveMenus, ThePointerTakesTheShapeOfWhatItIsOver) {
  EXPECT_THAT(Run("print frm_main.spl1:cursor\nprint frm_main.spl2:cursor\nprint frm_main.btn_buy1:cursor\n"
                  "click frm_main.btn_buy1\nprint frm_trade.edt_vol:cursor\n"),
              ElementsAre("frm_main.spl1:cursor: vsplit", "frm_main.spl2:cursor: hsplit",
                          "frm_main.btn_buy1:cursor: arrow", "frm_trade.edt_vol:cursor: ibeam"));
}

}  // namespace
}  // namespace dz::drive::testing
