/*
 * Keeps a picture's encoded bytes and its decoded bitmap in step. It picks JPEG or BMP by the
 * first two bytes and exposes the bytes to layouts as the binary property `Data`.
 */
#include "framework/picture.h"

#include "framework/class_builder.h"
#include "platform/gfx/bmp.h"
#include "platform/gfx/jpeg.h"

namespace dz::fw {

const TClassInfo& TPicture::StaticClass() {
  static const TClassInfo info = ClassBuilder<TPicture>("TPicture", TPersistent::StaticClass())
                                     .Binary("Data", &TPicture::Data, &TPicture::SetData)
                                     .Build();
  return info;
}

namespace {

gfx::Bitmap Decode(std::span<const std::uint8_t> data) {
  // Data shorter than two bytes matches neither signature and reaches the throw.
  if (data.size() >= 2 && data[0] == 0xFF && data[1] == 0xD8) return gfx::decodeJpeg(data);
  if (data.size() >= 2 && data[0] == 'B' && data[1] == 'M') return gfx::decodeBmp(data);
  throw EInvalidGraphic("picture data is neither JPEG nor BMP");
}

}  // namespace

void TPicture::SetData(std::span<const std::uint8_t> data) {
  gfx::Bitmap decoded;
  if (!data.empty()) {
    // Decoding happens before any member changes, so both decoder errors and the unknown-format
    // throw leave `fData` and `fBitmap` as they were.
    try {
      decoded = Decode(data);
    } catch (const gfx::ImageError& e) {
      throw EInvalidGraphic(std::string("picture data cannot be decoded: ") + e.what());
    }
  }
  fData.assign(data.begin(), data.end());
  fBitmap = std::move(decoded);
  // Fires after both members are updated, including when empty data clears the picture.
  if (OnChange) OnChange();
}

}  // namespace dz::fw
