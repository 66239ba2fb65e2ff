#pragma once
// Fonts: resolves FontSpecs to installed faces through fontconfig, renders glyphs with
// FreeType (anti-aliased, 8-bit coverage) and keeps every glyph it rendered. One engine serves
// all device contexts of a program; the window system owns it. Not thread-safe (the program
// draws on one thread).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/font.h"

namespace dz::gfx {

// A rendered glyph: coverage rows (0 = none, 255 = full) placed relative to the pen position
// on the baseline.
struct Glyph {
  int left = 0;     // from the pen position to the first coverage column
  int top = 0;      // from the baseline up to the first coverage row
  int width = 0;
  int height = 0;
  int advance = 0;  // pen movement in whole pixels
  std::vector<std::uint8_t> coverage;  // width × height, row by row
};

// A FontSpec resolved to faces at a pixel size. Owned by its FontEngine.
class Font {
 public:
  virtual ~Font() = default;
  virtual const FontSpec& spec() const = 0;
  virtual const FontMetrics& metrics() const = 0;
  // The family name of the face chosen for the font spec (before any per-character fallback).
  virtual std::string familyName() const = 0;
  // The glyph for a character, from the first face that has it (the chosen face, then the
  // fallback faces); a character no face has gets the chosen face's missing-glyph box.
  virtual const Glyph& glyph(char32_t c) const = 0;
  // Family of the face that supplies character c (for tests and diagnostics).
  virtual std::string familyFor(char32_t c) const = 0;
  // Underline and strike-out lines: top offset from the baseline (positive = below) and thickness.
  virtual int underlinePosition() const = 0;
  virtual int strikeOutPosition() const = 0;
  virtual int lineThickness() const = 0;
};

class FontEngine {
 public:
  // Starts FreeType and a private fontconfig configuration (the system's fonts plus the
  // folder where the Tahoma-compatible faces live, when it exists). Throws std::runtime_error
  // when either library cannot start.
  FontEngine();
  ~FontEngine();
  FontEngine(const FontEngine&) = delete;
  FontEngine& operator=(const FontEngine&) = delete;

  // The resolved font; the reference stays valid as long as the engine lives.
  const Font& font(const FontSpec& spec);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace dz::gfx
