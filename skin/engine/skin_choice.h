#pragma once
// The skin chosen at start-up from outside the layouts: a skin file to use instead of the
// stored one, or no skinning at all.
#include <optional>
#include <string>

namespace dz::fw {
class TApplication;
}

namespace dz::skin {

struct SkinChoice {
  std::optional<std::string> file;  // a skin file to load instead of the stored skin
  bool off = false;                 // no window is skinned
};

// Applies the choice to the application's main skin component (once its layout is read, before
// the windows are shown). Returns an empty text when it took effect, else one line saying why
// not: then the stored skin stays in use.
std::string applySkinChoice(fw::TApplication& application, const SkinChoice& choice);

}  // namespace dz::skin
