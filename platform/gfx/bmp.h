#pragma once
// Windows bitmap files (".bmp").
//
// Reading accepts the file header followed by a core (12-byte), info (40-byte) or larger
// V2–V5 header; 1, 4 and 8 bits per pixel with a palette, 16, 24 and 32 bits; bottom-up and
// top-down rows; uncompressed data or bit-field masks (16 and 32 bits). Run-length and embedded
// JPEG/PNG data are refused. Pixels come out opaque, except bit-field pictures whose header
// names an alpha mask. Any malformed, truncated or oversized file throws ImageError.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/image_error.h"

namespace dz::gfx {

Bitmap decodeBmp(std::span<const std::uint8_t> bytes);

// A bottom-up 24-bit uncompressed file with a 40-byte info header; alpha is dropped.
// Throws ImageError for an empty bitmap (a BMP cannot have a zero dimension).
std::vector<std::uint8_t> encodeBmp24(const Bitmap& bitmap);

}  // namespace dz::gfx
