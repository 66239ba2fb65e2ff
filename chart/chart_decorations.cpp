/*
 * Draws the decorations around a chart's data. The wall frames the plot with its pen and brush. A
 * title or foot draws its lines in a box at the top or bottom of the plot rectangle, remembers
 * that box in fBounds, and moves the plot's top or bottom edge inward so that later steps work in
 * what is left.
 */
#include "chart/chart_decorations.h"

#include <algorithm>

#include "chart/chart_canvas.h"

namespace dz::chart {

void TChartWall::Draw(TChartCanvas& canvas, const gfx::Rect& plot) const {
  canvas.ApplyPen(fPen);
  if (fTransparent)
    canvas.SetBrushClear();
  else
    canvas.ApplyBrushColors(fBrush, fColor, clNone);
  // DrawRect leaves out its right and bottom edges, so adding 1 brings the plot's own edges into
  // the frame.
  canvas.DrawRect(plot.left, plot.top, plot.right + 1, plot.bottom + 1);
}

// Titles default to blue upright text, feet to red italic.
TChartTitle::TChartTitle(const ChangeHandler& changed, bool atTop)
    : fChanged(changed),
      fAtTop(atTop),
      fFont(changed, atTop ? clBlue : clRed, atTop ? 0 : fsItalic),
      fFrame(changed),
      fBrush(changed) {}

void TChartTitle::SetText(std::vector<std::string> lines) {
  if (StoreIfChanged(fText, std::move(lines))) fChanged();
}

// A hidden frame or one in clDefault takes no room.
int TChartTitle::FrameWidth() const { return fFrame.Visible() && fFrame.Color() != clDefault ? fFrame.Width() : 0; }

void TChartTitle::DrawAndTakeRoom(TChartCanvas& canvas, gfx::Rect& plot) {
  if (!fVisible || fText.empty()) return;
  const int frame = FrameWidth();
  const int lines = int(fText.size());

  canvas.ApplyFont(fFont);
  canvas.SetTextAnchor(gfx::TextAlign::Left | gfx::TextAlign::Top);
  const int lineHeight = canvas.TextLineHeight();
  gfx::Rect bounds = plot;
  // A title's lines start just below the plot's top and its frame; a foot's lines end at the
  // plot's bottom. Both boxes then grow by the frame width on every side.
  if (fAtTop) {
    bounds.top += frame;
    bounds.bottom = bounds.top + lines * lineHeight;
  } else {
    bounds.top = bounds.bottom - lines * lineHeight;
  }
  bounds = bounds.inflated(frame, frame);

  const int margin = canvas.TextWidthOf("W");
  if (fAdjustFrame) {
    int widest = 0;
    for (const std::string& line : fText) widest = std::max(widest, canvas.TextWidthOf(line));
    // Example: a margin of 10, a frame of 1 and a widest line of 80 give a box 91 pixels wide.
    const int width = margin + frame + widest;
    switch (fAlignment) {
      case TAlignment::taLeftJustify: bounds.right = bounds.left + width; break;
      case TAlignment::taRightJustify: bounds.left = bounds.right - width; break;
      case TAlignment::taCenter: {
        const int centre = (bounds.left + bounds.right) / 2;
        bounds.left = centre - width / 2;
        bounds.right = centre + width / 2;
        break;
      }
    }
  }
  fBounds = bounds;

  if (!fTransparent) {
    canvas.ApplyPen(fFrame);
    canvas.ApplyBrushColors(fBrush, fColor, clNone);
    canvas.DrawRect(bounds);
  }

  canvas.SetBackgroundMode(gfx::BackgroundMode::Transparent);
  for (int i = 0; i < lines; ++i) {
    const std::string& line = fText[std::size_t(i)];
    // Foot lines stack upward from the bottom, so its first line is the lowest.
    const int y = fAtTop ? bounds.top + i * lineHeight + frame : bounds.bottom - lineHeight - (i * lineHeight + frame);
    int x = 0;
    switch (fAlignment) {
      case TAlignment::taLeftJustify: x = bounds.left + margin / 2; break;
      case TAlignment::taRightJustify: x = bounds.right - canvas.TextWidthOf(line) - margin / 2; break;
      case TAlignment::taCenter: x = (bounds.left + bounds.right) / 2 - canvas.TextWidthOf(line) / 2; break;
    }
    canvas.DrawText(x, y, line);
  }

  // A foot takes its line heights once more beyond the box's bottom edge.
  const int gap = TitleFootDistance + frame;
  if (fAtTop)
    plot.top = bounds.bottom + gap;
  else
    plot.bottom = bounds.bottom - gap - lines * lineHeight;
}

}  // namespace dz::chart
