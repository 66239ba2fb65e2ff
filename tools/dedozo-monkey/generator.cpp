/*
 * Produces the monkey's script blocks for the game program by inspecting the live forms and
 * message boxes, and turns random rolls into script lines. NextBlock decides what the screen is
 * waiting for and hands off to one helper per situation; those helpers share the single Dice, so
 * every roll consumes state, and the order of rolls fixes the output for a given seed. Before any
 * click or double click is emitted, the file-local helpers confirm with the window system that the
 * target would actually get it. When no target passes, a helper falls back to another step.
 */
#include "tools/dedozo-monkey/generator.h"

#include <algorithm>
#include <array>

#include "framework/list_view.h"
#include "framework/win_control.h"
#include "platform/controls/control_messages.h"
#include "tools/dedozo-drive/targets.h"

namespace dz::monkey {
namespace {

constexpr std::array<const char*, 3> kForms = {"frm_main", "frm_trade", "Form3"};
constexpr std::array<const char*, 8> kOrderButtons = {"btn_buy1", "btn_sell1", "btn_buy2", "btn_sell2",
                                                      "btn_exe2", "btn_buy3",  "btn_sell3", "btn_exe3"};
constexpr std::array<const char*, 11> kKeys = {"Enter", "Escape", "Tab",  "Backspace", "Delete", "Left",
                                               "Right", "Up",     "Down", "Home",      "End"};

// Every name other than the first two maps to the game-over form, which is what "Form3" relies on.
fw::TCustomForm* FormNamed(ui::GameProgram& program, std::string_view name) {
  if (name == "frm_main") return &program.MainForm();
  if (name == "frm_trade") return &program.TradeForm();
  return &program.GameOverForm();
}

// The window a click at the control's centre should reach: its own, or for a control without a
// window its parent's.
wm::Hwnd WindowOf(fw::TControl& control) {
  // A windowed control receives clicks on its own handle. An empty Hwnd for an orphan control
  // makes SeenAt report false.
  if (auto* windowed = fw::As<fw::TWinControl>(&control)) return windowed->Handle();
  return control.Parent() != nullptr ? control.Parent()->Handle() : wm::Hwnd{};
}

gfx::Point Centre(const fw::TControl& control) {
  // The half sizes are client coordinates, so a 100×40 client area gives (50, 20) before
  // conversion to the screen.
  return control.ClientToScreen({control.ClientWidth() / 2, control.ClientHeight() / 2});
}

// Whether a click at `screen` reaches the control (or a child of it), and not a window over it.
bool SeenAt(ui::GameProgram& program, fw::TControl& control, gfx::Point screen) {
  wm::WindowSystem& ws = program.Application().Windows();
  const wm::Hwnd expected = WindowOf(control);
  const wm::Hwnd hit = ws.windowFromPoint(screen);
  // A hit on a child window still counts, so clicking a control made of inner windows is accepted.
  return control.Showing() && expected && (hit == expected || ws.isChild(expected, hit));
}

bool SeenAtCentre(ui::GameProgram& program, fw::TControl& control) { return SeenAt(program, control, Centre(control)); }

// Whether the list's rows can be double-clicked anywhere: the ticket, which stays on top, is
// not over any part of it.
bool RowsInSight(ui::GameProgram& program, fw::TListView& list) {
  wm::WindowSystem& ws = program.Application().Windows();
  fw::TCustomForm& ticket = program.TradeForm();
  if (!list.Showing()) return false;
  // The whole window rectangles are compared, so any overlap at all rules out every row, even rows
  // the ticket does not cover.
  return !ticket.Visible() || !ws.windowRect(ticket.Handle()).intersects(ws.windowRect(list.Handle()));
}

// Whether a double click on row `row` reaches the list (the driver presses the row's centre),
// and not what lies beyond a list made small or partly hidden.
bool RowShown(ui::GameProgram& program, fw::TListView& list, int row) {
  gfx::Rect r;
  // The list fills `r` with the row's rectangle in client coordinates.
  program.Application().Windows().sendMessage(list.Handle(), controls::LVM_GETITEMRECT, wm::WParam(row),
                                              wm::pointerToLParam(&r));
  // The right edge is clamped to the client width, so a row wider than the list is pressed within
  // the visible part. A centre below the client height means the row is scrolled out or cut off.
  const gfx::Point centre{(r.left + std::min(r.right, list.ClientWidth())) / 2, (r.top + r.bottom) / 2};
  return centre.y < list.ClientHeight() && SeenAt(program, list, list.ClientToScreen(centre));
}

}  // namespace

std::uint64_t Dice::Next() {
  // The state moves forward on every call and the result is a mix of it, so each roll depends only
  // on the seed and the number of rolls made before it.
  std::uint64_t z = (fState += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

bool IsIdle(const Block& block) {
  for (const std::string& line : block) {
    // An empty block counts as idle.
    if (!line.starts_with("wait ") && !line.starts_with("tick")) return false;
  }
  return true;
}

Block Generator::NextBlock(ui::GameProgram& program) {
  const std::string dialog = drive::Targets(program.Application()).DialogLine();
  // An open message box takes precedence over any form, and the game-over dialog over the ticket.
  // Each situation still leaves room for an unrelated step.
  if (dialog != "dialog: none") return fDice.Chance(75) ? AnswerMessageBox(dialog) : AnyStep(program);
  if (program.GameOverForm().Visible()) return fDice.Chance(60) ? GameOverDialog(program) : AnyStep(program);
  if (program.TradeForm().Visible()) {
    const int roll = fDice.Below(100);
    if (roll < 60) return OnTicket();
    if (roll < 80) return PassTime(program);
    return fDice.Chance(50) ? OnMainWindow(program) : AnyStep(program);
  }
  const int roll = fDice.Below(100);
  if (roll < 30) return PassTime(program);
  if (roll < 85) return OnMainWindow(program);
  return AnyStep(program);
}

Block Generator::AnswerMessageBox(const std::string& dialogLine) {
  // Only a box whose line contains this text is offered Yes or No. Every other box gets OK.
  const bool yesNo = dialogLine.find("再来一局") != std::string::npos;
  // Out of six rolls, one is Enter, one is Escape followed by a print to show what remains, and
  // four are explicit answers.
  switch (fDice.Below(6)) {
    case 0: return {"key Enter"};
    case 1: return {"key Escape", "print dialog"};
    default:
      if (!yesNo) return {"answer OK"};
      return {fDice.Chance(60) ? "answer Yes" : "answer No"};
  }
}

Block Generator::GameOverDialog(ui::GameProgram& program) {
  switch (fDice.Below(5)) {
    case 0: return {"answer 取消"};
    case 1: return {ClickAnywhere(program, "click")};
    default: return {"answer 好的", "print frm_main.lbl_rate"};
  }
}

Block Generator::OnTicket() {
  Block block;
  // Three rolls in nine edit the quantity. The last two of the nine confirm the order, pressing
  // btn1 first half of the time. Every branch ends by printing the quantity, so the script records
  // the effect.
  switch (fDice.Below(9)) {
    case 0:
    case 1:
    case 2: {
      block.push_back("click frm_trade.edt_vol");
      // Delete or Backspace up to four times before typing exercises text that has been partly
      // erased.
      if (fDice.Chance(60)) {
        for (int i = fDice.Between(1, 4); i > 0; --i) block.push_back(fDice.Chance(50) ? "key Delete" : "key Backspace");
      }
      if (fDice.Chance(30)) block.push_back("key Home");
      block.push_back("type " + TypedText());
      if (fDice.Chance(30)) block.push_back(KeyLine());
      break;
    }
    case 3:
      // One press: with the quantity emptied the spinner reports a conversion error, whose box
      // would lie over the spinner for a second press.
      block.push_back("click frm_trade.ud_vol");
      break;
    case 4: block.push_back("click frm_trade.btn1"); break;
    case 5: block.push_back("click frm_trade.btn_cancel"); break;
    case 6: block.push_back(KeyLine()); break;
    default:
      if (fDice.Chance(50)) block.push_back("click frm_trade.btn1");
      block.push_back("click frm_trade.btn_sure");
      break;
  }
  block.push_back("print frm_trade.edt_vol");
  return block;
}

Block Generator::OnMainWindow(ui::GameProgram& program) {
  ui::Tfrm_main& main = program.MainForm();
  switch (fDice.Below(10)) {
    case 0:
    case 1:
    case 2: {
      // The rolled index covers all eight order buttons.
      const std::string button = std::string("frm_main.") + kOrderButtons[std::size_t(fDice.Below(8))];
      // substr(9) drops the "frm_main." prefix so the bare control name can be looked up on the
      // form.
      fw::TControl& control = *fw::As<fw::TControl>(main.FindComponent(button.substr(9)));
      if (!SeenAtCentre(program, control)) return AnyStep(program);  // the ticket covers it
      return {"click " + button, "print frm_trade"};
    }
    case 3: {
      const int rows = main.lv_hold->Items().Count();
      // Below(0) is not allowed, so an empty list keeps row 0 and then goes to AnyStep.
      const int row = rows == 0 ? 0 : fDice.Below(rows);
      if (rows == 0 || !RowsInSight(program, *main.lv_hold) || !RowShown(program, *main.lv_hold, row)) {
        return AnyStep(program);
      }
      return {"dblclick frm_main.lv_hold " + std::to_string(row), "print frm_trade"};
    }
    case 4: {
      // Row -1 is emitted only when the list is at least 150 pixels high. Rows -1 and 0 both print
      // Chart1.
      const int row = fDice.Between(-1, 2);
      if (!RowsInSight(program, *main.lv_Market) || (row < 0 && main.lv_Market->ClientHeight() < 150) ||
          (row >= 0 && !RowShown(program, *main.lv_Market, row))) {
        return AnyStep(program);
      }
      return {"dblclick frm_main.lv_Market " + std::to_string(row),
              "print frm_main.Chart" + std::to_string(std::max(row, 0) + 1)};
    }
    case 5:
      if (!SeenAtCentre(program, *main.trckbr1)) return AnyStep(program);
      // After the click, a key moves the track bar, and lbl5 is printed.
      return {"click frm_main.trckbr1", KeyLine(), "print frm_main.lbl5"};
    case 6: return {Drag(program)};
    default: return AnyStep(program);
  }
}

Block Generator::AnyStep(ui::GameProgram& program) {
  switch (fDice.Below(8)) {
    case 0: return {"type " + TypedText()};
    case 1: return {KeyLine()};
    case 2: return {ClickAnywhere(program, "dblclick")};
    case 3: return {"print dialog"};
    default: return {ClickAnywhere(program, "click")};
  }
}

Block Generator::PassTime(ui::GameProgram& program) {
  // One tick at a time: a day that ends in bankruptcy stops the timer, and a "tick N" step still
  // waiting for more days would then fail. Many days pass as the time they take.
  const fw::TTimer& timer = *program.MainForm().tmr1;
  // Once the timer has stopped, for example after bankruptcy, only plain waits of up to five
  // seconds are generated.
  if (!timer.Enabled() || fDice.Chance(25)) return {"wait " + std::to_string(fDice.Between(0, 5000))};
  // A long stretch of 20 to 160 days comes up in 8% of rolls. Otherwise 1 to 6 days.
  const int days = fDice.Chance(8) ? fDice.Between(20, 160) : fDice.Between(1, 6);
  if (days == 1 || fDice.Chance(30)) return {"tick"};
  // The product is taken in 64 bits because 160 days times the interval could exceed an int. For
  // example, 6 days at 1000 ms gives "wait 6000".
  return {"wait " + std::to_string(std::int64_t(days) * timer.Interval())};
}

std::string Generator::TypedText() {
  static const std::vector<std::string> kTexts = {
      "0",    "00",   "05",     "7",  "12",        "999",  "2147483647", "2147483648", "99999999999999999999",
      "abc",  "x",    "买卖",   "行权一二三", "-1", "1.5",  "1e3",        "12a3",       "1 2",
      "Ⅻ",   "１２", "0000000000000000000000000000001"};
  // Small numbers are common valid quantities. The list adds zeros, overflow edges, non-digits and
  // full-width forms.
  if (fDice.Chance(40)) return std::to_string(fDice.Between(1, 60));
  return fDice.Pick(kTexts);
}

std::string Generator::KeyLine() { return std::string("key ") + kKeys[std::size_t(fDice.Below(int(kKeys.size())))]; }

std::string Generator::ClickAnywhere(ui::GameProgram& program, const char* verb) {
  std::vector<std::string> targets;
  for (const char* formName : kForms) {
    fw::TCustomForm& form = *FormNamed(program, formName);
    if (!form.Showing()) continue;
    // Index -1 stands for the form itself, which comes before its components. Components that are
    // not controls are skipped.
    for (int i = -1; i < form.ComponentCount(); ++i) {
      auto* control = i < 0 ? &form : fw::As<fw::TControl>(form.Components(i));
      if (control == nullptr || !SeenAtCentre(program, *control)) continue;
      targets.push_back(i < 0 ? std::string(formName) : std::string(formName) + "." + control->Name());
    }
  }
  // When nothing visible can be clicked, the step only prints the dialog.
  if (targets.empty()) return "print dialog";
  return std::string(verb) + " " + fDice.Pick(targets);
}

std::string Generator::Drag(ui::GameProgram& program) {
  ui::Tfrm_main& main = program.MainForm();
  for (int attempt = 0; attempt < 8; ++attempt) {
    const int which = fDice.Below(3);
    fw::TControl& control = which == 0   ? *fw::As<fw::TControl>(main.FindComponent("spl1"))
                            : which == 1 ? *fw::As<fw::TControl>(main.FindComponent("spl2"))
                                         : static_cast<fw::TControl&>(*main.trckbr1);
    // spl1 is dragged only vertically. spl2 and the track bar are dragged mostly sideways with a
    // small vertical wobble.
    const int dx = which == 0 ? 0 : fDice.Between(-200, 200);
    const int dy = which == 0 ? fDice.Between(-150, 150) : fDice.Between(-3, 3);
    if (!SeenAtCentre(program, control)) continue;
    return "drag frm_main." + control.Name() + " " + std::to_string(dx) + " " + std::to_string(dy);
  }
  // After eight hidden picks, the block prints lbl5 and does not drag.
  return "print frm_main.lbl5";
}

}  // namespace dz::monkey
