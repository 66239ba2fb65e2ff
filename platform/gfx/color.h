#pragma once
// Pixels and colour values.
//
// `Pixel` is how bitmaps store a colour: 0xAARRGGBB (alpha unused by the raster operations,
// kept 0xFF in opaque pictures). `ColorRef` is the application's colour value: red in the low
// byte, green next, blue in the third byte; a top byte of 0xFF names a system colour by index,
// and two markers are never drawn (clNone, clDefault).
#include <cstdint>

namespace dz::gfx {

using Pixel = std::uint32_t;
using ColorRef = std::uint32_t;

constexpr ColorRef kColorNone = 536870911;     // 0x1FFFFFFF: no colour
constexpr ColorRef kColorDefault = 536870912;  // 0x20000000: the owner's default
constexpr ColorRef kSystemColorFlag = 0xFF000000u;

constexpr Pixel makePixel(int r, int g, int b, int a = 255) {
  return (Pixel(a & 255) << 24) | (Pixel(r & 255) << 16) | (Pixel(g & 255) << 8) | Pixel(b & 255);
}
constexpr int pixelRed(Pixel p) { return int((p >> 16) & 255); }
constexpr int pixelGreen(Pixel p) { return int((p >> 8) & 255); }
constexpr int pixelBlue(Pixel p) { return int(p & 255); }
constexpr int pixelAlpha(Pixel p) { return int(p >> 24); }

constexpr ColorRef makeColorRef(int r, int g, int b) {
  return ColorRef(r & 255) | (ColorRef(g & 255) << 8) | (ColorRef(b & 255) << 16);
}
constexpr int colorRed(ColorRef c) { return int(c & 255); }
constexpr int colorGreen(ColorRef c) { return int((c >> 8) & 255); }
constexpr int colorBlue(ColorRef c) { return int((c >> 16) & 255); }

constexpr bool isSystemColor(ColorRef c) { return (c & 0xFF000000u) == kSystemColorFlag; }
constexpr bool isDrawableColor(ColorRef c) { return c != kColorNone && c != kColorDefault; }
constexpr int systemColorIndex(ColorRef c) { return int(c & 0xFF); }
constexpr ColorRef systemColor(int index) { return kSystemColorFlag | ColorRef(index & 0xFF); }

// An RGB colour value (not a system colour) as an opaque pixel.
constexpr Pixel pixelFromRgb(ColorRef c) { return makePixel(colorRed(c), colorGreen(c), colorBlue(c)); }
constexpr ColorRef rgbFromPixel(Pixel p) { return makeColorRef(pixelRed(p), pixelGreen(p), pixelBlue(p)); }

// The skin's transparent key colour 0xFF00FF, with the tolerance skins need: red 255,
// green 0 or 1, blue 255.
constexpr bool isKeyColor(Pixel p) {
  return pixelRed(p) == 255 && pixelGreen(p) <= 1 && pixelBlue(p) == 255;
}
constexpr Pixel kKeyPixel = makePixel(255, 0, 255);

}  // namespace dz::gfx
