/*
 * Tests reading and writing XML through real files, with attention to encodings and byte-order
 * marks. Each test works in a temporary directory of its own, made before it and removed after it.
 * The helpers write and read raw bytes in binary mode, so the tests decide exactly what is on disk
 * and see exactly what was saved.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "vexo/core/xml/xml_node.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/unicode.h"

namespace vexo {
namespace {

class XmlFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* Info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test's name and the process id keep tests that run at the same time out of each other's
    // directories.
    fDir = std::filesystem::temp_directory_path() /
           ("vexo-xml-files-" + std::string(Info->name()) + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(fDir);
  }
  void TearDown() override { std::filesystem::remove_all(fDir); }

  String WriteBytes(const std::string& Name, const std::string& Bytes) const {
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the caller opens the path.
    std::ofstream(fDir / Name, std::ios::binary) << Bytes;
    return PathOf(Name);
  }
  std::string ReadBytes(const std::string& Name) const {
    std::ifstream In(fDir / Name, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), {}};
  }
  String PathOf(const std::string& Name) const { return rtl::UTF8Decode((fDir / Name).string()); }

  std::filesystem::path fDir;
};

std::string XmlFilesUTF16(std::u16string_view Text, bool BigEndian) {
  std::string Bytes;
  for (Char c : Text) {
    const char Low = static_cast<char>(c & 0xFF);
    const char High = static_cast<char>(c >> 8);
    Bytes += BigEndian ? std::string{High, Low} : std::string{Low, High};
  }
  return Bytes;
}

TEST_F(XmlFilesTest, DetectsTheEncoding) {
  const String Doc = u"<a t=\"\u00e9\">\u20ac\u4e2d</a>";
  const String Expected = u"<a t=\"\u00e9\">\u20ac\u4e2d</a>";
  const std::string UTF8 = rtl::UTF8Encode(Doc);
  const struct {
    const char* Name;
    std::string Bytes;
    THtmlEncoding Encoding;
    String Code;
  } cases[] = {
      {"utf8-mark", "\xEF\xBB\xBF" + UTF8, heDefault, Expected},
      {"utf8-mark-ansi", "\xEF\xBB\xBF" + UTF8, heANSI, Expected},
      {"utf8-named", UTF8, heUTF8, Expected},
      {"utf8-named-mark", "\xEF\xBB\xBF" + UTF8, heUTF8, Expected},
      {"utf16le-mark", "\xFF\xFE" + XmlFilesUTF16(Doc, false), heDefault, Expected},
      {"utf16be-mark", "\xFE\xFF" + XmlFilesUTF16(Doc, true), heDefault, Expected},
      {"utf16le-named", XmlFilesUTF16(Doc, false), heUTF16, Expected},
      // A first byte 0 reads the whole file as UTF-16LE; text before the root is dropped.
      {"utf16le-zero", XmlFilesUTF16(u"\u0100" + Doc, false), heDefault, Expected},
      // An odd last byte is ignored.
      {"utf16le-odd", "\xFF\xFE" + XmlFilesUTF16(Doc, false) + "\x41", heDefault, Expected},
      {"ansi", "<a t=\"\xE9\">\x80</a>", heDefault, u"<a t=\"\u00e9\">\u20ac</a>"},
      // Without a mark, UTF-8 read as ANSI gives the bytes' characters.
      {"utf8-unnamed", rtl::UTF8Encode(u"<a>\u00e9</a>"), heDefault, u"<a>\u00c3\u00a9</a>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const String Path = WriteBytes(c.Name, c.Bytes);
    EXPECT_EQ(rtl::UTF8Encode(THtXMLNode::CreateFromFile(Path, c.Encoding)->Code()), rtl::UTF8Encode(c.Code));
  }
}

TEST_F(XmlFilesTest, RejectsFilesTooShortAndMissing) {
  // Two bytes are too few for a file to be accepted, and the error names the path. A file that
  // cannot be opened raises a different exception, checked at the end.
  const String Path = WriteBytes("short.xml", "<a");
  try {
    THtXMLNode::CreateFromFile(Path);
    ADD_FAILURE() << "a two-byte file was read";
  } catch (const EHtXML& E) {
    EXPECT_EQ(E.Message(), u"Incorrect XML file " + Path);
  }
  EXPECT_THROW(THtXMLNode::CreateFromFile(PathOf("missing.xml")), rtl::EFOpenError);
}

TEST_F(XmlFilesTest, SavesInEachForm) {
  const THtXMLNode Node(u"<?pi?><a t=\"\u00e9\"><b>\u20ac\u03a9</b></a>");
  Node.SaveToFileUTF8(PathOf("utf8.xml"));
  // Both UTF-8 forms start with the mark EF BB BF, while the ANSI form has none.
  EXPECT_EQ(ReadBytes("utf8.xml"), "\xEF\xBB\xBF" + Node.UTF8Code(true));
  Node.SaveToFileUTF8Format(PathOf("formatted.xml"));
  EXPECT_EQ(ReadBytes("formatted.xml"), "\xEF\xBB\xBF" + Node.UTF8FormattedCode(true));
  // The system code page (1252) has no omega: it is lost.
  Node.SaveToFileANSI(PathOf("ansi.xml"));
  // The euro sign has a place in the code page, byte 80, and so survives; the omega is replaced by
  // a question mark.
  EXPECT_EQ(ReadBytes("ansi.xml"), "<?pi?>\r\n<a t=\"\xE9\"><b>\x80?</b></a>");
  // Reading back drops the blank text added by the indentation, so the formatted file gives the
  // same tree as the plain one.
  for (const char* Name : {"utf8.xml", "formatted.xml"})
    EXPECT_EQ(THtXMLNode::CreateFromFile(PathOf(Name))->UTF8Code(false), Node.UTF8Code(false));
}

}  // namespace
}  // namespace vexo
