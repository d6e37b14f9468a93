// The background image of an element, cross-faded during a background transition, and the blur of
// what lies under its padding box.
#include <algorithm>
#include <memory>

#include "decoration_geometry.h"
#include "vexo/rtl/scope_exit.h"
#include "vexo/style/draw/canvas_state_scope.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/surface/images.h"
#include "vexo/view/surface/surface.h"

namespace vexo {

namespace {

// The background's image, loaded when its URL changed or the document's cache let go of it. A URL
// that does not load is dropped, so that it is not asked for again until the style changes; the
// URL asked for stays in fImage, loaded or not.
THtImage* BoundBackgroundImage(THtDocument& Doc, TElementBackground& Background, TElement* E) {
  if (Background.Image != Background.fImage) Background.HI = nullptr;
  // The cache was emptied or rebuilt for another canvas class: its images are no longer ours.
  if (Background.HI && Doc.Images().FindImage(Background.fImage) != Background.HI.Get()) {
    Background.HI = nullptr;
    Background.OldHI = nullptr;
  }
  if (!Background.HI && !Background.Image.empty()) {
    Background.HI = Doc.GetImage(Background.Image, E);
    Background.fImage = Background.Image;
    if (!Background.HI) Background.Image.clear();
  }
  return dynamic_cast<THtImage*>(Background.HI.Get());
}

// The box the image is placed in, by the layer's origin, in surface coordinates. R is the
// element's first line's rectangle in surface coordinates.
rtl::TRectF ImageArea(TElement& E, const rtl::TRectF& R, const TElementStyle& Style,
                      const TElementBackground& Layer) {
  rtl::TRectF area = R;
  if (PaintsByLines(E)) {
    ROffset(area, Style.Margin[3].GetFPixels(), Style.Margin[0].GetFPixels());
    return area;
  }
  switch (Layer.Origin) {
    case boContentBox:
      area = E.InnerRect();
      break;
    case boBorderBox:
      area = E.BorderRect;
      break;
    default:
      area = E.PaddingRect();
      break;
  }
  if (BackgroundFillsCanvas(E)) {
    area.Right = area.Left + E.Document->CalcWidth();
    area.Bottom = area.Top + E.Document->CalcHeight();
  }
  return ToSurface(E, area);
}

// For one drawing, sizes are percentages of the area and positions of the room the image leaves in
// it; the element's own bases come back however the drawing ends.
class TImageAreaBases {
 public:
  TImageAreaBases(TElementBackground& Background, const rtl::TRectF& Area, const TBaseHtImage& Image)
      : fBackground(Background),
        fSaved{Background.SizeX.Parent, Background.SizeY.Parent, Background.PositionX.Parent,
               Background.PositionY.Parent},
        fWidth(RW(Area)),
        fHeight(RH(Area)),
        fRoomX(std::max(0.0f, fWidth - static_cast<float>(Image.Width))),
        fRoomY(std::max(0.0f, fHeight - static_cast<float>(Image.Height))),
        fRestore(TRestore{this}) {
    Background.SizeX.Parent = &fWidth;
    Background.SizeY.Parent = &fHeight;
    Background.PositionX.Parent = &fRoomX;
    Background.PositionY.Parent = &fRoomY;
  }

 private:
  struct TRestore {
    TImageAreaBases* Self;
    void operator()() const {
      TElementBackground& b = Self->fBackground;
      b.SizeX.Parent = Self->fSaved[0];
      b.SizeY.Parent = Self->fSaved[1];
      b.PositionX.Parent = Self->fSaved[2];
      b.PositionY.Parent = Self->fSaved[3];
    }
  };

  TElementBackground& fBackground;
  const float* fSaved[4];
  float fWidth;
  float fHeight;
  float fRoomX;
  float fRoomY;
  rtl::TScopeExit<TRestore> fRestore;
};

}  // namespace

void TElement::FillBackgroundImage(const rtl::TRectF& R, TElementStyle& Style, TElementBackground& background,
                                   bool Old) {
  THtCanvas* G = DecorationCanvas(*this);
  if (!G || !Document->ShowImages()) return;
  THtImage* image = Old ? dynamic_cast<THtImage*>(background.OldHI.Get())
                        : BoundBackgroundImage(*Document, background, this);
  const bool fixed = background.Attachment == baFixed;
  // A fixed background stays where the view is: a drawing of the page cannot be scrolled.
  if (fixed) Document->FullRepaint = true;
  float opacity = Style.Opacity();
  const float progress = this->Style()->BGTransitionProgress;
  if (progress != 1) {
    if (!Old) FillBackgroundImage(R, Style, background, true);
    opacity *= Old ? 1 - progress : progress;
  }
  if (!image) return;
  const rtl::TRectF area = ImageArea(*this, R, Style, background);
  const TImageAreaBases bases(background, area, *image);
  const THtCanvasStateScope state(*G);
  G->IntersectClip(*CreateBackgroundRegion(area, true));
  if (background.Color != kBackgroundColorUnset && background.Color != 0)
    G->FillPath(Document->Surface->GetBrush(background.Color), *CreateBackgroundRegion(area, false));
  // The scroll offsets shift the tiling phase back, so the tiles stay where the view is.
  const float dx = fixed ? Document->FDocOffsetX : 0;
  const float dy = fixed ? Document->FDocOffsetY : 0;
  G->FillImage(area, *image, dx, dy, background, opacity, static_cast<float>(Style.MaxBorderRadius()));
  if (image->Animated && !Document->Paged) Document->Flags.Include(efHasAnimatedImages);
}

void TElement::BlurBackground() {
  THtCanvas* G = DecorationCanvas(*this);
  if (!G || !Style()->fBackground || Style()->fBackground->Blur == 0) return;
  const rtl::TRectF inner = ToSurface(*this, InnerRect());
  G->BlurRect(inner, CreateBorderPath(inner).get(), Style()->fBackground->Blur);
}

}  // namespace vexo
