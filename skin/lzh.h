#pragma once
// The skin file's compression: LZSS over a 4096-byte ring with an adaptive Huffman code for
// literals and match lengths and a fixed code for the upper six bits of match positions.
//
// A skin file is a signed 32-bit little-endian decompressed size followed by the bit stream.
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <vector>

namespace dz::skin {

// Decompressed sizes above this are refused: no skin comes near it, and a corrupt size field
// must not make the reader allocate gigabytes.
inline constexpr std::int64_t kMaxDecompressedSize = std::int64_t(64) << 20;

class TLZH {
 public:
  // Exactly `size` bytes decoded from `stream`; bits past the end of the stream read as zero,
  // so a truncated stream still yields `size` bytes.
  // `truncated`, when given, tells whether that needed bits past the end: the stream was cut.
  static std::vector<std::uint8_t> decompress(std::span<const std::uint8_t> stream, std::size_t size,
                                              bool* truncated = nullptr);
  // The bit stream of `data` (without the size field).
  static std::vector<std::uint8_t> compress(std::span<const std::uint8_t> data);
  // The same from a stream to a stream, reading and writing in small chunks: the encoder's
  // memory does not grow with the input. Throws ElzhException when reading or writing fails.
  static void compress(std::istream& in, std::ostream& out);
};

// A whole skin file (size field + stream) to its decompressed bytes. Throws ElzhException when
// the file is shorter than the size field or the announced size is negative or above maxSize.
std::vector<std::uint8_t> decompressSkinFile(std::span<const std::uint8_t> file,
                                             std::int64_t maxSize = kMaxDecompressedSize);
// The same, for a file that must be whole: a stream that ends before the announced size was
// produced is refused with ElzhException naming the file damaged.
std::vector<std::uint8_t> decompressWholeSkinFile(std::span<const std::uint8_t> file);
// The skin file of `data`. Throws ElzhException above kMaxDecompressedSize.
std::vector<std::uint8_t> compressSkinFile(std::span<const std::uint8_t> data);
// The same from a stream to a stream, in small chunks like TLZH::compress: the size field is
// written as zero, then the bit stream, then the size over the zero, so `out` must be able to
// go back. Throws ElzhException when reading, writing or going back fails, or when the input
// grows past maxSize.
void compressSkinFile(std::istream& in, std::ostream& out, std::int64_t maxSize = kMaxDecompressedSize);

}  // namespace dz::skin
