// The merged text path through call-logging canvases that declare simple or full text layouts:
// one text call per run of a line, per-range colours and the selected span on a text layout, and
// the blocks that still go one by one (no layouts, right to left, a text shadow, other fonts).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "decoration_fixture.h"
#include "flagged_canvas_class.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/text/text_element.h"

namespace vexo::tests {
namespace {

template <THtCanvasFlag Flag>
using TLayoutCanvasClass = TFlaggedCanvasClass<drawtest::TLogCanvasClass, Flag>;

class TSimpleLayoutCanvas : public drawtest::TLogCanvas {
  VEXO_CLASS_META(TSimpleLayoutCanvas, TLayoutCanvasClass<hcfSupportsSimpleLayouts>)

 public:
  using TLogCanvas::TLogCanvas;
};

// Logs what is asked of it into its canvas's log.
class TLogTextObject : public THtTextObject {
 public:
  explicit TLogTextObject(std::vector<std::string>& ALog) : Log(ALog) {}
  void SetColor(uint32_t Color, int32_t FirstChar, int32_t Length) override {
    Log.push_back("SetColor " + drawtest::Hex(Color) + " " + std::to_string(FirstChar) + " " +
                  std::to_string(Length));
  }
  void SetStyle(THtFontStyles Style, int32_t FirstChar, int32_t Length, uint32_t) override {
    Log.push_back("SetStyle " + std::to_string(HtFontStyleBits(Style)) + " " + std::to_string(FirstChar) +
                  " " + std::to_string(Length));
  }
  void SetAlignment(THAlign) override {}

  std::vector<std::string>& Log;
};

class TTextLayoutCanvas : public drawtest::TLogCanvas {
  VEXO_CLASS_META(TTextLayoutCanvas, TLayoutCanvasClass<hcfSupportsTextLayouts>)

 public:
  using TLogCanvas::TLogCanvas;
  std::unique_ptr<THtTextObject> CreateTextObject(const String& s, const THtFont&, const rtl::TRectF&,
                                                  int32_t AFirstChar, int32_t ALength, bool RTL,
                                                  bool) override {
    Log.push_back("CreateTextObject " + rtl::UTF8Encode(s) + " " + std::to_string(AFirstChar) + " " +
                  std::to_string(ALength) + (RTL ? " rtl" : ""));
    return std::make_unique<TLogTextObject>(Log);
  }
  void DrawTextObject(const THtTextObject&, const rtl::TRectF&, const THtFont& Font) override {
    Log.push_back("DrawTextObject " + drawtest::Hex(Font.Color));
  }
};

VEXO_IMPLEMENT_CLASS_OF(TSimpleLayoutCanvas, drawtest::TLogCanvas,
                        TLayoutCanvasClass<hcfSupportsSimpleLayouts>)
VEXO_IMPLEMENT_CLASS_OF(TTextLayoutCanvas, drawtest::TLogCanvas, TLayoutCanvasClass<hcfSupportsTextLayouts>)

// The text calls made painting paragraph "p" of Html laid out on CanvasClass.
std::string TextCalls(const THtCanvasClass& CanvasClass, const String& Html,
                      const std::function<void(TElement& P)>& Before = {}) {
  rtl::TObject target;
  TDecorationDocument doc(u"<p id=p style=\"margin:0\">" + Html + u"</p>", CanvasClass, target, 800, 600);
  THtDocument& Doc = *doc.Doc;
  Doc.CalcSize(800, 0);
  TElement& p = *Doc.GetElementbyId(u"p");
  Doc.Surface->SetClipRect(0, 0, 800, 600);
  auto& log = static_cast<drawtest::TLogCanvas&>(doc.Canvas()).Log;
  if (Before) Before(p);
  log.clear();
  p.DrawInnerElements(nullptr, p.Style()->ZIndex);
  std::string calls;
  for (const std::string& line : log)
    if (line.rfind("Smoothing", 0) != 0)
      calls += (calls.empty() ? "" : "\n") + line.substr(0, line.find(" ("));
  return calls;
}

std::string Simple(const String& Html) {
  return TextCalls(TSimpleLayoutCanvas::StaticClass(), Html);
}
std::string Layouts(const String& Html) {
  return TextCalls(TTextLayoutCanvas::StaticClass(), Html);
}
std::string Plain(const String& Html) {
  return TextCalls(drawtest::TLogCanvas::StaticClass(), Html);
}

TEST(MergedText, OneCallPerRun) {
  // Block by block, the blank between the words draws nothing.
  EXPECT_EQ(Plain(u"one two"),
            "DrawString one two 0.0000 9.0000 20.0000 9.0000 FF000000 FF000000 1.0000 1 3\n"
            "DrawString one two 18.0000 9.0000 38.0000 9.0000 FF000000 FF000000 1.0000 5 3");
  EXPECT_EQ(Simple(u"one two"),
            "DrawString one two 0.0000 9.0000 36.0000 9.0000 FF000000 FF000000 1.0000 1 7");
  // A text layout recolours the span's range; the first font keeps the style's colour.
  EXPECT_EQ(Layouts(u"one <span style=\"color:red\">two</span>"),
            "CreateTextObject one two 1 7\n"
            "SetColor FFFF0000 5 3\n"
            "DrawTextObject FF000000");
}

TEST(MergedText, SelectedSpanInTheHighlightTextColour) {
  const auto select = [](TElement& P) {
    auto& text = static_cast<TTextElement&>(*P.E_(0));
    text.TextFlags.Include(tfInSelection);
    text.SelStart = 2;
    text.SelEnd = 5;
  };
  const std::string calls = TextCalls(TTextLayoutCanvas::StaticClass(), u"one two", select);
  EXPECT_EQ(calls.substr(0, calls.find("\nFillPath")),
            "CreateTextObject one two 1 7\n"
            "SetColor FFFFFFFF 2 4\n"
            "DrawTextObject FF000000");
  // Then each selected block's background, without its text drawn again.
  EXPECT_EQ(calls.find("DrawString"), std::string::npos);
}

TEST(MergedText, BlocksThatGoAlone) {
  // One DrawString has one font: without text layouts another style ends the run.
  EXPECT_EQ(Simple(u"one <b>two</b>"),
            "DrawString one  0.0000 9.0000 18.0000 9.0000 FF000000 FF000000 1.0000 1 4\n"
            "DrawString two 18.0000 9.0000 38.0000 9.0000 FF000000 FF000000 1.0000 1 3");
  EXPECT_EQ(Layouts(u"one <b>two</b>"),
            "CreateTextObject one two 1 7\n"
            "SetStyle 1 5 3\n"
            "DrawTextObject FF000000");
  // A shadowed text is drawn by its element, shadow first.
  EXPECT_EQ(Simple(u"<span style=\"text-shadow:1px 1px red\">one two</span>"),
            "DrawString one 1.0000 10.0000 21.0000 10.0000 00000000 00000000 1.0000 1 3\n"
            "DrawString one 0.0000 9.0000 20.0000 9.0000 FF000000 FF000000 1.0000 1 3\n"
            "DrawString two 19.0000 10.0000 39.0000 10.0000 00000000 00000000 1.0000 1 3\n"
            "DrawString two 18.0000 9.0000 38.0000 9.0000 FF000000 FF000000 1.0000 1 3");
  // Right-to-left blocks gather no followers, and each is set against its own right end.
  EXPECT_EQ(Simple(u"\u05d0\u05d1 \u05d2"),
            "DrawString \xD7\x90\xD7\x91 \xD7\x92 6.0000 9.0000 17.0000 9.0000 FF000000 FF000000 1.0000 1 2\n"
            "DrawString \xD7\x90\xD7\x91 \xD7\x92 0.0000 9.0000 5.0000 9.0000 FF000000 FF000000 1.0000 4 1");
}

}  // namespace
}  // namespace vexo::tests
