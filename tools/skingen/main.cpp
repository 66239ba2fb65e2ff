// skingen [--dark-frame] OUTDIR: draws the bitmaps of our skin into OUTDIR as 24-bit BMP files;
// with --dark-frame the window frame is the dark one of our second skin.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "platform/gfx/bmp.h"
#include "tools/skingen/pictures.h"

int main(int argc, char** argv) {
  const bool dark = argc == 3 && std::string_view(argv[1]) == "--dark-frame";
  if (argc != 2 && !dark) {
    std::fprintf(stderr, "usage: skingen [--dark-frame] OUTDIR\n");
    return 2;
  }
  try {
    const std::filesystem::path dir = argv[argc - 1];
    std::filesystem::create_directories(dir);
    for (const auto& picture : dz::skingen::skinPictures(dark ? dz::skingen::kDarkFrame : dz::skingen::kLightFrame)) {
      const dz::gfx::Bitmap b = picture.draw();
      if (b.width() != picture.width || b.height() != picture.height) {
        std::fprintf(stderr, "skingen: %s is %d×%d, expected %d×%d\n", picture.file, b.width(), b.height(),
                     picture.width, picture.height);
        return 1;
      }
      const std::vector<std::uint8_t> bytes = dz::gfx::encodeBmp24(b);
      std::ofstream out(dir / picture.file, std::ios::binary);
      out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
      if (!out) {
        std::fprintf(stderr, "skingen: cannot write %s\n", (dir / picture.file).c_str());
        return 1;
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "skingen: %s\n", e.what());
    return 1;
  }
  return 0;
}
