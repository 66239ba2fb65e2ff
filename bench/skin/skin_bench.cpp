// Speed of reading our skin: decompressing the skin file (bytes are output bytes), unpacking
// and building all elements, and compressing the archive; random bytes as the worst case.
#include <benchmark/benchmark.h>

#include <random>

#include "skin/embedded_skin.h"
#include "skin/lzh.h"
#include "skin/skin_loader.h"

namespace dz::skin {
namespace {

void BM_DecompressSkinFile(benchmark::State& state) {
  const auto file = embeddedSkinFile();
  std::size_t produced = 0;
  for (auto _ : state) {
    const std::vector<std::uint8_t> archive = decompressSkinFile(file);
    produced += archive.size();
    benchmark::DoNotOptimize(archive.data());
  }
  state.SetBytesProcessed(std::int64_t(produced));
}
BENCHMARK(BM_DecompressSkinFile)->Unit(benchmark::kMillisecond);

// The worst case for reference: random bytes, nearly all literals.
void BM_DecompressRandomBytes(benchmark::State& state) {
  std::mt19937 rng(1);
  std::vector<std::uint8_t> data(1 << 20);
  for (auto& b : data) b = std::uint8_t(rng());
  const std::vector<std::uint8_t> file = compressSkinFile(data);
  for (auto _ : state) benchmark::DoNotOptimize(decompressSkinFile(file));
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(data.size()));
}
BENCHMARK(BM_DecompressRandomBytes)->Unit(benchmark::kMillisecond);

void BM_LoadSkin(benchmark::State& state) {
  const auto file = embeddedSkinFile();
  for (auto _ : state) benchmark::DoNotOptimize(loadSkin(file));
}
BENCHMARK(BM_LoadSkin)->Unit(benchmark::kMillisecond);

void BM_CompressSkinArchive(benchmark::State& state) {
  const std::vector<std::uint8_t> archive = decompressSkinFile(embeddedSkinFile());
  for (auto _ : state) benchmark::DoNotOptimize(TLZH::compress(archive));
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(archive.size()));
}
BENCHMARK(BM_CompressSkinArchive)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dz::skin
