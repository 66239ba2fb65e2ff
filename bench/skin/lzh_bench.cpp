// The skin file codec against the codec as it was before its speed work (kept in
// lzh_baseline.cpp), in the same run: decoding and encoding the skin archive, 10 MB of text and
// 10 MB of random bytes, and the encoder's peak heap for inputs of different sizes.
//
// The heap counters come from this program's own operator new: the peak of live bytes while
// the measured call runs, beyond what was live when it started.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <istream>
#include <new>
#include <ostream>
#include <random>
#include <streambuf>
#include <string>

#include "bench/skin/lzh_baseline.h"
#include "skin/embedded_skin.h"
#include "skin/lzh.h"

namespace {

struct HeapCounter {
  std::atomic<std::size_t> live{0};
  std::atomic<std::size_t> peak{0};
};
HeapCounter& Heap() {
  static HeapCounter counter;
  return counter;
}

// Each block carries its size in front, so that an unsized delete can count it.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* Allocate(std::size_t n) {
  void* block = std::malloc(n + kHeader);
  if (!block) throw std::bad_alloc();
  *static_cast<std::size_t*>(block) = n;
  HeapCounter& heap = Heap();
  const std::size_t live = heap.live += n;
  std::size_t peak = heap.peak.load();
  while (live > peak && !heap.peak.compare_exchange_weak(peak, live)) {}
  return static_cast<char*>(block) + kHeader;
}

void Release(void* p) {
  if (!p) return;
  void* block = static_cast<char*>(p) - kHeader;
  Heap().live -= *static_cast<std::size_t*>(block);
  std::free(block);
}

}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

namespace dz::skin {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The peak of live heap bytes while `run` runs, beyond those live before it.
template <class Run>
std::size_t PeakHeapOf(Run&& run) {
  const std::size_t before = Heap().live.load();
  Heap().peak = before;
  run();
  return Heap().peak.load() - before;
}

Bytes RandomBytes(std::size_t n) {
  std::mt19937 rng(1);
  Bytes data(n);
  for (auto& b : data) b = std::uint8_t(rng());
  return data;
}

// Prose-like text: words of a made-up vocabulary drawn with a skewed frequency, with
// punctuation and line breaks.
Bytes Text(std::size_t n) {
  std::mt19937 rng(2);
  static constexpr const char* kSyllables[] = {"ta", "re", "mon", "di", "ka", "lo", "pre", "sen", "ber", "ing",
                                               "ex", "ul", "tra", "co", "ne", "va", "st", "or", "um", "he"};
  std::vector<std::string> words;
  for (int i = 0; i < 3000; ++i) {
    std::string w;
    for (int k = 1 + int(rng() % 4); k > 0; --k) w += kSyllables[rng() % 20];
    words.push_back(w);
  }
  std::geometric_distribution<int> pick(0.004);
  Bytes text;
  text.reserve(n);
  int column = 0;
  while (text.size() < n) {
    const std::string& w = words[std::size_t(pick(rng)) % words.size()];
    text.insert(text.end(), w.begin(), w.end());
    column += int(w.size()) + 1;
    const unsigned r = rng() % 16;
    if (r == 0) text.push_back('.');
    else if (r == 1) text.push_back(',');
    if (column > 72) {
      text.push_back('\n');
      column = 0;
    } else {
      text.push_back(' ');
    }
  }
  text.resize(n);
  return text;
}

enum Input { kSkinArchive, kText, kRandom };
const char* const kInputNames[] = {"skin archive", "10 MB text", "10 MB random"};

const Bytes& InputBytes(int input) {
  static const Bytes archive = decompressSkinFile(embeddedSkinFile());
  static const Bytes text = Text(10 << 20);
  static const Bytes random = RandomBytes(10 << 20);
  switch (input) {
    case kSkinArchive: return archive;
    case kText: return text;
    default: return random;
  }
}

const Bytes& Compressed(int input) {
  static const Bytes streams[] = {baseline::compress(InputBytes(kSkinArchive)), baseline::compress(InputBytes(kText)),
                                  baseline::compress(InputBytes(kRandom))};
  return streams[input];
}

// An istream over bytes held elsewhere, and an ostream that only counts: the encoder's own
// memory is then all the heap the measured call takes.
class SpanBuffer : public std::streambuf {
 public:
  explicit SpanBuffer(const Bytes& bytes) {
    char* p = const_cast<char*>(reinterpret_cast<const char*>(bytes.data()));
    setg(p, p, p + bytes.size());
  }
};
class CountingBuffer : public std::streambuf {
 public:
  std::size_t count = 0;

 protected:
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) ++count;
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char*, std::streamsize n) override {
    count += std::size_t(n);
    return n;
  }
};

void BM_Decode(benchmark::State& state) {
  const int input = int(state.range(0));
  const Bytes& stream = Compressed(input);
  const std::size_t size = InputBytes(input).size();
  for (auto _ : state) benchmark::DoNotOptimize(TLZH::decompress(stream, size));
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(size));
  state.SetLabel(kInputNames[input]);
}
void BM_DecodeBefore(benchmark::State& state) {
  const int input = int(state.range(0));
  const Bytes& stream = Compressed(input);
  const std::size_t size = InputBytes(input).size();
  for (auto _ : state) benchmark::DoNotOptimize(baseline::decompress(stream, size));
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(size));
  state.SetLabel(kInputNames[input]);
}

void BM_Encode(benchmark::State& state) {
  const int input = int(state.range(0));
  const Bytes& data = InputBytes(input);
  // Speed counts only for the same stream.
  if (TLZH::compress(data) != Compressed(input)) {
    state.SkipWithError("the stream differs from the one the old encoder writes");
    return;
  }
  std::size_t peak = 0;
  for (auto _ : state) {
    SpanBuffer in(data);
    CountingBuffer out;
    std::istream is(&in);
    std::ostream os(&out);
    peak = std::max(peak, PeakHeapOf([&] { TLZH::compress(is, os); }));
    benchmark::DoNotOptimize(out.count);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(data.size()));
  state.counters["peak_heap_KiB"] = double(peak) / 1024;
  state.SetLabel(kInputNames[input]);
}
void BM_EncodeBefore(benchmark::State& state) {
  const int input = int(state.range(0));
  const Bytes& data = InputBytes(input);
  std::size_t peak = 0;
  for (auto _ : state) {
    peak = std::max(peak, PeakHeapOf([&] { benchmark::DoNotOptimize(baseline::compress(data)); }));
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(data.size()));
  state.counters["peak_heap_KiB"] = double(peak) / 1024;
  state.SetLabel(kInputNames[input]);
}

// Interleaved, today's code beside the old one for each input.
BENCHMARK(BM_Decode)->Arg(kSkinArchive)->Arg(kText)->Arg(kRandom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeBefore)->Arg(kSkinArchive)->Arg(kText)->Arg(kRandom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Encode)->Arg(kSkinArchive)->Arg(kText)->Arg(kRandom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeBefore)->Arg(kSkinArchive)->Arg(kText)->Arg(kRandom)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dz::skin
