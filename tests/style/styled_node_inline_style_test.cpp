// The inline sheet: the "style" attribute and the virtual declarations, the sheets shared between
// elements, and which declaration wins on every path that builds or changes the sheet.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "styled_test_node.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/css/css_style_sheet.h"
#include "vexo/style/css/css_value_text.h"
#include "vexo/style/css/css_weight_list.h"

namespace vexo::tests {
namespace {

// The declaration of Prop that wins for E among the author sheet and E's inline sheet.
std::string Winner(const TTestStyledNode& E, const TCSSStyleSheet* Author, std::u16string_view Prop) {
  // The inline sheet adds its declarations to the same list as the author sheet, so the two
  // compete by weight.
  TCSSWeightList list(16, nullptr);
  if (Author) Author->GetElementSelectors(E, list);
  if (E.SelfStyleSheet) E.SelfStyleSheet->GetElementSelectors(E, list);
  // Stays empty when no declaration of Prop matches, which the tests use to show that a property
  // is gone.
  std::string winner;
  // The last entry with the name is kept, so this relies on the list running from the weakest
  // declaration to the strongest.
  for (int32_t i = 0; i < list.Count(); ++i)
    if (list.GetValue(i)->Name == Prop) winner = rtl::UTF8Encode(CSSValuetoString(*list.GetValue(i)));
  return winner;
}

// Every rule's text with its weights, to see that a shared sheet stays as it was.
std::string Snapshot(const TCSSStyleSheet& Sheet) {
  // The bar after each section keeps rule boundaries visible, so text that moved from one rule to
  // another also changes the snapshot.
  std::string out;
  for (const auto& section : Sheet.Sections())
    out += rtl::UTF8Encode(section->AsInlineString()) + "|";
  return out;
}

struct InlineStyleTest : ::testing::Test {
  std::unique_ptr<TTestStyledNode> Root = TTestStyledNode::ParseTree(u"<p id=p>x</p>");
  TTestStyledNode& P = *Root->ById(u"p");

  // A sheet shared the way the element class's cache shares it.
  TCSSStyleSheet* Share(const String& StyleText) {
    // Assigning frees the sheet of an earlier call, so P must have left that one by then, as it
    // does through UniqueSelfStyle between the two calls in
    // StyleAttributeBeatsVirtualStyleOnEveryPath.
    Cached = std::make_unique<TCSSStyleSheet>();
    // Wrapping the text in a rule for any element lets the ordinary parser read bare declarations.
    // The weight passed along is what lifts them above author rules such as p {color: blue}.
    Cached->Parse(u"*{" + StyleText + u"}", static_cast<int32_t>(kCSSImportantWeight));
    // Counts the hold that Cached has on the sheet, as the cache would have its own.
    Cached->RefCounter = 1;
    // Keeps the attribute in step with the sheet, since a private sheet also takes in the
    // attribute's text.
    P.SetAttr(u"style", StyleText);
    P.SelfStyleSheet.Share(Cached.get());
    return Cached.get();
  }
  std::unique_ptr<TCSSStyleSheet> Cached;
};

TEST_F(InlineStyleTest, SharedSheetIsNeverWrittenNorFreed) {
  TCSSStyleSheet* shared = Share(u"color: red");
  const std::string before = Snapshot(*shared);
  // The unary plus turns each lambda into a plain function pointer; without it the list would mix
  // five closure types and have no common element type.
  for (auto change : {+[](TTestStyledNode& e) { e.AddCSS(u"margin:1px", false, 0); },
                      +[](TTestStyledNode& e) { e.AddVirtualCSS(u"padding:2px"); },
                      +[](TTestStyledNode& e) { e.ClearCSS(u"color", true); },
                      +[](TTestStyledNode& e) { e.UniqueSelfStyle(); },
                      +[](TTestStyledNode& e) { e.ClearSelfStyleSheet(); }}) {
    // The previous change left P with a private sheet or none, so every round starts by sharing
    // again.
    P.SelfStyleSheet.Share(shared);
    change(P);
    EXPECT_EQ(Snapshot(*shared), before);
    EXPECT_NE(P.SelfStyleSheet.get(), shared);
  }
  P.SelfStyleSheet.Share(shared);
  Root.reset();  // the node's destructor lets the shared sheet go
  EXPECT_EQ(Snapshot(*Cached), before);
}

TEST_F(InlineStyleTest, AddCSSMakesThePrivateSheetFromBothTexts) {
  P.SetAttr(u"style", u"color: red");
  // Virtual declarations alone do not build a sheet. They wait until AddCSS makes one from the
  // attribute, the virtual text and its own argument.
  P.AddVirtualCSS2(u"background-color", u"blue");
  EXPECT_FALSE(P.Flags.Contains(efSelfStyleProcessed)) << "no sheet yet: rebuilt later";
  P.AddCSS(u"margin-left: 3px", false, 0);
  EXPECT_TRUE(P.Flags.Contains(efSelfStyleProcessed));
  EXPECT_EQ(Winner(P, nullptr, u"color"), "color:red;");
  EXPECT_EQ(Winner(P, nullptr, u"background-color"), "background-color:blue;");
  EXPECT_EQ(Winner(P, nullptr, u"margin-left"), "margin-left:3px;");
  EXPECT_EQ(P.GetAttribute(u"style"), u"color: red") << "not asked to update the attribute";
  // Dropping the sheet clears efSelfStyleProcessed as well, so the flag and the sheet's presence
  // stay together.
  P.ClearSelfStyleSheet();
  EXPECT_FALSE(P.SelfStyleSheet);
  EXPECT_FALSE(P.Flags.Contains(efSelfStyleProcessed));
}

// <td bgcolor=red style="background-color:blue">: the attribute wins however the sheet came about.
TEST_F(InlineStyleTest, StyleAttributeBeatsVirtualStyleOnEveryPath) {
  // Red is added after blue, so a win for blue cannot come from the order of the calls. Clearing
  // the sheet first keeps one path's result out of the next.
  auto prepare = [this] {
    P.ClearSelfStyleSheet();
    P.SetAttr(u"style", u"background-color:blue");
    P.AddVirtualCSS2(u"background-color", u"red");
  };
  prepare();
  P.AddCSS(u"margin:0", false, 0);
  EXPECT_EQ(Winner(P, nullptr, u"background-color"), "background-color:blue;") << "new sheet";
  // Now a sheet exists and the virtual declaration joins it directly, yet it must still rank below
  // the attribute's.
  P.AddVirtualCSS2(u"background-color", u"green");
  EXPECT_EQ(Winner(P, nullptr, u"background-color"), "background-color:blue;") << "virtual change";
  prepare();
  // The shared sheet holds the attribute's text alone; the virtual red meets it when the private
  // copy is made.
  Share(u"background-color:blue");
  P.UniqueSelfStyle();
  EXPECT_EQ(Winner(P, nullptr, u"background-color"), "background-color:blue;") << "private copy";
  Share(u"background-color:blue;color:red");
  // ClearCSS makes its own copy before it removes a property, so the ranking has to hold on that
  // route too.
  P.ClearCSS(u"color", false);
  EXPECT_EQ(Winner(P, nullptr, u"background-color"), "background-color:blue;") << "copy of ClearCSS";
}

// With a sheet present, a virtual declaration joins it: what AddCSS added stays, and the newest
// virtual declaration of a property wins over older ones.
TEST_F(InlineStyleTest, VirtualDeclarationsJoinTheSheetAddCSSMade) {
  P.AddCSS(u"top:1px", false, 0);
  P.AddVirtualCSS2(u"left", u"2px");
  EXPECT_TRUE(P.Flags.Contains(efSelfStyleProcessed));
  EXPECT_EQ(Winner(P, nullptr, u"top"), "top:1px;");
  EXPECT_EQ(Winner(P, nullptr, u"left"), "left:2px;");
  // The second value for left replaces 2px, and top, which came from AddCSS, has to survive the
  // change.
  P.AddVirtualCSS2(u"left", u"3px");
  P.CSS(u"right: 4px");
  EXPECT_EQ(Winner(P, nullptr, u"top"), "top:1px;");
  EXPECT_EQ(Winner(P, nullptr, u"left"), "left:3px;");
  EXPECT_EQ(Winner(P, nullptr, u"right"), "right:4px;");
  // Sharing replaces the private sheet, so the rest runs on the copy that AddCSS makes of the
  // shared one.
  Share(u"color:red");
  P.AddCSS(u"bottom:5px", false, 0);
  P.AddVirtualCSS2(u"width", u"6px");
  EXPECT_EQ(Winner(P, nullptr, u"bottom"), "bottom:5px;") << "on the private copy of a shared sheet";
  EXPECT_EQ(Winner(P, nullptr, u"width"), "width:6px;");
}

TEST_F(InlineStyleTest, InlineDeclarationKeepsItsWeightAfterClearCSS) {
  TCSSStyleSheet author;
  author.Parse(u"p {color: blue}");
  Share(u"color: red; margin-top: 1px");
  EXPECT_EQ(Winner(P, &author, u"color"), "color:red;");
  // This edit moves P to a private copy. Had the copy lost the inline weight, the author's blue
  // would win the next check.
  P.ClearCSS(u"margin-top", false);
  EXPECT_EQ(Winner(P, &author, u"color"), "color:red;");
  EXPECT_EQ(Winner(P, &author, u"margin-top"), "");
  // Read after the first ClearCSS, which did remove something, so that only the call for the
  // absent padding is measured.
  const int32_t changes = P.StyleChangedCount;
  P.ClearCSS(u"padding", false);
  EXPECT_EQ(P.StyleChangedCount, changes) << "a property the sheet lacks changes nothing";
}

TEST_F(InlineStyleTest, VirtualDeclarationsReplaceTheirProperty) {
  // Blank text and, below, an empty value leave no trace, not even a stray separator.
  P.AddVirtualCSS(u"   ");
  EXPECT_EQ(P.VirtualSelfStyle(), u"");
  P.AddVirtualCSS2(u"color", u"");
  EXPECT_EQ(P.VirtualSelfStyle(), u"");
  P.AddVirtualCSS2(u"background-color", u"red");
  P.AddVirtualCSS2(u"color", u"green");
  // The older background-color is taken out and the new one goes to the end. Its text stays as
  // given, with the space after the colon, while AddVirtualCSS2 joins name and value without one.
  P.CSS(u"background-color: blue");
  EXPECT_EQ(P.VirtualSelfStyle(), u"color:green;background-color: blue;");
  P.AddCSS(u"margin:0", false, 0);
  EXPECT_EQ(Winner(P, nullptr, u"background-color"), "background-color:blue;");
}

TEST_F(InlineStyleTest, StyleAttributeGetsOnlyItsOwnDeclarations) {
  // Quotes, a comma and a space inside the values must survive being written back to the attribute
  // and parsed again.
  P.SetAttr(u"style", u"font-family: \"Segoe UI\", Arial; background: url(\"a b.png\")");
  P.AddVirtualCSS2(u"background-color", u"red");
  // The second argument asks for the attribute to be updated. The virtual red must stay out of it,
  // or it would return later with the attribute's higher rank.
  P.AddCSS(u"color: red", true, 0);
  const String written = P.GetAttribute(u"style");
  EXPECT_EQ(written.find(u"background-color"), String::npos) << rtl::UTF8Encode(written);
  EXPECT_NE(written.find(u"color: red"), String::npos);
  P.ClearCSS(u"color", true);
  P.AddCSS(u"margin: 0", true, 0);
  // Without a sheet, the next AddCSS has to parse the attribute again, so the checks below show
  // what the earlier calls wrote there. The missing color proves that ClearCSS removed it from the
  // attribute too.
  P.ClearSelfStyleSheet();
  P.AddCSS(u"padding: 0", false, 0);
  EXPECT_EQ(Winner(P, nullptr, u"font-family"), "font-family:'Segoe UI', Arial;");
  EXPECT_EQ(Winner(P, nullptr, u"background"), "background:url('a b.png');");
  EXPECT_EQ(Winner(P, nullptr, u"color"), "");
}

}  // namespace
}  // namespace vexo::tests
