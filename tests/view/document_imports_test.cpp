// The sheets a document imports: fetched once per parse, bounded in depth and number, each
// resolved against the sheet that names it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "document_fixture.h"
#include "parse_time_fixture.h"
#include "vexo/rtl/exceptions.h"

namespace vexo::tests {
namespace {

// OnGetUrl from a table of sheets by URL, counting every question.
class DocumentImportsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Doc.OnGetUrl = [this](THtDocument*, const String& Url, TElement*) {
      Asked.push_back(Utf8(Url));
      const auto sheet = Sheets.find(Utf8(Url));
      return sheet == Sheets.end() ? String() : rtl::UTF8Decode(sheet->second);
    };
  }
  int Count(const std::string& Url) const {
    return static_cast<int>(std::count(Asked.begin(), Asked.end(), Url));
  }

  THtDocument Doc;
  std::map<std::string, std::string> Sheets;
  std::vector<std::string> Asked;
};

TEST_F(DocumentImportsTest, ImportCyclesEndAfterOneFetchEach) {
  Sheets["http://h/a.css"] = "@import 'b.css'; #t {color: red}";
  Sheets["http://h/b.css"] = "@import 'a.css'; @import url(a.css); #t {margin: 1px}";
  Doc.Parse(u"<link rel=stylesheet href=http://h/a.css><p id=t>x</p>");
  EXPECT_EQ(Count("http://h/a.css"), 1);
  EXPECT_EQ(Count("http://h/b.css"), 1);
  EXPECT_EQ(MatchedDeclarations(*Doc.Styles, Doc, u"t"),
            (std::vector<String>{u"margin:1px;", u"color:red;"}));
}

// An imported sheet's rules stand where its @import does: the importing sheet's later rules, and
// the sheets after it, win at equal specificity. Declarations are listed from losing to winning.
TEST_F(DocumentImportsTest, ImportedRulesLoseToTheRulesAfterTheImport) {
  Sheets["http://h/base.css"] = "#t {color: red} #t {margin: 1px}";
  Sheets["http://h/theme.css"] = "@import 'base.css'; #t {color: green}";
  Sheets["http://h/outer.css"] = "@import 'theme.css'; #t {margin: 2px}";
  const struct {
    const char16_t* Page;
    std::vector<String> Matched;
  } cases[] = {
      {u"<link rel=stylesheet href=http://h/theme.css>", {u"color:red;", u"margin:1px;", u"color:green;"}},
      {u"<style>@import 'http://h/theme.css';</style><style>#t {color: blue}</style>",
       {u"color:red;", u"margin:1px;", u"color:green;", u"color:blue;"}},
      {u"<link rel=stylesheet href=http://h/theme.css><style>#t {color: blue}</style>",
       {u"color:red;", u"margin:1px;", u"color:green;", u"color:blue;"}},
      {u"<link rel=stylesheet href=http://h/outer.css>",
       {u"color:red;", u"margin:1px;", u"color:green;", u"margin:2px;"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.Page));
    THtDocument doc;
    doc.OnGetUrl = Doc.OnGetUrl;
    doc.Parse(String(c.Page) + u"<p id=t>x</p>");
    EXPECT_EQ(MatchedDeclarations(*doc.Styles, doc, u"t"), c.Matched);
  }
}

// A file named as plain text, a page or a script is no style sheet to a document in standards
// mode; in quirks mode, and for names of no known kind, the link is read.
TEST_F(DocumentImportsTest, OtherTextFilesAreNoSheetsInStandardsMode) {
  const struct {
    const char16_t* Page;
    const char* Url;
    bool Read;
  } cases[] = {
      {u"<!DOCTYPE html><link rel=stylesheet href=s.txt>", "s.txt", false},
      {u"<!DOCTYPE html><link rel=stylesheet href='s.HTML?v=1'>", "s.HTML?v=1", false},
      {u"<!DOCTYPE html><link rel=stylesheet href=s.css>", "s.css", true},
      {u"<!DOCTYPE html><link rel=stylesheet href=sheet.php?f=s.txt>", "sheet.php?f=s.txt", true},
      {u"<!DOCTYPE html><link rel=stylesheet href=dir.txt/s>", "dir.txt/s", true},
      {u"<link rel=stylesheet href=s.txt>", "s.txt", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Url);
    THtDocument doc;
    doc.OnGetUrl = Doc.OnGetUrl;
    Asked.clear();
    doc.Parse(String(c.Page) + u"<p>x</p>");
    EXPECT_EQ(Count(c.Url), c.Read ? 1 : 0);
  }
}

TEST_F(DocumentImportsTest, NestedImportsResolveAgainstTheirSheet) {
  Sheets["http://h/css/a.css"] = "@import 'deeper/b.css';";
  Sheets["http://h/css/deeper/b.css"] = "@import '../c.css';";
  Doc.Styles->URL = u"http://h/doc/";
  Doc.Parse(u"<style>@import 'http://h/css/a.css';</style><p>x</p>");
  // Dot segments stay as written: such URLs never repeat, depth and count end them.
  EXPECT_EQ(Asked, (std::vector<std::string>{"http://h/css/a.css", "http://h/css/deeper/b.css",
                                             "http://h/css/deeper/../c.css"}));
  EXPECT_EQ(Doc.Styles->URL, u"http://h/doc/");
}

// A chain of imports is followed 16 levels deep.
TEST_F(DocumentImportsTest, DepthIsBounded) {
  for (int i = 1; i <= 30; ++i)
    Sheets["http://h/c" + std::to_string(i) + ".css"] = "@import 'c" + std::to_string(i + 1) + ".css';";
  Doc.Parse(u"<style>@import 'http://h/c1.css';</style><p>x</p>");
  ASSERT_EQ(Asked.size(), static_cast<size_t>(THtDocument::kMaxImportDepth));
  EXPECT_EQ(Asked.back(), "http://h/c16.css");
}

// One sheet importing many distinct ones: links and imports together stop at the per-parse cap.
TEST_F(DocumentImportsTest, SheetsPerParseAreBounded) {
  std::string many;
  for (int i = 0; i < 400; ++i)
    many += "@import 'm" + std::to_string(i) + ".css';";
  Sheets["all.css"] = many;
  Doc.Parse(u"<link rel=stylesheet href=all.css><p>x</p>");
  EXPECT_EQ(Asked.size(), static_cast<size_t>(THtDocument::kMaxSheetsPerParse));
  EXPECT_EQ(Count("all.css"), 1);
}

// A new parse fetches its own imports again, never the entries an earlier parse handled.
TEST_F(DocumentImportsTest, ASecondParseFetchesOnlyItsOwnImports) {
  Sheets["a.css"] = "#t {color: red}";
  Doc.Parse(u"<style>@import 'a.css';</style><p id=t>x</p>");
  EXPECT_EQ(Asked, std::vector<std::string>{"a.css"});
  Doc.Parse(u"<p id=t>y</p>");
  EXPECT_EQ(Asked, std::vector<std::string>{"a.css"});
  Doc.Parse(u"<style>@import 'a.css';</style><p>z</p>");
  EXPECT_EQ(Asked, (std::vector<std::string>{"a.css", "a.css"}));
}

TEST_F(DocumentImportsTest, AFailingHostLeavesTheDocumentNotPainting) {
  Doc.OnGetUrl = [](THtDocument* Sender, const String&, TElement*) -> String {
    EXPECT_TRUE(Sender->Painting);
    throw rtl::Exception(u"host failed");
  };
  EXPECT_THROW(Doc.Parse(u"<link rel=stylesheet href=a.css><p>x</p>"), rtl::Exception);
  EXPECT_FALSE(Doc.Painting);
  // The next parse starts afresh.
  Doc.OnGetUrl = nullptr;
  Doc.Parse(u"<link rel=stylesheet href=a.css><p>x</p>");
  EXPECT_EQ(Outline(Doc), "html(link,body(p(#)))");
}

}  // namespace
}  // namespace vexo::tests
