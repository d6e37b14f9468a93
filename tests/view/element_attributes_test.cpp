// Attributes at parse time: style elements, linked sheets, scripts, body links and nested bodies,
// read through THtDocument::SetInnerHTML.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "parse_time_fixture.h"
#include "recording_adapter.h"
#include "vexo/rtl/scope_exit.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/element/self_styles.h"
#include "vexo/view/resources/global_services.h"

namespace vexo::tests {
namespace {

using Declarations = std::vector<String>;

// Each case parses into a new document, so a rule left by one case cannot colour the paragraph of
// the next. An empty expectation means the paragraph matched no declaration at all, whether the
// type was refused or the unwrapping left no rule.
TEST(ElementStyleElement, TypesAndWrappers) {
  struct Case {
    const char16_t* Style;
    Declarations Expected;
  };
  const Case cases[] = {
      {u"<style>p{color:red}</style>", {u"color:red;"}},
      {u"<style type=\"TEXT/CSS\">p{color:red}</style>", {u"color:red;"}},
      {u"<style type=\"text/less\">p{color:red}</style>", {}},
      {u"<style>\n  <!-- p{color:red} -->\n</style>", {u"color:red;"}},
      {u"<style><![CDATA[p{color:red}]]></style>", {u"color:red;"}},
      // A wrapper without its end loses its last three characters: nothing is left here.
      {u"<style><!--</style>", {}},
      {u"<style><![CDATA[p</style>", {}},
  };
  for (const Case& c : cases) {
    THtDocument doc;
    doc.SetInnerHTML(String(c.Style) + u"<p id=t>x</p>");
    // The expected text ends in a semicolon that the source lacks: the comparison is exact and
    // uses the declarations as the sheet gives them back.
    EXPECT_EQ(MatchedDeclarations(*doc.Styles, doc, u"t"), c.Expected) << rtl::UTF8Encode(c.Style);
  }
}

// The first document puts the text in the cache, the second must find it there. Sharing shows in
// three ways: the same pointer for the same text, an unchanged count, and documents that match the
// rule while holding no sections of their own.
TEST(ElementStyleElement, DocumentsShareOneCachedSheet) {
  const String text = u"p.cache-probe{color:green}";
  const String html = u"<style>" + text + u"</style><p id=t class=cache-probe>x</p>";
  // The cache is process-wide: when this binary runs whole, the thread tests may have filled it.
  TCSSStyleSheet* seen = nullptr;
  // Text that is already cached needs no room, so the test is skipped only when the lookup fails
  // and the cache has no room for it either.
  if (!HtStyleElementSheets().FindSS(text, seen) && !HtStyleElementSheets().HasRoomFor(text))
    GTEST_SKIP() << "the style element cache is full in this process";
  THtDocument first;
  first.SetInnerHTML(html);
  TCSSStyleSheet* cached = nullptr;
  ASSERT_TRUE(HtStyleElementSheets().FindSS(text, cached));
  EXPECT_EQ(cached->Key, text);
  // Taken after the first document has parsed, so only an entry added by the second could change
  // it.
  const int32_t count = HtStyleElementSheets().Count();

  THtDocument second;
  second.SetInnerHTML(html);
  TCSSStyleSheet* again = nullptr;
  ASSERT_TRUE(HtStyleElementSheets().FindSS(text, again));
  EXPECT_EQ(again, cached);
  EXPECT_EQ(HtStyleElementSheets().Count(), count);
  for (const THtDocument* doc : {&first, &second}) {
    EXPECT_EQ(MatchedDeclarations(*doc->Styles, *doc, u"t"), Declarations{u"color:green;"});
    // The document's sheet refers to the cached rules; it parsed none of its own.
    EXPECT_TRUE(doc->Styles->Sections().empty());
  }
  // Asking the cached sheet directly, with an element of the second document, shows that the rule
  // the documents match is held there.
  EXPECT_EQ(MatchedDeclarations(*cached, second, u"t"), Declarations{u"color:green;"});
}

TEST(ElementStyleElement, KeyframesAndImportsReachTheDocument) {
  const String html =
      u"<style>@import \"more.css\"; @keyframes glow {from {color:red} to {color:blue}} "
      u"p {animation-name:glow}</style><p id=t>x</p>";
  // The second document finds the text cached.
  for (int pass = 0; pass < 2; ++pass) {
    THtDocument doc;
    // The base is set before parsing, because the import is requested while SetInnerHTML runs. A
    // base given later could not show whether the address arrives as written or resolved.
    doc.Styles->URL = u"http://example.org/doc/";
    std::vector<String> fetched;
    // An empty answer gives the import no rules, so the declarations matched below can come only
    // from the style element itself.
    doc.OnGetUrl = [&fetched](THtDocument*, const String& Url, TElement*) {
      fetched.push_back(Url);
      return String();
    };
    doc.SetInnerHTML(html);
    std::vector<int32_t> steps;
    doc.Styles->GetAnimationSteps(u"glow", steps);
    // The selectors "from" and "to" are kept as percentages, 0 and 100, and must be there on the
    // cached pass too.
    EXPECT_EQ(steps, (std::vector<int32_t>{0, 100})) << pass;
    // Relative to the document, as a cached sheet has it.
    EXPECT_EQ(fetched, std::vector<String>{u"more.css"}) << pass;
    EXPECT_EQ(doc.Styles->URL, u"http://example.org/doc/");
    EXPECT_EQ(MatchedDeclarations(*doc.Styles, doc, u"t"), Declarations{u"animation-name:glow;"});
  }
}

// Answers both kinds of request a linked sheet causes and records them apart: Urls holds what link
// elements ask for, Imports what the sheets they load ask for in turn.
class ElementLinkTest : public ParseTimeTest {
 protected:
  ElementLinkTest() {
    Doc.OnGetUrl = [this](THtDocument* Sender, const String& Url, TElement* Element) {
      EXPECT_EQ(Sender, &Doc);
      // Imports are sorted out first, so the check for a link tag below applies to the links
      // alone. The test is on the ending because the import arrives as a full address.
      if (Url.ends_with(u"deeper.css")) {
        Imports.push_back(Url);
        return String();
      }
      EXPECT_EQ(Element->Tag(), u"link");
      Urls.push_back(Url);
      // The link's address arrives as it stands in href, so a plain comparison finds empty.css
      // even though the document has a base. The import comes first in the sheet because CSS
      // ignores one that follows a rule.
      return Url == u"empty.css" ? String() : String(u"@import \"deeper.css\"; p {color:red}");
    };
  }

  std::vector<String> Urls;
  std::vector<String> Imports;
};

TEST_F(ElementLinkTest, WhichLinksAreLoaded) {
  // Asked and Loaded differ for a link whose address is requested but answered with nothing:
  // empty.css counts as one request and leaves the paragraph without declarations.
  struct Case {
    const char16_t* Link;
    TCSSMedia Media;
    bool Asked;
    bool Loaded;
  };
  // The media list ignores case and needs just one fitting entry, so "print, screen" loads on a
  // screen. A rel that is present but not exactly "stylesheet" rules the link out even beside
  // type=text/css.
  const Case cases[] = {
      {u"rel=stylesheet href=http://h/css/a.css", cmScreen, true, true},
      {u"type=text/css href=http://h/css/a.css", cmScreen, true, true},
      // Both compare exactly.
      {u"rel=StyleSheet href=http://h/css/a.css", cmScreen, false, false},
      {u"type=TEXT/CSS href=http://h/css/a.css", cmScreen, false, false},
      {u"rel=stylesheet href=http://h/css/a.css media=print", cmScreen, false, false},
      {u"rel=stylesheet href=http://h/css/a.css media=print", cmPrint, true, true},
      {u"rel=stylesheet href=http://h/css/a.css media=ALL", cmPrint, true, true},
      {u"rel=stylesheet href=http://h/css/a.css media=speech", cmScreen, true, true},
      {u"rel=stylesheet href=http://h/css/a.css media=\"print, screen\"", cmScreen, true, true},
      {u"rel=\"alternate stylesheet\" type=text/css href=http://h/css/a.css", cmScreen, false, false},
      {u"rel=stylesheet href=\"\"", cmScreen, false, false},
      {u"rel=stylesheet href=empty.css", cmScreen, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.Link));
    Urls.clear();
    Imports.clear();
    // One document serves all cases, so its content, rules, base and medium are set anew each
    // time. Medium and base must be in place before the link is parsed, since they decide whether
    // it is fetched and are in force while it loads.
    Doc.SetInnerHTML(u"");
    Doc.Styles->Clear();
    Doc.Styles->URL = u"http://h/doc/";
    Doc.SetMedia(c.Media);
    Doc.SetInnerHTML(u"<link " + String(c.Link) + u"><p id=t>x</p>");
    EXPECT_EQ(Urls.size(), c.Asked ? 1u : 0u);
    EXPECT_EQ(Matched(u"t"), c.Loaded ? Declarations{u"color:red;"} : Declarations{});
    // The link's imports resolve against its own address; the document's base comes back after.
    EXPECT_EQ(Imports, c.Loaded ? std::vector<String>{u"http://h/css/deeper.css"} : std::vector<String>{});
    EXPECT_EQ(Doc.Styles->URL, u"http://h/doc/");
  }
}

TEST_F(ParseTimeTest, ScriptsReachTheAdapter) {
  std::vector<String> urls;
  Doc.OnGetUrl = [&urls](THtDocument*, const String& Url, TElement*) {
    urls.push_back(Url);
    return Url == u"lib.js" ? String(u"fetched()") : String();
  };
  const String html =
      u"<script type=text/x-pascal>inline()</script><script src=lib.js></script>"
      u"<script src=missing.js>ignored()</script>";
  // Without an adapter, or a class to make one of, nothing is fetched.
  const CHtScriptAdapter adapterClass = HtGlobal()->GetScriptAdapterClass();
  // The adapter class is process-wide, so the guard puts it back however the test ends, and later
  // tests find what they expect.
  const rtl::TScopeExit restored([adapterClass] { HtGlobal()->SetScriptAdapterClass(adapterClass); });
  HtGlobal()->SetScriptAdapterClass(nullptr);
  Doc.SetInnerHTML(html);
  EXPECT_TRUE(urls.empty());

  TRecordingAdapter adapter;
  Doc.SetScriptAdapter(&adapter);
  Doc.SetInnerHTML(html);
  EXPECT_EQ(urls, (std::vector<String>{u"lib.js", u"missing.js"}));
  // Three scripts give two calls: missing.js is fetched but comes back empty, and its inline text
  // is not used in its place. The assertion stops the test before the indexing below could run
  // past the end.
  ASSERT_EQ(adapter.Calls.size(), 2u);
  EXPECT_EQ(adapter.Calls[0].What, u"AddScript");
  EXPECT_EQ(adapter.Calls[0].Text, u"inline()");
  EXPECT_EQ(adapter.Calls[0].Extra, u"text/x-pascal");
  EXPECT_EQ(adapter.Calls[1].Text, u"fetched()");
  EXPECT_EQ(adapter.Calls[1].Extra, u"");
  // A given adapter stays its owner's.
  Doc.SetScriptAdapter(nullptr);
  EXPECT_EQ(Doc.GetScriptAdapter(), nullptr);
}

TEST_F(ParseTimeTest, BodyLinkColoursLinksUnlessItSplicesRules) {
  Doc.SetInnerHTML(u"<body link=\"#0000ff\"><a id=t>x</a></body>");
  // The blank before the value is part of the exact comparison; a colour given by name, as in the
  // nested body test, comes without one.
  EXPECT_EQ(Matched(u"t"), Declarations{u"color: #0000ff;"});

  THtDocument spliced;
  // Pasted into a rule, this value would close it after "red;" and open a second one hiding every
  // element. The paragraph is there to show that second rule if it got through.
  spliced.SetInnerHTML(u"<body link=\"red;}*{display:none\"><a id=t>x</a><p id=p>y</p></body>");
  // No section at all means the value is refused whole, not cut down to its harmless first part.
  EXPECT_TRUE(spliced.Styles->Sections().empty());
  EXPECT_TRUE(MatchedDeclarations(*spliced.Styles, spliced, u"p").empty());
}

TEST_F(ParseTimeTest, ANestedBodyGivesItsAttributesToTheDocument) {
  Doc.SetInnerHTML(u"<body class=outer><p><a id=t>x</a></p><body link=green class=inner></body></body>");
  EXPECT_EQ(Doc.GetAttribute(u"link"), u"green");
  EXPECT_EQ(Doc.GetAttribute(u"class"), u"inner");
  // The link colour reaches an anchor that was parsed before the nested body appeared.
  EXPECT_EQ(Matched(u"t"), Declarations{u"color:green;"});
  const THtNode* nested = Doc.FindNode(u"xbody");
  ASSERT_NE(nested, nullptr);
  EXPECT_EQ(nested->Attributes(), nullptr);
  // The nested body's class goes to the document, not to the outer body, so "inner" and "outer"
  // exist side by side.
  EXPECT_EQ(Doc.FindNode(u"body")->GetAttribute(u"class"), u"outer");
}

}  // namespace
}  // namespace vexo::tests
