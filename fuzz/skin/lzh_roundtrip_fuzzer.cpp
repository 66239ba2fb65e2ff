// Whatever is compressed decompresses to itself.
#include <cstdlib>
#include <vector>

#include "skin/lzh.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> in(data, data + size);
  // Any byte sequence, empty included, must come back byte for byte after compression and
  // decompression; any difference aborts the run.
  if (dz::skin::decompressSkinFile(dz::skin::compressSkinFile(in)) != in) std::abort();
  return 0;
}
