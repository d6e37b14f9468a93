// Parsing a document: declarations and quirks, the root font, the body found or made, the
// factories, the head and the queries.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document_fixture.h"
#include "vexo/core/tree/node_list.h"
#include "vexo/style/computed/element_style.h"
#include "vexo/view/text/selection.h"
#include "vexo/view/text/text_element.h"

namespace vexo::tests {
namespace {

std::vector<std::string> Lines(const rtl::TStringList* List) {
  std::vector<std::string> lines;
  for (int32_t i = 0; List && i < List->Count(); ++i)
    lines.push_back(Utf8((*List)[i]));
  return lines;
}

TEST(DocumentParse, DeclarationsAreKeptAndOnlyAnUpperCaseDoctypeEndsQuirks) {
  struct Case {
    const char16_t* Html;
    std::vector<std::string> Declarations;
    bool Quirks;
    const char* Outline;
  };
  const Case cases[] = {
      {u"<p>x</p>", {}, true, "html(body(p(#)))"},
      {u"<!DOCTYPE html>\n<p>x</p>", {"<!DOCTYPE html>"}, false, "html(body(p(#)))"},
      {u"<!doctype html><p>x</p>", {"<!doctype html>"}, true, "html(body(p(#)))"},
      // Comments before the declarations are passed over, one blank text after each declaration.
      {u"<!-- c --><!DOCTYPE a> <!x y>\n\n<p>x</p>", {"<!DOCTYPE a>", "<!x y>"}, false, "html(body(p(#)))"},
      // A comment between declarations ends them: the next one is content, where the tree builder
      // keeps no declaration.
      {u"<!DOCTYPE a><!-- c --><!x>", {"<!DOCTYPE a>"}, false, "html(body(!))"},
      // An XML declaration, and comments and blanks after it, leave the tree and the mode as they
      // are without it.
      {u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- c -->\n<!DOCTYPE "
       u"html>\n<html><body><div>x</div></body></html>",
       {"<!DOCTYPE html>"},
       false,
       "html(body(div(#)))"},
      {u"<?xml version=\"1.0\"?>\n<html><body><div>x</div></body></html>", {}, true, "html(body(div(#)))"},
  };
  THtDocument doc;
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.Html));
    doc.Parse(c.Html);
    EXPECT_EQ(Lines(doc.ProcessingInstructins()), c.Declarations);
    EXPECT_EQ(doc.QuirksMode(), c.Quirks);
    EXPECT_EQ(Outline(doc), c.Outline);
  }
}

TEST(DocumentParse, RootFontFollowsTheDefaultFont) {
  struct Case {
    float DefaultFontSize;
    const char16_t* DefaultFontName;
    float Points;
    const char16_t* Family;
  };
  // 14 px is 10.5 pt, which rounds to even.
  const Case cases[] = {{0, u"", 13, u"Times New Roman"},
                        {16, u"", 12, u"Times New Roman"},
                        {14, u"Arial", 10, u"Arial"},
                        {18, u"", 14, u"Times New Roman"}};
  for (const Case& c : cases) {
    THtDocument doc;
    doc.DefaultFontSize = c.DefaultFontSize;
    doc.DefaultFontName = c.DefaultFontName;
    doc.Parse(u"<p>x</p>");
    EXPECT_EQ(doc.BaseStyle()->FontSize.Value(), c.Points) << c.DefaultFontSize;
    EXPECT_EQ(doc.BaseStyle()->FontSize.MUnit(), muPt);
    EXPECT_EQ(doc.BaseStyle()->FontName, c.Family);
  }
}

// "inherit" on the root element, whatever an earlier declaration set, gives the size the root's
// percentages refer to, as 100% does.
TEST(DocumentParse, RootFontSizeInheritIsTheSizeOfAHundredPercent) {
  for (const float defaultSize : {0.0f, 14.0f}) {
    THtDocument hundred, inherited;
    hundred.DefaultFontSize = inherited.DefaultFontSize = defaultSize;
    hundred.Parse(u"<style>html { font-size: 1in; font-size: 100% }</style><p>x</p>");
    inherited.Parse(u"<style>html { font-size: 1in; font-size: inherit }</style><p>x</p>");
    EXPECT_FLOAT_EQ(inherited.BaseStyle()->FontSize.GetFPixels(), hundred.BaseStyle()->FontSize.GetFPixels())
        << defaultSize;
    EXPECT_LT(inherited.BaseStyle()->FontSize.GetFPixels(), 20) << defaultSize;
  }
}

TEST(DocumentParse, TheBodyIsFoundOrMade) {
  struct Case {
    const char16_t* Html;
    const char* Outline;
  };
  const Case cases[] = {
      // Two paragraphs get a generated body; the document is tagged "html".
      {u"<p>a</p><p>b</p>", "html(body(p(#),p(#)))"},
      // The only child "html" is absorbed, with its attributes.
      {u"<html lang=en><head><title>T</title></head><body><p>x</p></body></html>",
       "html(head(title(#)),body(p(#)))"},
      // A body beside two content elements is not taken: a new one takes the content, the head's
      // kind stays above it; the style pass renames the old body, now nested, "xbody".
      {u"<head><style>p{}</style></head><body><p>x</p></body><div>2</div><span>3</span>",
       "html(head(style),body(xbody(p(#)),div(#),span(#)))"},
      {u"<style>p{}</style><p>a</p><script>s</script><meta charset=x><link rel=icon><p>b</p>",
       "html(style,script,meta,link,body(p(#),p(#)))"},
      // A link beside the body leaves the body as it is.
      {u"<link rel=stylesheet href=a.css><body><p>x</p></body>", "html(link,body(p(#)))"},
      {u"<html><body><p>x</p></body></html>\n", "html(html(body(p(#))),#)"},
      {u"", "html(body)"},
      {u"text", "html(body(#))"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.Html));
    THtDocument doc;
    doc.Parse(c.Html);
    EXPECT_EQ(Outline(doc), c.Outline);
    ASSERT_NE(doc.BodyElement, &doc);
    EXPECT_EQ(doc.BodyElement->fTag, u"body");
    EXPECT_EQ(doc.Body(), doc.BodyElement);
  }
  THtDocument doc;
  doc.Parse(u"<html lang=en><body><p>x</p></body></html>");
  EXPECT_EQ(doc.GetAttribute(u"lang"), u"en");
}

TEST(DocumentParse, ParsingAgainStartsFromNothing) {
  THtDocument doc;
  doc.Parse(u"<!DOCTYPE html><html class=a><title>One</title><body><p id=x>x</p></body></html>");
  EXPECT_EQ(doc.Title(), u"One");
  TElement* p = doc.GetElementbyId(u"x");
  doc.Selection->SetStartElement(p);
  doc.Selection->SetEndElement(p);
  int deleted = 0;
  doc.OnElementDeleted = [&deleted](TElement*) { ++deleted; };

  doc.Parse(u"<p>y</p>");
  EXPECT_GT(deleted, 0);
  EXPECT_EQ(Outline(doc), "html(body(p(#)))");
  EXPECT_EQ(doc.GetAttribute(u"class"), u"");
  EXPECT_EQ(doc.Title(), u"");
  EXPECT_EQ(doc.ProcessingInstructins(), nullptr);
  EXPECT_TRUE(doc.QuirksMode());
  EXPECT_EQ(doc.Selection->StartElement(), nullptr);
  EXPECT_EQ(doc.DestCanvas, nullptr);
  EXPECT_TRUE(doc.NeedRecalc());
  EXPECT_FALSE(doc.Painting);
  EXPECT_EQ(doc.ClientWidth, 0);
}

TEST(DocumentParse, KeysFollowDocumentOrderAfterNormalising) {
  // A body made and nodes moved into it; a page that needs no move.
  for (const char16_t* html : {u"<style>p{}</style><p>a</p><div><i>b</i></div><p>c</p>",
                               u"<html><head><title>t</title></head><body><p>a</p><i>b</i></body></html>"}) {
    THtDocument doc;
    doc.Parse(html);
    int64_t expected = 0;
    for (TElement* e = &doc; e; e = e->NextElement(), expected += 10000)
      EXPECT_EQ(e->Index, expected) << Utf8(html);
    EXPECT_EQ(doc.LargestKey(), expected - 10000);
  }
}

TEST(DocumentParse, InnerAndOuterHtmlNormaliseTheDocumentToo) {
  THtDocument doc;
  doc.Parse(u"<p>x</p>");
  doc.SetInnerHTML(u"<p>a</p><p>b</p>");
  EXPECT_EQ(Outline(doc), "html(body(p(#),p(#)))");
  EXPECT_EQ(doc.BodyElement->fTag, u"body");
  doc.SetOuterHTML(u"<html><body><i>z</i></body></html>");
  EXPECT_EQ(Outline(doc), "html(body(i(#)))");
  EXPECT_EQ(doc.BodyElement, doc.NodebyName(u"body"));
}

// A line break is one from its parse on, before any style pass.
TEST(DocumentParse, LineBreaksAreWrittenBeforeTheFirstStylePass) {
  THtDocument doc;
  doc.SetInnerHTML(u"<p id=p>a<br>b</p>");
  EXPECT_EQ(doc.GetElementbyId(u"p")->GetInnerHTML(), u"a<br/>b");
}

TEST(DocumentParse, FactoriesMakeElementsOutsideTheTree) {
  THtDocument doc;
  std::unique_ptr<TElement> div(doc.CreateElement(u"div"));
  EXPECT_EQ(div->fTag, u"div");
  EXPECT_EQ(div->GetParentElement(), nullptr);
  EXPECT_EQ(div->ClassType(), doc.GetElementClass(u"div", nullptr));
  std::unique_ptr<TElement> text(doc.CreateTextNode(u"hello"));
  EXPECT_EQ(text->ClassType(), &TTextElement::StaticClass());
  EXPECT_EQ(text->fContent, u"hello");
  EXPECT_EQ(doc.GetCount(), 0);
}

TEST(DocumentParse, StyleAndScriptElementsGoToTheHead) {
  THtDocument doc;
  doc.Parse(u"<p>x</p>");
  // No head yet: appended to the document.
  TElement* style = doc.AddStyleElement(u"p {color: red}");
  EXPECT_EQ(style->GetParentElement(), &doc);
  EXPECT_EQ(style->fTag, u"style");
  EXPECT_EQ(style->fContent, u"p {color: red}");
  doc.Parse(u"<html><head><title>t</title></head><body>x</body></html>");
  TElement* script = doc.AddScriptElement(u"var a;");
  EXPECT_EQ(script->GetParentElement()->fTag, u"head");
  EXPECT_EQ(script->fTag, u"script");
  EXPECT_EQ(Outline(doc), "html(head(title(#),script),body(#))");
}

TEST(DocumentParse, TheHeadIsFoundWhereTheBodyIsOrMade) {
  struct Case {
    const char16_t* Html;
    const char* Outline;  // after GetHead
    const char* HeadParent;
  };
  const Case cases[] = {
      {u"<head></head><p>x</p>", "html(head,body(p(#)))", "html"},
      // The body's parent holds it.
      {u"<html><head></head><body>x</body></html>\n", "html(html(head,body(#)),#)", "html"},
      {u"<p>x</p>", "html(body(p(#)),head)", "html"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.Html));
    THtDocument doc;
    doc.Parse(c.Html);
    TElement* head = doc.GetHead();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->fTag, u"head");
    EXPECT_EQ(Utf8(head->GetParentElement()->fTag), c.HeadParent);
    EXPECT_EQ(doc.Head(), head);
    EXPECT_EQ(Outline(doc), c.Outline);
  }
}

TEST(DocumentParse, QueriesWalkInDocumentOrder) {
  THtDocument doc;
  doc.Parse(
      u"<style>a{}</style><div id=a data-k=1><p id=b>t</p><p id=A data-k=1>u</p></div>"
      u"<p id=b>v</p><style>b{}</style>");
  TElement* div = doc.GetElementbyId(u"a");
  ASSERT_NE(div, nullptr);
  EXPECT_EQ(div->fTag, u"div");
  EXPECT_EQ(doc.GetElementbyId(u"A")->fTag, u"p");
  EXPECT_EQ(doc.GetElementbyId(u"none"), nullptr);

  THtNodeList byId(false);
  doc.GetElementsbyID(u"b", byId);
  ASSERT_EQ(byId.Count(), 2);
  EXPECT_LT(static_cast<TElement*>(byId.GetNode(0))->Index, static_cast<TElement*>(byId.GetNode(1))->Index);
  THtNodeList byAttr(false);
  doc.GetElementsbyAttr(u"data-k", u"1", byAttr);
  EXPECT_EQ(byAttr.Count(), 2);
  // No attribute matches the empty value: every other node, text nodes included.
  THtNodeList empty(false);
  doc.GetElementsbyAttr(u"data-k", u"", empty);
  int32_t nodes = 0;
  for (TElement* e = doc.NextElement(); e; e = e->NextElement())
    ++nodes;
  EXPECT_EQ(empty.Count(), nodes - 2);

  // style, style, body, div, p, p, p.
  EXPECT_EQ(doc.ElementbyAbsoluteTagIndex(0), &doc);
  for (int32_t i = 1; i < 8; ++i) {
    TElement* e = doc.ElementbyAbsoluteTagIndex(i);
    ASSERT_NE(e, nullptr) << i;
    EXPECT_EQ(e->AbsoluteTagIndex(), i);
  }
  EXPECT_EQ(doc.ElementbyAbsoluteTagIndex(8), nullptr);
  EXPECT_EQ(doc.ElementbyAbsoluteTagIndex(1000), nullptr);

  rtl::TRefPtr<IHtNodeList> sheets = doc.StyleSheets();
  ASSERT_EQ(sheets->GetCount(), 2);
  EXPECT_EQ(sheets->GetNode(0)->fTag, u"style");
}

}  // namespace
}  // namespace vexo::tests
