#pragma once
// What a skinned window hands to the skinning of its controls, and what it gets back. The form
// engine calls skinControls() when a window completes its skinning; the control painters
// implement it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/wm/types.h"
#include "skin/engine/skin_options.h"
#include "skin/skin_elements.h"

namespace dz::wm {
class WindowSystem;
}
namespace dz::fw {
class TControl;
class TCustomForm;
}  // namespace dz::fw

namespace dz::skin {

class TSkinControl;

// The skin component's settings that control skinning reads. The pointers stay valid while the
// window is skinned: the skin component outlives the windows it skins.
struct ControlSkinSettings {
  const SkinElements* elements = nullptr;
  TSkinControlTypes controls = kDefaultSkinControls;
  TSkinOptions options = kDefaultSkinOptions;
  int disableTag = 99;
  const std::vector<std::string>* skin3rd = nullptr;  // lines "ClassName=kind"
  // The application's chance to supply a control's skinning object: called with the form, the
  // control and the upper-cased class name; a non-null result is attached instead of the
  // engine's own choice.
  std::function<TSkinControl*(fw::TControl& form, fw::TControl& control, const std::string& className)>
      onSkinControl;
};

// The skinned controls of one skinned window; lives while the window stays skinned.
class ControlSkinning {
 public:
  virtual ~ControlSkinning() = default;
  // The skin changed: set the background colour again and repaint every skinned control.
  virtual void skinChanged() = 0;
  // Gives every control back its own look and colour, as it was before skinning.
  virtual void releaseAll() = 0;
  // Replaces the scroll-bar skinning object of one control by a new one.
  virtual void replaceScrollbars(wm::Hwnd control) = 0;
};

// Walks the controls of `window` (the components of `form` for a framework form, the child
// windows for a foreign window such as a message box, `form` null) and skins each control of a
// known family.
std::unique_ptr<ControlSkinning> skinControls(wm::WindowSystem& ws, wm::Hwnd window, fw::TCustomForm* form,
                                              const ControlSkinSettings& settings);

}  // namespace dz::skin
