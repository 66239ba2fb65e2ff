/*
 * Decides whether the skin manager skins a window and which registered skin component serves it.
 * admissionVerdict applies the refusal rules in a fixed order and returns the first one that
 * fires, so a window that breaks several rules reports only the earliest. Only after every check
 * passes does it call chooseSkinCandidate. passesFilter joins built-in class exclusions with the
 * application's onFormSkin veto, which, when set, replaces the later class checks.
 */
#include "skin/engine/admission.h"

#include <algorithm>
#include <cctype>

#include "platform/wm/styles.h"

namespace dz::skin {

namespace {

std::string lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

constexpr std::uint32_t kDialogControlStyle = 0x200;  // a dialog embedded as a control

// The first three checks form one chain, so at most one of them refuses. The "preview" test runs
// on the lower-cased name: "MyPreviewForm" becomes "mypreviewform" and is refused unless xoPreview
// is set.
bool passesFilter(const WindowFacts& w, const AdmissionFilter& f) {
  const std::string cls = lower(w.className);
  bool skin = true;
  if (!f.options.Contains(TSkinOption::xoPreview) && contains(cls, "preview")) skin = false;
  else if (w.className == "#32770" && (w.style & kDialogControlStyle)) skin = false;
  else if (cls == "tpopupdbtreeview") skin = false;
  // The application sees the verdict so far and may change it. Its answer is final, so the
  // SysMonthCal32 and Tfr checks below never run.
  if (f.onFormSkin) {
    f.onFormSkin(w.className, skin);
    return skin;
  }
  if (w.className == "SysMonthCal32") return false;
  // rfind at position 0 matches only at the start, so this is a prefix test: "TfrReport" is
  // refused and "MyTfr" is not.
  if (f.controls.Contains(TSkinControlType::xcFastReport) && w.className.rfind("Tfr", 0) == 0) return false;
  return skin;
}

}  // namespace

std::optional<std::size_t> chooseSkinCandidate(const std::vector<SkinCandidate>& candidates, wm::Hwnd window,
                                               const std::string& className) {
  auto find = [&](auto pred) -> std::optional<std::size_t> {
    for (std::size_t i = 0; i < candidates.size(); ++i)
      if (pred(candidates[i])) return i;
    return std::nullopt;
  };
  if (auto i = find([&](const SkinCandidate& c) {
        return c.formType == TSkinFormType::sfOnlyThisForm && c.ownerWindow && c.ownerWindow == window;
      }))
    return i;
  const std::string cls = lower(className);
  if (cls == "tmessageform" || cls == "#32770")
    if (auto i = find([](const SkinCandidate& c) { return c.formType == TSkinFormType::sfDialog; })) return i;
  if (auto i = find([](const SkinCandidate& c) { return c.formType == TSkinFormType::sfMainform; })) return i;
  // With no owner match, dialog match or main-form match, the first registered component serves.
  // Only an empty list yields nothing.
  if (candidates.empty()) return std::nullopt;
  return 0;
}

AdmissionStep admissionVerdict(bool managerEnabled, bool scanningAllForms, const WindowFacts& w,
                               const AdmissionFilter& filter, const std::vector<SkinCandidate>& candidates,
                               wm::Hwnd hwnd, std::optional<std::size_t>* chosen) {
  using namespace wm;
  if (!managerEnabled) return AdmissionStep::ManagerDisabled;
  if (w.answersSkinQuery || w.alreadySkinned) return AdmissionStep::AlreadySkinned;
  const bool mdiChild = (w.exStyle & WS_EX_MDICHILD) != 0;
  if (!scanningAllForms && (w.style & WS_CHILD) && !mdiChild && lower(w.parentClass) == "mdiclient")
    return AdmissionStep::MdiClientChild;
  if (!w.hasForm && !w.ownModule && w.className != "#32770") return AdmissionStep::NotOurs;
  if (w.emptyRect && !mdiChild) return AdmissionStep::EmptyRect;
  if (w.hasForm && w.formTag == 99) return AdmissionStep::FormTag99;
  if (contains(w.className, "TcxPopupEditPopupWindow") || contains(w.className, "TTERenderWindow") ||
      w.className == "TApplication")
    return AdmissionStep::ExcludedClass;
  if (!passesFilter(w, filter)) return AdmissionStep::Filtered;
  const std::optional<std::size_t> pick = chooseSkinCandidate(candidates, hwnd, w.className);
  if (chosen) *chosen = pick;
  // `chosen` has already received the pick, so a caller can see the chosen component even when the
  // verdict is NoReadySkin.
  if (!pick || !candidates[*pick].ready) return AdmissionStep::NoReadySkin;
  return AdmissionStep::Admitted;
}

}  // namespace dz::skin
