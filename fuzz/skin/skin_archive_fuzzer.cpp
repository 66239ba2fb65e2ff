// Any bytes as a decompressed skin archive: a clear error, or entries that lie inside the data.
#include <cstdlib>

#include "skin/skin_error.h"
#include "skin/skin_read.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dz::skin::TSkinReader reader;
  try {
    reader.loadArchive({data, size});
  } catch (const dz::skin::SkinError&) {
    return 0;
  }
  std::size_t total = 0;
  for (std::size_t i = 0; i < reader.names().size(); ++i) {
    total += reader.body(i).size();
    if (reader.entry(reader.names()[i]).data() == nullptr && !reader.body(i).empty()) std::abort();
  }
  if (total > size) std::abort();
  (void)reader.entryContaining(".ini");
  return 0;
}
