// The merged text path: neighbouring text blocks of one line, direction and font drawn with one
// text call (one text layout on canvases that have them), looking as the blocks drawn one by one.
#include <algorithm>
#include <memory>
#include <vector>

#include "vexo/core/base/geometry.h"
#include "vexo/core/base/string_utils.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/font.h"
#include "vexo/style/draw/text_object.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/surface/surface.h"
#include "vexo/view/text/text_element.h"
#include "vexo/win/system.h"
#include "view/text/directed_text.h"
#include "view/text/first_line_look.h"

namespace vexo {

namespace {

TTextElement* TextOf(const THtLineBlock& B) {
  return AsTextElement(B.E);
}

bool Underlined(const THtFont& Font) {
  return Font.Style.Contains(hfsUnderline);
}

// Gathers the run that starts at a text block, then draws it.
class TTextRunBuilder {
 public:
  TTextRunBuilder(TFlow& Flow, THtLineBlock& First, int32_t ZIndex, THtTextRunFlags MergeMask, bool Layouts)
      : fFlow(Flow), fFirst(First), fZIndex(ZIndex), fMask(MergeMask), fLayouts(Layouts) {}

  // The last block of the run.
  THtLineBlock* Gather() {
    fTexts.push_back(&fFirst);
    if (fFirst.Bidi != bdLTR && fFirst.Bidi != bdWeakLRT) return &fFirst;
    // Text set left to right against its own characters is drawn block by block, overridden.
    if (ReadsAgainst(fFirst.DisplayText(), false)) return &fFirst;
    // A block the mask keeps out (a blank a justified line widens) cannot lead either: the text
    // after it would follow its natural width, not its laid-out one.
    if (!Merges(fFirst)) return &fFirst;
    for (THtLineBlock* N = fFirst.NextBlock(); N && Follows(*N); N = N->NextBlock()) {
      if (N->IsText())
        fTexts.push_back(N);
      else
        fMarkers.push_back(N);
    }
    // The run ends at its last text block: markers after it are the walk's again.
    while (!fMarkers.empty() && After(*fMarkers.back(), *fTexts.back()))
      fMarkers.pop_back();
    return fTexts.back();
  }

  bool Alone() const { return fTexts.size() == 1; }

  void Draw(THtCanvas& G, THtDocument& Doc) {
    TTextElement& firstText = *TextOf(fFirst);
    for (THtLineBlock* marker : fMarkers)
      if (marker->Flags.Contains(trfInlineStart)) marker->E->DrawLineBlock(&fFlow, marker, fZIndex);
    String text;
    for (const THtLineBlock* B : fTexts) {
      text += B->DisplayText();
      TextOf(*B)->Flags.Include(efDrawn);
    }
    std::replace(text.begin(), text.end(), u'\r', u' ');
    rtl::TRectF R = fFirst.R();
    R.Right = fTexts.back()->R().Right;
    ROffset(R, fFlow.CurX, fFlow.CurY);
    const TElementStyle& style = *firstText.Style();
    const bool ellipsis = style.TextOverflow == toEllipsis;
    if (ellipsis) {
      const float width = RW(Doc.ViewPort);
      R.Right = std::min({R.Right, width, width / Doc.Surface->ScaleFactor()});
    }
    if (!Doc.HighlightText().empty())
      for (THtLineBlock* B : fTexts)
        TextOf(*B)->DrawHighlight(B, BlockRect(*B), &fFlow);
    THtFont& font = *firstText.Font;
    firstText.ColorFont(&fFirst);
    const auto length = static_cast<int32_t>(text.size());
    R = firstText.GlyphRect(fFirst, R);
    std::unique_ptr<THtTextObject> layout;
    if (fLayouts) layout = G.CreateTextObject(text, font, R, 1, length, style.Direction == cdRTL, false);
    if (layout) {
      DecorateRanges(*layout, Doc);
      if (Underlined(font) || font.Style.Contains(hfsStrikeOut) || !BlankString(text))
        G.DrawTextObject(*layout, R, font);
    } else if (!BlankString(text) || Underlined(font)) {
      G.DrawString(text, R, font, 1, length, fFirst.IsRTL(), ellipsis);
    }
    for (THtLineBlock* B : fTexts) {
      TTextElement& te = *TextOf(*B);
      if (te.TextFlags.Contains(tfInSelection) && B->Start <= te.SelEnd && B->LastChar() >= te.SelStart &&
          !Doc.HideSelection())
        te.DrawSelection(B, &fFlow, !layout, BlockRect(*B));
      if (Doc.SpellChecking) {
        const rtl::TRectF r = BlockRect(*B);
        te.DrawSpellChecking(B, r, RH(r));
      }
    }
  }

 private:
  // B's flags under the merge mask leave plain text, and B is as wide as its characters: a tab
  // reaches its stop by the block's width alone.
  bool Merges(const THtLineBlock& B) const {
    return (B.Flags * fMask) == THtTextRunFlags{trfText} && !B.AdvancesToTabStop();
  }
  // N carries the run on.
  bool Follows(const THtLineBlock& N) const {
    if (&N == fFlow.LastBlocktoPrint || N.Line != fFirst.Line || N.Flags.Contains(trfHidden) ||
        N.HangsAtLineEnd() || N.IsLineBreak())
      return false;
    // Blocks of one level stand side by side in reading order; others may be reordered between.
    if (N.BidiLevel != fFirst.BidiLevel) return false;
    if (!N.E->Style() || N.E->Style()->ZIndex != fZIndex) return false;
    if (!N.IsText()) {
      const bool marker = N.Flags.Contains(trfInlineStart) || N.Flags.Contains(trfInlineEnd);
      return fLayouts && marker && N.Width == 0;
    }
    if (!Merges(N) || ReadsAgainst(N.DisplayText(), false) || InFirstLineLook(N)) return false;
    const TTextElement* first = TextOf(fFirst);
    const TTextElement* next = TextOf(N);
    if (!next || !next->Font || !first->Font || !next->Paints() ||
        next->Style()->Opacity() != first->Style()->Opacity())
      return false;
    if (next->Empty && next->TextFlags.Contains(tfNearBlock)) return false;
    if (next->Font->Size != first->Font->Size || next->Font->Family() != first->Font->Family()) return false;
    // One DrawString has one font and one colour: without layouts to restyle ranges, only blocks
    // that would be drawn alike join.
    return fLayouts || (next->Font == first->Font && SameColor(*first, fFirst, *next, N));
  }

  static bool SameColor(const TTextElement& A, const THtLineBlock& InA, const TTextElement& B,
                        const THtLineBlock& InB) {
    return A.TextColorOn(InA) == B.TextColorOn(InB) &&
           A.Style()->TextDecorationColor == B.Style()->TextDecorationColor;
  }

  // Marker M lies after block T in the chain.
  static bool After(const THtLineBlock& M, const THtLineBlock& T) {
    for (const THtLineBlock* B = T.NextBlock(); B; B = B->NextBlock())
      if (B == &M) return true;
    return false;
  }

  rtl::TRectF BlockRect(const THtLineBlock& B) const {
    rtl::TRectF R = B.R();
    ROffset(R, fFlow.CurX, fFlow.CurY);
    return R;
  }

  // Per block, its font style and colour where they differ from the first block's; the selected
  // span in the highlight-text colour.
  void DecorateRanges(THtTextObject& Layout, const THtDocument& Doc) const {
    const TTextElement& firstText = *TextOf(fFirst);
    const THtFont& firstFont = *firstText.Font;
    const uint32_t firstColor = firstText.TextColorOn(fFirst);
    int32_t position = 1;
    int32_t selFirst = 0;
    int32_t selLast = 0;
    for (const THtLineBlock* B : fTexts) {
      const TTextElement& te = *TextOf(*B);
      const THtFont& font = *te.Font;
      const TElementStyle& style = *te.Style();
      if (font.Style != firstFont.Style || Underlined(font))
        Layout.SetStyle(font.Style, position, B->Count, style.TextDecorationColor);
      if (const uint32_t color = te.TextColorOn(*B); !Doc.DefaultColorOnly && color != firstColor)
        Layout.SetColor(color, position, B->Count);
      if (te.TextFlags.Contains(tfInSelection)) {
        const int32_t from = std::max(te.SelStart, B->Start);
        const int32_t to = std::min(te.SelEnd, B->LastChar());
        if (from <= to) {
          if (selFirst == 0) selFirst = position + from - B->Start;
          selLast = position + to - B->Start;
        }
      }
      position += B->Count;
    }
    if (selFirst > 0 && !Doc.HideSelection())
      Layout.SetColor(win::GetSysColorArgb(win::COLOR_HIGHLIGHTTEXT), selFirst, selLast - selFirst + 1);
  }

  TFlow& fFlow;
  THtLineBlock& fFirst;
  const int32_t fZIndex;
  const THtTextRunFlags fMask;
  const bool fLayouts;
  std::vector<THtLineBlock*> fTexts;
  std::vector<THtLineBlock*> fMarkers;
};

}  // namespace

THtLineBlock* TElement::DrawTextRun(TFlow* Flow, THtLineBlock* B, int32_t ZIndex, THtTextRunFlags MergeMask) {
  TTextElement* first = TextOf(*B);
  THtCanvas* G = Document && Document->Surface ? Document->Surface->G.get() : nullptr;
  const TElementStyle* style = first ? first->Style() : nullptr;
  // A run of one, and blocks the plain text drawing skips or shadows, go through their element.
  if (!G || !style || !first->Font || style->ZIndex != ZIndex || !first->Paints() ||
      (first->Empty && first->TextFlags.Contains(tfNearBlock)) || !first->RectInView([&] {
        rtl::TRectF R = B->R();
        ROffset(R, Flow->CurX, Flow->CurY);
        return R;
      }())) {
    B->E->DrawLineBlock(Flow, B, ZIndex);
    return B;
  }
  const bool layouts = Document->CanvasClass()->GetFlags().Contains(hcfSupportsTextLayouts);
  TTextRunBuilder run(*Flow, *B, ZIndex, MergeMask, layouts);
  THtLineBlock* last = run.Gather();
  if (run.Alone()) {
    B->E->DrawLineBlock(Flow, B, ZIndex);
    return B;
  }
  if (Document->Paged) Document->NotePageHoldsContent();
  run.Draw(*G, *Document);
  return last;
}

}  // namespace vexo
