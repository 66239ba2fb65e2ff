#pragma once
// Text helpers of the controls: UTF-8 to code points and back, and measuring and wrapping
// text in a font without a window.
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/font.h"
#include "platform/gfx/utf8.h"

namespace dz::controls {

using gfx::appendUtf8;
using gfx::decodeUtf8;
using gfx::encodeUtf8;
using gfx::splitLines;

class TextMeasure {
 public:
  TextMeasure(gfx::FontEngine& fonts, const gfx::FontSpec& font);
  TextMeasure(const TextMeasure&) = delete;
  TextMeasure& operator=(const TextMeasure&) = delete;

  int width(std::string_view line) const { return dc_.textExtent(line).width; }
  int lineHeight() const { return dc_.textMetrics().height; }
  // The widest line and the height of all lines.
  gfx::Size blockSize(std::string_view text) const;
  // The text with lines wider than maxWidth broken at spaces, or between characters where a
  // word alone is too wide and between ideographs. Lines are joined with "\n".
  std::string wrap(std::string_view text, int maxWidth) const;

 private:
  std::string wrapLine(std::string_view line, int maxWidth) const;

  gfx::Bitmap scratch_;
  gfx::DeviceContext dc_;
};

}  // namespace dz::controls
