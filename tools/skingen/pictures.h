#pragma once
// The pictures of our skin: one function per bitmap of the archive, and the table that names
// them by file.
#include <functional>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "tools/skingen/palette.h"

namespace dz::skingen {

struct Picture {
  const char* file;  // entry name in the archive, as the description refers to it
  int width, height;
  std::function<gfx::Bitmap()> draw;
};

// Every picture of a skin whose window frame is drawn in `frame`, in file-name order.
std::vector<Picture> skinPictures(const FrameTheme& frame);

// Window frame (frame_pictures.cpp).
gfx::Bitmap drawTopBorder(const FrameTheme& t);
gfx::Bitmap drawLeftBorder(const FrameTheme& t);
gfx::Bitmap drawRightBorder(const FrameTheme& t);
gfx::Bitmap drawBottomBorder(const FrameTheme& t);
gfx::Bitmap drawMenuBar();
gfx::Bitmap drawMinimiseButton();
gfx::Bitmap drawMaximiseButton();
gfx::Bitmap drawRestoreButton();
gfx::Bitmap drawCloseButton();
gfx::Bitmap drawMdiControls();

// Controls (control_pictures.cpp).
gfx::Bitmap drawPushButton();
gfx::Bitmap drawCheckBox();
gfx::Bitmap drawRadioButton();
gfx::Bitmap drawProgress();
gfx::Bitmap drawTabBorder();
gfx::Bitmap drawTabs();
gfx::Bitmap drawStatusBarEdges();
gfx::Bitmap drawComboButton();
gfx::Bitmap drawSunkEdge();
gfx::Bitmap drawExtraImages();
gfx::Bitmap drawHeaderBar();
gfx::Bitmap drawScrollArrows();
gfx::Bitmap drawHorzTrack();
gfx::Bitmap drawVertTrack();
gfx::Bitmap drawHorzThumb();
gfx::Bitmap drawVertThumb();
gfx::Bitmap drawGroupBoxLabel();
gfx::Bitmap drawToolbarBackground();
gfx::Bitmap drawToolBars();
gfx::Bitmap drawMenuItem();
gfx::Bitmap drawMenuBackground();
gfx::Bitmap drawThumbDown();
gfx::Bitmap drawThumbHorz();
gfx::Bitmap drawUpDownHorz();
gfx::Bitmap drawUpDownVert();
gfx::Bitmap drawUpDownHorzGlyphs();
gfx::Bitmap drawUpDownVertGlyphs();
gfx::Bitmap drawDialogPicture();

}  // namespace dz::skingen
