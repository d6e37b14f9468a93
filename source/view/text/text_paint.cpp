// Painting a text element's line blocks: the text, search highlights, the selection with its
// touch handles and magnifier, and spell-check marks. Rectangles here are in surface coordinates:
// a block's rectangle moved by the painter's origin in the flow.
#include <algorithm>
#include <cmath>
#include <memory>

#include "vexo/core/base/colors.h"
#include "vexo/core/base/geometry.h"
#include "vexo/core/base/string_utils.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/canvas_state_scope.h"
#include "vexo/style/draw/font.h"
#include "vexo/style/draw/path.h"
#include "vexo/style/values/shadow.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/surface/surface.h"
#include "vexo/view/text/selection.h"
#include "vexo/view/text/text_element.h"
#include "vexo/win/system.h"
#include "view/text/directed_text.h"
#include "view/text/first_line_look.h"
#include "view/text/text_case.h"
#include "view/text/text_spacing.h"

namespace vexo {

namespace {

constexpr uint32_t kHandleColor = 0xA09090FE;
constexpr uint32_t kSpellingColor = 0xFFFF0000;
constexpr uint32_t kLensFill = 0xFFFFFFFF;
constexpr uint32_t kLensOutline = 0xFFAAAAAA;
constexpr uint32_t kLensShadow = 0xFF808080;

bool Decorated(const THtFont& Font) {
  return Font.Style.Contains(hfsUnderline) || Font.Style.Contains(hfsStrikeOut);
}

rtl::TRectF Grown(const rtl::TRectF& R, float d) {
  return {R.Left - d, R.Top - d, R.Right + d, R.Bottom + d};
}

// The height of the line that holds Block; the block's own without the line.
float LineHeightOf(TFlow* Flow, const THtLineBlock& Block) {
  if (Flow && Block.Line >= 0 && Block.Line < Flow->LineCount()) return Flow->GetLine(Block.Line)->Height;
  return Block.Height;
}

// Draws Count characters of Text from the 1-based First in the direction RTL.
void DrawDirectedString(THtCanvas& Canvas, const String& Text, int32_t First, int32_t Count, bool RTL,
                        const rtl::TRectF& R, THtFont& Font, bool Ellipsis) {
  const std::u16string_view all = Text;
  // First becomes a 0-based start held to the text's size, because substr throws beyond it; a
  // negative Count becomes 0 before the cast could make it huge.
  const auto start = static_cast<size_t>(std::max(First - 1, 0));
  const std::u16string_view shown =
      all.substr(std::min(start, all.size()), static_cast<size_t>(std::max(Count, 0)));
  if (!ReadsAgainst(shown, RTL)) {
    Canvas.DrawString(Text, R, Font, First, Count, RTL, Ellipsis);
    return;
  }
  const String directed = Overridden(shown, RTL);
  Canvas.DrawString(directed, R, Font, 1, static_cast<int32_t>(directed.size()), RTL, Ellipsis);
}

}  // namespace

// Calls Draw once per piece, or once with all of R when there is no spacing. DT and RedrawSelected
// both go through here, so selected glyphs land where the first drawing put them.
void TTextElement::ForEachSpacedPiece(const THtLineBlock& LB, const rtl::TRectF& R,
                                      const TPieceDraw& Draw) const {
  const TTextSpacing spacing = Spacing();
  if (spacing.None()) {
    Draw(LB.Start, LB.Count, R);
    return;
  }
  const std::u16string_view text = std::u16string_view(Text()).substr(
      std::min(static_cast<size_t>(std::max(LB.Start - 1, 0)), Text().size()),
      static_cast<size_t>(std::max(LB.Count, 0)));
  // Each piece from where the text before it ends; glyphs that negative spacing draws back over
  // their room keep their own width.
  float from = 0;
  for (size_t at = 0; at < text.size();) {
    const std::u16string_view piece = text.substr(at, spacing.PieceLength(text.substr(at)));
    const auto length = static_cast<int32_t>(at + piece.size());
    const float to = PrefixWidth(LB, length);
    // With a letter-spacing of -2 and a piece that ends at 8, the rectangle reaches to 10 while
    // the next piece still starts at 8.
    float end = to + std::max(-spacing.Of(piece), 0.0f);
    // The last piece takes in whatever R has beyond the measured text, such as the room DT adds
    // for overhanging glyphs.
    if (length == LB.Count) end = std::max(end, RW(R));
    // Right-to-left pieces are laid leftwards from R.Right: in a block from 100 to 160, the
    // offsets 0 to 10 become 150 to 160.
    const rtl::TRectF r = LB.IsRTL() ? rtl::TRectF{R.Right - end, R.Top, R.Right - from, R.Bottom}
                                     : rtl::TRectF{R.Left + from, R.Top, R.Left + end, R.Bottom};
    Draw(LB.Start + static_cast<int32_t>(at), static_cast<int32_t>(piece.size()), r);
    from = to;
    at += piece.size();
  }
}

THtCanvas* TTextElement::PaintCanvas() const {
  TElementStyle* style = Style();
  TSurface* surface = style ? style->GetSurface() : nullptr;
  return surface ? surface->G.get() : nullptr;
}

// Dereferences style and surface unchecked, so call it only after PaintCanvas has returned a
// canvas, which proves that both exist.
TSurface& TTextElement::PaintSurface() const {
  return *Style()->GetSurface();
}

bool TTextElement::Paints() const {
  const TElementStyle* style = Style();
  return style && style->Visibility == cvVisible && style->Opacity() != 0;
}

// Paints a block only in the pass whose ZIndex equals the element's own. efDrawn is set ahead of
// the tests, so it also marks an element that paints nothing.
void TTextElement::DrawLineBlock(TFlow* Flow, THtLineBlock* LB, int32_t ZIndex) {
  Flags.Include(efDrawn);
  const TElementStyle* style = Style();
  if (!LB || !Paints() || ZIndex != style->ZIndex) return;
  if (Empty && TextFlags.Contains(tfNearBlock)) return;
  rtl::TRectF r = LB->R();
  if (Flow) ROffset(r, Flow->CurX, Flow->CurY);
  const TLineLook look(*this, *LB);
  const TWhiteSpace ws = WhiteSpace();
  // Where white space collapses, blank text has no glyphs to color, so ColorFont is skipped unless
  // an underline or strike-out would show. DT still runs, as a blank can be highlighted or
  // selected.
  const bool blank = (ws == wsNormal || ws == wsNowrap) && BlankString(Text());
  if (!blank || (Font && Decorated(*Font))) ColorFont(LB);
  DT(LB, Flow, r);
}

// Lines up the font's drawn ascent with the block's: with 14 against 11, the rectangle goes down 3
// and keeps its height. Highlight and selection fills use the unmoved R.
rtl::TRectF TTextElement::GlyphRect(const THtLineBlock& LB, const rtl::TRectF& R) const {
  const float shift = Font ? LB.Ascent - Font->DrawnAscent() : 0;
  return {R.Left, R.Top + shift, R.Right, R.Bottom + shift};
}

// Paints from back to front: highlight, text, selection, spelling marks. R is a copy because its
// right edge is adjusted first, and each later step, the text map included, works from the
// adjusted edge.
void TTextElement::DT(THtLineBlock* LB, TFlow* Flow, rtl::TRectF R) {
  const TElementStyle* style = Style();
  THtCanvas* canvas = PaintCanvas();
  if (!Font || !canvas || style->Opacity() == 0 || !RectInView(R)) return;
  // Left-to-right glyphs may overhang their block's end, but a decoration covers the block alone;
  // right-to-left text is set against that end.
  if (LB->IsRTL())
    R.Right -= 1;
  else if (!Decorated(*Font))
    R.Right = std::ceil(R.Right) + 2;
  const bool ellipsis = style->TextOverflow == toEllipsis;
  if (ellipsis) R.Right = std::min(R.Right, RW(Document->ViewPort) / SurfaceScale());
  if (Document->Paged) {
    Document->NotePageHoldsContent();
    Document->AddTextMap(this, {rtl::SaturatedRound(R.Left), rtl::SaturatedRound(R.Top),
                                rtl::SaturatedRound(R.Right), rtl::SaturatedRound(R.Bottom)});
  }
  if (!Document->HighlightText().empty()) DrawHighlight(LB, R, Flow);
  const String shown = rtl::Copy(Text(), LB->Start, LB->Count);
  // A line break shows nothing, not even a decoration, and neither does a tab's reach.
  if (((Decorated(*Font) && !LB->IsLineBreak()) || !BlankString(shown)) && !LB->AdvancesToTabStop()) {
    const TElementShadow* shadow = style->TextShadow.get();
    const bool rightToLeft = LB->IsRTL();
    ForEachSpacedPiece(*LB, GlyphRect(*LB, R), [&](int32_t First, int32_t Count, const rtl::TRectF& PieceR) {
      if (shadow && shadow->Opacity != 0)
        canvas->DrawTextShadow(rtl::Copy(Text(), First, Count), PieceR, *Font, style->Direction == cdRTL,
                               ellipsis, shadow->HOffset.GetFPixels(), shadow->VOffset.GetFPixels(),
                               shadow->Blur.GetFPixels(), shadow->Color);
      else
        DrawDirectedString(*canvas, Text(), First, Count, rightToLeft, PieceR, *Font, ellipsis);
    });
  }
  // Both ranges include their last character, so they overlap when each starts no later than the
  // other ends: a block of 5 to 9 meets a selection of 9 to 12 at character 9.
  if (TextFlags.Contains(tfInSelection) && LB->Start <= SelEnd && LB->LastChar() >= SelStart &&
      !Document->HideSelection())
    DrawSelection(LB, Flow, true, R);
  if (Document->SpellChecking) DrawSpellChecking(LB, R, RH(R));
}

// Gives the selected part as offsets from R.Left. For characters 5 to 9 with 7 to 8 selected,
// left-to-right text gets the widths of the first 2 and the first 4 characters. Right-to-left text
// ends at the left, so X1 is the width of character 9 and X2 that of 7 to 9.
void TTextElement::SelectedSpan(const THtLineBlock& LB, const rtl::TRectF& R, float& X1, float& X2) const {
  const int32_t last = LB.LastChar();
  const float goesOn = RW(R) + 1;
  if (!LB.IsRTL()) {
    X1 = SelStart > LB.Start ? PrefixWidth(LB, SelStart - LB.Start) : 0;
    X2 = SelEnd < last ? PrefixWidth(LB, SelEnd - LB.Start + 1) : goesOn;
  } else {
    X1 = SelEnd < last ? TextWidth(Text(), SelEnd + 1, last - SelEnd) : 0;
    X2 = SelStart > LB.Start ? TextWidth(Text(), SelStart, last - SelStart + 1) : goesOn;
  }
}

void TTextElement::DrawSelection(THtLineBlock* LB, TFlow* Flow, bool DrawText, const rtl::TRectF& R) {
  THtCanvas* canvas = PaintCanvas();
  if (!canvas || !Font) return;
  float x1 = 0;
  float x2 = 0;
  SelectedSpan(*LB, R, x1, x2);
  const float lineHeight = LineHeightOf(Flow, *LB);
  if (x2 - x1 > 1) {
    // Whole pixels, so the fill's edges are crisp and the redrawn text ends where the fill does.
    const float left = std::round(R.Left + x1), right = std::round(R.Left + x2);
    const float top = std::round(R.Top), bottom = std::round(R.Top + lineHeight);
    // Full alpha makes the fill opaque, so it hides the glyphs DT has drawn and RedrawSelected has
    // to paint them again on top.
    const uint32_t fill = Lighter(win::GetSysColorArgb(win::COLOR_HIGHLIGHT), 20) | 0xFF000000;
    canvas->FillRectangle(PaintSurface().GetBrush(fill), left, top, right - left, bottom - top);
    if (DrawText) RedrawSelected(*LB, R, left - R.Left, right - R.Left);
  }
  if (Document->TouchEnabled()) DrawSelectionHandles(*LB, R, x1, x2, lineHeight);
}

// Draws the whole block again and lets the clip cut it to the selection, so a selection may start
// inside a piece without moving its glyphs. The font is changed in place, so its colors and
// opacity are saved first and put back at the end.
void TTextElement::RedrawSelected(const THtLineBlock& LB, const rtl::TRectF& R, float X1, float X2) {
  THtCanvas& canvas = *PaintCanvas();
  const uint32_t color = Font->Color;
  const float opacity = Font->Opacity;
  const uint32_t decoration = Font->TextDecorationColor;
  Font->SetColor(win::GetSysColorArgb(win::COLOR_HIGHLIGHTTEXT), Style()->Opacity(), 0);
  {
    const THtCanvasStateScope state(canvas);
    // When the selection runs to the right edge, X2 was RW(R) + 1 before rounding, which moves it
    // by half a pixel at most. It therefore stays above RW(R), and with X1 at 0 no clip cuts
    // overhanging glyphs.
    if (X1 > 0 || X2 <= RW(R))
      canvas.IntersectClip(rtl::TRectF{R.Left + X1, R.Top, R.Left + X2, R.Top + 1000});
    const bool ellipsis = Style()->TextOverflow == toEllipsis;
    ForEachSpacedPiece(LB, GlyphRect(LB, R), [&](int32_t First, int32_t Count, const rtl::TRectF& PieceR) {
      DrawDirectedString(canvas, Text(), First, Count, LB.IsRTL(), PieceR, *Font, ellipsis);
    });
  }
  Font->SetColor(color, opacity, decoration);
}

// A handle belongs to the element where the selection really starts or ends, and there to the
// block that holds that character. A start past the last block is shown on the last, and an end
// before the first block on the first.
void TTextElement::DrawSelectionHandles(const THtLineBlock& LB, const rtl::TRectF& R, float X1, float X2,
                                        float LineHeight) {
  const TDocSelection* selection = Document->Selection.get();
  if (!selection) return;
  const bool first = LineBlocks.Count() > 0 && LineBlocks.GetBlock(0) == &LB;
  const bool last = LastRun() == &LB;
  const bool startHere = SelStart >= LB.Start && SelStart <= LB.LastChar();
  const bool endHere = SelEnd >= LB.Start && SelEnd <= LB.LastChar();
  if (selection->RealStartElement() == this && (startHere || (last && SelStart > LB.LastChar())))
    DrawSelectionPoint({R.Left + X1, R.Top, R.Left + X1 + 10, R.Top + LineHeight}, true,
                       Document->TouchMarkerTracking == tmLeft);
  if (selection->RealEndElement() == this && (endHere || (first && SelEnd < LB.Start)))
    DrawSelectionPoint({R.Left + X2, R.Top, R.Left + X2 + 10, R.Top + LineHeight}, false,
                       Document->TouchMarkerTracking == tmRight);
}

void TTextElement::DrawSelectionPoint(const rtl::TRectF& R, bool IsStart, bool Tracking) {
  THtCanvas* canvas = PaintCanvas();
  if (!canvas) return;
  // Comes before the ball and the stem, because the lens copies what is already on the canvas and
  // this handle would otherwise appear in it.
  if (Tracking) DrawMagnifier({R.Left - 30, R.Top, R.Right + 30, R.Bottom});
  const auto radius = rtl::SaturatedRound(8 / std::sqrt(SurfaceScale()));
  const float y = IsStart ? R.Top - 3 : R.Bottom + 3;
  DrawBall(R.Left, y, radius, kHandleColor, Document->SelectHandleStyle());
  THtPen& pen = PaintSurface().GetPen(kHandleColor);
  pen.SetWidth(2);
  canvas->DrawLine(pen, R.Left, R.Top, R.Left, R.Bottom);
  // In document coordinates, where a touch press finds the handle.
  const rtl::TPointF point{R.Left - GetSurfaceLeft() + GetRealLeft(), R.Top - GetSurfaceTop() + GetRealTop()};
  if (TDocSelection* selection = Document->Selection.get())
    (IsStart ? selection->LeftPoint : selection->RightPoint) = point;
}

// Places a lens above R, centered on it and a little over twice its size. For R from 100 to 170
// across, 20 high with its top at 200, the doubled rectangle is 65 to 205 by 150 to 190, which
// then grows by 3 on each side.
void TTextElement::DrawMagnifier(const rtl::TRectF& R) {
  THtCanvas* canvas = PaintCanvas();
  if (!canvas) return;
  const float w = RW(R);
  const float h = RH(R);
  const float left = R.Left - w / 2;
  const float top = R.Top - 2 * h - 10;
  const rtl::TRectF lens = Grown({left, top, left + 2 * w, top + 2 * h}, 3);
  const std::unique_ptr<THtPath> outline(CanvasClass()->PathClass()->Create(false));
  outline->AddRoundRect(lens, 5, 5);
  canvas->DrawShadow(*outline, CreateShadowProps(lens, 5, true, 0, 2, 6, kLensShadow, 255, false));
  canvas->FillRoundRect(PaintSurface().GetBrush(kLensFill), lens, 5, 5);
  canvas->RoundRect(PaintSurface().GetPen(kLensOutline), lens, 5, 5);
  canvas->CopyRect(R, lens);
}

// Searches the block's text plus one match length on both sides, so a match cut by a block border
// is found from both blocks and each fills its own part. With 3 characters sought and a block of 5
// to 9, the window is 2 to 12, held to the text's ends.
void TTextElement::DrawHighlight(THtLineBlock* LB, const rtl::TRectF& R, TFlow* Flow) {
  THtCanvas* canvas = PaintCanvas();
  if (!canvas || !Font) return;
  // Both sides lower-cased alike, as the document's text search does.
  const String sought = LowerCaseKeepingLength(Document->HighlightText());
  const auto length = static_cast<int32_t>(sought.size());
  const auto size = static_cast<int32_t>(Text().size());
  if (length == 0) return;
  const int32_t from = std::max(LB->Start - length, 1);
  const int32_t to = std::min(LB->LastChar() + length, size);
  if (to < from) return;
  const String around = LowerCaseKeepingLength(rtl::Copy(Text(), from, to - from + 1));
  const float lineHeight = LineHeightOf(Flow, *LB);
  const uint32_t color = Document->HighlightTextColor;
  // The search resumes behind each match, so aa is found twice in aaaa. As lower-casing keeps the
  // length, found is also an offset into the element's own text.
  for (size_t found = around.find(sought); found != String::npos;
       found = around.find(sought, found + length)) {
    const int32_t first = from + static_cast<int32_t>(found);
    const int32_t last = first + length - 1;
    if (last < LB->Start || first > LB->LastChar()) continue;
    const float x1 = first > LB->Start ? PrefixWidth(*LB, first - LB->Start) : 0;
    const float x2 = last < LB->LastChar() ? PrefixWidth(*LB, last - LB->Start + 1) : RW(R) + 1;
    if (x2 - x1 > 1)
      canvas->FillRectangle(PaintSurface().GetBrush(color), R.Left + x1, R.Top, x2 - x1 + 1, lineHeight);
  }
}

// Y is measured down from R.Top; DT passes the full height, which puts the line at the bottom
// edge. ProcessSpellcheck sets the tested flag on the text blocks of a rejected word.
void TTextElement::DrawSpellChecking(THtLineBlock* LB, const rtl::TRectF& R, float Y) {
  THtCanvas* canvas = PaintCanvas();
  if (!canvas || !LB->Flags.Contains(trfSpellIncorrect) || !Visible() || Style()->Opacity() == 0) return;
  THtPen& pen = PaintSurface().GetPen(kSpellingColor);
  pen.SetWidth(0.5f);
  pen.SetPenStyle(hpsSolid);
  const float y = static_cast<float>(rtl::SaturatedRound(R.Top + Y)) - 0.5f;
  canvas->DrawWavyLine(R.Left, y, R.Right, y, pen);
}

}  // namespace vexo
