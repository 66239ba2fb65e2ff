/*
 * Builds one window system's settings from the screen size. The metric table is filled from a
 * fixed list of defaults; both the screen and the maximised size take the screen's width and
 * height. Each non-client font gets Tahoma at 8 points, and only the caption font is bold. Colours
 * and the double-click time keep their member defaults.
 */
#include "platform/wm/system_settings.h"

namespace dz::wm {

SystemSettings::SystemSettings(gfx::Size screen) {
  const struct {
    SystemMetric metric;
    int value;
  } defaults[] = {
      {SM_CXSCREEN, screen.width},   {SM_CYSCREEN, screen.height},
      {SM_CYCAPTION, 19},            {SM_CYSMCAPTION, 16},
      {SM_CXSIZE, 18},               {SM_CYSIZE, 18},
      {SM_CXSMSIZE, 15},             {SM_CYSMSIZE, 15},
      {SM_CXBORDER, 1},              {SM_CYBORDER, 1},
      {SM_CXEDGE, 2},                {SM_CYEDGE, 2},
      {SM_CXDLGFRAME, 3},            {SM_CYDLGFRAME, 3},
      {SM_CXFRAME, 4},               {SM_CYFRAME, 4},
      {SM_CXVSCROLL, 17},            {SM_CYVSCROLL, 17},
      {SM_CXHSCROLL, 17},            {SM_CYHSCROLL, 17},
      {SM_CXHTHUMB, 17},             {SM_CYVTHUMB, 17},
      {SM_CXICON, 32},               {SM_CYICON, 32},
      {SM_CXSMICON, 16},             {SM_CYSMICON, 16},
      {SM_CYMENU, 19},
      {SM_CXDOUBLECLK, 4},           {SM_CYDOUBLECLK, 4},
      {SM_CXDRAG, 4},                {SM_CYDRAG, 4},
      {SM_CXMINTRACK, 112},          {SM_CYMINTRACK, 27},
      {SM_CXMAXIMIZED, screen.width}, {SM_CYMAXIMIZED, screen.height},
  };
  // Metrics missing from the list keep the zero that the value-initialised array started with. A
  // later entry for the same metric would overwrite an earlier one.
  for (const auto& d : defaults) metrics_[d.metric] = d.value;

  fonts_.caption = gfx::FontSpec::fromPoints("Tahoma", 8, gfx::kWeightBold);
  fonts_.smallCaption = gfx::FontSpec::fromPoints("Tahoma", 8);
  fonts_.menu = gfx::FontSpec::fromPoints("Tahoma", 8);
  fonts_.status = gfx::FontSpec::fromPoints("Tahoma", 8);
  fonts_.message = gfx::FontSpec::fromPoints("Tahoma", 8);
}

}  // namespace dz::wm
