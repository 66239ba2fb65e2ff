/*
 * Registers each standard control class with a window system by calling every registration
 * function in one table and reporting whether all of them succeeded.
 */
#include "platform/controls/controls.h"

#include "platform/controls/button.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/dialog.h"
#include "platform/controls/edit.h"
#include "platform/controls/header.h"
#include "platform/controls/list_view.h"
#include "platform/controls/static_text.h"
#include "platform/controls/status_bar.h"
#include "platform/controls/tooltip.h"
#include "platform/controls/track_bar.h"
#include "platform/controls/up_down.h"

namespace dz::controls {

bool registerControls(wm::WindowSystem& ws) {
  using Registration = bool (*)(wm::WindowSystem&);
  const Registration registrations[] = {
      registerButtonClass,   registerStaticClass,     registerEditClass,     registerComboBoxClasses,
      registerUpDownClass,   registerHeaderClass,     registerListViewClass, registerTrackBarClass,
      registerStatusBarClass, registerToolTipClass,   registerDialogClass,
  };
  bool ok = true;
  // Every registration runs even after an earlier one fails, because the call comes before `&&
  // ok`; written the other way round, the `&&` would short-circuit and skip the remaining classes.
  for (Registration registerClass : registrations) ok = registerClass(ws) && ok;
  return ok;
}

}  // namespace dz::controls
