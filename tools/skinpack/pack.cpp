#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "platform/gfx/utf8.h"
#include "skin/lzh.h"
#include "skin/skin_error.h"
#include "skin/skin_read.h"
#include "tools/skinpack/commands.h"

namespace dz::skinpack {
namespace fs = std::filesystem;
using gfx::printableText;

namespace {

std::ifstream openInput(const std::string& path) {
  std::error_code error;
  if (fs::is_directory(path, error)) throw std::runtime_error(printableText(path) + " is a folder, not a file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + printableText(path));
  return in;
}

// The skin file of `from` written to `to` as it is read: the input's size does not matter to
// the memory it takes.
void compressFile(const std::string& from, const std::string& to) {
  std::ifstream in = openInput(from);
  StagedFile out(to);
  try {
    skin::compressSkinFile(in, out.stream());
  } catch (const skin::ElzhException& e) {
    if (in.bad()) throw std::runtime_error("cannot read " + printableText(from));
    if (!out.stream()) throw std::runtime_error("cannot write " + printableText(to));
    throw std::runtime_error(printableText(from) + ": " + e.what());
  }
  out.commit();
}

}  // namespace

StagedFile::StagedFile(const std::string& path) : path_(path) {
  std::error_code error;
  if (fs::exists(path, error) && !fs::is_regular_file(path, error))
    throw std::runtime_error("cannot write " + printableText(path) + ": it is not a file");
  // A name no file has yet, beside the target so that the rename stays on its file system.
  std::string name = path + ".XXXXXX";
  const int fd = ::mkstemp(name.data());
  if (fd < 0) throw std::runtime_error("cannot write " + printableText(path) + ": " + std::strerror(errno));
  // mkstemp makes the file private; give it the permissions a newly written file gets.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  ::close(fd);
  temporary_ = std::move(name);
  out_.open(temporary_, std::ios::binary | std::ios::trunc);
  if (!out_) {
    fs::remove(temporary_, error);
    throw std::runtime_error("cannot write " + printableText(path));
  }
}

StagedFile::~StagedFile() {
  if (committed_) return;
  out_.close();
  std::error_code error;
  fs::remove(temporary_, error);
}

void StagedFile::commit() {
  out_.close();
  if (!out_) throw std::runtime_error("cannot write " + printableText(path_));
  std::error_code error;
  fs::rename(temporary_, path_, error);
  if (error) throw std::runtime_error("cannot write " + printableText(path_) + ": " + error.message());
  committed_ = true;
}

std::vector<std::uint8_t> readFile(const std::string& path) {
  std::ifstream in = openInput(path);
  std::vector<std::uint8_t> bytes;
  try {
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::exception&) {
    throw std::runtime_error("cannot read " + printableText(path));
  }
  if (in.bad()) throw std::runtime_error("cannot read " + printableText(path));
  return bytes;
}

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  StagedFile out(path);
  out.stream().write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  out.commit();
}

skin::SkinElements buildElements(const std::string& path, const skin::TSkinReader& reader) {
  try {
    return skin::buildSkinElements(reader);
  } catch (const skin::SkinError& e) {
    throw std::runtime_error(printableText(path) + ": " + e.what());
  }
}

skin::TSkinReader readSkinFile(const std::string& path) {
  const std::vector<std::uint8_t> file = readFile(path);
  skin::TSkinReader reader;
  try {
    reader.load(file);
  } catch (const skin::SkinError& e) {
    throw std::runtime_error(printableText(path) + ": " + e.what());
  }
  return reader;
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

// Every entry is written, or none: each goes to a temporary file first, and only when all are
// written do they take their names; on failure the temporary files and a folder made for them
// are removed again.
void unpack(const Args& args) {
  const skin::TSkinReader reader = readSkinFile(args[0]);
  for (const std::string& name : reader.names()) {
    // Entry names come from the file: only plain file names are written.
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos)
      throw std::runtime_error(printableText(args[0]) + ": entry name \"" + printableText(name) +
                               "\" is not a plain file name");
  }
  const fs::path dir = args[1];
  std::error_code error;
  const bool madeFolder = fs::create_directories(dir, error);
  if (error) throw std::runtime_error("cannot make the folder " + printableText(dir.string()) + ": " + error.message());
  std::vector<std::unique_ptr<StagedFile>> staged;
  try {
    for (std::size_t i = 0; i < reader.names().size(); ++i) {
      const auto body = reader.body(i);
      staged.push_back(std::make_unique<StagedFile>((dir / reader.names()[i]).string()));
      staged.back()->stream().write(reinterpret_cast<const char*>(body.data()), std::streamsize(body.size()));
    }
    for (const auto& file : staged) file->commit();
  } catch (...) {
    staged.clear();
    if (madeFolder) fs::remove_all(dir, error);
    throw;
  }
}

void lzh(const Args& args) {
  if (args[0] == "c") compressFile(args[1], args[2]);
  else if (args[0] == "d") writeFile(args[2], skin::decompressSkinFile(readFile(args[1])));
  else throw std::runtime_error("the mode is c (compress) or d (decompress), not \"" + printableText(args[0]) + "\"");
}

}  // namespace dz::skinpack
