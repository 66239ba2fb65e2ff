#pragma once
// The framework classes layouts can create by name.
#include "framework/class_registry.h"

namespace dz::fw {

// Registers TPanel, TGroupBox, TLabel, TImage, TSplitter, TTimer, TButton, TEdit, TComboBox,
// TUpDown, TListView, TTrackBar and TStatusBar.
void RegisterStandardClasses(TClassRegistry& registry);

}  // namespace dz::fw
