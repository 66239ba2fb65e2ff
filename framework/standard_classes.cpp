#include "framework/standard_classes.h"

#include "framework/graphic_controls.h"
#include "framework/group_box.h"
#include "framework/panel.h"
#include "framework/timer.h"

namespace dz::fw {

void RegisterStandardClasses(TClassRegistry& registry) {
  registry.Register<TPanel>();
  registry.Register<TGroupBox>();
  registry.Register<TLabel>();
  registry.Register<TImage>();
  registry.Register<TSplitter>();
  registry.Register<TTimer>();
}

}  // namespace dz::fw
