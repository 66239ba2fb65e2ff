/*
 * Creates the painter for a control family. One switch maps each PainterKind to a new painter of
 * its class, which the caller owns through the returned pointer and which does nothing until
 * attached.
 */
#include "skin/controls/painters.h"

#include "skin/controls/skin_box.h"
#include "skin/controls/skin_button.h"
#include "skin/controls/skin_combo_box.h"
#include "skin/controls/skin_edit.h"
#include "skin/controls/skin_group_box.h"
#include "skin/controls/skin_list_view.h"
#include "skin/controls/skin_status_bar.h"
#include "skin/controls/skin_track_bar.h"
#include "skin/controls/skin_up_down.h"

namespace dz::skin {

std::unique_ptr<TSkinControl> makePainter(PainterKind kind, const PainterChoice&) {
  switch (kind) {
    // A box painter never hooks messages; while attached it only recolours the control.
    case PainterKind::Box: return std::make_unique<TSkinBox>();
    case PainterKind::Button: return std::make_unique<TSkinButton>();
    case PainterKind::GroupBox: return std::make_unique<TSkinGroupBox>();
    case PainterKind::StatusBar: return std::make_unique<TSkinStatusBar>();
    case PainterKind::TrackBar: return std::make_unique<TSkinTrackBar>();
    case PainterKind::UpDown: return std::make_unique<TSkinUpDown>();
    case PainterKind::Edit: return std::make_unique<TSkinEdit>();
    case PainterKind::ComboBox: return std::make_unique<TSkinComBox>();
    case PainterKind::ListView: return std::make_unique<TSkinListView>();
    case PainterKind::Scrollbar: return std::make_unique<TSkinScrollbar>();
    // Every other kind yields null, so callers must check the result before attaching.
    default: return nullptr;
  }
}

}  // namespace dz::skin
