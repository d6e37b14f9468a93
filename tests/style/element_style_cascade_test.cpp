// Whole pages styled through the cascade: the default sheet, styles that change state, styles of
// a derived class and styles computed on many threads at once.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fixtures_dir.h"
#include "style_page.h"
#include "test_element_style.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/css/css_parser.h"

namespace vexo::tests {
namespace {

// Binary mode keeps the bytes exactly as stored, line ends included, so the decoder gets the raw
// UTF-8. A file that does not open raises nothing here; the page text is then empty and the checks
// on it fail instead.
String DefaultSheetPage() {
  std::ifstream file(vexo::tests::FixturesDir() + "/style/default_sheet_page.html", std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return rtl::UTF8Decode(bytes.str());
}

// The empty second argument adds no rules, so the values checked come from the page and the
// default sheet alone.
TEST(ElementStyleCascade, DefaultSheetPage) {
  TStylePage page(DefaultSheetPage(), {});

  const TBaseElementStyle& h1 = page.Style(u"h1");
  EXPECT_EQ(h1.IntFontSize, 32);
  EXPECT_EQ(h1.Margin[0].GetPixels(), 21);
  EXPECT_EQ(h1.Margin[2].GetPixels(), 21);
  EXPECT_EQ(h1.Margin[1].GetPixels(), 0);
  EXPECT_TRUE(h1.TextStyle.Contains(hfsBold));

  const TBaseElementStyle& hr = page.Style(u"hr");
  EXPECT_EQ(hr.GetBorder(0).LineStyle, lsSolid);
  EXPECT_EQ(hr.GetBorder(0).W(), 1);
  EXPECT_EQ(hr.GetBorder(0).Color, 0xFF808080);
  EXPECT_EQ(hr.GetBorder(2).LineStyle, lsSolid);
  // Side 2 is half a pixel wide, so it is read as a fraction through FW(), while side 0 is
  // compared as a whole pixel through W().
  EXPECT_FLOAT_EQ(hr.GetBorder(2).FW(), 0.5f);
  EXPECT_EQ(hr.GetBorder(2).Color, 0xFFC0C0C0);

  // Outside any list an element keeps the initial marker, the filled circle.
  EXPECT_EQ(h1.ListStyleType, lstDisk);
  EXPECT_EQ(page.Style(u"ul1").ListStyleType, lstDisk);
  EXPECT_EQ(page.Style(u"ul2").ListStyleType, lstCircle);
  EXPECT_EQ(page.Style(u"ul3").ListStyleType, lstSquare);
  EXPECT_EQ(page.Style(u"li3").ListStyleType, lstSquare);

  // Held as a non-const reference because the same style is put into hover at the end of the test
  // and read again.
  TBaseElementStyle& button = page.Style(u"button");
  EXPECT_EQ(button.fDisplay, dsInlineBlock);
  // ASSERT rather than EXPECT: the test must stop here if the gradient is missing, because the
  // next line indexes into Colors.
  ASSERT_EQ(button.Background().Gradient.Colors.size(), 2u);
  EXPECT_EQ(button.Background().Gradient.Colors[0].Color, 0xFFEEEEEE);
  EXPECT_EQ(button.MaxBorderRadius(), 3);
  EXPECT_EQ(button.GetBorder(3).Color, 0xFFC0C0C0);

  const TBaseElementStyle& fieldset = page.Style(u"fieldset");
  for (int32_t side = 0; side < 4; ++side) {
    EXPECT_EQ(fieldset.GetBorder(side).LineStyle, lsSolid);
    EXPECT_EQ(fieldset.GetBorder(side).W(), 1);
    EXPECT_EQ(fieldset.GetBorder(side).Color, 0xFFAAAAAA);
  }
  EXPECT_EQ(fieldset.MaxBorderRadius(), 5);
  EXPECT_EQ(fieldset.fPosition, epRelative);

  const TBaseElementStyle& cite = page.Style(u"cite");
  EXPECT_EQ(cite.Padding[3].GetPixels(), 16);
  EXPECT_EQ(cite.Margin[3].GetPixels(), 0);
  EXPECT_EQ(cite.GetBorder(3).LineStyle, lsSolid);
  EXPECT_EQ(cite.GetBorder(3).Color, 0xFF0000FF);

  EXPECT_EQ(page.Style(u"td").fDisplay, dsTableCell);
  EXPECT_EQ(page.Style(u"td").VAlign, vaMiddle);
  EXPECT_EQ(page.Style(u"th").HAlign, thCenter);
  EXPECT_EQ(page.Style(u"sub").VAlign, vaSub);
  EXPECT_EQ(page.Style(u"sup").VAlign, vaSuper);
  EXPECT_EQ(page.Style(u"sub").IntFontSize, 13);
  EXPECT_EQ(page.Style(u"mark").Background().Color, 0xFFFFFF00);
  EXPECT_EQ(page.Style(u"radio").Appearance, caRadio);
  EXPECT_EQ(page.Style(u"pre").WhiteSpace, wsPre);
  EXPECT_EQ(page.Style(u"pre").FontName, u"Courier New");
  EXPECT_EQ(page.Style(u"nobr").WhiteSpace, wsNowrap);

  // The new state shows only after the page is computed again, so Compute must run between the
  // change and the checks. The gradient should go from 0xFFEEEEEE to 0xFFE0EFF0.
  button.ApplyPseudoClass(pcHover, true);
  page.Compute();
  EXPECT_EQ(button.Background().Gradient.Colors.at(0).Color, 0xFFE0EFF0);
  EXPECT_EQ(button.fTextColor, 0xFF303030);
}

// A style without a background object is compared as if it held a default one. A null on one side
// and an untouched object on the other therefore count as equal, which a plain pointer comparison
// would not give.
bool SameBackground(const TBaseElementStyle& A, const TBaseElementStyle& B) {
  static const TElementBackground kNone;
  const TElementBackground& a = A.fBackground ? *A.fBackground : kNone;
  const TElementBackground& b = B.fBackground ? *B.fBackground : kNone;
  // Value, unit and flags must all agree: 10 in one unit is not the same position as 10 in
  // another.
  const auto samePosition = [](const TMeasure& x, const TMeasure& y) {
    return x.fValue == y.fValue && x.fMUnit == y.fMUnit && x.Flags == y.Flags;
  };
  return a.Present() == b.Present() && a.Color == b.Color && a.Image == b.Image &&
         samePosition(a.PositionX, b.PositionX) && samePosition(a.PositionY, b.PositionY);
}

// No transform, or one that moves nothing and turns about the centre.
bool NeutralTransform(const TBaseElementStyle& S) {
  // The null test comes first, so Items is read only when the object exists. An origin left at
  // "left top" after a hover, without the centre flag on both axes, makes this false even with no
  // items.
  return !S.Transform || (S.Transform->Items.empty() && S.Transform->OriginX.Flags.Contains(mfCenter) &&
                          S.Transform->OriginY.Flags.Contains(mfCenter));
}

// What layout and painting read of a style, objects made on first use counted by what they draw.
void ExpectSameComputed(const TBaseElementStyle& A, const TBaseElementStyle& B) {
  EXPECT_TRUE(SameMeasures(A, B));
  // The casts pick the comparison of one base at a time, leaving the objects made on first use to
  // the checks below.
  EXPECT_TRUE(static_cast<const TStyleLayout&>(A) == static_cast<const TStyleLayout&>(B));
  EXPECT_TRUE(static_cast<const TStylePaint&>(A) == static_cast<const TStylePaint&>(B));
  EXPECT_TRUE(static_cast<const TStyleState&>(A) == static_cast<const TStyleState&>(B));
  EXPECT_TRUE(SameBackground(A, B));
  EXPECT_EQ(A.BorderPresent(), B.BorderPresent());
  EXPECT_EQ(A.MaxBorderRadius(), B.MaxBorderRadius());
  EXPECT_EQ(NeutralTransform(A), NeutralTransform(B));
  EXPECT_EQ(A.NoShadow(), B.NoShadow());
  // A missing text shadow and one that draws nothing both give true, so the two sides may differ
  // in whether the object exists.
  EXPECT_EQ(!A.TextShadow || A.TextShadow->NoShadow(), !B.TextShadow || B.TextShadow->NoShadow());
  EXPECT_TRUE(A.Same(B, true));
}

// A hover that sets and then loses these properties leaves nothing behind.
TEST(ElementStyleCascade, StateChangesLeaveNothingBehind) {
  // The plain rule sets only the red background; everything else comes from the hover rule and
  // must vanish with it.
  const String css =
      u"#x { background: red } #x:hover { visibility: hidden; background-position: 10px 20px; "
      u"border-radius: 4px; transform-origin: left top; box-shadow: inset 1px 1px 2px red; "
      u"text-shadow: 1px 1px 1px blue }";
  const String html = u"<div id=x>text</div>";
  TStylePage page(html, css);
  TBaseElementStyle& style = page.Style(u"x");
  style.ApplyPseudoClass(pcHover, true);
  page.Compute();
  // These two prove that the hover took effect. Without them the final comparison would also pass
  // if the hover rule had never been applied.
  ASSERT_EQ(style.Visibility, cvHidden);
  ASSERT_FALSE(style.NoShadow());
  style.ApplyPseudoClass(pcHover, false);
  page.Compute();

  // The same markup and sheet, never hovered, serve as the reference for the style that went
  // through the state and back.
  TStylePage fresh(html, css);
  ExpectSameComputed(style, fresh.Style(u"x"));
}

// Answers "fill" itself and raises for "width", "top" and "bottom" as an unreadable text and
// lack of memory would; hands every other property on.
class TRaisingStyle : public TBaseElementStyle {
  VEXO_CLASS_META(TRaisingStyle, TElementStyleClass)

 public:
  void DoApplyValue(const TCSSValue& V, TCSSTokenSequence& TS) override {
    if (V.Name == u"width") throw ECSSParserError("Unknown token type");
    if (V.Name == u"top") throw rtl::EConvertError("Incorrect number");
    if (V.Name == u"bottom") throw rtl::EOutOfMemory("Out of memory");
    if (V.Name == u"fill") {
      // Takes the name of the current token as the value, and returns so that the base class never
      // sees this property.
      Fill = TS.T->Name;
      return;
    }
    TBaseElementStyle::DoApplyValue(V, TS);
  }
  String Fill;
};

VEXO_IMPLEMENT_CLASS_OF(TRaisingStyle, TBaseElementStyle, TElementStyleClass)

// An unreadable declaration is skipped and the rest apply; lack of memory is no such error.
TEST(ElementStyleCascade, ADeclarationThatCannotBeReadIsSkipped) {
  auto root = std::make_unique<TTestStyledNode>();
  // The class must be set before CreateStyle and before the child is added, because the unchecked
  // cast below is valid only if the child's style really is a TRaisingStyle.
  root->StyleClass = &TRaisingStyle::StaticClass();
  root->CreateStyle();
  TTestStyledNode* element = root->Add(u"div");
  auto& style = static_cast<TRaisingStyle&>(element->Style());
  // Parses a small sheet, collects the rules that match the element and applies them directly to
  // its style. The list holds pointers, so the sheet stays in scope until ApplyValue is done.
  const auto apply = [&](const String& Css) {
    TCSSStyleSheet sheet;
    sheet.Parse(Css);
    TCSSWeightList list(4, nullptr);
    sheet.GetElementSelectors(*element, list);
    style.ApplyValue(list);
  };
  // Each declaration that raises is followed by a good one, so stopping at the first error would
  // lose fill and height. Width and Top must remain auto.
  apply(u"div { color: red; width: 5px; fill: green; top: 1px; height: 7px }");
  EXPECT_EQ(style.fTextColor, 0xFFFF0000);
  EXPECT_TRUE(style.Width.GetAuto());
  EXPECT_TRUE(style.Top.GetAuto());
  EXPECT_EQ(style.Fill, u"green");
  EXPECT_EQ(style.Height.GetPixels(), 7);
  EXPECT_THROW(apply(u"div { bottom: 1px }"), rtl::EOutOfMemory);
}

// Each element as a line of what its style computed.
std::string Digest(TStylePage& Page) {
  // Flattens the page to one text, so whole pages can be compared with a single string test. Nodes
  // without a tag or a style are left out, and a missing background is written as colour 0.
  std::string out;
  for (THtNode* node = Page.Root.get(); node; node = node->NextNode()) {
    auto* element = static_cast<TTestStyledNode*>(node);
    if (element->Tag().empty() || !element->BaseStyle()) continue;
    const TBaseElementStyle& s = *element->BaseStyle();
    out += rtl::UTF8Encode(element->Tag()) + " " + std::to_string(s.fDisplay) + " " +
           std::to_string(s.IntFontSize) + " " + std::to_string(s.fTextColor) + " " +
           std::to_string(s.Margin[0].GetPixels()) + " " + std::to_string(s.Padding[3].GetPixels()) + " " +
           std::to_string(s.TextStyle.Contains(hfsBold)) + " " + std::to_string(s.ListStyleType) + " " +
           std::to_string(s.MaxBorderRadius()) + " " + rtl::UTF8Encode(s.FontName.Get()) + " " +
           std::to_string(s.fBackground ? s.fBackground->Color : 0) + "\n";
  }
  return out;
}

TEST(ElementStyleApplyThreads, EightThreadsShareTheDefaultSheet) {
  const String html = DefaultSheetPage();
  const String css = u"p { transition: color 1s } li { margin: 1px 2px }";
  TStylePage reference(html, css);
  // Computed before any thread starts, so the expected text comes from a run without concurrency.
  const std::string expected = Digest(reference);

  constexpr int kThreads = 8;
  std::vector<std::string> digests(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    // The index is captured by value because the loop goes on changing it. Each thread writes only
    // its own element of a vector sized beforehand, so no lock is needed.
    threads.emplace_back([&, i] {
      for (int round = 0; round < 20; ++round) {
        TStylePage page(html, css);
        // Each round overwrites the last, so the text compared in the end is that of the twentieth
        // page; the earlier rounds keep the threads overlapping.
        digests[i] = Digest(page);
      }
    });
  }
  // All threads must be joined before the digests are read, and before the locals they captured by
  // reference go away.
  for (std::thread& thread : threads)
    thread.join();
  for (const std::string& digest : digests)
    EXPECT_EQ(digest, expected);
}

}  // namespace
}  // namespace vexo::tests
