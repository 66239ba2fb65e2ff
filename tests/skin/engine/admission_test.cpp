// The admission rules in their order, each refusing a window that passes every rule before it,
// and the choice of the skin component that serves a window.
#include "skin/engine/admission.h"

#include <gtest/gtest.h>

#include "platform/wm/styles.h"

namespace dz::skin {
namespace {

using namespace wm;

// These are two distinct handles: kWindow is the window being judged, and kOther is a different
// window that candidates may belong to.
const Hwnd kWindow{0x200};
const Hwnd kOther{0x300};

// Plain passes every rule, as the "a plain form" case below shows by expecting Admitted.
WindowFacts Plain() {
  WindowFacts f;
  f.hasForm = true;
  f.style = WS_OVERLAPPEDWINDOW;
  f.className = "TForm1";
  return f;
}

// Ready gives a single ready main-form candidate tied to kOther, so a candidate exists without
// belonging to the judged window.
std::vector<SkinCandidate> Ready() { return {{TSkinFormType::sfMainform, kOther, true}}; }

// Each case starts from a plain form, an enabled manager, no scanning, a default filter and
// Ready(). It changes one thing and expects the named step.
TEST(Admission, EachRuleRefusesInItsTurn) {
  struct Case {
    const char* name;
    bool enabled = true;
    bool scanning = false;
    WindowFacts facts = Plain();
    AdmissionFilter filter;
    std::vector<SkinCandidate> candidates = Ready();
    AdmissionStep expected;
  };
  std::vector<Case> cases;
  auto add = [&](const char* name, AdmissionStep expected, auto change) {
    Case c;
    c.name = name;
    c.expected = expected;
    change(c);
    cases.push_back(std::move(c));
  };
  add("a plain form", AdmissionStep::Admitted, [](Case&) {});
  add("manager off", AdmissionStep::ManagerDisabled, [](Case& c) { c.enabled = false; });
  add("answers the skin query", AdmissionStep::AlreadySkinned, [](Case& c) { c.facts.answersSkinQuery = true; });
  add("already in the list", AdmissionStep::AlreadySkinned, [](Case& c) { c.facts.alreadySkinned = true; });
  // A child of an MDI client is refused unless all forms are being scanned. With WS_EX_MDICHILD it
  // is admitted, here with the parent class in lower case.
  add("child of an MDI client", AdmissionStep::MdiClientChild, [](Case& c) {
    c.facts.style |= WS_CHILD;
    c.facts.parentClass = "MDIClient";
  });
  add("child of an MDI client while scanning all forms", AdmissionStep::Admitted, [](Case& c) {
    c.facts.style |= WS_CHILD;
    c.facts.parentClass = "MDIClient";
    c.scanning = true;
  });
  add("MDI child window", AdmissionStep::Admitted, [](Case& c) {
    c.facts.style |= WS_CHILD;
    c.facts.exStyle |= WS_EX_MDICHILD;
    c.facts.parentClass = "mdiclient";
  });
  // A window with no form that is not of this module is refused, unless it has the dialog class
  // "#32770".
  add("another program's window", AdmissionStep::NotOurs, [](Case& c) {
    c.facts.hasForm = false;
    c.facts.ownModule = false;
  });
  add("another program's dialog", AdmissionStep::Admitted, [](Case& c) {
    c.facts.hasForm = false;
    c.facts.ownModule = false;
    c.facts.className = "#32770";
  });
  // An empty rectangle is refused, except for an MDI child.
  add("empty rectangle", AdmissionStep::EmptyRect, [](Case& c) { c.facts.emptyRect = true; });
  add("empty MDI child", AdmissionStep::Admitted, [](Case& c) {
    c.facts.emptyRect = true;
    c.facts.exStyle |= WS_EX_MDICHILD;
  });
  // Only form tag 99 refuses; 98 passes.
  add("form tag 99", AdmissionStep::FormTag99, [](Case& c) { c.facts.formTag = 99; });
  add("form tag 98", AdmissionStep::Admitted, [](Case& c) { c.facts.formTag = 98; });
  add("render window", AdmissionStep::ExcludedClass, [](Case& c) { c.facts.className = "xTTERenderWindowx"; });
  add("popup edit", AdmissionStep::ExcludedClass, [](Case& c) { c.facts.className = "TcxPopupEditPopupWindow2"; });
  add("application window", AdmissionStep::ExcludedClass, [](Case& c) { c.facts.className = "TApplication"; });
  add("preview", AdmissionStep::Filtered, [](Case& c) {
    c.facts.className = "TPrintPREVIEWForm";
    // The preview class is refused only once filter.options is cleared. With default options the
    // next case admits it.
    c.filter.options = {};
  });
  add("preview allowed", AdmissionStep::Admitted, [](Case& c) { c.facts.className = "TPrintPREVIEWForm"; });
  add("embedded dialog", AdmissionStep::Filtered, [](Case& c) {
    c.facts.className = "#32770";
    // The dialog class with the 0x200 style bit set is filtered out, while "#32770" without it is
    // admitted above.
    c.facts.style |= 0x200;
  });
  add("db tree popup", AdmissionStep::Filtered, [](Case& c) { c.facts.className = "TPopupDBTreeView"; });
  add("month calendar", AdmissionStep::Filtered, [](Case& c) { c.facts.className = "SysMonthCal32"; });
  add("report form with report skinning", AdmissionStep::Filtered, [](Case& c) {
    c.facts.className = "TfrDesigner";
    // The report designer class is filtered only when the filter's controls include the report
    // control type.
    c.filter.controls.Include(TSkinControlType::xcFastReport);
  });
  add("report form", AdmissionStep::Admitted, [](Case& c) { c.facts.className = "TfrDesigner"; });
  add("vetoed by the application", AdmissionStep::Filtered, [](Case& c) {
    // onFormSkin receives the class name and may clear the flag; here it vetoes TForm1.
    c.filter.onFormSkin = [](const std::string& cls, bool& skin) { skin = cls != "TForm1"; };
  });
  add("month calendar allowed by the application", AdmissionStep::Admitted, [](Case& c) {
    c.facts.className = "SysMonthCal32";
    // A handler that leaves the flag untouched admits a month calendar that the default filter
    // refuses.
    c.filter.onFormSkin = [](const std::string&, bool&) {};
  });
  // Without any candidate, or when the chosen one is not ready, the window is refused at
  // NoReadySkin.
  add("no skin component", AdmissionStep::NoReadySkin, [](Case& c) { c.candidates.clear(); });
  add("skin not ready", AdmissionStep::NoReadySkin, [](Case& c) { c.candidates[0].ready = false; });
  for (const Case& c : cases)
    EXPECT_EQ(admissionVerdict(c.enabled, c.scanning, c.facts, c.filter, c.candidates, kWindow), c.expected) << c.name;
}

// The filter and candidate list are empty, so a window passing every rule would still end at
// NoReadySkin. Each call clears the cause of the previous verdict, so the next rule in order
// answers.
TEST(Admission, RulesRunInOrder) {
  // A window failing every rule is refused by the first one, and so on down the list.
  WindowFacts f = Plain();
  f.answersSkinQuery = true;
  f.emptyRect = true;
  f.formTag = 99;
  f.className = "TApplication";
  EXPECT_EQ(admissionVerdict(false, false, f, {}, {}, kWindow), AdmissionStep::ManagerDisabled);
  EXPECT_EQ(admissionVerdict(true, false, f, {}, {}, kWindow), AdmissionStep::AlreadySkinned);
  f.answersSkinQuery = false;
  EXPECT_EQ(admissionVerdict(true, false, f, {}, {}, kWindow), AdmissionStep::EmptyRect);
  f.emptyRect = false;
  EXPECT_EQ(admissionVerdict(true, false, f, {}, {}, kWindow), AdmissionStep::FormTag99);
  f.formTag = 0;
  EXPECT_EQ(admissionVerdict(true, false, f, {}, {}, kWindow), AdmissionStep::ExcludedClass);
}

// chooseSkinCandidate returns an index. A sfOnlyThisForm candidate for the window itself beats the
// main form, while one for another window is passed over. "#32770" and "TMessageForm" take the
// dialog candidate, and a plain form takes the main form over a dialog. With no match it returns
// index 0, the first; an empty list gives nullopt.
TEST(SkinChoice, OwnFormThenDialogThenMainThenFirst) {
  const SkinCandidate mainOther{TSkinFormType::sfMainform, kOther, true};
  const SkinCandidate onlyThis{TSkinFormType::sfOnlyThisForm, kWindow, true};
  const SkinCandidate onlyOther{TSkinFormType::sfOnlyThisForm, kOther, true};
  const SkinCandidate dialog{TSkinFormType::sfDialog, Hwnd(), true};
  const SkinCandidate dll{TSkinFormType::sfDLL, Hwnd(), true};
  EXPECT_EQ(chooseSkinCandidate({mainOther, onlyThis}, kWindow, "TForm1"), 1u);
  EXPECT_EQ(chooseSkinCandidate({onlyOther, mainOther}, kWindow, "TForm1"), 1u);
  EXPECT_EQ(chooseSkinCandidate({mainOther, dialog}, kWindow, "#32770"), 1u);
  EXPECT_EQ(chooseSkinCandidate({mainOther, dialog}, kWindow, "TMessageForm"), 1u);
  EXPECT_EQ(chooseSkinCandidate({dialog, mainOther}, kWindow, "TForm1"), 1u);
  EXPECT_EQ(chooseSkinCandidate({dll, onlyOther}, kWindow, "TForm1"), 0u);
  EXPECT_EQ(chooseSkinCandidate({}, kWindow, "TForm1"), std::nullopt);
  // The chosen component must be ready, even when another one is.
  std::optional<std::size_t> chosen;
  // The main-form candidate is chosen, as index 0 through chosen, and it is not ready. The ready
  // dialog at index 1 does not change the verdict.
  EXPECT_EQ(admissionVerdict(true, false, Plain(), {}, {{TSkinFormType::sfMainform, kOther, false}, dialog}, kWindow,
                             &chosen),
            AdmissionStep::NoReadySkin);
  EXPECT_EQ(chosen, 0u);
}

}  // namespace
}  // namespace dz::skin
