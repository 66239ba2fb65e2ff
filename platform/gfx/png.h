#pragma once
// PNG pictures through libpng: writing only (screenshots, icons and test output).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/image_error.h"

namespace dz::gfx {

// Rgb drops the alpha byte (the raster operations do not keep it meaningful, so screenshots
// leave it out); Rgba keeps it, for pictures drawn with real coverage such as icons.
enum class PngChannels { Rgb, Rgba };

// An 8-bit PNG, colour type 2 (RGB) or 6 (RGBA). Throws ImageError if libpng refuses, e.g. for
// an empty bitmap.
std::vector<std::uint8_t> encodePng(const Bitmap& bitmap, PngChannels channels = PngChannels::Rgb);

// encodePng written to `path`; throws std::runtime_error naming the path when the file cannot
// be written.
void writePngFile(const Bitmap& bitmap, const std::string& path, PngChannels channels = PngChannels::Rgb);

}  // namespace dz::gfx
