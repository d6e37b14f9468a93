// A text on its block's first line shows the first-line style's values wherever it inherits the
// block's own: its font, letter- and word-spacing and case. Layout measures the blocks of that
// line, and painting draws them, in that look.
#include <utility>

#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/font.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/surface/surface.h"
#include "vexo/view/text/text_element.h"
#include "view/text/first_line_look.h"
#include "view/text/text_case.h"
#include "view/text/text_spacing.h"

namespace vexo {

namespace {

// The value the text shows on the first line: the line's where the text's own is the block's,
// which it inherits, else its own.
template <typename T>
T Shown(const T& Own, const T& Block, const T& Line) {
  return Own == Block ? Line : Own;
}

// The font styles the same way, one by one: a bold span stays bold on a first line that is not.
THtFontStyles ShownFontStyles(THtFontStyles Own, THtFontStyles Block, THtFontStyles Line) {
  THtFontStyles shown = Own;
  for (const THtFontStyle s :
       {hfsBold, hfsItalic, hfsUnderline, hfsStrikeOut, hfsLight, hfsUltraLight, hfsSmallCaps}) {
    if (Own.Contains(s) != Block.Contains(s)) continue;
    if (Line.Contains(s))
      shown.Include(s);
    else
      shown.Exclude(s);
  }
  return shown;
}

}  // namespace

std::optional<TTextElement::TLook> TTextElement::FirstLineLook(const TElement& Block) {
  TElementStyle* own = Style();
  TSurface* surface = own ? own->GetSurface() : nullptr;
  const THtCanvasClass* canvasClass = surface ? surface->CanvasClass() : nullptr;
  const TElementStyle* line = Block.FirstLineStyle ? Block.FirstLineStyle->Style() : nullptr;
  const TElementStyle* block = Block.Style();
  if (!line || !block || !Font || !canvasClass) return std::nullopt;
  const float zoom = ContentZoom();
  const float size =
      Shown(own->FontSize.GetFPixels(), block->FontSize.GetFPixels(), line->FontSize.GetFPixels());
  const TInternedString face = Shown(own->FontFaceName(), block->FontFaceName(), line->FontFaceName());
  const THtFontStyles styles = ShownFontStyles(own->TextStyle, block->TextStyle, line->TextStyle);
  TLook look;
  look.Font =
      canvasClass->GetInternedFont(face, rtl::SaturatedRound(size * zoom), styles, surface->ScaleFactor());
  const auto spacing = [&](const TMeasure& Own, const TMeasure& Block, const TMeasure& Line) {
    return Shown(SpacingPixels(Own, zoom), SpacingPixels(Block, zoom), SpacingPixels(Line, zoom));
  };
  look.LetterSpacing = spacing(own->LetterSpacing, block->LetterSpacing, line->LetterSpacing);
  look.WordSpacing = spacing(own->WordSpacing, block->WordSpacing, line->WordSpacing);
  const TCSSTextTransform transform = Shown(own->TextTransform, block->TextTransform, line->TextTransform);
  if (transform != own->TextTransform)
    look.DisplayText = CaseTransformed(NodeText(), transform, CharBefore());
  if (!look.Font || (look.Font == Font && look.LetterSpacing == fLetterSpacing &&
                     look.WordSpacing == fWordSpacing && !look.DisplayText))
    return std::nullopt;
  return look;
}

void TTextElement::TradeLook(TLook& Look) {
  std::swap(Font, Look.Font);
  std::swap(fLetterSpacing, Look.LetterSpacing);
  std::swap(fWordSpacing, Look.WordSpacing);
  if (Look.DisplayText) {
    String shown = Text();
    SetDisplayText(std::move(*Look.DisplayText));
    *Look.DisplayText = std::move(shown);
  }
}

TFirstLineLook::TFirstLineLook(TTextElement& Text, const TElement& Block)
    : fText(Text), fOwn(Text.FirstLineLook(Block)) {
  if (fOwn) fText.TradeLook(*fOwn);
}

TFirstLineLook::~TFirstLineLook() {
  if (fOwn) fText.TradeLook(*fOwn);
}

const TElement* FirstLineBlockOf(const THtLineBlock& B) {
  const TFlow* flow = B.Flow();
  return B.Line == 0 && flow && flow->Owner->FirstLineStyle ? flow->Owner : nullptr;
}

TLineLook::TLineLook(TTextElement& Text, const THtLineBlock& B) {
  if (const TElement* block = FirstLineBlockOf(B)) fLook.emplace(Text, *block);
}

bool InFirstLineLook(const THtLineBlock& B) {
  TTextElement* text = AsTextElement(B.E);
  const TElement* block = FirstLineBlockOf(B);
  return text && block && text->FirstLineLook(*block);
}

}  // namespace vexo
