#pragma once
// The subcommands of skinpack. Each takes its arguments (after the subcommand name), writes its
// output, and throws std::exception with a message fit for the user on failure.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "skin/skin_loader.h"
#include "skin/skin_read.h"

namespace dz::skinpack {

using Args = std::vector<std::string>;

void pack(const Args& args);    // DIR OUT
void unpack(const Args& args);  // FILE DIR
void list(const Args& args);    // FILE
void lzh(const Args& args);     // c|d IN OUT
void sheet(const Args& args);   // FILE OUT.png

// File helpers shared by the commands.
std::vector<std::uint8_t> readFile(const std::string& path);
// Writes through a StagedFile: on failure nothing is left at `path`.
void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

// A file written under a temporary name beside its own and renamed to it only when whole, so
// that a failure leaves no half-written file behind (nor the temporary one).
class StagedFile {
 public:
  // Throws when `path` names something other than a file or the temporary file cannot be made.
  explicit StagedFile(const std::string& path);
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  std::ostream& stream() { return out_; }
  // Closes the file and gives it its name; throws when writing failed.
  void commit();

 private:
  std::string path_;
  std::string temporary_;
  std::ofstream out_;
  bool committed_ = false;
};
// The archive of a skin file; a damaged file is reported with its name.
skin::TSkinReader readSkinFile(const std::string& path);
// The elements the archive of that file builds, reported the same way.
skin::SkinElements buildElements(const std::string& path, const skin::TSkinReader& reader);

}  // namespace dz::skinpack
