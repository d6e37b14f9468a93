/*
 * Draws lines, rectangles, frames and graphics by turning the canvas's pen and brush into GDI
 * objects and passing them to a device context. The context is either borrowed through SetHandle
 * or built over a bitmap and owned through BindBitmap, and fDC points at it in both cases. Pen and
 * brush changes reach the context only when a drawing method selects them. DrawFocusRect differs
 * in that it changes the bitmap's pixels itself.
 */
#include "vexo/vcl/canvas.h"

#include <algorithm>

#include "vexo/gdi/blit.h"
#include "vexo/gdi/clip.h"
#include "vexo/gdi/objects.h"
#include "vexo/gdi/shapes.h"
#include "vexo/gfx/rgba.h"
#include "vexo/rtl/exceptions.h"

namespace vexo::vcl {
namespace {

gdi::TPenStyle GdiPenStyle(TPenStyle Style) {
  switch (Style) {
    case psDash:
      return gdi::TPenStyle::Dash;
    case psDot:
      return gdi::TPenStyle::Dot;
    case psDashDot:
      return gdi::TPenStyle::DashDot;
    case psDashDotDot:
      return gdi::TPenStyle::DashDotDot;
    case psClear:
      return gdi::TPenStyle::Null;
    case psSolid:
      break;
  }
  return gdi::TPenStyle::Solid;
}

// Inverts the colour of every other pixel of a one-pixel frame inside R, starting at its corner.
void InvertDottedFrame(gfx::TBitmap32& Bitmap, const rtl::TRect& R, const rtl::TRect& Clip) {
  const auto invert = [&](int32_t X, int32_t Y) {
    // ScanLine is written without GDI clipping, so Clip must already lie inside the bitmap.
    if (X < Clip.Left || X >= Clip.Right || Y < Clip.Top || Y >= Clip.Bottom) return;
    // Premultiplied: the inverse of a channel is what it leaves of the alpha.
    gfx::TRGBA& pixel = Bitmap.ScanLine(Y)[X];
    // With alpha 200 a channel of 50 becomes 150, and a second pass turns it back to 50, so
    // drawing the same frame twice erases it.
    pixel = {static_cast<uint8_t>(pixel.a - pixel.b), static_cast<uint8_t>(pixel.a - pixel.g),
             static_cast<uint8_t>(pixel.a - pixel.r), pixel.a};
  };
  // Counts clipped pixels too, which keeps the dots anchored to R's corner whatever part is being
  // repainted.
  int32_t step = 0;
  const auto dot = [&](int32_t X, int32_t Y) {
    if (step++ % 2 == 0) invert(X, Y);
  };
  if (R.Right <= R.Left || R.Bottom <= R.Top) return;
  // The walk runs clockwise and meets each pixel once, since a second visit could invert it back.
  // A 4 by 3 frame takes 4 + 2 + 3 + 1 = 10 steps.
  for (int32_t x = R.Left; x < R.Right; ++x)
    dot(x, R.Top);
  for (int32_t y = R.Top + 1; y < R.Bottom; ++y)
    dot(R.Right - 1, y);
  if (R.Bottom - 1 > R.Top)
    for (int32_t x = R.Right - 2; x >= R.Left; --x)
      dot(x, R.Bottom - 1);
  if (R.Right - 1 > R.Left)
    for (int32_t y = R.Bottom - 2; y > R.Top; --y)
      dot(R.Left, y);
}

}  // namespace

void TBrush::SetColor(TColor Value) {
  fColor = Value;
  // A colour makes a clear brush solid again, so callers wanting bsClear must set it after the
  // colour.
  if (fStyle == bsClear) fStyle = bsSolid;
}

VEXO_IMPLEMENT_CLASS(TCanvas, rtl::TObject)

TCanvas::TCanvas() = default;
TCanvas::~TCanvas() = default;

void TCanvas::SetHandle(gdi::TDC* DC) {
  fDC = DC;
  // An owned context is freed only when another takes over; passing the owned one back must not
  // destroy what fDC now points to.
  if (fOwnDC && fOwnDC.get() != DC) fOwnDC.reset();
}

void TCanvas::BindBitmap(gfx::TBitmap32& Bitmap, const rtl::TRect* Clip) {
  std::unique_ptr<gdi::TDC> dc = gdi::TDC::Bitmap(Bitmap);
  if (Clip) gdi::IntersectClipRect(*dc, Clip->Left, Clip->Top, Clip->Right, Clip->Bottom);
  fOwnDC = std::move(dc);
  fDC = fOwnDC.get();
}

gfx::TBitmap32* TCanvas::Target() const {
  return fDC ? fDC->SelectedBitmap() : nullptr;
}

rtl::TRect TCanvas::ClipRect() const {
  rtl::TRect box;
  if (!fDC) return box;
  gdi::GetClipBox(*fDC, box);
  return box;
}

rtl::TPoint TCanvas::PenPos() const {
  return fDC ? fDC->CurrentPosition() : rtl::TPoint{};
}

gdi::TDC& TCanvas::DC() {
  if (!fDC) throw rtl::EInvalidOperation("Canvas does not allow drawing");
  return *fDC;
}

void TCanvas::SelectPen() {
  DC().SelectPen(gdi::TPen(GdiPenStyle(fPen.Style()), fPen.Width(), ColorToRGB(fPen.Color())));
}

void TCanvas::SelectBrush() {
  DC().SelectBrush(fBrush.Style() == bsClear ? gdi::TBrush::Clear()
                                             : gdi::TBrush::Solid(ColorToRGB(fBrush.Color())));
}

void TCanvas::FillRect(const rtl::TRect& R) {
  SelectBrush();
  gdi::FillRect(DC(), R, DC().Brush());
}

void TCanvas::FrameRect(const rtl::TRect& R) {
  if (R.Right <= R.Left || R.Bottom <= R.Top) return;
  // Built from the colour alone, so a clear brush still gives a visible frame, and the context's
  // selected brush stays as it was.
  const gdi::TBrush brush = gdi::TBrush::Solid(ColorToRGB(fBrush.Color()));
  gdi::TDC& dc = DC();
  gdi::FillRect(dc, {R.Left, R.Top, R.Right, R.Top + 1}, brush);
  gdi::FillRect(dc, {R.Left, R.Bottom - 1, R.Right, R.Bottom}, brush);
  gdi::FillRect(dc, {R.Left, R.Top, R.Left + 1, R.Bottom}, brush);
  gdi::FillRect(dc, {R.Right - 1, R.Top, R.Right, R.Bottom}, brush);
}

void TCanvas::Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  SelectPen();
  SelectBrush();
  gdi::Rectangle(DC(), X1, Y1, X2, Y2);
}

void TCanvas::MoveTo(int32_t X, int32_t Y) {
  DC().MoveToEx(X, Y);
}

void TCanvas::LineTo(int32_t X, int32_t Y) {
  SelectPen();
  gdi::LineTo(DC(), X, Y);
}

void TCanvas::CopyRect(const rtl::TRect& Dest, TCanvas& Canvas, const rtl::TRect& Source) {
  gdi::StretchBlt(DC(), Dest.Left, Dest.Top, Dest.Right - Dest.Left, Dest.Bottom - Dest.Top, Canvas.DC(),
                  Source.Left, Source.Top, Source.Right - Source.Left, Source.Bottom - Source.Top);
}

void TCanvas::Draw(int32_t X, int32_t Y, const TGraphic& Graphic) {
  StretchDraw({X, Y, X + Graphic.Width(), Y + Graphic.Height()}, Graphic);
}

void TCanvas::StretchDraw(const rtl::TRect& R, const TGraphic& Graphic) {
  // An empty graphic returns before DC(), so it raises nothing even without a context.
  if (Graphic.Empty()) return;
  Graphic.Draw(DC(), R);
}

void TCanvas::DrawFocusRect(const rtl::TRect& R) {
  gfx::TBitmap32* target = Target();
  if (!target) {
    DC();  // raises without a context; a vector surface has no pixels to invert
    return;
  }
  rtl::TRect clip = ClipRect();
  // The inversion bypasses GDI, so the clip box is applied by hand and cut to the bitmap's bounds.
  clip = {std::max(clip.Left, 0), std::max(clip.Top, 0), std::min(clip.Right, target->Width()),
          std::min(clip.Bottom, target->Height())};
  InvertDottedFrame(*target, R, clip);
}

void Frame3D(TCanvas& Canvas, const rtl::TRect& R, TColor TopColor, TColor BottomColor) {
  Canvas.Brush().SetColor(TopColor);
  Canvas.FillRect({R.Left, R.Top, R.Right, R.Top + 1});
  Canvas.FillRect({R.Left, R.Top, R.Left + 1, R.Bottom});
  // Painted second, so the bottom-left and top-right corners take BottomColor, which also stays in
  // the brush afterwards.
  Canvas.Brush().SetColor(BottomColor);
  Canvas.FillRect({R.Left, R.Bottom - 1, R.Right, R.Bottom});
  Canvas.FillRect({R.Right - 1, R.Top, R.Right, R.Bottom});
}

}  // namespace vexo::vcl
