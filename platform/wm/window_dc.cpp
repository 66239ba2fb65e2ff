/*
 * Binds a device context to a window's part of a top-level surface, with an origin and an outer
 * clip. A move hands liveness to the new object, so only one of the two ever reports damage.
 * release() adds the outer clip, cut to the bitmap, to the surface's damage once.
 */
#include "platform/wm/window_dc.h"

#include <utility>

namespace dz::wm {

WindowDc::WindowDc() : surface_(std::make_shared<Surface>()) {
  // The empty outer clip lets nothing through. live_ stays false, so release() adds no damage.
  dc_.emplace(surface_->bitmap);
  dc_->setOuterClip(gfx::Region());
}

WindowDc::WindowDc(std::shared_ptr<Surface> surface, const gfx::SystemColorTable* colors,
                   gfx::FontEngine* fonts, gfx::Point origin, gfx::Region clip)
    : surface_(std::move(surface)), live_(true) {
  dc_.emplace(surface_->bitmap, colors, fonts);
  dc_->setOrigin(origin);
  dc_->setOuterClip(std::move(clip));
}

WindowDc::WindowDc(WindowDc&& other) noexcept
    : surface_(std::move(other.surface_)),
      dc_(std::move(other.dc_)),
      live_(std::exchange(other.live_, false)) {
  other.dc_.reset();
}

WindowDc& WindowDc::operator=(WindowDc&& other) noexcept {
  if (this != &other) {
    release();
    surface_ = std::move(other.surface_);
    dc_ = std::move(other.dc_);
    other.dc_.reset();
    live_ = std::exchange(other.live_, false);
  }
  return *this;
}

WindowDc::~WindowDc() { release(); }

void WindowDc::release() {
  if (!live_) return;
  live_ = false;
  // Whatever the painter did with the clip, it could not draw outside the context's outer clip.
  surface_->damage |= dc_->outerClip()->intersected(gfx::Region(surface_->bitmap.bounds()));
}

}  // namespace dz::wm
