#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "skin/lzh.h"
#include "skin/skin_read.h"
#include "tools/skinpack/commands.h"

namespace dz::skinpack {
namespace fs = std::filesystem;

std::vector<std::uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error("cannot read " + path);
  return bytes;
}

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

void pack(const Args& args) {
  const fs::path dir = args[0];
  if (!fs::is_directory(dir)) throw std::runtime_error(dir.string() + " is not a folder");
  std::vector<fs::path> files;
  int descriptions = 0;
  for (const auto& item : fs::directory_iterator(dir)) {
    if (!item.is_regular_file()) continue;
    const std::string ext = skin::asciiLower(item.path().extension().string());
    if (ext != ".bmp" && ext != ".ini")
      throw std::runtime_error(item.path().string() + " is neither a .bmp nor the .ini description");
    descriptions += ext == ".ini";
    files.push_back(item.path());
  }
  if (descriptions != 1)
    throw std::runtime_error(dir.string() + " must hold exactly one .ini description, it holds " + std::to_string(descriptions));
  // Entries in byte order of their file names, so that the same folder always packs the same.
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
  std::vector<skin::ArchiveEntry> entries;
  for (const fs::path& f : files) entries.push_back({f.filename().string(), readFile(f.string())});
  writeFile(args[1], skin::compressSkinFile(skin::buildSkinArchive(entries)));
}

void unpack(const Args& args) {
  skin::TSkinReader reader;
  reader.load(readFile(args[0]));
  const fs::path dir = args[1];
  fs::create_directories(dir);
  for (std::size_t i = 0; i < reader.names().size(); ++i) {
    const std::string& name = reader.names()[i];
    // Entry names come from the file: only plain file names are written.
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos)
      throw std::runtime_error("entry name \"" + name + "\" is not a plain file name");
    const auto body = reader.body(i);
    writeFile((dir / name).string(), std::vector<std::uint8_t>(body.begin(), body.end()));
  }
}

void lzh(const Args& args) {
  const std::vector<std::uint8_t> in = readFile(args[1]);
  if (args[0] == "c") writeFile(args[2], skin::compressSkinFile(in));
  else if (args[0] == "d") writeFile(args[2], skin::decompressSkinFile(in));
  else throw std::runtime_error("the mode is c (compress) or d (decompress), not \"" + args[0] + "\"");
}

}  // namespace dz::skinpack
