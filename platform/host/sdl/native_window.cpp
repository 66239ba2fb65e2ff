/*
 * Keeps one SDL window in step with one top-level window of the window system. The constructor
 * creates it hidden, with the window's current rectangle, title and topmost flag. Each update()
 * compares the window system's state with the copies held in the fields, passes only what differs
 * to SDL, shows the window the first time, and then copies the damaged parts of the backing bitmap
 * to the window surface. Every coordinate given to SDL is multiplied by scale_, and each copied
 * pixel fills a scale_ × scale_ block.
 */
#include "platform/host/sdl/native_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/host/sdl/native_ops.h"
#include "platform/host/sdl/sdl_session.h"
#include "platform/wm/window_system.h"

namespace dz::host {
namespace {

// Our Pixel is 0xAARRGGBB in a 32-bit word, which is what SDL calls ARGB8888.
constexpr Uint32 kBitmapFormat = SDL_PIXELFORMAT_ARGB8888;

Uint32 creationFlags(wm::WindowSystem& ws, wm::Hwnd h, WindowRole role) {
  // Every native window is borderless and starts hidden, so hints and shape can be set before it
  // is first mapped.
  Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
  if (ws.exStyle(h) & wm::WS_EX_TOPMOST) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
  // Roles that inTaskBar rejects are kept off the task bar.
  if (!inTaskBar(role)) flags |= SDL_WINDOW_SKIP_TASKBAR;
  // Tooltips and menus are placed and stacked by us alone, and never take the focus.
  if (role == WindowRole::Tooltip) flags |= SDL_WINDOW_TOOLTIP;
  if (role == WindowRole::PopupMenu) flags |= SDL_WINDOW_POPUP_MENU;
  return flags;
}

// Gives the native window the picture our window answers to WM_GETICON (its large icon), so the
// desktop's task bar and window switcher show the program's icon. Key-colour pixels are
// transparent. Without an icon, or if SDL cannot take it, the desktop's default stays.
void setNativeIcon(SDL_Window* window, wm::WindowSystem& ws, wm::Hwnd h) {
  // The icon id is whatever the window answers to WM_GETICON with ICON_BIG.
  const auto id = wm::IconId(ws.sendMessage(h, wm::WM_GETICON, wm::ICON_BIG, 0));
  const gfx::Bitmap* icon = ws.iconBitmap(id);
  if (!icon || icon->isEmpty()) return;
  std::vector<Uint32> pixels(std::size_t(icon->width()) * std::size_t(icon->height()));
  for (int y = 0; y < icon->height(); ++y) {
    for (int x = 0; x < icon->width(); ++x) {
      const gfx::Pixel p = icon->pixel(x, y);
      // Key-colour pixels become 0, fully transparent; every other pixel gets alpha FF, so it is
      // opaque.
      pixels[std::size_t(y) * std::size_t(icon->width()) + std::size_t(x)] = gfx::isKeyColor(p) ? 0u : (p | 0xFF000000u);
    }
  }
  // The surface is built over `pixels`, so it is freed while the vector still lives.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), icon->width(), icon->height(), 32,
                                                            icon->width() * 4, kBitmapFormat);
  if (!surface) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace

NativeWindow::NativeWindow(wm::WindowSystem& ws, wm::Hwnd hwnd, int scale)
    : hwnd_(hwnd), scale_(scale), role_(windowRoleOf(ws, hwnd)), rect_(ws.windowRect(hwnd)),
      topmost_(ws.exStyle(hwnd) & wm::WS_EX_TOPMOST), title_(ws.storedText(hwnd)) {
  // Sizes are at least 1, so an empty window of ours still gets a native window; every value is in
  // screen pixels, ours times scale_.
  window_ = SDL_CreateWindow(title_.c_str(), rect_.left * scale_, rect_.top * scale_,
                             std::max(rect_.width(), 1) * scale_, std::max(rect_.height(), 1) * scale_,
                             creationFlags(ws, hwnd, role_));
  if (!window_) throw HostError(std::string("cannot create a window: ") + SDL_GetError());
  sdlId_ = SDL_GetWindowID(window_);
  // The icon is set once, at creation.
  setNativeIcon(window_, ws, hwnd);
}

NativeWindow::~NativeWindow() { SDL_DestroyWindow(window_); }

void NativeWindow::update(wm::WindowSystem& ws, SDL_Window* owner) {
  // Geometry comes before the first show, and followGeometry applies the shape unconditionally
  // while the window is not yet shown.
  followGeometry(ws);
  if (!shown_) {
    // Shaped and hinted before it is mapped, so it never shows as a plain rectangle and the
    // window manager knows from the start what it is.
    setNativeHints(window_, role_, owner);
    SDL_ShowWindow(window_);
    shown_ = true;
    // A newly shown window holds nothing yet, so the next present copies the whole bitmap.
    fullPresent_ = true;
  }
  followShowState(ws);
  // An iconified window is not drawn; restoring it sets fullPresent_, so it is then drawn whole.
  if (!iconic_) presentDamage(ws);
}

void NativeWindow::followGeometry(wm::WindowSystem& ws) {
  const gfx::Rect rect = ws.windowRect(hwnd_);
  // rect_ may have been set by movedTo, so a move made by the window manager is not undone unless
  // our window itself moved.
  if (rect.topLeft() != rect_.topLeft()) SDL_SetWindowPosition(window_, rect.left * scale_, rect.top * scale_);
  if (rect.size() != rect_.size()) {
    SDL_SetWindowSize(window_, std::max(rect.width(), 1) * scale_, std::max(rect.height(), 1) * scale_);
    fullPresent_ = true;
  }
  rect_ = rect;

  std::optional<gfx::Region> shape = ws.windowRegion(hwnd_);
  // Comparing regions avoids reshaping the native window on every update.
  if (shape != shape_ || !shown_) {
    setNativeShape(window_, shape, scale_);
    shape_ = std::move(shape);
  }
  const bool topmost = ws.exStyle(hwnd_) & wm::WS_EX_TOPMOST;
  if (topmost != topmost_) {
    SDL_SetWindowAlwaysOnTop(window_, topmost ? SDL_TRUE : SDL_FALSE);
    topmost_ = topmost;
  }
  std::string title = ws.storedText(hwnd_);
  if (title != title_) {
    SDL_SetWindowTitle(window_, title.c_str());
    title_ = std::move(title);
  }
}

void NativeWindow::followShowState(wm::WindowSystem& ws) {
  const bool minimized = ws.isMinimized(hwnd_);
  if (minimized == iconic_) return;
  if (minimized) {
    SDL_MinimizeWindow(window_);
  } else {
    SDL_RestoreWindow(window_);
    fullPresent_ = true;
  }
  iconic_ = minimized;
}

void NativeWindow::presentDamage(wm::WindowSystem& ws) {
  // The damage is taken before any early return, so it is consumed even when nothing gets drawn.
  gfx::Region damage = ws.takeDamage(hwnd_);
  const gfx::Bitmap* bitmap = ws.surfaceBitmap(hwnd_);
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!bitmap || !surface) return;
  // A different surface pointer means a new surface, as SDL makes after a resize, whose contents
  // are unknown, so the whole bitmap is copied.
  if (surface != surface_ || fullPresent_) {
    damage = gfx::Region(bitmap->bounds());
    surface_ = surface;
    fullPresent_ = false;
  }
  // Clips to what both hold, in our pixels: a surface 1600 wide at scale 2 takes 800 columns,
  // however wide the bitmap is.
  damage &= gfx::Region(gfx::Rect{0, 0, std::min(bitmap->width(), surface->w / scale_),
                                  std::min(bitmap->height(), surface->h / scale_)});
  if (damage.isEmpty()) return;

  // A surface that needs locking and cannot be locked is skipped this time; its damage has already
  // been taken.
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  std::vector<SDL_Rect> changed;
  changed.reserve(damage.rects().size());
  for (const gfx::Rect& r : damage.rects()) {
    copyToSurface(*bitmap, r, surface);
    // SDL's update rectangles are in surface pixels, hence scaled.
    changed.push_back({r.left * scale_, r.top * scale_, r.width() * scale_, r.height() * scale_});
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_UpdateWindowSurfaceRects(window_, changed.data(), int(changed.size()));
}

void NativeWindow::copyToSurface(const gfx::Bitmap& bitmap, const gfx::Rect& r, SDL_Surface* surface) const {
  const int bytesPerPixel = surface->format->BytesPerPixel;
  const int sourcePitch = bitmap.width() * int(sizeof(gfx::Pixel));
  // target is the rectangle's top-left in the surface, in scaled pixels.
  auto* target = static_cast<Uint8*>(surface->pixels) + std::ptrdiff_t(r.top) * scale_ * surface->pitch +
                 std::ptrdiff_t(r.left) * scale_ * bytesPerPixel;
  if (scale_ == 1) {
    // At scale 1, SDL converts the whole rectangle straight into the surface.
    SDL_ConvertPixels(r.width(), r.height(), kBitmapFormat, bitmap.row(r.top) + r.left, sourcePitch,
                      surface->format->format, target, surface->pitch);
    return;
  }
  // Each source row converted once, each pixel repeated across, the row repeated down: sharp
  // blocks, no filtering.
  std::vector<Uint8> line(std::size_t(r.width()) * bytesPerPixel);
  const std::size_t scaledRowBytes = std::size_t(r.width()) * scale_ * bytesPerPixel;
  for (int y = r.top; y < r.bottom; ++y, target += std::ptrdiff_t(scale_) * surface->pitch) {
    SDL_ConvertPixels(r.width(), 1, kBitmapFormat, bitmap.row(y) + r.left, sourcePitch, surface->format->format,
                      line.data(), int(line.size()));
    Uint8* out = target;
    for (int x = 0; x < r.width(); ++x) {
      for (int k = 0; k < scale_; ++k, out += bytesPerPixel) std::memcpy(out, &line[std::size_t(x) * bytesPerPixel], bytesPerPixel);
    }
    // At scale 3, each pixel is written three times across the first surface row, that row is
    // copied to the two below, and target then moves down three rows.
    for (int k = 1; k < scale_; ++k) std::memcpy(target + std::ptrdiff_t(k) * surface->pitch, target, scaledRowBytes);
  }
}

}  // namespace dz::host
