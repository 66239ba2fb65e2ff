/*
 * Reads and writes the skin archive container. load decompresses a skin file and passes the bytes
 * to loadArchive, which checks the header, the name list and the size table in turn, and stores
 * nothing until every check has passed. It then keeps the version, the lowercased names,
 * cumulative offsets and its own copy of the body area. body, entry and entryContaining return
 * spans into that copy. buildSkinArchive writes the same layout, uncompressed.
 */
#include "skin/skin_read.h"

#include <algorithm>
#include <cstring>

#include "platform/gfx/utf8.h"
#include "skin/lzh.h"
#include "skin/skin_error.h"

namespace dz::skin {
namespace {

// Little-endian signed 32-bit value at `at`; bytes past the end read as zero.
std::int32_t readInt32(std::span<const std::uint8_t> bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t k = 0; k < 4; ++k)
    if (at + k < bytes.size()) v |= std::uint32_t(bytes[at + k]) << (8 * k);
  // A set top bit gives a negative result, so FF FF FF FF reads as -1, which loadArchive rejects
  // as a length or size.
  return std::int32_t(v);
}

// Lowest byte first, so 40000 (0x9C40) is written as 40 9C 00 00.
void appendInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
  const std::uint32_t v = std::uint32_t(value);
  for (int k = 0; k < 4; ++k) out.push_back(std::uint8_t(v >> (8 * k)));
}

// Linear search of kArchiveVersions; nullptr for any value not listed, including the 0 an empty
// archive reads as.
const ArchiveVersion* findVersion(std::int32_t version) {
  for (const ArchiveVersion& v : kArchiveVersions)
    if (v.version == version) return &v;
  return nullptr;
}

// Lines separated by CR LF, CR or LF; a break after the last line adds no line.
std::vector<std::string> splitNameList(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    // With no break left, find_first_of gives npos and min clamps it to the end; "a\n\nb" yields
    // "a", "" and "b", so an empty line becomes an empty name.
    const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    lines.emplace_back(text.substr(start, end - start));
    start = end;
    if (start < text.size() && text[start] == '\r') ++start;
    if (start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

}  // namespace

// Only A to Z change, so non-ASCII bytes such as UTF-8 letters keep their case.
std::string asciiLower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

void TSkinReader::load(std::span<const std::uint8_t> skinFile) {
  const std::vector<std::uint8_t> archive = decompressWholeSkinFile(skinFile);
  loadArchive(archive);
}

void TSkinReader::loadArchive(std::span<const std::uint8_t> archive) {
  // An empty archive reads as version 0, an older skin; a few bytes are a damaged one.
  if (!archive.empty() && archive.size() < 16)
    throw SkinError("Skin archive of " + std::to_string(archive.size()) + " bytes ends inside its 16-byte header");
  const std::int32_t version = readInt32(archive, 0);
  const ArchiveVersion* known = findVersion(version);
  if (!known) throw OlderSkinError();

  // Names start after the 16-byte header and the version's extra block, e.g. 16 + 256 = 272 for
  // version 30000.
  const std::size_t namesAt = 16 + std::size_t(known->extraSize);
  if (archive.size() < namesAt)
    throw SkinError("Skin archive of " + std::to_string(archive.size()) + " bytes ends inside its " +
                    std::to_string(namesAt) + "-byte header");
  const std::int32_t nameListLength = readInt32(archive, 4);
  // The check above guarantees namesAt <= size, so this subtraction cannot wrap.
  if (nameListLength < 0 || std::size_t(nameListLength) > archive.size() - namesAt)
    throw SkinError("Skin archive name list of " + std::to_string(nameListLength) +
                    " bytes does not fit the archive");

  const auto nameBytes = archive.subspan(namesAt, std::size_t(nameListLength));
  // Names are lowercased here, once; entry lowercases only its argument and relies on this.
  std::vector<std::string> names =
      splitNameList(asciiLower(std::string_view(reinterpret_cast<const char*>(nameBytes.data()), nameBytes.size())));

  const std::size_t sizesAt = namesAt + nameBytes.size();
  // Dividing the remaining bytes by 4 avoids computing 4 * names.size(), which could overflow.
  if (names.size() > (archive.size() - sizesAt) / 4)
    throw SkinError("Skin archive sizes of " + std::to_string(names.size()) + " entries do not fit the archive");
  const std::size_t bodyAt = sizesAt + 4 * names.size();
  const std::size_t bodySize = archive.size() - bodyAt;

  // offsets[i]..offsets[i+1] bounds entry i; sizes 10, 0, 5 give 0, 10, 10, 15. Bytes after the
  // last offset are copied but no entry reaches them.
  std::vector<std::size_t> offsets{0};
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::int32_t size = readInt32(archive, sizesAt + 4 * i);
    // offsets.back() never exceeds bodySize, so the room left never wraps.
    if (size < 0 || std::size_t(size) > bodySize - offsets.back())
      throw SkinError("Skin archive entry \"" + gfx::printableText(names[i]) + "\" of " + std::to_string(size) +
                      " bytes does not fit the archive");
    offsets.push_back(offsets.back() + std::size_t(size));
  }

  // Members change only here, after every throw point, which keeps the reader unchanged on
  // failure.
  version_ = version;
  names_ = std::move(names);
  offsets_ = std::move(offsets);
  body_.assign(archive.begin() + std::ptrdiff_t(bodyAt), archive.end());
}

std::span<const std::uint8_t> TSkinReader::body(std::size_t index) const {
  // An out-of-range index gives an empty span, the same as a zero-size entry.
  if (index >= names_.size()) return {};
  return std::span<const std::uint8_t>(body_).subspan(offsets_[index], offsets_[index + 1] - offsets_[index]);
}

std::span<const std::uint8_t> TSkinReader::entry(std::string_view name) const {
  const std::string wanted = asciiLower(name);
  // With duplicate names, the first one wins.
  const auto it = std::find(names_.begin(), names_.end(), wanted);
  return it == names_.end() ? std::span<const std::uint8_t>() : body(std::size_t(it - names_.begin()));
}

std::optional<TSkinReader::Found> TSkinReader::entryContaining(std::string_view part) const {
  for (std::size_t i = 0; i < names_.size(); ++i)
    if (names_[i].find(part) != std::string::npos) return Found{names_[i], body(i)};
  return std::nullopt;
}

std::vector<std::uint8_t> buildSkinArchive(const std::vector<ArchiveEntry>& entries) {
  std::string nameList;
  for (const ArchiveEntry& e : entries) {
    // A line break would split the name into two names when read back.
    if (e.name.find_first_of("\r\n") != std::string::npos)
      throw SkinError("Skin archive entry name \"" + gfx::printableText(e.name) + "\" contains a line break");
    nameList += e.name + "\r\n";
  }
  std::size_t total = nameList.size();
  for (const ArchiveEntry& e : entries) total += e.body.size() + 4;
  if (total > std::size_t(kMaxDecompressedSize))
    throw SkinError("Skin archive of " + std::to_string(total) + " bytes exceeds the limit of " +
                    std::to_string(kMaxDecompressedSize) + " bytes");

  const ArchiveVersion* version = findVersion(kArchiveVersionWritten);
  std::vector<std::uint8_t> out;
  appendInt32(out, version->version);
  appendInt32(out, std::int32_t(nameList.size()));
  // Zero-fills the 8 unused bytes and the extra block; for version 40000 that is 16 + 80 = 96
  // header bytes.
  out.resize(16 + std::size_t(version->extraSize), 0);
  out.insert(out.end(), nameList.begin(), nameList.end());
  // All sizes come before all bodies, the order in which loadArchive reads them.
  for (const ArchiveEntry& e : entries) appendInt32(out, std::int32_t(e.body.size()));
  for (const ArchiveEntry& e : entries) out.insert(out.end(), e.body.begin(), e.body.end());
  return out;
}

}  // namespace dz::skin
