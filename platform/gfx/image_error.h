#pragma once
// The error every picture codec throws for data it cannot read or write, and the size limit
// the decoders enforce before they allocate anything for a picture.
#include <cstdint>
#include <stdexcept>

namespace dz::gfx {

struct ImageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// 64 megapixels (256 MiB of pixels): far above any picture the program uses, low enough that a
// corrupt header cannot make a decoder ask for an absurd amount of memory.
constexpr std::int64_t kMaxDecodedPixels = std::int64_t(64) << 20;

}  // namespace dz::gfx
