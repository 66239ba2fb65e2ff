#include "skin/lzh.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <string>

#include "skin/lzh_tree.h"
#include "skin/skin_error.h"

namespace dz::skin {
namespace lzh {

AdaptiveHuffmanTree::AdaptiveHuffmanTree() {
  for (int i = 0; i < kSymbolCount; ++i) {
    freq_[i] = 1;
    son_[i] = std::uint16_t(i + kTreeSize);
    parent_[i + kTreeSize] = std::uint16_t(i);
  }
  for (int i = 0, j = kSymbolCount; j < kTreeSize; i += 2, ++j) {
    freq_[j] = freq_[i] + freq_[i + 1];
    son_[j] = std::uint16_t(i);
    parent_[i] = parent_[i + 1] = std::uint16_t(j);
  }
  std::fill(freq_.begin() + kTreeSize, freq_.end(), 0xFFFFu);  // sentinels: end the search for a swap partner
  parent_[kRoot] = 0;
}

void AdaptiveHuffmanTree::update(int symbol) {
  if (freq_[kRoot] >= kMaxFreq) rebuild();
  unsigned c = parent_[symbol + kTreeSize];
  do {
    if (++freq_[c] > freq_[c + 1]) c = moveUp(c);
    c = parent_[c];
  } while (c != 0);
}

int AdaptiveHuffmanTree::decode(std::uint64_t bits, int& length) {
  if (!topValid_) {
    topDepth_.fill(kOutsideTop);
    fillTop(kRoot, 0, 0);
    topValid_ = true;
  }
  const TopEntry top = top_[bits >> (64 - kTopBits)];
  bits <<= top.length;
  length = top.length;
  unsigned c = son_[top.node];
  while (c < unsigned(kTreeSize)) {
    c = son_[c + unsigned(bits >> 63)];
    bits <<= 1;
    ++length;
  }
  const int symbol = int(c) - kTreeSize;
  update(symbol);
  return symbol;
}

void AdaptiveHuffmanTree::fillTop(unsigned node, int depth, unsigned prefix) {
  const unsigned c = son_[node];
  if (depth < kTopBits) {
    topDepth_[node] = std::uint8_t(depth);
    topPrefix_[node] = std::uint8_t(prefix);
  }
  if (depth == kTopBits || c >= unsigned(kTreeSize)) {
    // Every prefix that starts with these bits leads here.
    std::fill_n(&top_[prefix << (kTopBits - depth)], std::size_t(1) << (kTopBits - depth),
                TopEntry{std::uint16_t(node), std::uint16_t(depth)});
    return;
  }
  fillTop(c, depth + 1, prefix << 1);
  fillTop(c + 1, depth + 1, (prefix << 1) | 1);
}

void AdaptiveHuffmanTree::forgetTopBelow(unsigned node) {
  const unsigned c = son_[node];
  if (c >= unsigned(kTreeSize)) return;
  for (unsigned child = c; child <= c + 1; ++child)
    if (topDepth_[child] != kOutsideTop) {
      forgetTopBelow(child);
      topDepth_[child] = kOutsideTop;
    }
}

void AdaptiveHuffmanTree::refreshTop(unsigned a, unsigned b) {
  // The two nodes stay where they are, at the same depth; the subtrees below them swapped.
  forgetTopBelow(a);
  forgetTopBelow(b);
  for (unsigned node : {a, b})
    if (topDepth_[node] != kOutsideTop) fillTop(node, topDepth_[node], topPrefix_[node]);
}

unsigned AdaptiveHuffmanTree::moveUp(unsigned c) {
  const unsigned k = freq_[c];
  // Swap with the last node of a lower frequency, keeping the order ascending. The nodes from
  // c + 1 that are below k all hold k - 1: count them a window at a time, without a branch per
  // node.
  unsigned l = c;
  for (unsigned below = kSearchWindow; below == unsigned(kSearchWindow); l += below) {
    const std::uint32_t* window = &freq_[l + 1];
    below = 0;
    // Frequencies fit in 31 bits: a signed compare is one instruction per lane.
    for (int t = 0; t < kSearchWindow; ++t) below += std::int32_t(window[t]) < std::int32_t(k);
  }
  freq_[c] = freq_[l];
  freq_[l] = k;

  const unsigned i = son_[c];
  parent_[i] = std::uint16_t(l);
  if (i < unsigned(kTreeSize)) parent_[i + 1] = std::uint16_t(l);
  const unsigned j = son_[l];
  son_[l] = std::uint16_t(i);
  parent_[j] = std::uint16_t(c);
  if (j < unsigned(kTreeSize)) parent_[j + 1] = std::uint16_t(c);
  son_[c] = std::uint16_t(j);
  if (topValid_ && (topDepth_[c] != kOutsideTop || topDepth_[l] != kOutsideTop)) refreshTop(c, l);
  return l;
}

void AdaptiveHuffmanTree::rebuild() {
  topValid_ = false;
  // Keep the leaves, in order, with halved frequencies.
  int j = 0;
  for (int i = 0; i < kTreeSize; ++i)
    if (son_[i] >= unsigned(kTreeSize)) {
      freq_[j] = (freq_[i] + 1) / 2;
      son_[j] = son_[i];
      ++j;
    }
  // Join pairs of nodes, inserting each new node after the last one not above its frequency.
  for (int i = 0, n = kSymbolCount; n < kTreeSize; i += 2, ++n) {
    const unsigned f = freq_[i] + freq_[i + 1];
    int k = n - 1;
    while (f < freq_[k]) --k;
    ++k;
    std::memmove(&freq_[k + 1], &freq_[k], std::size_t(n - k) * sizeof freq_[0]);
    std::memmove(&son_[k + 1], &son_[k], std::size_t(n - k) * sizeof son_[0]);
    freq_[k] = f;
    son_[k] = std::uint16_t(i);
  }
  for (int i = 0; i < kTreeSize; ++i) {
    const unsigned k = son_[i];
    parent_[k] = std::uint16_t(i);
    if (k < unsigned(kTreeSize)) parent_[k + 1] = std::uint16_t(i);
  }
}

namespace {

// Most significant bit first; past the end of the input every bit is zero.
class BitReader {
 public:
  explicit BitReader(std::span<const std::uint8_t> in)
      : p_(in.data()), end_(in.data() + in.size()), inputBits_(std::uint64_t(in.size()) * 8) {}

  // Whether more bits were taken than the input holds.
  bool overran() const { return taken_ > inputBits_; }

  // At least kMaxCodeLength bits from the top of the returned word are the next ones; skip()
  // drops them as they are used.
  std::uint64_t peek() {
    if (count_ < kMaxCodeLength) refill();
    return buf_;
  }
  void skip(int n) {
    taken_ += std::uint64_t(n);
    buf_ <<= n;
    count_ -= n;
  }

 private:
  void refill() {
    if (end_ - p_ >= 8) {
      // Whole bytes up to 56 valid bits in one load.
      std::uint64_t word;
      std::memcpy(&word, p_, 8);
      if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
      const int take = (63 - count_) >> 3;
      buf_ |= (word >> (64 - 8 * take)) << (64 - 8 * take - count_);
      p_ += take;
      count_ += 8 * take;
      return;
    }
    while (count_ <= 56) {
      if (p_ == end_) {
        count_ = 64;  // the bits below the valid ones are already zero
        return;
      }
      buf_ |= std::uint64_t(*p_++) << (56 - count_);
      count_ += 8;
    }
  }

  const std::uint8_t* p_;
  const std::uint8_t* end_;
  std::uint64_t inputBits_;
  std::uint64_t taken_ = 0;
  std::uint64_t buf_ = 0;
  int count_ = 0;  // valid bits at the top of buf_
};

int decodeSymbol(AdaptiveHuffmanTree& tree, BitReader& in) {
  int length = 0;
  const int symbol = tree.decode(in.peek(), length);
  in.skip(length);
  return symbol;
}

// The upper six bits' code (3 to 8 bits, told by its first byte), then the lower six bits.
unsigned decodePosition(BitReader& in) {
  const std::uint64_t bits = in.peek();
  const unsigned first = unsigned(bits >> 56);
  const int length = kPositionTables.positionBits[first] + 6;
  in.skip(length);
  return unsigned(kPositionTables.positionHigh[first]) << 6 | (unsigned(bits >> (64 - length)) & 63);
}

// How far past a match's last byte copyMatch may write.
constexpr std::size_t kCopySlack = 16;

// Copies a match of `length` bytes from `distance` bytes back, all of them inside the output;
// may write up to kCopySlack bytes past the match, which later bytes overwrite.
void copyMatch(std::uint8_t* o, std::size_t distance, std::size_t length) {
  const std::uint8_t* from = o - distance;
  if (distance >= 16) {
    for (std::size_t k = 0; k < length; k += 16) std::memcpy(o + k, from + k, 16);
    return;
  }
  if (distance >= 8) {
    for (std::size_t k = 0; k < length; k += 8) std::memcpy(o + k, from + k, 8);
    return;
  }
  // An overlapping match repeats its first `distance` bytes. One word holds the repeats that
  // fit whole in it, and the copy stores that word again and again, advancing by those
  // repeats, without reading back what it wrote.
  static_assert(std::endian::native == std::endian::little, "the repeated pattern is built in little-endian order");
  std::uint64_t word;
  std::memcpy(&word, from, 8);  // the bytes past the pattern are in the buffer, not yet the match's
  const unsigned patternBits = 8 * unsigned(distance);
  word &= (std::uint64_t(1) << patternBits) - 1;
  for (unsigned filled = patternBits; filled < 64; filled *= 2) word |= word << filled;
  const std::size_t step = (8 / distance) * distance;
  for (std::size_t k = 0; k < length; k += step) std::memcpy(o + k, &word, 8);
}

// The same for a match that reaches before the output's first byte, into the ring's starting
// state: spaces, and zeros before them in the ring's last kMaxMatch bytes.
void copyMatchFromRingStart(const std::uint8_t* begin, std::uint8_t* o, std::size_t distance, std::size_t length) {
  const std::ptrdiff_t from = (o - begin) - std::ptrdiff_t(distance);
  for (std::size_t k = 0; k < length; ++k) {
    const std::ptrdiff_t at = from + std::ptrdiff_t(k);
    o[k] = at >= 0 ? begin[at] : at >= kMaxMatch - kRingSize ? std::uint8_t(' ') : std::uint8_t(0);
  }
}

}  // namespace
}  // namespace lzh

std::vector<std::uint8_t> TLZH::decompress(std::span<const std::uint8_t> stream, std::size_t size, bool* truncated) {
  using namespace lzh;
  // Room past the end for the whole words a match copy may write beyond its last byte.
  std::vector<std::uint8_t> out(size + kCopySlack);
  std::uint8_t* const begin = out.data();
  std::uint8_t* const end = begin + size;
  std::uint8_t* o = begin;
  BitReader in(stream);
  AdaptiveHuffmanTree tree;
  while (o < end) {
    const int c = decodeSymbol(tree, in);
    if (c < 256) {
      *o++ = std::uint8_t(c);
      continue;
    }
    const std::size_t distance = decodePosition(in) + 1;
    const std::size_t length = std::min<std::size_t>(std::size_t(c - 255 + kThreshold), std::size_t(end - o));
    if (distance <= std::size_t(o - begin)) copyMatch(o, distance, length);
    else copyMatchFromRingStart(begin, o, distance, length);
    o += length;
  }
  out.resize(size);
  if (truncated) *truncated = in.overran();
  return out;
}

namespace {

std::vector<std::uint8_t> decompressFile(std::span<const std::uint8_t> file, std::int64_t maxSize, bool* truncated) {
  if (file.size() < 4)
    throw ElzhException("LZH : skin file of " + std::to_string(file.size()) +
                        " bytes is shorter than its 4-byte size field");
  const std::int32_t size = std::int32_t(std::uint32_t(file[0]) | std::uint32_t(file[1]) << 8 |
                                         std::uint32_t(file[2]) << 16 | std::uint32_t(file[3]) << 24);
  if (size < 0 || size > maxSize)
    throw ElzhException("LZH : announced size " + std::to_string(size) + " is outside 0.." +
                        std::to_string(maxSize) + " bytes");
  try {
    return TLZH::decompress(file.subspan(4), std::size_t(size), truncated);
  } catch (const std::bad_alloc&) {
    throw ElzhException("LZH : Cannot get memory for dictionary tables");
  }
}

}  // namespace

std::vector<std::uint8_t> decompressSkinFile(std::span<const std::uint8_t> file, std::int64_t maxSize) {
  return decompressFile(file, maxSize, nullptr);
}

std::vector<std::uint8_t> decompressWholeSkinFile(std::span<const std::uint8_t> file) {
  bool truncated = false;
  std::vector<std::uint8_t> out = decompressFile(file, kMaxDecompressedSize, &truncated);
  if (truncated)
    throw ElzhException("LZH : damaged skin file: its " + std::to_string(file.size() - 4) +
                        "-byte stream ends before the " + std::to_string(out.size()) + " bytes it announces");
  return out;
}

std::vector<std::uint8_t> compressSkinFile(std::span<const std::uint8_t> data) {
  if (std::int64_t(data.size()) > kMaxDecompressedSize)
    throw ElzhException("LZH : " + std::to_string(data.size()) + " bytes exceed the limit of " +
                        std::to_string(kMaxDecompressedSize) + " bytes");
  const std::uint32_t n = std::uint32_t(data.size());
  std::vector<std::uint8_t> file{std::uint8_t(n), std::uint8_t(n >> 8), std::uint8_t(n >> 16),
                                 std::uint8_t(n >> 24)};
  const std::vector<std::uint8_t> stream = TLZH::compress(data);
  file.insert(file.end(), stream.begin(), stream.end());
  return file;
}

}  // namespace dz::skin
