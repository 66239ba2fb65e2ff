/*
 * Tests the JPEG encoder and decoder against each other, against libjpeg used directly, and
 * against damaged files. Round trips compare decoded pixels with the original by mean and
 * per-pixel channel error, while frameHeader walks the marker segments itself, so the header's
 * size and component count are checked independently of the decoder. smallJpeg builds one busy
 * picture once and caches it; withFrameSize, prefix and garbled copy it and change a copy into a
 * specific kind of corrupt input. Each corrupt input must throw ImageError whose message contains
 * a given fragment.
 */
#include "platform/gfx/jpeg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include <jpeglib.h>

#include "platform/gfx/bmp.h"

namespace dz::gfx {
namespace {

// Smooth gradients with a few hard-edged blocks: what a photo-like picture asks of the codec.
Bitmap scene(int width, int height) {
  // Red follows x and green follows y across the whole picture, with blue fixed at 128. Every
  // 64x64 tile whose column plus row index is a multiple of 5 is a flat red block instead; the
  // tile at the origin is one (0 + 0 = 0).
  Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool block = (x / 64 + y / 64) % 5 == 0;
      bitmap.setPixel(x, y, block ? makePixel(200, 40, 40) : makePixel(x * 255 / width, y * 255 / height, 128));
    }
  return bitmap;
}

struct FrameHeader {
  int marker = 0;  // 0xC0 for baseline
  int width = 0;
  int height = 0;
  int components = 0;
};

// The frame header of a JPEG file, found by walking its marker segments.
std::optional<FrameHeader> frameHeader(const std::vector<std::uint8_t>& jpeg) {
  // The data must open with the start-of-image marker 0xFF 0xD8, or there is no frame to look for.
  if (jpeg.size() < 2 || jpeg[0] != 0xFF || jpeg[1] != 0xD8) return std::nullopt;
  // Each segment is 0xFF, a marker byte and a big-endian length that counts its own two bytes but
  // not the marker, so the next segment starts 2 + length further on. The walk stops at the first
  // byte that is not 0xFF.
  for (std::size_t at = 2; at + 4 <= jpeg.size() && jpeg[at] == 0xFF;) {
    const int marker = jpeg[at + 1];
    const std::size_t length = std::size_t(jpeg[at + 2]) << 8 | jpeg[at + 3];
    // The start-of-frame markers are 0xC0 to 0xCF, except 0xC4, 0xC8 and 0xCC, which mark other
    // kinds of segment.
    const bool isFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (isFrame && at + 10 <= jpeg.size())
      return FrameHeader{marker, jpeg[at + 7] << 8 | jpeg[at + 8], jpeg[at + 5] << 8 | jpeg[at + 6], jpeg[at + 9]};
    at += 2 + length;
  }
  return std::nullopt;
}

struct Difference {
  double mean = 0;
  int max = 0;
};

// The three low bytes of each pixel are compared and alpha (bits 24 and up) is ignored. The loops
// run over a's size, so b must be at least as large.
Difference colourDifference(const Bitmap& a, const Bitmap& b) {
  Difference d;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      for (int shift : {0, 8, 16}) {
        const int delta = std::abs(int((a.pixel(x, y) >> shift) & 255) - int((b.pixel(x, y) >> shift) & 255));
        d.mean += delta;
        d.max = std::max(d.max, delta);
      }
  // The mean is per channel sample: its divisor is three times the pixel count.
  d.mean /= 3.0 * a.width() * a.height();
  return d;
}

TEST(JpegRoundTrip, GamePictureSizeDecodesCloseToTheOriginal) {
  // 688 is 43 times 16, but 452 is 28 times 16 plus 4, so the last row of 16-pixel blocks is only
  // partly covered by the picture.
  const Bitmap original = scene(688, 452);
  const std::vector<std::uint8_t> jpeg = encodeJpeg(original, 90);

  const std::optional<FrameHeader> frame = frameHeader(jpeg);
  ASSERT_TRUE(frame.has_value());
  EXPECT_EQ(frame->marker, 0xC0) << "not baseline";
  EXPECT_EQ(frame->components, 3);
  EXPECT_EQ(frame->width, 688);
  EXPECT_EQ(frame->height, 452);

  const Bitmap decoded = decodeJpeg(jpeg);
  ASSERT_EQ(decoded.size(), original.size());
  // Decoded pixels are opaque, since JPEG stores no alpha.
  EXPECT_EQ(pixelAlpha(decoded.pixel(0, 0)), 255);
  EXPECT_EQ(pixelAlpha(decoded.pixel(687, 451)), 255);
  EXPECT_LT(colourDifference(original, decoded).mean, 1.5);
  // Away from hard colour edges (where 4:2:0 subsampling smears chroma) every pixel is close.
  for (const Point p : {Point{32, 32}, Point{330, 200}, Point{600, 400}, Point{100, 300}})
    for (int shift : {0, 8, 16})
      EXPECT_NEAR(int((decoded.pixel(p.x, p.y) >> shift) & 255), int((original.pixel(p.x, p.y) >> shift) & 255), 3)
          << p.x << "," << p.y;
}

TEST(JpegRoundTrip, QualitySetsTheTradeOffBetweenSizeAndError) {
  const Bitmap original = scene(160, 120);
  // Quality 20 must give a smaller file and a larger mean error than quality 95, on the same
  // picture.
  const std::vector<std::uint8_t> low = encodeJpeg(original, 20), high = encodeJpeg(original, 95);
  EXPECT_LT(low.size(), high.size());
  EXPECT_GT(colourDifference(original, decodeJpeg(low)).mean, colourDifference(original, decodeJpeg(high)).mean);
}

// A one-component picture made with libjpeg directly, since encodeJpeg always writes three.
std::vector<std::uint8_t> greyJpeg(int width, int height) {
  // This is the usual libjpeg compression sequence. jpeg_mem_dest allocates buffer and sets size
  // when compression finishes, so the bytes are copied out before the buffer is freed.
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = JDIMENSION(width);
  info.image_height = JDIMENSION(height);
  info.input_components = 1;
  info.in_color_space = JCS_GRAYSCALE;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(std::size_t(width), 0);
  while (info.next_scanline < info.image_height) {
    // Each row is one flat grey, eight times its row index; row 31 gives 248, still inside a byte.
    for (int x = 0; x < width; ++x) row[std::size_t(x)] = JSAMPLE(info.next_scanline * 8);
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  std::vector<std::uint8_t> out(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}

TEST(JpegDecode, GreyPictureBecomesOpaqueGreyPixels) {
  const Bitmap decoded = decodeJpeg(greyJpeg(16, 32));
  ASSERT_EQ(decoded.size(), (Size{16, 32}));
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 16; ++x) {
      const Pixel p = decoded.pixel(x, y);
      ASSERT_EQ(pixelRed(p), pixelGreen(p));
      ASSERT_EQ(pixelRed(p), pixelBlue(p));
      ASSERT_EQ(pixelAlpha(p), 255);
      // Grey values may drift by up to 6 from y * 8 after lossy compression.
      ASSERT_NEAR(pixelRed(p), y * 8, 6) << x << "," << y;
    }
}

TEST(JpegEncode, RefusesBadArguments) {
  // An empty bitmap is an ImageError, while quality values 0 and 101 are argument errors of
  // another type.
  EXPECT_THROW(encodeJpeg(Bitmap(), 90), ImageError);
  EXPECT_THROW(encodeJpeg(Bitmap(2, 2), 0), std::invalid_argument);
  EXPECT_THROW(encodeJpeg(Bitmap(2, 2), 101), std::invalid_argument);
}

// A small picture with busy detail, so that most of its file is entropy-coded data.
const std::vector<std::uint8_t>& smallJpeg() {
  // The lambda runs once, on the first call, and every later caller gets the same vector, which is
  // why the helpers below copy it before changing it.
  static const std::vector<std::uint8_t> jpeg = [] {
    Bitmap busy(48, 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 48; ++x) busy.setPixel(x, y, makePixel(x * 97 + y * 31, x * y * 13, (x ^ y) * 8));
    return encodeJpeg(busy, 75);
  }();
  return jpeg;
}

// smallJpeg with its frame header's size replaced.
std::vector<std::uint8_t> withFrameSize(int width, int height) {
  std::vector<std::uint8_t> jpeg = smallJpeg();
  // The walk matches frameHeader's, but only a baseline frame header (0xC0) is rewritten. The
  // bound at + 9 keeps bytes at + 5 to at + 8 inside the vector.
  for (std::size_t at = 2; at + 9 < jpeg.size(); at += 2 + (std::size_t(jpeg[at + 2]) << 8 | jpeg[at + 3])) {
    if (jpeg[at + 1] != 0xC0) continue;
    // Height and width are stored big-endian, the high byte first.
    jpeg[at + 5] = std::uint8_t(height >> 8);
    jpeg[at + 6] = std::uint8_t(height);
    jpeg[at + 7] = std::uint8_t(width >> 8);
    jpeg[at + 8] = std::uint8_t(width);
    return jpeg;
  }
  // The test is marked failed, but the unchanged copy is still returned so that the case list can
  // be built.
  ADD_FAILURE() << "no frame header";
  return jpeg;
}

// bytes is taken by value, so the cached smallJpeg stays whole; the uses here all pass a length no
// larger than the data.
std::vector<std::uint8_t> prefix(std::vector<std::uint8_t> bytes, std::size_t length) {
  bytes.resize(length);
  return bytes;
}

// smallJpeg with a run in the middle of its entropy-coded data overwritten.
std::vector<std::uint8_t> garbled() {
  std::vector<std::uint8_t> jpeg = smallJpeg();
  std::size_t at = 2;
  while (at + 4 <= jpeg.size() && jpeg[at + 1] != 0xDA) at += 2 + (std::size_t(jpeg[at + 2]) << 8 | jpeg[at + 3]);
  const std::size_t scanStart = at + 2 + (std::size_t(jpeg[at + 2]) << 8 | jpeg[at + 3]);
  const std::size_t dataLength = jpeg.size() - 2 - scanStart;  // the end marker stays
  // The middle half of the scan data is overwritten. With 400 data bytes, for example, the bytes
  // from scanStart + 100 up to scanStart + 299 become i * 7 truncated to a byte.
  for (std::size_t i = scanStart + dataLength / 4; i < scanStart + dataLength * 3 / 4; ++i) jpeg[i] = std::uint8_t(i * 7);
  return jpeg;
}

struct CorruptCase {
  std::string name;
  std::vector<std::uint8_t> bytes;
  std::string message;  // a part of the expected error message
};

// Google Test prints a parameter through this overload, so failures show the case name instead of
// a byte dump.
void PrintTo(const CorruptCase& c, std::ostream* out) { *out << c.name; }

class JpegCorrupt : public testing::TestWithParam<CorruptCase> {};

TEST_P(JpegCorrupt, ThrowsImageErrorSayingWhy) {
  const CorruptCase& c = GetParam();
  try {
    decodeJpeg(c.bytes);
    // FAIL returns from the test. Exceptions other than ImageError are not caught here and fail
    // the test on their own.
    FAIL() << "decoded without an error";
  } catch (const ImageError& e) {
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
  }
}

// The name generator turns each case's name into the test name, so names must be unique and usable
// as identifiers.
INSTANTIATE_TEST_SUITE_P(
    Inputs, JpegCorrupt,
    testing::Values(CorruptCase{"Empty", {}, "JPEG: "},
                    CorruptCase{"Garbage", {'h', 'e', 'l', 'l', 'o', 0, 1, 2, 3, 4}, "Not a JPEG"},
                    CorruptCase{"BmpFile", encodeBmp24(Bitmap(4, 4)), "Not a JPEG"},
                    CorruptCase{"StartMarkerOnly", {0xFF, 0xD8}, "JPEG: "},
                    CorruptCase{"CutInHeaders", prefix(smallJpeg(), 100), "JPEG: "},
                    CorruptCase{"CutInPixelData", prefix(smallJpeg(), smallJpeg().size() / 2), "Premature end"},
                    CorruptCase{"EndMarkerMissing", prefix(smallJpeg(), smallJpeg().size() - 2), "Premature end"},
                    CorruptCase{"GarbledPixelData", garbled(), "Corrupt JPEG data"},
                    CorruptCase{"ZeroWidth", withFrameSize(0, 32), "JPEG: "},
                    CorruptCase{"HugeSize", withFrameSize(65000, 65000), "too large"}),
    [](const testing::TestParamInfo<CorruptCase>& info) { return info.param.name; });

TEST(JpegCorruptTruncation, EveryCutOfAValidFileIsAnError) {
  const std::vector<std::uint8_t>& jpeg = smallJpeg();
  ASSERT_NO_THROW(decodeJpeg(jpeg));
  // Every strict prefix, from zero bytes up to all but the last byte, must throw; the last two
  // cuts leave the end marker partly or wholly missing.
  for (std::size_t length = 0; length < jpeg.size(); ++length)
    EXPECT_THROW(decodeJpeg(prefix(jpeg, length)), ImageError) << "cut at " << length;
}

}  // namespace
}  // namespace dz::gfx
