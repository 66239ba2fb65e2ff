#include "platform/controls/controls.h"

#include "platform/controls/button.h"
#include "platform/controls/edit.h"
#include "platform/controls/header.h"
#include "platform/controls/list_view.h"
#include "platform/controls/static_text.h"

namespace dz::controls {

bool registerControls(wm::WindowSystem& ws) {
  bool ok = true;
  for (bool (*registerClass)(wm::WindowSystem&) : {registerButtonClass, registerStaticClass, registerEditClass,
                                                         registerHeaderClass, registerListViewClass}) {
    ok = registerClass(ws) && ok;
  }
  return ok;
}

}  // namespace dz::controls
