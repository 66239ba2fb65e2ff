#pragma once
// The system metrics, colours and non-client fonts of one window system, in one object the
// WindowSystem owns. Painting code reads them; tests may change them.
#include <array>

#include "platform/gfx/font.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/system_colors.h"

namespace dz::wm {

enum SystemMetric : int {
  SM_CXSCREEN,
  SM_CYSCREEN,
  SM_CYCAPTION,      // caption bar height
  SM_CYSMCAPTION,    // tool-window caption bar height
  SM_CXSIZE,         // caption button width
  SM_CYSIZE,         // caption button height
  SM_CXSMSIZE,       // tool-window caption button width
  SM_CYSMSIZE,
  SM_CXBORDER,       // thin border
  SM_CYBORDER,
  SM_CXEDGE,         // 3-D edge (client edge)
  SM_CYEDGE,
  SM_CXDLGFRAME,     // fixed (dialog) frame
  SM_CYDLGFRAME,
  SM_CXFRAME,        // sizing frame
  SM_CYFRAME,
  SM_CXVSCROLL,      // vertical scroll bar width
  SM_CYVSCROLL,      // vertical scroll bar arrow height
  SM_CXHSCROLL,      // horizontal scroll bar arrow width
  SM_CYHSCROLL,      // horizontal scroll bar height
  SM_CXHTHUMB,
  SM_CYVTHUMB,
  SM_CXICON,
  SM_CYICON,
  SM_CXSMICON,
  SM_CYSMICON,
  SM_CYMENU,         // menu bar height
  SM_CXDOUBLECLK,    // a second click within this box counts as a double click
  SM_CYDOUBLECLK,
  SM_CXDRAG,         // a press must move this far before a drag starts
  SM_CYDRAG,
  SM_CXMINTRACK,     // smallest size of a sizable window
  SM_CYMINTRACK,
  SM_CXMAXIMIZED,    // size of a maximised top-level window
  SM_CYMAXIMIZED,
  kSystemMetricCount
};

// Fonts of the non-client area and of standard dialogs.
struct NonClientFonts {
  gfx::FontSpec caption;
  gfx::FontSpec smallCaption;
  gfx::FontSpec menu;
  gfx::FontSpec status;
  gfx::FontSpec message;
};

class SystemSettings {
 public:
  explicit SystemSettings(gfx::Size screen);

  int metric(SystemMetric m) const { return metrics_[m]; }
  void setMetric(SystemMetric m, int value) { metrics_[m] = value; }

  int doubleClickTimeMs() const { return doubleClickTimeMs_; }
  void setDoubleClickTimeMs(int ms) { doubleClickTimeMs_ = ms; }

  gfx::SystemColorTable& colors() { return colors_; }
  const gfx::SystemColorTable& colors() const { return colors_; }

  NonClientFonts& fonts() { return fonts_; }
  const NonClientFonts& fonts() const { return fonts_; }

 private:
  std::array<int, kSystemMetricCount> metrics_{};
  int doubleClickTimeMs_ = 500;
  gfx::SystemColorTable colors_;
  NonClientFonts fonts_;
};

}  // namespace dz::wm
