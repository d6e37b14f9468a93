// An HTML label on a form: it sizes itself to its caption's document, draws exactly that document
// where it stands, rebuilds it only when the caption changes, and answers links and titles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "standard_fixture.h"
#include "vexo/controls/hints/balloon_hint.h"
#include "vexo/controls/standard/label.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/layout/flow.h"

namespace vexo::tests {
namespace {

// The caption laid out by hand as the label's defaults say: 8 pt is 10.667 px, no wrapping.
struct TCaptionSize {
  int32_t Width;
  int32_t Height;
};

// Measures with a document of its own, apart from any label, and rounds to whole pixels. An empty
// caption is measured as one space, so the expected height for it is that of a line holding a
// space. A WrapWidth of 0 means no wrapping.
TCaptionSize HandMeasured(const String& Caption, int32_t WrapWidth) {
  THtDocument doc;
  doc.DefaultFontName = u"Arial";
  doc.DefaultFontSize = 8 * 96.0f / 72;
  doc.Parse(Caption.empty() ? String(u" ") : Caption);
  doc.CalcSize(WrapWidth, 0);
  // The first pass, at width 0, yields the widest the content wants to be; the second lays the
  // page out at that width, so the sizes returned belong to unwrapped text.
  if (WrapWidth == 0) doc.CalcSize(static_cast<int32_t>(rtl::Round(doc.SelfFlow->MaxContentWidth)), 0);
  return {static_cast<int32_t>(rtl::Round(doc.ContentWidth)),
          static_cast<int32_t>(rtl::Round(doc.ContentHeight))};
}

class LabelTest : public StandardControlsTest {};

// Compares the label with HandMeasured: the height in each case, the width only without wrapping,
// since a wrapping label keeps the 80 pixels it was made with.
TEST_F(LabelTest, AutoSizeFollowsTheCaptionsDocument) {
  const struct {
    const char16_t* Caption;
    bool WordWrap;
  } cases[] = {
      {u"Plain caption text", false},
      {u"<b>Plain caption text</b>", false},
      {u"", false},
      {u"a caption long enough to wrap at the width", true},
  };
  for (const auto& c : cases) {
    auto& label = Make<THtLabel>(10, 10, 80, 17);
    label.SetWordWrap(c.WordWrap);
    // Starts from a caption that no case uses, so that setting the case's own, the empty one
    // included, is a real change.
    label.SetCaption(u"x");
    label.SetCaption(c.Caption);
    const TCaptionSize expected = HandMeasured(c.Caption, c.WordWrap ? 80 : 0);
    if (c.WordWrap) {
      EXPECT_EQ(label.Width(), 80) << "a wrapping label keeps its width";
      // The caption "a" gives the height of a single line; being taller shows that the text did
      // wrap at 80.
      EXPECT_GT(label.Height(), HandMeasured(u"a", 0).Height) << "more than one line";
    } else {
      EXPECT_EQ(label.Width(), expected.Width) << rtl::UTF8Encode(c.Caption);
    }
    EXPECT_EQ(label.Height(), expected.Height) << rtl::UTF8Encode(c.Caption);
    // Each case makes its own label at the same place, so this one goes before the next is made.
    delete &label;
  }
  // Shows that the plain and the bold case expect different widths, so a label that ignored the
  // markup could not pass both.
  EXPECT_GT(HandMeasured(u"<b>Plain caption text</b>", 0).Width, HandMeasured(u"Plain caption text", 0).Width)
      << "bold text is wider";
}

// The label adds placement only: what it shows over the form is its caption's document drawn there.
TEST_F(LabelTest, ATransparentLabelShowsItsDocumentOverTheForm) {
  const String caption = u"<b>Bold</b> and <span style=\"color:#c00000\">red</span>";
  auto& label = Make<THtLabel>(20, 30, 10, 10);
  // The 10 by 10 given above gives way to the caption's own size, which then sets the size of the
  // bitmaps below.
  label.SetCaption(caption);
  // The expected picture is only valid for a transparent label, so the test stops here otherwise.
  ASSERT_TRUE(label.Transparent());

  THtDocument doc;
  doc.DefaultFontName = u"Arial";
  doc.DefaultFontSize = 8 * 96.0f / 72;
  doc.DefaultBackgroundColor = 0;
  doc.SetTransparent(true);
  doc.Parse(caption);
  doc.CalcSize(label.Width(), 0);
  gfx::TBitmap32 expected(label.Width(), label.Height());
  // The form's colour has to be there first, because the transparent document is drawn over it and
  // lets it show.
  gfx::Fill(expected, {0, 0, label.Width(), label.Height()}, 0xFFF0E0D0);
  doc.Draw(&expected, {0, 0, label.Width(), label.Height()});

  const std::unique_ptr<gfx::TBitmap32> shown = Shot(label);
  EXPECT_EQ(shown->Pixel(0, 0), 0xFFF0E0D0u) << "the form's colour shows through";
  EXPECT_EQ(PixelDifferences(*shown, expected), "");
  gfx::TBitmap32 bare(label.Width(), label.Height());
  gfx::Fill(bare, {0, 0, label.Width(), label.Height()}, 0xFFF0E0D0);
  // An empty result means no differences, so two blank pictures would also match above; comparing
  // with the bare colour rules that out.
  EXPECT_NE(PixelDifferences(*shown, bare), "") << "the caption shows";
}

// Tags the document with a marker and looks whether it is still there. Wrapping, colour and a
// repaint keep the document; a new caption or a new style sheet replaces it, and the tag is gone.
TEST_F(LabelTest, TheDocumentIsRebuiltOnlyWhenTheCaptionChanges) {
  auto& label = Make<THtLabel>(10, 10, 80, 17);
  label.SetCaption(u"one");
  ASSERT_NE(label.Doc(), nullptr);
  rtl::TObject marker;  // a fresh document would not carry it
  label.Doc()->SetTagObject(&marker);
  label.SetWordWrap(true);
  label.SetColor(0x00FF0000);
  label.Repaint();
  EXPECT_EQ(label.Doc()->TagObject(), &marker);
  label.SetCaption(u"two");
  EXPECT_EQ(label.Doc()->TagObject(), nullptr);
  // The replaced document took the tag with it, so the new one is tagged before the sheet changes.
  label.Doc()->SetTagObject(&marker);
  label.Styles().SetText(u"b { color: red }");
  EXPECT_EQ(label.Doc()->TagObject(), nullptr) << "a new document with the new sheet";
}

// A handler set before a caption change still answers the linked sheets of the new caption.
TEST_F(LabelTest, TheUrlHandlerOutlivesCaptionChanges) {
  auto& label = Make<THtLabel>(10, 10, 80, 17);
  label.SetCaption(u"first");
  std::vector<String> asked;
  // Set while the document of "first" exists, so the handler has to be handed on to the document
  // built for the next caption.
  label.SetOnGetUrl([&](THtDocument*, const String& Url, TElement*) {
    asked.push_back(Url);
    return String(u"p { font-size: 40px }");
  });
  label.SetCaption(u"<link rel=stylesheet href=\"big.css\"><p style=\"margin:0\">Big</p>");
  // No repaint comes between, so the sheet must have been asked for while the caption was being
  // set, and just once.
  ASSERT_EQ(asked, std::vector<String>{u"big.css"});
  // Text at the default 8 pt, about 10.7 pixels, would stay well below 40, and the paragraph's
  // margin of 0 adds nothing, so the height comes from the sheet's 40px font.
  EXPECT_GE(label.Height(), 40) << "the answered sheet styles the caption";
}

TEST_F(LabelTest, ALinkClickNamesItsElementAndATitleShowsTheBalloon) {
  auto& label = Make<THtLabel>(10, 10, 80, 17);
  label.SetCaption(u"<a href=\"#go\" title=\"Where it goes\">link</a> text");
  label.Repaint();
  std::vector<std::string> clicked;
  // Records tag and href together, so "a #go" proves that the handler got the link element itself.
  label.OnUrlClick = [&](TElement* E) {
    clicked.push_back(rtl::UTF8Encode(E->Tag() + u" " + E->GetAttribute(u"href")));
  };

  // Five pixels from the left at half the height is inside the word "link", which starts the
  // caption.
  MoveTo(label, 5, label.Height() / 2);
  EXPECT_TRUE(label.HtHint->Showing());
  EXPECT_EQ(label.HtHint->Description(), u"Where it goes");
  ASSERT_NE(label.HintElement, nullptr);
  EXPECT_EQ(label.HintElement->Tag(), u"a");

  Click(label, 5, label.Height() / 2);
  EXPECT_EQ(clicked, std::vector<std::string>{"a #go"});
  // The label is as wide as its caption, so three pixels from its right edge is the end of "text",
  // outside the link.
  Click(label, label.Width() - 3, label.Height() / 2);
  EXPECT_EQ(clicked.size(), 1u) << "plain text is no link";
  EXPECT_FALSE(label.HtHint->Showing()) << "the pointer left the titled link";
}

}  // namespace
}  // namespace vexo::tests
