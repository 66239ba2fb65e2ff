/*
 * Checks encodePng and writePngFile against libpng's simplified reader, which decodes separately
 * from the writer under test. The header bytes are read directly to check the bit depth and colour
 * type. By default alpha is dropped and pixels decode as opaque; with PngChannels::Rgba every
 * pixel's alpha comes back. File errors must name the path.
 */
#include "platform/gfx/png.h"

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <png.h>

namespace dz::gfx {
namespace {

struct ReadPng {
  png_uint_32 fileFormat = 0;  // the format libpng reports for the file
  Bitmap bitmap;
};

// Decodes with libpng's simplified reader, independent of the writer under test.
ReadPng readPng(const std::vector<std::uint8_t>& bytes) {
  // The first call reads only the header, which reports the file's own format. The format is then
  // replaced so that the decoded bytes land as packed pixels with alpha in the top byte: on
  // little-endian machines that byte order is BGRA.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    ADD_FAILURE() << image.message;
    // An empty result makes the comparisons that follow fail as well.
    return {};
  }
  ReadPng result{image.format, Bitmap(int(image.width), int(image.height))};
  image.format = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  // A row stride of 0 lets libpng work it out from the width and format.
  if (!png_image_finish_read(&image, nullptr, result.bitmap.data(), 0, nullptr)) ADD_FAILURE() << image.message;
  return result;
}

Bitmap sample() {
  Bitmap bitmap(7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) bitmap.setPixel(x, y, makePixel(x * 40, y * 60, (x + y) * 20, x * 30));
  return bitmap;
}

Bitmap opaque(Bitmap bitmap) {
  for (int y = 0; y < bitmap.height(); ++y)
    for (int x = 0; x < bitmap.width(); ++x) bitmap.setPixel(x, y, bitmap.pixel(x, y) | 0xFF000000u);
  return bitmap;
}

TEST(PngEncode, WritesAnRgbFileThatDecodesToTheSameColours) {
  const Bitmap original = sample();
  const std::vector<std::uint8_t> png = encodePng(original);
  // The file begins with the 8-byte signature and then the IHDR chunk: a 4-byte length, the type
  // at bytes 12 to 15, and width and height at 16 to 23. Bit depth is at byte 24 and colour type
  // at byte 25, so more than 26 bytes are needed.
  ASSERT_GT(png.size(), 26u);
  EXPECT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 8),
            (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
  EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
  EXPECT_EQ(png[24], 8) << "bit depth";
  EXPECT_EQ(png[25], 2) << "colour type RGB";

  const ReadPng read = readPng(png);
  EXPECT_EQ(read.fileFormat, png_uint_32(PNG_FORMAT_RGB));
  EXPECT_EQ(read.bitmap, opaque(original));
}

TEST(PngEncode, KeepsTheAlphaOfEveryPixelWhenAskedFor) {
  const Bitmap original = sample();
  const std::vector<std::uint8_t> png = encodePng(original, PngChannels::Rgba);
  ASSERT_GT(png.size(), 26u);
  EXPECT_EQ(png[25], 6) << "colour type RGBA";

  const ReadPng read = readPng(png);
  EXPECT_EQ(read.fileFormat, png_uint_32(PNG_FORMAT_RGBA));
  // The simplified reader hands back unpremultiplied colours for 8-bit output, as they were written.
  EXPECT_EQ(read.bitmap, original);
}

TEST(PngEncode, RefusesAnEmptyBitmap) { EXPECT_THROW(encodePng(Bitmap(0, 3)), ImageError); }

TEST(PngFile, HoldsTheEncodedBytes) {
  const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "dedozo_png_test.png";
  writePngFile(sample(), path.string());
  std::ifstream in(path, std::ios::binary);
  // The file is read whole as bytes and must match a fresh in-memory encoding.
  const std::vector<std::uint8_t> written{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(written, encodePng(sample()));
  std::filesystem::remove(path);
}

TEST(PngFile, ReportsAFileThatCannotBeWrittenByName) {
  // A missing folder fails on opening, a full device on writing.
  for (const std::string path : {"/nonexistent-dedozo-folder/out.png", "/dev/full"}) {
    try {
      writePngFile(sample(), path);
      ADD_FAILURE() << path << " written without an error";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace dz::gfx
