#pragma once
// The default window frame: a classic raised border, a caption bar in the caption colours
// with the window icon, the caption text and the close, maximise/restore, minimise and help
// buttons, the sunken client edge and the scroll-bar room. What an unskinned window looks like.
#include <string_view>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/dc.h"
#include "platform/wm/frame_layout.h"
#include "platform/wm/system_settings.h"

namespace dz::wm {

struct FrameLook {
  bool active = false;
  std::string_view text;
  const gfx::Bitmap* icon = nullptr;  // key-colour pixels are transparent
  LResult pressedButton = HTNOWHERE;  // HTCLOSE, HTMAXBUTTON, HTMINBUTTON or HTHELP held down
  bool maximized = false;             // the maximise button shows "restore"
  bool minimizeEnabled = true;
  bool maximizeEnabled = true;
};

// Paints the frame into `dc`, whose origin is the window's top-left corner.
void paintDefaultFrame(gfx::DeviceContext& dc, const FrameLayout& layout, const FrameLook& look,
                       const SystemSettings& settings);

}  // namespace dz::wm
