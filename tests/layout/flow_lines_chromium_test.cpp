// Paragraphs broken into lines against headless Chromium (tools/chromium_rects.sh line_breaks.html
// 800 wrote the reference): every word is a span, and its line and its left in its paragraph must
// be the browser's, within a pixel. Words advance as the browser's do (text_advances.html at 800).
// And the heights of lines and where their baselines fall (line_heights.html at 600), the border
// boxes of inlines (inline_boxes.html at 800), lines after a "br" that clears floats
// (br_clear.html at 800) and content inside relative inlines (relative_inlines.html at 800),
// exactly the browser's.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "fixtures_dir.h"
#include "layout_document.h"
#include "vexo/core/base/geometry.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/draw/font.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"

namespace vexo::tests {
namespace {

constexpr float kLineHeight = 23;

std::string ReadFixture(const std::string& Name) {
  std::ifstream in(vexo::tests::FixturesDir() + "/layout/" + Name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct TBox {
  float Left = 0;
  float Top = 0;
  float Width = 0;
  float Height = 0;
};

// The border box of each element of the reference, by id.
std::map<std::string, TBox> ReferenceBoxes(const std::string& Json) {
  std::map<std::string, TBox> boxes;
  const std::regex row(
      R"re("id": "(\w+)"[^}]*?"box": \[\s*([-\d.e]+),\s*([-\d.e]+),\s*([-\d.e]+),\s*([-\d.e]+))re");
  for (auto it = std::sregex_iterator(Json.begin(), Json.end(), row); it != std::sregex_iterator(); ++it)
    boxes[(*it)[1]] = {std::stof((*it)[2]), std::stof((*it)[3]), std::stof((*it)[4]), std::stof((*it)[5])};
  return boxes;
}

// An inline element's border box on its first line, else the element's border box, in document
// coordinates.
rtl::TRectF BorderBoxOf(TElement& E) {
  if (E.Style()->Display() != dsInline) return DocRect(E);
  rtl::TRectF R = E.Rects(0);
  ROffset(R, E.GetRealLeft(), E.GetRealTop());
  return R;
}

// Each element, by id, has the browser's border-box top and height exactly.
struct TExpectedBox {
  const char16_t* Id;
  float Top;
  float Height;
};

void ExpectBorderBoxes(THtDocument& Doc, std::initializer_list<TExpectedBox> Boxes) {
  for (const TExpectedBox& box : Boxes) {
    SCOPED_TRACE(rtl::UTF8Encode(box.Id));
    TElement* element = Doc.GetElementbyId(box.Id);
    ASSERT_NE(element, nullptr);
    const rtl::TRectF ours = BorderBoxOf(*element);
    EXPECT_EQ(ours.Top, box.Top);
    EXPECT_EQ(ours.Bottom - ours.Top, box.Height);
  }
}

// Every element of the reference, Count of them, has the browser's top and height exactly.
void ExpectTopsAndHeightsOf(THtDocument& Doc, const std::string& Json, size_t Count) {
  const std::map<std::string, TBox> reference = ReferenceBoxes(Json);
  ASSERT_EQ(reference.size(), Count);
  for (const auto& [id, box] : reference) {
    if (id.ends_with("tx")) continue;  // text spans: where their baseline falls is checked apart
    TElement* element = Doc.GetElementbyId(rtl::UTF8Decode(id));
    ASSERT_NE(element, nullptr) << id;
    const rtl::TRectF ours = BorderBoxOf(*element);
    EXPECT_EQ(ours.Top, box.Top) << id;
    EXPECT_EQ(ours.Bottom - ours.Top, box.Height) << id;
  }
}

// Where these lines knowingly differ from the browser's: the left they have instead.
const std::map<std::string, float> kDeviations = {
    // Under pre-wrap the spaces that end a line start the next one instead of hanging at the end.
    {"g3", 36},
};

TEST(LinesAgainstChromium, WordsFallOnTheBrowsersLinesAtItsLefts) {
  const std::unique_ptr<THtDocument> doc =
      ParseAndStyle(rtl::UTF8Decode(ReadFixture("line_breaks.html")), 800);
  LayOut(*doc, 800);
  const std::map<std::string, TBox> reference = ReferenceBoxes(ReadFixture("line_breaks.json"));
  ASSERT_FALSE(reference.empty());
  int32_t words = 0;
  for (const auto& [id, box] : reference) {
    TElement* element = doc->GetElementbyId(rtl::UTF8Decode(id));
    ASSERT_NE(element, nullptr) << id;
    if (element->Tag() != u"div") continue;
    for (int32_t i = 0; i < element->Count(); ++i) {
      TElement* word = element->E_(i);
      const auto found = reference.find(rtl::UTF8Encode(word->GetId()));
      if (found == reference.end()) continue;
      SCOPED_TRACE(found->first);
      const THtLineBlock& start = *word->LineBlocks.GetBlock(0);
      EXPECT_EQ(start.Line, static_cast<int32_t>(std::floor((found->second.Top - box.Top) / kLineHeight)));
      const auto deviation = kDeviations.find(found->first);
      EXPECT_NEAR(start.Left,
                  deviation != kDeviations.end() ? deviation->second : found->second.Left - box.Left, 1);
      ++words;
    }
  }
  EXPECT_EQ(words, 20);
}

// Text advances by the outlines' own fractional widths, summed without rounding along the line:
// fifty "H" of the serif at 16 px span the browser's 577.7 px (whole-pixel advances made them 598),
// and the last word of each sentence starts where the browser starts it, whatever the font, size
// and style (text_advances.html at 800). 0.5 px leaves room for the advances' 1/64 px steps.
TEST(LinesAgainstChromium, TextAdvancesByFractionalWidths) {
  const std::unique_ptr<THtDocument> doc =
      ParseAndStyle(rtl::UTF8Decode(ReadFixture("text_advances.html")), 800);
  LayOut(*doc, 800);
  const std::map<std::string, TBox> reference = ReferenceBoxes(ReadFixture("text_advances.json"));
  int32_t words = 0;
  for (const auto& [id, box] : reference) {
    const TElement* span = doc->GetElementbyId(rtl::UTF8Decode(id));
    ASSERT_NE(span, nullptr) << id;
    if (span->Tag() != u"span") continue;
    SCOPED_TRACE(id);
    const TBox& paragraph = reference.at(rtl::UTF8Encode(span->Parent()->GetId()));
    // A word's punctuation is a run of its own (so no kerning pair spans the two: the sentences end
    // without a full stop, which "y" kerns against).
    const THtLineBlocks& runs = span->E_(0)->LineBlocks;
    const THtLineBlock& first = *runs.GetBlock(0);
    const THtLineBlock& last = *runs.GetBlock(runs.Count() - 1);
    EXPECT_EQ(last.Line, 0);
    EXPECT_NEAR(first.Left, box.Left - paragraph.Left, 0.5);
    EXPECT_NEAR(last.Left + last.Width - first.Left, box.Width, 0.5);
    ++words;
  }
  EXPECT_EQ(words, 61);
}

// "normal" is each font's own spacing, its ascent, descent and gap rounded apart: 23 px for
// Liberation Mono at 20 px where 1.2 times the size would give 24; a line with a larger font in it
// grows to that font's. Under a taller line-height the baseline drops by the whole pixels of half
// the room (an empty inline-block sits on it).
TEST(LinesAgainstChromium, NormalLineHeightIsTheFontsRoundedSpacing) {
  const std::unique_ptr<THtDocument> doc =
      ParseAndStyle(rtl::UTF8Decode(ReadFixture("line_heights.html")), 600);
  LayOut(*doc, 600);
  ExpectTopsAndHeightsOf(*doc, ReadFixture("line_heights.json"), 22);
}

// Every element of each page has the browser's border-box top and height exactly. The pages are
// parsed whole, so that their doctype keeps them out of quirks mode.
TEST(LinesAgainstChromium, BoxesStandAtTheBrowsersTopsAndHeights) {
  const struct {
    const char* Page;
    int32_t Width;
    size_t Boxes;
  } pages[] = {
      // A line holding only boxes is as tall as a line of the block's text at least, and its
      // baseline falls where that text's would: every line starts with a strut of the block's font
      // and line-height. Boxes of each vertical alignment, an empty inline with borders, boxes with
      // text (an inline table sits by its first line), line-heights above and below the font's, and
      // an inside marker before a block, which stands on a line of its own.
      {"line_struts", 600, 27},
      // An inline element's borders and padding wrap its content area, the font's ascent and
      // descent in whole pixels, whatever the line's height; an inside marker alone makes a line of
      // the item's own.
      {"inline_boxes", 800, 7},
      // A "br" that clears floats starts the line after it below them: cleared by its attribute
      // ("all", "left"), a rule or its style attribute, on the sides named only. A rule's "clear:
      // none" overrides the attribute, a break with no float beside it moves nothing, and one that
      // ends its block takes the block's content down past the floats.
      {"br_clear", 800, 25},
  };
  for (const auto& page : pages) {
    SCOPED_TRACE(page.Page);
    const auto doc = std::make_unique<THtDocument>();
    doc->Parse(rtl::UTF8Decode(ReadFixture(std::string(page.Page) + ".html")));
    LayOut(*doc, page.Width);
    ExpectTopsAndHeightsOf(*doc, ReadFixture(std::string(page.Page) + ".json"), page.Boxes);
  }
}

// Everything inside a relatively positioned inline moves with it: the text of an inline inside it,
// an inline-block, a nested relative inline (by both offsets) and a block inside it, while content
// after it stays (relative_inlines.html at 800; b1 spans its block, so its box is not compared).
TEST(LinesAgainstChromium, ContentMovesWithTheRelativeInlinesAroundIt) {
  const auto doc = std::make_unique<THtDocument>();
  doc->Parse(rtl::UTF8Decode(ReadFixture("relative_inlines.html")));
  LayOut(*doc, 800);
  const std::map<std::string, TBox> reference = ReferenceBoxes(ReadFixture("relative_inlines.json"));
  for (const char* id : {"a1", "a2", "a3", "a4", "b2", "b3"}) {
    SCOPED_TRACE(id);
    TElement* element = doc->GetElementbyId(rtl::UTF8Decode(id));
    ASSERT_NE(element, nullptr);
    const rtl::TRectF ours = BorderBoxOf(*element);
    EXPECT_NEAR(ours.Left, reference.at(id).Left, 0.5);
    EXPECT_EQ(ours.Top, reference.at(id).Top);
  }
}

// A line's baseline sits the face's ascent and descent, each rounded to whole pixels first, then
// the whole pixels of half the room they leave: DejaVu Sans Mono at 13 px has 12.07 + 3.07, so a
// 15 px line puts it at 12 + floor(0 / 2) = 12 and a 20 px one at 12 + floor(5 / 2) = 14, where
// sharing out the room left by the unrounded 15.13 put it at 15. The browser's text span starts
// its rounded ascent above the baseline.
TEST(LinesAgainstChromium, BaselineRoundsAscentAndDescentBeforeSharingTheRoom) {
  const std::unique_ptr<THtDocument> doc =
      ParseAndStyle(rtl::UTF8Decode(ReadFixture("line_heights.html")), 600);
  LayOut(*doc, 600);
  const std::map<std::string, TBox> reference = ReferenceBoxes(ReadFixture("line_heights.json"));
  for (const char* id : {"dm13", "dm16", "dm20"}) {
    SCOPED_TRACE(id);
    TElement* line = doc->GetElementbyId(rtl::UTF8Decode(id));
    ASSERT_NE(line, nullptr);
    const THtFont& font = *line->Style()->GetFont();
    const float browser =
        reference.at(std::string(id) + "tx").Top - reference.at(id).Top + std::round(font.FaceAscent);
    ASSERT_NE(line->SelfFlow, nullptr);
    EXPECT_EQ(line->SelfFlow->GetLine(0)->Ascent, browser);
  }
}

// A line reaches as high and as low as its text does, each run centred on its own line-height: a
// 40 px word under a 20 px line-height beside 16 px text makes a 29 px line. Each later line places
// the boxes of an inline it holds by its own baseline. The browser's lines and boxes.
TEST(LinesAgainstChromium, EachLinePlacesTheInlineBoxesItHolds) {
  const auto doc = std::make_unique<THtDocument>();
  doc->Parse(
      u"<!DOCTYPE html><body style=\"margin: 0; font: 16px/20px 'Liberation Sans'\"><div id=\"d\" "
      u"style=\"width: 300px\"><span style=\"font-size: 40px\">Big</span> text <span id=\"s\">spanning "
      u"several words across lines of this paragraph and more words to wrap</span></div>");
  LayOut(*doc, 800);
  const struct {
    float Y, Height, BoxTop, BoxBottom;
  } lines[] = {{0, 29, 10, 27}, {29, 20, 30, 47}, {49, 20, 50, 67}};
  TFlow& flow = *doc->GetElementbyId(u"d")->SelfFlow;
  ASSERT_EQ(flow.LineCount(), 3);
  TElement& span = *doc->GetElementbyId(u"s");
  for (int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(flow.GetLine(i)->Y, lines[i].Y);
    EXPECT_EQ(flow.GetLine(i)->Height, lines[i].Height);
    const rtl::TRectF box = span.Rects(i);
    EXPECT_EQ(box.Top, lines[i].BoxTop);
    EXPECT_EQ(box.Bottom, lines[i].BoxBottom);
  }
}

// Text aligned to the top or bottom of its line brings the room its own line-height leaves around
// its glyphs: half of it, in whole pixels, lies between the line's edge and the glyphs (negative
// when the line-height is below the font's). The browser's glyph boxes.
TEST(LinesAgainstChromium, TopAndBottomTextKeepsTheLeadingOfItsOwnLineHeight) {
  const auto doc = std::make_unique<THtDocument>();
  doc->Parse(
      u"<!DOCTYPE html><body style=\"margin: 0; font: 16px/20px 'Liberation Sans'\">"
      u"<div style=\"width: 500px\">Base <span id=\"at\" style=\"font-size: 10px; line-height: 40px; "
      u"vertical-align: top\">top</span> <span id=\"ab\" style=\"font-size: 10px; line-height: 30px; "
      u"vertical-align: bottom\">bottom</span> <span style=\"font-size: 30px\">Big</span></div>"
      u"<div style=\"width: 500px; line-height: 50px\">Base <span id=\"bt\" style=\"font-size: 12px; "
      u"line-height: 1; vertical-align: top\">top</span> <span id=\"bb\" style=\"font-size: 12px; "
      u"line-height: 24px; vertical-align: bottom\">bottom</span></div>"
      u"<div style=\"width: 500px; line-height: 1\">Base <span id=\"ct\" style=\"font-size: 40px; "
      u"vertical-align: top\">top</span> <span id=\"cb\" style=\"font-size: 40px; vertical-align: "
      u"bottom\">bottom</span></div>");
  LayOut(*doc, 800);
  const struct {
    const char16_t* Id;
    float Top;
  } spans[] = {{u"at", 14}, {u"ab", 19}, {u"bt", 39}, {u"bb", 71}, {u"ct", 88}, {u"cb", 88}};
  for (const auto& span : spans) {
    SCOPED_TRACE(rtl::UTF8Encode(span.Id));
    TElement* element = doc->GetElementbyId(span.Id);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(BorderBoxOf(*element).Top, span.Top);
  }
}

// vertical-align by a length or a percentage (of the element's own line-height) lifts the box's
// baseline from its parent's, nested shifts add up, and the line grows to hold what moved.
TEST(LinesAgainstChromium, LengthsShiftTheBaseline) {
  const auto doc = std::make_unique<THtDocument>();
  doc->Parse(
      u"<!DOCTYPE html><body style=\"margin: 0; font: 16px/20px 'Liberation Sans'\">"
      u"<div id=\"a\" style=\"width: 500px\">Base <span id=\"a1\" style=\"vertical-align: 10px\">up</span> "
      u"<span id=\"a2\" style=\"vertical-align: -0.5em\">down</span></div>"
      u"<div id=\"b\" style=\"width: 500px\">Base <span id=\"b1\" style=\"vertical-align: 50%\">half<span "
      u"id=\"b2\" style=\"vertical-align: 5px; font-size: 10px\">nested</span></span></div>"
      u"<div id=\"c\" style=\"width: 500px\">Base <span id=\"c1\" style=\"display: inline-block; width: "
      u"20px; height: 20px; vertical-align: 8px\"></span> <span id=\"c2\" style=\"vertical-align: 10px; "
      u"vertical-align: top\">top</span></div>"
      u"<div id=\"d\" style=\"width: 500px; line-height: normal\">Base <span id=\"d1\" "
      u"style=\"vertical-align: -20px\">low</span></div>");
  LayOut(*doc, 800);
  ExpectBorderBoxes(*doc, {{u"a", 0, 38},
                           {u"a1", 1, 17},
                           {u"a2", 19, 17},
                           {u"b", 38, 33},
                           {u"b1", 42, 17},
                           {u"b2", 42, 11},
                           {u"c", 71, 33},
                           {u"c1", 71, 20},
                           {u"c2", 72, 17},
                           {u"d", 104, 38},
                           {u"d1", 124, 17}});
}

// An inline box shapes its line by its own font and line-height, with or without text in it: an
// empty one too, and one whose text is smaller. An empty inline paints a content area.
TEST(LinesAgainstChromium, InlineBoxesShapeTheirLinesLikeTheirText) {
  const auto doc = std::make_unique<THtDocument>();
  doc->Parse(
      u"<!DOCTYPE html><body style=\"margin: 0; font: 16px 'Liberation Sans'\">"
      u"<div id=\"a\" style=\"line-height: 1; width: 500px\"><span id=\"a1\" style=\"line-height: "
      u"5\"></span>X</div>"
      u"<div id=\"b\" style=\"line-height: 20px; width: 500px\"><span id=\"b1\" style=\"font-size: 40px; "
      u"line-height: 1\"><span id=\"b2\" style=\"font-size: 10px\">small</span></span></div>"
      u"<div id=\"c\" style=\"line-height: 1; width: 500px\">X<span id=\"c1\" style=\"padding: 10px; "
      u"border: 2px solid\"></span></div>");
  LayOut(*doc, 800);
  ExpectBorderBoxes(*doc, {{u"a", 0, 80},
                           {u"a1", 31, 17},
                           {u"b", 80, 40},
                           {u"b1", 78, 44},
                           {u"b2", 105, 11},
                           {u"c", 120, 16},
                           {u"c1", 107, 41}});
}

// A line-height below the font's makes the line as short as it asks, to nothing at 0: the text's
// box then ends above the baseline, and the line is the span from the highest top to the lowest
// bottom of its text and strut.
TEST(LinesAgainstChromium, LineHeightBelowTheFontsShortensTheLine) {
  const auto doc = std::make_unique<THtDocument>();
  doc->Parse(
      u"<!DOCTYPE html><body style=\"margin: 0; font: 16px/20px 'Liberation Serif'\">"
      u"<div id=\"a\" style=\"font-size: 96px; line-height: 0\">Filler Text</div>"
      u"<div id=\"b\" style=\"font-size: 40px; line-height: 10px\">Short</div>"
      u"<div id=\"c\" style=\"font-size: 40px; line-height: 0.5\">Half <span id=\"c1\" "
      u"style=\"font-size: 20px\">small</span></div>"
      u"<div id=\"d\">after</div>");
  LayOut(*doc, 800);
  ExpectBorderBoxes(*doc, {{u"a", 0, 0}, {u"b", 0, 10}, {u"c", 10, 21}, {u"c1", 15, 22}, {u"d", 31, 20}});
}

// A preserved tab advances to the next stop, eight spaces of the container's font apart from the
// start of the line, a stop nearer than half a space passed over: after 0 to 9 characters, two in
// a row, after an inline element, inside one that starts mid-line and one of another font, among
// the words of a long text, under pre and pre-wrap, in a monospace and a proportional font; a
// float holding one is as wide as its tabbed line (tab_stops.html at 800).
TEST(LinesAgainstChromium, TabsAdvanceToTheBrowsersTabStops) {
  const std::unique_ptr<THtDocument> doc = ParseAndStyle(rtl::UTF8Decode(ReadFixture("tab_stops.html")), 800);
  LayOut(*doc, 800);
  const std::map<std::string, TBox> reference = ReferenceBoxes(ReadFixture("tab_stops.json"));
  ASSERT_EQ(reference.size(), 39U);
  for (const auto& [id, box] : reference) {
    SCOPED_TRACE(id);
    TElement* element = doc->GetElementbyId(rtl::UTF8Decode(id));
    ASSERT_NE(element, nullptr);
    const rtl::TRectF ours = BorderBoxOf(*element);
    EXPECT_NEAR(ours.Left, box.Left, 0.5);
    EXPECT_EQ(ours.Top, box.Top);
    if (id == "f") EXPECT_NEAR(RW(ours), box.Width, 1);
  }
  // The caret between two tabs of one stretch ("ab", tab, tab) stands at the first one's stop.
  for (const char* id : {"mt", "pt"}) {
    SCOPED_TRACE(id);
    TElement* text = doc->GetElementbyId(rtl::UTF8Decode(id))->Previous();
    ASSERT_EQ(text->Content().substr(text->Content().size() - 4), u"ab\t\t");
    // Where a tab at the start of the line reaches.
    const float firstStop = reference.at(std::string(1, id[0]) + "0").Left;
    EXPECT_NEAR(text->CharPoint(static_cast<int32_t>(text->Content().size()), false).X, firstStop, 0.5);
  }
}

}  // namespace
}  // namespace vexo::tests
