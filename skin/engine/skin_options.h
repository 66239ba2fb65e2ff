#pragma once
// The skin component's switches: which control families and frame parts are skinned, the
// behaviour options, and which windows a skin component serves. Shared by the form engine and
// the control painters.
#include <cstdint>

#include "framework/property.h"

namespace dz::skin {

// Bit n of a TSkinControlTypes set is member n.
enum class TSkinControlType {
  xcMainMenu,  // also switches the skinning of window frames (caption, borders, buttons, menu bar)
  xcPopupMenu,
  xcMenuItem,
  xcToolbar,
  xcControlbar,
  xcCombo,
  xcCheckBox,
  xcRadioButton,
  xcProgress,
  xcScrollbar,
  xcEdit,
  xcButton,
  xcBitBtn,
  xcSpeedButton,
  xcSpin,
  xcPanel,
  xcGroupBox,
  xcStatusBar,
  xcTab,
  xcTrackBar,
  xcSystemMenu,
  xcFastReport,
};
using TSkinControlTypes = fw::TSet<TSkinControlType>;

// Every member except xcMenuItem and xcFastReport.
inline constexpr TSkinControlTypes kDefaultSkinControls = TSkinControlTypes::FromBits(0x1FFFFB);

enum class TSkinOption {
  xoMDIScrollbar,
  xoMenuMerge,
  xoTransparent,       // buttons are drawn transparently over their parent
  xoPreview,           // windows whose class name contains "preview" are skinned only when set
  xoParentBackGround,  // when set, a control's ParentBackground is left alone
  xoNoFocusRect,       // buttons draw no focus rectangle
  xoToolbarBK,
  xoToolbarButton,
  xoMDIChildBorder,
  xoMenuBG,  // a skinned popup menu window does not let the menu erase its own background
  xoFormScrollbar,
};
using TSkinOptions = fw::TSet<TSkinOption>;

inline constexpr TSkinOptions kDefaultSkinOptions{TSkinOption::xoPreview, TSkinOption::xoToolbarBK};

// Which windows a skin component serves.
enum class TSkinFormType { sfMainform, sfOnlyThisForm, sfDialog, sfDLL };

}  // namespace dz::skin
