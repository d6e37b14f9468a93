// How the "img" element paints: the image (or a placeholder) in its content box, its border over
// the image, the selection overlay and the image the user resizes.
#include <optional>

#include "vexo/core/base/geometry.h"
#include "vexo/rtl/scope_exit.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/canvas_state_scope.h"
#include "vexo/style/draw/image.h"
#include "vexo/style/draw/path.h"
#include "vexo/style/draw/pen.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/replaced/image_element.h"
#include "vexo/view/surface/surface.h"
#include "vexo/view/text/selection.h"
#include "view/paint/decoration_geometry.h"

namespace vexo {

namespace {

constexpr uint32_t kPlaceholderColor = 0xFFAAAAAA;
constexpr uint32_t kSelectionOverlay = 0x503030FF;
constexpr float kDraggedOpacity = 0.2f;
constexpr float kSizingOpacity = 0.5f;

}  // namespace

// Inherited drawing calls DrawBorder at its own point, which would put the border under the image.
// The gate is shut for that time, so the call does nothing, and the border is drawn once
// afterwards, on top.
template <class Drawing>
void TImageElement::DrawWithBorderOnTop(int32_t ZIndex, Drawing&& InheritedDrawing) {
  {
    fBorderGate = false;
    // Reopens the gate at the end of the inner block, also when the drawing throws; were it still
    // shut, the DrawBorder below would paint nothing.
    const rtl::TScopeExit open([this] { fBorderGate = true; });
    InheritedDrawing();
  }
  const TElementStyle* style = Style();
  if (style && style->ZIndex == ZIndex && Flags.Contains(efHasBorder)) DrawBorder();
}

// Printed images are never split: the box shrinks to the image and keeps to one page.
void TImageElement::FitToPage() {
  // Sizes first, as the box is built from ContentWidth and ContentHeight: with Left 10 and a width
  // of 200, Right becomes 210. The top left corner stays where the layout put it.
  CalcImageSize();
  OuterRect.Right = OuterRect.Left + ContentWidth;
  OuterRect.Bottom = OuterRect.Top + ContentHeight;
  if (TElementStyle* style = Style()) style->PageBreakInside = pbAvoid;
}

void TImageElement::DrawBlock(TFlow* Flow, int32_t ZIndex) {
  if (Document && Document->Paged) FitToPage();
  DrawWithBorderOnTop(ZIndex, [&] { TElement::DrawBlock(Flow, ZIndex); });
}

void TImageElement::DrawInline(TFlow* Flow, int32_t ZIndex) {
  if (Document && Document->Paged) FitToPage();
  DrawWithBorderOnTop(ZIndex, [&] { TElement::DrawInline(Flow, ZIndex); });
}

void TImageElement::DrawBorder() {
  if (fBorderGate) TElement::DrawBorder();
}

void TImageElement::DrawInnerElements(TFlow* /*Flow*/, int32_t ZIndex) {
  const TElementStyle* style = Style();
  if (style && style->ZIndex == ZIndex) DrawImage(InnerRect());
}

// Takes only the corner from R; the size comes from the last CalcImageSize, which must have run
// before. With R.Left 10, a surface offset of 5 and a width of 100, the image spans 15 to 115.
// Placed is filled in even when the result is false.
bool TImageElement::PlaceImage(const rtl::TRectF& R, rtl::TRectF& Placed) {
  const float left = R.Left + GetSurfaceLeft(), top = R.Top + GetSurfaceTop();
  Placed = {left, top, left + ContentWidth, top + ContentHeight};
  return RectInView(Placed);
}

bool TImageElement::ClipsToBackground() const {
  return Flags.Contains(efHasBorder) || !Style()->GetBorder(0).Radius.GetAuto();
}

// Narrows the clip of G for good, so the caller has to save the canvas state first. Without a
// region the clip stays as it is.
void TImageElement::ClipToBackground(THtCanvas& G) {
  const rtl::TRectF box = InsetByBorders(ToSurface(*this, BorderRect), BorderWidths(*Style()), 0.5f);
  if (const std::unique_ptr<THtPath> region = CreateBackgroundRegion(box, true)) G.IntersectClip(*region);
}

void TImageElement::DrawOverlays(THtCanvas& G, const rtl::TRectF& Placed) {
  const TDocSelection* selection = Document->Selection.get();
  if (selection && !selection->Empty() && selection->InSelection(this))
    G.FillRectangle(Document->Surface->GetBrush(kSelectionOverlay), Placed);
  if (Document->SizingElement == this) DrawSizingImage();
}

void TImageElement::DrawImage(const rtl::TRectF& R) {
  const TElementStyle* style = Style();
  THtCanvas* G = DecorationCanvas(*this);
  if (!G || !Document->ShowImages()) return;
  // This first sizing may have no image to go by. It serves to test whether the place is in view,
  // so that a lazy image is not loaded before it can be seen.
  CalcImageSize();
  rtl::TRectF placed;
  if (!PlaceImage(R, placed)) return;
  if (!HI && Document->LazyImageLoading) {
    LoadImage();
    if (HI) {
      Document->SetNeedRecalc(true);
      Document->NeedRepaint = true;
    }
  }
  // Still without a loaded image: a visible box gets the placeholder, except on paged output or
  // when images load in the background.
  if (!ImageLoaded()) {
    if (ContentWidth > 0 && ContentHeight > 0 && style->Opacity() > 0 && !Document->BackgroundImageLoading &&
        !Document->Paged)
      DrawPlaceholder(placed);
    if (Document->SizingElement == this) DrawSizingImage();
    return;
  }
  // LoadImage may have brought the real dimensions since the first sizing, so size and place are
  // worked out again. The view test has been passed already and its result is not needed here.
  CalcImageSize();
  PlaceImage(R, placed);
  {
    // Holds a saved canvas state only when clipping is needed. It ends with this block, so the
    // overlays below are drawn without the image's clip.
    std::optional<THtCanvasStateScope> state;
    if (ClipsToBackground()) {
      state.emplace(*G);
      ClipToBackground(*G);
    }
    // The opacity for a dragged image replaces the one from the style; the two are not multiplied.
    const float opacity = Flags.Contains(efDragMoved) ? kDraggedOpacity : style->Opacity();
    G->DrawImage(*HI, placed, opacity);
  }
  DrawOverlays(*G, placed);
  if (HI->Animated) Document->Flags.Include(efHasAnimatedImages);
}

void TImageElement::DrawPlaceholder(const rtl::TRectF& R) {
  THtCanvas* G = DecorationCanvas(*this);
  if (!G) return;
  THtPen& pen = Document->Surface->GetPen(kPlaceholderColor);
  // The pen is the surface's own and is handed out by colour, so the dash has to be undone on
  // every way out, or later users of the pen would draw dashed lines.
  pen.SetPenStyle(hpsDash);
  const rtl::TScopeExit solid([&pen] { pen.SetPenStyle(hpsSolid); });
  G->DrawRectangle(pen, R);
  G->DrawLine(pen, R.Left, R.Top, R.Right - 1, R.Bottom - 1);
  G->DrawLine(pen, R.Left, R.Bottom - 1, R.Right - 1, R.Top);
}

// Draws the image a second time, half transparent, in the rectangle the user is dragging out; the
// element's own box does not change here.
void TImageElement::DrawSizingImage() {
  THtCanvas* G = DecorationCanvas(*this);
  if (!G || !ImageLoaded()) return;
  const rtl::TRect R = GetDesignerRect();
  G->DrawImage(*HI,
               ToSurface(*this, {static_cast<float>(R.Left), static_cast<float>(R.Top),
                                 static_cast<float>(R.Right), static_cast<float>(R.Bottom)}),
               kSizingOpacity);
}

}  // namespace vexo
