// The marker of a list item: a disc, circle or square left of its first line, or the item's number
// in the list's style a space left of it; an inside marker stands first on the first line.
#include <cmath>
#include <cstdint>

#include "vexo/core/base/geometry.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/font.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/surface/surface.h"
#include "vexo/view/text/text_element.h"
#include "view/layout/list_marker_box.h"
#include "view/paint/decoration_geometry.h"

namespace vexo {

namespace {

// Outside symbols are this wide and high at every font size.
constexpr float kShapeSize = 5;
// The marker's right edge keeps this far left of the line.
constexpr float kMarkerGap = 10;
// Room the marker area takes left of the border box while it is culled.
constexpr float kCullingRoom = 20;

// The text element that starts the item's first line, when it is inside the item and laid out.
TTextElement* FirstLineText(const TElement& Item) {
  auto* text = dynamic_cast<TTextElement*>(Item.NextLineElement());
  if (!text || !text->FirstRun()) return nullptr;
  for (const TElement* up = text->Parent(); up; up = up->Parent())
    if (up == &Item) return text;
  return nullptr;
}

void DrawSymbolMarker(TSurface& Surface, THtCanvas& G, TListStyleType Type, uint32_t Color, float X, float Y,
                      float Size) {
  if (Type == lstCircle)
    G.DrawEllipse(Surface.GetPen(Color), X, Y, Size, Size);
  else if (Type == lstDisk)
    G.FillEllipse(Surface.GetBrush(Color), X, Y, Size, Size);
  else
    G.FillRectangle(Surface.GetBrush(Color), X, Y, Size, Size);
}

// The number's top: on the baseline of the text that starts the first line, else near the bottom of
// the first line or, without lines, of a line of the font below the area's top.
float NumberMarkerTop(const THtFont& Font, TTextElement* Text, const TLineInfo* Line0, float AreaTop) {
  if (Text)
    return Text->FirstRun()->Top + Text->GetSurfaceTop() + Text->FirstRun()->Ascent - Font.DrawnAscent();
  return (Line0 ? Line0->Height : Font.LineHeight) * 0.8f + AreaTop - Font.DrawnAscent();
}

// The first line's baseline in surface coordinates: the starting text's, else the line's own.
float FirstBaseline(TTextElement* Text, const TLineInfo& Line0, float InnerTop) {
  if (Text) return Text->FirstRun()->Top + Text->GetSurfaceTop() + Text->FirstRun()->Ascent;
  return InnerTop + Line0.Y + Line0.Ascent;
}

// An inside marker in the room its first line keeps before ContentStart: a symbol sized by the
// font on the line's baseline, or the number with its suffix.
void DrawInsideMarker(TElement& Item, THtCanvas& G, THtFont& Font, float ContentStart, float InnerTop,
                      TTextElement* Text, const TLineInfo& Line0) {
  TSurface& surface = *Item.Document->Surface;
  TElementStyle& style = *Item.Style();
  const float left = ContentStart - std::round(InsideMarkerAdvance(Item));
  if (IsSymbolMarker(style.ListStyleType)) {
    const float top =
        std::round(FirstBaseline(Text, Line0, InnerTop)) - static_cast<float>(SymbolMarkerRaise(Font));
    DrawSymbolMarker(surface, G, style.ListStyleType, style.TextColor(), left, top,
                     static_cast<float>(SymbolMarkerSize(Font)));
    return;
  }
  const String number = ListMarkerNumber(Item);
  const float top = NumberMarkerTop(Font, Text, &Line0, InnerTop);
  surface.DrawText(number, {left, top, left + surface.TextWidth(number, Font, -1), top + Font.LineHeight},
                   Font, false, false);
}

}  // namespace

void TElement::DrawListItemMark() {
  TElementStyle* style = Style();
  THtCanvas* G = DecorationCanvas(*this);
  if (!G || style->ListStyleType == lstNone) return;
  THtFont* font = style->GetFont();
  if (!font) return;
  TSurface& surface = *Document->Surface;
  const rtl::TRectF border = ToSurface(*this, BorderRect);
  const rtl::TRectF inner = ToSurface(*this, InnerRect());
  const bool rtl = style->Direction == cdRTL;
  // The marker stands outside the border box, on the side where the item's lines start.
  rtl::TRectF area{border.Left - kCullingRoom, inner.Top, inner.Right, inner.Bottom};
  if (rtl) area = {inner.Left, inner.Top, border.Right + kCullingRoom, inner.Bottom};
  if (!RectInView(area)) return;
  area.Left = border.Left;

  // An inside marker has a line even where nothing else does.
  const bool lined = SelfFlow && (SelfFlow->FirstBlock || InsideMarkerAdvance(*this) > 0);
  const TLineInfo* line0 = lined ? SelfFlow->GetLine(0) : nullptr;
  TTextElement* text = line0 ? FirstLineText(*this) : nullptr;
  if (style->ListStylePosition == lspInside && !rtl && line0) {
    // A marker on a line of its own, above a block, stands on that line's baseline; so does one
    // whose item's first text follows a generated block.
    if (text && (text->FirstRun()->Flow() != SelfFlow.get() || text->FirstRun()->Line != 0)) text = nullptr;
    DrawInsideMarker(*this, *G, *font, inner.Left + static_cast<float>(line0->LeftOffset), inner.Top, text,
                     *line0);
    return;
  }
  float offset = 0;
  float d = rtl ? static_cast<float>(rtl::SaturatedRound(RW(border) + kMarkerGap)) : -kMarkerGap;
  if (line0) {
    offset = std::trunc(line0->Height - font->Height);
    if (text) {
      const THtLineBlock& run = *text->FirstRun();
      area.Top = run.Top + text->GetSurfaceTop() + 0.7f * run.Ascent;
      offset = 0;
    } else {
      offset += font->Ascent - font->Ascent / 3;
    }
    if (font->Height < 8) offset = (line0->Height - 5) * 0.5f + 1;
    if (!rtl) d = static_cast<float>(line0->LeftOffset) - kMarkerGap;
  } else {
    offset = std::ceil(RH(area) / 2);
  }

  const float x = area.Left + d;
  const float y = area.Top + offset - kShapeSize / 2;
  if (IsSymbolMarker(style->ListStyleType)) {
    DrawSymbolMarker(surface, *G, style->ListStyleType, style->TextColor(), x, y, kShapeSize);
    return;
  }
  const String number = ListMarkerNumber(*this);
  const float width = surface.TextWidth(number, *font, -1);
  // The number ends a space short of the line, as its suffix were ". "; right to left it reads
  // from the marker's place outwards, as a shape would stand.
  const float left = rtl ? x - kShapeSize : x + kMarkerGap - surface.TextWidth(u" ", *font, -1) - width;
  const float top = NumberMarkerTop(*font, text, line0, area.Top);
  surface.DrawText(number, {left, top, left + width, top + font->LineHeight}, *font, rtl, false);
}

}  // namespace vexo
