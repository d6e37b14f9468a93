/*
 * Writes files in a temporary directory and checks how text and raw bytes pass between disk and
 * strings. The fixture's own helpers use plain streams, so each direction is tested against bytes
 * the library did not produce or read itself. Text is decoded by its leading mark or, without one,
 * by its content, and is written as little-endian UTF-16 with a mark.
 */
#include "vexo/core/base/text_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/unicode.h"

namespace vexo {
namespace {

class TextFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The directory carries the test's name, so tests of this fixture do not touch each other's
    // files.
    fDir = std::filesystem::temp_directory_path() / ("vexo-text-files-" + std::string(info->name()));
    std::filesystem::create_directories(fDir);
  }
  void TearDown() override { std::filesystem::remove_all(fDir); }

  String PathOf(const std::string& name) const { return rtl::UTF8Decode((fDir / name).string()); }

  String WriteBytes(const std::string& name, const std::string& bytes) const {
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the path is returned.
    std::ofstream(fDir / name, std::ios::binary) << bytes;
    return PathOf(name);
  }

  std::string ReadBytes(const std::string& name) const {
    std::ifstream in(fDir / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  std::filesystem::path fDir;
};

TEST_F(TextFilesTest, FileToStrDecodesByMark) {
  struct Case {
    std::string bytes;
    String expected;
  };
  // Strings with embedded zeros need explicit lengths. Two bytes of the three-byte UTF-8 mark do
  // not count as a mark and are read as ANSI text.
  const Case cases[] = {
      {std::string("\xFF\xFEh\0i\0", 6), u"hi"},
      {std::string("\xFE\xFF\0h\0i", 6), u"hi"},  // big-endian
      {"\xEF\xBB\xBFh\xC3\xA9", u"h\u00E9"},      // UTF-8 without its mark
      {std::string("h\0i\0", 4), u"hi"},          // no mark: little-endian
      {std::string("\xFF\xFEh\0i", 5), u"h"},     // odd trailing byte dropped
      {std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), u"\U0001F600"},
      {"caf\xE9 \x80", u"caf\u00E9 \u20AC"},  // the ANSI code page, 1252
      {"\xEF\xBB", u"\u00EF\u00BB"},
      {"x", u"x"},
      {"\xFF\xFE", u""},
      {"", u""},
  };
  int n = 0;
  for (const auto& c : cases) {
    const String path = WriteBytes("case" + std::to_string(n++), c.bytes);
    EXPECT_EQ(FileToStr(path), c.expected) << ::testing::PrintToString(c.bytes);
  }
}

TEST_F(TextFilesTest, StrtoFileWritesLittleEndianWithMarkAndTruncates) {
  // The old content is longer than the new 12 bytes, so a missing truncation would show.
  const String path = WriteBytes("out.txt", "a much longer previous content");
  const String text = String(u"h\u20AC") + u'\0' + u"\U0001F600";
  StrtoFile(text, path);
  // Two bytes each for the mark, "h", the euro sign and the embedded zero, then four for the
  // surrogate pair.
  EXPECT_EQ(ReadBytes("out.txt"), std::string("\xFF\xFEh\0\xAC\x20\0\0\x3D\xD8\x00\xDE", 12));
  EXPECT_EQ(FileToStr(path), text);
}

TEST_F(TextFilesTest, ByteStringsGoThroughUnchanged) {
  const std::string bytes("\0\x01\xFE\xFFtext\r\n", 10);
  StrtoFileA(bytes, PathOf("a.bin"));
  EXPECT_EQ(ReadBytes("a.bin"), bytes);
  StrtoFileR(bytes, PathOf("r.bin"));
  EXPECT_EQ(FileToStrA(PathOf("r.bin")), bytes);
}

TEST_F(TextFilesTest, FailuresRaiseFileStreamErrors) {
  EXPECT_THROW(FileToStr(PathOf("missing.txt")), rtl::EFOpenError);
  EXPECT_THROW(FileToStrA(PathOf("missing.txt")), rtl::EFOpenError);
  EXPECT_THROW(StrtoFile(u"x", PathOf("no-such-dir/x.txt")), rtl::EFCreateError);
  EXPECT_THROW(StrtoFileA("x", PathOf("no-such-dir/x.txt")), rtl::EFCreateError);
}

}  // namespace
}  // namespace vexo
