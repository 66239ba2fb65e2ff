#pragma once
// Which windows the skin manager skins: the admission rules in their order, and the choice of
// the skin component that serves a window. Pure functions of what the manager learns about the
// window, so they can be checked case by case.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/wm/types.h"
#include "skin/engine/skin_options.h"

namespace dz::skin {

// What the manager knows about a window when it decides.
struct WindowFacts {
  bool answersSkinQuery = false;  // answers 1 to the skin query message
  bool alreadySkinned = false;
  bool hasForm = false;           // a framework form (or control) is bound to the window
  int formTag = 0;
  std::uint32_t style = 0;
  std::uint32_t exStyle = 0;
  std::string parentClass;        // of a child window's parent
  bool ownModule = true;          // made by this program
  std::string className;
  bool emptyRect = false;
};

// The settings of the manager's default skin component that the filter reads.
struct AdmissionFilter {
  TSkinOptions options = kDefaultSkinOptions;
  TSkinControlTypes controls = kDefaultSkinControls;
  // The application's veto (class name, verdict so far); unset: the built-in rules decide.
  std::function<void(const std::string& className, bool& doSkin)> onFormSkin;
};

// The step that refused a window, or Admitted.
enum class AdmissionStep {
  Admitted = 0,
  ManagerDisabled = 1,
  AlreadySkinned = 2,
  MdiClientChild = 4,
  NotOurs = 5,
  EmptyRect = 6,
  FormTag99 = 7,
  ExcludedClass = 8,
  Filtered = 9,
  NoReadySkin = 10,
};

// A registered skin component, as the choice sees it.
struct SkinCandidate {
  TSkinFormType formType = TSkinFormType::sfMainform;
  wm::Hwnd ownerWindow;  // the window of the component's owner form (null when it has none)
  bool ready = false;
};

// The component that serves `window` of class `className`: an sfOnlyThisForm one owned by the
// window, else for dialogs an sfDialog one, else an sfMainform one, else the first; nothing
// when no component is registered.
std::optional<std::size_t> chooseSkinCandidate(const std::vector<SkinCandidate>& candidates, wm::Hwnd window,
                                               const std::string& className);

// Runs the rules 1 to 9 in order, then the choice (rule 10); `chosen` receives the component.
AdmissionStep admissionVerdict(bool managerEnabled, bool scanningAllForms, const WindowFacts& window,
                               const AdmissionFilter& filter, const std::vector<SkinCandidate>& candidates,
                               wm::Hwnd hwnd, std::optional<std::size_t>* chosen = nullptr);

}  // namespace dz::skin
