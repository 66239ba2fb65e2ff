#pragma once
// The pictures of our skin: one function per bitmap of the archive, and the table that names
// them by file.
#include <vector>

#include "platform/gfx/bitmap.h"

namespace dz::skingen {

struct Picture {
  const char* file;  // entry name in the archive, as the description refers to it
  int width, height;
  gfx::Bitmap (*draw)();
};

// Every picture of the skin, in file-name order.
const std::vector<Picture>& skinPictures();

// Window frame (frame_pictures.cpp).
gfx::Bitmap drawTopBorder();
gfx::Bitmap drawLeftBorder();
gfx::Bitmap drawRightBorder();
gfx::Bitmap drawBottomBorder();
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
