#pragma once
// A device context: draws into a bitmap it does not own, with a viewport origin, a clip region,
// a current pen, brush and font, text and background colours and the other drawing state.
//
// Coordinates given to drawing calls are logical: the device (bitmap) position is the logical
// one plus the origin. Clip regions are kept in device coordinates. Everything drawn is clipped
// to the bitmap and to the clip region (when one is set).
//
// Pixel rules:
// - A point names a whole pixel. Rectangles are left, top, right, bottom with right and bottom
//   exclusive; a shape drawn in a rectangle never touches a pixel outside it, and an empty
//   rectangle draws nothing.
// - A width-1 line puts every pixel from its start up to, but not including, its end point,
//   one per step along the longer axis (Bresenham). Styled width-1 pens repeat, in pixels:
//   dash 18 on 6 off, dot 3/3, dash-dot 9/6/3/6, dash-dot-dot 9/3/3/3/3/3; the gaps take the
//   background colour when the background mode is opaque.
// - Filled areas take the pixels whose centres lie inside them (a centre on a left or top edge
//   is inside, on a right or bottom edge outside). Polygon vertices are pixel corners for the
//   fill, so the polygon of a rectangle's corners fills exactly that rectangle; the polygon's
//   outline runs through the vertex pixels (one pixel further right and down than the fill).
// - Wide pens (width 2 and more) stroke the path through the centres of the named pixels with
//   the pen's caps and joins; dashes are 3w on w off (dash), w/w (dot) and so on.
// - Rectangles, rounded rectangles and ellipses draw their outline inside their rectangle (a
//   width-w solid outline is the shape less the shape eroded by a disc of radius w) and fill
//   what is left with the brush; without a pen the brush fills the whole shape.
// - Colours: system colours resolve through the SystemColorTable; kColorNone and
//   kColorDefault are never drawn (a pen, brush or text in such a colour draws nothing).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/clip_list.h"
#include "platform/gfx/color.h"
#include "platform/gfx/font.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/pen.h"
#include "platform/gfx/polygon_fill.h"
#include "platform/gfx/region.h"
#include "platform/gfx/span_paint.h"
#include "platform/gfx/system_colors.h"

namespace dz::gfx {

class FontEngine;
class Font;
struct Glyph;

enum class BackgroundMode { Transparent, Opaque };

// Text alignment flags for textOut: one horizontal and one vertical value, ored together.
// The reference point is the left, right or centre of the text, and its top, bottom or baseline.
namespace TextAlign {
constexpr unsigned Left = 0;
constexpr unsigned Right = 2;
constexpr unsigned Center = 6;
constexpr unsigned Top = 0;
constexpr unsigned Bottom = 8;
constexpr unsigned Baseline = 24;
}  // namespace TextAlign

// Format flags for drawText.
namespace TextFormat {
constexpr unsigned Left = 0;
constexpr unsigned Center = 1;
constexpr unsigned Right = 2;
constexpr unsigned VCenter = 4;   // centre the text block vertically in the rectangle
constexpr unsigned Bottom = 8;    // put the text block at the bottom of the rectangle
constexpr unsigned SingleLine = 0x20;   // line breaks do not break; they draw nothing
constexpr unsigned NoClip = 0x100;      // do not clip to the rectangle
constexpr unsigned CalcRect = 0x400;    // only measure: widen or narrow the rectangle, draw nothing
constexpr unsigned NoPrefix = 0x800;    // accepted for clarity; '&' is never special
constexpr unsigned EndEllipsis = 0x8000;  // a line too wide ends in "..." within the rectangle
}  // namespace TextFormat

// Raster operations of blits: how a source pixel combines with the destination pixel.
enum class RasterOp {
  SrcCopy,    // source
  SrcAnd,     // source AND destination
  SrcPaint,   // source OR destination
  SrcInvert,  // source XOR destination
  DstInvert,  // NOT destination (the source is not read)
};

enum class GradientDirection {
  Vertical,    // first colour on the top row, last colour on the bottom row
  Horizontal,  // first colour on the left column, last colour on the right column
};

class DeviceContext {
 public:
  // `colors` resolves system colours (the classic table when null); `fonts` is needed for text
  // (text calls on a context without one throw std::logic_error). Neither is owned.
  explicit DeviceContext(Bitmap& target, const SystemColorTable* colors = nullptr,
                         FontEngine* fonts = nullptr);

  Bitmap& target() { return *target_; }
  const Bitmap& target() const { return *target_; }
  const SystemColorTable& colors() const { return *colors_; }
  FontEngine* fontEngine() const { return fonts_; }

  // ---- viewport origin: the device position of logical (0, 0)
  Point origin() const { return origin_; }
  void setOrigin(Point p) { origin_ = p; }
  void offsetOrigin(int dx, int dy) { origin_ = origin_ + Point{dx, dy}; }

  // ---- clipping (regions in device coordinates; no region = the whole bitmap)
  // The outer clip is set by whoever makes the context (the window system: a window's visible
  // region) and becomes the current clip. Every later clip is kept inside it, and removing the
  // clip falls back to it, so a painter cannot draw outside what the context was made for.
  const std::optional<Region>& outerClip() const { return outerClip_; }
  void setOuterClip(std::optional<Region> deviceRegion);
  const std::optional<Region>& clipRegion() const { return clip_; }
  // The region within the outer clip; nothing means the outer clip itself.
  void setClipRegion(std::optional<Region> deviceRegion);
  void removeClip() { setClipRegion(std::nullopt); }
  // Limits drawing to the part of the current clip inside r (logical coordinates).
  void intersectClipRect(const Rect& r);
  // Takes r (logical coordinates) out of the current clip.
  void excludeClipRect(const Rect& r);
  // The smallest rectangle holding every pixel that can still be drawn, in logical coordinates.
  Rect clipBox() const;
  // Whether any pixel of r (logical coordinates) can still be drawn.
  bool rectVisible(const Rect& r) const { return clipList().intersects(r.offset(origin_)); }

  // The whole drawing state (origin, clip, tools, colours, modes, current position), for
  // save and restore around drawing that changes it.
  struct State;
  State saveState() const;
  void restoreState(const State& s);

  // ---- tools and modes
  const Pen& pen() const { return pen_; }
  void setPen(const Pen& p) { pen_ = p; }
  const Brush& brush() const { return brush_; }
  void setBrush(const Brush& b) { brush_ = b; }
  const FontSpec& font() const { return fontSpec_; }
  void setFont(const FontSpec& f);

  ColorRef textColor() const { return textColor_; }
  void setTextColor(ColorRef c) { textColor_ = c; }
  ColorRef backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(ColorRef c) { backgroundColor_ = c; }
  BackgroundMode backgroundMode() const { return backgroundMode_; }
  void setBackgroundMode(BackgroundMode m) { backgroundMode_ = m; }
  unsigned textAlign() const { return textAlign_; }
  void setTextAlign(unsigned flags) { textAlign_ = flags; }
  int characterExtra() const { return characterExtra_; }
  void setCharacterExtra(int pixels) { characterExtra_ = pixels; }
  PenMode penMode() const { return penMode_; }
  void setPenMode(PenMode m) { penMode_ = m; }
  FillRule fillRule() const { return fillRule_; }
  void setFillRule(FillRule r) { fillRule_ = r; }

  // ---- pixels
  // The pixel at a logical point (0 outside the bitmap); clip does not apply to reading.
  Pixel pixel(int x, int y) const;
  void setPixel(int x, int y, ColorRef c);

  // ---- lines (pen, pen mode)
  Point currentPosition() const { return position_; }
  void moveTo(int x, int y);
  // From the current position up to (x, y) excluded; (x, y) becomes the current position.
  void lineTo(int x, int y);
  void line(int x0, int y0, int x1, int y1) { moveTo(x0, y0); lineTo(x1, y1); }
  // Connected lines through the points (the last point excluded); a dash pattern runs on
  // across the corners. Does not use or change the current position.
  void polyline(std::span<const Point> points);

  // ---- shapes: outline with the pen, interior with the brush
  void rectangle(const Rect& r);
  void rectangle(int l, int t, int r, int b) { rectangle(Rect{l, t, r, b}); }
  // Corners are quarters of an ellipse cornerWidth wide and cornerHeight high.
  void roundRect(const Rect& r, int cornerWidth, int cornerHeight);
  // The ellipse inscribed in r.
  void ellipse(const Rect& r);
  // Closed polygon: interior by the fill rule (pixel centres), outline through every vertex.
  void polygon(std::span<const Point> points);

  // ---- fills that use no pen and ignore the pen mode
  void fillRect(const Rect& r, const Brush& b);
  void fillRect(const Rect& r, ColorRef c) { fillRect(r, Brush::solid(c)); }
  // A one-pixel frame just inside r, painted with the brush.
  void frameRect(const Rect& r, const Brush& b);
  // The dotted focus frame just inside r: every other pixel inverted, so drawing it twice
  // leaves the pixels as they were.
  void focusRect(const Rect& r);
  // Inverts the RGB of every pixel of r.
  void invertRect(const Rect& r);
  // Fills r from `first` to `last`: line i of n gets, per channel, the exact value rounded to
  // nearest, first + floor(((n - 1) / 2 + i * (last - first)) / (n - 1)), so that falling and
  // rising gradients both end on `last` (a single line gets the midpoint).
  // Nothing is drawn when either colour is kColorNone or kColorDefault.
  void gradientFill(const Rect& r, ColorRef first, ColorRef last, GradientDirection direction);
  // Mixes `c` over r: opacity 0 leaves the pixels, 255 replaces them.
  void blendRect(const Rect& r, ColorRef c, int opacity);

  // ---- text (current font, text colour, background mode and colour, character extra)
  // Text is UTF-8. Characters the font lacks come from fallback faces; control characters
  // draw nothing and take no room.
  FontMetrics textMetrics() const;
  // Width (sum of advances plus the character extra per character) and cell height.
  Size textExtent(std::string_view text) const;
  // One line at the reference point given by the text alignment flags; with an opaque
  // background the text cell is filled with the background colour first.
  void textOut(int x, int y, std::string_view text);
  // Formatted text in r (TextFormat flags). Lines break at CR LF (also at a lone CR or LF)
  // unless SingleLine. With CalcRect nothing is drawn and r becomes the rectangle the text
  // needs: r.right = r.left + widest line, r.bottom = r.top + lines × line height. Returns the
  // height of the text.
  int drawText(std::string_view text, Rect& r, unsigned format);

  // ---- blits (destination rectangles in this context's logical coordinates; source
  // positions in the source bitmap's pixels, or in the source context's logical coordinates)
  // Source pixels outside the source bitmap leave the destination as it is; empty rectangles
  // (no mirroring by negative sizes) copy nothing. Only the destination's clip applies. The
  // source may be the destination bitmap itself: overlapping copies read the old pixels.
  void bitBlt(const Rect& dest, const Bitmap& src, Point srcPos, RasterOp op = RasterOp::SrcCopy);
  void bitBlt(const Rect& dest, const DeviceContext& src, Point srcPos,
              RasterOp op = RasterOp::SrcCopy);
  // Nearest-pixel stretch of srcRect onto dest: destination pixel i of n along an axis takes
  // source pixel (2i + 1) × srcLength / (2n); a one-pixel source fills the whole destination.
  void stretchBlt(const Rect& dest, const Bitmap& src, const Rect& srcRect);
  void stretchBlt(const Rect& dest, const DeviceContext& src, const Rect& srcRect);
  // Like stretchBlt (a plain copy when the sizes agree), leaving out source pixels in the key
  // colour (see isKeyColor).
  void transparentBlt(const Rect& dest, const Bitmap& src, const Rect& srcRect);
  void transparentBlt(const Rect& dest, const DeviceContext& src, const Rect& srcRect);
  // Copies the source where the mask pixel (at maskPos + the same offset) is not black and
  // leaves the destination where it is black (or outside the mask).
  void maskBlt(const Rect& dest, const Bitmap& src, Point srcPos, const Bitmap& mask,
               Point maskPos);
  // Mixes the source over dest: opacity 0 leaves the destination, 255 copies the source.
  void blendBlt(const Rect& dest, const Bitmap& src, Point srcPos, int opacity);

 private:
  Point toDevice(Point p) const { return p + origin_; }
  ClipList clipList() const { return ClipList(*target_, clip_); }
  // The pixel of a colour that is drawn; nothing for kColorNone and kColorDefault.
  std::optional<Pixel> drawable(ColorRef c) const;
  std::optional<Pixel> opaqueBackground() const;
  SpanPaint penPaint() const;
  SpanPaint brushPaint(const Brush& b, PenMode mode) const;
  bool penIsCosmetic() const { return pen_.alternateDots || pen_.width <= 1; }
  // Device-coordinate painting helpers (clipped here).
  void paintSpan(const SpanPaint& paint, int y, int x0, int x1);
  void paintRect(const SpanPaint& paint, const Rect& deviceRect);
  void paintContours(const SpanPaint& paint, std::span<const Contour> contours, FillRule rule);
  // Width-1 pen lines through device points (each line without its end point), the dash
  // pattern starting `dashPhase` pixels in.
  void drawCosmetic(std::span<const Point> devicePoints, long long dashPhase);
  // Wide pen strokes through the centres of device pixels.
  void drawWide(std::span<const Point> devicePoints, bool closed);
  void drawWide(const Contour& centreLine, bool closed);
  void drawRoundedShape(const Rect& r, int cornerWidth, int cornerHeight);

  const Font& currentFont() const;
  int lineWidth(const Font& font, std::string_view text) const;
  std::string ellipsized(const Font& font, std::string_view text, int maxWidth) const;
  // One line of text with its cell's top-left at a device point, also clipped to `limit`.
  void drawLine(const Font& font, Point deviceTopLeft, std::string_view text, const Rect* limit);
  void blendGlyph(const Glyph& glyph, int penX, int baseline, Pixel color, const Rect* limit);

  // The visible parts of a blit: calls f(deviceRect, srcTopLeft) for each part whose source
  // lies inside the source bitmap.
  template <class F>
  void forEachBlitPart(const Rect& dest, const Bitmap& src, Point srcPos, F&& f);

  Bitmap* target_;
  const SystemColorTable* colors_;
  FontEngine* fonts_;
  Point origin_{};
  std::optional<Region> outerClip_;
  std::optional<Region> clip_;  // always inside outerClip_ when that is set
  Pen pen_{};
  Brush brush_{};
  FontSpec fontSpec_{};
  mutable const Font* font_ = nullptr;  // resolved from fontSpec_ on first use
  ColorRef textColor_ = 0;
  ColorRef backgroundColor_ = makeColorRef(255, 255, 255);
  BackgroundMode backgroundMode_ = BackgroundMode::Opaque;
  unsigned textAlign_ = TextAlign::Left | TextAlign::Top;
  int characterExtra_ = 0;
  PenMode penMode_ = PenMode::Copy;
  FillRule fillRule_ = FillRule::EvenOdd;
  Point position_{};
  long long linePhase_ = 0;  // pixels of the dash pattern used since the last moveTo
};

struct DeviceContext::State {
  Point origin;
  std::optional<Region> clip;
  Pen pen;
  Brush brush;
  FontSpec font;
  ColorRef textColor;
  ColorRef backgroundColor;
  BackgroundMode backgroundMode;
  unsigned textAlign;
  int characterExtra;
  PenMode penMode;
  FillRule fillRule;
  Point position;
};

}  // namespace dz::gfx
