// The control walk: every control of a skinned window gets the painter its family calls for.
#include <algorithm>
#include <memory>
#include <vector>

#include "framework/exception.h"
#include "framework/form.h"
#include "framework/panel.h"
#include "framework/rtti.h"
#include "framework/win_control.h"
#include "platform/wm/text_util.h"
#include "skin/controls/control_rules.h"
#include "skin/controls/painters.h"
#include "skin/controls/skin_control.h"
#include "skin/engine/control_skinning.h"

namespace dz::skin {

namespace {

// Owns the painters made for one window. painters_ and kinds_ grow together in adopt, so kinds_[i]
// is the kind that painters_[i] was made as.
class WindowControlSkinning final : public ControlSkinning {
 public:
  WindowControlSkinning(wm::WindowSystem& ws, wm::Hwnd window, fw::TCustomForm* form, const ControlSkinSettings& settings)
      : context_{ws, settings, {}}, window_(window), form_(form) {}

  ~WindowControlSkinning() override { releaseAll(); }

  // With a framework form, walks its controls; without one, walks the raw child windows of
  // window_.
  void run() {
    if (form_ != nullptr) {
      walkForm(*form_);
    } else {
      walkWindows(window_);
    }
  }

  void skinChanged() override {
    for (const auto& p : painters_) p->skinChanged();
  }

  void releaseAll() override {
    // The last skinned first, so that overlays and children go before what holds them.
    for (auto it = painters_.rbegin(); it != painters_.rend(); ++it) (*it)->release();
    painters_.clear();
  }

  // Swaps the first attached ListView or Scrollbar painter on this handle for a fresh one of the
  // same kind with default flags. The fresh one takes the old one's index, so kinds_ stays
  // aligned.
  void replaceScrollbars(wm::Hwnd control) override {
    for (std::size_t i = 0; i < painters_.size(); ++i) {
      TSkinControl& old = *painters_[i];
      if (old.handle() != control || old.lifecycle() != TSkinControl::Lifecycle::Attached) continue;
      if (kinds_[i] != PainterKind::ListView && kinds_[i] != PainterKind::Scrollbar) continue;
      fw::TControl* framework = old.control();
      old.release();
      std::unique_ptr<TSkinControl> fresh = makePainter(kinds_[i], {});
      if (!fresh) return;
      if (framework != nullptr) fresh->attach(context_, *framework, false);
      else fresh->attach(context_, control);
      painters_[i] = std::move(fresh);
      return;
    }
  }

 private:
  bool isSkinned(wm::Hwnd h) const {
    if (!h) return false;
    // A window that answers the skin query message with 1 counts as skinned even without a painter
    // here.
    if (context_.ws.sendMessage(h, kSkinQueryMessage) == 1) return true;
    return std::any_of(painters_.begin(), painters_.end(), [h](const auto& p) { return p->handle() == h; });
  }
  bool isSkinned(const fw::TControl& c) const {
    return std::any_of(painters_.begin(), painters_.end(), [&c](const auto& p) { return p->control() == &c; });
  }

  void adopt(std::unique_ptr<TSkinControl> painter, PainterKind kind) {
    painters_.push_back(std::move(painter));
    kinds_.push_back(kind);
  }

  // A framework form: its components, then whatever its tab order holds that is not yet done.
  void walkForm(fw::TCustomForm& form) {
    // Walks a copy, so that painters attaching or tags changing during the walk don't disturb the
    // iteration.
    for (fw::TComponent* c : std::vector<fw::TComponent*>(form.ComponentList())) {
      if (auto* control = fw::As<fw::TControl>(c)) walkControl(*control);
    }
    std::vector<fw::TWinControl*> tabList;
    form.GetTabOrderList(tabList);
    // The tab order catches windowed controls the component list did not reach. Controls that
    // already have a painter are skipped.
    for (fw::TWinControl* c : tabList) {
      if (!isSkinned(*c)) walkControl(*c);
    }
  }

  void walkChildren(fw::TWinControl& parent) {
    for (fw::TControl* c : std::vector<fw::TControl*>(parent.ControlList())) walkControl(*c);
  }

  void walkControl(fw::TControl& control) {
    const ControlSkinSettings& settings = context_.settings;
    if (control.Tag() == settings.disableTag) return;
    const std::string& cls = control.ClassName();
    auto* win = fw::As<fw::TWinControl>(&control);
    const std::string lowerName = wm::asciiLower(cls);
    if (lowerName.find("radiogroup") != std::string::npos || lowerName.find("checkgroup") != std::string::npos) {
      if (win != nullptr) {
        for (fw::TControl* child : win->ControlList()) child->SetTag(settings.disableTag);
      }
    }
    if (control.Parent() == nullptr || isSkinned(control)) return;
    if (win != nullptr) {
      try {
        // Making the handle may throw.
        if (isSkinned(win->Handle())) return;
      } catch (const fw::Exception&) {
        return;  // no window can be made for it: leave it alone
      }
    }
    if (settings.onSkinControl && form_ != nullptr) {
      // The application's hook gets the upper-cased class name. A painter it returns that is
      // already held is left as it is.
      if (TSkinControl* own = settings.onSkinControl(*form_, control, asciiUpper(cls))) {
        const bool known = std::any_of(painters_.begin(), painters_.end(), [own](const auto& p) { return p.get() == own; });
        if (!known) {
          // Takes ownership of the hook's painter, attaches it with its own background flag and
          // records kind None.
          std::unique_ptr<TSkinControl> adopted(own);
          adopted->attach(context_, control, adopted->background());
          adopt(std::move(adopted), PainterKind::None);
          if (win != nullptr && fw::As<fw::TCustomPanel>(&control) != nullptr) walkChildren(*win);
        }
        return;
      }
    }
    std::uint32_t style = 0;
    bool framed = false;
    if (win != nullptr) {
      const wm::Hwnd h = win->Handle();
      style = context_.ws.style(h);
      const gfx::Rect outer = context_.ws.windowRect(h);
      const gfx::Rect client = context_.ws.clientRect(h);
      // A 100x20 window with a 96x16 client counts as framed.
      framed = outer.width() > client.width() || outer.height() > client.height();
    }
    const PainterChoice choice = choosePainter(control, settings, style, framed);
    // Transparent is set before the painter attaches. A failure to set it is ignored.
    if (choice.setTransparent && fw::IsPublishedProp(control, "Transparent")) {
      try {
        fw::SetPropValue(control, "Transparent", "True");
      } catch (const fw::Exception&) {
      }
    }
    if (choice.walkChildren && win != nullptr) {
      // For a form, its owned components are walked rather than its child controls.
      if (fw::As<fw::TCustomForm>(&control) != nullptr) {
        for (fw::TComponent* c : std::vector<fw::TComponent*>(control.ComponentList())) {
          if (auto* owned = fw::As<fw::TControl>(c)) walkControl(*owned);
        }
      } else {
        walkChildren(*win);
      }
    }
    if (win == nullptr) return;  // painters draw on windows; graphic controls keep their look
    // Children walked above are adopted before this control's painter.
    std::unique_ptr<TSkinControl> painter = makePainter(choice.kind, choice);
    if (!painter) return;
    if (choice.extended) {
      // An extended combo box is painted through the combo box inside it.
      const std::vector<wm::Hwnd> inner = context_.ws.children(win->Handle());
      if (inner.empty()) return;
      // The first child window is used.
      painter->attach(context_, inner.front());
    } else {
      painter->attach(context_, control, choice.background);
    }
    adopt(std::move(painter), choice.kind);
  }

  // A window without framework form: its child windows by class and style.
  void walkWindows(wm::Hwnd parent) {
    wm::WindowSystem& ws = context_.ws;
    for (wm::Hwnd child : ws.children(parent)) {
      // Windows without WS_CHILD, and windows already skinned, are skipped.
      if (!(ws.style(child) & wm::WS_CHILD) || isSkinned(child)) continue;
      const std::string cls = wm::asciiLower(ws.className(child));
      const PainterChoice choice = choosePainterForWindow(cls, ws.style(child), context_.settings);
      // Child windows are walked before this window's own painter is made.
      if (choice.walkChildren) walkWindows(child);
      // Box windows that belong to a framework control are painted through that control with the
      // background flag. They are skipped either way once this branch is taken.
      if (fw::TWinControl* framework = fw::FindControl(ws, child); framework != nullptr && choice.kind == PainterKind::Box) {
        if (auto painter = makePainter(choice.kind, choice)) {
          painter->attach(context_, *framework, choice.background);
          adopt(std::move(painter), choice.kind);
        }
        continue;
      }
      auto painter = makePainter(choice.kind, choice);
      if (!painter) continue;
      if (choice.extended) {
        // An extended combo box is painted through the combo box inside it.
        const std::vector<wm::Hwnd> inner = ws.children(child);
        if (inner.empty()) continue;
        painter->attach(context_, inner.front());
      } else {
        painter->attach(context_, child);
      }
      adopt(std::move(painter), choice.kind);
    }
  }

  ControlPaintContext context_;
  wm::Hwnd window_;
  // Null means the window has no framework form.
  fw::TCustomForm* form_;
  std::vector<std::unique_ptr<TSkinControl>> painters_;
  std::vector<PainterKind> kinds_;  // beside painters_, the kind each was made as
};

}  // namespace

std::unique_ptr<ControlSkinning> skinControls(wm::WindowSystem& ws, wm::Hwnd window, fw::TCustomForm* form,
                                              const ControlSkinSettings& settings) {
  auto skinning = std::make_unique<WindowControlSkinning>(ws, window, form, settings);
  // Without skin elements, nothing is walked, and the returned object holds no painters.
  if (settings.elements != nullptr) skinning->run();
  return skinning;
}

}  // namespace dz::skin
