// The user's resizing of an element by its edges or designer handles: each move sets the user width
// and height from the pointer; the document applies them on release.
#include <algorithm>

#include "vexo/core/base/geometry.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/uitypes.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/input/hit_test.h"
#include "vexo/view/replaced/image_element.h"

namespace vexo {
namespace {

// A width dragged below this after a user width much larger is taken for a slip.
constexpr float kSlipWidth = 10;
constexpr float kSlipMargin = 20;

// Whole pixels, at least one; far-off pointers saturate.
float UserSize(float Size) {
  return static_cast<float>(std::max(rtl::SaturatedRound(Size), 1));
}

// The user height that keeps the element's current proportions at its user width.
float ProportionalHeight(const TElement& E) {
  return static_cast<float>(rtl::SaturatedRound(E.CalcHeight() * E.UserWidth() / E.CalcWidth()));
}

bool IsCornerHandle(TSizingPointType Handle) {
  return HandleSizesWidth(Handle) && HandleSizesHeight(Handle);
}

}  // namespace

// The width measures from the surface origin, the height from the document's: the two differ for
// fixed and running elements.
void TElement::ProcessSizing(int32_t X, int32_t Y, rtl::TShiftState /*Shift*/) {
  if (!Document) return;
  THtDocument& doc = *Document;
  const rtl::TPointF P = DocumenttoClient({static_cast<float>(X), static_cast<float>(Y)});
  const TSizingPointType handle = doc.SizingHandle;
  if (Flags.Contains(efHSizeTracking)) {
    const float w = HandleMovesLeft(handle)
                        ? GetSurfaceLeft() + BorderRect.Left + RW(BorderRect) + InnerDeltaX() - P.X
                        : P.X - BorderRect.Left - GetSurfaceLeft() - InnerDeltaX();
    float width = UserSize(w);
    if (FUserWidth != 0 && width < kSlipWidth && FUserWidth - width > kSlipMargin) width = FUserWidth;
    SetUserWidth(width);
    if (doc.ProportionalImageResize() && CalcWidth() != 0) FUserHeight = ProportionalHeight(*this);
    doc.Cursor = rtl::crSizeWE;
    if (!(Flags.Contains(efDesignerSelected) && Tag() == u"img")) doc.SetNeedRecalc(true);
    doc.NeedRepaint = true;
  }
  if (Flags.Contains(efVSizeTracking)) {
    const float h = HandleMovesTop(handle)
                        ? GetRealTop() + BorderRect.Top + RH(BorderRect) + InnerDeltaY() - P.Y
                        : P.Y - BorderRect.Top - GetRealTop() - InnerDeltaY();
    FUserHeight = UserSize(h);
    // Without a user width there is no width to follow: the height stays as dragged.
    if (dynamic_cast<const TImageElement*>(this) &&
        (IsCornerHandle(handle) || doc.ProportionalImageResize()) && CalcWidth() != 0 && FUserWidth != 0)
      FUserHeight = ProportionalHeight(*this);
    doc.Cursor = rtl::crSizeNS;
    if (!Flags.Contains(efDesignerSelected)) doc.SetNeedRecalc(true);
    doc.NeedRepaint = true;
  }
}

void TElement::EndSizing() {
  Flags.Exclude(efHSizeTracking);
  Flags.Exclude(efVSizeTracking);
}

}  // namespace vexo
