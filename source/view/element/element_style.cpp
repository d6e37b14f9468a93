/*
 * Connects a style to its element and, through it, to the document that supplies the surface,
 * zoom, default colours and group opacity. The element must be set before SetPointers runs, since
 * that is how the document and its surface are found. Fonts and brushes then come from the
 * surface, with their colours weighted by Opacity.
 */
#include "vexo/view/element/element_style.h"

#include <algorithm>

#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/brush.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/font.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/surface/surface.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(TElementStyle, TBaseElementStyle, TElementStyleClass)

TSurface* TElementStyle::GetSurface() {
  // The owner's pointer is read afresh on each call, so a surface replaced there is picked up and
  // fSurface is refreshed with it.
  TSurface* surface = fSurfaceField ? fSurfaceField->get() : nullptr;
  fSurface = surface;
  return surface;
}

// Keeps the address of the owner's unique_ptr, not the surface: that field must outlive its use
// here.
void TElementStyle::SetSurface(std::unique_ptr<TSurface>& SurfaceField) {
  fSurfaceField = &SurfaceField;
  GetSurface();
}

TElement* TElementStyle::GetElement() const {
  return AsElement(fElement);
}

void TElementStyle::SetElement2(TElement* Value) {
  SetElement(Value);
}

float TElementStyle::Opacity() const {
  const float own = TBaseElementStyle::Opacity();
  const TElement* element = GetElement();
  const float group = element && element->Document ? element->Document->PaintGroupOpacity : 1;
  // The group's share is divided out so that it does not count twice: 0.25 in a group of 0.5 gives
  // 0.5. The result is capped at 1.
  return group == 1 ? own : std::min(own / group, 1.0f);
}

THtFont* TElementStyle::GetFont() {
  TSurface* surface = GetSurface();
  if (!surface || !surface->CanvasClass()) return nullptr;
  const TElement* element = GetElement();
  const THtDocument* document = element ? element->Document : nullptr;
  const float contentZoom = document ? document->ContentZoom : 1;
  // The measure converts with the style's zoom already: the zoom counts once.
  const int32_t size = rtl::SaturatedRound(FontSize.GetFPixels() * contentZoom);
  THtFont* font =
      surface->CanvasClass()->GetInternedFont(FontFaceName(), size, TextStyle, surface->ScaleFactor());
  if (!font) return nullptr;
  // Colour is no part of the font look-up, so it is set after each one.
  if (document && document->DefaultColorOnly)
    font->SetColor(document->DefaultTextColor, Opacity(), document->DefaultTextColor);
  else
    font->SetColor(fTextColor, Opacity(), TextDecorationColor);
  return font;
}

// Raises rtl::Exception without a surface. 0.5 on an alpha of $FF gives $80: 127.5 rounds half to even.
THtBrush& TElementStyle::CreateBGColorBrush(uint32_t BGColor) {
  if (Opacity() != 1) {
    const double alpha = static_cast<double>(BGColor >> 24) * Opacity();
    const auto scaled = static_cast<uint32_t>(rtl::SaturatedRound(alpha));
    // Only the top byte, the alpha, changes; the colour bits stay.
    BGColor = (BGColor & 0x00FFFFFFu) | (scaled << 24);
  }
  TSurface* surface = GetSurface();
  if (!surface) throw rtl::Exception(u"The style has no surface to paint with");
  return surface->GetBrush(BGColor);
}

void TElementStyle::SetPointers() {
  TElement* element = GetElement();
  THtDocument* document = element ? element->Document : nullptr;
  if (document) SetSurface(document->Surface);
  TBaseElementStyle::SetPointers();
  // A running element's width and left offset take their percentages from the page width; set
  // after the base call, these bases are the ones that stand.
  if (document && fPosition == epRunning)
    for (const TMeasure* m : {&Width, &Left})
      SetPercentBase(*m, &document->PageWidthPixels);
}

}  // namespace vexo
