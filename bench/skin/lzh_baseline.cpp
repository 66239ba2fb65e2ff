// The codec as it was before its decoder took lookup tables and its encoder streamed: kept only
// here, as the yardstick the codec benchmark measures today's code against in the same run.
#include "bench/skin/lzh_baseline.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace dz::skin::baseline {
namespace {


inline constexpr int kRingSize = 4096;        // N
inline constexpr int kMaxMatch = 60;          // F
inline constexpr int kThreshold = 2;          // matches of this length or less are literals
inline constexpr int kSymbolCount = 256 + kMaxMatch - kThreshold;  // 314: literals and lengths 3..60
inline constexpr int kTreeSize = 2 * kSymbolCount - 1;              // 627 nodes
inline constexpr int kRoot = kTreeSize - 1;                         // 626
inline constexpr unsigned kMaxFreq = 0x8000;  // the root's frequency that triggers a rebuild
// The ring position where decoding starts; bytes before it start as spaces.
inline constexpr int kRingStart = kRingSize - kMaxMatch;            // 4036

// The fixed code of a position's upper six bits, indexed by the first byte of the code:
// positionHigh[b] is the upper part, positionBits[b] the code length (3..8 bits).
struct PositionTables {
  std::array<std::uint8_t, 256> positionHigh{};
  std::array<std::uint8_t, 256> positionBits{};
};

constexpr PositionTables makePositionTables() {
  PositionTables t;
  // Code lengths 3..8 cover 1, 3, 8, 12, 24 and 16 upper parts; a code of length L takes
  // 2^(8-L) first bytes.
  constexpr int kPartsPerLength[6] = {1, 3, 8, 12, 24, 16};
  int b = 0, high = 0;
  for (int len = 3; len <= 8; ++len)
    for (int part = 0; part < kPartsPerLength[len - 3]; ++part, ++high)
      for (int k = 0; k < (1 << (8 - len)); ++k, ++b) {
        t.positionHigh[b] = std::uint8_t(high);
        t.positionBits[b] = std::uint8_t(len);
      }
  return t;
}
inline constexpr PositionTables kPositionTables = makePositionTables();

// The adaptive Huffman tree over the 314 symbols. Nodes are kept in ascending frequency
// order; the two children of an internal node sit at son and son + 1; a son of kTreeSize or
// more is a leaf holding symbol son - kTreeSize.
class AdaptiveHuffmanTree {
 public:
  AdaptiveHuffmanTree();

  // Decodes one symbol, reading bits from `next()` (0 or 1), and counts it.
  template <class NextBit>
  int decode(NextBit&& next) {
    unsigned c = son_[kRoot];
    while (c < unsigned(kTreeSize)) c = son_[c + next()];
    const int symbol = int(c) - kTreeSize;
    update(symbol);
    return symbol;
  }

  // Calls `emit(bit)` for the code of `symbol` from the root down, then counts the symbol.
  template <class EmitBit>
  void encode(int symbol, EmitBit&& emit) {
    // A node's bit is whether it is the second child; collect them from the leaf's node up.
    std::array<std::uint8_t, kTreeSize> path;
    int depth = 0;
    for (unsigned k = parent_[symbol + kTreeSize]; k != unsigned(kRoot); k = parent_[k])
      path[depth++] = std::uint8_t(k & 1);
    for (int i = depth - 1; i >= 0; --i) emit(path[i]);
    update(symbol);
  }

  // Counts one occurrence of `symbol`, keeping the tree ordered by frequency.
  void update(int symbol);

 private:
  void rebuild();

  std::array<std::uint32_t, kTreeSize + 1> freq_;           // + sentinel
  std::array<std::uint32_t, kTreeSize + kSymbolCount> parent_;  // leaves at kTreeSize + symbol
  std::array<std::uint32_t, kTreeSize> son_;
};



AdaptiveHuffmanTree::AdaptiveHuffmanTree() {
  for (int i = 0; i < kSymbolCount; ++i) {
    freq_[i] = 1;
    son_[i] = unsigned(i + kTreeSize);
    parent_[i + kTreeSize] = unsigned(i);
  }
  for (int i = 0, j = kSymbolCount; j < kTreeSize; i += 2, ++j) {
    freq_[j] = freq_[i] + freq_[i + 1];
    son_[j] = unsigned(i);
    parent_[i] = parent_[i + 1] = unsigned(j);
  }
  freq_[kTreeSize] = 0xFFFF;  // sentinel: stops the search for a swap partner
  parent_[kRoot] = 0;
}

void AdaptiveHuffmanTree::update(int symbol) {
  if (freq_[kRoot] >= kMaxFreq) rebuild();
  unsigned c = parent_[symbol + kTreeSize];
  do {
    const unsigned k = ++freq_[c];
    if (k > freq_[c + 1]) {
      // Swap with the last node of a lower frequency, keeping the order ascending.
      unsigned l = c + 1;
      while (k > freq_[l + 1]) ++l;
      freq_[c] = freq_[l];
      freq_[l] = k;

      const unsigned i = son_[c];
      parent_[i] = l;
      if (i < unsigned(kTreeSize)) parent_[i + 1] = l;
      const unsigned j = son_[l];
      son_[l] = i;
      parent_[j] = c;
      if (j < unsigned(kTreeSize)) parent_[j + 1] = c;
      son_[c] = j;
      c = l;
    }
    c = parent_[c];
  } while (c != 0);
}

void AdaptiveHuffmanTree::rebuild() {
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
    son_[k] = unsigned(i);
  }
  for (int i = 0; i < kTreeSize; ++i) {
    const unsigned k = son_[i];
    parent_[k] = unsigned(i);
    if (k < unsigned(kTreeSize)) parent_[k + 1] = unsigned(i);
  }
}


// Most significant bit first; past the end of the input every bit is zero.
class BitReader {
 public:
  explicit BitReader(std::span<const std::uint8_t> in) : p_(in.data()), end_(in.data() + in.size()) {}

  unsigned bit() {
    if (count_ == 0) refill();
    const unsigned b = unsigned(buf_ >> 63);
    buf_ <<= 1;
    --count_;
    return b;
  }

  // 1 to 16 bits.
  unsigned bits(int n) {
    if (count_ < n) refill();
    const unsigned v = unsigned(buf_ >> (64 - n));
    buf_ <<= n;
    count_ -= n;
    return v;
  }

 private:
  void refill() {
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
  std::uint64_t buf_ = 0;
  int count_ = 0;  // valid bits at the top of buf_
};

unsigned decodePosition(BitReader& in) {
  unsigned b = in.bits(8);
  const unsigned high = unsigned(kPositionTables.positionHigh[b]) << 6;
  const int extra = kPositionTables.positionBits[b] - 2;
  b = (b << extra) | in.bits(extra);
  return high | (b & 63);
}


// Most significant bit first.
class BitWriter {
 public:
  void put(unsigned value, int n) {  // the low n bits of value, n ≤ 16
    acc_ = (acc_ << n) | (value & ((1u << n) - 1));
    count_ += n;
    while (count_ >= 8) {
      count_ -= 8;
      out_.push_back(std::uint8_t(acc_ >> count_));
    }
  }
  std::vector<std::uint8_t> finish() {
    if (count_ > 0) out_.push_back(std::uint8_t(acc_ << (8 - count_)));
    count_ = 0;
    return std::move(out_);
  }

 private:
  std::vector<std::uint8_t> out_;
  std::uint32_t acc_ = 0;
  int count_ = 0;
};

// The inverse of the position tables: the first code byte and code length of each upper part.
struct PositionCodes {
  std::array<std::uint8_t, 64> firstByte{};
  std::array<std::uint8_t, 64> bits{};
};
constexpr PositionCodes makePositionCodes() {
  PositionCodes c;
  for (int b = 255; b >= 0; --b) {
    c.firstByte[kPositionTables.positionHigh[b]] = std::uint8_t(b);
    c.bits[kPositionTables.positionHigh[b]] = kPositionTables.positionBits[b];
  }
  return c;
}
constexpr PositionCodes kPositionCodes = makePositionCodes();

// The ring of the last kRingSize bytes plus the look-ahead, and a binary search tree per first
// byte over the strings starting at each ring position.
class MatchFinder {
 public:
  static constexpr int kNil = kRingSize;

  MatchFinder() {
    for (int i = kRingSize + 1; i <= kRingSize + 256; ++i) right_[i] = kNil;
    for (int i = 0; i < kRingSize; ++i) parent_[i] = kNil;
  }

  std::uint8_t* text() { return text_.data(); }
  int matchLength() const { return matchLength_; }
  int matchPosition() const { return matchPosition_; }
  void clampMatch(int n) { if (matchLength_ > n) matchLength_ = n; }

  // Stores byte c at ring position s (mirrored past the end so that strings never wrap).
  void store(int s, std::uint8_t c) {
    text_[s] = c;
    if (s < kMaxMatch - 1) text_[s + kRingSize] = c;
  }

  // Inserts the string at r and finds the longest match for it among the strings in the tree.
  void insert(int r) {
    const std::uint8_t* key = &text_[r];
    int p = kRingSize + 1 + key[0];
    int cmp = 1;
    left_[r] = right_[r] = kNil;
    matchLength_ = 0;
    for (;;) {
      int& next = cmp >= 0 ? right_[p] : left_[p];
      if (next == kNil) {
        next = r;
        parent_[r] = p;
        return;
      }
      p = next;
      int i = 1;
      while (i < kMaxMatch && (cmp = int(key[i]) - int(text_[p + i])) == 0) ++i;
      if (i > kThreshold) {
        const int position = ((r - p) & (kRingSize - 1)) - 1;
        if (i > matchLength_) {
          matchPosition_ = position;
          matchLength_ = i;
          if (i >= kMaxMatch) break;
        } else if (i == matchLength_ && position < matchPosition_) {
          matchPosition_ = position;
        }
      }
    }
    // A full-length match: r takes p's place in the tree.
    parent_[r] = parent_[p];
    left_[r] = left_[p];
    right_[r] = right_[p];
    parent_[left_[p]] = r;
    parent_[right_[p]] = r;
    (right_[parent_[p]] == p ? right_[parent_[p]] : left_[parent_[p]]) = r;
    parent_[p] = kNil;
  }

  void remove(int p) {
    if (parent_[p] == kNil) return;
    int q;
    if (right_[p] == kNil) {
      q = left_[p];
    } else if (left_[p] == kNil) {
      q = right_[p];
    } else {
      q = left_[p];
      if (right_[q] != kNil) {
        do q = right_[q]; while (right_[q] != kNil);
        right_[parent_[q]] = left_[q];
        parent_[left_[q]] = parent_[q];
        left_[q] = left_[p];
        parent_[left_[p]] = q;
      }
      right_[q] = right_[p];
      parent_[right_[p]] = q;
    }
    parent_[q] = parent_[p];
    (right_[parent_[p]] == p ? right_[parent_[p]] : left_[parent_[p]]) = q;
    parent_[p] = kNil;
  }

 private:
  std::array<std::uint8_t, kRingSize + kMaxMatch - 1> text_{};
  // Children and parents of the ring positions; right_ also holds the 256 tree roots after
  // kRingSize, and index kNil absorbs writes for missing children.
  std::array<int, kRingSize + 1> left_{};
  std::array<int, kRingSize + 257> right_{};
  std::array<int, kRingSize + 1> parent_{};
  int matchLength_ = 0;
  int matchPosition_ = 0;
};

}  // namespace

std::vector<std::uint8_t> decompress(std::span<const std::uint8_t> stream, std::size_t size) {
    // The output is preceded by the ring's starting state, so that a match can always be copied
  // from the output itself: a match reaches at most kRingSize bytes back, into bytes that were
  // never written (zero) or the spaces the ring starts with.
  std::vector<std::uint8_t> out(std::size_t(kRingSize) + size);
  std::fill(out.begin(), out.begin() + kMaxMatch, std::uint8_t(0));
  std::fill(out.begin() + kMaxMatch, out.begin() + kRingSize, std::uint8_t(' '));

  BitReader in(stream);
  AdaptiveHuffmanTree tree;
  std::uint8_t* o = out.data() + kRingSize;
  std::uint8_t* const end = o + size;
  while (o < end) {
    const int c = tree.decode([&in] { return in.bit(); });
    if (c < 256) {
      *o++ = std::uint8_t(c);
      continue;
    }
    const std::size_t distance = decodePosition(in) + 1;
    const std::size_t length = std::min<std::size_t>(std::size_t(c - 255 + kThreshold), std::size_t(end - o));
    const std::uint8_t* from = o - distance;
    if (distance >= length) {
      std::memcpy(o, from, length);
      o += length;
    } else {
      for (std::size_t k = 0; k < length; ++k) *o++ = *from++;  // overlapping: repeats a pattern
    }
  }
  out.erase(out.begin(), out.begin() + kRingSize);
  return out;
}

std::vector<std::uint8_t> compress(std::span<const std::uint8_t> data) {
  BitWriter out;
  if (data.empty()) return out.finish();
  AdaptiveHuffmanTree tree;
  const auto emitSymbol = [&](int symbol) { tree.encode(symbol, [&out](unsigned bit) { out.put(bit, 1); }); };
  const auto emitPosition = [&](int position) {
    const int high = position >> 6;
    out.put(unsigned(kPositionCodes.firstByte[high]) >> (8 - kPositionCodes.bits[high]), kPositionCodes.bits[high]);
    out.put(unsigned(position & 63), 6);
  };

  auto finder = std::make_unique<MatchFinder>();  // about 60 KB: keep it off the stack
  std::uint8_t* text = finder->text();
  for (int i = 0; i < kRingStart; ++i) text[i] = ' ';
  std::size_t next = 0;  // the next input byte to enter the ring
  int s = 0, r = kRingStart, len = 0;
  for (; len < kMaxMatch && next < data.size(); ++len) text[r + len] = data[next++];
  for (int i = 1; i <= kMaxMatch; ++i) finder->insert(r - i);
  finder->insert(r);

  while (len > 0) {
    finder->clampMatch(len);
    int matchLength = finder->matchLength();
    if (matchLength <= kThreshold) {
      matchLength = 1;
      emitSymbol(text[r]);
    } else {
      emitSymbol(255 - kThreshold + matchLength);
      emitPosition(finder->matchPosition());
    }
    for (int i = 0; i < matchLength; ++i) {
      finder->remove(s);
      if (next < data.size()) finder->store(s, data[next++]);
      else --len;
      s = (s + 1) & (kRingSize - 1);
      r = (r + 1) & (kRingSize - 1);
      if (len > 0) finder->insert(r);
    }
  }
  return out.finish();
}

}  // namespace dz::skin::baseline
