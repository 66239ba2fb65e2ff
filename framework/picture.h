#pragma once
// TPicture: a picture kept as its encoded file (JPEG or BMP), stored in layouts as the binary
// property Data, and decoded once for drawing.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "framework/errors.h"
#include "framework/object.h"
#include "platform/gfx/bitmap.h"

namespace dz::fw {

// Picture data that cannot be decoded.
class EInvalidGraphic : public Exception {
 public:
  using Exception::Exception;
};

class TPicture : public TPersistent {
  DZ_CLASS(TPicture)

 public:
  // The encoded file; empty for no picture.
  const std::vector<std::uint8_t>& Data() const { return fData; }
  // Decodes the file (JPEG or BMP, told apart by their first bytes); EInvalidGraphic for data
  // that is neither or does not decode, leaving the picture as it was. Empty data clears it.
  void SetData(std::span<const std::uint8_t> data);
  void Clear() { SetData({}); }

  bool Empty() const { return fBitmap.isEmpty(); }
  const gfx::Bitmap& Bitmap() const { return fBitmap; }
  int Width() const { return fBitmap.width(); }
  int Height() const { return fBitmap.height(); }

  std::function<void()> OnChange;

 private:
  std::vector<std::uint8_t> fData;
  gfx::Bitmap fBitmap;
};

}  // namespace dz::fw
