/*
 * Implements the public drawing context as a thin layer over a TDeviceContext it owns, which other
 * code reaches through Internals. The factories choose the target: a bitmap, nothing yet, or a
 * Cairo surface. Most setters change one field of the current state and return its old value, so a
 * caller can put it back later. SaveDC and RestoreDC copy that state as a whole to and from a
 * stack.
 */
#include "vexo/gdi/dc.h"

#include "device_context.h"
#include "vexo/gdi/errors.h"

namespace vexo::gdi {

VEXO_IMPLEMENT_CLASS(TDC, rtl::TObject)

TDeviceContext& Internals(TDC& dc) {
  return *dc.fContext;
}

const TDeviceContext& Internals(const TDC& dc) {
  return *dc.fContext;
}

TDC::TDC(std::unique_ptr<TDeviceContext> context) : fContext(std::move(context)) {}

// Defined here because unique_ptr needs the complete TDeviceContext to delete it.
TDC::~TDC() = default;

// The context keeps a plain pointer, so the bitmap must outlive it or be deselected first.
std::unique_ptr<TDC> TDC::Bitmap(gfx::TBitmap32& bitmap) {
  return std::unique_ptr<TDC>(new TDC(std::make_unique<TDeviceContext>(&bitmap)));
}

// Starts without a bitmap: its size is 0 by 0 and it has no surface until SelectBitmap gives it
// one.
std::unique_ptr<TDC> TDC::CreateScreenCompatible() {
  return std::unique_ptr<TDC>(new TDC(std::make_unique<TDeviceContext>(nullptr)));
}

std::unique_ptr<TDC> TDC::OnSurface(cairo_surface_t* surface, int32_t width, int32_t height,
                                    int32_t logPixels, double unitsToSurface) {
  return std::unique_ptr<TDC>(
      new TDC(std::make_unique<TDeviceContext>(surface, width, height, logPixels, unitsToSurface)));
}

bool TDC::HasPixels() const {
  return fContext->Bitmap() != nullptr;
}

gfx::TBitmap32* TDC::SelectedBitmap() const {
  return fContext->Bitmap();
}

// Null comes back both from a vector context, which refuses the bitmap, and from one that had none
// selected. The clip and the rest of the state carry over to the new bitmap unchanged.
gfx::TBitmap32* TDC::SelectBitmap(gfx::TBitmap32* bitmap) {
  if (fContext->IsVector()) return nullptr;
  gfx::TBitmap32* previous = fContext->Bitmap();
  fContext->SelectBitmap(bitmap);
  return previous;
}

int32_t TDC::Width() const {
  return fContext->Width();
}

int32_t TDC::Height() const {
  return fContext->Height();
}

// The methods here don't take the mutex themselves; threads sharing a context have to bracket
// their calls with Lock and Unlock.
void TDC::Lock() {
  fContext->Mutex.Enter();
}

void TDC::Unlock() {
  fContext->Mutex.Leave();
}

int32_t TDC::SaveDC() {
  // The target, the recorded path and ShadeBlendCaps lie outside State, so they are neither saved
  // nor restored.
  fContext->Saved.push_back(fContext->State);
  return int32_t(fContext->Saved.size());
}

bool TDC::RestoreDC(int32_t saved) {
  const int32_t count = int32_t(fContext->Saved.size());
  // Positive values name a level counted from 1, negative ones count back from the newest. With
  // three saved, -1 gives 3 and -3 gives 1. Zero would give count + 1, outside the range.
  const int32_t index = saved > 0 ? saved : count + saved + 1;
  if (saved == 0 || index < 1 || index > count) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  fContext->State = std::move(fContext->Saved[size_t(index - 1)]);
  // The restored level goes too, along with those saved after it: restoring 2 of 3 leaves one.
  fContext->Saved.resize(size_t(index - 1));
  return true;
}

TGraphicsMode TDC::GraphicsMode() const {
  return fContext->State.GraphicsMode;
}

TGraphicsMode TDC::SetGraphicsMode(TGraphicsMode mode) {
  const TGraphicsMode previous = fContext->State.GraphicsMode;
  fContext->State.GraphicsMode = mode;
  // Compatible mode has no world transform. The setters below refuse to work in it, so dropping
  // the old one here keeps that true.
  if (mode == TGraphicsMode::Compatible) fContext->State.Transform = TXForm();
  return previous;
}

namespace {

// a applied first, then b.
TXForm Combine(const TXForm& a, const TXForm& b) {
  // Points are row vectors: x' = x * eM11 + y * eM21 + eDx. If a doubles and b moves by 10, eDx is
  // 10 and x 3 becomes 16; in the other order eDx is 20 and 3 becomes 26.
  return {a.eM11 * b.eM11 + a.eM12 * b.eM21,       a.eM11 * b.eM12 + a.eM12 * b.eM22,
          a.eM21 * b.eM11 + a.eM22 * b.eM21,       a.eM21 * b.eM12 + a.eM22 * b.eM22,
          a.eDx * b.eM11 + a.eDy * b.eM21 + b.eDx, a.eDx * b.eM12 + a.eDy * b.eM22 + b.eDy};
}

}  // namespace

bool TDC::SetWorldTransform(const TXForm& transform) {
  if (fContext->State.GraphicsMode != TGraphicsMode::Advanced) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  // Singular transforms are accepted as well; drawing code tests Regular() and then leaves the
  // target alone.
  fContext->State.Transform = transform;
  return true;
}

bool TDC::ModifyWorldTransform(const TXForm& transform, TWorldTransformMode mode) {
  if (fContext->State.GraphicsMode != TGraphicsMode::Advanced) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  TXForm& current = fContext->State.Transform;
  switch (mode) {
    case TWorldTransformMode::Identity:
      current = TXForm();
      break;
    case TWorldTransformMode::LeftMultiply:
      // The new transform acts on points before the current one, while RightMultiply lets it act
      // after.
      current = Combine(transform, current);
      break;
    case TWorldTransformMode::RightMultiply:
      current = Combine(current, transform);
      break;
  }
  return true;
}

TXForm TDC::GetWorldTransform() const {
  return fContext->State.Transform;
}

TArcDirection TDC::ArcDirection() const {
  return fContext->State.ArcDirection;
}

TArcDirection TDC::SetArcDirection(TArcDirection direction) {
  return std::exchange(fContext->State.ArcDirection, direction);
}

TPolyFillMode TDC::PolyFillMode() const {
  return fContext->State.PolyFillMode;
}

TPolyFillMode TDC::SetPolyFillMode(TPolyFillMode mode) {
  return std::exchange(fContext->State.PolyFillMode, mode);
}

TStretchMode TDC::StretchBltMode() const {
  return fContext->State.StretchMode;
}

TStretchMode TDC::SetStretchBltMode(TStretchMode mode) {
  return std::exchange(fContext->State.StretchMode, mode);
}

TBackgroundMode TDC::BkMode() const {
  return fContext->State.BkMode;
}

TBackgroundMode TDC::SetBkMode(TBackgroundMode mode) {
  return std::exchange(fContext->State.BkMode, mode);
}

uint32_t TDC::BkColor() const {
  return fContext->State.BkColor;
}

uint32_t TDC::SetBkColor(uint32_t color) {
  return std::exchange(fContext->State.BkColor, color);
}

uint32_t TDC::TextColor() const {
  return fContext->State.TextColor;
}

uint32_t TDC::SetTextColor(uint32_t color) {
  return std::exchange(fContext->State.TextColor, color);
}

rtl::TPoint TDC::BrushOrg() const {
  return fContext->State.BrushOrigin;
}

rtl::TPoint TDC::SetBrushOrgEx(int32_t x, int32_t y) {
  return std::exchange(fContext->State.BrushOrigin, {x, y});
}

rtl::TPoint TDC::CurrentPosition() const {
  return fContext->State.Position;
}

rtl::TPoint TDC::MoveToEx(int32_t x, int32_t y) {
  // Only the stored position changes; nothing is added to a path being recorded.
  return std::exchange(fContext->State.Position, {x, y});
}

// Refers into the live state, so a later SelectPen or RestoreDC changes what the caller sees; copy
// it to keep it.
const TPen& TDC::Pen() const {
  return fContext->State.Pen;
}

TPen TDC::SelectPen(const TPen& pen) {
  return std::exchange(fContext->State.Pen, pen);
}

const TBrush& TDC::Brush() const {
  return fContext->State.Brush;
}

TBrush TDC::SelectBrush(const TBrush& brush) {
  return std::exchange(fContext->State.Brush, brush);
}

const std::shared_ptr<const TFont>& TDC::Font() const {
  return fContext->State.Font;
}

std::shared_ptr<const TFont> TDC::SelectFont(std::shared_ptr<const TFont> font) {
  return std::exchange(fContext->State.Font, std::move(font));
}

int32_t TDC::GetDeviceCaps(TDeviceCap cap) const {
  switch (cap) {
    case TDeviceCap::HorzRes:
      return fContext->Width();
    case TDeviceCap::VertRes:
      return fContext->Height();
    case TDeviceCap::LogPixelsX:
    case TDeviceCap::LogPixelsY:
      return fContext->LogPixels();
    case TDeviceCap::ShadeBlendCaps:
      return fContext->ShadeBlendCaps;
  }
  // Reached by a value outside the enumeration.
  return 0;
}

void TDC::SetShadeBlendCaps(int32_t caps) {
  // Bits other than these two are dropped without an error.
  fContext->ShadeBlendCaps = caps & (SB_CONST_ALPHA | SB_PIXEL_ALPHA);
}

}  // namespace vexo::gdi
