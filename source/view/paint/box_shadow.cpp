// The box shadow of an element, outer or inset, drawn by the canvas around the background region.
#include <algorithm>

#include "decoration_geometry.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"

namespace vexo {

namespace {

// The box the shadow follows, in surface coordinates.
rtl::TRectF ShadowRect(TElement& E) {
  // The document itself, and an own container when the document is not double buffered, take the
  // viewport's rounded size from the origin, not their border box.
  const THtDocument& doc = *E.Document;
  if (&E == &doc || (E.IsOwnContainer() && !doc.DoubleBuffered))
    return {0, 0, static_cast<float>(rtl::SaturatedRound(RW(doc.ViewPort))),
            static_cast<float>(rtl::SaturatedRound(RH(doc.ViewPort)))};
  // The body's shadow follows the document's BorderRect, not the body's own.
  if (E.Tag() == u"body") return ToSurface(E, doc.BorderRect);
  return ToSurface(E, E.BorderRect);
}

// The shadow's opacity times the element's, as a byte: 0.5 and 0.5 give 63.75, so 64. The clamp
// keeps larger or negative products from wrapping in the cast.
uint8_t ShadowOpacity(const TElementShadow& Shadow, const TElementStyle& Style) {
  return static_cast<uint8_t>(
      std::clamp<int64_t>(rtl::SaturatedRound(Shadow.Opacity * Style.Opacity() * 255), 0, 255));
}

}  // namespace

void TElement::DrawShadow() {
  THtCanvas* G = DecorationCanvas(*this);
  // The canvas is tested first because it is also null for an element with no style, which Style()
  // could not be read from.
  if (!G || Style()->NoShadow()) return;
  const TElementStyle& style = *Style();
  rtl::TRectF R = ShadowRect(*this);
  if (RW(R) < 2 || RH(R) < 2) return;
  if (Document->Paged && InFlow())
    R.Top = std::max(R.Top, static_cast<float>(rtl::SaturatedRound(Document->GetTopDelta())));
  // Read without a test of its own: it relies on the NoShadow return above.
  const TElementShadow& shadow = *style.BoxShadow;
  const int32_t rx = style.MaxBorderRadiusX();
  const int32_t ry = style.MaxBorderRadiusY();
  const THtShadowProps props =
      CreateShadowProps(R, static_cast<float>(style.MaxBorderRadius()), style.BorderOneRadius(rx, ry),
                        shadow.HOffset.GetFPixels(), shadow.VOffset.GetFPixels(), shadow.Blur.GetFPixels(),
                        shadow.Color, ShadowOpacity(shadow, style), shadow.Inset);
  G->DrawShadow(*CreateBackgroundRegion(R, false), props);
}

}  // namespace vexo
