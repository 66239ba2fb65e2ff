#include "skin/lzh.h"

#include <gtest/gtest.h>

#include <istream>
#include <ostream>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>

#include "skin/skin_error.h"

namespace dz::skin {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes randomBytes(std::size_t n, unsigned seed, int alphabet = 256) {
  std::mt19937 rng(seed);
  Bytes b(n);
  for (auto& x : b) x = std::uint8_t(rng() % unsigned(alphabet));
  return b;
}

Bytes textBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Stresses every part of the codec: long runs (full-length matches), overlapping repeats,
// literals, far matches near the ring size, and enough symbols to force frequency rebuilds.
Bytes mixedBytes(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  Bytes b;
  b.reserve(n);
  while (b.size() < n) {
    switch (rng() % 4) {
      case 0: b.insert(b.end(), 1 + rng() % 300, std::uint8_t(rng())); break;
      case 1: for (unsigned k = rng() % 40; k > 0; --k) b.push_back(std::uint8_t(rng())); break;
      default:
        if (b.size() > 10) {
          const std::size_t back = 1 + rng() % std::min<std::size_t>(b.size(), 5000);
          const std::size_t len = 1 + rng() % 100;
          for (std::size_t k = 0; k < len; ++k) b.push_back(b[b.size() - back]);
        }
    }
  }
  b.resize(n);
  return b;
}

struct RoundTripCase {
  const char* name;
  Bytes data;
};
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class LzhRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(LzhRoundTrip, SkinFileDecompressesToTheOriginal) {
  const Bytes& data = GetParam().data;
  const Bytes file = compressSkinFile(data);
  EXPECT_EQ(decompressSkinFile(file), data);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, LzhRoundTrip,
    testing::Values(RoundTripCase{"empty", {}}, RoundTripCase{"oneByte", {0x41}},
                    RoundTripCase{"spaces", Bytes(5000, ' ')},  // matches into the initial ring
                    RoundTripCase{"repetitive", textBytes(std::string(3000, 'a') + "abcabcabc" + std::string(70, 'x'))},
                    RoundTripCase{"random", randomBytes(20000, 1)},
                    RoundTripCase{"smallAlphabet", randomBytes(50000, 2, 3)},
                    RoundTripCase{"mixedOneMegabyte", mixedBytes(1 << 20, 3)}),
    [](const auto& info) { return std::string(info.param.name); });

// Streams worked out by hand from the starting tree: leaves 0..115 sit at depth 9 and
// 116..313 at depth 8; all-zero bits reach leaf 116 ('t'), all-one bits leaf 115 ('s'); the
// first match symbol (length 3) has the code 10001100, and position 0 is nine zero bits.
TEST(Lzh, DecodesHandMadeStreamsOfTheStartingTree) {
  const auto text = [](const Bytes& b) { return std::string(b.begin(), b.end()); };
  EXPECT_EQ(text(TLZH::decompress({}, 1)), "t");
  EXPECT_EQ(text(TLZH::decompress(Bytes{0xFF, 0x80}, 1)), "s");
  // A length-3 match at distance 1 copies the spaces the ring starts with.
  EXPECT_EQ(text(TLZH::decompress(Bytes{0x8C, 0x00, 0x00}, 3)), "   ");
  // The compressor writes the same codes.
  EXPECT_EQ(TLZH::compress(Bytes{'t'}), (Bytes{0x00}));
  EXPECT_EQ(TLZH::compress(Bytes{'s'}), (Bytes{0xFF, 0x80}));
}

TEST(Lzh, CompressesRedundantData) {
  const Bytes data = mixedBytes(200000, 4);
  EXPECT_LT(TLZH::compress(data).size(), data.size() / 4);
  EXPECT_LT(TLZH::compress(Bytes(100000, 7)).size(), 3000u);
}

TEST(Lzh, SizeFieldIsLittleEndianSigned) {
  const Bytes file = compressSkinFile(Bytes(0x0102, 'z'));
  ASSERT_GE(file.size(), 4u);
  EXPECT_EQ(file[0], 0x02);
  EXPECT_EQ(file[1], 0x01);
  EXPECT_EQ(file[2], 0);
  EXPECT_EQ(file[3], 0);
}

TEST(Lzh, AnnouncedSizeZeroIsEmpty) {
  EXPECT_TRUE(decompressSkinFile(Bytes{0, 0, 0, 0}).empty());
  EXPECT_TRUE(decompressSkinFile(Bytes{0, 0, 0, 0, 0xAB, 0xCD}).empty());
}

TEST(Lzh, TruncatedStreamStillYieldsTheAnnouncedSize) {
  const Bytes data = mixedBytes(100000, 5);
  Bytes file = compressSkinFile(data);
  const std::size_t kept = file.size() / 2;
  file.resize(kept);
  const Bytes out = decompressSkinFile(file);
  ASSERT_EQ(out.size(), data.size());
  // Everything decoded before the cut is intact.
  const std::size_t intact = (kept - 4) * 2;  // far below what half of the stream decodes to
  EXPECT_TRUE(std::equal(out.begin(), out.begin() + std::ptrdiff_t(intact), data.begin()));
  // A stream of nothing but the size field decodes zero bits to the end.
  EXPECT_EQ(decompressSkinFile(Bytes{0x10, 0, 0, 0}).size(), 16u);
}

TEST(Lzh, BadSizeFieldsAreRefused) {
  struct Case {
    Bytes file;
    const char* expected;
  };
  const Case cases[] = {
      {{}, "shorter than its 4-byte size field"},
      {{1, 0, 0}, "shorter than its 4-byte size field"},
      {{0xFF, 0xFF, 0xFF, 0xFF}, "announced size -1 is outside"},
      {{0x01, 0x00, 0x00, 0x04}, "announced size 67108865 is outside"},  // 64 MiB + 1
  };
  for (const Case& c : cases) {
    try {
      decompressSkinFile(c.file);
      ADD_FAILURE() << "accepted " << c.expected;
    } catch (const ElzhException& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
  // The limit itself is accepted.
  EXPECT_EQ(decompressSkinFile(Bytes{0x00, 0x00, 0x00, 0x04}).size(), std::size_t(64) << 20);
}

std::uint64_t Fnv1a(const Bytes& bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (std::uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

// The format never changes: these streams are the ones the codec wrote before its speed work
// (their sizes and FNV-1a digests), so skins written by any version stay readable.
TEST(Lzh, StreamsAreTheOnesTheFormatHasAlwaysHad) {
  struct Case {
    const char* name;
    Bytes data;
    std::size_t size;
    std::uint64_t digest;
  };
  const Case cases[] = {
      {"mixed", mixedBytes(1 << 20, 3), 138048, 0xbc1a1f765ce6def3},
      {"random", randomBytes(20000, 1), 20125, 0xe5fd31115b213ecc},
      {"smallAlphabet", randomBytes(50000, 2, 3), 12561, 0x948ca7e85084d478},
  };
  for (const Case& c : cases) {
    const Bytes stream = TLZH::compress(c.data);
    EXPECT_EQ(stream.size(), c.size) << c.name;
    EXPECT_EQ(Fnv1a(stream), c.digest) << c.name;
  }
}

// The streaming encoder reads and writes in chunks of 16 KiB: sizes around that exercise the
// chunk edges.
TEST(Lzh, StreamingCompressorWritesTheSameStream) {
  constexpr std::size_t kChunk = 1 << 14;
  const Bytes cases[] = {Bytes{},
                         Bytes{'s'},
                         randomBytes(kChunk, 8),
                         randomBytes(kChunk + 1, 9),
                         Bytes(3 * kChunk, 'a'),
                         randomBytes(100000, 10, 4),
                         mixedBytes(300000, 6)};
  for (const Bytes& data : cases) {
    std::istringstream in(std::string(data.begin(), data.end()));
    std::ostringstream out;
    TLZH::compress(in, out);
    const std::string stream = out.str();
    EXPECT_EQ(Bytes(stream.begin(), stream.end()), TLZH::compress(data)) << data.size() << " bytes";

    // The skin file the same way, after what the output already held.
    std::istringstream fileIn(std::string(data.begin(), data.end()));
    std::stringstream fileOut;
    fileOut << "head";
    compressSkinFile(fileIn, fileOut);
    fileOut << "tail";
    const Bytes file = compressSkinFile(data);
    EXPECT_EQ(fileOut.str(), "head" + std::string(file.begin(), file.end()) + "tail") << data.size() << " bytes";
  }
}

// A stream buffer that fails after a number of bytes, reading or writing.
class FailingBuffer : public std::streambuf {
 public:
  explicit FailingBuffer(std::size_t good) : good_(good) {}

 protected:
  int_type underflow() override {
    if (good_ == 0) throw std::ios_base::failure("disk gone");
    --good_;
    byte_ = 'a';
    setg(&byte_, &byte_, &byte_ + 1);
    return traits_type::to_int_type(byte_);
  }
  int_type overflow(int_type c) override { return good_-- > 0 ? traits_type::not_eof(c) : traits_type::eof(); }

 private:
  std::size_t good_;
  char byte_ = 0;
};

TEST(Lzh, StreamingCompressorReportsFailingStreams) {
  const auto failure = [](std::istream& in, std::ostream& out) -> std::string {
    try {
      TLZH::compress(in, out);
    } catch (const ElzhException& e) {
      return e.what();
    }
    return "no failure";
  };
  FailingBuffer badInput(5000);
  std::istream in(&badInput);
  std::ostringstream sink;
  EXPECT_EQ(failure(in, sink), "LZH : cannot read the data to compress");

  const Bytes mixed = mixedBytes(200000, 7);
  std::istringstream data(std::string(mixed.begin(), mixed.end()));
  FailingBuffer badOutput(10);
  std::ostream out(&badOutput);
  EXPECT_EQ(failure(data, out), "LZH : cannot write the compressed stream");
}

TEST(Lzh, StreamingSkinFileRefusesWhatItCannotWrite) {
  const auto failure = [](std::istream& in, std::ostream& out, std::int64_t maxSize) -> std::string {
    try {
      compressSkinFile(in, out, maxSize);
    } catch (const ElzhException& e) {
      return e.what();
    }
    return "no failure";
  };
  const Bytes data = mixedBytes(50000, 11);
  const std::string text(data.begin(), data.end());
  {
    // An output that cannot go back to the size field (FailingBuffer cannot seek).
    std::istringstream in(text);
    FailingBuffer unseekable(1 << 20);
    std::ostream out(&unseekable);
    EXPECT_EQ(failure(in, out, kMaxDecompressedSize), "LZH : the output cannot go back to fill in the size field");
  }
  {
    // The input grows past the limit: one byte more than allowed is refused, exactly as much is
    // accepted.
    std::istringstream in(text);
    std::stringstream out;
    EXPECT_EQ(failure(in, out, std::int64_t(data.size()) - 1), "LZH : the data exceed the limit of 49999 bytes");
    std::istringstream again(text);
    std::stringstream whole;
    EXPECT_EQ(failure(again, whole, std::int64_t(data.size())), "no failure");
    const std::string file = whole.str();
    EXPECT_EQ(decompressSkinFile(Bytes(file.begin(), file.end())), data);
  }
  {
    FailingBuffer badInput(5000);
    std::istream in(&badInput);
    std::stringstream out;
    EXPECT_EQ(failure(in, out, kMaxDecompressedSize), "LZH : cannot read the data to compress");
  }
}

}  // namespace
}  // namespace dz::skin
