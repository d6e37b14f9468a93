// The line layout's shortcuts against the plain layout (a document without FastWalks): every block of
// every flow ends up where the plain layout puts it, with the same bidirectional level and height.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "layout_document.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"

namespace vexo::tests {
namespace {

struct TBlockPlace {
  std::string Text;
  int32_t Line;
  float Left, Top, Width, Height;
  int Level;

  bool operator==(const TBlockPlace&) const = default;
};

void PrintTo(const TBlockPlace& B, std::ostream* Out) {
  *Out << "'" << B.Text << "' line " << B.Line << " at " << B.Left << "," << B.Top << " " << B.Width << "x"
       << B.Height << " level " << B.Level;
}

std::unique_ptr<THtDocument> Page(const String& Html, float Width, bool Fast) {
  auto doc = ParseAndStyle(
      u"<body style=\"margin:0;font:20px 'Liberation Serif';line-height:1.3\">" + Html + u"</body>", Width);
  doc->FastWalks = Fast;
  return doc;
}

// Every block of the laid-out page, flow by flow in tree order.
std::vector<TBlockPlace> Blocks(THtDocument& Doc) {
  std::vector<TBlockPlace> blocks;
  for (TElement* e = Doc.NextElement(); e; e = e->NextElement()) {
    if (!e->SelfFlow) continue;
    for (THtLineBlock* b = e->SelfFlow->FirstBlock; b; b = b->NextBlock())
      blocks.push_back({rtl::UTF8Encode(b->IsText() ? b->DisplayText() : u""), b->Line, b->Left, b->Top,
                        b->Width, b->Height, b->BidiLevel});
  }
  return blocks;
}

std::vector<TBlockPlace> Blocks(const String& Html, float Width, bool Fast) {
  auto doc = Page(Html, Width, Fast);
  LayOut(*doc, Width);
  return Blocks(*doc);
}

TEST(LayoutShortcuts, BlocksSitAsInThePlainLayout) {
  const String pages[] = {
      u"<p>Plain words that wrap over a few lines, <b>some bold</b> and <i>some leaning</i> text.</p>",
      // Right-to-left text only in a later element of the paragraph.
      u"<p>Left words <span>then \u05D0\u05D1\u05D2 \u05D3\u05D4</span> and left again.</p>",
      // An override or an isolate of left-to-right text still raises its level.
      u"<p>Before <span style='unicode-bidi:bidi-override;direction:ltr'>forced run</span> after.</p>",
      u"<p>Before <span style='unicode-bidi:isolate;direction:rtl'>isolated run</span> after.</p>",
      u"<p>Before <bdo dir=rtl>reversed</bdo> after.</p>",
      u"<p dir=rtl>A right-to-left paragraph of Latin words, wrapping.</p>",
      // A block child splits the inline content into paragraphs that resolve apart.
      u"<div>First paragraph of plain words<div>a block</div>then \u05E9\u05DC\u05D5\u05DD and "
      u"<span style='font-size:30px;line-height:2'>tall</span> words<img width=40 height=50 "
      u"style='vertical-align:middle'> beside</div>",
      u"<p style='white-space:pre-wrap'>kept   spaces\nand \u0627\u0644\u0639 lines</p>",
  };
  for (const String& page : pages) {
    SCOPED_TRACE(rtl::UTF8Encode(page));
    for (const float width : {800.0f, 130.0f})
      EXPECT_EQ(Blocks(page, width, true), Blocks(page, width, false)) << "at width " << width;
  }
}

// Levels of an earlier layout must not outlive the content or style that gave them.
TEST(LayoutShortcuts, BlocksSitAsInThePlainLayoutAfterAChange) {
  struct TChange {
    const char16_t* Html;
    const char16_t* Attribute;
    const char16_t* Value;
  };
  const TChange changes[] = {
      {u"<p id=x dir=rtl>Latin words in a paragraph read right to left.</p>", u"dir", u"ltr"},
      {u"<p>Before <span id=x style='unicode-bidi:embed;direction:rtl'>embedded run</span> after.</p>",
       u"style", u""},
      {u"<p>Left <span id=x>\u05D0\u05D1\u05D2 words</span> and right.</p>", u"style", u"display:none"},
      {u"<p id=x>Plain words that stay left to right.</p>", u"dir", u"rtl"},
  };
  for (const TChange& change : changes) {
    SCOPED_TRACE(rtl::UTF8Encode(change.Html));
    std::vector<TBlockPlace> laidOut[2];
    for (const bool fast : {true, false}) {
      auto doc = Page(change.Html, 300, fast);
      LayOut(*doc, 300);
      doc->GetElementbyId(u"x")->SetAttribute(change.Attribute, change.Value);
      doc->CalcStyle(doc->Styles.get());
      LayOut(*doc, 300);
      laidOut[fast] = Blocks(*doc);
    }
    EXPECT_EQ(laidOut[true], laidOut[false]);
  }
}

}  // namespace
}  // namespace vexo::tests
