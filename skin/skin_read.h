#pragma once
// The skin archive: a small container of named files (bitmaps and one ini-text description),
// stored LZH-compressed as the skin file.
//
// Layout (little-endian): version (4), name list length L (4), 8 unused bytes, an unused extra
// block whose size depends on the version, L bytes of names (one per line, CR LF), one 32-bit
// size per name, then the entry bodies back to back in name order.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dz::skin {

// The archive versions this reader knows, with the sizes of their extra blocks.
struct ArchiveVersion {
  std::int32_t version;
  int extraSize;
};
inline constexpr ArchiveVersion kArchiveVersions[] = {
    {20000, 0}, {30000, 256}, {40000, 80}, {50000, 48}, {60000, 117}};
inline constexpr std::int32_t kArchiveVersionWritten = 40000;

class TSkinReader {
 public:
  // Decompresses a skin file and reads its archive. Throws ElzhException for a bad size field,
  // OlderSkinError for an unknown version (an empty archive reads as version 0) and SkinError
  // when the name list or the sizes do not fit the bytes. On failure the reader is unchanged.
  void load(std::span<const std::uint8_t> skinFile);
  // The same for an archive that is already decompressed.
  void loadArchive(std::span<const std::uint8_t> archive);

  std::int32_t version() const { return version_; }
  // Entry names, lowercased, in archive order.
  const std::vector<std::string>& names() const { return names_; }
  std::span<const std::uint8_t> body(std::size_t index) const;

  // The body of the first entry named `name` (compared lowercased); empty when there is none.
  std::span<const std::uint8_t> entry(std::string_view name) const;

  struct Found {
    std::string name;
    std::span<const std::uint8_t> body;
  };
  // The first entry whose name contains `part` (case-sensitive against the lowercased names).
  std::optional<Found> entryContaining(std::string_view part) const;

 private:
  std::int32_t version_ = 0;
  std::vector<std::string> names_;
  std::vector<std::size_t> offsets_;  // names_.size() + 1 offsets into body_
  std::vector<std::uint8_t> body_;
};

// One file of an archive to write.
struct ArchiveEntry {
  std::string name;
  std::vector<std::uint8_t> body;
};

// An uncompressed archive of version 40000 (zero extra block) holding `entries` in order.
// Throws SkinError for a name containing a line break or an entry too large for the format.
std::vector<std::uint8_t> buildSkinArchive(const std::vector<ArchiveEntry>& entries);

// ASCII lowercase, as entry names and description keys are compared.
std::string asciiLower(std::string_view s);

}  // namespace dz::skin
