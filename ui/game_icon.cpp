/*
 * Turns the build-time pixel table for a size into a bitmap with key-colour transparency, and
 * installs the small and large versions as the window system's application icon.
 */
#include "ui/game_icon.h"

namespace dz::ui {
namespace {

// A pixel at least half covered is drawn; key-colour transparency has no partial cover.
constexpr int kOpaqueFrom = 128;

}  // namespace

gfx::Bitmap GameIcon(int size) {
  const std::span<const std::uint32_t> pixels = GameIconPixels(size);
  // A size that was not drawn gives an empty span, which fails this check and yields an empty
  // bitmap.
  if (pixels.size() != std::size_t(size) * std::size_t(size)) return {};
  gfx::Bitmap icon(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const gfx::Pixel p = pixels[std::size_t(y) * std::size_t(size) + std::size_t(x)];
      // Alpha 0x80 or more becomes fully opaque, so 0x80FF0000 turns into 0xFFFF0000. Alpha 0x7F
      // or less becomes the key pixel.
      icon.setPixel(x, y, gfx::pixelAlpha(p) >= kOpaqueFrom ? (p | 0xFF000000u) : gfx::kKeyPixel);
    }
  }
  return icon;
}

void InstallGameIcon(wm::WindowSystem& windows) {
  gfx::Bitmap small = GameIcon(windows.systemMetric(wm::SM_CXSMICON));
  gfx::Bitmap big = GameIcon(windows.systemMetric(wm::SM_CXICON));
  // Both sizes must exist, otherwise nothing is installed.
  if (small.isEmpty() || big.isEmpty()) return;
  windows.setApplicationIcon(windows.createIcon(std::move(small)), windows.createIcon(std::move(big)));
}

}  // namespace dz::ui
