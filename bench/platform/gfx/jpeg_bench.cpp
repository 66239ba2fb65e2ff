// Decoding (and encoding) a picture of the game-over dialog's size: 688×452, baseline, three
// components. Quality 75 on this grainy procedural picture gives about 80 KB, close to the
// game's own 83668-byte picture.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "platform/gfx/jpeg.h"

namespace dz::gfx {
namespace {

constexpr int kWidth = 688, kHeight = 452, kQuality = 75;

// Concentric rings over two gradients with pseudo-random grain, so the entropy coder has work.
Bitmap picture() {
  Bitmap bitmap(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      std::uint32_t hash = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u;
      hash = (hash ^ (hash >> 13)) * 1274126177u;
      const int grain = int(hash >> 27) - 16;
      const int dx = x - kWidth / 2, dy = y - kHeight / 2;
      const int ring = (dx * dx + dy * dy) / 300 % 64;
      bitmap.setPixel(x, y, makePixel(std::clamp(x * 255 / kWidth + grain, 0, 255), std::clamp(ring * 4 + grain, 0, 255),
                                      std::clamp(y * 255 / kHeight - grain, 0, 255)));
    }
  return bitmap;
}

void BM_DecodeJpeg688x452(benchmark::State& state) {
  const std::vector<std::uint8_t> jpeg = encodeJpeg(picture(), kQuality);
  for (auto _ : state) benchmark::DoNotOptimize(decodeJpeg(jpeg));
  state.counters["jpeg_bytes"] = double(jpeg.size());
  state.counters["pixels/s"] = benchmark::Counter(double(kWidth) * kHeight, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DecodeJpeg688x452);

void BM_EncodeJpeg688x452(benchmark::State& state) {
  const Bitmap bitmap = picture();
  for (auto _ : state) benchmark::DoNotOptimize(encodeJpeg(bitmap, kQuality));
  state.counters["pixels/s"] = benchmark::Counter(double(kWidth) * kHeight, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_EncodeJpeg688x452);

}  // namespace
}  // namespace dz::gfx
