#pragma once
// Which painter a control gets: the rules of the control walk as pure functions of the
// control's class (and class chain), its window style and the skin component's settings. The
// walk (control_walk.cpp) applies the tag rules and the application's own choice first.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "skin/engine/control_skinning.h"

namespace dz::fw {
class TControl;
}

namespace dz::skin {

// The painter families. The ones after Scrollbar have no painter in this program (their
// controls keep their own look); they are named so that the rules keep their order.
enum class PainterKind {
  None,
  Button,
  Box,
  GroupBox,
  StatusBar,
  TrackBar,
  UpDown,
  Edit,
  ComboBox,
  ListView,
  Scrollbar,
  CheckBox,
  RadioButton,
  Tab,
  Progress,
  DateTime,
  MediaPlayer,
  BitButton,
  SpeedButton,
  MenuButton,
  ImageObject,
  Sizer,
  BoxH,
};

const char* painterName(PainterKind kind);

// Class names as the application's hook gets them.
std::string asciiUpper(std::string_view s);

struct PainterChoice {
  PainterKind kind = PainterKind::None;
  bool background = false;      // the control is recoloured to the skin's background
  bool walkChildren = false;    // the control's children are walked first
  bool setTransparent = false;  // the control's "Transparent" is set "True" first
  bool extended = false;        // a combo box of the extended kind

  friend bool operator==(const PainterChoice&, const PainterChoice&) = default;
};

// The kind a Skin3rd line names for a class ("ClassName=kind", the class compared without
// regard to case); nothing when no line names the class. The kind is lowercased and at most
// 50 characters long.
std::optional<std::string> skin3rdKind(const ControlSkinSettings& settings, std::string_view className);

// A Skin3rd kind turned into a painter; `windowDiffersFromClient` tells whether the control's
// window rectangle is larger than its client rectangle (edits without a border get nothing).
PainterChoice choiceForSkin3rdKind(std::string_view kind, std::string_view className, const ControlSkinSettings& settings,
                                   bool windowDiffersFromClient);

// The class rules for a framework control: Skin3rd first, then the built-in rules in order.
// `windowStyle` is the control's window style (0 without a window).
PainterChoice choosePainter(const fw::TControl& control, const ControlSkinSettings& settings, std::uint32_t windowStyle,
                            bool windowDiffersFromClient);

// The rule for a child window of a window without framework form (message boxes, dialogs),
// by its lowercased class name and style.
PainterChoice choosePainterForWindow(std::string_view lowercasedClass, std::uint32_t style,
                                     const ControlSkinSettings& settings);

}  // namespace dz::skin
