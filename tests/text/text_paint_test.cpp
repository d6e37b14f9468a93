// Painting text blocks on a recording canvas: the text call and its rectangle, the shadow and
// ellipsis forms, letter- and word-spaced text in pieces, search highlights, the selection with its handles
// and magnifier, spell marks, and when fonts measure again.
#include <gtest/gtest.h>

#include <algorithm>

#include "text_canvas.h"
#include "text_fixture.h"
#include "vexo/core/base/colors.h"
#include "vexo/gfx/pixels.h"
#include "vexo/style/draw/font.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/surface/surface.h"
#include "vexo/view/text/selection.h"
#include "vexo/win/system.h"

namespace vexo::tests {
namespace {

class TextPaint : public TextTest {
 protected:
  // Body laid out on the recording canvas; the painter's origin at (5, 7).
  void BuildOnProbe(const String& Body) {
    Doc = ParseAndStyle(u"<body style=\"margin:0;" + String(kMono) + u"\">" + Body, 800);
    Doc->SetCanvasClass(&TextProbeCanvasClass());
    Doc->ViewPort = {0, 0, 800, 600};
    BuildBoxes(*Doc);
    Doc->Surface->SetCanvas(&fTarget);
    Doc->Surface->SetClipRect(0, 0, 800, 600);
    Canvas = dynamic_cast<TTextProbeCanvas*>(Doc->Surface->G.get());
    ASSERT_NE(Canvas, nullptr);
  }
  // Draws block Index of the first text child of Id.
  void Paint(const String& Id, int32_t Index) {
    TTextElement& text = Text(Id);
    TFlow& flow = *E(Id).SelfFlow;
    flow.CurX = 5;
    flow.CurY = 7;
    flow.GetLine(0)->Height = 20;
    text.DrawLineBlock(&flow, &Block(text, Index), 0);
  }
  std::vector<std::string>& Log() { return Canvas->Log; }
  // The first text child of Id holds the selection from Start to End.
  TTextElement& Select(const String& Id, int32_t Start, int32_t End) {
    TTextElement& text = Text(Id);
    text.TextFlags.Include(tfInSelection);
    text.SelStart = Start;
    text.SelEnd = End;
    return text;
  }

  TTextProbeCanvas* Canvas = nullptr;

 private:
  rtl::TObject fTarget;
};

TEST_F(TextPaint, TextIsDrawnAtTheBlockMovedByThePaintersOrigin) {
  BuildOnProbe(u"<div id=d>ab cd</div>");
  Paint(u"d", 0);
  // Right edge: ceil(5 + 2 x 12.002) + 2. The glyphs go 0.35 px below the box: the line puts the baseline
  // the face's whole-pixel ascent of 17 below the box's top, the canvas its drawn 16.65 below.
  EXPECT_EQ(Log(), (std::vector<std::string>{"text ab 5,7.34961,32,30.0059 FF000000"}));
  EXPECT_TRUE(Text(u"d").Flags.Contains(efDrawn));
  Log().clear();
  Paint(u"d", 1);
  EXPECT_TRUE(Log().empty()) << "a blank block draws nothing";
}

TEST_F(TextPaint, ShadowEllipsisAndSkippedBlocks) {
  BuildOnProbe(
      u"<div id=s style='text-shadow:1px 2px 3px red'>ab</div><div id=e "
      u"style='text-overflow:ellipsis'>ab</div>"
      u"<div id=o style='opacity:0'>ab</div><div id=z style='z-index:3;position:relative'>ab</div>");
  Paint(u"s", 0);
  Doc->ViewPort = {0, 0, 20, 600};
  Paint(u"e", 0);
  Paint(u"o", 0);
  Paint(u"z", 0);
  EXPECT_EQ(Log(), (std::vector<std::string>{"shadowtext ab 5,7.34961,32,30.0059 1,2,3 FFFF0000",
                                             "text ab 5,7.34961,20,30.0059 ellipsis FF000000"}));
  EXPECT_TRUE(Text(u"o").Flags.Contains(efDrawn));
  // Out of the surface's clip nothing is drawn.
  Doc->Surface->SetClipRect(100, 100, 200, 200);
  Paint(u"s", 0);
  EXPECT_EQ(Log().size(), 2u);
}

TEST_F(TextPaint, PartOfABlockSelectedIsFilledAndRedrawnClipped) {
  BuildOnProbe(u"<div id=d>abcd</div>");
  TTextElement& text = Select(u"d", 2, 3);
  const uint32_t color = text.Font ? text.Font->Color : 0;
  Paint(u"d", 0);
  const uint32_t highlight = Lighter(win::GetSysColorArgb(win::COLOR_HIGHLIGHT), 20) | 0xFF000000;
  EXPECT_EQ(Log(),
            (std::vector<std::string>{
                "text abcd 5,7.34961,56,30.0059 FF000000", "fill 17,7 24x20 " + ColorText(highlight), "save",
                "clip 17,7,41,1007",
                "text abcd 5,7.34961,56,30.0059 " + ColorText(win::GetSysColorArgb(win::COLOR_HIGHLIGHTTEXT)),
                "restore"}));
  EXPECT_EQ(text.Font->Color, color);
  // A wholly selected block is filled past its end and redrawn unclipped.
  Log().clear();
  Select(u"d", 1, 4);
  Paint(u"d", 0);
  ASSERT_EQ(Log().size(), 5u);
  EXPECT_EQ(Log()[1], "fill 5,7 52x20 " + ColorText(highlight));
  EXPECT_EQ(Log()[3].substr(0, 4), "text");
  // Hidden selections are not drawn.
  Log().clear();
  Doc->SetHideSelection(true);
  Paint(u"d", 0);
  EXPECT_EQ(Log().size(), 1u);
}

TEST_F(TextPaint, TouchHandlesAndTheMagnifier) {
  BuildOnProbe(u"<div id=d>abcd</div>");
  TTextElement& text = Select(u"d", 2, 3);
  Doc->SetTouchEnabled(true);
  if (!Doc->Selection) Doc->Selection = std::make_unique<TDocSelection>(Doc.get());
  Doc->Selection->SetStartElement(&text);
  Doc->Selection->SetEndElement(&text);
  Doc->TouchMarkerTracking = tmLeft;
  Paint(u"d", 0);
  // The start handle at x 17.002 tracks: first the magnifier over (-12.998, 7) .. (57.002, 27), its lens
  // twice as large at (-48, -43), grown by 3.
  const std::vector<std::string>& log = Log();
  auto at = std::find(log.begin(), log.end(), "restore");
  ASSERT_NE(at, log.end());
  EXPECT_EQ(
      std::vector<std::string>(at + 1, log.end()),
      (std::vector<std::string>{
          "shadow -50.998,-46,95.002,0 FF808080", "fillroundrect -50.998,-46,95.002,0 r5 FFFFFFFF",
          "roundrect -50.998,-46,95.002,0 r5 FFAAAAAA", "copy -12.998,7,57.002,27 to -50.998,-46,95.002,0",
          // The handle's ball in the document's handle style: the default's
          // is white, radius 8, outlined.
          "ellipse 9.00195,-4 15x15 FFFFFFFF", "line 17.002,7-17.002,27 w2 A09090FE",
          // The end handle at x 41.006 below the line, not tracking.
          "ellipse 33.0059,22 15x15 FFFFFFFF", "line 41.0059,7-41.0059,27 w2 A09090FE"}));
}

TEST_F(TextPaint, SearchHighlightIgnoresCaseOnBothSides) {
  BuildOnProbe(u"<div id=d>paris PARIS</div>");
  Doc->SetHighlightText(u"Paris");
  Paint(u"d", 0);
  Paint(u"d", 2);
  const std::string fill = "fill 5,7 65x20 ";
  ASSERT_EQ(Log().size(), 4u);
  EXPECT_EQ(Log()[0].substr(0, fill.size()), fill);
  EXPECT_EQ(Log()[0], fill + ColorText(Doc->HighlightTextColor));
  EXPECT_EQ(Log()[2], fill + ColorText(Doc->HighlightTextColor));
}

TEST_F(TextPaint, MisspelledBlocksGetAWavyLineWhileSpellCheckingIsOn) {
  BuildOnProbe(u"<div id=d>teh cat</div>");
  Block(Text(u"d"), 0).Flags.Include(trfSpellIncorrect);
  Paint(u"d", 0);
  Paint(u"d", 2);
  EXPECT_EQ(Log().size(), 2u);
  Log().clear();
  Doc->SpellChecking = true;
  Paint(u"d", 0);
  Paint(u"d", 2);
  // round(7 + 22.65625) - 0.5, from the left to the widened right edge.
  EXPECT_EQ(Log(), (std::vector<std::string>{"text teh 5,7.34961,44,30.0059 FF000000",
                                             "wavy 5,29.5-44 w0.5 style0 FFFF0000",
                                             "text cat 5,7.34961,44,30.0059 FF000000"}));
}

TEST_F(TextPaint, SpacedTextIsDrawnInPiecesWhereTheRoomBeforeEachEnds) {
  struct {
    const char16_t* html;
    int32_t block;
    std::vector<std::string> log;
  } const rows[] = {
      // Cells of 12.002: a from 5, b from 5 + 12.002 + 3 to the block's widened end, ceil(35.004) + 2.
      {u"<div id=d style='letter-spacing:3px'>ab</div>",
       0,
       {"text a 5,7.34961,20.002,30.0059 FF000000", "text b 20.002,7.34961,38,30.0059 FF000000"}},
      // Word-spacing alone cuts after each no-break space; underlined, the last piece reaches the
      // block's end, 5 + 2 x 12.002 + 8.
      {u"<div id=d style='word-spacing:4px;text-decoration:underline'>a\u00A0\u00A0b</div>",
       1,
       {"text \u00A0 5,7.34961,21.002,30.0059 FF000000",
        "text \u00A0 21.002,7.34961,37.0039,30.0059 FF000000"}},
      // A glyph that negative spacing draws back over keeps its own width to be drawn in.
      {u"<div id=d style='letter-spacing:-5px'>ab</div>",
       0,
       {"text a 5,7.34961,17.002,30.0059 FF000000", "text b 12.002,7.34961,24.0039,30.0059 FF000000"}},
  };
  for (const auto& row : rows) {
    BuildOnProbe(row.html);
    Paint(u"d", row.block);
    EXPECT_EQ(Log(), row.log) << rtl::UTF8Encode(row.html);
  }
}

TEST_F(TextPaint, TheSelectionCoversASpacedCharacterWithItsRoom) {
  BuildOnProbe(u"<div id=d style='letter-spacing:3px'>abc</div>");
  Select(u"d", 2, 2);
  Paint(u"d", 0);
  const std::vector<std::string>& log = Log();
  // b with its room: from round(5 + 12.002 + 3) to round(5 + 2 x 12.002 + 6).
  const auto fill =
      std::find_if(log.begin(), log.end(), [](const std::string& s) { return s.rfind("fill", 0) == 0; });
  ASSERT_NE(fill, log.end());
  EXPECT_EQ(fill->substr(0, 15), "fill 20,7 15x20");
}

TEST_F(TextPaint, RunsAreMeasuredAgainOnlyWhenTheFontOrTheBackEndAsks) {
  BuildOnProbe(u"<div id=d>ab cd ef</div>");
  const TTextProbeCanvasClass& probe = TextProbeCanvasClass();
  TTextElement& text = Text(u"d");
  // Laid out again unchanged: nothing measured.
  probe.Measured = 0;
  BuildBoxes(*Doc);
  EXPECT_EQ(probe.Measured, 0);
  // The style changed but the font is the same.
  text.TextFlags.Include(tfFontChanged);
  BuildBoxes(*Doc);
  EXPECT_EQ(probe.Measured, 0);
  // Another size: a new font, its three words measured.
  Doc->ContentZoom = 2;
  text.TextFlags.Include(tfFontChanged);
  BuildBoxes(*Doc);
  EXPECT_EQ(probe.Measured, 3);
  EXPECT_EQ(Dump(text), "[ab 48.0078 2 ][_ 24.0039 1 c][cd 48.0078 2 ][_ 24.0039 1 c][ef 48.0078 2 ]");
  // Another scale finds the cached font object again: measured only when widths are not cached.
  probe.Measured = 0;
  probe.CachesTextWidths = true;
  Doc->Surface->SetScale(2);
  BuildBoxes(*Doc);
  EXPECT_EQ(probe.Measured, 0);
  probe.CachesTextWidths = false;
  Doc->Surface->SetScale(3);
  BuildBoxes(*Doc);
  EXPECT_EQ(probe.Measured, 3);
}

// Through the default back-end into a bitmap: the selected part of the line is filled with the
// highlight colour, the rest of the block's line is not.
TEST_F(TextTest, SelectionPixelsOnTheDefaultCanvas) {
  Build(u"<div id=d>abcd</div>");
  TTextElement& text = Text(u"d");
  text.TextFlags.Include(tfInSelection);
  text.SelStart = 2;
  text.SelEnd = 3;
  gfx::TBitmap32 target(80, 40);
  Doc->Surface->SetCanvas(&target);
  Doc->Surface->SetClipRect(0, 0, 80, 40);
  THtCanvas& canvas = *Doc->Surface->G;
  canvas.BeginScene({0, 0, 80, 40}, {0, 0, 80, 40}, 0, 0, 1);
  canvas.FillRectangle(Doc->Surface->GetBrush(0xFFFFFFFF), 0, 0, 80, 40);
  TFlow& flow = *E(u"d").SelfFlow;
  flow.CurX = flow.CurY = 0;
  flow.GetLine(0)->Height = 20;
  text.DrawLineBlock(&flow, &Block(text, 0), 0);
  canvas.EndScene();
  const uint32_t highlight = Lighter(win::GetSysColorArgb(win::COLOR_HIGHLIGHT), 20) | 0xFF000000;
  // Above the glyphs: the selected characters' cells are filled, their neighbours' are not.
  EXPECT_EQ(target.Pixel(14, 1), highlight);
  EXPECT_EQ(target.Pixel(34, 1), highlight);
  EXPECT_EQ(target.Pixel(6, 1), 0xFFFFFFFFu);
  EXPECT_EQ(target.Pixel(42, 1), 0xFFFFFFFFu);
  EXPECT_EQ(target.Pixel(20, 30), 0xFFFFFFFFu);
  // The fill covers whole pixels: no column of the row is a blend of the two.
  for (int32_t x = 0; x < 80; ++x)
    EXPECT_TRUE(target.Pixel(x, 1) == highlight || target.Pixel(x, 1) == 0xFFFFFFFFu) << x;
}

}  // namespace
}  // namespace vexo::tests
