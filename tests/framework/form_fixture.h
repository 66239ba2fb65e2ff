#pragma once
// Forms in the headless host: an application over a real window system, a form class whose
// handlers record what they were called for, and helpers that click and drag at control
// coordinates and read the message box that is open.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/application.h"
#include "framework/class_builder.h"
#include "framework/form.h"
#include "framework/up_down.h"
#include "platform/host/headless/headless_host.h"

namespace dz::fw::testing {

// A form read from the layout it is given; its handlers append to `calls`, and a test may put
// extra work into `onClick`.
class TTestForm : public TForm {
  DZ_CLASS(TTestForm)

 public:
  TTestForm(TApplication& app, std::string_view layout) : TForm(app) {
    Handler("FormCreate", &TTestForm::FormCreate);
    Handler("FormShow", &TTestForm::FormShow);
    Handler("AnyClick", &TTestForm::AnyClick);
    Handler("AnyDblClick", &TTestForm::AnyDblClick);
    Handler("AnyChange", &TTestForm::AnyChange);
    Handler("tmr1Timer", &TTestForm::tmr1Timer);
    Handler("DigitsOnly", &TTestForm::DigitsOnly);
    Handler("UpDownClick", &TTestForm::UpDownClick);
    Handler("FormClose", &TTestForm::FormClose);
    ReadLayout(layout, "form.layout");
  }

  std::vector<std::string> calls;
  std::function<void(TObject*)> onClick;

  void FormCreate(TObject*) { calls.push_back("FormCreate"); }
  void FormShow(TObject*) { calls.push_back("FormShow"); }
  void AnyClick(TObject* sender) {
    calls.push_back("click " + static_cast<TComponent*>(sender)->Name());
    if (onClick) onClick(sender);
  }
  void AnyDblClick(TObject* sender) { calls.push_back("dblclick " + static_cast<TComponent*>(sender)->Name()); }
  void AnyChange(TObject* sender) { calls.push_back("change " + static_cast<TComponent*>(sender)->Name()); }
  void tmr1Timer(TObject*) { calls.push_back("tick"); }
  void DigitsOnly(TObject*, char32_t& key) {
    if (key < U'0' || key > U'9') key = 0;
  }
  void UpDownClick(TObject*, TUDBtnType button) {
    calls.push_back(button == TUDBtnType::btNext ? "updown next" : "updown prev");
  }
  void FormClose(TObject*, TCloseAction& action) {
    calls.push_back("close");
    action = closeAction;
  }
  TCloseAction closeAction = TCloseAction::caHide;
};

inline const TClassInfo& TTestForm::StaticClass() {
  static const TClassInfo info = ClassBuilder<TTestForm>("TTestForm", TForm::StaticClass()).Build();
  return info;
}

class FormTest : public ::testing::Test {
 protected:
  TTestForm& Make(std::string_view layout) {
    TTestForm& form = app.CreateForm<TTestForm>(layout);
    form.Show();
    host.processPending();
    return form;
  }

  template <class T>
  T& Get(TComponent& form, std::string_view name) {
    T* c = As<T>(form.FindComponent(name));
    EXPECT_NE(c, nullptr) << name;
    return *c;
  }

  // The screen point of a point in a control's client area (its centre by default).
  gfx::Point At(const TControl& c, std::optional<gfx::Point> p = std::nullopt) const {
    return c.ClientToScreen(p.value_or(gfx::Point{c.ClientWidth() / 2, c.ClientHeight() / 2}));
  }
  void Click(const TControl& c, std::optional<gfx::Point> p = std::nullopt) {
    host.click(At(c, p));
    host.processPending();
  }
  void Drag(gfx::Point from, gfx::Point to) {
    host.mouseDown(from);
    host.moveMouse({(from.x + to.x) / 2, (from.y + to.y) / 2});
    host.moveMouse(to);
    host.mouseUp(to);
    host.processPending();
  }

  // The texts of the windows in the active top-level window (a message box's caption and text).
  std::vector<std::string> ActiveWindowTexts() {
    std::vector<std::string> texts{ws.windowText(ws.activeWindow())};
    for (wm::Hwnd c : ws.children(ws.activeWindow())) texts.push_back(ws.windowText(c));
    return texts;
  }

  host::HeadlessHost host;
  wm::WindowSystem& ws = host.windows();
  TApplication app{ws};
};

}  // namespace dz::fw::testing
