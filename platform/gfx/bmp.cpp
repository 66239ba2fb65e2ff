/*
 * Reads and writes BMP images. decodeBmp() first has readLayout() turn the headers into a
 * BmpLayout, checking every size and offset against the input so that row decoding needs no
 * further size checks. Each stored row is then turned into Pixels by a decoder chosen from the bit
 * depth, which goes through the palette or the channel masks. encodeBmp24() writes a 40-byte info
 * header with uncompressed bottom-up 24-bit rows. Malformed or unsupported input throws ImageError
 * with a message starting "BMP: ".
 */
#include "platform/gfx/bmp.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <string>

namespace dz::gfx {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kCoreHeaderSize = 12;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kV3HeaderSize = 56;  // the first header size that carries an alpha mask
// Bit-field masks start right after the 40-byte info fields, inside the larger headers and
// just behind the 40-byte one.
constexpr std::size_t kMasksOffset = kFileHeaderSize + kInfoHeaderSize;

// Values of the header's compression field; only kRgb, kBitFields and kAlphaBitFields pass
// checkFormat.
enum Compression : std::uint32_t {
  kRgb = 0,
  kRle8 = 1,
  kRle4 = 2,
  kBitFields = 3,
  kJpeg = 4,
  kPng = 5,
  kAlphaBitFields = 6,
};

[[noreturn]] void fail(const std::string& why) { throw ImageError("BMP: " + why); }

std::string str(std::int64_t n) { return std::to_string(n); }

// Little-endian fields of the file. Reads are unchecked: callers call require() for the part
// they are about to read, which turns a short file into a message naming that part.
class FieldReader {
 public:
  explicit FieldReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t size() const { return bytes_.size(); }
  const std::uint8_t* at(std::size_t offset) const { return bytes_.data() + offset; }

  // end is one past the last byte needed, so require(14, ...) accepts a file of exactly 14 bytes.
  void require(std::size_t end, const char* part) const {
    if (end > bytes_.size())
      fail(std::string("file truncated in the ") + part + " (" + str(std::int64_t(bytes_.size())) + " bytes)");
  }
  std::uint16_t u16(std::size_t offset) const {
    return std::uint16_t(bytes_[offset] | bytes_[offset + 1] << 8);
  }
  std::uint32_t u32(std::size_t offset) const { return u16(offset) | std::uint32_t(u16(offset + 2)) << 16; }
  std::int32_t i32(std::size_t offset) const { return std::int32_t(u32(offset)); }

 private:
  std::span<const std::uint8_t> bytes_;
};

// One channel of a 16- or 32-bit pixel, given by a bit mask (0 for an absent channel).
class ChannelMask {
 public:
  constexpr ChannelMask() = default;
  constexpr explicit ChannelMask(std::uint32_t mask)
      : mask_(mask), shift_(mask ? std::countr_zero(mask) : 0), bits_(std::popcount(mask)) {}

  bool present() const { return mask_ != 0; }
  // Shifts the mask down and checks that it is a single run of ones: 0x7C00 becomes 0x1F, and 0x1F
  // & 0x20 is 0, while 0x5 gives 5 & 6 = 4 and fails. An absent mask (0) passes.
  bool contiguous() const { return ((mask_ >> shift_) & ((mask_ >> shift_) + 1)) == 0; }
  std::uint32_t mask() const { return mask_; }

  // The channel of `pixel` scaled to 0..255.
  int value(std::uint32_t pixel) const {
    const std::uint32_t v = (pixel & mask_) >> shift_;
    // Eight or more bits keep the top eight. Fewer are scaled with rounding so the channel's
    // maximum becomes 255: five bits holding 31 give (31 * 255 + 15) / 31 = 255, and 16 gives 132.
    if (bits_ >= 8) return int(v >> (bits_ - 8));
    if (bits_ == 0) return 0;
    const std::uint32_t max = (1u << bits_) - 1;
    return int((v * 255 + max / 2) / max);
  }

 private:
  std::uint32_t mask_ = 0;
  int shift_ = 0;
  int bits_ = 0;
};

using ChannelMasks = std::array<ChannelMask, 4>;  // red, green, blue, alpha

// What the headers say about the picture, checked against the file size.
struct BmpLayout {
  int width = 0;
  int height = 0;
  bool topDown = false;
  int bitsPerPixel = 0;
  ChannelMasks masks;          // 16 and 32 bits
  std::vector<Pixel> palette;  // 1, 4 and 8 bits
  std::size_t pixelOffset = 0;
  // Bytes per stored row, padded to a multiple of four.
  std::size_t stride = 0;
};

struct InfoHeader {
  std::size_t size = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;  // negative for top-down rows
  int bitsPerPixel = 0;
  std::uint32_t compression = kRgb;
  std::uint32_t colorsUsed = 0;

  bool isCore() const { return size == kCoreHeaderSize; }
  bool hasBitFields() const { return compression == kBitFields || compression == kAlphaBitFields; }
  // Three masks unless the compression says alpha or the header (56 bytes or more) has room for a
  // fourth; a 52-byte header carries three.
  int maskCount() const { return compression == kAlphaBitFields || size >= kV3HeaderSize ? 4 : 3; }
  // Where the palette (or the pixels) may start: behind the header and any masks stored after it.
  std::size_t headersEnd() const {
    // Only the 40-byte header stores masks after itself; larger headers hold them at kMasksOffset
    // inside their own bytes.
    const std::size_t trailingMasks = size == kInfoHeaderSize && hasBitFields() ? 4 * std::size_t(maskCount()) : 0;
    return kFileHeaderSize + size + trailingMasks;
  }
};

bool isInfoHeaderSize(std::uint32_t size) {
  // BITMAPINFOHEADER and its V2, V3, V4 and V5 successors.
  return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

InfoHeader readInfoHeader(const FieldReader& in) {
  in.require(kFileHeaderSize + 4, "header size");
  const std::uint32_t size = in.u32(kFileHeaderSize);
  if (size == kCoreHeaderSize) {
    in.require(kFileHeaderSize + size, "core header");
    // The core header has 16-bit unsigned width and height, so its rows are never top-down; bits
    // per pixel sits at offset 24, after the planes field.
    return {size, in.u16(18), in.u16(20), in.u16(24), kRgb, 0};
  }
  if (!isInfoHeaderSize(size)) fail("unsupported header size " + str(size));
  in.require(kFileHeaderSize + size, "info header");
  // Read as signed so a negative height can mark top-down rows; widening to int64 lets -height and
  // width * height be computed without overflow.
  return {size, in.i32(18), in.i32(22), in.u16(28), in.u32(30), in.u32(46)};
}

void checkFormat(const InfoHeader& info) {
  const int bpp = info.bitsPerPixel;
  switch (info.compression) {
    case kRgb:
      if (bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32) return;
      fail("unsupported bit depth " + str(bpp));
    case kBitFields:
    case kAlphaBitFields:
      if (bpp == 16 || bpp == 32) return;
      fail("bit-field masks with " + str(bpp) + " bits per pixel");
    case kRle8:
    case kRle4:
      fail("run-length compressed bitmaps are not supported");
    case kJpeg:
    case kPng:
      fail("bitmaps holding JPEG or PNG data are not supported");
    default:
      fail("unknown compression " + str(info.compression));
  }
}

ChannelMasks readMasks(const FieldReader& in, const InfoHeader& info) {
  if (!info.hasBitFields()) {
    if (info.bitsPerPixel == 16) return {ChannelMask(0x7C00), ChannelMask(0x03E0), ChannelMask(0x001F), ChannelMask()};
    // Without bit fields, 16 bits use five bits per channel and 32 bits take the low three bytes
    // as blue, green and red. There is no alpha mask, so alpha decodes as 255. Other depths get
    // these masks but never use them.
    return {ChannelMask(0xFF0000), ChannelMask(0x00FF00), ChannelMask(0x0000FF), ChannelMask()};
  }
  in.require(kMasksOffset + 4 * std::size_t(info.maskCount()), "colour masks");
  ChannelMasks masks;
  for (int i = 0; i < info.maskCount(); ++i) {
    masks[i] = ChannelMask(in.u32(kMasksOffset + 4 * std::size_t(i)));
    // A 16-bit pixel is assembled from two bytes, so a mask reaching above bit 15 could never
    // match.
    const bool fits = info.bitsPerPixel == 32 || masks[i].mask() <= 0xFFFF;
    if (!masks[i].contiguous() || !fits) fail("invalid colour mask " + str(masks[i].mask()));
  }
  return masks;
}

std::vector<Pixel> readPalette(const FieldReader& in, const InfoHeader& info, std::size_t pixelOffset) {
  if (info.bitsPerPixel > 8) return {};
  const std::uint32_t full = 1u << info.bitsPerPixel;
  if (info.colorsUsed > full)
    fail("palette of " + str(info.colorsUsed) + " colours for " + str(info.bitsPerPixel) + " bits per pixel");
  const std::size_t wanted = info.colorsUsed ? info.colorsUsed : full;
  const std::size_t entrySize = info.isCore() ? 3 : 4;
  // Some writers declare a full palette but store fewer entries before the pixels: take
  // those that are there; an index past them is caught while decoding.
  const std::size_t start = info.headersEnd();
  // readLayout has already ensured start <= pixelOffset <= file size, so this cannot wrap and
  // every entry read below lies inside the file. For example, 8 bits with an info header gives
  // start 54, and pixelOffset 1078 then gives (1078 - 54) / 4 = 256 entries.
  const std::size_t room = (pixelOffset - start) / entrySize;
  const std::size_t count = std::min(wanted, room);
  if (count == 0) fail("missing palette");
  std::vector<Pixel> palette(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* bgr = in.at(start + i * entrySize);
    // Entries are stored blue, green, red; any fourth byte is ignored.
    palette[i] = makePixel(bgr[2], bgr[1], bgr[0]);
  }
  return palette;
}

BmpLayout readLayout(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) fail("empty input");
  const FieldReader in(bytes);
  if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M') fail("not a BMP file (no \"BM\" signature)");
  in.require(kFileHeaderSize, "file header");
  // Offset of the pixel data from the start of the file; it is checked only after the headers are
  // known.
  const std::size_t pixelOffset = in.u32(10);

  const InfoHeader info = readInfoHeader(in);
  if (info.width <= 0) fail("invalid width " + str(info.width));
  if (info.height == 0) fail("invalid height 0");
  const std::int64_t height = info.height < 0 ? -info.height : info.height;
  // Both factors are below 2^32, so the int64 product cannot overflow before the limit test.
  if (info.width * height > kMaxDecodedPixels)
    fail("picture of " + str(info.width) + "x" + str(height) + " pixels is too large");
  checkFormat(info);

  BmpLayout layout;
  layout.width = int(info.width);
  layout.height = int(height);
  layout.topDown = info.height < 0;
  layout.bitsPerPixel = info.bitsPerPixel;
  layout.masks = readMasks(in, info);

  // This check must come before readPalette, which subtracts headersEnd() from the offset.
  if (pixelOffset < info.headersEnd()) fail("pixel data offset " + str(pixelOffset) + " overlaps the headers");
  if (pixelOffset > bytes.size())
    fail("pixel data offset " + str(pixelOffset) + " lies beyond the end of the file (" + str(bytes.size()) + " bytes)");
  layout.pixelOffset = pixelOffset;
  layout.palette = readPalette(in, info, pixelOffset);

  // Rows are padded to whole 32-bit words: width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12 bytes
  // for 9 bytes of pixel data.
  const std::int64_t stride = (info.width * info.bitsPerPixel + 31) / 32 * 4;
  const std::int64_t needed = stride * height;
  // Cannot underflow, because pixelOffset was checked against the size above.
  const std::int64_t present = std::int64_t(bytes.size() - pixelOffset);
  if (needed > present) fail("pixel data truncated (" + str(needed) + " bytes needed, " + str(present) + " present)");
  layout.stride = std::size_t(stride);
  return layout;
}

template <int Bits>
void decodeIndexedRow(const std::uint8_t* src, Pixel* dst, int width, const std::vector<Pixel>& palette) {
  constexpr int kPerByte = 8 / Bits;
  constexpr unsigned kIndexMask = (1u << Bits) - 1;
  for (int x = 0; x < width; ++x) {
    // Pixels are packed from the high bits down. At 4 bits, even x takes the high nibble (shift 4)
    // and odd x the low one (shift 0); at 1 bit, x = 0 is bit 7.
    const int shift = 8 - Bits * (x % kPerByte + 1);
    const unsigned index = (src[x / kPerByte] >> shift) & kIndexMask;
    // The palette may be shorter than the bit depth allows (see readPalette), so each index is
    // checked.
    if (index >= palette.size())
      fail("palette index " + str(index) + " out of range (" + str(std::int64_t(palette.size())) + " colours)");
    dst[x] = palette[index];
  }
}

void decodeBgrRow(const std::uint8_t* src, Pixel* dst, int width) {
  for (int x = 0; x < width; ++x, src += 3) dst[x] = makePixel(src[2], src[1], src[0]);
}

template <int Bytes>
void decodeMaskedRow(const std::uint8_t* src, Pixel* dst, int width, const ChannelMasks& masks) {
  for (int x = 0; x < width; ++x, src += Bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < Bytes; ++i) v |= std::uint32_t(src[i]) << (8 * i);
    const int alpha = masks[3].present() ? masks[3].value(v) : 255;
    dst[x] = makePixel(masks[0].value(v), masks[1].value(v), masks[2].value(v), alpha);
  }
}

void decodeRow(const std::uint8_t* src, Pixel* dst, const BmpLayout& layout) {
  switch (layout.bitsPerPixel) {
    case 1: return decodeIndexedRow<1>(src, dst, layout.width, layout.palette);
    case 4: return decodeIndexedRow<4>(src, dst, layout.width, layout.palette);
    case 8: return decodeIndexedRow<8>(src, dst, layout.width, layout.palette);
    case 16: return decodeMaskedRow<2>(src, dst, layout.width, layout.masks);
    case 24: return decodeBgrRow(src, dst, layout.width);
    // Only 32 remains here, since checkFormat admits no other depth.
    default: return decodeMaskedRow<4>(src, dst, layout.width, layout.masks);
  }
}

void putLittleEndian(std::uint8_t* at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = std::uint8_t(value >> (8 * i));
}

}  // namespace

Bitmap decodeBmp(std::span<const std::uint8_t> bytes) {
  const BmpLayout layout = readLayout(bytes);
  Bitmap bitmap(layout.width, layout.height);
  const std::uint8_t* pixels = bytes.data() + layout.pixelOffset;
  for (int fileRow = 0; fileRow < layout.height; ++fileRow) {
    // Stored rows run bottom-up unless the height was negative, so file row 0 lands at y = height
    // - 1.
    const int y = layout.topDown ? fileRow : layout.height - 1 - fileRow;
    decodeRow(pixels + std::size_t(fileRow) * layout.stride, bitmap.row(y), layout);
  }
  return bitmap;
}

std::vector<std::uint8_t> encodeBmp24(const Bitmap& bitmap) {
  if (bitmap.isEmpty()) throw ImageError("BMP: cannot store an empty bitmap");
  const std::size_t headersSize = kFileHeaderSize + kInfoHeaderSize;
  // Same padding rule as decoding: width 3 gives 9 bytes, rounded up to 12.
  const std::size_t stride = (std::size_t(bitmap.width()) * 3 + 3) & ~std::size_t(3);
  const std::size_t dataSize = stride * std::size_t(bitmap.height());
  // Sizes go into 32-bit header fields, so a file past 4 GiB cannot be described.
  if (headersSize + dataSize > std::numeric_limits<std::uint32_t>::max())
    throw ImageError("BMP: bitmap too large for a BMP file");

  std::vector<std::uint8_t> out(headersSize + dataSize);  // zeros: reserved fields and row padding
  std::uint8_t* h = out.data();
  h[0] = 'B';
  h[1] = 'M';
  putLittleEndian(h + 2, std::uint32_t(out.size()), 4);
  putLittleEndian(h + 10, std::uint32_t(headersSize), 4);
  putLittleEndian(h + 14, std::uint32_t(kInfoHeaderSize), 4);
  putLittleEndian(h + 18, std::uint32_t(bitmap.width()), 4);
  putLittleEndian(h + 22, std::uint32_t(bitmap.height()), 4);  // positive: bottom-up rows
  putLittleEndian(h + 26, 1, 2);                                // planes
  putLittleEndian(h + 28, 24, 2);                               // bits per pixel
  // Offset 34 is the image size; compression at offset 30 stays zero, meaning kRgb.
  putLittleEndian(h + 34, std::uint32_t(dataSize), 4);

  for (int y = 0; y < bitmap.height(); ++y) {
    // Bitmap row y goes to stored row height - 1 - y, matching the positive height written above.
    std::uint8_t* dst = out.data() + headersSize + std::size_t(bitmap.height() - 1 - y) * stride;
    const Pixel* src = bitmap.row(y);
    for (int x = 0; x < bitmap.width(); ++x, dst += 3) {
      // Stored as blue, green, red; alpha is dropped.
      dst[0] = std::uint8_t(pixelBlue(src[x]));
      dst[1] = std::uint8_t(pixelGreen(src[x]));
      dst[2] = std::uint8_t(pixelRed(src[x]));
    }
  }
  return out;
}

}  // namespace dz::gfx
