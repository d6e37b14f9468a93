/*
 * Loads, sizes, paints and hit-tests an image placed in an svg drawing. The address comes from the
 * attributes, and LoadImage turns it into HI, either during CalcBoxes or, when the document loads
 * lazily, once DrawImage finds the image in view. CalcImageSize derives the content size from HI
 * and the style, and PlaceOuterRect builds the rectangle from that size, so it relies on the size
 * being current.
 */
#include <cmath>
#include <optional>

#include "vexo/core/base/urls.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/canvas_state_scope.h"
#include "vexo/style/draw/image.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/svg/svg_shapes.h"
#include "view/svg/svg_elements.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(TSVGImageElement, TSVGBaseElement, TElementClass)

TSVGImageElement::TSVGImageElement() = default;
TSVGImageElement::~TSVGImageElement() = default;

void TSVGImageElement::ParseAttribute(const String& Param, const String& Value) {
  const String previous = Url;
  if (Param == u"src")
    Url = Value;
  else if (Param == u"xlink:href")
    Url = HTTPDecode(Value);
  // Only a changed address drops a held image; setting the same one again keeps it and avoids a
  // new layout.
  if (Url != previous && HI) {
    HI = nullptr;
    if (Document) Document->SetNeedRecalc(true);
  }
  TSVGBaseElement::ParseAttribute(Param, Value);
}

// Only through the document's cache, which applies the rules of where a page may read from.
void TSVGImageElement::LoadImage() {
  if (Url.empty() || !Document) return;
  HI = Document->GetImage(Url, this);
  if (!HI) {
    // Forgetting the address keeps later layouts and draws from asking for the same failed image
    // again.
    Url.clear();
    return;
  }
  if (HI->Animated) Document->SubscribetoAnimation();
}

bool TSVGImageElement::ImageLoaded() const {
  return HI && HI->Loaded();
}

bool TSVGImageElement::NextFrame(int32_t StepTime) {
  return ImageLoaded() && HI->NextFrame(StepTime);
}

void TSVGImageElement::CalcBoxes(TFlow* Flow) {
  const TElementStyle* style = Style();
  if (!style || style->Display() == dsNone) return;
  TSVGBaseElement::CalcBoxes(Flow);
  if (!HI && Document && !Document->LazyImageLoading) LoadImage();
}

// Until the image is loaded the content size stays as it was.
void TSVGImageElement::CalcImageSize() {
  if (!ImageLoaded()) return;
  const TElementStyle& style = *Style();
  const float width = static_cast<float>(HI->Width), height = static_cast<float>(HI->Height);
  ContentWidth = std::round(width * style.Zoom);
  ContentHeight = std::round(height * style.Zoom);
  const bool widthAuto = style.Width.GetAuto(), heightAuto = style.Height.GetAuto();
  // One given side sets the other by the image's ratio: a 200 by 100 image with width 50 and auto
  // height becomes 50 by 25. With both given, both are taken as they are and the ratio may change.
  if (!widthAuto) {
    ContentWidth = style.Width.GetFPixels();
    if (heightAuto && width > 0) ContentHeight = std::round(ContentWidth * height / width);
  }
  if (!heightAuto) {
    ContentHeight = style.Height.GetFPixels();
    if (widthAuto && height > 0) ContentWidth = std::round(ContentHeight * width / height);
  }
}

void TSVGImageElement::PlaceOuterRect() {
  const TElementStyle& style = *Style();
  const float left = style.Left.GetFPixels(), top = style.Top.GetFPixels();
  OuterRect = {left, top, left + ContentWidth, top + ContentHeight};
}

void TSVGImageElement::DrawInnerElements(TFlow* /*Flow*/, int32_t ZIndex) {
  // Done before the canvas test, so the rectangle is updated even in a pass that paints nothing.
  PlaceOuterRect();
  THtCanvas* G = SvgShapeCanvas(*this, ZIndex);
  if (!G) return;
  std::optional<THtCanvasStateScope> clip;
  if (ClipToPath(*G, clip)) DrawImage(OuterRect);
}

void TSVGImageElement::DrawImage(const rtl::TRectF& R) {
  THtCanvas* G = SvgCanvas(*this);
  if (!G) return;
  // Worked out anew at each call, because the LoadImage between the two uses can change the size.
  const auto placed = [this, &R] {
    CalcImageSize();
    return rtl::TRectF{R.Left, R.Top, R.Left + ContentWidth, R.Top + ContentHeight};
  };
  if (!RectInView(placed())) return;
  if (!HI) LoadImage();
  if (!ImageLoaded()) return;
  G->DrawImage(*HI, placed(), Style()->Opacity());
}

void TSVGImageElement::CanvasClassChanged() {
  // Url is kept, so a later layout or draw can load the image again for the new canvas class.
  HI = nullptr;
  TSVGBaseElement::CanvasClassChanged();
}

bool TSVGImageElement::InternalHitTest(float X, float Y, float /*OffsetX*/, float /*OffsetY*/,
                                       bool /*SelfOnly*/, bool Outside) {
  if (!SvgShapeHittable(*this, Outside)) return false;
  // Size first, then the rectangle built from it, so a hit is judged by the current style even if
  // nothing was drawn since it changed.
  CalcImageSize();
  PlaceOuterRect();
  return SvgContains(OuterRect, SvgLocalPoint(*this, X, Y));
}

}  // namespace vexo
