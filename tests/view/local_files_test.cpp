// The local-file resolver: which names a document may read, in a folder made for each test.
#include "vexo/view/document/local_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "document_fixture.h"
#include "parse_time_fixture.h"
#include "vexo/rtl/streams.h"

namespace vexo::tests {
namespace {

namespace fs = std::filesystem;

// site/ holds the page and what it may read; beside it, outside the root, a secret.
class LocalFilesTest : public ::testing::Test {
 protected:
  // The process id and the test's name keep parallel runs and tests out of each other's folders.
  void SetUp() override {
    Top = fs::temp_directory_path() / ("vexo-local-files-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that died before TearDown can leave a folder of the same name, and create_symlink and
    // mkfifo below fail on names that already exist.
    fs::remove_all(Top);
    Site = Top / "site";
    fs::create_directories(Site / "sub");
    fs::create_directories(Site / "dir");
    Write(Site / "page.html", "<p>x</p>");
    Write(Site / "style.css", "p {color: red}");
    Write(Site / "sub" / "inner.css", "i {}");
    Write(Top / "secret.css", "secret");
    // The link lies inside site/ but its target does not, so a check of the name alone would let
    // it through.
    fs::create_symlink(Top / "secret.css", Site / "link-out.css");
    fs::create_symlink(Site / "style.css", Site / "link-in.css");
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here. A failed
    // assertion in SetUp also keeps the test body from running.
    ASSERT_EQ(::mkfifo((Site / "fifo.css").c_str(), 0600), 0);
    // Sparse: larger than the cap, yet nothing on disk.
    std::ofstream(Site / "big.css").close();
    // One byte over the cap. resize_file needs an existing file, hence the empty one made just
    // before.
    fs::resize_file(Site / "big.css", static_cast<uintmax_t>(HtMaxLocalFileSize) + 1);
  }
  void TearDown() override { fs::remove_all(Top); }

  // The stream is a temporary, so it is closed and the bytes are in the file when the statement
  // ends. An existing file is replaced, and a std::string may carry zero bytes.
  static void Write(const fs::path& Path, const std::string& Text) {
    std::ofstream(Path, std::ios::binary) << Text;
  }
  static String U(const fs::path& Path) { return rtl::UTF8Decode(Path.string()); }
  // The result depends on the current file and root that Doc has at the time of the call, so tests
  // set those first.
  String Resolve(const String& Url) const { return HtLocalFileName(Doc, Url); }

  fs::path Top;
  fs::path Site;
  THtDocument Doc;
};

TEST_F(LocalFilesTest, NamesResolveInsideTheFolderOfALocalPage) {
  // No host root is set here, so the folder of the page alone bounds what may be read. The page
  // itself is not parsed.
  Doc.SetCurrentFile(U(Site / "page.html"));
  const String style = U(Site / "style.css");
  const String inner = U(Site / "sub" / "inner.css");
  struct Case {
    String Url;
    String Expected;
  };
  const Case cases[] = {
      {u"style.css", style},
      {u"sub/inner.css", inner},
      {u"sub\\inner.css", inner},
      {u"sub/../style.css", style},
      {u"./sub/./inner.css", inner},
      {u"style%2Ecss", style},
      {style, style},
      {u"file://" + style, style},
      {u"file://localhost" + style, style},
      {u"FILE:" + style, style},
      // A link inside the root is followed.
      {u"link-in.css", style},
      {u"../secret.css", u""},
      {u"sub/../../secret.css", u""},
      {U(Top / "secret.css"), u""},
      {u"/etc/passwd", u""},
      {u"file:///etc/passwd", u""},
      {u"file://otherhost" + style, u""},
      {u"link-out.css", u""},
      {u"fifo.css", u""},
      {u"big.css", u""},
      {u"dir", u""},
      {u"missing.css", u""},
      {u"http://h/style.css", u""},
      {u"https://h/style.css", u""},
      {u"//h/style.css", u""},
      {u"\\\\h\\style.css", u""},
      {u"c:/style.css", u""},
      {u"data:text/css,p{}", u""},
      {u"", u""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utf8(Resolve(c.Url)), Utf8(c.Expected)) << Utf8(c.Url);
}

TEST_F(LocalFilesTest, OnlyALocalPageOrTheHostGivesARoot) {
  const String style = U(Site / "style.css");
  struct Case {
    const char* What;
    String CurrentFile;
    String Root;
    String Url;
    String Expected;
  };
  // With neither a current file nor a host root, even the absolute name of an existing file gives
  // nothing. With a host root and no local page, relative names join the root itself:
  // ../secret.css becomes Site/../secret.css and falls outside.
  const Case cases[] = {
      {"parsed from a string", u"", u"", u"style.css", u""},
      {"parsed from a string, absolute", u"", u"", style, u""},
      {"remote page", u"http://h/site/page.html", u"", u"style.css", u""},
      {"remote page, file URL", u"http://h/site/page.html", u"", u"file://" + style, u""},
      {"page as a file URL", u"file://" + U(Site / "page.html"), u"", u"style.css", style},
      {"host root", u"", U(Site), u"style.css", style},
      {"host root, outside", u"", U(Site), u"../secret.css", u""},
      {"host root with a remote page", u"http://h/page.html", U(Site), u"sub/inner.css",
       U(Site / "sub" / "inner.css")},
      // Relative names join the page's folder, which must still lie in the host's root.
      {"host root below the page", U(Site / "page.html"), U(Site / "sub"), u"style.css", u""},
      {"host root below the page, inside", U(Site / "page.html"), U(Site / "sub"), u"sub/inner.css",
       U(Site / "sub" / "inner.css")},
      {"missing host root", u"", U(Top / "none"), u"style.css", u""},
  };
  for (const Case& c : cases) {
    // One document serves all rows, so both values are set each time, empty ones included;
    // otherwise a root from the row before would still apply.
    Doc.SetCurrentFile(c.CurrentFile);
    Doc.SetLocalFileRoot(c.Root);
    EXPECT_EQ(Utf8(Resolve(c.Url)), Utf8(c.Expected)) << c.What;
  }
}

TEST_F(LocalFilesTest, ReadingGivesTheTextOrNothingAtOnce) {
  Doc.SetCurrentFile(U(Site / "page.html"));
  // The length is given because the literal holds zero bytes, and without it the string would end
  // after the p. FF FE marks little-endian UTF-16: 2 bytes of mark and 3 characters of 2 bytes
  // make 8.
  Write(Site / "utf16.css", std::string("\xFF\xFEp\0{\0}\0", 8));
  EXPECT_EQ(HtReadLocalUrl(Doc, u"style.css"), u"p {color: red}");
  EXPECT_EQ(HtReadLocalUrl(Doc, u"utf16.css"), u"p{}");
  // The time covers just the FIFO and the oversized file, the two names where a read could wait or
  // take long. Both must be turned down before any such read.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(HtReadLocalUrl(Doc, u"fifo.css"), u"");
  EXPECT_EQ(HtReadLocalUrl(Doc, u"big.css"), u"");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // The file exists and is not empty, so an empty result can only come from the refusal.
  EXPECT_EQ(HtReadLocalUrl(Doc, u"../secret.css"), u"");
}

// A mark names the encoding; without one, a leading @charset rule written exactly so, then UTF-8
// throughout; a stray byte puts the text in the system page.
TEST_F(LocalFilesTest, TextIsDecodedByMarkCharsetRuleOrUtf8) {
  Doc.SetCurrentFile(U(Site / "page.html"));
  struct Case {
    const char* Bytes;
    String Text;
  };
  // In the third row C2 AB is valid UTF-8 but the lone AB is not, so the whole text is read byte
  // by byte and the earlier pair becomes U+00C2 U+00AB as well. In the fifth row the second blank
  // after @charset keeps the rule from counting, so C3 A9 is one character, U+00E9; in the fourth
  // the exact form makes it two.
  const Case cases[] = {
      {"q{quotes:\"\xC2\xAB\" \"\xE2\x80\x94\"}", u"q{quotes:\"\u00AB\" \"\u2014\"}"},
      {"\xEF\xBB\xBFq{quotes:\"\xC2\xAB\"}", u"q{quotes:\"\u00AB\"}"},
      {"q{quotes:\"\xC2\xAB\" \"\xAB\"}", u"q{quotes:\"\u00C2\u00AB\" \"\u00AB\"}"},
      {"@charset \"ISO-8859-1\";.\xC3\xA9{}", u"@charset \"ISO-8859-1\";.\u00C3\u00A9{}"},
      {"@charset  \"iso-8859-1\";.\xC3\xA9{}", u"@charset  \"iso-8859-1\";.\u00E9{}"},
      {"@charset \"x-unknown\";.\xC3\xA9{}", u"@charset \"x-unknown\";.\u00E9{}"},
  };
  for (const Case& c : cases) {
    // Each row overwrites the same file, so every read has to take the file as it now stands.
    Write(Site / "sheet.css", c.Bytes);
    EXPECT_EQ(Utf8(HtReadLocalUrl(Doc, u"sheet.css")), Utf8(c.Text)) << c.Bytes;
  }
}

// A page that declares a single-byte charset is read in it although its bytes are UTF-8, and so
// is a sheet that names no encoding of its own; a marked sheet stays UTF-8.
TEST_F(LocalFilesTest, ADeclaredSingleBytePageReadsItsUnmarkedSheetsInTheSamePage) {
  // The class is the bytes C3 A9, which the declared charset turns into two characters. The
  // selector in plain.css has the same bytes and must be decoded the same way to match; the one in
  // marked.css becomes the single U+00E9 and must not.
  Write(Site / "page.html",
        "<meta charset=iso-8859-1><link rel=stylesheet href=plain.css><link rel=stylesheet href=marked.css>"
        "<p id=t class=\"\xC3\xA9\">x</p>");
  Write(Site / "plain.css", ".\xC3\xA9 {color: red}");
  Write(Site / "marked.css", "\xEF\xBB\xBF.\xC3\xA9 {color: blue}");
  Doc.LoadfromFile(U(Site / "page.html"));
  EXPECT_EQ(Doc.Encoding, heANSI);
  EXPECT_EQ(Doc.GetElementbyId(u"t")->GetAttribute(u"class"), u"\u00C3\u00A9");
  // Just the red rule is listed, although the blue sheet is linked later and would be here too if
  // its selector matched.
  EXPECT_EQ(MatchedDeclarations(*Doc.Styles, Doc, u"t"), std::vector<String>{u"color:red;"});
}

// The document's own reads go through the resolver: a loaded page reads its sheets, a page from a
// string or a stream reads none.
TEST_F(LocalFilesTest, DocumentsReadSheetsOnlyFromTheirRoot) {
  Write(Site / "page.html",
        "<link rel=stylesheet href=style.css><link rel=stylesheet href=../secret.css><p id=t>x</p>");
  // The secret becomes a valid rule for p, so it would show among the matched declarations if the
  // sheet were read.
  Write(Top / "secret.css", "p {color: blue}");
  Doc.LoadfromFile(U(Site / "page.html"));
  EXPECT_EQ(Doc.CurrentFile(), U(Site / "page.html"));
  EXPECT_EQ(MatchedDeclarations(*Doc.Styles, Doc, u"t"), std::vector<String>{u"color:red;"});

  THtDocument fromString;
  // The link is the absolute name of an existing sheet, so only the lack of a root keeps it from
  // being read.
  fromString.Parse(u"<link rel=stylesheet href=\"" + U(Site / "style.css") + u"\"><p>x</p>");
  EXPECT_TRUE(fromString.Styles->Sections().empty());

  THtDocument fromStream;
  rtl::TMemoryStream stream;
  const std::string page =
      "<link rel=stylesheet href=\"file://" + (Site / "style.css").string() + "\"><p>x</p>";
  stream.WriteBuffer(page.data(), static_cast<int64_t>(page.size()));
  // Writing leaves the position at the end of the stream, and loading has to begin at the first
  // byte.
  stream.SetPosition(0);
  fromStream.LoadfromStream(stream, heUTF8, 0);
  EXPECT_TRUE(fromStream.Styles->Sections().empty());
  // Until the host names a root.
  fromString.SetLocalFileRoot(U(Site));
  // The same document is parsed again. Its relative name now resolves against the host's root,
  // although it still has no file of its own.
  fromString.Parse(u"<link rel=stylesheet href=style.css><p>x</p>");
  EXPECT_EQ(fromString.Styles->Sections().size(), 1u);
}

TEST_F(LocalFilesTest, FontsRegisterOnlyFilesInsideTheRoot) {
  // The content does not matter, since the probe just records which family and file it is asked to
  // register.
  Write(Site / "font.ttf", "not really a font");
  Write(Top / "outside.ttf", "x");
  Write(Site / "page.html",
        "<style>@font-face {font-family: Probe; src: url(font.ttf)}"
        "@font-face {font-family: Outside; src: url(../outside.ttf)}"
        "@font-face {font-family: Remote; src: url(http://h/f.ttf)}</style><p>x</p>");
  const TDocProbeCanvasClass& probe = ProbeCanvasClass();
  // The list belongs to the canvas class and not to the document, so names left by an earlier use
  // are dropped first.
  probe.Fonts.clear();
  THtDocument doc(&probe);
  doc.LoadfromFile(U(Site / "page.html"));
  const std::string font = (Site / "font.ttf").string();
  // Exactly one entry: ../outside.ttf exists but lies above the root, and the http source is not a
  // local file.
  EXPECT_EQ(probe.Fonts, std::vector<std::string>{"Probe " + font});
  // A second parse registers what is new since the first.
  Write(Site / "page2.html", "<style>@font-face {font-family: Second; src: url('sub/../font.ttf')}</style>");
  doc.LoadfromFile(U(Site / "page2.html"));
  // The new family names the same file by a detour and is recorded with the resolved path. Probe
  // is not registered a second time.
  EXPECT_EQ(probe.Fonts, (std::vector<std::string>{"Probe " + font, "Second " + font}));
}

}  // namespace
}  // namespace vexo::tests
