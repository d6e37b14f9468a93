// Placeholder comments: where a value's nodes land, what ends a value, what leaves no trace, which
// documents fill them, and the limits that keep values naming values from running away.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "panel_fixture.h"
#include "vexo/controls/data/template_panel.h"
#include "vexo/controls/data/templated_comment.h"
#include "vexo/controls/data/templated_doc.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_registry.h"
#include "vexo/view/initialization.h"

namespace vexo::tests {
namespace {

using TValues = std::map<String, String>;

// Values by name; every name asked is written down.
void AnswerFrom(THtDocument& Doc, const TValues& Values, std::vector<String>* Asked = nullptr) {
  Doc.OnGetParam = [&Values, Asked](TElement*, const String& Name) {
    if (Asked) Asked->push_back(Name);
    const auto found = Values.find(Name);
    return found == Values.end() ? String() : found->second;
  };
}

std::string BodyHtml(const THtDocument& Doc) {
  return rtl::UTF8Encode(Doc.Body()->GetInnerHTML());
}

class TemplatedDocTest : public ::testing::Test {
 protected:
  TemplatedDocTest() { InitializeView(); }
};

TEST_F(TemplatedDocTest, ValueNodesFollowTheirCommentInOrder) {
  const TValues values = {{u"X", u"<i>1</i>2"},
                          {u"Item", u"<li>b</li><li>c</li>"},
                          {u"Cell", u"<b>v</b>"},
                          {u"Block", u"<div>d</div>"}};
  const struct {
    const char16_t* Page;
    const char* Filled;
  } cases[] = {
      {u"<p><!--#X-->tail</p>", "<p><!--#X--><i>1</i>2tail</p>"},
      {u"<p>a<!--#X-->b</p>", "<p>a<!--#X--><i>1</i>2b</p>"},
      {u"<p>a<!--#X--></p><p>next</p>", "<p>a<!--#X--><i>1</i>2</p><p>next</p>"},
      {u"<ul><li>a</li><!--#Item--></ul>", "<ul><li>a</li><!--#Item--><li>b</li><li>c</li></ul>"},
      // A block in a paragraph would close it in the page; the value's own parse keeps it.
      {u"<p>a<!--#Block-->b</p>", "<p>a<!--#Block--><div>d</div>b</p>"},
      {u"<table><tr><td>x<!--#Cell--></td><td>y</td></tr></table>",
       "<table><tbody><tr><td>x<!--#Cell--><b>v</b></td><td>y</td></tr></tbody></table>"},
  };
  for (const auto& c : cases) {
    TTemplatedDoc doc;
    AnswerFrom(doc, values);
    doc.Parse(c.Page);
    EXPECT_EQ(BodyHtml(doc), c.Filled) << rtl::UTF8Encode(c.Page);
  }
}

// The value has a parser of its own: its stray end tag ends the value, never the page's element.
TEST_F(TemplatedDocTest, AStrayEndTagEndsTheValueAlone) {
  const TValues values = {{u"S", u"x</p>dropped"}, {u"D", u"y</div>z"}};
  TTemplatedDoc doc;
  AnswerFrom(doc, values);
  doc.Parse(u"<div><p>a<!--#S-->b</p>c<!--#D-->d</div>");
  EXPECT_EQ(BodyHtml(doc), "<div><p>a<!--#S-->xb</p>c<!--#D-->yd</div>");
}

TEST_F(TemplatedDocTest, CommentsThatAskNothingLeaveNoTrace) {
  const TValues values = {{u"X", u"value"}};
  const struct {
    const char16_t* Page;
    bool Handler;
  } cases[] = {
      {u"<p>a<!--#X-->b</p>", false},     // no handler
      {u"<p>a<!--X-->b</p>", true},       // not a placeholder
      {u"<p>a<!--#Empty-->b</p>", true},  // an empty value
      {u"<p>a<!--#-->b</p>", true},       // no name, no value
  };
  for (const auto& c : cases) {
    TTemplatedDoc doc;
    std::vector<String> asked;
    if (c.Handler) AnswerFrom(doc, values, &asked);
    doc.Parse(c.Page);
    EXPECT_EQ(rtl::UTF8Encode(doc.Body()->GetInnerText()), "ab") << rtl::UTF8Encode(c.Page);
    EXPECT_EQ(BodyHtml(doc), rtl::UTF8Encode(c.Page)) << "the comment stays as written";
    if (c.Page == std::u16string_view(u"<p>a<!--X-->b</p>")) {
      EXPECT_TRUE(asked.empty());
    }
  }
}

// "!" is the templated comment's for the whole process, so a plain document with a handler fills
// its placeholders too, at any depth; nested values are filled the same way.
TEST_F(TemplatedDocTest, EveryDocumentWithAHandlerFillsItsPlaceholders) {
  EXPECT_EQ(HtGetElementClass(u"!"), &TTemplatedComment::StaticClass());
  const TValues values = {{u"Outer", u"<b>o<!--#Inner--></b>"}, {u"Inner", u"<i>i</i>"}};
  THtDocument doc;
  AnswerFrom(doc, values);
  doc.Parse(u"<div><ul><li><span><!--#Outer--></span></li></ul></div>");
  EXPECT_EQ(BodyHtml(doc),
            "<div><ul><li><span><!--#Outer--><b>o<!--#Inner--><i>i</i></b></span></li></ul></div>");
}

// A document that answers its own classes is asked for the nodes at every depth.
class TClassAskingDoc : public THtDocument {
 public:
  std::vector<String> Asked;
  const THtmlNodeClass* GetElementClass(const String& Tag, THtmlNode* ARoot) override {
    Asked.push_back(Tag);
    return THtDocument::GetElementClass(Tag, ARoot);
  }
};

TEST_F(TemplatedDocTest, ADerivedDocumentAnswersForItsWholeTree) {
  TClassAskingDoc doc;
  doc.Parse(u"<div><p><em>deep</em></p></div>");
  EXPECT_NE(std::find(doc.Asked.begin(), doc.Asked.end(), u"em"), doc.Asked.end());

  TTemplatedDoc templated;
  EXPECT_EQ(templated.GetElementClass(u"!", nullptr), &TTemplatedComment::StaticClass());
  EXPECT_EQ(templated.GetElementClass(u"p", nullptr), HtGetElementClass(u"p"));
  templated.Parse(u"<div><p><em><!--deep--></em></p></div>");
  const TElement* comment = templated.Body();
  while (comment && comment->Tag() != u"!")
    comment = comment->NextElement();
  ASSERT_NE(comment, nullptr);
  EXPECT_EQ(comment->ClassType(), &TTemplatedComment::StaticClass());
}

TEST_F(TemplatedDocTest, AValueNamingItselfStopsAtTheNestingLimit) {
  const TValues values = {{u"N", u"n<!--#N-->"}};
  TTemplatedDoc doc;
  std::vector<String> asked;
  AnswerFrom(doc, values, &asked);
  doc.Parse(u"<p><!--#N--></p><p><!--#N--></p>");
  const std::string eight = "nnnnnnnn";
  ASSERT_EQ(TTemplatedComment::kMaxNestedValues, 8);
  EXPECT_EQ(rtl::UTF8Encode(doc.Body()->GetInnerText()), eight + "\r\n" + eight)
      << "each outermost placeholder has the whole depth";
  EXPECT_EQ(asked.size(), 16u) << "the placeholder past the limit asks nothing";
}

// Two placeholders per value would double the text at each level; the text budget of one
// outermost placeholder stops it first.
TEST_F(TemplatedDocTest, FanOutStopsAtTheTextBudget) {
  const String chunk(1 << 20, u'x');
  const TValues values = {{u"F", chunk + u"<!--#F--><!--#F-->"}};
  TTemplatedDoc doc;
  std::vector<String> asked;
  AnswerFrom(doc, values, &asked);
  doc.Parse(u"<p><!--#F--></p>");
  const size_t perValue = values.at(u"F").size();
  const size_t inserted = TTemplatedComment::kMaxValueCharacters / perValue;
  EXPECT_EQ(asked.size(), inserted + 1) << "one more value is asked, and refused; then none";
  EXPECT_EQ(doc.Body()->GetInnerText().size(), inserted * chunk.size());
}

class TemplatePanelTest : public PanelTest {};

TEST_F(TemplatePanelTest, ThePanelsHandlerFillsItsPlaceholders) {
  auto* panel = new THtTemplatePanel(&form);
  EXPECT_EQ(panel->DocumentClass(), &TTemplatedDoc::StaticClass());
  panel->OnGetParam = [](TElement*, const String& Name) {
    return Name == u"Who" ? String(u"<b onclick=\"Go\">World</b>") : String();
  };
  panel->HTML().SetText(u"<p>Hello <!--#Who-->!</p>");
  panel->SetParent(&form);
  ASSERT_NE(panel->Doc(), nullptr);
  EXPECT_EQ(rtl::UTF8Encode(panel->Doc()->Body()->GetInnerText()), "Hello World!");
  EXPECT_NE(BodyHtml(*panel->Doc()).find("onclick"), std::string::npos) << "the host's own values stay raw";

  auto& plain = MakePanel<THtTemplatePanel>(200, 100, hsbNone, u"<p>Hello <!--#Who-->!</p>");
  EXPECT_EQ(rtl::UTF8Encode(plain.Doc()->Body()->GetInnerText()), "Hello !");
}

}  // namespace
}  // namespace vexo::tests
