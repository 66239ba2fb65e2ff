// Any input either decodes or throws ImageError; what decodes survives a 24-bit round trip.
#include <cstdlib>

#include "platform/gfx/bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace dz::gfx;
  Bitmap decoded;
  try {
    decoded = decodeBmp({data, size});
  } catch (const ImageError&) {
    return 0;
  }
  const Bitmap again = decodeBmp(encodeBmp24(decoded));
  if (again.size() != decoded.size()) std::abort();
  for (int y = 0; y < decoded.height(); ++y)
    for (int x = 0; x < decoded.width(); ++x)
      if (((again.pixel(x, y) ^ decoded.pixel(x, y)) & 0xFFFFFF) != 0) std::abort();
  return 0;
}
