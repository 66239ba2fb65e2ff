#pragma once
// The skin engine's private window messages and the framework messages it names. The numbers
// are fixed: other programs' windows and the control painters rely on them.
#include "platform/wm/types.h"

namespace dz::skin {

constexpr wm::MessageId kSkinCompleteMessage = 0x3503;    // posted once after admission, lParam 1000
constexpr wm::LParam kSkinCompleteParam = 1000;
constexpr wm::MessageId kSkinQueryMessage = 0x3523;       // a skinned window answers 1
constexpr wm::MessageId kSkinnedNotifyMessage = 0xBC4E;   // sent when skinning completes
constexpr wm::LParam kSkinnedNotifyParam = 0x41A2;
constexpr wm::MessageId kCaptionActionMessage = 0x3514;   // wParam the action of a caption button
constexpr wm::MessageId kButtonVisibleMessage = 0x3515;   // wParam the code, lParam the action
constexpr wm::MessageId kRepaintFrameMessage = 0x3502;
constexpr wm::MessageId kSwitchControlPaintMessage = 0x3506;
constexpr wm::MessageId kReplaceScrollbarsMessage = 0x3517;  // wParam the control's window
constexpr wm::MessageId kEatenMessage = 0x00AE;
constexpr wm::MessageId kFrameworkMouseLeave = 0xB014;
constexpr wm::MessageId kFrameworkMenuChanged = 0xB015;

}  // namespace dz::skin
