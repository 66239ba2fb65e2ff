// The compressor of the skin file scheme: a binary search tree over the ring finds the longest
// match at each position; literals and lengths go through the adaptive Huffman tree.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "skin/lzh.h"
#include "skin/lzh_tree.h"
#include "skin/skin_error.h"

namespace dz::skin {
namespace {

using namespace lzh;

// Most significant bit first, in a buffer of fixed size handed to `flush` whenever it fills.
// Bits gather in a 64-bit word and leave it four bytes at a time.
class BitWriter {
 public:
  explicit BitWriter(const std::function<void(std::span<const std::uint8_t>)>& flush) : flush_(flush) {}

  void put(std::uint32_t value, int n) {  // the low n bits of value, n ≤ 32
    acc_ = (acc_ << n) | (value & ((std::uint64_t(1) << n) - 1));
    count_ += n;
    if (count_ >= 32) {
      count_ -= 32;
      const std::uint32_t word = std::uint32_t(acc_ >> count_);
      std::uint8_t* out = &buffer_[used_];
      out[0] = std::uint8_t(word >> 24);
      out[1] = std::uint8_t(word >> 16);
      out[2] = std::uint8_t(word >> 8);
      out[3] = std::uint8_t(word);
      used_ += 4;
      if (used_ == buffer_.size()) drain();
    }
  }
  void finish() {
    for (; count_ >= 8; count_ -= 8) buffer_[used_++] = std::uint8_t(acc_ >> (count_ - 8));
    if (count_ > 0) buffer_[used_++] = std::uint8_t(acc_ << (8 - count_));
    count_ = 0;
    drain();
  }

 private:
  void drain() {
    if (used_ > 0) flush_({buffer_.data(), used_});
    used_ = 0;
  }

  const std::function<void(std::span<const std::uint8_t>)>& flush_;
  // A multiple of four bytes: put() leaves at least four free, room for all that finish() adds.
  std::array<std::uint8_t, 1 << 14> buffer_;
  std::size_t used_ = 0;
  std::uint64_t acc_ = 0;
  int count_ = 0;  // bits of acc_ not written yet, below 32 between calls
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
// byte over the strings (of kMaxMatch bytes) starting at each ring position. A string's bytes do
// not change while it is in a tree: a ring slot is written only after its own string left, and
// the strings that reach into it are not inserted yet.
class MatchFinder {
 public:
  static constexpr unsigned kNil = kRingSize;

  MatchFinder() {
    for (auto& c : child_) c = {kNil, kNil};
    parent_.fill(kNil);
  }

  std::uint8_t* text() { return text_.data(); }
  // The longest match found by the last insert (kThreshold or less: none) and its position,
  // the nearest of those that long; the position counts back from the string before the key.
  int matchLength() const { return best_ >> kPositionBits; }
  int matchPosition() const { return kPositionMask - (best_ & kPositionMask); }

  // Stores byte c at ring position s (mirrored past the end so that strings never wrap).
  void store(int s, std::uint8_t c) {
    text_[s] = c;
    if (s < kMaxMatch - 1) text_[s + kRingSize] = c;
  }

  // Inserts the string at r and finds the longest match for it among the strings on its way
  // down its tree. Most comparisons end within the first eight bytes after the first one, which
  // the key keeps loaded.
  void insert(unsigned r) {
    const std::uint8_t* key = &text_[r];
    const std::uint64_t keyStart = loadBigEndian(key + 1);
    child_[r] = {kNil, kNil};
    unsigned best = (kThreshold << kPositionBits) | kPositionMask;
    unsigned p = kRingSize + 1 + key[0];
    Children children = child_[p];
    if (children[1] == kNil) return attach(r, p, 1, best);
    p = children[1];
    for (;;) {
      // The node's children are read while the strings are compared, ready for either outcome.
      children = child_[p];
      const std::uint64_t nodeStart = loadBigEndian(&text_[p + 1]);
      Comparison c{1 + std::countl_zero(keyStart ^ nodeStart) / 8, keyStart > nodeStart};
      if (keyStart == nodeStart) [[unlikely]] c = compare(key, &text_[p], 9);
      const unsigned position = ((r - p) & (kRingSize - 1)) - 1;
      // Longer wins; of equal lengths the nearer.
      best = std::max(best, (unsigned(c.length) << kPositionBits) | (kPositionMask - position));
      if (c.length >= kMaxMatch) break;
      // A branch, not a select: where the way down is predictable (runs in bitmaps) the
      // processor runs ahead along it.
      if (c.keyIsGreater) {
        if (children[1] == kNil) return attach(r, p, 1, best);
        p = children[1];
      } else {
        if (children[0] == kNil) return attach(r, p, 0, best);
        p = children[0];
      }
    }
    best_ = best;
    // A full-length match: r takes p's place in the tree.
    parent_[r] = parent_[p];
    child_[r] = child_[p];
    parent_[child_[p][0]] = std::uint16_t(r);
    parent_[child_[p][1]] = std::uint16_t(r);
    slotOf(p) = std::uint16_t(r);
    parent_[p] = kNil;
  }

  void remove(unsigned p) {
    if (parent_[p] == kNil) return;
    unsigned q;
    if (child_[p][1] == kNil) {
      q = child_[p][0];
    } else if (child_[p][0] == kNil) {
      q = child_[p][1];
    } else {
      q = child_[p][0];
      if (child_[q][1] != kNil) {
        do q = child_[q][1]; while (child_[q][1] != kNil);
        child_[parent_[q]][1] = child_[q][0];
        parent_[child_[q][0]] = parent_[q];
        child_[q][0] = child_[p][0];
        parent_[child_[p][0]] = std::uint16_t(q);
      }
      child_[q][1] = child_[p][1];
      parent_[child_[p][1]] = std::uint16_t(q);
    }
    parent_[q] = parent_[p];
    slotOf(p) = std::uint16_t(q);
    parent_[p] = kNil;
  }

 private:
  // A match's score: its length above the complement of its position, so that the greater score
  // is the longer match, or the nearer of two as long.
  static constexpr int kPositionBits = 12;
  static constexpr unsigned kPositionMask = (1u << kPositionBits) - 1;
  static_assert(kRingSize == 1 << kPositionBits);

  struct Comparison {
    int length;         // bytes in common, at most kMaxMatch
    bool keyIsGreater;  // at the first difference (meaningless at kMaxMatch)
  };
  // Compares a and b from byte `from` on, eight bytes at a time; the bytes before agree.
  static Comparison compare(const std::uint8_t* a, const std::uint8_t* b, int from) {
    for (int i = from; i < kMaxMatch; i += 8) {
      const std::uint64_t x = loadBigEndian(a + i), y = loadBigEndian(b + i);
      if (const std::uint64_t diff = x ^ y) return {std::min(i + std::countl_zero(diff) / 8, kMaxMatch), x > y};
    }
    return {kMaxMatch, false};
  }
  // Eight bytes as a number whose order is the bytes' lexicographic order.
  static std::uint64_t loadBigEndian(const std::uint8_t* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
    return v;
  }

  using Children = std::array<std::uint16_t, 2>;

  // Makes r the child of p on the given side, the best match found on the way down.
  void attach(unsigned r, unsigned p, unsigned side, unsigned best) {
    child_[p][side] = std::uint16_t(r);
    parent_[r] = std::uint16_t(p);
    best_ = best;
  }

  // The child link of p's parent that points at p (a tree root has only its right one).
  std::uint16_t& slotOf(unsigned p) {
    auto& siblings = child_[parent_[p]];
    return siblings[siblings[1] == p ? 1 : 0];
  }

  // The ring, its first kMaxMatch - 1 bytes mirrored after it, and room for comparing eight
  // bytes at a time past the last one that counts.
  std::array<std::uint8_t, kRingSize + kMaxMatch - 1 + 8> text_{};
  // Left and right children of the ring positions, then kNil (which absorbs writes for missing
  // children), then the 256 tree roots (whose right child is the tree); parents of the positions.
  std::array<Children, kRingSize + 257> child_;
  std::array<std::uint16_t, kRingSize + 1> parent_;
  unsigned best_ = 0;
};

// The input in chunks of fixed size, pulled from `read` (which fills a buffer and returns how
// many bytes it put there, 0 at the end).
class ByteSource {
 public:
  explicit ByteSource(const std::function<std::size_t(std::span<std::uint8_t>)>& read) : read_(read) {}

  // The next byte, or false at the end of the input.
  bool next(std::uint8_t& byte) {
    if (at_ == size_) {
      if (ended_) return false;
      size_ = read_(buffer_);
      at_ = 0;
      if (size_ == 0) {
        ended_ = true;
        return false;
      }
    }
    byte = buffer_[at_++];
    return true;
  }

 private:
  const std::function<std::size_t(std::span<std::uint8_t>)>& read_;
  std::array<std::uint8_t, 1 << 14> buffer_;
  std::size_t size_ = 0;
  std::size_t at_ = 0;
  bool ended_ = false;
};

// The whole encoder: the ring with its search trees, the adaptive code and the buffers, the same
// few hundred kilobytes whatever the input's size.
class Encoder {
 public:
  Encoder(const std::function<std::size_t(std::span<std::uint8_t>)>& read,
          const std::function<void(std::span<const std::uint8_t>)>& write)
      : in_(read), out_(write) {}

  void run() {
    std::uint8_t* text = finder_.text();
    for (int i = 0; i < kRingStart; ++i) text[i] = ' ';
    int s = 0, r = kRingStart, len = 0;
    std::uint8_t byte = 0;
    for (; len < kMaxMatch && in_.next(byte); ++len) text[r + len] = byte;
    if (len > 0) {
      for (int i = 1; i <= kMaxMatch; ++i) finder_.insert(r - i);
      finder_.insert(r);
    }
    while (len > 0) {
      int matchLength = std::min(finder_.matchLength(), len);
      if (matchLength <= kThreshold) {
        matchLength = 1;
        putSymbol(text[r]);
      } else {
        putSymbol(255 - kThreshold + matchLength);
        putPosition(finder_.matchPosition());
      }
      for (int i = 0; i < matchLength; ++i) {
        finder_.remove(s);
        if (in_.next(byte)) finder_.store(s, byte);
        else --len;
        s = (s + 1) & (kRingSize - 1);
        r = (r + 1) & (kRingSize - 1);
        if (len > 0) finder_.insert(r);
      }
    }
    out_.finish();
  }

 private:
  void putSymbol(int symbol) {
    const AdaptiveHuffmanTree::Code code = tree_.code(symbol);
    out_.put(code.bits, code.length);
    tree_.update(symbol);
  }
  void putPosition(int position) {
    const int high = position >> 6;
    const int bits = kPositionCodes.bits[high];
    out_.put(unsigned(kPositionCodes.firstByte[high]) >> (8 - bits), bits);
    out_.put(unsigned(position & 63), 6);
  }

  ByteSource in_;
  BitWriter out_;
  AdaptiveHuffmanTree tree_;
  MatchFinder finder_;
};

void encode(const std::function<std::size_t(std::span<std::uint8_t>)>& read,
            const std::function<void(std::span<const std::uint8_t>)>& write) {
  auto encoder = std::make_unique<Encoder>(read, write);  // about 100 KB: keep it off the stack
  encoder->run();
}

std::size_t readChunk(std::istream& in, std::span<std::uint8_t> buffer) {
  in.read(reinterpret_cast<char*>(buffer.data()), std::streamsize(buffer.size()));
  if (in.bad()) throw ElzhException("LZH : cannot read the data to compress");
  return std::size_t(in.gcount());
}

void writeBytes(std::ostream& out, std::span<const std::uint8_t> bytes) {
  if (!out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size())))
    throw ElzhException("LZH : cannot write the compressed stream");
}

void writeSizeField(std::ostream& out, std::uint32_t size) {
  const std::uint8_t field[4] = {std::uint8_t(size), std::uint8_t(size >> 8), std::uint8_t(size >> 16),
                                 std::uint8_t(size >> 24)};
  writeBytes(out, field);
}

}  // namespace

std::vector<std::uint8_t> TLZH::compress(std::span<const std::uint8_t> data) {
  std::vector<std::uint8_t> stream;
  encode(
      [&data](std::span<std::uint8_t> buffer) {
        const std::size_t n = std::min(buffer.size(), data.size());
        std::copy_n(data.begin(), n, buffer.begin());
        data = data.subspan(n);
        return n;
      },
      [&stream](std::span<const std::uint8_t> bytes) { stream.insert(stream.end(), bytes.begin(), bytes.end()); });
  return stream;
}

void TLZH::compress(std::istream& in, std::ostream& out) {
  encode([&in](std::span<std::uint8_t> buffer) { return readChunk(in, buffer); },
         [&out](std::span<const std::uint8_t> bytes) { writeBytes(out, bytes); });
}

void compressSkinFile(std::istream& in, std::ostream& out, std::int64_t maxSize) {
  const std::ostream::pos_type sizeField = out.tellp();
  if (sizeField == std::ostream::pos_type(-1))
    throw ElzhException("LZH : the output cannot go back to fill in the size field");
  writeSizeField(out, 0);
  std::int64_t size = 0;
  maxSize = std::min(maxSize, kMaxDecompressedSize);  // what a reader accepts
  encode(
      [&in, &size, maxSize](std::span<std::uint8_t> buffer) {
        const std::size_t n = readChunk(in, buffer);
        size += std::int64_t(n);
        if (size > maxSize)
          throw ElzhException("LZH : the data exceed the limit of " + std::to_string(maxSize) + " bytes");
        return n;
      },
      [&out](std::span<const std::uint8_t> bytes) { writeBytes(out, bytes); });
  const std::ostream::pos_type end = out.tellp();
  if (!out.seekp(sizeField)) throw ElzhException("LZH : the output cannot go back to fill in the size field");
  writeSizeField(out, std::uint32_t(size));
  if (!out.seekp(end)) throw ElzhException("LZH : cannot write the compressed stream");
}

}  // namespace dz::skin
