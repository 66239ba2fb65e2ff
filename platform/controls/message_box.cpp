/*
 * Builds and runs a modal message box. createMessageBox chooses the buttons and icon from the MB_*
 * bits of the type, wraps and measures the text and lays out the client area. It then derives the
 * outer size from the frame styles, centres the box on the owner's top-level window or on the
 * screen, and creates a dialog window with its icon, text and button children. messageBox runs
 * that dialog with runDialog, destroys it and returns runDialog's result, or 0 when creation
 * fails.
 */
#include "platform/controls/message_box.h"

#include <algorithm>
#include <vector>

#include "platform/controls/button.h"
#include "platform/controls/dialog.h"
#include "platform/controls/standard_icons.h"
#include "platform/controls/static_text.h"
#include "platform/controls/text_layout.h"
#include "platform/wm/frame_layout.h"

namespace dz::controls {
namespace {

using namespace wm;

// Layout distances, in pixels.
constexpr int kMargin = 11;
constexpr int kIconSize = 32;
constexpr int kIconGap = 14;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
constexpr int kButtonsAbove = 16;  // from the text to the buttons
// Child ids for the text and icon statics, chosen apart from the button ids.
constexpr int kTextId = 0xFFFF;
constexpr int kIconId = 0xFFFE;

struct ButtonSpec {
  int id;
  const char* caption;
};

std::vector<ButtonSpec> buttonsOf(unsigned type) {
  // Any type value not listed gets a single OK button.
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "确定"}, {IDCANCEL, "取消"}};
    case MB_YESNOCANCEL: return {{IDYES, "是"}, {IDNO, "否"}, {IDCANCEL, "取消"}};
    case MB_YESNO: return {{IDYES, "是"}, {IDNO, "否"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "重试"}, {IDCANCEL, "取消"}};
    default: return {{IDOK, "确定"}};
  }
}

// What Escape and the close button answer: Cancel when there is one, OK alone, else nothing.
int closeIdOf(const std::vector<ButtonSpec>& buttons) {
  for (const ButtonSpec& b : buttons) {
    if (b.id == IDCANCEL) return IDCANCEL;
  }
  // Yes/No has neither Cancel nor a single button, so it returns 0 and the box gets no system
  // menu.
  return buttons.size() == 1 ? buttons.front().id : 0;
}

std::optional<StandardIcon> iconOf(unsigned type) {
  // Any other icon value means no icon, and the text then starts near the margin.
  switch (type & MB_ICONMASK) {
    case MB_ICONERROR: return StandardIcon::Error;
    case MB_ICONQUESTION: return StandardIcon::Question;
    case MB_ICONEXCLAMATION: return StandardIcon::Warning;
    case MB_ICONINFORMATION: return StandardIcon::Information;
    default: return std::nullopt;
  }
}

// The window size around a client size for the given styles.
gfx::Size outerSize(const SystemSettings& settings, std::uint32_t style, std::uint32_t exStyle, gfx::Size client) {
  // The frame's thickness is measured by laying out a 1000 by 1000 window and seeing how much
  // smaller its client is. For example, an inner client of 994 by 970 turns a 300 by 120 client
  // into 306 by 150.
  const gfx::Size probe{1000, 1000};
  const gfx::Rect inner = FrameLayout::compute(style, exStyle, probe, settings).client;
  return {client.width + probe.width - inner.width(), client.height + probe.height - inner.height()};
}

}  // namespace

Hwnd createMessageBox(WindowSystem& ws, Hwnd owner, std::string_view text, std::string_view caption, unsigned type) {
  // An owner that is not a window counts as none, so the box is centred on the screen.
  if (!ws.isWindow(owner)) owner = {};
  const std::vector<ButtonSpec> buttons = buttonsOf(type);
  const std::optional<StandardIcon> icon = iconOf(type);
  const gfx::FontSpec& font = ws.settings().fonts().message;

  const TextMeasure measure(ws.fonts(), font);
  const gfx::Size screen = ws.screenSize();
  // Text wraps at three fifths of the screen width but never below 300: a screen 1280 wide wraps
  // at 768.
  const std::string wrapped = measure.wrap(text, std::max(300, screen.width * 3 / 5));
  const gfx::Size textSize = measure.blockSize(wrapped);
  const int textLeft = icon ? kMargin + kIconSize + kIconGap : kMargin + 4;
  const int contentHeight = std::max(icon ? kIconSize : 0, textSize.height);
  // Text shorter than the icon is centred beside it: text 16 high next to a 32-pixel icon starts
  // at 11 + 8 = 19.
  const int textTop = kMargin + (contentHeight - textSize.height) / 2;
  // Three buttons take 3*75 + 2*6 = 237 pixels.
  const int buttonsWidth = int(buttons.size()) * kButtonWidth + (int(buttons.size()) - 1) * kButtonGap;
  const int buttonsTop = kMargin + contentHeight + kButtonsAbove;
  // The client is as wide as the widest of the text with margins, the button row with margins and
  // 160.
  const gfx::Size client{std::max({textLeft + textSize.width + 2 * kMargin, buttonsWidth + 2 * kMargin, 160}),
                         buttonsTop + kButtonHeight + kMargin};

  const int closeId = closeIdOf(buttons);
  // The close button in the caption exists only when some button answers a close.
  const std::uint32_t style = WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN | (closeId != 0 ? WS_SYSMENU : 0);
  const std::uint32_t exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT | ((type & MB_TOPMOST) ? WS_EX_TOPMOST : 0);
  const gfx::Size outer = outerSize(ws.settings(), style, exStyle, client);
  const gfx::Rect around = owner ? ws.windowRect(ws.topLevelOf(owner)) : gfx::Rect{0, 0, screen.width, screen.height};
  // The box is centred on the area and then clamped onto the screen; a box wider than the screen
  // is pinned at 0.
  const int x = std::clamp(around.left + (around.width() - outer.width) / 2, 0, std::max(0, screen.width - outer.width));
  const int y = std::clamp(around.top + (around.height() - outer.height) / 2, 0, std::max(0, screen.height - outer.height));

  // The close id reaches the dialog through its creation parameter.
  const DialogOptions options{closeId};
  const Hwnd box = ws.createWindow(exStyle, kDialogClass, caption, style, gfx::Rect::fromSize(x, y, outer.width, outer.height),
                                   owner, 0, pointerToLParam(&options));
  if (!box) return {};
  bool complete = true;
  // Records whether any child failed, so a partly built box is never returned.
  auto child = [&](const char* cls, std::string_view childText, std::uint32_t childStyle, const gfx::Rect& r, int id) {
    const Hwnd h = ws.createWindow(0, cls, childText, WS_CHILD | WS_VISIBLE | childStyle, r, box, id);
    complete = complete && h;
    return h;
  };
  if (icon) {
    const Hwnd iconLabel = child(kStaticClass, "", SS_ICON, gfx::Rect::fromSize(kMargin, kMargin, kIconSize, kIconSize), kIconId);
    ws.sendMessage(iconLabel, STM_SETICON, standardIcon(ws, *icon, kIconSize));
  }
  child(kStaticClass, wrapped, SS_LEFT | SS_NOPREFIX | SS_NOWORDWRAP,
        gfx::Rect::fromSize(textLeft, textTop, textSize.width + 4, textSize.height), kTextId);
  // The MB_DEFMASK bits choose the default button, clamped to the last one: a default of 2 on
  // OK/Cancel becomes 1.
  const int defaultIndex = std::min(int((type & MB_DEFMASK) >> 8), int(buttons.size()) - 1);
  // The button row is centred in the client.
  int left = (client.width - buttonsWidth) / 2;
  for (int i = 0; i < int(buttons.size()); ++i) {
    child(kButtonClass, buttons[std::size_t(i)].caption, WS_TABSTOP | (i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
          gfx::Rect::fromSize(left, buttonsTop, kButtonWidth, kButtonHeight), buttons[std::size_t(i)].id);
    left += kButtonWidth + kButtonGap;
  }
  if (!complete) {
    // A missing child destroys the box, and callers get a null handle.
    ws.destroyWindow(box);
    return {};
  }
  return box;
}

int messageBox(WindowSystem& ws, Hwnd owner, std::string_view text, std::string_view caption, unsigned type) {
  const Hwnd box = createMessageBox(ws, owner, text, caption, type);
  if (!box) return 0;
  // The box is destroyed here once runDialog returns, so the caller never holds its handle.
  const int result = runDialog(ws, box);
  ws.destroyWindow(box);
  return result;
}

}  // namespace dz::controls
