#pragma once
// Internals of the LZH codec shared by the compressor and the decompressor: the scheme's
// constants, the position code tables and the adaptive Huffman tree.
#include <array>
#include <cstdint>

namespace dz::skin::lzh {

inline constexpr int kRingSize = 4096;        // N
inline constexpr int kMaxMatch = 60;          // F
inline constexpr int kThreshold = 2;          // matches of this length or less are literals
inline constexpr int kSymbolCount = 256 + kMaxMatch - kThreshold;  // 314: literals and lengths 3..60
inline constexpr int kTreeSize = 2 * kSymbolCount - 1;              // 627 nodes
inline constexpr int kRoot = kTreeSize - 1;                         // 626
inline constexpr unsigned kMaxFreq = 0x8000;  // the root's frequency that triggers a rebuild
// The ring position where decoding starts; bytes before it start as spaces.
inline constexpr int kRingStart = kRingSize - kMaxMatch;            // 4036
// No code of the adaptive tree is longer: its root counts at most 2^15 occurrences, and a leaf
// at depth d needs a root of at least the (d + 2)-th Fibonacci number (d ≤ 21).
inline constexpr int kMaxCodeLength = 32;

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

  // The code of `symbol` (most significant bit first from the root down) and its length.
  struct Code {
    std::uint32_t bits = 0;
    int length = 0;
  };
  Code code(int symbol) const {
    // A node's bit is whether it is the second child; collect them from the leaf's node up.
    Code c;
    for (unsigned k = parent_[symbol + kTreeSize]; k != unsigned(kRoot); k = parent_[k])
      c.bits |= std::uint32_t(k & 1) << c.length++;
    return c;
  }

  // Counts one occurrence of `symbol`, keeping the tree ordered by frequency.
  void update(int symbol);

  // The symbol whose code starts at the top of `bits` (at least kMaxCodeLength valid bits),
  // counted as update() counts it; `length` receives the code's length. A table gives the
  // node that the first kTopBits bits lead to; the walk goes on from there bit by bit.
  int decode(std::uint64_t bits, int& length);

 private:
  void rebuild();
  // Node c, whose count just went above the next node's, moves past the nodes of its old
  // count to keep the order ascending; returns where it is now.
  unsigned moveUp(unsigned c);
  // Fills the table's entries for the prefixes that lead through `node`, reached from the
  // root by the `depth` bits of `prefix`.
  void fillTop(unsigned node, int depth, unsigned prefix);
  // After nodes a and b swapped their subtrees: the nodes below them leave the table's levels,
  // and the entries through a and b are filled again (with the nodes now below them).
  void forgetTopBelow(unsigned node);
  void refreshTop(unsigned a, unsigned b);

  // Frequencies stay at or below 2·kMaxFreq and node numbers below kTreeSize + kSymbolCount.
  // Frequencies are kept in ascending order; past the last node, sentinels above any frequency
  // let the search for a swap partner look at a whole window without bounds checks.
  static constexpr int kSearchWindow = 16;
  std::array<std::uint32_t, kTreeSize + kSearchWindow> freq_;
  std::array<std::uint16_t, kTreeSize + kSymbolCount> parent_;  // leaves at kTreeSize + symbol
  std::array<std::uint16_t, kTreeSize> son_;

  // Where each kTopBits-bit prefix leads, walking from the root: a leaf reached after
  // `length` bits, or the internal node after all of them. The nodes above the table's depth
  // know their depth and the bits that lead to them (topDepth_ is kOutsideTop for the others),
  // so that a swap among them refills only the entries below the two nodes. A rebuild clears
  // topValid_ and the next decode refills the whole table.
  static constexpr int kTopBits = 6;
  static_assert(kTopBits <= 8, "topPrefix_ holds the bits above the table's depth in a byte");
  static constexpr std::uint8_t kOutsideTop = 0xFF;
  struct TopEntry {
    std::uint16_t node = 0;
    std::uint16_t length = 0;
  };
  std::array<TopEntry, 1 << kTopBits> top_;
  std::array<std::uint8_t, kTreeSize> topDepth_;
  std::array<std::uint8_t, kTreeSize> topPrefix_;
  bool topValid_ = false;
};

}  // namespace dz::skin::lzh
