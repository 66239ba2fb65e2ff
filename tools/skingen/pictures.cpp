/*
 * Builds the table that main walks. Each entry pairs an archive name with the size main checks the
 * drawn bitmap against, and with the function that draws it. The frame pictures take their sizes
 * and drawing from the theme, which the lambdas capture by copy. The other pictures have fixed
 * sizes and ignore the theme.
 */
#include "tools/skingen/pictures.h"

namespace dz::skingen {

std::vector<Picture> skinPictures(const FrameTheme& t) {
  // Must equal windowHeight in frame_pictures.cpp (caption + 25, which is 58 for the light frame).
  // right.bmp is 2 rows shorter because it keeps caption + 10 rows plus 13 rows. bottom.bmp's
  // width of 57 is its cut from column 40 to column 97.
  const int sideHeight = t.caption + 25;
  return {
      {"bottom.bmp", 57, t.bottom, [t] { return drawBottomBorder(t); }},
      {"button.bmp", 280, 22, drawPushButton},
      {"checkbox.bmp", 156, 13, drawCheckBox},
      {"close.bmp", 57, 20, drawCloseButton},
      {"combobutton.bmp", 72, 21, drawComboButton},
      {"dialog.bmp", 300, 300, drawDialogPicture},
      {"extraimages.bmp", 80, 16, drawExtraImages},
      {"groupbox.bmp", 35, 25, drawGroupBoxLabel},
      {"headerbar.bmp", 380, 20, drawHeaderBar},
      {"hscroll.bmp", 96, 16, drawHorzTrack},
      {"hthumb.bmp", 168, 16, drawHorzThumb},
      {"left.bmp", t.left, sideHeight, [t] { return drawLeftBorder(t); }},
      {"maximise.bmp", 57, 20, drawMaximiseButton},
      {"mdicontrols.bmp", 180, 15, drawMdiControls},
      {"menubar.bmp", 312, 46, drawMenuBar},
      {"menuback.bmp", 128, 128, drawMenuBackground},
      {"menuitem.bmp", 620, 34, drawMenuItem},
      {"minimise.bmp", 57, 20, drawMinimiseButton},
      {"progress.bmp", 172, 17, drawProgress},
      {"radio.bmp", 104, 13, drawRadioButton},
      {"restore.bmp", 57, 20, drawRestoreButton},
      {"right.bmp", t.right, sideHeight - 2, [t] { return drawRightBorder(t); }},
      {"scrollbar.bmp", 368, 16, drawScrollArrows},
      {"statusbar.bmp", 72, 22, drawStatusBarEdges},
      {"sunkedge.bmp", 460, 22, drawSunkEdge},
      {"tabborder.bmp", 100, 100, drawTabBorder},
      {"tabs.bmp", 330, 20, drawTabs},
      {"thumbdown.bmp", 55, 21, drawThumbDown},
      {"thumbhorz.bmp", 55, 21, drawThumbHorz},
      {"toolbarback.bmp", 500, 50, drawToolbarBackground},
      {"toolbars.bmp", 240, 46, drawToolBars},
      {"top.bmp", 199, 2 * t.caption, [t] { return drawTopBorder(t); }},
      {"updownhorz.bmp", 120, 16, drawUpDownHorz},
      {"updownhorzglyph.bmp", 48, 7, drawUpDownHorzGlyphs},
      {"updownvert.bmp", 120, 16, drawUpDownVert},
      {"updownvertglyph.bmp", 56, 6, drawUpDownVertGlyphs},
      {"vscroll.bmp", 64, 18, drawVertTrack},
      {"vthumb.bmp", 64, 24, drawVertThumb},
  };
}

}  // namespace dz::skingen
