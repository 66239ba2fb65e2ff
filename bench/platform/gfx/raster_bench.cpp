// Raster speed: full-frame fills and copies against a plain memcpy of the same bytes, lines,
// and text from a warm glyph cache.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/gfx/dc.h"
#include "platform/gfx/font_engine.h"

namespace {

using namespace dz::gfx;

// Frame size in pixels, used by every benchmark below.
constexpr int kFrameWidth = 972;  // the main window
constexpr int kFrameHeight = 571;

// A baseline for the fill and copy figures: the same frame's bytes moved by a plain memcpy.
// ClobberMemory keeps the copy from being optimised away.
void BM_MemcpyFrame(benchmark::State& state) {
  const Bitmap src(kFrameWidth, kFrameHeight, makePixel(1, 2, 3));
  Bitmap dst(kFrameWidth, kFrameHeight);
  const std::size_t bytes = std::size_t(kFrameWidth) * kFrameHeight * sizeof(Pixel);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), bytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
}
BENCHMARK(BM_MemcpyFrame);

void BM_FillFrame(benchmark::State& state) {
  Bitmap frame(kFrameWidth, kFrameHeight);
  DeviceContext dc(frame);
  for (auto _ : state) {
    dc.fillRect(frame.bounds(), makeColorRef(224, 224, 224));
    benchmark::ClobberMemory();
  }
  // Reports the frame's bytes per iteration, so its throughput lines up with BM_MemcpyFrame's.
  state.SetBytesProcessed(std::int64_t(state.iterations()) * kFrameWidth * kFrameHeight * 4);
}
BENCHMARK(BM_FillFrame);

void BM_CopyFrame(benchmark::State& state) {
  const Bitmap src(kFrameWidth, kFrameHeight, makePixel(1, 2, 3));
  Bitmap frame(kFrameWidth, kFrameHeight);
  DeviceContext dc(frame);
  for (auto _ : state) {
    dc.bitBlt(frame.bounds(), src, {0, 0});
    benchmark::ClobberMemory();
  }
  // Same byte count as the fill, for a direct comparison with memcpy.
  state.SetBytesProcessed(std::int64_t(state.iterations()) * kFrameWidth * kFrameHeight * 4);
}
BENCHMARK(BM_CopyFrame);

// The same copy through a window-shaped clip region (a frame with cut-out corners).
void BM_CopyFrameThroughRegion(benchmark::State& state) {
  const Bitmap src(kFrameWidth, kFrameHeight, makePixel(1, 2, 3));
  Bitmap frame(kFrameWidth, kFrameHeight);
  DeviceContext dc(frame);
  // Cuts a staircase from both top corners. Row i loses 4 - i pixels at each end, so rows 0 to 3
  // lose 4, 3, 2 and 1.
  Region shape(frame.bounds());
  for (int i = 0; i < 4; ++i) {
    shape -= Region(Rect{0, i, 4 - i, i + 1});
    shape -= Region(Rect{kFrameWidth - 4 + i, i, kFrameWidth, i + 1});
  }
  // The clip is set once before the loop, so each copy pays only for clipping, not for building
  // the region.
  dc.setClipRegion(shape);
  for (auto _ : state) {
    dc.bitBlt(frame.bounds(), src, {0, 0});
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * kFrameWidth * kFrameHeight * 4);
}
BENCHMARK(BM_CopyFrameThroughRegion);

void BM_StretchFrame(benchmark::State& state) {
  // A half-size source is stretched onto the whole frame: 486×285 becomes 972×571.
  const Bitmap src(kFrameWidth / 2, kFrameHeight / 2, makePixel(1, 2, 3));
  Bitmap frame(kFrameWidth, kFrameHeight);
  DeviceContext dc(frame);
  for (auto _ : state) {
    dc.stretchBlt(frame.bounds(), src, src.bounds());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StretchFrame);

// The fixed seed 7 makes every run draw the same lines.
std::vector<Point> randomEndpoints(int count) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> x(0, kFrameWidth - 1);
  std::uniform_int_distribution<int> y(0, kFrameHeight - 1);
  std::vector<Point> points;
  for (int i = 0; i < count; ++i) points.push_back({x(random), y(random)});
  return points;
}

// 1000 lines between random points of the frame; the argument is the pen: 0 solid width 1,
// 1 dotted width 1, 2 solid width 3.
void BM_Lines1000(benchmark::State& state) {
  Bitmap frame(kFrameWidth, kFrameHeight);
  DeviceContext dc(frame);
  Pen pen;
  // Argument 1 picks the dotted style and argument 2 the width of 3; any other value keeps a solid
  // pen of width 1.
  pen.style = state.range(0) == 1 ? PenStyle::Dot : PenStyle::Solid;
  pen.width = state.range(0) == 2 ? 3 : 1;
  dc.setPen(pen);
  // The 2000 points are paired in order, first with second and so on, giving 1000 lines.
  const std::vector<Point> ends = randomEndpoints(2000);
  for (auto _ : state) {
    for (std::size_t i = 0; i < ends.size(); i += 2) dc.line(ends[i].x, ends[i].y, ends[i + 1].x, ends[i + 1].y);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Lines1000)->Arg(0)->Arg(1)->Arg(2);

// 100 chart and list texts, mixed Latin and Chinese, in the faces the game uses.
void BM_Text100(benchmark::State& state) {
  FontEngine fonts;
  Bitmap frame(kFrameWidth, kFrameHeight, makePixel(255, 255, 255));
  DeviceContext dc(frame, nullptr, &fonts);
  // A transparent background means only the glyphs are written, not a box behind each text.
  dc.setBackgroundMode(BackgroundMode::Transparent);
  const char* samples[] = {"豆粕m1809", "m1809-C-2600", "买", "卖 行权", "2745.00", "离最后行权日还有150天",
                           "收益率 12.35%", "权益 100000.00", "m1809-P-2700", "Jun 18"};
  const FontSpec faces[] = {{"Arial", -11}, {"Tahoma", -15}, {"Arial Black", -15, kWeightBold}};
  // Faces cycle by i % 3 and samples by i % 10, so the same text also appears in different faces.
  // Texts sit in five columns 180 apart and step down 5 pixels each, so they overlap.
  const auto drawAll = [&] {
    for (int i = 0; i < 100; ++i) {
      dc.setFont(faces[i % 3]);
      dc.textOut(10 + (i % 5) * 180, 5 + i * 5, samples[i % 10]);
    }
  };
  drawAll();  // warm the glyph cache
  for (auto _ : state) {
    drawAll();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Text100)->Unit(benchmark::kMicrosecond);

}  // namespace
