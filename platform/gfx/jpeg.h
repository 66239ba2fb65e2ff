#pragma once
// JPEG pictures through libjpeg(-turbo).
//
// Decoding reads baseline and progressive pictures with one (grey) or three colour components
// from memory; pixels come out opaque. libjpeg's own error handling would end the process, so
// errors are routed back and thrown as ImageError; warnings (damaged data, a truncated file)
// count as errors too, since they mean part of the picture is made up. Pictures above
// kMaxDecodedPixels and progressive files with more than 500 scans are refused.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/image_error.h"

namespace dz::gfx {

Bitmap decodeJpeg(std::span<const std::uint8_t> bytes);

// A baseline JPEG with three components (YCbCr, 4:2:0) at `quality` 1..100; alpha is dropped.
// Throws std::invalid_argument for a quality outside 1..100, ImageError for an empty bitmap.
std::vector<std::uint8_t> encodeJpeg(const Bitmap& bitmap, int quality);

}  // namespace dz::gfx
