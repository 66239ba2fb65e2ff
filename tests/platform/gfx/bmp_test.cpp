/*
 * Checks a BMP decoder and a 24-bit BMP encoder. BmpFile assembles test files field by field.
 * Decode cases compare decodeBmp with a Bitmap built from rows listed top first. Encode tests
 * round-trip gradients and check the exact bytes written. Corrupt cases pass only if decodeBmp
 * throws ImageError whose message contains a given phrase, and a last test cuts two valid files at
 * every length.
 */
#include "platform/gfx/bmp.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <utility>

namespace dz::gfx {
namespace {

// Appends the low `bytes` bytes of value, least significant first, so 0x0102 with 2 gives 0x02,
// 0x01. Higher bytes are dropped, which is how the 12-byte header gets 16-bit width and height.
void putLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(value >> (8 * i)));
}

// A BMP file put together field by field, so that each case states only what it changes.
class BmpFile {
 public:
  BmpFile& headerSize(std::uint32_t size) { return set(headerSize_, size); }
  // The height is stored as given; a negative height, as in TopDown24Bit, lists the rows top row
  // first.
  BmpFile& size(std::int32_t width, std::int32_t height) {
    width_ = width;
    return set(height_, height);
  }
  BmpFile& bits(std::uint16_t bitsPerPixel) { return set(bitsPerPixel_, bitsPerPixel); }
  BmpFile& compression(std::uint32_t compression) { return set(compression_, compression); }
  BmpFile& colorsUsed(std::uint32_t count) { return set(colorsUsed_, count); }
  // At offset 54: inside headers above 40 bytes, else behind the header.
  BmpFile& masks(std::vector<std::uint32_t> masks) { return set(masks_, std::move(masks)); }
  // 0xRRGGBB entries; 3 bytes each with the 12-byte header, else 4.
  BmpFile& palette(std::vector<std::uint32_t> palette) { return set(palette_, std::move(palette)); }
  // Rows as stored, padding included.
  BmpFile& pixels(std::vector<std::uint8_t> pixels) { return set(pixels_, std::move(pixels)); }
  // Default: right behind the palette.
  BmpFile& pixelOffset(std::uint32_t offset) { return set(pixelOffset_, offset); }

  // Writes the 14-byte file header, the info header, any masks, zero padding up to the declared
  // header end, the palette and then the pixels. Bytes 2 and 10 hold placeholders until the end,
  // because the file size and the default pixel offset are known only once the rest is written.
  // Bytes 6 to 9 stay zero.
  std::vector<std::uint8_t> bytes() const {
    std::vector<std::uint8_t> out{'B', 'M'};
    putLe(out, 0, 4);  // file size, filled in below
    putLe(out, 0, 4);
    putLe(out, 0, 4);  // pixel offset, filled in below
    putLe(out, headerSize_, 4);
    // The 12-byte core header has no compression, colour count or masks, so those setters have no
    // effect on it.
    if (headerSize_ == 12) {
      putLe(out, std::uint32_t(width_), 2);
      putLe(out, std::uint32_t(height_), 2);
      putLe(out, 1, 2);
      putLe(out, bitsPerPixel_, 2);
    } else {
      putLe(out, std::uint32_t(width_), 4);
      putLe(out, std::uint32_t(height_), 4);
      putLe(out, 1, 2);
      putLe(out, bitsPerPixel_, 2);
      putLe(out, compression_, 4);
      for (int field = 0; field < 3; ++field) putLe(out, 0, 4);  // image size, resolution
      putLe(out, colorsUsed_, 4);
      // The 40-byte info header ends here, at file offset 54, where masks start.
      putLe(out, 0, 4);
      for (std::uint32_t mask : masks_) putLe(out, mask, 4);
      // Pads only and never shrinks. A declared size of 20, as in UnknownHeaderSize, still leaves
      // all 40 written bytes in place.
      if (out.size() < 14 + headerSize_) out.resize(14 + headerSize_, 0);
    }
    for (std::uint32_t rgb : palette_) putLe(out, rgb, headerSize_ == 12 ? 3 : 4);
    // Read before the pixels are appended, so the default points just past the palette. An
    // explicit offset changes only the field, and the pixels still follow the palette.
    const std::uint32_t offset = pixelOffset_.value_or(std::uint32_t(out.size()));
    out.insert(out.end(), pixels_.begin(), pixels_.end());
    // Patches the two placeholders little-endian: the total length after the pixels, and the pixel
    // offset.
    for (int i = 0; i < 4; ++i) {
      out[2 + i] = std::uint8_t(out.size() >> (8 * i));
      out[10 + i] = std::uint8_t(offset >> (8 * i));
    }
    return out;
  }

 private:
  // Assigns and returns *this, so setters chain as in BmpFile().size(3, 2).bits(8).
  template <typename Field, typename Value>
  BmpFile& set(Field& field, Value&& value) {
    field = std::forward<Value>(value);
    return *this;
  }

  // Defaults give a 1×1, 24-bit, uncompressed file with a 40-byte header and a colour count of 0.
  std::uint32_t headerSize_ = 40;
  std::int32_t width_ = 1;
  std::int32_t height_ = 1;
  std::uint16_t bitsPerPixel_ = 24;
  std::uint32_t compression_ = 0;
  std::uint32_t colorsUsed_ = 0;
  std::vector<std::uint32_t> masks_;
  std::vector<std::uint32_t> palette_;
  std::vector<std::uint8_t> pixels_;
  std::optional<std::uint32_t> pixelOffset_;
};

// Turns a 0xRRGGBB literal, written as BmpFile::palette takes it, into the Pixel the decoder is
// expected to give for it.
Pixel rgb(std::uint32_t value) { return pixelFromRgb(makeColorRef(int(value >> 16), int(value >> 8), int(value))); }

// Rows are listed top first and y indexes them. The width comes from the first row, so every row
// must be that long, and rows.at(0) throws on an empty list.
Bitmap bitmapOf(const std::vector<std::vector<Pixel>>& rows) {
  Bitmap bitmap(int(rows.at(0).size()), int(rows.size()));
  for (int y = 0; y < bitmap.height(); ++y)
    for (int x = 0; x < bitmap.width(); ++x) bitmap.setPixel(x, y, rows[y][x]);
  return bitmap;
}

// Entry i has red i, green 255 - i and blue i / 2. Entry 255 is 0xFF007F, 0 is 0x00FF00 and 7 is
// 0x07F803.
std::vector<std::uint32_t> rampPalette() {
  std::vector<std::uint32_t> palette;
  for (std::uint32_t i = 0; i < 256; ++i) palette.push_back(i << 16 | (255 - i) << 8 | i / 2);
  return palette;
}

struct DecodeCase {
  std::string name;
  BmpFile file;
  std::vector<std::vector<Pixel>> expected;  // top row first
};

// Lets gtest print a failing case by its name rather than as raw bytes.
void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.name; }

class BmpDecode : public testing::TestWithParam<DecodeCase> {};

// In SixteenBit565Masks, 0x07E0 is full green. 0xF820 is red 31 of 31 with green 1 of 63, which
// scales to 4, so the expected pixel is 0xFF0400.
TEST_P(BmpDecode, GivesExactPixels) {
  const DecodeCase& c = GetParam();
  // Compares whole bitmaps, so width, height and every pixel must match.
  EXPECT_EQ(decodeBmp(c.file.bytes()), bitmapOf(c.expected));
}

// These match palette entries 0, 1 and 2 below. In FourBitOddWidthShortPalette, the first stored
// row 0x01, 0x20 gives indexes 0, 1, 2 (the low nibble of 0x20 is padding), so P, Q, R is the
// bottom expected row.
const Pixel kP = rgb(0x102030), kQ = rgb(0xA0B0C0), kR = rgb(0xFF0000);

// The name generator uses each case's name, so names must be unique and valid test identifiers. In
// OneBitBottomUp, the first stored row's bits 1011000001 map 0 to P and 1 to Q, giving the second
// expected row. The next row's 0xFF, 0xC0 sets all ten bits, giving the all-Q top row.
INSTANTIATE_TEST_SUITE_P(
    Formats, BmpDecode,
    testing::Values(
        // 10 pixels of 1 bit fill two bytes, padded to four; rows bottom-up.
        DecodeCase{"OneBitBottomUp",
                   BmpFile().size(10, 2).bits(1).palette({0x102030, 0xA0B0C0}).pixels({0b10110000, 0b01000000, 0, 0, 0xFF, 0xC0, 0, 0}),
                   {{kQ, kQ, kQ, kQ, kQ, kQ, kQ, kQ, kQ, kQ}, {kQ, kP, kQ, kQ, kP, kP, kP, kP, kP, kQ}}},
        DecodeCase{"FourBitOddWidthShortPalette",
                   BmpFile().size(3, 2).bits(4).colorsUsed(3).palette({0x102030, 0xA0B0C0, 0xFF0000}).pixels({0x01, 0x20, 0, 0, 0x21, 0x00, 0, 0}),
                   {{kR, kQ, kP}, {kP, kQ, kR}}},
        DecodeCase{"EightBitFullPaletteWhenCountIsZero",
                   BmpFile().size(3, 1).bits(8).palette(rampPalette()).pixels({255, 0, 7, 0}),
                   {{rgb(0xFF007F), rgb(0x00FF00), rgb(0x07F803)}}},
        // A writer that declares a full palette but stores two entries: those two are used.
        DecodeCase{"EightBitPaletteCutShortByPixelOffset",
                   BmpFile().size(2, 1).bits(8).palette({0x102030, 0xA0B0C0}).pixels({1, 0, 0, 0}),
                   {{kQ, kP}}},
        DecodeCase{"CoreHeaderThreeBytePalette",
                   BmpFile().headerSize(12).size(2, 1).bits(1).palette({0x102030, 0xA0B0C0}).pixels({0b01000000, 0, 0, 0}),
                   {{kP, kQ}}},
        DecodeCase{"TopDown24Bit",
                   BmpFile().size(2, -2).pixels({3, 2, 1, 6, 5, 4, 0, 0, 9, 8, 7, 12, 11, 10, 0, 0}),
                   {{rgb(0x010203), rgb(0x040506)}, {rgb(0x070809), rgb(0x0A0B0C)}}},
        DecodeCase{"V4Header24Bit",
                   BmpFile().headerSize(108).size(1, 2).pixels({0x30, 0x20, 0x10, 0, 0xC0, 0xB0, 0xA0, 0}),
                   {{kQ}, {kP}}},
        // The fourth byte of an uncompressed 32-bit pixel is unused, not alpha.
        DecodeCase{"ThirtyTwoBitIgnoresFourthByte",
                   BmpFile().size(2, 1).bits(32).pixels({0x30, 0x20, 0x10, 0x00, 0xC0, 0xB0, 0xA0, 0x7F}),
                   {{kP, kQ}}},
        DecodeCase{"ThirtyTwoBitStandardMasksBehindInfoHeader",
                   BmpFile().bits(32).compression(3).masks({0xFF0000, 0x00FF00, 0x0000FF}).pixels({0x30, 0x20, 0x10, 0x00}),
                   {{kP}}},
        DecodeCase{"V5HeaderMasksWithAlpha",
                   BmpFile().headerSize(124).bits(32).compression(3)
                       .masks({0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF})
                       .pixels({0x80, 0x30, 0x20, 0x10}),
                   {{makePixel(0x30, 0x20, 0x10, 0x80)}}},
        // 5-5-5: 16 of 31 is 132 of 255.
        DecodeCase{"SixteenBitDefault555",
                   BmpFile().size(2, 1).bits(16).pixels({0x00, 0x7C, 0x10, 0x00}),
                   {{rgb(0xFF0000), rgb(0x000084)}}},
        DecodeCase{"SixteenBit565Masks",
                   BmpFile().size(2, 1).bits(16).compression(3).masks({0xF800, 0x07E0, 0x001F}).pixels({0xE0, 0x07, 0x20, 0xF8}),
                   {{rgb(0x00FF00), rgb(0xFF0400)}}}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

// Alpha grows with the column and is 0 in column 0, so the round trip shows whether alpha is
// dropped.
Bitmap gradient(int width, int height) {
  Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) bitmap.setPixel(x, y, makePixel(x * 37, y * 59, x * y * 11, x * 50));
  return bitmap;
}

// Sets the top byte, the alpha a 24-bit file can't carry, to 0xFF, which is what decoding such a
// file is expected to give.
Bitmap opaque(Bitmap bitmap) {
  for (int y = 0; y < bitmap.height(); ++y)
    for (int x = 0; x < bitmap.width(); ++x) bitmap.setPixel(x, y, bitmap.pixel(x, y) | 0xFF000000u);
  return bitmap;
}

TEST(BmpEncode, TwentyFourBitRoundTripKeepsColoursAndDropsAlpha) {
  // Widths 1, 4, 5 and 6 need 1, 0, 1 and 2 bytes of row padding.
  for (const Size size : {Size{1, 1}, Size{4, 2}, Size{5, 3}, Size{6, 7}}) {
    const Bitmap original = gradient(size.width, size.height);
    const std::vector<std::uint8_t> file = encodeBmp24(original);
    // Rows are padded to a multiple of 4 bytes. Width 5 needs 15 bytes, and (15 + 3) / 4 * 4 = 16.
    // The 54 is the 14-byte file header plus the 40-byte info header.
    const std::size_t stride = (std::size_t(size.width) * 3 + 3) / 4 * 4;
    EXPECT_EQ(file.size(), 54 + stride * std::size_t(size.height));
    EXPECT_EQ(decodeBmp(file), opaque(original)) << size.width << "x" << size.height;
  }
}

TEST(BmpEncode, WritesBottomRowFirstWithZeroPadding) {
  const Bitmap original = bitmapOf({{kP}, {kQ}});
  const std::vector<std::uint8_t> file = encodeBmp24(original);
  const std::vector<std::uint8_t> pixels(file.begin() + 54, file.end());
  // The bottom row kQ comes first, each pixel stored blue, green, red, then one zero byte pads the
  // 3-byte row to 4.
  EXPECT_EQ(pixels, (std::vector<std::uint8_t>{0xC0, 0xB0, 0xA0, 0, 0x30, 0x20, 0x10, 0}));
}

TEST(BmpEncode, RefusesAnEmptyBitmap) { EXPECT_THROW(encodeBmp24(Bitmap()), ImageError); }

// Rows of 3 index bytes plus 1 padding byte. Most corrupt cases change one field of this file.
BmpFile validEightBit() {
  return BmpFile().size(3, 2).bits(8).colorsUsed(2).palette({0x102030, 0xA0B0C0}).pixels({0, 1, 0, 0, 1, 1, 0, 0});
}

// Two 32-bit pixels with four masks inside a 124-byte header and no palette.
BmpFile validMasked() {
  return BmpFile().headerSize(124).size(1, 2).bits(32).compression(3)
      .masks({0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000})
      .pixels({1, 2, 3, 4, 5, 6, 7, 8});
}

struct CorruptCase {
  std::string name;
  std::vector<std::uint8_t> bytes;
  std::string message;  // a part of the expected error message
};

void PrintTo(const CorruptCase& c, std::ostream* out) { *out << c.name; }

class BmpCorrupt : public testing::TestWithParam<CorruptCase> {};

// Any other exception type escapes the catch and fails the test as an error. A return without
// throwing hits FAIL.
TEST_P(BmpCorrupt, ThrowsImageErrorSayingWhy) {
  const CorruptCase& c = GetParam();
  try {
    decodeBmp(c.bytes);
    FAIL() << "decoded without an error";
  } catch (const ImageError& e) {
    // A substring match, so each case needs only a distinctive part of the message.
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
  }
}

// Truncates to length, or pads with zeros if length is larger.
std::vector<std::uint8_t> prefix(std::vector<std::uint8_t> bytes, std::size_t length) {
  bytes.resize(length);
  return bytes;
}

// CutInFileHeader stops at 9 of the 14 file-header bytes. CutInInfoHeader stops at 30, inside
// bytes 14 to 53. CutInMasks stops at 60, inside the masks at 54 to 65. MasksWith24Bits keeps the
// default 24 bits while asking for bit fields. PaletteIndexOutOfRange uses index 5 with only 2
// colours.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BmpCorrupt,
    testing::Values(
        CorruptCase{"Empty", {}, "empty input"},
        CorruptCase{"OneByte", {'B'}, "not a BMP"},
        CorruptCase{"WrongMagic", {'B', 'A', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 0, 0, 0}, "not a BMP"},
        CorruptCase{"CutInFileHeader", prefix(validEightBit().bytes(), 9), "file header"},
        CorruptCase{"CutInInfoHeader", prefix(validEightBit().bytes(), 30), "info header"},
        CorruptCase{"CutInMasks", prefix(BmpFile().bits(32).compression(3).masks({0xFF0000, 0xFF00, 0xFF}).bytes(), 60),
                    "colour masks"},
        CorruptCase{"UnknownHeaderSize", validEightBit().headerSize(20).bytes(), "header size 20"},
        CorruptCase{"ZeroWidth", validEightBit().size(0, 2).bytes(), "invalid width"},
        CorruptCase{"NegativeWidth", validEightBit().size(-3, 2).bytes(), "invalid width"},
        CorruptCase{"ZeroHeight", validEightBit().size(3, 0).bytes(), "invalid height"},
        CorruptCase{"MostNegativeHeight", validEightBit().size(3, INT_MIN).bytes(), "too large"},
        CorruptCase{"HugeSize", validEightBit().size(100000, 100000).bytes(), "too large"},
        CorruptCase{"ZeroBits", validEightBit().bits(0).bytes(), "bit depth 0"},
        CorruptCase{"SevenBits", validEightBit().bits(7).bytes(), "bit depth 7"},
        CorruptCase{"RunLength", validEightBit().compression(1).bytes(), "run-length"},
        CorruptCase{"EmbeddedJpeg", validEightBit().compression(4).bytes(), "JPEG or PNG"},
        CorruptCase{"UnknownCompression", validEightBit().compression(9).bytes(), "compression 9"},
        CorruptCase{"MasksWith24Bits", BmpFile().compression(3).masks({0xFF0000, 0xFF00, 0xFF}).bytes(), "bit-field"},
        CorruptCase{"SplitMask",
                    BmpFile().bits(32).compression(3).masks({0xFF00FF, 0xFF00, 0xFF}).pixels({0, 0, 0, 0}).bytes(),
                    "invalid colour mask"},
        CorruptCase{"MaskBeyondSixteenBits",
                    BmpFile().bits(16).compression(3).masks({0x1F0000, 0x7E0, 0x1F}).pixels({0, 0, 0, 0}).bytes(),
                    "invalid colour mask"},
        CorruptCase{"MorePaletteColoursThanIndexes", validEightBit().colorsUsed(300).bytes(), "palette of 300"},
        CorruptCase{"PaletteIndexOutOfRange", validEightBit().pixels({0, 1, 0, 0, 5, 1, 0, 0}).bytes(), "palette index 5"},
        CorruptCase{"NoRoomForPalette", validEightBit().palette({}).bytes(), "missing palette"},
        CorruptCase{"PixelOffsetZero", validEightBit().pixelOffset(0).bytes(), "overlaps the headers"},
        CorruptCase{"PixelOffsetBeyondEnd", validEightBit().pixelOffset(1000).bytes(), "beyond the end"},
        CorruptCase{"PixelDataOneByteShort", validEightBit().pixels({0, 1, 0, 0, 1, 1, 0}).bytes(), "pixel data truncated"}),
    [](const testing::TestParamInfo<CorruptCase>& info) { return info.param.name; });

// ASSERT_NO_THROW first proves the full file decodes, so each later throw comes from the cut
// alone. Every length from 0 up to one short of the full size is tried.
TEST(BmpCorruptTruncation, EveryCutOfAValidFileIsAnError) {
  for (const BmpFile& file : {validEightBit(), validMasked()}) {
    const std::vector<std::uint8_t> bytes = file.bytes();
    ASSERT_NO_THROW(decodeBmp(bytes));
    for (std::size_t length = 0; length < bytes.size(); ++length)
      EXPECT_THROW(decodeBmp(prefix(bytes, length)), ImageError) << "cut at " << length;
  }
}

}  // namespace
}  // namespace dz::gfx
