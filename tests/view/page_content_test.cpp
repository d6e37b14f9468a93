// Page selectors of running elements, generated content with counters and page numbers, and what
// user resizing and the orientation attribute leave in the document.
#include <gtest/gtest.h>

#include "decoration_fixture.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/element/element_style.h"

namespace vexo::tests {
namespace {

TEST(PageSelector, PagesOneToSix) {
  const struct {
    const char* Name;
    int32_t Selector;
    bool DocumentDone;
    const char* Shown;  // pages 1-6
  } cases[] = {
      {"none", 0, false, "111111"},
      {"page 2 only", 2, false, "010000"},
      {"from page 3 on", -3, false, "001111"},
      {"odd", kPageOdd, false, "101010"},
      {"even", kPageEven, false, "010101"},
      {"last, document done", kPageLast, true, "111111"},
      {"last, document not done", kPageLast, false, "000000"},
      {"all but last, document not done", kPageAllButLast, false, "111111"},
      {"all but last, document done", kPageAllButLast, true, "000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TLoggedDecorations doc(u"<div id=r></div>");
    TElement& r = doc.Box(u"r");
    r.Style()->Page = c.Selector;
    if (c.DocumentDone) doc.Doc->Flags.Include(efCompletelyDrawn);
    std::string shown;
    for (int32_t page = 0; page < 6; ++page) {
      doc.Doc->Page = page;
      shown += r.CheckPage() ? '1' : '0';
    }
    EXPECT_EQ(shown, c.Shown);
  }
}

TEST(PageSelector, FirstPage) {
  TLoggedDecorations doc(u"<div id=r></div>");
  TElement& r = doc.Box(u"r");
  r.StartPage = 1;
  doc.Doc->Page = 2;
  EXPECT_TRUE(r.IsFirstPage()) << "unpaged";
  doc.Doc->Paged = true;
  EXPECT_FALSE(r.IsFirstPage()) << "started on an earlier page";
  doc.Doc->Page = 1;
  EXPECT_TRUE(r.IsFirstPage());
  r.StartPage = -1;
  doc.Doc->Page = 4;
  EXPECT_TRUE(r.IsFirstPage()) << "not started";
}

// The text of the ::before element of the element with Id.
std::string BeforeText(const TDecorationDocument& Doc, const String& Id) {
  const TStyledHTMLNode* before = Doc.Box(Id).Before;
  return before ? rtl::UTF8Encode(before->Content()) : "<none>";
}

TEST(GeneratedContent, CountersInTheirStyles) {
  TLoggedDecorations doc(
      u"<style>div{counter-reset:c 4} #d:before{content:counter(c)} #r:before{content:counter(c, "
      u"upper-roman) "
      u"\" left\"} #a:before{content:counter(c,lower-alpha)} #n:before{content:counter(none) "
      u"\"rest\"} #m:before{content:\"S\" counter(c) \".\" counter(c, lower-roman) \" \" counters(c, \"-\")}"
      u"</style><div><span id=d></span><span id=r></span><span id=a></span><span id=n></span>"
      u"<span id=m></span></div>");
  EXPECT_EQ(BeforeText(doc, u"d"), "4");
  EXPECT_EQ(BeforeText(doc, u"r"), "IV left");
  EXPECT_EQ(BeforeText(doc, u"a"), "d");
  EXPECT_EQ(BeforeText(doc, u"n"), "rest");
  // Forms after strings, and more than one form, are counted as a leading one is.
  EXPECT_EQ(BeforeText(doc, u"m"), "S4.iv 4-");
}

TEST(GeneratedContent, CountersOfEveryLevelOutermostFirst) {
  // The trailing separator is kept, unlike CSS.
  TLoggedDecorations doc(
      u"<style>div{counter-reset:item 1} #c{counter-reset:item 3} span:before{content:counters(item, "
      u"\".\")}</style>"
      u"<div><div id=c><div><span id=s></span></div></div></div>");
  EXPECT_EQ(BeforeText(doc, u"s"), "1.3.1.");
  EXPECT_EQ(rtl::UTF8Encode(doc.Box(u"s").GetCSSContent(u"counters(item,-)")), "1-3-1-");
}

TEST(GeneratedContent, AResetReachesTheFollowingSiblings) {
  // The reset on #r starts a counter that the spans after it count on; the counters() form lists
  // the levels in the style after the separator.
  TLoggedDecorations doc(
      u"<style>div{counter-reset:c} span{counter-increment:c} span:before{content:counter(c, "
      u"upper-roman)} #l:before{content:counters(c, \"-\", lower-alpha)}</style>"
      u"<div><span id=a></span><i id=r style=\"counter-reset:c 48\"></i><span id=n></span>"
      u"<p><span id=l></span></p></div><div><span id=f></span></div>");
  EXPECT_EQ(BeforeText(doc, u"a"), "I");
  EXPECT_EQ(BeforeText(doc, u"n"), "XLIX");
  EXPECT_EQ(BeforeText(doc, u"l"), "a-ax-");
  // Another parent's children are out of the siblings' reach.
  EXPECT_EQ(BeforeText(doc, u"f"), "I");
}

// A count with no counter in scope starts one on the element, as if it had reset it to 0; the
// following siblings count on it, and styling again counts afresh.
TEST(GeneratedContent, ACountWithoutACounterStartsOne) {
  TLoggedDecorations doc(
      u"<style>span{counter-increment:c} span:before{content:counter(c)} "
      u"b:before{counter-increment:n;content:counter(n, upper-roman)}</style>"
      u"<div><span id=a></span><span id=b></span></div><div><span id=c></span><b id=p></b></div>");
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    EXPECT_EQ(BeforeText(doc, u"a"), "1");
    EXPECT_EQ(BeforeText(doc, u"b"), "2");
    EXPECT_EQ(BeforeText(doc, u"c"), "1") << "another parent's children are out of reach";
    EXPECT_EQ(BeforeText(doc, u"p"), "I") << "a pseudo-element starts its own";
    doc.Doc->SetFlag(efStyleCalculated, false, false, true);
    doc.Doc->CalcStyle(doc.Doc->Styles.get());
  }
}

TEST(GeneratedContent, AnElementResetsBeforeItCounts) {
  // The reset comes from a rule after the increment's and still goes first.
  TLoggedDecorations doc(
      u"<style>div{counter-reset:c} span{counter-increment:c} span:before{content:counter(c, georgian)}"
      u" #r{counter-reset:c 19}</style><div><span id=a></span><span id=r></span></div>");
  EXPECT_EQ(BeforeText(doc, u"a"), "ა");
  EXPECT_EQ(BeforeText(doc, u"r"), "კ");
}

TEST(GeneratedContent, BulletStylesShowTheirBullet) {
  TLoggedDecorations doc(u"<style>div{counter-reset:c 7}</style><div><span id=s></span></div>");
  TElement& s = doc.Box(u"s");
  const struct {
    const char16_t* Text;
    const char* Result;
  } cases[] = {
      {u"counter(c, disc)", "•"},     {u"counter(c, circle)", "◦"},  {u"counter(c, square)", "▪"},
      {u"counter(c, none)x", "x"},    {u"counters(c,-,disc)", "•-"}, {u"counter(c, lower-greek)", "η"},
      {u"counter(c, armenian)", "Է"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(rtl::UTF8Encode(s.GetCSSContent(c.Text)), c.Result) << rtl::UTF8Encode(c.Text);
}

TEST(GeneratedContent, PageNumberNowAndPageCountPlaceholder) {
  TLoggedDecorations doc(
      u"<style>#p:before{content:\"P\" counter(page) \"/\" counter(pagecount)}</style><span id=p></span>");
  EXPECT_EQ(BeforeText(doc, u"p"), "P1/$$|$#");
  doc.Doc->Page = 2;
  EXPECT_EQ(rtl::UTF8Encode(doc.Box(u"p").GetCSSContent(u"counter(page) of counter(pagecount)")),
            "3 of $$|$#");
}

TEST(GeneratedContent, UnfinishedFormsKeepWhatIsThere) {
  TLoggedDecorations doc(u"<style>div{counter-reset:c 2}</style><div><span id=s></span></div>");
  TElement& s = doc.Box(u"s");
  const struct {
    const char16_t* Text;
    const char* Result;
  } cases[] = {
      {u"counter(c", "2"},  {u"counter(", ""},  {u"counter(c,)", "2"},  {u"counter(c, nonsense)x", "2x"},
      {u"counters(c", "2"}, {u"counters(", ""}, {u"counters(c,)", "2"}, {u"plain counter(c", "plain 2"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(rtl::UTF8Encode(s.GetCSSContent(c.Text)), c.Result) << rtl::UTF8Encode(c.Text);
}

// What the ::before (After false) or ::after element of the element with Id shows.
std::string ShownText(const TDecorationDocument& Doc, const String& Id, bool After) {
  const TStyledHTMLNode* pseudo = After ? Doc.Box(Id).After : Doc.Box(Id).Before;
  if (!pseudo) return "<none>";
  return pseudo->GetCount() > 0 ? rtl::UTF8Encode(pseudo->GetNode(0)->Content()) : "";
}

// "[before|after]" for each id, joined.
std::string QuotesAround(const TDecorationDocument& Doc, std::initializer_list<const char16_t*> Ids) {
  std::string shown;
  for (const char16_t* id : Ids)
    shown += "[" + ShownText(Doc, id, false) + "|" + ShownText(Doc, id, true) + "]";
  return shown;
}

constexpr char16_t kQuoteRules[] =
    u"<style>q:before{content:open-quote} q:after{content:close-quote}</style>";

TEST(GeneratedContent, QuotesNestInDocumentOrder) {
  // The deepest pair serves deeper levels; a close-quote comes after the host's content, so the
  // depth it sees is the one the content left.
  TLoggedDecorations doc(
      String(kQuoteRules) +
      u"<div style='quotes:\"<\" \">\" \"(\" \")\"'><q id=a>x<q id=b>y<q id=c>z</q></q></q>"
      u"<q id=d></q></div><q id=e></q>");
  EXPECT_EQ(QuotesAround(doc, {u"a", u"b", u"c", u"d"}), "[<|>][(|)][(|)][<|>]");
  EXPECT_EQ(QuotesAround(doc, {u"e"}), "[\u201C|\u201D]") << "initial marks";
}

TEST(GeneratedContent, QuoteKeywordsThatOnlyCount) {
  TLoggedDecorations doc(
      String(kQuoteRules) +
      u"<style>#s:after{content:\"a\" close-quote \"b\"} #n:before{content:no-open-quote}"
      u"#n:after{content:no-close-quote} #h{display:none} #none{quotes:none} #odd{quotes:\"1\"}</style>"
      u"<span id=s></span><span id=n><q id=in></q></span><q id=h></q><q id=after></q>"
      u"<q id=none><q id=inner></q></q><div style='quotes:\"{\" \"}\"'><q id=odd></q></div>");
  EXPECT_EQ(ShownText(doc, u"s", true), "ab") << "nothing is open: no mark";
  EXPECT_EQ(QuotesAround(doc, {u"in"}), "[\u2018|\u2019]") << "no-open-quote counts a level";
  EXPECT_EQ(QuotesAround(doc, {u"after"}), "[\u201C|\u201D]") << "a hidden q counts nothing";
  EXPECT_EQ(QuotesAround(doc, {u"none", u"inner"}), "[|][|]");
  EXPECT_EQ(QuotesAround(doc, {u"odd"}), "[{|}]") << "an odd count of marks is left out";
}

TEST(GeneratedContent, QuotesFollowARestyle) {
  // Only #a is restyled; the mark of #b after it still moves.
  TLoggedDecorations doc(String(kQuoteRules) +
                         u"<style>.open:after{content:none}</style><q id=a class=open></q><q id=b></q>");
  EXPECT_EQ(QuotesAround(doc, {u"b"}), "[\u2018|\u2019]");
  doc.Box(u"a").SetAttribute(u"class", u"");
  doc.Doc->CalcStyle(doc.Doc->Styles.get());
  EXPECT_EQ(QuotesAround(doc, {u"a", u"b"}), "[\u201C|\u201D][\u201C|\u201D]");
}

TEST(UserSize, WrittenIntoTheStyleAttribute) {
  TLoggedDecorations doc(u"<div id=a style=\"padding:5px;border:1px solid\"></div>");
  TElement& a = doc.Box(u"a");
  a.SetUserWidth(100);
  a.SetUserHeight(40.5f);
  a.ApplyUserSize();
  // The paddings are added: the style's width is the content box's.
  EXPECT_EQ(rtl::UTF8Encode(a.GetAttribute(u"style")),
            "padding:5px;  border:1px solid;  width:110px;height:50.5px;");
}

TEST(UserSize, OrientationAttributeSetsTheNextPage) {
  TLoggedDecorations doc(u"<div id=l orientation=landscape></div><div id=x orientation=sideways></div>");
  doc.Box(u"x").CheckOrientation();
  EXPECT_EQ(doc.Doc->NewPageOrientation, coDefault);
  doc.Box(u"l").CheckOrientation();
  EXPECT_EQ(doc.Doc->NewPageOrientation, coLandscape);
}

}  // namespace
}  // namespace vexo::tests
