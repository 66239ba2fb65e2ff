// Text drawing of the device context.
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/gfx/dc.h"
#include "platform/gfx/font_engine.h"
#include "platform/gfx/utf8.h"

namespace dz::gfx {
namespace {

// Appended by ellipsized and measured with the current font.
constexpr std::string_view kEllipsis = "...";

// C0 controls and DEL get no glyph and no advance, both when measuring and when drawing.
bool isControl(char32_t c) { return c < 0x20 || c == 0x7F; }

// Blends src over dst by glyph coverage 0..255, with rounding; the result is always opaque.
Pixel blendChannelwise(Pixel dst, Pixel src, unsigned coverage) {
  const unsigned inverse = 255 - coverage;
  const auto mix = [&](int shift) {
    const unsigned s = (src >> shift) & 255;
    const unsigned d = (dst >> shift) & 255;
    return ((s * coverage + d * inverse + 127) / 255) << shift;
  };
  return 0xFF000000u | mix(16) | mix(8) | mix(0);
}

}  // namespace

// Throws without a font engine. Otherwise it resolves fontSpec_ on first use and caches the
// pointer in font_, which is why font_ can be set from a const method.
const Font& DeviceContext::currentFont() const {
  if (!fonts_) throw std::logic_error("text drawn on a device context without a font engine");
  if (!font_) font_ = &fonts_->font(fontSpec_);
  return *font_;
}

FontMetrics DeviceContext::textMetrics() const { return currentFont().metrics(); }

// Sums advances plus characterExtra_ for each non-control code point, with no kerning. Example:
// two glyphs of advance 7 with an extra of 1 give 16. Empty text gives 0.
int DeviceContext::lineWidth(const Font& font, std::string_view text) const {
  int width = 0;
  for (Utf8Reader reader(text); !reader.atEnd();) {
    const char32_t c = reader.next();
    if (!isControl(c)) width += font.glyph(c).advance + characterExtra_;
  }
  return width;
}

Size DeviceContext::textExtent(std::string_view text) const {
  const Font& font = currentFont();
  // The height is the font's cell height, even for empty text.
  return {lineWidth(font, text), font.metrics().height};
}

// Keeps the longest prefix, cut at code point boundaries, whose width fits maxWidth minus the
// ellipsis, and always appends the ellipsis. If even one character does not fit, the result is the
// ellipsis alone.
std::string DeviceContext::ellipsized(const Font& font, std::string_view text, int maxWidth) const {
  const int budget = maxWidth - lineWidth(font, kEllipsis);
  int width = 0;
  std::size_t fits = 0;
  for (Utf8Reader reader(text); !reader.atEnd();) {
    const char32_t c = reader.next();
    if (!isControl(c)) width += font.glyph(c).advance + characterExtra_;
    // Breaks before fits advances, so the overflowing character is excluded.
    if (width > budget) break;
    fits = reader.position();
  }
  return std::string(text.substr(0, fits)) + std::string(kEllipsis);
}

void DeviceContext::blendGlyph(const Glyph& glyph, int penX, int baseline, Pixel color, const Rect* limit) {
  // The glyph bitmap is placed by its left bearing from the pen and its top above the baseline.
  Rect box = Rect::fromSize(penX + glyph.left, baseline - glyph.top, glyph.width, glyph.height);
  if (limit) box = box.intersected(*limit);
  if (box.isEmpty()) return;
  const int originX = penX + glyph.left;
  const int originY = baseline - glyph.top;
  clipList().forEachPart(box, [&](const Rect& part) {
    for (int y = part.top; y < part.bottom; ++y) {
      // Parts lie inside box, which lies inside the glyph bitmap, so these offsets stay within
      // coverage.
      const std::uint8_t* cov = glyph.coverage.data() + std::size_t(y - originY) * std::size_t(glyph.width);
      Pixel* row = target_->row(y);
      for (int x = part.left; x < part.right; ++x) {
        const unsigned c = cov[x - originX];
        // Full coverage is written directly and zero coverage is skipped; only partial coverage is
        // blended.
        if (c == 255) {
          row[x] = color;
        } else if (c != 0) {
          row[x] = blendChannelwise(row[x], color, c);
        }
      }
    }
  });
}

void DeviceContext::drawLine(const Font& font, Point topLeft, std::string_view text, const Rect* limit) {
  const FontMetrics& m = font.metrics();
  const int width = lineWidth(font, text);
  const Rect cell = Rect::fromSize(topLeft.x, topLeft.y, width, m.height);
  // The background is painted under the whole measured cell before any glyphs.
  if (const auto background = opaqueBackground()) {
    paintRect(SpanPaint::solid(*background), limit ? cell.intersected(*limit) : cell);
  }
  const auto ink = drawable(textColor_);
  // Without a drawable ink, only the background is drawn: no glyphs and no rules.
  if (!ink) return;
  const int baseline = topLeft.y + m.ascent;
  int penX = topLeft.x;
  for (Utf8Reader reader(text); !reader.atEnd();) {
    const char32_t c = reader.next();
    if (isControl(c)) continue;
    const Glyph& g = font.glyph(c);
    blendGlyph(g, penX, baseline, *ink, limit);
    penX += g.advance + characterExtra_;
  }
  const auto rule = [&](int offset) {
    // Rules span the measured line width at offsets from the baseline; the strike-out offset is
    // negative, above the baseline.
    const Rect line = Rect::fromSize(topLeft.x, baseline + offset, width, font.lineThickness());
    paintRect(SpanPaint::solid(*ink), limit ? line.intersected(*limit) : line);
  };
  if (fontSpec_.underline) rule(font.underlinePosition());
  if (fontSpec_.strikeOut) rule(font.strikeOutPosition());
}

void DeviceContext::textOut(int x, int y, std::string_view text) {
  const Font& font = currentFont();
  const FontMetrics& m = font.metrics();
  const int width = lineWidth(font, text);
  const Point p = toDevice({x, y});
  int left = p.x;
  // Right puts the text's end at x and Center its middle; otherwise x is the left edge.
  switch (textAlign_ & TextAlign::Center) {
    case TextAlign::Right: left = p.x - width; break;
    case TextAlign::Center: left = p.x - width / 2; break;
    default: break;
  }
  int top = p.y;
  // Bottom puts the cell's bottom at y and Baseline the baseline; otherwise y is the top. No clip
  // limit applies.
  switch (textAlign_ & TextAlign::Baseline) {
    case TextAlign::Bottom: top = p.y - m.height; break;
    case TextAlign::Baseline: top = p.y - m.ascent; break;
    default: break;
  }
  drawLine(font, {left, top}, text, nullptr);
}

// Empty text gives no lines, a height of 0 and nothing drawn. With CalcRect, only r's right and
// bottom are set, to the widest line and the total height. Otherwise the lines are drawn into r,
// and the return value is the total height, line count × line height. Example: 3 lines of 16 in a
// box of height 40 with VCenter start 4 pixels above the box.
int DeviceContext::drawText(std::string_view text, Rect& r, unsigned format) {
  const Font& font = currentFont();
  const int lineHeight = font.metrics().height;
  std::vector<std::string_view> lines;
  if (!text.empty()) {
    if (format & TextFormat::SingleLine) {
      lines.push_back(text);
    } else {
      lines = splitLines(text);
    }
  }
  const int height = int(lines.size()) * lineHeight;
  if (format & TextFormat::CalcRect) {
    int widest = 0;
    for (std::string_view line : lines) widest = std::max(widest, lineWidth(font, line));
    r.right = r.left + widest;
    r.bottom = r.top + height;
    return height;
  }
  const Rect box = r.offset(origin_);
  // NoClip draws without the box as a limit; parts outside it are still cut by the clip list.
  const Rect* limit = (format & TextFormat::NoClip) ? nullptr : &box;
  int top = box.top;
  if (format & TextFormat::VCenter) {
    top = box.top + (box.height() - height) / 2;
  } else if (format & TextFormat::Bottom) {
    top = box.bottom - height;
  }
  for (std::string_view line : lines) {
    // Declared in the loop body so that the buffer line points into after shortening lives through
    // drawLine.
    std::string shortened;
    if ((format & TextFormat::EndEllipsis) && lineWidth(font, line) > box.width()) {
      shortened = ellipsized(font, line, box.width());
      line = shortened;
    }
    const int width = lineWidth(font, line);
    int left = box.left;
    if (format & TextFormat::Center) {
      left = box.left + (box.width() - width) / 2;
    } else if (format & TextFormat::Right) {
      left = box.right - width;
    }
    drawLine(font, {left, top}, line, limit);
    top += lineHeight;
  }
  return height;
}

}  // namespace dz::gfx
