#pragma once
// PNG pictures through libpng: writing only (screenshots and test output).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/image_error.h"

namespace dz::gfx {

// An 8-bit RGB PNG (colour type 2, no alpha: the raster operations do not keep alpha
// meaningful, so it is dropped). Throws ImageError if libpng refuses, e.g. for an empty bitmap.
std::vector<std::uint8_t> encodePng(const Bitmap& bitmap);

// encodePng written to `path`; throws std::runtime_error naming the path when the file cannot
// be written.
void writePngFile(const Bitmap& bitmap, const std::string& path);

}  // namespace dz::gfx
