// Block transfers, gradients and blending of the device context.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gfx/dc.h"

namespace dz::gfx {
namespace {

// Selects the three colour channels; the top byte is treated as alpha and is carried over from the
// destination by the raster operations and blends below.
constexpr Pixel kRgbMask = 0x00FFFFFFu;

// Takes the colour channels from result and the top byte from dst, e.g. result 0x12345678 over dst
// 0xFF000000 gives 0xFF345678.
Pixel keepAlpha(Pixel result, Pixel dst) { return (result & kRgbMask) | (dst & ~kRgbMask); }

// Per-channel weighted average of src over dst with rounding to nearest, keeping dst's top byte.
// Opacity 0 leaves dst and 255 gives src. Opacity must lie in 0..255, which the callers ensure by
// clamping, or inverse wraps around as unsigned. Example: s = 255, d = 0, a = 128 gives (32640 +
// 127) / 255 = 128.
Pixel mix(Pixel dst, Pixel src, int opacity) {
  const unsigned a = unsigned(opacity);
  const unsigned inverse = 255 - a;
  const auto channel = [&](int shift) {
    const unsigned s = (src >> shift) & 255;
    const unsigned d = (dst >> shift) & 255;
    return ((s * a + d * inverse + 127) / 255) << shift;
  };
  return (dst & ~kRgbMask) | channel(16) | channel(8) | channel(0);
}

// Applies op to count pixels of one row. SrcCopy uses memmove rather than memcpy, so overlapping
// ranges are allowed.
void combineRow(Pixel* dst, const Pixel* src, int count, RasterOp op) {
  switch (op) {
    case RasterOp::SrcCopy:
      std::memmove(dst, src, std::size_t(count) * sizeof(Pixel));
      return;
    case RasterOp::SrcAnd:
      for (int i = 0; i < count; ++i) dst[i] = keepAlpha(src[i] & dst[i], dst[i]);
      return;
    case RasterOp::SrcPaint:
      for (int i = 0; i < count; ++i) dst[i] = keepAlpha(src[i] | dst[i], dst[i]);
      return;
    case RasterOp::SrcInvert:
      // XOR with only the colour bits of src, so the destination's top byte is unchanged without
      // keepAlpha.
      for (int i = 0; i < count; ++i) dst[i] ^= src[i] & kRgbMask;
      return;
    case RasterOp::DstInvert:
      // Flips the colour bits and ignores src.
      for (int i = 0; i < count; ++i) dst[i] ^= kRgbMask;
      return;
  }
}

// Division rounding down (also for negative numerators), by a positive divisor.
int floorDivide(int numerator, int divisor) {
  // The divisor must be positive. Example: -7 / 2 gives -((7 + 1) / 2) = -4, where plain division
  // would give -3.
  return numerator >= 0 ? numerator / divisor : -((-numerator + divisor - 1) / divisor);
}

// Source pixel k of `length` destination pixels over `sourceLength` source pixels.
int nearestSample(long long k, long long length, long long sourceLength) {
  // Picks the source pixel under the centre of destination pixel k, floor((k + 0.5) · sourceLength
  // / length), in 64-bit to avoid overflowing the products. Example: 4 pixels over 2 gives 0, 0,
  // 1, 1.
  return int((2 * k + 1) * sourceLength / (2 * length));
}

// A copy of the source when it is the destination bitmap itself, so that overlapping blits
// read the pixels as they were before the blit.
class DistinctSource {
 public:
  // A distinct source is used as is with a zero offset. Otherwise only the requested area, clipped
  // to the bitmap, is copied, and offset_ records where that copy sits in the original.
  DistinctSource(const Bitmap& src, const Bitmap& destination, const Rect& area) : src_(&src) {
    if (&src != &destination) return;
    const Rect part = area.intersected(src.bounds());
    copy_ = src.cropped(part);
    offset_ = part.topLeft();
    src_ = &copy_;
  }
  const Bitmap& bitmap() const { return *src_; }
  // Original coordinates to copy coordinates; with no copy, the offset stays zero and this is the
  // identity.
  Point map(Point p) const { return p - offset_; }
  Point unmap(Point p) const { return p + offset_; }
  Rect map(const Rect& r) const { return r.offset(-offset_.x, -offset_.y); }

 private:
  // Points at copy_ when a copy was made, so the object must stay where it was constructed and is
  // not copied or moved.
  const Bitmap* src_;
  Bitmap copy_;
  Point offset_{};
};

}  // namespace

template <class F>
void DeviceContext::forEachBlitPart(const Rect& dest, const Bitmap& src, Point srcPos, F&& f) {
  if (dest.isEmpty()) return;
  const Rect d = dest.offset(origin_);
  const Rect sourceArea = Rect::fromSize(srcPos.x, srcPos.y, d.width(), d.height()).intersected(src.bounds());
  if (sourceArea.isEmpty()) return;
  const Rect destArea = sourceArea.offset(d.left - srcPos.x, d.top - srcPos.y);
  clipList().forEachPart(destArea, [&](const Rect& part) {
    f(part, Point{part.left - d.left + srcPos.x, part.top - d.top + srcPos.y});
  });
}

void DeviceContext::bitBlt(const Rect& dest, const Bitmap& src, Point srcPos, RasterOp op) {
  // Inverting needs no source pixels.
  if (op == RasterOp::DstInvert) {
    invertRect(dest);
    return;
  }
  // The unclipped source rectangle is passed; DistinctSource clips it to the bitmap, and map()
  // converts srcPos into the copy's coordinates.
  const DistinctSource source(src, *target_, Rect::fromSize(srcPos.x, srcPos.y, dest.width(), dest.height()));
  forEachBlitPart(dest, source.bitmap(), source.map(srcPos), [&](const Rect& part, Point s) {
    for (int y = 0; y < part.height(); ++y) {
      combineRow(target_->row(part.top + y) + part.left, source.bitmap().row(s.y + y) + s.x, part.width(), op);
    }
  });
}

void DeviceContext::bitBlt(const Rect& dest, const DeviceContext& src, Point srcPos, RasterOp op) {
  // The other context's logical source position is converted to device coordinates of its bitmap.
  bitBlt(dest, src.target(), src.toDevice(srcPos), op);
}

namespace {

// Nearest-pixel resampling of srcRect onto the device rectangle d, restricted to the parts
// the clip list hands out; put(dst, src) writes one pixel.
template <class Put>
void resample(Bitmap& target, const ClipList& clip, const Rect& d, const Bitmap& src, const Rect& srcRect,
              Put&& put) {
  if (d.isEmpty() || srcRect.isEmpty()) return;
  // Sampling below stays relative to d, so clipping to the visible area never shifts which source
  // pixels are picked.
  const Rect visible = d.intersected(clip.box());
  if (visible.isEmpty()) return;
  // When the whole source rectangle lies in the bitmap, the inner loop can skip per-pixel bounds
  // checks.
  const bool sourceInside = src.bounds().containsRect(srcRect);
  std::vector<int> columns(std::size_t(visible.width()));
  // The horizontal mapping is the same for every row, so it is computed once per visible column.
  for (int x = visible.left; x < visible.right; ++x) {
    columns[std::size_t(x - visible.left)] = srcRect.left + nearestSample(x - d.left, d.width(), srcRect.width());
  }
  clip.forEachPart(visible, [&](const Rect& part) {
    for (int y = part.top; y < part.bottom; ++y) {
      const int sy = srcRect.top + nearestSample(y - d.top, d.height(), srcRect.height());
      // Rows that fall outside the source leave the destination pixels as they were.
      if (sy < 0 || sy >= src.height()) continue;
      const Pixel* srcRow = src.row(sy);
      Pixel* dstRow = target.row(y);
      // Moves to the part's left edge within the precomputed columns.
      const int* column = columns.data() + (part.left - visible.left);
      if (sourceInside) {
        for (int x = part.left; x < part.right; ++x) put(dstRow[x], srcRow[*column++]);
      } else {
        for (int x = part.left; x < part.right; ++x, ++column) {
          if (*column >= 0 && *column < src.width()) put(dstRow[x], srcRow[*column]);
        }
      }
    }
  });
}

}  // namespace

void DeviceContext::stretchBlt(const Rect& dest, const Bitmap& src, const Rect& srcRect) {
  // An unscaled copy goes through bitBlt.
  if (dest.size() == srcRect.size()) {
    bitBlt(dest, src, srcRect.topLeft());
    return;
  }
  const DistinctSource source(src, *target_, srcRect);
  resample(*target_, clipList(), dest.offset(origin_), source.bitmap(), source.map(srcRect),
           [](Pixel& d, Pixel s) { d = s; });
}

void DeviceContext::stretchBlt(const Rect& dest, const DeviceContext& src, const Rect& srcRect) {
  // Converts the source rectangle to device coordinates of the other context's bitmap.
  stretchBlt(dest, src.target(), srcRect.offset(src.origin()));
}

// Always resamples, even at equal sizes, and skips the source pixels that isKeyColor reports.
void DeviceContext::transparentBlt(const Rect& dest, const Bitmap& src, const Rect& srcRect) {
  const DistinctSource source(src, *target_, srcRect);
  resample(*target_, clipList(), dest.offset(origin_), source.bitmap(), source.map(srcRect),
           [](Pixel& d, Pixel s) {
             if (!isKeyColor(s)) d = s;
           });
}

void DeviceContext::transparentBlt(const Rect& dest, const DeviceContext& src, const Rect& srcRect) {
  transparentBlt(dest, src.target(), srcRect.offset(src.origin()));
}

void DeviceContext::maskBlt(const Rect& dest, const Bitmap& src, Point srcPos, const Bitmap& mask, Point maskPos) {
  const DistinctSource source(src, *target_, Rect::fromSize(srcPos.x, srcPos.y, dest.width(), dest.height()));
  // Keeps the mask position in step with the source position. Example: srcPos (5,5) and maskPos
  // (0,0) test source pixel (7,8) against mask pixel (2,3).
  const Point maskShift = maskPos - srcPos;
  forEachBlitPart(dest, source.bitmap(), source.map(srcPos), [&](const Rect& part, Point s) {
    // s is in copy coordinates when the source is the target, so it is unmapped to original
    // coordinates before the mask shift applies.
    const Point m = source.unmap(s) + maskShift;
    for (int y = 0; y < part.height(); ++y) {
      const Pixel* srcRow = source.bitmap().row(s.y + y) + s.x;
      Pixel* dstRow = target_->row(part.top + y) + part.left;
      for (int x = 0; x < part.width(); ++x) {
        // Copies where the mask pixel has any colour bit set, whatever its top byte.
        if ((mask.pixelOr(m.x + x, m.y + y) & kRgbMask) != 0) dstRow[x] = srcRow[x];
      }
    }
  });
}

void DeviceContext::blendBlt(const Rect& dest, const Bitmap& src, Point srcPos, int opacity) {
  // mix requires opacity in 0..255.
  const int a = std::clamp(opacity, 0, 255);
  const DistinctSource source(src, *target_, Rect::fromSize(srcPos.x, srcPos.y, dest.width(), dest.height()));
  forEachBlitPart(dest, source.bitmap(), source.map(srcPos), [&](const Rect& part, Point s) {
    for (int y = 0; y < part.height(); ++y) {
      const Pixel* srcRow = source.bitmap().row(s.y + y) + s.x;
      Pixel* dstRow = target_->row(part.top + y) + part.left;
      for (int x = 0; x < part.width(); ++x) dstRow[x] = mix(dstRow[x], srcRow[x], a);
    }
  });
}

void DeviceContext::blendRect(const Rect& r, ColorRef c, int opacity) {
  // Nothing is drawn when the colour is not drawable.
  const auto color = drawable(c);
  if (!color) return;
  const int a = std::clamp(opacity, 0, 255);
  clipList().forEachPart(r.offset(origin_), [&](const Rect& part) {
    for (int y = part.top; y < part.bottom; ++y) {
      Pixel* row = target_->row(y);
      for (int x = part.left; x < part.right; ++x) row[x] = mix(row[x], *color, a);
    }
  });
}

void DeviceContext::gradientFill(const Rect& r, ColorRef first, ColorRef last, GradientDirection direction) {
  const auto from = drawable(first);
  const auto to = drawable(last);
  if (!from || !to || r.isEmpty()) return;
  const int n = direction == GradientDirection::Vertical ? r.height() : r.width();
  const auto lineColor = [&](int i) {
    const auto channel = [&](int shift) {
      const int a = int((*from >> shift) & 255);
      const int b = int((*to >> shift) & 255);
      const int v = n == 1 ? (a + b) / 2 : a + floorDivide((n - 1) / 2 + i * (b - a), n - 1);
      return Pixel(v) << shift;
    };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
  };
  const Rect d = r.offset(origin_);
  if (direction == GradientDirection::Vertical) {
    clipList().forEachPart(d, [&](const Rect& part) {
      for (int y = part.top; y < part.bottom; ++y) {
        Pixel* row = target_->row(y);
        // Line index is taken from d.top, so clipping does not shift the gradient.
        fillPixels(row + part.left, std::size_t(part.width()), lineColor(y - d.top));
      }
    });
    return;
  }
  // Horizontal gradients vary by column, so one row of colours is built for the visible span and
  // copied into every row of each part.
  const Rect visible = d.intersected(clipList().box());
  if (visible.isEmpty()) return;
  std::vector<Pixel> columns(std::size_t(visible.width()));
  for (int x = visible.left; x < visible.right; ++x) columns[std::size_t(x - visible.left)] = lineColor(x - d.left);
  clipList().forEachPart(visible, [&](const Rect& part) {
    for (int y = part.top; y < part.bottom; ++y) {
      std::copy_n(columns.begin() + (part.left - visible.left), part.width(), target_->row(y) + part.left);
    }
  });
}

}  // namespace dz::gfx
