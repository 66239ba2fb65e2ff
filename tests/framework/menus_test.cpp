// Menus of the framework: a form's main menu and a control's popup menu read from a layout,
// driven by real injected input in the headless host (the bar, submenus, right clicks, the
// menu key, Enter), CM_MENUCHANGED on every change of the main menu, and the layout round trip.
#include "framework/button.h"
#include "framework/layout_writer.h"
#include "framework/menus.h"
#include "framework/panel.h"
#include "tests/framework/form_fixture.h"

namespace dz::fw::testing {
namespace {

// Form1 shows mnuMain as its bar, and pnl1 uses pmEdit. The tests rely on this item order. File
// holds Open, a separator and a disabled Quit. Grid is checked, a radio item and the default.
// pmEdit holds Copy, a hidden item and Paste. Every OnClick is bound to AnyClick, which records
// "click <name>" in form->calls.
constexpr const char* kMenuForm = R"(object Form1: TTestForm
  Left = 100
  Top = 80
  Width = 400
  Height = 300
  Caption = 'menus'
  Menu = mnuMain
  object pnl1: TPanel
    Left = 20
    Top = 20
    Width = 200
    Height = 150
    PopupMenu = pmEdit
    object btn1: TButton
      Left = 10
      Top = 10
      Width = 80
      Height = 24
      Caption = 'go'
    end
  end
  object mnuMain: TMainMenu
    object miFile: TMenuItem
      Caption = '&File'
      object miOpen: TMenuItem
        Caption = '&Open'
        ShortCut = 'Ctrl+O'
        OnClick = AnyClick
      end
      object miLine: TMenuItem
        Caption = '-'
      end
      object miQuit: TMenuItem
        Caption = '&Quit'
        Enabled = False
        OnClick = AnyClick
      end
    end
    object miView: TMenuItem
      Caption = '&View'
      object miGrid: TMenuItem
        Caption = '&Grid'
        Checked = True
        RadioItem = True
        Default = True
        Tag = 7
        OnClick = AnyClick
      end
    end
  end
  object pmEdit: TPopupMenu
    object miCopy: TMenuItem
      Caption = '&Copy'
      OnClick = AnyClick
    end
    object miHidden: TMenuItem
      Caption = 'Hidden'
      Visible = False
      OnClick = AnyClick
    end
    object miPaste: TMenuItem
      Caption = '&Paste'
      OnClick = AnyClick
    end
  end
end
)";

// Lists a menu's entries as the window system holds them, with each separator shown as "-". A
// handle the menu table does not know gives the single entry "dead menu", so a stale handle fails
// the comparison visibly.
std::vector<std::string> Texts(const wm::WindowSystem& ws, wm::Hmenu menu) {
  std::vector<std::string> out;
  const std::vector<wm::MenuItem>* items = ws.menus().items(menu);
  if (items == nullptr) return {"dead menu"};
  for (const wm::MenuItem& item : *items) out.push_back(item.isSeparator() ? "-" : item.text);
  return out;
}

class Menus : public FormTest {
 protected:
  // Every test starts from a freshly made form.
  void SetUp() override { form = &Make(kMenuForm); }

  // The bar is looked up on each call because changes to the main menu rebuild it.
  wm::Hmenu Bar() { return ws.menu(form->Handle()); }
  // Clicks an entry of the newest open menu window (run as a step of the menu loop).
  std::function<void()> ClickEntry(int position) {
    // The menu window must already be open when this step runs. It clicks the middle of the
    // entry's rectangle. The position counts shown entries, separators included.
    return [this, position] {
      const std::vector<wm::Hwnd> open = ws.openMenuWindows();
      ASSERT_FALSE(open.empty());
      const std::optional<gfx::Rect> r = ws.menuItemRect(open.back(), position);
      ASSERT_TRUE(r);
      host.click({(r->left + r->right) / 2, (r->top + r->bottom) / 2});
    };
  }
  std::function<void()> Key(wm::VirtualKey k) {
    return [this, k] { host.pressKey(k); };
  }
  // The steps are queued before the click so they are in place when the menu loop started by that
  // click runs them. processPending then handles whatever the loop left.
  void ClickBarItem(int index, std::initializer_list<std::function<void()>> steps) {
    for (const auto& s : steps) host.addStep(s);
    const std::vector<gfx::Rect> items = ws.menuBarItemRects(form->Handle());
    ASSERT_GT(int(items.size()), index);
    const gfx::Rect r = items[std::size_t(index)];
    host.click({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    host.processPending();
  }
  void RightClick(const TControl& c, std::initializer_list<std::function<void()>> steps) {
    for (const auto& s : steps) host.addStep(s);
    // The point is in pnl1's client coordinates. pnl1 is 200 × 150, so (150, 100) lies inside it.
    // btn1 covers (10, 10) to (90, 34), so the point is not on the button.
    host.click(At(c, gfx::Point{150, 100}), wm::MouseButton::Right);
    host.processPending();
  }

  TTestForm* form = nullptr;
};

TEST_F(Menus, TheFormsWindowShowsTheMainMenuBuiltFromTheItems) {
  const wm::Hmenu bar = Bar();
  ASSERT_TRUE(ws.menus().isMenu(bar));
  EXPECT_EQ(Texts(ws, bar), (std::vector<std::string>{"&File", "&View"}));
  const wm::Hmenu file = ws.menus().item(bar, 0, wm::MenuBy::Position)->submenu;
  // The shortcut is added to the caption after a tab. The item whose caption is '-' becomes a
  // separator entry.
  EXPECT_EQ(Texts(ws, file), (std::vector<std::string>{"&Open\tCtrl+O", "-", "&Quit"}));
  // Quit has Enabled = False, which shows as MF_GRAYED. Open is enabled and has no kMenuUnusable
  // bit set.
  EXPECT_TRUE(ws.menus().item(file, 2, wm::MenuBy::Position)->flags & wm::MF_GRAYED);
  EXPECT_FALSE(ws.menus().item(file, 0, wm::MenuBy::Position)->flags & wm::kMenuUnusable);
  const wm::Hmenu view = ws.menus().item(bar, 1, wm::MenuBy::Position)->submenu;
  const unsigned grid = ws.menus().item(view, 0, wm::MenuBy::Position)->flags;
  // Checked, RadioItem and Default each map to one of these three flags.
  EXPECT_EQ(grid & (wm::MF_CHECKED | wm::MF_RADIOCHECK | wm::MF_DEFAULT),
            wm::MF_CHECKED | wm::MF_RADIOCHECK | wm::MF_DEFAULT);
  EXPECT_EQ(Get<TMenuItem>(*form, "miGrid").Tag(), 7);
  // The bar takes room from the client area, above it.
  EXPECT_EQ(ws.menuBarItemRects(form->Handle()).size(), 2u);
  // The client origin lies below the top of the bar items, so the bar takes room above the client
  // area.
  EXPECT_GT(form->ClientOrigin().y, ws.menuBarItemRects(form->Handle())[0].top);
}

TEST_F(Menus, AClickOnTheBarThenOnAnItemRunsItsOnClick) {
  // Bar entry 0 opens File, and entry 0 of File is Open.
  ClickBarItem(0, {ClickEntry(0)});
  EXPECT_EQ(form->calls, (std::vector<std::string>{"click miOpen"}));
  // Another menu of the bar, by the keys this time.
  ClickBarItem(1, {Key(wm::VK_DOWN), Key(wm::VK_RETURN)});
  EXPECT_EQ(form->calls, (std::vector<std::string>{"click miOpen", "click miGrid"}));
  // The disabled item and the separator cannot be chosen.
  ClickBarItem(0, {ClickEntry(2), ClickEntry(1), Key(wm::VK_ESCAPE), Key(wm::VK_ESCAPE)});
  EXPECT_EQ(form->calls.size(), 2u);
  EXPECT_FALSE(ws.inMenuLoop());
}

TEST_F(Menus, ARightClickOpensThePopupMenuAndTheChosenItemRuns) {
  TPanel& panel = Get<TPanel>(*form, "pnl1");
  // The hidden item is left out: the second entry is Paste.
  RightClick(panel, {ClickEntry(1)});
  EXPECT_EQ(form->calls, (std::vector<std::string>{"click miPaste"}));
  // Down then Return chooses Copy, so the first Down lands on the first shown entry.
  RightClick(panel, {Key(wm::VK_DOWN), Key(wm::VK_RETURN)});
  EXPECT_EQ(form->calls, (std::vector<std::string>{"click miPaste", "click miCopy"}));
  // PopupComponent is the control whose right click opened the menu.
  EXPECT_EQ(Get<TPopupMenu>(*form, "pmEdit").PopupComponent(), &panel);
  // Escape chooses nothing.
  RightClick(panel, {Key(wm::VK_ESCAPE)});
  EXPECT_EQ(form->calls.size(), 2u);
  EXPECT_FALSE(ws.inMenuLoop());
}

// btn1 has no PopupMenu, so the menu key shows pnl1's menu. The focus change is processed before
// the key is pressed so that the key goes to btn1.
TEST_F(Menus, TheMenuKeyOnAControlWithoutAMenuOpensItsParentsMenu) {
  auto& button = Get<TButton>(*form, "btn1");
  button.SetFocus();
  host.processPending();
  host.addStep(Key(wm::VK_DOWN));
  host.addStep(Key(wm::VK_RETURN));
  host.pressKey(wm::VK_APPS);
  host.processPending();
  EXPECT_EQ(form->calls, (std::vector<std::string>{"click miCopy"}));
  EXPECT_EQ(Get<TPopupMenu>(*form, "pmEdit").PopupComponent(), &Get<TPanel>(*form, "pnl1"));
}

TEST_F(Menus, PopupOpensAtAPointAndRaisesOnPopup) {
  auto& menu = Get<TPopupMenu>(*form, "pmEdit");
  int popups = 0;
  menu.OnPopup = [&](TObject*) { ++popups; };
  host.addStep([&] {
    const std::vector<wm::Hwnd> open = ws.openMenuWindows();
    ASSERT_EQ(open.size(), 1u);
    // The popup window's top-left corner sits at the point given to Popup.
    EXPECT_EQ(ws.windowRect(open[0]).left, 300);
    EXPECT_EQ(ws.windowRect(open[0]).top, 200);
  });
  // Up on opening lands on the last shown entry, Paste.
  host.addStep(Key(wm::VK_UP));
  host.addStep(Key(wm::VK_RETURN));
  menu.Popup(300, 200);
  host.processPending();
  // OnPopup ran exactly once for the one Popup call.
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(form->calls, (std::vector<std::string>{"click miPaste"}));
}

TEST_F(Menus, EveryChangeOfTheMainMenuTellsTheFormAndRebuildsTheBar) {
  int changes = 0;
  // The hook counts CM_MENUCHANGED and still passes every message on. It captures the local
  // counter by reference, so the original procedure is put back at the end.
  const TWndMethod inherited = form->WindowProc;
  form->WindowProc = [&](TMessage& m) {
    if (m.Msg == CM_MENUCHANGED) ++changes;
    inherited(m);
  };
  auto& open = Get<TMenuItem>(*form, "miOpen");
  auto& file = Get<TMenuItem>(*form, "miFile");
  // The File menu is fetched anew each time because the bar is rebuilt on every change.
  auto fileMenu = [&] { return ws.menus().item(Bar(), 0, wm::MenuBy::Position)->submenu; };

  open.SetCaption("&Open...");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Texts(ws, fileMenu())[0], "&Open...\tCtrl+O");
  // Setting the caption it already has sends no message.
  open.SetCaption("&Open...");  // no change, no message
  EXPECT_EQ(changes, 1);
  open.SetEnabled(false);
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(ws.menus().item(fileMenu(), 0, wm::MenuBy::Position)->flags & wm::MF_GRAYED);
  open.SetEnabled(true);
  EXPECT_EQ(changes, 3);

  auto* save = new TMenuItem(form);
  save->SetCaption("&Save");
  save->OnClick = [&](TObject*) { form->calls.push_back("save"); };
  // Index 1 puts Save between Open and the separator. The insertion counts as one change.
  file.Insert(1, *save);
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(Texts(ws, fileMenu()), (std::vector<std::string>{"&Open...\tCtrl+O", "&Save", "-", "&Quit"}));
  // The rebuilt bar still runs the items.
  ClickBarItem(0, {ClickEntry(1)});
  EXPECT_EQ(form->calls, (std::vector<std::string>{"save"}));

  // Freeing the item takes it out of File, which counts as one change.
  TComponent::Free(save);  // freeing an item takes it out
  EXPECT_EQ(changes, 5);
  EXPECT_EQ(Texts(ws, fileMenu()), (std::vector<std::string>{"&Open...\tCtrl+O", "-", "&Quit"}));
  // Changes to the popup menu are not the form's menu.
  Get<TMenuItem>(*form, "miCopy").SetCaption("Copy &all");
  EXPECT_EQ(changes, 5);
  // Taking the menu away removes the bar.
  form->SetMenu(nullptr);
  EXPECT_EQ(changes, 6);
  EXPECT_FALSE(Bar());
  form->WindowProc = inherited;
}

TEST_F(Menus, FreeingTheMenuLeavesTheFormWithoutOne) {
  // Freeing a menu that the form or a control refers to clears that reference.
  TComponent::Free(&Get<TMainMenu>(*form, "mnuMain"));
  EXPECT_EQ(form->Menu(), nullptr);
  EXPECT_FALSE(Bar());
  TComponent::Free(&Get<TPopupMenu>(*form, "pmEdit"));
  EXPECT_EQ(Get<TPanel>(*form, "pnl1").PopupMenu(), nullptr);
  // A right click without a menu does nothing.
  host.click(At(Get<TPanel>(*form, "pnl1")), wm::MouseButton::Right);
  host.processPending();
  EXPECT_FALSE(ws.inMenuLoop());
}

TEST_F(Menus, AnOwnerDrawnMenuIsMeasuredAndDrawnThroughItsItems) {
  auto& menu = Get<TPopupMenu>(*form, "pmEdit");
  auto& copy = Get<TMenuItem>(*form, "miCopy");
  // Turning on owner draw sets MF_OWNERDRAW on every entry of the menu's handle.
  menu.SetOwnerDraw(true);
  const wm::Hmenu handle = menu.Handle(ws);
  for (const wm::MenuItem& item : *ws.menus().items(handle)) EXPECT_TRUE(item.flags & wm::MF_OWNERDRAW);
  // Copy's measure handler sets its size. The height must match exactly, but only a lower bound is
  // checked for the width.
  copy.OnMeasureItem = [](TObject*, TCanvas&, int& width, int& height) {
    width = 150;
    height = 30;
  };
  std::vector<bool> drawnSelected;
  // Records whether each draw was in the selected state, then fills Copy red.
  copy.OnDrawItem = [&](TObject*, TCanvas& canvas, Rect r, bool selected) {
    drawnSelected.push_back(selected);
    canvas.Brush().SetColor(clRed);
    canvas.FillRect(r);
  };
  const gfx::Pixel highlight = ws.settings().colors().pixel(gfx::SystemColor::Highlight);
  // In the first step nothing is selected yet, so Copy shows its own red fill. Up then selects
  // Paste, which has no draw handler of its own.
  host.addStep([&] {
    const wm::Hwnd open = ws.openMenuWindows().back();
    const gfx::Rect first = *ws.menuItemRect(open, 0);
    EXPECT_EQ(first.height(), 30);
    EXPECT_GE(first.width(), 150);
    // OR-ing in 0xFF000000 sets the top byte of the screen pixel, so the comparison with makePixel
    // ignores that byte.
    EXPECT_EQ(host.screenshot().pixel(first.left + 5, first.top + 5) | 0xFF000000u, gfx::makePixel(255, 0, 0));
    // Paste is drawn by the default drawing: selected, it fills with the highlight colour.
    host.pressKey(wm::VK_UP);
  });
  host.addStep([&] {
    const gfx::Rect second = *ws.menuItemRect(ws.openMenuWindows().back(), 1);
    EXPECT_EQ(host.screenshot().pixel(second.left + 2, second.top + 2) | 0xFF000000u, highlight);
    host.pressKey(wm::VK_UP);
  });
  // The second Up has selected Copy, so Return chooses it. Copy's last draw was therefore in the
  // selected state.
  host.addStep(Key(wm::VK_RETURN));
  menu.Popup(300, 200);
  host.processPending();
  EXPECT_EQ(form->calls, (std::vector<std::string>{"click miCopy"}));
  ASSERT_FALSE(drawnSelected.empty());
  EXPECT_FALSE(drawnSelected.front());
  EXPECT_TRUE(drawnSelected.back()) << "Copy was selected last";
  // Switched off, the entries are the window system's own again.
  menu.SetOwnerDraw(false);
  for (const wm::MenuItem& item : *ws.menus().items(menu.Handle(ws))) EXPECT_FALSE(item.flags & wm::MF_OWNERDRAW);
}

TEST_F(Menus, AnOwnerDrawMessageAboutAnUnknownItemIsIgnored) {
  wm::MeasureItemStruct measure;
  measure.itemData = 0x1234;  // no item of the form's menus
  measure.itemHeight = 18;
  form->Perform(wm::WM_MEASUREITEM, 0, wm::pointerToLParam(&measure));
  // An unknown item leaves the struct as it was: the width keeps its initial zero and the height
  // stays 18.
  EXPECT_EQ(measure.itemWidth, 0);
  EXPECT_EQ(measure.itemHeight, 18);
}

TEST_F(Menus, BadItemTreesAreRefused) {
  auto& file = Get<TMenuItem>(*form, "miFile");
  auto& open = Get<TMenuItem>(*form, "miOpen");
  // Open is inside File, so adding File under Open would make a cycle.
  EXPECT_THROW(open.Add(file), EInvalidOperation);                // file would contain itself
  EXPECT_THROW(file.Add(open), EListError);                       // already in a menu
  // File has three items, indexes 0 to 2, so 3 is out of range. Likewise, Insert at 5 is past the
  // end.
  EXPECT_THROW(file.Items(3), EListError);
  auto* loose = new TMenuItem(form);
  EXPECT_THROW(file.Insert(5, *loose), EListError);
  // A menu item placed inside a panel is refused.
  EXPECT_THROW(loose->SetParentComponent(&Get<TPanel>(*form, "pnl1")), EComponentError);
}

TEST_F(Menus, TheLayoutRoundTripKeepsTheMenus) {
  const std::string written = WriteLayoutText(*form);
  EXPECT_NE(written.find("  Menu = mnuMain\n"), std::string::npos) << written;
  EXPECT_NE(written.find("    PopupMenu = pmEdit\n"), std::string::npos) << written;
  EXPECT_NE(written.find("  object mnuMain: TMainMenu\n    object miFile: TMenuItem\n      Caption = '&File'\n"
                         "      object miOpen: TMenuItem\n"),
            std::string::npos)
      << written;
  std::string renamed = written;
  // Only the form's name changes before a second form is made from the text. Writing that form
  // must give the same text back, so the menus and their references are all restored.
  renamed.replace(0, std::string("object Form1").size(), "object Form2");
  TTestForm& again = app.CreateForm<TTestForm>(renamed);
  EXPECT_EQ(WriteLayoutText(again), renamed);
  ASSERT_NE(again.Menu(), nullptr);
  // The bar holds File and View, and File holds Open, the separator and Quit.
  EXPECT_EQ(again.Menu()->Items().Count(), 2);
  EXPECT_EQ(again.Menu()->Items().Items(0)->Count(), 3);
}

}  // namespace
}  // namespace dz::fw::testing
