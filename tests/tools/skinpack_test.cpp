// skinpack lzh: compressing streams from the input file to the output file, and every failure
// leaves the output folder as it was.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>

#include "skin/lzh.h"
#include "skin/skin_read.h"
#include "tools/skinpack/commands.h"

namespace dz::skinpack {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A fresh folder per test, removed afterwards.
class SkinpackLzh : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::path(::testing::TempDir()) / ("skinpack_" + std::string(info->name()) + "_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  void write(const std::string& name, const Bytes& bytes) const {
    std::ofstream(path(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  Bytes read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // The message lzh fails with, or "no failure".
  static std::string failure(const Args& args) {
    try {
      lzh(args);
    } catch (const std::exception& e) {
      return e.what();
    }
    return "no failure";
  }

  fs::path dir_;
};

Bytes someBytes(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = i % 7 < 4 ? std::uint8_t('a' + rng() % 3) : std::uint8_t(rng());
  return b;
}

TEST_F(SkinpackLzh, CompressWritesTheSkinFileOfTheInput) {
  const Bytes cases[] = {Bytes{}, Bytes{'s'}, someBytes(1 << 14, 1), someBytes(200001, 2)};
  for (const Bytes& data : cases) {
    write("in", data);
    lzh({"c", path("in"), path("out.skn")});
    EXPECT_EQ(read("out.skn"), skin::compressSkinFile(data)) << data.size() << " bytes";
    lzh({"d", path("out.skn"), path("back")});
    EXPECT_EQ(read("back"), data) << data.size() << " bytes";
  }
  // An existing output is replaced whole.
  write("in", Bytes{'x'});
  lzh({"c", path("in"), path("out.skn")});
  EXPECT_EQ(read("out.skn"), skin::compressSkinFile(Bytes{'x'}));
  EXPECT_EQ(entries(), (std::vector<std::string>{"back", "in", "out.skn"}));
  // Written files get the permissions a new file gets, not the temporary file's private ones.
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(unsigned(fs::status(path("out.skn")).permissions()), 0666u & ~unsigned(mask));
}

// A pipe cannot tell its size beforehand nor go back: the size comes from the bytes read.
TEST_F(SkinpackLzh, CompressReadsFromAPipe) {
  ASSERT_EQ(mkfifo(path("pipe").c_str(), 0600), 0);
  const Bytes data = someBytes(100000, 3);
  std::thread writer([&] { write("pipe", data); });
  lzh({"c", path("pipe"), path("out.skn")});
  writer.join();
  EXPECT_EQ(read("out.skn"), skin::compressSkinFile(data));
}

TEST_F(SkinpackLzh, FailuresNameTheFileAndLeaveNoOutput) {
  write("in", someBytes(50000, 4));
  fs::create_directory(path("folder"));
  struct Case {
    Args args;
    std::string message;
  };
  const Case cases[] = {
      {{"c", path("missing"), path("out")}, "cannot open " + path("missing")},
      {{"c", path("folder"), path("out")}, path("folder") + " is a folder, not a file"},
      // Reading this process's memory from address 0 fails after the file opened.
      {{"c", "/proc/self/mem", path("out")}, "cannot read /proc/self/mem"},
      {{"c", path("in"), path("folder")}, "cannot write " + path("folder") + ": it is not a file"},
      {{"c", path("in"), path("nowhere/out")}, "cannot write " + path("nowhere/out") + ": No such file or directory"},
      {{"x", path("in"), path("out")}, "the mode is c (compress) or d (decompress), not \"x\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(failure(c.args), c.message);
    EXPECT_EQ(entries(), (std::vector<std::string>{"folder", "in"})) << c.message;
  }
}

// Writing fails part way: a file size limit below the output's size makes the writes fail
// with EFBIG (the signal it would raise is ignored meanwhile).
TEST_F(SkinpackLzh, AFailedWriteLeavesNoOutput) {
  write("in", someBytes(300000, 5));
  write("out", Bytes{'o', 'l', 'd'});
  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const sighandler_t savedHandler = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 100000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string message = failure({"c", path("in"), path("out")});
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, savedHandler);
  EXPECT_EQ(message, "cannot write " + path("out"));
  EXPECT_EQ(read("out"), (Bytes{'o', 'l', 'd'}));
  EXPECT_EQ(entries(), (std::vector<std::string>{"in", "out"}));
}

// Unpacking writes every entry or none: an entry that cannot be written leaves no other behind.
TEST_F(SkinpackLzh, UnpackWritesEveryEntryOrNone) {
  const std::vector<skin::ArchiveEntry> archive = {
      {"a.bmp", someBytes(3000, 6)}, {"b.ini", Bytes{'[', 'x', ']'}}, {"c.txt", Bytes{}}};
  write("skin.skn", skin::compressSkinFile(skin::buildSkinArchive(archive)));

  unpack({path("skin.skn"), path("whole")});
  for (const skin::ArchiveEntry& e : archive) EXPECT_EQ(read("whole/" + e.name), e.body) << e.name;
  EXPECT_EQ(std::distance(fs::directory_iterator(path("whole")), fs::directory_iterator()), 3);

  fs::create_directories(path("blocked/b.ini"));
  try {
    unpack({path("skin.skn"), path("blocked")});
    ADD_FAILURE() << "unpacking over a folder named as an entry succeeded";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), "cannot write " + path("blocked/b.ini") + ": it is not a file");
  }
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(path("blocked"))) left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"b.ini"});
}

}  // namespace
}  // namespace dz::skinpack
