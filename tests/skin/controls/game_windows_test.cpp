// The game's own windows with their controls skinned: every control of the skinned families
// gets its painter, the rest keep their look, and the game still works through them. Writes
// pictures of the skinned windows to <build>/skin-controls-<window>.png.
#include <gtest/gtest.h>

#include <string>

#include "platform/controls/control_messages.h"
#include "platform/gfx/png.h"
#include "platform/host/headless/headless_host.h"
#include "skin/controls/skin_control.h"
#include "skin/embedded_skin.h"
#include "skin/skin_loader.h"
#include "ui/game_program.h"

namespace dz::skin {
namespace {

// Members are built in declaration order: the headless host first, then the window system
// reference taken from it, then the game program on that window system, then the skin loaded from
// the embedded file. Moving program or ws above host would use them before they exist.
class SkinnedGameWindowsTest : public ::testing::Test {
 protected:
  // settings.elements must point at the loaded skin before any Skin call. The main form is shown
  // and pending work drained so its controls have handles to hook.
  SkinnedGameWindowsTest() {
    settings.elements = &elements;
    program.MainForm().Show();
    host.processPending();
  }

  // Pending work is drained after skinning so its repaints land on the surfaces before hooks or
  // pixels are checked. The caller owns the returned skinning and can releaseAll it.
  std::unique_ptr<ControlSkinning> Skin(fw::TCustomForm& form) {
    auto skinning = skinControls(ws, form.Handle(), &form, settings);
    host.processPending();
    return skinning;
  }
  // A control counts as hooked only when it answers kSkinQueryMessage with 1. A name that finds no
  // window control fails the test instead of reading as unhooked.
  bool Hooked(fw::TComponent& form, const char* name) {
    auto* control = fw::As<fw::TWinControl>(form.FindComponent(name));
    EXPECT_NE(control, nullptr) << name;
    return control != nullptr && ws.sendMessage(control->Handle(), kSkinQueryMessage) == 1;
  }
  // The form's whole surface bitmap is written, frame included, after pending paints are drained.
  void Shoot(fw::TCustomForm& form, const std::string& name) {
    host.processPending();
    const wm::Hwnd h = form.Handle();
    gfx::writePngFile(*ws.surfaceBitmap(h), std::string(DEDOZO_BINARY_DIR) + "/skin-controls-" + name + ".png");
  }

  host::HeadlessHost host;
  wm::WindowSystem& ws = host.windows();
  ui::GameProgram program{ws};
  SkinElements elements = loadSkin(embeddedSkinFile());
  ControlSkinSettings settings;
};

TEST_F(SkinnedGameWindowsTest, TheMainWindowsControlsGetTheirPainters) {
  ui::Tfrm_main& main = program.MainForm();
  auto skinning = Skin(main);
  for (const char* name : {"btn_buy1", "btn_sell1", "btn_buy2", "btn_sell2", "btn_exe2", "btn_buy3", "btn_sell3",
                           "btn_exe3", "lv_Market", "lv_hold", "trckbr1", "stat1", "grp2"}) {
    EXPECT_TRUE(Hooked(main, name)) << name;
  }
  // Panels and the charts are recoloured, never hooked.
  for (const char* name : {"pnl1", "pnl2", "pnl3", "pnl4", "Chart1", "Chart2", "Chart3"}) {
    EXPECT_FALSE(Hooked(main, name)) << name;
    // Panels and charts stay unhooked but take the skin's unresolved background colour as their
    // Color.
    EXPECT_EQ(fw::As<fw::TControl>(main.FindComponent(name))->Color(), elements.background()) << name;
  }
  Shoot(main, "main");
  // After releaseAll the sampled controls no longer answer the skin query.
  skinning->releaseAll();
  for (const char* name : {"btn_buy1", "lv_hold", "trckbr1"}) EXPECT_FALSE(Hooked(main, name)) << name;
}

TEST_F(SkinnedGameWindowsTest, TheTicketIsSkinnedAndStillTrades) {
  ui::Tfrm_main& main = program.MainForm();
  ui::Tfrm_trade& ticket = program.TradeForm();
  auto mainSkinning = Skin(main);
  // Buy one lot of the futures through the skinned buttons.
  const gfx::Point buy = main.btn_buy1->ClientToScreen({main.btn_buy1->Width() / 2, main.btn_buy1->Height() / 2});
  host.click(buy);
  host.processPending();
  ASSERT_TRUE(ticket.Visible());
  // The ticket is skinned only once it is visible; the main form's skinning does not cover it.
  auto ticketSkinning = Skin(ticket);
  for (const char* name : {"btn_sure", "btn_cancel", "cbb1", "edt_Price", "edt_vol", "ud_vol"}) {
    EXPECT_TRUE(Hooked(ticket, name)) << name;
  }
  Shoot(ticket, "ticket");
  ticket.edt_vol->SetText("1");
  const gfx::Point sure = ticket.btn_sure->ClientToScreen({ticket.btn_sure->Width() / 2, ticket.btn_sure->Height() / 2});
  host.click(sure);
  host.processPending();
  EXPECT_FALSE(ticket.Visible());
  // Confirming one lot hides the ticket and leaves exactly one row in the hold list.
  EXPECT_EQ(ws.sendMessage(main.lv_hold->Handle(), controls::LVM_GETITEMCOUNT), 1);
}

}  // namespace
}  // namespace dz::skin
