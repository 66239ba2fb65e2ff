#include "platform/gfx/jpeg.h"

#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include <jpeglib.h>

namespace dz::gfx {
namespace {

// A progressive file may hold any number of scans, each a pass over the whole picture; this
// bounds the work a crafted file can cause.
constexpr int kMaxScans = 500;

// A Pixel 0xAARRGGBB lies in memory as B, G, R, A on little-endian machines and A, R, G, B on
// big-endian ones; libjpeg-turbo converts to and from either layout itself (alpha is written
// as 0xFF and ignored on input).
constexpr J_COLOR_SPACE kPixelLayout = std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;

// Where libjpeg's errors go. Its default error handler ends the process; these handlers keep
// the message and jump back to the guarded call that is running.
struct ErrorRoute {
  jpeg_error_mgr manager;  // first member: libjpeg hands the handlers a pointer to it
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];

  jpeg_error_mgr* install() {
    message[0] = '\0';
    jpeg_std_error(&manager);
    manager.error_exit = onError;
    manager.emit_message = onMessage;
    return &manager;
  }

  [[noreturn]] void raise() const { throw ImageError(std::string("JPEG: ") + message); }

  [[noreturn]] static void jumpBack(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorRoute*>(info->err)->jump, 1);
  }
  [[noreturn]] static void failWith(j_common_ptr info, const char* text) {
    ErrorRoute* route = reinterpret_cast<ErrorRoute*>(info->err);
    std::snprintf(route->message, sizeof route->message, "%s", text);
    jumpBack(info);
  }
  static void onError(j_common_ptr info) {
    (*info->err->format_message)(info, reinterpret_cast<ErrorRoute*>(info->err)->message);
    jumpBack(info);
  }
  // Level -1 is a warning about damaged or missing data; higher levels are trace output.
  static void onMessage(j_common_ptr info, int level) {
    if (level < 0) onError(info);
  }
  static void checkScanCount(j_common_ptr info) {
    if (info->is_decompressor && reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans)
      failWith(info, "too many progressive scans");
  }
};

// Runs `step`, which calls libjpeg, and tells whether it finished without an error. An error
// leaves `step` by longjmp, so it must not create objects that have destructors.
template <typename Step>
bool guarded(ErrorRoute& route, const Step& step) {
  if (setjmp(route.jump) != 0) return false;
  step();
  return true;
}

class Decompressor {
 public:
  Decompressor() {
    info_.err = route_.install();
    progress_.progress_monitor = ErrorRoute::checkScanCount;
  }
  ~Decompressor() { jpeg_destroy_decompress(&info_); }
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;

  Bitmap decode(std::span<const std::uint8_t> bytes) {
    const bool headerRead = guarded(route_, [&] {
      jpeg_create_decompress(&info_);
      info_.progress = &progress_;
      jpeg_mem_src(&info_, bytes.data(), static_cast<unsigned long>(bytes.size()));
      jpeg_read_header(&info_, TRUE);
    });
    if (!headerRead) route_.raise();

    const std::int64_t width = info_.image_width, height = info_.image_height;
    if (width * height > kMaxDecodedPixels)
      throw ImageError("JPEG: picture of " + std::to_string(width) + "x" + std::to_string(height) + " pixels is too large");
    info_.out_color_space = kPixelLayout;
    Bitmap bitmap(static_cast<int>(width), static_cast<int>(height));

    const bool decoded = guarded(route_, [&] {
      jpeg_start_decompress(&info_);
      while (info_.output_scanline < info_.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(bitmap.row(int(info_.output_scanline)));
        jpeg_read_scanlines(&info_, &row, 1);
      }
      jpeg_finish_decompress(&info_);
    });
    if (!decoded) route_.raise();
    return bitmap;
  }

 private:
  ErrorRoute route_;
  jpeg_decompress_struct info_{};
  jpeg_progress_mgr progress_{};
};

class Compressor {
 public:
  Compressor() { info_.err = route_.install(); }
  ~Compressor() {
    jpeg_destroy_compress(&info_);
    std::free(buffer_);  // libjpeg's memory destination allocates with malloc and leaves freeing to us
  }
  Compressor(const Compressor&) = delete;
  Compressor& operator=(const Compressor&) = delete;

  std::vector<std::uint8_t> encode(const Bitmap& bitmap, int quality) {
    const bool encoded = guarded(route_, [&] {
      jpeg_create_compress(&info_);
      jpeg_mem_dest(&info_, &buffer_, &size_);
      info_.image_width = JDIMENSION(bitmap.width());
      info_.image_height = JDIMENSION(bitmap.height());
      info_.input_components = 4;
      info_.in_color_space = kPixelLayout;
      jpeg_set_defaults(&info_);
      jpeg_set_quality(&info_, quality, TRUE);
      jpeg_start_compress(&info_, TRUE);
      while (info_.next_scanline < info_.image_height) {
        // libjpeg only reads the rows; its interface has no const.
        JSAMPROW row = const_cast<JSAMPROW>(reinterpret_cast<const JSAMPLE*>(bitmap.row(int(info_.next_scanline))));
        jpeg_write_scanlines(&info_, &row, 1);
      }
      jpeg_finish_compress(&info_);
    });
    if (!encoded) route_.raise();
    return {buffer_, buffer_ + size_};
  }

 private:
  ErrorRoute route_;
  jpeg_compress_struct info_{};
  unsigned char* buffer_ = nullptr;
  unsigned long size_ = 0;
};

}  // namespace

Bitmap decodeJpeg(std::span<const std::uint8_t> bytes) { return Decompressor().decode(bytes); }

std::vector<std::uint8_t> encodeJpeg(const Bitmap& bitmap, int quality) {
  if (quality < 1 || quality > 100) throw std::invalid_argument("JPEG quality must be 1..100, not " + std::to_string(quality));
  return Compressor().encode(bitmap, quality);
}

}  // namespace dz::gfx
