/*
 * Resolves script paths like FORM.CONTROL to the running program's forms and components and turns
 * what it finds into print lines or points to press. Component finds the form by name among the
 * screen's forms and then the named component inside it; Control and PrintLines build on it.
 * InputWindows gives the visible, enabled top-level windows other than tooltips, in the order
 * topLevelWindows returns them, and the message box lookup, DialogLine and AnswerButton take the
 * first match there as topmost. MenuLine and MenuEntry read open menu windows through MN_GETHMENU,
 * and every failure throws std::runtime_error naming what was not found.
 */
#include "tools/dedozo-drive/targets.h"

#include <stdexcept>

#include "chart/chart_panel.h"
#include "chart/series_components.h"
#include "framework/button.h"
#include "framework/list_view.h"
#include "framework/timer.h"
#include "framework/track_bar.h"
#include "framework/up_down.h"
#include "platform/controls/button.h"
#include "platform/controls/control_messages.h"
#include "platform/controls/dialog.h"
#include "platform/controls/message_box.h"
#include "platform/controls/static_text.h"
#include "platform/controls/tooltip.h"

namespace dz::drive {
namespace {

// These are plain runtime_errors without a script line, unlike the ScriptError that parsing
// throws.
[[noreturn]] void Fail(const std::string& message) { throw std::runtime_error(message); }

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  // The separator goes only between parts: {"a", "b"} with "\t" gives "a\tb", and no parts give
  // "".
  for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? std::string(separator) : "") + parts[i];
  return out;
}

// One line per item, "PATH[i]: " and then the caption and subitems joined by tabs, with line
// breaks in cells escaped; an empty list prints no lines.
std::vector<std::string> ListRows(std::string_view path, fw::TCustomListView& list) {
  std::vector<std::string> lines;
  auto& items = list.Items();
  for (int i = 0; i < items.Count(); ++i) {
    const fw::TListItem& item = items.Items(i);
    std::vector<std::string> cells{item.Caption()};
    for (const std::string& cell : item.SubItems().Lines()) cells.push_back(cell);
    lines.push_back(std::string(path) + "[" + std::to_string(i) + "]: " + OneLine(Join(cells, "\t")));
  }
  return lines;
}

std::string ChartValue(chart::components::TChart& chart) {
  std::string value = chart.Visible() ? "visible" : "hidden";
  // The title's lines are joined with a literal backslash-n, so the value stays on one line.
  value += ", title \"" + Join(chart.Chart().Title().Text(), "\\n") + "\"";
  for (const chart::components::TChartSeriesComponent* series : chart.SeriesComponents()) {
    value += ", " + series->Name() + " " + std::to_string(series->Series().PointCount());
  }
  return value;
}

// A standard push button, or a framework button (whose window class is named after its class).
bool IsButton(const wm::WindowSystem& ws, wm::Hwnd h) {
  return ws.className(h) == controls::kButtonClass || fw::As<fw::TButton>(fw::FindControl(ws, h)) != nullptr;
}

std::string TimerValue(const fw::TTimer& timer) {
  return std::to_string(timer.Interval()) + " ms, " + (timer.Enabled() ? "enabled" : "stopped");
}

}  // namespace

std::string OneLine(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A CRLF pair becomes a single "\n" escape, and a lone '\r' or '\n' becomes one as well:
    // "a\r\nb" and "a\nb" print alike.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\r' || text[i] == '\n') {
      out += "\\n";
    } else {
      out += text[i];
    }
  }
  return out;
}

fw::TComponent& Targets::Component(std::string_view path) const {
  const std::size_t dot = path.find('.');
  const std::string_view formName = path.substr(0, dot);
  fw::TCustomForm* form = nullptr;
  // There is no break, so if several forms match the name, the last one in FormList is used.
  for (fw::TCustomForm* f : fApplication.Screen().FormList()) {
    if (fw::SameName(f->Name(), formName)) form = f;
  }
  if (form == nullptr) Fail("no window named '" + std::string(formName) + "'");
  // A path without a dot names the form itself; with more than one dot, everything after the first
  // dot goes to FindComponent as one name.
  if (dot == std::string_view::npos) return *form;
  const std::string_view name = path.substr(dot + 1);
  fw::TComponent* component = form->FindComponent(name);
  if (component == nullptr) Fail(std::string(formName) + " has no control named '" + std::string(name) + "'");
  return *component;
}

fw::TControl& Targets::Control(std::string_view path) const {
  fw::TControl* control = fw::As<fw::TControl>(&Component(path));
  if (control == nullptr) Fail("'" + std::string(path) + "' is not a control");
  return *control;
}

std::vector<std::string> Targets::PrintLines(std::string_view path) const {
  fw::TComponent& component = Component(path);
  const std::string prefix = std::string(path) + ": ";
  // The kinds are tested in this order, and the generic control case that prints the caption comes
  // last, so a component matching an earlier test prints that value instead.
  if (auto* list = fw::As<fw::TCustomListView>(&component)) return ListRows(path, *list);
  if (auto* chart = fw::As<chart::components::TChart>(&component)) return {prefix + ChartValue(*chart)};
  if (auto* timer = fw::As<fw::TTimer>(&component)) return {prefix + TimerValue(*timer)};
  if (auto* track = fw::As<fw::TTrackBar>(&component)) return {prefix + std::to_string(track->Position())};
  if (auto* upDown = fw::As<fw::TUpDown>(&component)) return {prefix + std::to_string(upDown->Position())};
  if (auto* control = fw::As<fw::TControl>(&component)) return {prefix + OneLine(control->Caption())};
  // Only a component matching none of the kinds above, which then has no caption, reaches this
  // failure.
  Fail("'" + std::string(path) + "' has no value to print");
}

std::vector<wm::Hwnd> Targets::InputWindows() const {
  wm::WindowSystem& ws = Windows();
  std::vector<wm::Hwnd> windows;
  for (wm::Hwnd h : ws.topLevelWindows()) {
    if (!ws.isVisible(h) || !ws.isEnabled(h) || fw::SameName(ws.className(h), controls::kToolTipClass)) continue;
    windows.push_back(h);
  }
  return windows;
}

wm::Hwnd Targets::TopmostMessageBox() const {
  for (wm::Hwnd h : InputWindows()) {
    // The first dialog-class window among the input windows counts as the topmost message box; an
    // empty handle means none is open.
    if (Windows().className(h) == controls::kDialogClass) return h;
  }
  return {};
}

std::string Targets::DialogLine() const {
  wm::WindowSystem& ws = Windows();
  const wm::Hwnd box = TopmostMessageBox();
  if (!box) return "dialog: none";
  std::string text;
  for (wm::Hwnd child : ws.children(box)) {
    // When several static children have text, the last one wins as the message.
    if (ws.className(child) == controls::kStaticClass && !ws.windowText(child).empty()) text = ws.windowText(child);
  }
  // The line reads "dialog: CAPTION | MESSAGE", with line breaks in both escaped.
  return "dialog: " + OneLine(ws.windowText(box)) + " | " + OneLine(text);
}

gfx::Point Targets::AnswerButton(std::string_view answer) const {
  wm::WindowSystem& ws = Windows();
  const auto centre = [&](wm::Hwnd button) {
    const gfx::Rect r = ws.windowRect(button);
    // Integer division rounds toward zero: a rectangle from 10 to 21 gives 15.
    return gfx::Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  };
  struct Role {
    std::string_view name;
    int id;
  };
  static constexpr Role kRoles[] = {{"OK", controls::IDOK}, {"Yes", controls::IDYES}, {"No", controls::IDNO}};
  // OK, Yes and No must match exactly and are looked up by control id in the topmost message box
  // only, skipping hidden buttons with that id.
  for (const Role& role : kRoles) {
    if (role.name != answer) continue;
    const wm::Hwnd box = TopmostMessageBox();
    if (!box) Fail("no message box is open");
    for (wm::Hwnd child : ws.children(box)) {
      if (ws.controlId(child) == role.id && ws.isVisible(child)) return centre(child);
    }
    Fail("the message box '" + ws.windowText(box) + "' has no " + std::string(answer) + " button");
  }

  // Any other answer is a caption, searched in the first input window only: a depth-first walk
  // over visible children, containers included, which compares each button's full text exactly and
  // does not look inside hidden children.
  const std::vector<wm::Hwnd> windows = InputWindows();
  if (windows.empty()) Fail("no window takes input");
  std::vector<wm::Hwnd> pending{windows.front()};
  while (!pending.empty()) {
    const wm::Hwnd h = pending.back();
    pending.pop_back();
    for (wm::Hwnd child : ws.children(h)) {
      if (!ws.isVisible(child)) continue;
      if (IsButton(ws, child) && ws.windowText(child) == answer) return centre(child);
      pending.push_back(child);
    }
  }
  Fail("no button '" + std::string(answer) + "' in the topmost window '" + ws.windowText(windows.front()) + "'");
}

std::string Targets::MenuLine() const {
  const std::vector<wm::Hwnd> open = Windows().openMenuWindows();
  if (open.empty()) return "menu: none";
  // Only the last open menu window is described, through the menu handle it returns for
  // MN_GETHMENU.
  const wm::Hmenu menu = wm::Hmenu::fromParam(Windows().sendMessage(open.back(), wm::MN_GETHMENU));
  const std::vector<wm::MenuItem>* items = Windows().menus().items(menu);
  if (!items) return "menu: none";
  std::string line = "menu: ";
  for (std::size_t i = 0; i < items->size(); ++i) {
    const wm::MenuItem& item = (*items)[i];
    if (i > 0) line += '|';
    // For a usable entry, a separator and a disabled entry the line looks like "menu:
    // Open|-|[Save]".
    if (item.isSeparator()) {
      line += '-';
    } else if (item.isUsable()) {
      line += wm::splitMenuText(item.text).label;
    } else {
      line += '[' + wm::splitMenuText(item.text).label + ']';
    }
  }
  return line;
}

gfx::Point Targets::MenuEntry(std::string_view text) const {
  const std::vector<wm::Hwnd> open = Windows().openMenuWindows();
  if (open.empty()) throw std::runtime_error("no menu is open");
  // Windows are searched from the last one opened backwards, so a caption in a later menu wins
  // over the same caption in an earlier one. A disabled match throws at once, and a match whose
  // rectangle is unknown moves the search to the window before.
  for (auto window = open.rbegin(); window != open.rend(); ++window) {
    const wm::Hmenu menu = wm::Hmenu::fromParam(Windows().sendMessage(*window, wm::MN_GETHMENU));
    const std::vector<wm::MenuItem>* items = Windows().menus().items(menu);
    for (std::size_t i = 0; items && i < items->size(); ++i) {
      const wm::MenuItem& item = (*items)[i];
      if (item.isSeparator() || wm::splitMenuText(item.text).label != text) continue;
      if (!item.isUsable()) throw std::runtime_error("the menu entry '" + std::string(text) + "' is disabled");
      const std::optional<gfx::Rect> r = Windows().menuItemRect(*window, int(i));
      if (!r) break;
      return {(r->left + r->right) / 2, (r->top + r->bottom) / 2};
    }
  }
  throw std::runtime_error("no open menu has an entry '" + std::string(text) + "'");
}

}  // namespace dz::drive
