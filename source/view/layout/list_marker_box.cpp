// The box a list item's marker takes. Symbols scale with the ascent in whole pixels, as the text
// beside them does; an inside marker keeps one em between itself and the text.
#include "view/layout/list_marker_box.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/font.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/surface/surface.h"
#include "view/layout/layout_elements.h"
#include "view/layout/whole_pixels.h"

namespace vexo {

namespace {

int32_t WholeAscent(const THtFont& Font) {
  return RoundPixels(Font.FaceAscent > 0 ? Font.FaceAscent : Font.Ascent);
}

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

}  // namespace

bool IsSymbolMarker(TListStyleType Type) {
  return Type == lstDisk || Type == lstCircle || Type == lstSquare;
}

int32_t SymbolMarkerSize(const THtFont& Font) {
  return (WholeAscent(Font) * 2 / 3 + 1) / 2;
}

int32_t SymbolMarkerRaise(const THtFont& Font) {
  const int32_t ascent = WholeAscent(Font);
  return ascent - 3 * (ascent - ascent * 2 / 3) / 2;
}

String ListMarkerNumber(const TElement& Item) {
  return TElement::ListCountertoString(StyleOf(Item).ListStyleType, ItemNumber(Item)) + u".";
}

float InsideMarkerAdvance(const TElement& Item) {
  TElementStyle* style = Item.Style();
  if (!style || style->Display() != dsListItem || style->ListStylePosition != lspInside ||
      style->ListStyleType == lstNone)
    return 0;
  const THtFont* font = style->GetFont();
  if (!font) return 0;
  // The symbol's box has a pixel of room each side, starts a pixel before the line and keeps an em
  // of space after it.
  if (IsSymbolMarker(style->ListStyleType))
    return static_cast<float>(SymbolMarkerSize(*font) + 1) + font->Height;
  const TSurface* surface = Item.Document ? Item.Document->Surface.get() : nullptr;
  return surface ? surface->TextWidth(ListMarkerNumber(Item) + u" ", *font, -1) : 0;
}

}  // namespace vexo
