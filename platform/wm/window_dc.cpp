#include "platform/wm/window_dc.h"

#include <utility>

namespace dz::wm {

WindowDc::WindowDc() : surface_(std::make_shared<Surface>()) {
  dc_.emplace(surface_->bitmap);
  dc_->setClipRegion(gfx::Region());
}

WindowDc::WindowDc(std::shared_ptr<Surface> surface, const gfx::SystemColorTable* colors,
                   gfx::FontEngine* fonts, gfx::Point origin, gfx::Region clip)
    : surface_(std::move(surface)), initialClip_(std::move(clip)), live_(true) {
  dc_.emplace(surface_->bitmap, colors, fonts);
  dc_->setOrigin(origin);
  dc_->setClipRegion(initialClip_);
}

WindowDc::WindowDc(WindowDc&& other) noexcept
    : surface_(std::move(other.surface_)),
      dc_(std::move(other.dc_)),
      initialClip_(std::move(other.initialClip_)),
      live_(std::exchange(other.live_, false)) {
  other.dc_.reset();
}

WindowDc& WindowDc::operator=(WindowDc&& other) noexcept {
  if (this != &other) {
    release();
    surface_ = std::move(other.surface_);
    dc_ = std::move(other.dc_);
    other.dc_.reset();
    initialClip_ = std::move(other.initialClip_);
    live_ = std::exchange(other.live_, false);
  }
  return *this;
}

WindowDc::~WindowDc() { release(); }

void WindowDc::release() {
  if (!live_) return;
  live_ = false;
  // Painters narrow the clip; one that widened it still only counts where it may have drawn.
  gfx::Region touched = initialClip_;
  if (dc_) touched |= dc_->clipRegion().value_or(gfx::Region(surface_->bitmap.bounds()));
  surface_->damage |= touched.intersected(gfx::Region(surface_->bitmap.bounds()));
}

}  // namespace dz::wm
