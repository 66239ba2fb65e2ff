/*
 * Tests TSkinReader on archives laid out byte by byte and on archives made by buildSkinArchive.
 * handArchive writes each 32-bit field little-endian: the version, the name-list length, filler up
 * to 16 plus the version's extra-block size, the line-broken names, one size per given number,
 * then the bodies back to back. Archives go either straight to loadArchive or through
 * compressSkinFile and then load. The cases cover how names are split and lowercased, how entries
 * are looked up, how unknown versions are refused with OlderSkinError, and which SkinError
 * messages cut or inconsistent input gives; a failed load must leave an already loaded reader as
 * it was.
 */
#include "skin/skin_read.h"

#include <gtest/gtest.h>

#include <string>

#include "skin/lzh.h"
#include "skin/skin_error.h"

namespace dz::skin {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(std::string_view s) { return Bytes(s.begin(), s.end()); }
std::string textOf(std::span<const std::uint8_t> b) { return std::string(b.begin(), b.end()); }

// Writes the lowest byte first through an unsigned cast. So 40000 (0x9C40) becomes 40 9C 00 00,
// and -1 becomes four FF bytes; the 3-byte archive in the damaged-file test is the first three of
// these bytes for 40000.
void put32(Bytes& out, std::int32_t v) {
  for (int k = 0; k < 4; ++k) out.push_back(std::uint8_t(std::uint32_t(v) >> (8 * k)));
}

// An archive laid out by hand: header, extra block of `extra` bytes, name list, sizes, bodies.
Bytes handArchive(std::int32_t version, int extra, std::string_view names, const std::vector<std::int32_t>& sizes,
                  std::string_view bodies) {
  Bytes a;
  put32(a, version);
  put32(a, std::int32_t(names.size()));
  // This only appends, since 8 bytes are already written. The filler covers offsets 8 up to 15 +
  // extra, so with extra 80 the names start at offset 96, the header size named in the truncation
  // message below.
  a.resize(16 + std::size_t(extra), 0xEE);  // the unused bytes may hold anything
  a.insert(a.end(), names.begin(), names.end());
  // The count of sizes comes from the caller, not from the names, so tests can build archives
  // whose sizes run short.
  for (std::int32_t s : sizes) put32(a, s);
  a.insert(a.end(), bodies.begin(), bodies.end());
  return a;
}

TEST(SkinReader, ReadsEveryKnownVersionWithItsExtraBlock) {
  // Each version is built with its own extra-block size, so the name list sits at the offset that
  // version's header ends at.
  for (const ArchiveVersion& v : kArchiveVersions) {
    TSkinReader r;
    // Sizes 3 and 2 split the five body bytes into "abc" and "de", and the mixed-case names come
    // back lowercased.
    r.loadArchive(handArchive(v.version, v.extraSize, "One.BMP\r\nskin.INI\r\n", {3, 2}, "abcde"));
    EXPECT_EQ(r.version(), v.version);
    // ASSERT ends the whole test on a mismatch, so later versions are not tried; the streamed
    // version names the one that failed.
    ASSERT_EQ(r.names(), (std::vector<std::string>{"one.bmp", "skin.ini"})) << v.version;
    EXPECT_EQ(textOf(r.entry("one.bmp")), "abc");
    EXPECT_EQ(textOf(r.entry("SKIN.ini")), "de");  // looked up lowercased
  }
}

TEST(SkinReader, NameListLines) {
  struct Case {
    std::string_view names;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"a\r\nb", {"a", "b"}},             // no break after the last name
      {"a\r\nb\r\n", {"a", "b"}},         // a final break adds no entry
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},  // an empty line in between is an entry
      {"a\nb\rc", {"a", "b", "c"}},       // lone LF and CR break too
      {"", {}},
  };
  for (const Case& c : cases) {
    TSkinReader r;
    // One zero size per expected entry and no bodies. The entry count follows the split name list,
    // so the sizes must match it or the archive fails with the "sizes do not fit" error.
    r.loadArchive(handArchive(40000, 80, c.names, std::vector<std::int32_t>(c.expected.size(), 0), ""));
    EXPECT_EQ(r.names(), c.expected) << c.names;
  }
}

TEST(SkinReader, FindsEntriesByNameAndByPartOfName) {
  TSkinReader r;
  // Sizes 1, 2 and 3 cut "TDDXXX" into T, DD and XXX in name order.
  r.loadArchive(handArchive(40000, 80, "top.bmp\r\ndedozo.ini\r\nx.ini\r\n", {1, 2, 3}, "TDDXXX"));
  EXPECT_EQ(textOf(r.entry("top.bmp")), "T");
  // A missing name gives an empty body, not an exception, so an empty result alone cannot tell a
  // missing entry from an empty one.
  EXPECT_TRUE(r.entry("missing.bmp").empty());
  // Matches on a substring and returns the first match in list order, so x.ini is never reached
  // here.
  const auto found = r.entryContaining(".ini");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->name, "dedozo.ini");  // the first one
  EXPECT_EQ(textOf(found->body), "DD");
  EXPECT_FALSE(r.entryContaining(".png"));
  // Bytes after the last entry are kept but belong to no entry.
  TSkinReader extra;
  // One size of 1 over ten body bytes: the entry gets "A", and the nine trailing bytes do not make
  // the load fail.
  extra.loadArchive(handArchive(40000, 80, "a\r\n", {1}, "A-trailing"));
  EXPECT_EQ(textOf(extra.entry("a")), "A");
}

TEST(SkinReader, WrittenArchivesReadBack) {
  // A mixed-case name, a body holding a line break and an empty body must all round-trip.
  const std::vector<ArchiveEntry> entries = {{"B.bmp", bytesOf("bitmap")}, {"d.ini", bytesOf("[x]\r\na=1")}, {"empty", {}}};
  TSkinReader r;
  // The archive is written, compressed and then read through load, which undoes the compression
  // before parsing.
  r.load(compressSkinFile(buildSkinArchive(entries)));
  // The writer stamps version 40000, one of the accepted versions.
  EXPECT_EQ(r.version(), 40000);
  EXPECT_EQ(r.names(), (std::vector<std::string>{"b.bmp", "d.ini", "empty"}));
  EXPECT_EQ(textOf(r.body(0)), "bitmap");
  EXPECT_EQ(textOf(r.body(1)), "[x]\r\na=1");
  EXPECT_TRUE(r.body(2).empty());
  // A name with a line break would read back as two names, so the writer refuses it.
  EXPECT_THROW(buildSkinArchive({{"bad\nname", {}}}), SkinError);
}

TEST(SkinReader, UnknownVersionsGiveTheOlderSkinMessage) {
  const Bytes archives[] = {
      {},                                       // announced size 0: the version reads as 0
      handArchive(10000, 0, "", {}, ""),        // an older format
      handArchive(40001, 80, "a\r\n", {0}, ""),  // not one of the five
  };
  // Only OlderSkinError is caught. Any other SkinError escapes the loop and fails the test, so
  // even the empty archive must count as an older version rather than a damaged one.
  for (const Bytes& a : archives) {
    try {
      TSkinReader r;
      r.load(compressSkinFile(a));
      ADD_FAILURE() << "accepted an archive of " << a.size() << " bytes";
    } catch (const OlderSkinError& e) {
      EXPECT_STREQ(e.what(), "This is Older Skin File\rPlease update to new version !");
    }
  }
}

TEST(SkinReader, CutAndTinySkinFilesAreDamagedNotOlder) {
  // A sound compressed file with bodies of 600 and 400 bytes, cut short in the cases below;
  // loading it whole at the end shows the failures come from the cuts.
  const Bytes whole = compressSkinFile(handArchive(40000, 80, "a.bmp\r\nskin.ini\r\n", {600, 400}, std::string(1000, 'x')));
  struct Case {
    const char* name;
    Bytes file;
    const char* message;
  };
  // The 3-byte archive begins with the first bytes of version 40000, yet it must be reported as
  // too short for its header rather than as an older skin.
  const Case cases[] = {
      {"the size field alone", Bytes(whole.begin(), whole.begin() + 4), "damaged skin file"},
      {"cut after a few bytes", Bytes(whole.begin(), whole.begin() + 12), "damaged skin file"},
      {"cut short of its end", Bytes(whole.begin(), whole.end() - 3), "damaged skin file"},
      {"an archive of 3 bytes", compressSkinFile(Bytes{0x40, 0x9C, 0x00}), "3 bytes ends inside its 16-byte header"},
      {"an empty file", Bytes{}, "shorter than its 4-byte size field"},
  };
  for (const Case& c : cases) {
    try {
      TSkinReader r;
      r.load(c.file);
      ADD_FAILURE() << c.name << " was accepted";
    } catch (const OlderSkinError&) {
      ADD_FAILURE() << c.name << " was reported as an older skin";
    } catch (const SkinError& e) {
      // Only part of the message is required, so the wording around it may change.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
    }
  }
  TSkinReader r;
  EXPECT_NO_THROW(r.load(whole));
}

TEST(SkinReader, ArchivesThatDoNotFitTheirBytesFailCleanly) {
  struct Case {
    const char* name;
    Bytes archive;
    const char* message;
  };
  // Cut to 50 bytes, short of the 96 bytes that version 40000 needs with its 80-byte extra block.
  Bytes header = handArchive(40000, 80, "", {}, "");
  header.resize(50);
  // The name list length field (offset 4) overwritten.
  const auto withNameListLength = [](std::int32_t length) {
    // The base archive has a 3-byte name list and one zero size, 103 bytes in all, so a length of
    // 200 overshoots it and -3 is below zero.
    Bytes a = handArchive(40000, 80, "a\r\n", {0}, "");
    Bytes field;
    put32(field, length);
    std::copy(field.begin(), field.end(), a.begin() + 4);
    return a;
  };
  // Two names need 8 bytes of sizes but only 4 are given. Sizes 2 and 2 need four body bytes and
  // "xyz" has three, so entry a fits and b fails.
  const Case cases[] = {
      {"truncated header", header, "ends inside its 96-byte header"},
      {"name list too long", withNameListLength(200), "name list of 200 bytes does not fit"},
      {"negative name list", withNameListLength(-3), "name list of -3 bytes does not fit"},
      {"sizes missing", handArchive(40000, 80, "a\r\nb\r\n", {1}, ""), "sizes of 2 entries do not fit"},
      {"negative size", handArchive(40000, 80, "a\r\n", {-1}, "xyz"), "entry \"a\" of -1 bytes"},
      {"bodies too short", handArchive(40000, 80, "a\r\nb\r\n", {2, 2}, "xyz"), "entry \"b\" of 2 bytes"},
  };
  for (const Case& c : cases) {
    TSkinReader r;
    // A good archive is loaded first so the check at the end can show that a failed load changes
    // nothing.
    r.loadArchive(handArchive(40000, 80, "kept\r\n", {1}, "k"));
    try {
      r.loadArchive(c.archive);
      ADD_FAILURE() << c.name << " was accepted";
    } catch (const OlderSkinError&) {
      ADD_FAILURE() << c.name << " was reported as an older skin";
    } catch (const SkinError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
    }
    EXPECT_EQ(r.names(), std::vector<std::string>{"kept"}) << c.name << " changed the reader";
  }
}

}  // namespace
}  // namespace dz::skin
