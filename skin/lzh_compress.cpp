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

#include "skin/lzh.h"
#include "skin/lzh_tree.h"
#include "skin/skin_error.h"

namespace dz::skin {
namespace {

using namespace lzh;

// Most significant bit first, in a buffer of fixed size handed to `flush` whenever it fills.
class BitWriter {
 public:
  explicit BitWriter(const std::function<void(std::span<const std::uint8_t>)>& flush) : flush_(flush) {}

  void put(std::uint32_t value, int n) {  // the low n bits of value, n ≤ 32
    acc_ = (acc_ << n) | (value & ((std::uint64_t(1) << n) - 1));
    count_ += n;
    while (count_ >= 8) {
      count_ -= 8;
      buffer_[used_++] = std::uint8_t(acc_ >> count_);
      if (used_ == buffer_.size()) drain();
    }
  }
  void finish() {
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
  std::array<std::uint8_t, 1 << 14> buffer_;
  std::size_t used_ = 0;
  std::uint64_t acc_ = 0;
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
      const int i = commonLength(key, &text_[p], cmp);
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
  // How many of the first kMaxMatch bytes of a and b agree (the first byte is known to), and the
  // sign of the first difference in cmp (left alone when all agree).
  static int commonLength(const std::uint8_t* a, const std::uint8_t* b, int& cmp) {
    int i = 1;
    while (i < kMaxMatch) {
      std::uint64_t x, y;
      std::memcpy(&x, a + i, 8);
      std::memcpy(&y, b + i, 8);
      if (const std::uint64_t diff = x ^ y) {
        // The first differing byte: the lowest on a little-endian machine, the highest otherwise.
        const int bit = std::endian::native == std::endian::little ? std::countr_zero(diff) : std::countl_zero(diff);
        const int at = i + (bit >> 3);
        if (at >= kMaxMatch) return kMaxMatch;
        cmp = int(a[at]) - int(b[at]);
        return at;
      }
      i += 8;
    }
    return kMaxMatch;
  }

  // The ring, its first kMaxMatch - 1 bytes mirrored after it, and room for comparing eight
  // bytes at a time past the last one that counts.
  std::array<std::uint8_t, kRingSize + kMaxMatch - 1 + 8> text_{};
  // Children and parents of the ring positions; right_ also holds the 256 tree roots after
  // kRingSize, and index kNil absorbs writes for missing children.
  std::array<int, kRingSize + 1> left_{};
  std::array<int, kRingSize + 257> right_{};
  std::array<int, kRingSize + 1> parent_{};
  int matchLength_ = 0;
  int matchPosition_ = 0;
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
      finder_.clampMatch(len);
      int matchLength = finder_.matchLength();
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
  encode(
      [&in](std::span<std::uint8_t> buffer) {
        in.read(reinterpret_cast<char*>(buffer.data()), std::streamsize(buffer.size()));
        if (in.bad()) throw ElzhException("LZH : cannot read the data to compress");
        return std::size_t(in.gcount());
      },
      [&out](std::span<const std::uint8_t> bytes) {
        if (!out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size())))
          throw ElzhException("LZH : cannot write the compressed stream");
      });
}

}  // namespace dz::skin
