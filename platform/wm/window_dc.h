#pragma once
// Device contexts of windows. Every top-level window owns a surface: the backing bitmap its
// whole window tree paints into, and the part of it changed since the host last presented it.
// A WindowDc draws into the surface at the window's offset, clipped to the window's visible
// region (the context's outer clip, which no clip a painter sets can widen); what it may have
// changed is added to the surface's damage when it is released.
#include <memory>
#include <optional>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/region.h"

namespace dz::wm {

struct Surface {
  gfx::Bitmap bitmap;
  gfx::Region damage;  // bitmap coordinates
};

class WindowDc {
 public:
  // A context that draws nothing (for a dead or hidden window).
  WindowDc();
  // `origin` and `clip` are in surface coordinates.
  WindowDc(std::shared_ptr<Surface> surface, const gfx::SystemColorTable* colors, gfx::FontEngine* fonts,
           gfx::Point origin, gfx::Region clip);
  WindowDc(WindowDc&& other) noexcept;
  WindowDc& operator=(WindowDc&& other) noexcept;
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  ~WindowDc();

  // False for a context that draws nothing.
  explicit operator bool() const { return live_; }
  gfx::DeviceContext& dc() { return *dc_; }
  gfx::DeviceContext* operator->() { return &*dc_; }

  // Reports the damage and lets go of the surface (also done by the destructor).
  void release();

 private:
  std::shared_ptr<Surface> surface_;
  std::optional<gfx::DeviceContext> dc_;
  bool live_ = false;
};

}  // namespace dz::wm
