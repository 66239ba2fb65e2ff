#include "skin/controls/painters.h"

#include "skin/controls/skin_box.h"
#include "skin/controls/skin_button.h"
#include "skin/controls/skin_group_box.h"
#include "skin/controls/skin_status_bar.h"

namespace dz::skin {

std::unique_ptr<TSkinControl> makePainter(PainterKind kind, const PainterChoice&) {
  switch (kind) {
    case PainterKind::Box: return std::make_unique<TSkinBox>();
    case PainterKind::Button: return std::make_unique<TSkinButton>();
    case PainterKind::GroupBox: return std::make_unique<TSkinGroupBox>();
    case PainterKind::StatusBar: return std::make_unique<TSkinStatusBar>();
    default: return nullptr;
  }
}

}  // namespace dz::skin
