#pragma once
// What script steps name: components of the program's forms by "FORM.CONTROL" (or a form alone
// by "FORM"), their printed values, and the windows a modal loop shows (message boxes, the
// topmost modal window) with their buttons. Lookups that fail throw std::runtime_error with a
// message for the script's author.
#include <string>
#include <string_view>
#include <vector>

#include "framework/application.h"

namespace dz::drive {

class Targets {
 public:
  explicit Targets(fw::TApplication& application) : fApplication(application) {}

  fw::TComponent& Component(std::string_view path) const;
  // The same, when it is a control (a form or a control on it).
  fw::TControl& Control(std::string_view path) const;

  // print: one line "PATH: VALUE", or one line per row of a list view.
  std::vector<std::string> PrintLines(std::string_view path) const;
  // print dialog: "dialog: CAPTION | TEXT" of the topmost message box, or "dialog: none".
  std::string DialogLine() const;

  // print menu: "menu: ENTRY|ENTRY|-|ENTRY" for the newest open popup menu (labels without "&"
  // and shortcut text, a separator "-", an unusable entry in [brackets]), or "menu: none".
  std::string MenuLine() const;
  // The centre of the usable entry captioned `text` in the open popup menus, newest first.
  gfx::Point MenuEntry(std::string_view text) const;

  // The centre of the button of a message box role (OK, Yes, No) in the topmost message box,
  // or of the button captioned `text` in the topmost window that takes input.
  gfx::Point AnswerButton(std::string_view answer) const;

 private:
  wm::WindowSystem& Windows() const { return fApplication.Windows(); }
  // Visible top-level windows that can take input, topmost first (tips and the application's
  // own window left out).
  std::vector<wm::Hwnd> InputWindows() const;
  wm::Hwnd TopmostMessageBox() const;

  fw::TApplication& fApplication;
};

// Line breaks as the two characters \n, so that a value stays on one line.
std::string OneLine(std::string_view text);

}  // namespace dz::drive
