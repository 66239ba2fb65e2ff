// picgen OUT.jpg [OUT.png]: draws the game-over picture and writes it as a baseline JPEG of three
// components, and as a PNG copy when a second path is given.
#include <cstdio>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/gfx/jpeg.h"
#include "platform/gfx/png.h"
#include "tools/picgen/festive_picture.h"

namespace {

constexpr int kJpegQuality = 90;

void writeFile(const char* path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error(std::string("cannot write ") + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: picgen OUT.jpg [OUT.png]\n");
    return 2;
  }
  try {
    dz::gfx::FontEngine fonts;
    const dz::gfx::Bitmap picture = dz::picgen::drawFestivePicture(fonts);
    const std::vector<std::uint8_t> jpeg = dz::gfx::encodeJpeg(picture, kJpegQuality);
    // What the dialog will decode must come back at the picture's size.
    const dz::gfx::Bitmap decoded = dz::gfx::decodeJpeg(jpeg);
    if (decoded.size() != picture.size()) {
      std::fprintf(stderr, "picgen: the JPEG decodes to %d×%d\n", decoded.width(), decoded.height());
      return 1;
    }
    writeFile(argv[1], jpeg);
    if (argc == 3) dz::gfx::writePngFile(picture, argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "picgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
