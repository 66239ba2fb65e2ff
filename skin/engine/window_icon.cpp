/*
 * Renders a window's icon into a bitmap of the small icon size, prefilled with the key colour. It
 * asks for the small icon first and for the big one only when the window answers id 0.
 */
#include "skin/engine/window_icon.h"

#include "platform/gfx/dc.h"
#include "platform/wm/window_system.h"

namespace dz::skin {

gfx::Bitmap smallIconOf(wm::WindowSystem& ws, wm::Hwnd window) {
  gfx::Bitmap icon(ws.systemMetric(wm::SM_CXSMICON), ws.systemMetric(wm::SM_CYSMICON), gfx::kKeyPixel);
  auto id = wm::IconId(ws.sendMessage(window, wm::WM_GETICON, wm::ICON_SMALL));
  if (id == 0) id = wm::IconId(ws.sendMessage(window, wm::WM_GETICON, wm::ICON_BIG));
  if (const gfx::Bitmap* picture = ws.iconBitmap(id); picture != nullptr && !picture->isEmpty()) {
    gfx::DeviceContext dc(icon);
    dc.transparentBlt(icon.bounds(), *picture, picture->bounds());
  }
  return icon;
}

}  // namespace dz::skin
