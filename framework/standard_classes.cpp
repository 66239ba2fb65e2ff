/*
 * Adds sixteen framework classes, from panels and controls to the timer and menu classes, to the
 * registry passed in. After this call, layouts can create these classes by name.
 */
#include "framework/standard_classes.h"

#include "framework/button.h"
#include "framework/combo_box.h"
#include "framework/edit.h"
#include "framework/graphic_controls.h"
#include "framework/group_box.h"
#include "framework/list_view.h"
#include "framework/menus.h"
#include "framework/panel.h"
#include "framework/status_bar.h"
#include "framework/timer.h"
#include "framework/track_bar.h"
#include "framework/up_down.h"

namespace dz::fw {

// Each Register call takes the class as a template argument. Calling this twice on one registry
// registers each class again, with whatever effect the registry gives duplicates.
void RegisterStandardClasses(TClassRegistry& registry) {
  registry.Register<TPanel>();
  registry.Register<TGroupBox>();
  registry.Register<TLabel>();
  registry.Register<TImage>();
  registry.Register<TSplitter>();
  registry.Register<TTimer>();
  registry.Register<TButton>();
  registry.Register<TEdit>();
  registry.Register<TComboBox>();
  registry.Register<TUpDown>();
  registry.Register<TListView>();
  registry.Register<TTrackBar>();
  registry.Register<TStatusBar>();
  registry.Register<TMainMenu>();
  registry.Register<TPopupMenu>();
  registry.Register<TMenuItem>();
}

}  // namespace dz::fw
