// Saving documents: the text written back, the bytes of every file format, the local copy of what a
// page links to, and files left as they were when a save fails.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "file_fixture.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/scope_exit.h"
#include "vexo/rtl/streams.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/document/document.h"

namespace vexo::tests {
namespace {

namespace fs = std::filesystem;

// The low byte goes first: U+0416 becomes 16 04. A character outside the basic plane is two units
// here and so takes four bytes.
std::string Utf16LE(const std::u16string& Text) {
  std::string bytes;
  for (const char16_t c : Text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

TEST(SaveText, OuterHTMLKeepsTheRootTagDeclarationsAndCharset) {
  THtDocument doc;
  // The unquoted lang comes back in quotes, and the writer puts a CR LF after the doctype.
  doc.Parse(u"<!DOCTYPE html><html lang=de><body><p>x</p></body></html>", heDefault, 0);
  EXPECT_EQ(rtl::UTF8Encode(doc.GetOuterHTML()),
            "<!DOCTYPE html>\r\n<html lang=\"de\"><body><p>x</p></body></html>");
  // One child: the root's tag and attributes are still written.
  THtDocument single;
  single.Parse(u"<html lang=fr><body>y</body></html>", heDefault, 0);
  EXPECT_EQ(rtl::UTF8Encode(single.GetOuterHTML()), "<html lang=\"fr\"><body>y</body></html>");
}

TEST(SaveFiles, BytesOfEveryFormat) {
  const TTempFolder dir;
  THtDocument doc;
  // The writer keeps "Ж" (no entity) and a comment as they are; U+1F600 is a surrogate pair.
  doc.Parse(u"<html><body>\u0416<!--\U0001F600--></body></html>", heDefault, 0);
  const std::u16string text = u"<html><body>\u0416<!--\U0001F600--></body></html>";
  // A known starting point for both fields, compared again after the saves.
  doc.Encoding = heDefault;
  doc.Codepage = 0;

  // heDefault writes UTF-8 with the mark EF BB BF in front.
  doc.SavetoFile(dir.File("a.html"), heDefault);
  EXPECT_EQ(ReadFile(dir.Path() / "a.html"), "\xEF\xBB\xBF" + rtl::UTF8Encode(text));
  doc.SavetoFile(dir.File("u.html"), heUTF16);
  EXPECT_EQ(ReadFile(dir.Path() / "u.html"), Utf16LE(u"\uFEFF" + text));
  // Characters beyond ASCII become decimal references, even inside a comment. The surrogate pair
  // is joined first: U+1F600 is the one number 128512, not two references.
  doc.SaveToFileANSIEncoded(dir.File("e.html"));
  EXPECT_EQ(ReadFile(dir.Path() / "e.html"), "<html><body>&#1046;<!--&#128512;--></body></html>");
  // Code page 1251 holds U+0416 as C6 but has no place for U+1F600, whose two units become a
  // single question mark.
  doc.SaveToFileANSI(dir.File("c.html"), 1251);
  EXPECT_EQ(ReadFile(dir.Path() / "c.html"), "<html><body>\xC6<!--?--></body></html>");
  rtl::TBytesStream stream;
  // The stream receives UTF-16 with its mark although heUTF8 is passed, unlike the file saves,
  // which follow their encoding.
  doc.SavetoStream(stream, heUTF8);
  EXPECT_EQ(std::string(stream.Bytes().begin(), stream.Bytes().end()), Utf16LE(u"\uFEFF" + text));
  // Each save declared its own charset for the call only.
  EXPECT_EQ(doc.Encoding, heDefault);
  EXPECT_EQ(doc.Codepage, 0);

  // iconv reads the code page file as the text.
  const std::string cp1251 = (dir.Path() / "c.html").string();
  FILE* pipe = ::popen(("iconv -f CP1251 -t UTF-8 " + cp1251 + " 2>/dev/null").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  // One byte more than is read, so the buffer ends in a zero; the converted text is far shorter
  // than 255 bytes, and one read takes it whole.
  char buffer[256] = {};
  const size_t n = std::fread(buffer, 1, sizeof buffer - 1, pipe);
  ::pclose(pipe);
  EXPECT_EQ(std::string(buffer, n), "<html><body>\u0416<!--?--></body></html>");
}

TEST(SaveFiles, CharsetDeclaredForEachSave) {
  const TTempFolder dir;
  THtDocument doc;
  // The content names no charset, so whatever the saved files declare was put there by the save.
  doc.Parse(u"<html><head><meta http-equiv=Content-Type content=\"text/html\"></head><body>x</body></html>",
            heDefault, 0);
  const struct {
    const char* File;
    // The saves run in table order on the same document, so a charset declared by an earlier one
    // must not stand in for the next.
    std::function<void()> Save;
    const char* Charset;
  } cases[] = {
      {"8.html", [&] { doc.SaveToFileUTF8(dir.File("8.html")); }, "charset=utf-8"},
      {"16.html", [&] { doc.SavetoFileUnicode(dir.File("16.html")); }, "charset=utf-16"},
      {"a.html", [&] { doc.SaveToFileANSI(dir.File("a.html"), 1250); }, "charset=windows-1250"},
  };
  for (const auto& c : cases) {
    c.Save();
    std::string text = ReadFile(dir.Path() / c.File);
    if (std::string(c.File) == "16.html") {
      std::string narrow;
      // Skips the two bytes of the mark and keeps the low byte of each unit, which is enough
      // because the text is ASCII.
      for (size_t i = 2; i < text.size(); i += 2)
        narrow += text[i];
      text = narrow;
    }
    EXPECT_NE(text.find(c.Charset), std::string::npos) << text;
  }
}

TEST(SaveFiles, DocumentWithoutHtmlIsWrappedAfterTheMark) {
  const TTempFolder dir;
  THtDocument doc;
  // Add returns the node it added, so the text lands inside the paragraph. The document gets no
  // html element, and the save has to supply the tags.
  doc.Add(doc.CreateElement(u"p"))->Add(doc.CreateTextNode(u"x"));
  doc.SavetoFile(dir.File("w.html"), heDefault);
  EXPECT_EQ(ReadFile(dir.Path() / "w.html"), "\xEF\xBB\xBF<html><p>x</p></html>");
}

TEST(SaveFiles, FailedSaveLeavesTheEarlierFile) {
  const TTempFolder dir;
  THtDocument doc;
  doc.Parse(u"<p>first</p>", heDefault, 0);
  doc.SaveToFileUTF8(dir.File("keep.html"));
  const std::string before = ReadFile(dir.Path() / "keep.html");
  // Takes away write permission, so that opening the file for the second save fails.
  fs::permissions(dir.Path() / "keep.html", fs::perms::owner_read);
  // New content, so a save that did touch the file would show in the comparison.
  doc.Parse(u"<p>second</p>", heDefault, 0);
  // Root may write despite the permission bits, so the save would succeed and this part is left
  // out.
  if (::geteuid() != 0) {
    try {
      doc.SaveToFileUTF8(dir.File("keep.html"));
      ADD_FAILURE() << "no exception";
    } catch (const rtl::EFCreateError& e) {
      EXPECT_NE(rtl::UTF8Encode(e.Message()).find("keep.html"), std::string::npos);
    }
    EXPECT_EQ(ReadFile(dir.Path() / "keep.html"), before);
  }
  // A missing folder stops root as well, so this failure is checked for all users.
  EXPECT_THROW(doc.SaveToFileUTF8(dir.File("missing/x.html")), rtl::EFCreateError);
}

TEST(SaveFiles, SavedFixtureReloadsWithItsText) {
  const TTempFolder dir;
  THtDocument doc;
  doc.Parse(u"<html><body><h1>Title</h1><p>Caf\u00e9 <b>bold</b> &amp; more</p></body></html>", heDefault, 0);
  for (const THtmlEncoding encoding : {heUTF8, heUTF16, heANSI}) {
    SCOPED_TRACE(static_cast<int>(encoding));
    doc.SavetoFile(dir.File("r.html"), encoding);
    THtDocument back;
    // No encoding is passed: the loader has to find it from the file alone, also for the accented
    // letter. The same file is overwritten in each round.
    back.LoadfromFile(dir.File("r.html"));
    EXPECT_EQ(back.Body()->GetInnerText(), doc.Body()->GetInnerText());
  }
}

// The local copy: sheets through GetURL (here the host's OnGetUrl), images through OnGetImage.
TEST(LocalCopy, NamesRewrittenLinksAndTheFolderKept) {
  const TTempFolder dir;
  THtDocument doc;
  doc.Parse(
      u"<html><head>"
      u"<link rel=stylesheet href='/css/a.css?v=1'>"
      u"<link rel=stylesheet href='css/a.css?v=2'>"
      u"<link rel=stylesheet href='..'>"
      u"<link rel=stylesheet href='.'>"
      u"<link rel='alternate stylesheet' href='alt.css'>"
      u"<link rel=stylesheet href='empty.css'>"
      u"</head><body>"
      u"<img src='img/x.png'><img src='img_x.png'><img src='data:image/png;base64,AA=='>"
      u"<img src='" +
          String(300, u'n') + u"'></body></html>",
      heDefault, 0);
  doc.OnGetUrl = [](THtDocument*, const String& Url, TElement*) {
    return Url == u"empty.css" ? String() : String(u"p{color:red}");
  };
  doc.OnGetImage = [](THtDocument*, const String& Url, TElement*) { return rtl::TBytes{'P', 'N', 'G'}; };
  // Listed before the save, so that the comparison at the end shows exactly which names the save
  // added.
  const std::set<fs::path> around = [&] {
    std::set<fs::path> names;
    for (const auto& entry : fs::directory_iterator(dir.Path()))
      names.insert(entry.path().filename());
    return names;
  }();

  doc.SavetoLocalFile(dir.File("page.html"), heUTF8);

  const fs::path files = dir.Path() / "page.html.files";
  const std::string saved = ReadFile(dir.Path() / "page.html");
  // Slashes and the question mark turn into underscores, a leading slash goes, and the text from
  // "=" on is dropped. Both a.css links therefore shorten to css_a.css_v, and the second gets _2.
  // The links ".." and "." never serve as names; they come out as 2 and 3.
  for (const char* name : {"css_a.css_v", "css_a.css_v_2", "2", "3"}) {
    SCOPED_TRACE(name);
    // Copied sheets are written as UTF-8 with the mark, whatever the reader delivered as a string.
    EXPECT_EQ(ReadFile(files / name), "\xEF\xBB\xBFp{color:red}");
    EXPECT_NE(saved.find(std::string("href=\"page.html.files/") + name + "\""), std::string::npos);
  }
  EXPECT_NE(saved.find("href=\"alt.css\""), std::string::npos) << "alternate sheets stay";
  EXPECT_NE(saved.find("href=\"empty.css\""), std::string::npos) << "nothing to copy";
  // img/x.png turns into img_x.png, the very name of the second image, which therefore moves on to
  // img_x.png_2.
  EXPECT_EQ(ReadFile(files / "img_x.png"), "PNG");
  EXPECT_EQ(ReadFile(files / "img_x.png_2"), "PNG");
  // The name of 300 letters is cut to 200, short enough for a file system that allows 255 bytes.
  EXPECT_EQ(ReadFile(files / std::string(200, 'n')), "PNG");
  EXPECT_NE(saved.find("src=\"data:"), std::string::npos);

  std::set<fs::path> after;
  for (const auto& entry : fs::directory_iterator(dir.Path()))
    after.insert(entry.path().filename());
  std::set<fs::path> expected = around;
  expected.insert("page.html");
  expected.insert("page.html.files");
  // Equality also rules out leftovers, such as a temporary file beside the page.
  EXPECT_EQ(after, expected);
  for (const auto& entry : fs::directory_iterator(files))
    EXPECT_TRUE(entry.is_regular_file()) << entry.path();
}

TEST(LocalCopy, FolderThatIsALinkIsRefusedAndFailuresAreSwallowed) {
  const TTempFolder dir;
  const TTempFolder elsewhere;
  // The folder the copies would go to is a link to another place; following it would write outside
  // the page's own folder.
  fs::create_directory_symlink(elsewhere.Path(), dir.Path() / "page.html.files");
  THtDocument doc;
  doc.Parse(u"<html><head><link rel=stylesheet href='a.css'></head><body>x</body></html>", heDefault, 0);
  doc.OnGetUrl = [](THtDocument*, const String&, TElement*) { return String(u"p{}"); };
  // Must return without an exception: the page is still written, with its links as they were
  // because nothing was copied.
  doc.SavetoLocalFile(dir.File("page.html"), heUTF8);
  EXPECT_TRUE(fs::is_empty(elsewhere.Path()));
  EXPECT_NE(ReadFile(dir.Path() / "page.html").find("href=\"a.css\""), std::string::npos);

  // A link planted under a copy's name is replaced, not followed.
  const TTempFolder plain;
  fs::create_directory(plain.Path() / "page.html.files");
  // The target does not exist, so a copy written through the link would create it, and the check
  // below would find it there.
  fs::create_symlink(elsewhere.Path() / "target", plain.Path() / "page.html.files" / "a.css");
  doc.Parse(u"<html><head><link rel=stylesheet href='a.css'></head><body>x</body></html>", heDefault, 0);
  doc.SavetoLocalFile(plain.File("page.html"), heUTF8);
  EXPECT_FALSE(fs::exists(elsewhere.Path() / "target"));
  // symlink_status looks at the entry itself; a plain status would follow a link and could take
  // its target for the copy.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(plain.Path() / "page.html.files" / "a.css")));
}

}  // namespace
}  // namespace vexo::tests
