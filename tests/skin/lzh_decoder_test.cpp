// The decoder against the codec as it was before its speed work (bench/skin/lzh_baseline.cpp):
// both must turn any stream, well-formed, cut or arbitrary, into the same bytes.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "bench/skin/lzh_baseline.h"
#include "skin/embedded_skin.h"
#include "skin/lzh.h"

namespace dz::skin {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Words of a small vocabulary drawn with a skewed frequency: long literal runs, short and far
// matches, and a literal alphabet far from uniform.
Bytes textLike(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<std::string> words;
  for (int i = 0; i < 400; ++i) {
    std::string w;
    for (int k = 2 + int(rng() % 7); k > 0; --k) w += char('a' + rng() % 26);
    words.push_back(w);
  }
  std::geometric_distribution<int> pick(0.02);
  Bytes text;
  while (text.size() < n) {
    const std::string& w = words[std::size_t(pick(rng)) % words.size()];
    text.insert(text.end(), w.begin(), w.end());
    text.push_back(rng() % 12 == 0 ? '\n' : ' ');
  }
  text.resize(n);
  return text;
}

Bytes randomBytes(std::size_t n, unsigned seed, unsigned alphabet = 256) {
  std::mt19937 rng(seed);
  Bytes b(n);
  for (auto& x : b) x = std::uint8_t(rng() % alphabet);
  return b;
}

// The first difference, for a readable failure on megabytes of output.
std::string firstDifference(const Bytes& got, const Bytes& expected) {
  if (got.size() != expected.size())
    return "size " + std::to_string(got.size()) + " instead of " + std::to_string(expected.size());
  for (std::size_t i = 0; i < got.size(); ++i)
    if (got[i] != expected[i]) return "first difference at byte " + std::to_string(i);
  return "same";
}

TEST(LzhDecoder, DecodesEncodedDataAsTheOldDecoderDoes) {
  struct Case {
    const char* name;
    Bytes data;
  };
  // Sizes chosen to pass several frequency rebuilds of the adaptive code (one every 32768
  // symbols at most).
  const Case cases[] = {
      {"text", textLike(600000, 1)},
      {"random", randomBytes(300000, 2)},
      {"fewSymbols", randomBytes(400000, 3, 5)},
      {"runs", Bytes(200000, 'q')},
  };
  for (const Case& c : cases) {
    const Bytes stream = TLZH::compress(c.data);
    bool truncated = true;
    const Bytes decoded = TLZH::decompress(stream, c.data.size(), &truncated);
    EXPECT_EQ(firstDifference(decoded, c.data), "same") << c.name;
    EXPECT_EQ(firstDifference(decoded, baseline::decompress(stream, c.data.size())), "same") << c.name;
    EXPECT_FALSE(truncated) << c.name;
    // Every byte of the encoder's stream holds bits the decoder needs: one byte less is a cut.
    TLZH::decompress(std::span(stream).first(stream.size() - 1), c.data.size(), &truncated);
    EXPECT_TRUE(truncated) << c.name;
  }
}

TEST(LzhDecoder, DecodesTheGamesSkinAsTheOldDecoderDoes) {
  // Bitmaps: long runs of short repeated patterns, and a code whose top levels change often.
  const std::span<const std::uint8_t> file = embeddedSkinFile();
  ASSERT_GT(file.size(), 4u);
  const std::size_t size = std::size_t(file[0]) | std::size_t(file[1]) << 8 | std::size_t(file[2]) << 16 |
                           std::size_t(file[3]) << 24;
  EXPECT_EQ(firstDifference(TLZH::decompress(file.subspan(4), size), baseline::decompress(file.subspan(4), size)),
            "same");
}

TEST(LzhDecoder, DecodesArbitraryAndCutStreamsAsTheOldDecoderDoes) {
  // Random bits reach every symbol, deep leaves and matches into the ring's starting bytes;
  // cut streams end in the middle of a code and read zeros past their end.
  std::mt19937 rng(4);
  for (int round = 0; round < 40; ++round) {
    const Bytes stream = randomBytes(1 + rng() % 20000, unsigned(round));
    const std::size_t size = rng() % 200000;
    EXPECT_EQ(firstDifference(TLZH::decompress(stream, size), baseline::decompress(stream, size)), "same")
        << "round " << round << ": " << stream.size() << "-byte stream to " << size << " bytes";
  }
  const Bytes text = textLike(300000, 5);
  const Bytes stream = TLZH::compress(text);
  for (std::size_t kept : {std::size_t(0), std::size_t(1), std::size_t(7), std::size_t(8), std::size_t(9),
                           stream.size() / 3, stream.size() - 9, stream.size() - 1}) {
    const auto cut = std::span(stream).first(kept);
    bool truncated = false;
    const Bytes decoded = TLZH::decompress(cut, text.size(), &truncated);
    EXPECT_EQ(firstDifference(decoded, baseline::decompress(cut, text.size())), "same") << kept << " bytes kept";
    EXPECT_TRUE(truncated) << kept << " bytes kept";
  }
}

}  // namespace
}  // namespace dz::skin
