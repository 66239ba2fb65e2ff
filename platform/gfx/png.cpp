#include "platform/gfx/png.h"

#include <bit>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

#include <png.h>

namespace dz::gfx {
namespace {

// libpng reports errors through these callbacks; without them it would abort. The error
// callback keeps the message and jumps back to the setjmp in PngWriter::encode.
struct ErrorRecord {
  char message[256] = "";
};

void onError(png_structp png, png_const_charp message) {
  auto* record = static_cast<ErrorRecord*>(png_get_error_ptr(png));
  std::snprintf(record->message, sizeof record->message, "%s", message);
  png_longjmp(png, 1);
}

// Warnings on writing are about ignored ancillary settings; none of ours produces one worth
// stopping for, and a library must not print to the console.
void onWarning(png_structp, png_const_charp) {}

void appendToVector(png_structp png, png_bytep data, std::size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  bool grown = true;
  try {
    out->insert(out->end(), data, data + length);
  } catch (const std::bad_alloc&) {
    grown = false;
  }
  // Outside the handler: png_error leaves by longjmp.
  if (!grown) png_error(png, "out of memory");
}

void flushNothing(png_structp) {}

class PngWriter {
 public:
  PngWriter() {
    png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, &errors_, onError, onWarning);
    if (png_) info_ = png_create_info_struct(png_);
    if (!png_ || !info_) {
      png_destroy_write_struct(&png_, &info_);
      throw ImageError("PNG: cannot set up libpng");
    }
  }
  ~PngWriter() { png_destroy_write_struct(&png_, &info_); }
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;

  std::vector<std::uint8_t> encode(const Bitmap& bitmap, PngChannels channels) {
    const bool alpha = channels == PngChannels::Rgba;
    // Nothing with a destructor is created between here and the last libpng call.
    if (setjmp(png_jmpbuf(png_)) != 0) throw ImageError(std::string("PNG: ") + errors_.message);
    png_set_write_fn(png_, &out_, appendToVector, flushNothing);
    png_set_IHDR(png_, info_, png_uint_32(bitmap.width()), png_uint_32(bitmap.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png_, info_);
    // Rows are handed over as they lie in memory (B, G, R, A on little-endian machines,
    // A, R, G, B otherwise); libpng reorders them into R, G, B[, A], dropping the alpha byte for RGB.
    if constexpr (std::endian::native == std::endian::little) {
      png_set_bgr(png_);
      if (!alpha) png_set_filler(png_, 0, PNG_FILLER_AFTER);
    } else if (alpha) {
      png_set_swap_alpha(png_);
    } else {
      png_set_filler(png_, 0, PNG_FILLER_BEFORE);
    }
    for (int y = 0; y < bitmap.height(); ++y) png_write_row(png_, reinterpret_cast<png_const_bytep>(bitmap.row(y)));
    png_write_end(png_, nullptr);
    return std::move(out_);
  }

 private:
  ErrorRecord errors_;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
  std::vector<std::uint8_t> out_;
};

}  // namespace

std::vector<std::uint8_t> encodePng(const Bitmap& bitmap, PngChannels channels) {
  return PngWriter().encode(bitmap, channels);
}

void writePngFile(const Bitmap& bitmap, const std::string& path, PngChannels channels) {
  const std::vector<std::uint8_t> bytes = encodePng(bitmap, channels);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) throw std::runtime_error("cannot create '" + path + "': " + std::strerror(errno));
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  int error = errno;
  const bool closed = std::fclose(file) == 0;
  if (written && !closed) error = errno;
  if (!written || !closed) throw std::runtime_error("cannot write '" + path + "': " + std::strerror(error));
}

}  // namespace dz::gfx
