#pragma once
// The errors of reading a skin file. Every failure of decompressing, unpacking or building a
// skin is a SkinError with a message fit to show; the two kinds below are singled out because
// callers treat them specially.
#include <stdexcept>
#include <string>

namespace dz::skin {

struct SkinError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The decompressor's error (bad announced size, stream that cannot be produced).
struct ElzhException : SkinError {
  using SkinError::SkinError;
};

// The text shown when an archive carries a version this reader does not know.
inline constexpr const char* kOlderSkinMessage = "This is Older Skin File\rPlease update to new version !";

// An archive of an unknown version; its message is kOlderSkinMessage, shown to the user as is.
struct OlderSkinError : SkinError {
  OlderSkinError() : SkinError(kOlderSkinMessage) {}
};

}  // namespace dz::skin
