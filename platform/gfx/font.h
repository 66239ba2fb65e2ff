#pragma once
// The description of a font as drawing code asks for it. A FontEngine resolves it to the
// installed faces.
#include <cmath>
#include <string>

namespace dz::gfx {

enum FontWeight : int {
  kWeightThin = 100,
  kWeightLight = 300,
  kWeightNormal = 400,
  kWeightMedium = 500,
  kWeightSemiBold = 600,
  kWeightBold = 700,
  kWeightHeavy = 900,
};

struct FontSpec {
  std::string face = "Arial";
  // Pixel height. Negative: the character height (the em size) is -height pixels.
  // Positive: the cell height (ascent + descent of the face) is height pixels, the em size
  // being scaled to fit. Zero means 13 pixels of character height. Em sizes are kept between
  // 1 and 1000 pixels.
  int height = -13;
  int weight = kWeightNormal;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;

  // The height for a size in points at 96 pixels per inch (a character height, so negative).
  static int heightForPoints(double points) { return -int(std::lround(points * 96.0 / 72.0)); }
  static FontSpec fromPoints(std::string face, double points, int weight = kWeightNormal) {
    FontSpec f;
    f.face = std::move(face);
    f.height = heightForPoints(points);
    f.weight = weight;
    return f;
  }

  bool bold() const { return weight >= kWeightSemiBold; }

  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// Vertical metrics of a resolved font, in pixels.
struct FontMetrics {
  int ascent = 0;           // baseline to the top of the cell
  int descent = 0;          // baseline to the bottom of the cell
  int height = 0;           // ascent + descent: the cell (and line) height
  int internalLeading = 0;  // height minus the em size
  int averageCharWidth = 0; // advance of 'x'
  int maxCharWidth = 0;
};

}  // namespace dz::gfx
