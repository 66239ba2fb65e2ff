// Any input either decodes or throws ImageError; what decodes (up to a size that keeps the
// fuzzer fast) also encodes and decodes again at the same size.
#include <cstdlib>

#include "platform/gfx/jpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace dz::gfx;
  Bitmap decoded;
  try {
    decoded = decodeJpeg({data, size});
  } catch (const ImageError&) {
    return 0;
  }
  if (std::int64_t(decoded.width()) * decoded.height() > 1 << 20) return 0;
  if (decodeJpeg(encodeJpeg(decoded, 75)).size() != decoded.size()) std::abort();
  return 0;
}
