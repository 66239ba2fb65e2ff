// The compressor of the skin file scheme: a binary search tree over the ring finds the longest
// match at each position; literals and lengths go through the adaptive Huffman tree.
#include <array>
#include <memory>

#include "skin/lzh.h"
#include "skin/lzh_tree.h"

namespace dz::skin {
namespace {

using namespace lzh;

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

std::vector<std::uint8_t> TLZH::compress(std::span<const std::uint8_t> data) {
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

}  // namespace dz::skin
