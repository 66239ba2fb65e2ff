#pragma once
// The one canvas every pixel of a chart goes through. It turns chart pens, brushes and fonts into
// device tools, measures text (shadows included), draws bevels, clips reversibly, and paints a
// frame into an off-screen bitmap that later repaints copy in one block.
//
// Charts here are two-dimensional, so the canvas has no depth coordinates.
#include <optional>
#include <string_view>

#include "chart/chart_font.h"
#include "chart/chart_tools.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/font_engine.h"
#include "platform/gfx/system_colors.h"

namespace dz::chart {

using gfx::Point;
using gfx::Rect;

class TChartCanvas {
 public:
  // Neither argument is owned; both must outlive the canvas.
  TChartCanvas(gfx::FontEngine& fonts, const gfx::SystemColorTable& colors);
  TChartCanvas(const TChartCanvas&) = delete;
  TChartCanvas& operator=(const TChartCanvas&) = delete;

  // ---- tools
  void ApplyPen(const TChartPen& pen) { ApplyPenColor(pen, pen.Color()); }
  // The pen with another colour. A hidden chart pen makes the device pen draw nothing.
  void ApplyPenColor(const TChartPen& pen, ColorRef color);
  void SetPenClear();
  // A solid pen of width 1 in `color`.
  void SetPlainPen(ColorRef color);
  // The brush's style in `fore`; the background (hatch gaps, text cells) transparent when `back`
  // is clNone, else opaque in `back`.
  void ApplyBrushColors(const TChartBrush& brush, ColorRef fore, ColorRef back);
  void SetBrushClear();
  // Makes the font current and remembers its shadow for measuring and drawing text.
  void ApplyFont(const TChartFont& font);
  // Black solid pen of width 1, solid white brush, the default chart font, white transparent
  // background, left-top text alignment; no font remembered.
  void ResetTools();

  void SetBackgroundMode(gfx::BackgroundMode mode) { fDevice->setBackgroundMode(mode); }
  // gfx::TextAlign flags.
  void SetTextAnchor(unsigned flags) { fDevice->setTextAlign(flags); }

  bool Monochrome() const { return fMonochrome; }
  void SetMonochrome(bool value) { fMonochrome = value; }

  // ---- text (current font)
  int TextLineHeight() const { return TextHeightOf("W"); }
  // Extents plus the remembered font's shadow offset.
  int TextWidthOf(std::string_view text) const;
  int TextHeightOf(std::string_view text) const;
  // One line at (x, y) by the current text alignment; the shadow (when it draws) goes first.
  void DrawText(int x, int y, std::string_view text);

  // ---- shapes and lines (current pen and brush)
  // Outline with the pen, interior with the brush; right and bottom exclusive. When a pair of
  // edges comes reversed (right < left, bottom < top) the rectangle spans both given edges, so a
  // body from row y down to row y - 1 is two rows high.
  void DrawRect(int left, int top, int right, int bottom);
  void DrawRect(const Rect& r) { DrawRect(r.left, r.top, r.right, r.bottom); }
  // The interior only, with the brush.
  void FillArea(const Rect& r);
  // The rectangle in a solid colour (white in monochrome).
  void FillColor(const Rect& r, ColorRef color);
  void DrawRoundRect(const Rect& r, int cornerWidth, int cornerHeight) { fDevice->roundRect(r, cornerWidth, cornerHeight); }
  // `width` rings of one pixel inside r: top and left in one colour, bottom and right in the other.
  void DrawBevelFrame(Rect r, ColorRef topLeft, int width, ColorRef bottomRight);
  // Lines leave out their end point.
  void DrawLine(int x0, int y0, int x1, int y1) { fDevice->line(x0, y0, x1, y1); }
  void MoveTo(int x, int y) { fDevice->moveTo(x, y); }
  void LineTo(int x, int y) { fDevice->lineTo(x, y); }
  void DrawHorizontalLine(int x0, int x1, int y) { fDevice->line(x0, y, x1, y); }
  void DrawVerticalLine(int x, int y0, int y1) { fDevice->line(x, y0, x, y1); }

  // ---- clipping: one ClipTo is undone by one RemoveClip, which restores the clip before it.
  void ClipTo(const Rect& r);
  void RemoveClip();

  // ---- buffered painting
  bool BufferedDisplay() const { return fBufferedDisplay; }
  void SetBufferedDisplay(bool value);
  // Starts a frame meant for `rect` of `target`. Buffered: draws into the off-screen bitmap,
  // sized to the rectangle, and returns (0, 0, width, height); else draws into `target` and
  // returns `rect`.
  Rect BeginFrame(gfx::DeviceContext& target, const Rect& rect);
  // Limits the drawing of a buffered frame to `area` of the bitmap (nothing: no limit), so that
  // the frame draws a part of the picture over the last one. The frame's end lifts the limit.
  void LimitFrameTo(std::optional<gfx::Region> area);
  // Ends the frame: a buffered frame is copied to `rect`'s top-left corner of `target` and the
  // picture is clean until MarkDirty.
  void PresentFrame(gfx::DeviceContext& target, const Rect& rect);
  // When the picture is clean, copies the bitmap to `target` at (0, 0) and answers true; when
  // something changed, answers false and the caller draws a frame.
  bool RepaintFromBuffer(gfx::DeviceContext& target);
  void MarkDirty() { fDirty = true; }
  bool Dirty() const { return fDirty; }

 private:
  ColorRef Ink(ColorRef color) const { return fMonochrome ? clBlack : color; }

  gfx::Bitmap fBuffer;
  gfx::DeviceContext fBufferDevice;
  // The device drawn on: the target of an unbuffered frame, else the off-screen bitmap's.
  gfx::DeviceContext* fDevice;
  bool fBufferedDisplay = true;
  bool fDirty = true;
  bool fMonochrome = false;

  // The clip in force before ClipTo, while a ClipTo is active.
  std::optional<std::optional<gfx::Region>> fSavedClip;

  // Shadow of the font applied last (zero offsets when none).
  struct TextShadow {
    ColorRef color = clNone;
    int horizSize = 0;
    int vertSize = 0;
  } fTextShadow;
};

}  // namespace dz::chart
