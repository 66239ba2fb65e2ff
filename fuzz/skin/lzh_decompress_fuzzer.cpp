// Any bytes as a skin file: either a clear error or exactly the announced number of bytes.
#include <cstdlib>

#include "skin/lzh.h"
#include "skin/skin_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::int64_t kLimit = 1 << 16;  // keeps runs fast; the decoder's own limit is larger
  try {
    const auto out = dz::skin::decompressSkinFile({data, size}, kLimit);
    const std::int64_t announced = std::int64_t(std::int32_t(data[0] | data[1] << 8 | data[2] << 16 | std::uint32_t(data[3]) << 24));
    if (std::int64_t(out.size()) != announced) std::abort();
  } catch (const dz::skin::ElzhException&) {
  }
  return 0;
}
