/*
 * Compares each item's document position after layout with the one in its Old style, axis by axis,
 * and writes the difference into left and top.
 */
#include "view/input/slide_places.h"

#include <cstdint>

#include "vexo/rtl/sysutils.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"

namespace vexo {
namespace {

void SettleAxis(TElement& Item, TMeasure& Current, TMeasure& Old, int32_t NewPlace,
                const String& Declaration) {
  if (Old.GetPixels() == NewPlace && Current.Value() == 0) {
    Old.SetPixels(0);
    return;
  }
  // With Old at 120, the new place at 80 and no offset yet, the offset becomes 40. The 64-bit sum
  // cannot overflow before it is saturated.
  Current.SetPixels(
      rtl::SaturatedTrunc(static_cast<double>(int64_t{Current.GetPixels()} + Old.GetPixels() - NewPlace)));
  Item.AddCSS(Declaration, false, 0);
}

}  // namespace

void SettleSlidePlaces(TElement& Container, const String& ItemTag) {
  for (int32_t i = 0; i < Container.Count(); ++i) {
    TElement& item = *Container.E_(i);
    TElementStyle* style = item.Tag() == ItemTag ? item.Style() : nullptr;
    if (!style || !style->Old) continue;
    const rtl::TPoint P = item.ClienttoDocument({0, 0});
    SettleAxis(item, style->Left, style->Old->Left, P.X, u"left: 0;");
    SettleAxis(item, style->Top, style->Old->Top, P.Y, u"top: 0;");
  }
}

}  // namespace vexo
