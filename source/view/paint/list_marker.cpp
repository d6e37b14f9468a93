// The marker of a list item: a bullet or square 10 pixels left of its first line, or the item's
// number in the list's style a space left of it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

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
#include "view/paint/decoration_geometry.h"

namespace vexo {

namespace {

constexpr float kShapeSize = 5;
// The marker's right edge keeps this far left of the line.
constexpr float kMarkerGap = 10;
// Room the marker area takes left of the border box while it is culled.
constexpr float kCullingRoom = 20;

// The list's first number: its "start" attribute when that is a whole number, else 1.
int32_t ListStart(const TElement& Item) {
  const TElement* list = Item.Parent();
  int32_t start = 1;
  if (list && rtl::TryStrToInt(list->GetAttribute(u"start"), start)) return start;
  return 1;
}

// The item's number, kept within what the counter formatting takes.
int32_t ItemNumber(const TElement& Item) {
  const int64_t n = static_cast<int64_t>(Item.TagIndex()) + ListStart(Item);
  return static_cast<int32_t>(
      std::clamp<int64_t>(n, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The text element that starts the item's first line, when it is inside the item and laid out.
TTextElement* FirstLineText(const TElement& Item) {
  auto* text = dynamic_cast<TTextElement*>(Item.NextLineElement());
  if (!text || !text->FirstRun()) return nullptr;
  for (const TElement* up = text->Parent(); up; up = up->Parent())
    if (up == &Item) return text;
  return nullptr;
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

  const TLineInfo* line0 = SelfFlow && SelfFlow->FirstBlock ? SelfFlow->GetLine(0) : nullptr;
  TTextElement* text = line0 ? FirstLineText(*this) : nullptr;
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

  const uint32_t color = style->TextColor();
  const float x = area.Left + d;
  const float y = area.Top + offset - kShapeSize / 2;
  switch (style->ListStyleType) {
    case lstCircle:
      G->DrawEllipse(surface.GetPen(color), x, y, kShapeSize, kShapeSize);
      return;
    case lstDisk:
      G->FillEllipse(surface.GetBrush(color), x, y, kShapeSize, kShapeSize);
      return;
    case lstSquare:
      G->FillRectangle(surface.GetBrush(color), x, y, kShapeSize, kShapeSize);
      return;
    default:
      break;
  }
  const String number = ListCountertoString(style->ListStyleType, ItemNumber(*this)) + u".";
  const float width = surface.TextWidth(number, *font, -1);
  float top = 0;
  if (text)
    top =
        text->FirstRun()->Top + text->GetSurfaceTop() + (text->Font ? text->Font->Ascent : 0) - font->Ascent;
  else if (line0)
    top = line0->Height * 0.8f + area.Top - font->Ascent;
  else
    top = font->LineHeight * 0.8f + area.Top - font->Ascent;
  // The number ends a space short of the line, as its suffix were ". "; right to left it reads
  // from the marker's place outwards, as a shape would stand.
  const float left = rtl ? x - kShapeSize : x + kMarkerGap - surface.TextWidth(u" ", *font, -1) - width;
  surface.DrawText(number, {left, top, left + width, top + font->LineHeight}, *font, rtl, false);
}

}  // namespace vexo
