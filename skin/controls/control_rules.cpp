/*
 * Maps a framework control, or a bare child window, to a PainterChoice: a painter family plus
 * flags for recolouring, walking children first, setting Transparent and extended combo boxes. For
 * a framework control, a Skin3rd line naming its class decides alone, through a kind table and a
 * chain of special cases. Otherwise the upper-cased class name and the class chain go through
 * ordered rules, and the first hit wins. Most rules are gated by a member of the settings' control
 * set. In the Skin3rd and window paths, a matched name whose gate is off yields the empty choice.
 */
#include "skin/controls/control_rules.h"

#include <algorithm>
#include <array>

#include "framework/control.h"
#include "framework/rtti.h"
#include "platform/controls/control_messages.h"
#include "platform/wm/styles.h"
#include "platform/wm/text_util.h"

namespace dz::skin {

namespace {

using T = TSkinControlType;

// Exact, case-sensitive match, so callers pass names already upper-cased.
bool oneOf(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// A false condition gives the default choice (kind None, every flag false), so the control keeps
// its own look.
PainterChoice when(bool condition, PainterChoice choice) { return condition ? choice : PainterChoice{}; }

// A painter that only needs its family's member of SkinControls.
struct Skin3rdKind {
  // Lowercased, as skin3rdKind returns it.
  std::string_view kind;
  // The member that must be in settings.controls for the choice to apply.
  T member;
  PainterChoice choice;
};

}  // namespace

// Only a to z change, and every other byte passes through unchanged: "tEdit1" becomes "TEDIT1".
std::string asciiUpper(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  }
  return out;
}

const char* painterName(PainterKind kind) {
  // Indexed by the enum's value, so the 23 names must follow the enum's order from None (empty) to
  // BoxH.
  static constexpr std::array<const char*, std::size_t(PainterKind::BoxH) + 1> names{
      "",          "TSkinButton",   "TSkinBox",       "TSkinGroupBox",   "TSkinStatusBar",   "TSkinTrackBar",
      "TSkinUpDown", "TSkinEdit",   "TSkinComBox",    "TSkinListView",   "TSkinScrollbar",   "TSkinCheckBox",
      "TSkinRadioButton", "TSkinTab", "TSkinProgress", "TSkinDateTime",  "TSkinMP",          "TSkinBitButton",
      "TSkinSpeedButton", "TSkinMenuButton", "image object", "TSkinSizer", "TSkinBoxH"};
  return names[std::size_t(kind)];
}

std::optional<std::string> skin3rdKind(const ControlSkinSettings& settings, std::string_view className) {
  // With no Skin3rd list, no class has a kind.
  if (settings.skin3rd == nullptr) return std::nullopt;
  // The class is lowercased and "=" is appended, so "TMyEdit" matches a line "TMyEdit=Edit" and
  // yields "edit". A line "TMyEdit = edit" does not match, because a space follows the class.
  const std::string prefix = wm::asciiLower(className) + "=";
  for (const std::string& line : *settings.skin3rd) {
    const std::string text = wm::asciiLower(line);
    // The first matching line wins, and the kind keeps at most 50 characters after the "=".
    if (text.starts_with(prefix)) return text.substr(prefix.size(), 50);
  }
  return std::nullopt;
}

PainterChoice choiceForSkin3rdKind(std::string_view kind, std::string_view className, const ControlSkinSettings& settings,
                                   bool windowDiffersFromClient) {
  const TSkinControlTypes& on = settings.controls;
  // Kinds that need only one control-type member. Each entry is gated by the member listed with
  // it, which is not always the member its name suggests.
  static const std::array<Skin3rdKind, 14> simple{{
      {"combobox", T::xcCombo, {PainterKind::ComboBox}},
      {"comboboxex", T::xcCombo, {.kind = PainterKind::ComboBox, .extended = true}},
      {"radiobutton", T::xcRadioButton, {PainterKind::RadioButton}},
      {"panel", T::xcPanel, {.kind = PainterKind::Box, .background = true, .setTransparent = true}},
      {"trackbar", T::xcButton, {.kind = PainterKind::TrackBar, .setTransparent = true}},
      {"button", T::xcButton, {PainterKind::Button}},
      {"datetimepicker", T::xcCombo, {PainterKind::DateTime}},
      {"mediaplayer", T::xcButton, {PainterKind::MediaPlayer}},
      {"pngbitbtn", T::xcButton, {PainterKind::BitButton}},
      {"pngspeedbutton", T::xcButton, {PainterKind::SpeedButton}},
      {"menubtn", T::xcButton, {PainterKind::MenuButton}},
      {"speedbutton", T::xcSpeedButton, {PainterKind::SpeedButton}},
      {"progress", T::xcProgress, {PainterKind::Progress}},
      {"checkbox", T::xcCheckBox, {PainterKind::CheckBox}},
  }};
  for (const Skin3rdKind& k : simple) {
    // The first entry with an equal kind decides. If its member is off, the result is empty and no
    // later rule is tried.
    if (k.kind == kind) return when(on.Contains(k.member), k.choice);
  }
  // Needs a frame: the window rectangle must be larger than the client rectangle.
  if (kind == "edit") return when(on.Contains(T::xcEdit) && windowDiffersFromClient, {PainterKind::Edit});
  if (kind == "bitbtn") {
    // Among bitbtn classes, only "TcxButton" (any case) gets the menu-button painter.
    return when(on.Contains(T::xcButton), {wm::asciiLower(className) == "tcxbutton" ? PainterKind::MenuButton : PainterKind::BitButton});
  }
  // Needs the skin's element set to provide the Tabs element. Otherwise the result is empty.
  if (kind == "tab") return when(on.Contains(T::xcTab) && settings.elements != nullptr &&
                                     settings.elements->element(SkinBorderElement::Tabs) != nullptr,
                                 {PainterKind::Tab});
  if (kind == "advpagecontrol") return when(on.Contains(T::xcTab), {PainterKind::Tab});
  // Unlike "singlescrollbar", this kind also walks the control's children.
  if (kind == "scrollbar") return when(on.Contains(T::xcScrollbar), {.kind = PainterKind::Scrollbar, .walkChildren = true});
  if (kind == "singlescrollbar") return when(on.Contains(T::xcScrollbar), {PainterKind::Scrollbar});
  // No painter kind and no gate: only the children are walked.
  if (kind == "container") return {.walkChildren = true};
  if (kind == "groupbox") return when(on.Contains(T::xcGroupBox), {PainterKind::GroupBox});
  if (kind == "radiogroup" || kind == "checkgroup") {
    return when(on.Contains(T::xcGroupBox), {.kind = PainterKind::GroupBox, .walkChildren = true});
  }
  return {};  // "nil" and unknown kinds: the control keeps its own look
}

PainterChoice choosePainter(const fw::TControl& control, const ControlSkinSettings& settings, std::uint32_t windowStyle,
                            bool windowDiffersFromClient) {
  const std::string& name = control.ClassName();
  // Once a Skin3rd line names the class, its result is final, even when empty.
  if (std::optional<std::string> kind = skin3rdKind(settings, name)) {
    return choiceForSkin3rdKind(*kind, name, settings, windowDiffersFromClient);
  }
  const std::string cls = asciiUpper(name);
  // These classes are excluded before any rule is tried.
  if (oneOf(cls, {"TDBCOMBOBOXEH", "TFRDESIGNERPAGE", "TFRPBOX"})) return {};
  // Tests the whole class chain, so descendants of a named class match too.
  const auto is = [&control](std::string_view ancestor) { return control.ClassType().InheritsFrom(ancestor); };
  const TSkinControlTypes& on = settings.controls;

  // Rules are tried in order, and a failed gate falls through to later rules. For example, a
  // TCustomPanel descendant with a scroll style gets Box at the panel rule, before the generic
  // scrollbar rule.
  if (is("TTrackBar") && on.Contains(T::xcTrackBar)) return {PainterKind::TrackBar};
  if (oneOf(cls, {"TUPDOWN", "TSPINBUTTON"}) && on.Contains(T::xcSpin)) return {PainterKind::UpDown};
  if (cls == "TMEDIAPLAYER" && on.Contains(T::xcButton)) return {PainterKind::MediaPlayer};
  if (cls == "TDBNAVIGATOR" && on.Contains(T::xcPanel)) {
    return {.kind = PainterKind::Box, .background = true, .walkChildren = true};
  }
  if ((oneOf(cls, {"TRZDBCHECKBOX", "TRZCHECKBOX", "TCXDBCHECKBOX", "TCXCHECKBOX"}) && on.Contains(T::xcCheckBox)) ||
      (oneOf(cls, {"TRZRADIOBUTTON", "TRZDBRADIOBUTTON"}) && on.Contains(T::xcRadioButton))) {
    return {PainterKind::ImageObject};
  }
  // Group boxes are gated by the panel member, not the group-box member.
  if (is("TCustomGroupBox") && on.Contains(T::xcPanel)) return {.kind = PainterKind::GroupBox, .walkChildren = true};
  if (is("TCustomStatusBar") && on.Contains(T::xcStatusBar)) return {PainterKind::StatusBar};
  if ((cls == "TTNTCOMBOBOX" || is("TCustomComboBox")) && on.Contains(T::xcCombo)) return {PainterKind::ComboBox};
  if (oneOf(cls, {"TRICHEDIT", "TWWDBRICHEDIT", "TDXDBMEMO"}) && on.Contains(T::xcScrollbar)) return {PainterKind::Scrollbar};
  if (is("TCustomPanel") && on.Contains(T::xcPanel)) {
    return {.kind = PainterKind::Box, .background = true, .walkChildren = true};
  }
  if (oneOf(cls, {"TDXTREELIST", "TDXDBTREELIST", "TDXDBGRID"}) && on.Contains(T::xcScrollbar)) {
    return {PainterKind::Scrollbar};
  }
  if (is("TCustomListView") && on.Contains(T::xcScrollbar)) return {PainterKind::ListView};
  // Any control with a scroll style bit gets the scrollbar painter before the button and edit
  // rules. A TCustomEdit descendant with WS_VSCROLL therefore gets Scrollbar when both members are
  // on.
  if (on.Contains(T::xcScrollbar) && (windowStyle & (wm::WS_HSCROLL | wm::WS_VSCROLL)) != 0) return {PainterKind::Scrollbar};
  if (is("TButton") && on.Contains(T::xcButton)) return {PainterKind::Button};
  if (is("TCustomEdit") && on.Contains(T::xcEdit)) return {PainterKind::Edit};
  if (oneOf(cls, {"TDCEDIT", "TDCDBEDIT"})) {
    std::string buttons;
    // An absent NumButtons property leaves the string empty, so the class gets nothing.
    if (fw::IsPublishedProp(control, "NumButtons")) buttons = fw::GetPropValue(control, "NumButtons");
    if (buttons == "1" && on.Contains(T::xcCombo)) return {PainterKind::ComboBox};
    if (buttons == "0" && on.Contains(T::xcEdit)) return {PainterKind::Edit};
    // Other counts give nothing, and no later rule is tried.
    return {};
  }
  // Forms are not gated by any member.
  if (is("TCustomForm")) return {.kind = PainterKind::Box, .background = true, .walkChildren = true};
  return {};
}

// The class must already be lowercased, since the comparisons are exact.
PainterChoice choosePainterForWindow(std::string_view cls, std::uint32_t s, const ControlSkinSettings& settings) {
  const TSkinControlTypes& on = settings.controls;
  if (cls == "button" && (s & 0xB) != 0xB) {
    if ((s & 7) == 7 || (s & 0x80) != 0) return {};
    if ((s & 3) == 3 || (s & 2) != 0 || (s & 5) == 5) return when(on.Contains(T::xcCheckBox), {PainterKind::CheckBox});
    if ((s & 9) == 9 || (s & 4) != 0) return when(on.Contains(T::xcRadioButton), {PainterKind::RadioButton});
    return when(on.Contains(T::xcButton), {PainterKind::Button});
  }
  // A combo style whose low two bits equal 1 gets nothing.
  if (cls == "combobox") return when((s & 3) != 1 && on.Contains(T::xcCombo), {PainterKind::ComboBox});
  if (cls == "comboboxex32") return when(on.Contains(T::xcCombo), {.kind = PainterKind::ComboBox, .extended = true});
  // Ungated: depends only on bit 0x10000 being clear.
  if (cls == "scrollbar") return when((s & 0x10000) == 0, {PainterKind::Sizer});
  if (cls == "systreeview32") return {};
  if (cls == "#32770") return when((s & 0x10000) == 0, {.kind = PainterKind::BoxH, .walkChildren = true});
  if (cls == "tpanel") return {.kind = PainterKind::Box, .background = true, .walkChildren = true};
  if (cls == "tsilentpaintpanel") return {.kind = PainterKind::Box, .background = true};
  if (cls == "tcheckbox") return when(on.Contains(T::xcCheckBox), {PainterKind::CheckBox});
  if (cls == "tcombobox") return when(on.Contains(T::xcCombo), {PainterKind::ComboBox});
  if (cls == "tbutton") return when(on.Contains(T::xcButton), {PainterKind::Button});
  if (cls == "tprogressbar") return {PainterKind::Progress};
  // If any condition fails, this falls through, and since no later rule matches, the result is
  // empty.
  if (cls == "systabcontrol32" && on.Contains(T::xcTab) && (s & 0x2000) == 0) return {PainterKind::Tab};
  if (cls == "toolbarwindow32") return {PainterKind::BoxH};
  if (cls == "edit") return when(on.Contains(T::xcEdit), {PainterKind::Edit});
  return {};
}

}  // namespace dz::skin
