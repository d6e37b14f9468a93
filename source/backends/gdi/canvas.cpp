/*
 * Draws scenes into a GDI device context, or into a 32-bit bitmap through a context made for it.
 * BeginScene locks the context, saves its state and sets the root matrix as its world transform;
 * drawing then relies on that transform and on the context's clip. Each entry of StateStack pairs
 * a saved context state with the scale of that moment, and EndScene unwinds to the entry the scene
 * began with. Work for GDI+ runs as a step between a save and a restore. The class object hands
 * out the matching pens, fonts, images, matrices, paths and bitmaps.
 */
#include "vexo/backends/gdi/canvas.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "backends/gdi/support.h"
#include "vexo/backends/gdi/bitmap.h"
#include "vexo/backends/gdi/font.h"
#include "vexo/backends/gdi/globals.h"
#include "vexo/backends/gdi/image.h"
#include "vexo/backends/gdi/matrix.h"
#include "vexo/backends/gdi/path.h"
#include "vexo/backends/gdi/pen.h"
#include "vexo/backends/gdi/print_canvas.h"
#include "vexo/core/base/colors.h"
#include "vexo/gdi/blit.h"
#include "vexo/gdi/clip.h"
#include "vexo/gdi/errors.h"
#include "vexo/gdi/path.h"
#include "vexo/gdi/region.h"
#include "vexo/gfx/pixels.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/scope_exit.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/values/background.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtCanvasGDI, THtCanvas, THtCanvasGDIClass)

using gdicanvas::Check;
using gdicanvas::Round;

namespace {

gdi::TXForm XFormOf(const THtMatrix& M) {
  const THtMatrixData m = HtMatrixDataOf(M);
  return {m.m11, m.m12, m.m21, m.m22, m.m31, m.m32};
}

}  // namespace

// Class operations

const THtPenClass* THtCanvasGDIClass::PenClass() const {
  return &THtPenGDI::StaticClass();
}
const THtFontClass* THtCanvasGDIClass::FontClass() const {
  return &THtFontGDI::StaticClass();
}
const THtImageClass* THtCanvasGDIClass::ImageClass() const {
  return &THtImageGDI::StaticClass();
}
const THtMatrixClass* THtCanvasGDIClass::MatrixClass() const {
  return &THtMatrixGDI::StaticClass();
}
const THtPathClass* THtCanvasGDIClass::PathClass() const {
  return &THtPathGDI::StaticClass();
}
const THtBitmapClass* THtCanvasGDIClass::BitmapClass() const {
  return &THtBitmapGDI::StaticClass();
}

const THtCanvasClass* THtCanvasGDIClass::PrintCanvasClass() const {
  return &THtMetaCanvasGDI::StaticClass();
}

THtCanvasFlags THtCanvasGDIClass::GetFlags() const {
  return THtCanvasFlags{hcfNeedBuffer, hcfScaleCanvasDrawing};
}

THtFont* THtCanvasGDIClass::GetFont(const String& FontName, int32_t Size, THtFontStyles Style,
                                    float ScaleFactor) const {
  return gdicanvas::FontCache(*this).GetFont(FontName, Size, Style, ScaleFactor);
}

THtFont* THtCanvasGDIClass::GetInternedFont(const TInternedString& FontName, int32_t Size,
                                            THtFontStyles Style, float ScaleFactor) const {
  return gdicanvas::FontCache(*this).GetInternedFont(FontName, Size, Style, ScaleFactor);
}

// Without a font cache the answer is false, whatever the name.
bool THtCanvasGDIClass::HasFont(const String& FontName) const {
  THtFontCache* cache = gdicanvas::ExistingFontCache();
  return cache && cache->HasFont(FontName);
}

// The point is rounded to whole units before the region test, so (10.6, 4.2) is tested as (11, 4).
// A path of another backend, or an empty one, contains no point.
bool THtCanvasGDIClass::PointInPath(float x, float y, const THtPath& Path) const {
  const auto* path = dynamic_cast<const THtPathGDI*>(&Path);
  return path && !path->Empty() && gdi::PtInRegion(path->HitRegion(), Round(x), Round(y));
}

// Construction

THtCanvasGDI::THtCanvasGDI(const rtl::TObject* ACanvas) : THtCanvas(ACanvas) {
  // With neither kind of object Canvas stays null. Scenes, saved states and matrices still work
  // then, but AssignPen, BlendColor and ResetTransform use the context unchecked and must not be
  // called.
  FScale = 1;
  auto* target = const_cast<rtl::TObject*>(ACanvas);
  if (auto* dc = dynamic_cast<gdi::TDC*>(target)) {
    Canvas = dc;
  } else if (auto* bitmap = dynamic_cast<gfx::TBitmap32*>(target)) {
    fOwnDC = gdi::TDC::Bitmap(*bitmap);
    Canvas = fOwnDC.get();
  }
}

THtCanvasGDI::~THtCanvasGDI() = default;

// Scene

void THtCanvasGDI::BeginScene(const rtl::TRect& AViewPort, const rtl::TRect& AClipRect, float OffsetX,
                              float OffsetY, float AScale) {
  if (Painting) throw rtl::Exception("Painting");
  THtCanvas::BeginScene(AViewPort, AClipRect, OffsetX, OffsetY, AScale);
  Painting = true;
  if (Canvas) Canvas->Lock();
  SaveState();
  // The index of the entry just pushed, so that EndScene finds it even when the scene leaves
  // further states saved.
  fSceneDepth = StateStack.size() - 1;
  gdi::TXForm world;
  if (Canvas) {
    CheckTransformMode();
    Canvas->SetArcDirection(gdi::TArcDirection::Clockwise);
    world = Canvas->GetWorldTransform();
  }
  // The host's transform comes first; a context already at the scene's scale keeps it.
  RootMatrix->Assign(*NewMatrix(world.eM11, world.eM12, world.eM21, world.eM22, world.eDx, world.eDy));
  // With eM11 = 2 and AScale = 2 the factor stays 2 instead of becoming 4. Only the horizontal
  // scale is compared.
  if (world.eM11 != AScale) RootMatrix->Scale(AScale, AScale);
  // The offset is in scene units and takes the scale, the viewport's corner does not: Left 10,
  // OffsetX 5 and AScale 2 give 10 + 5 * 2 = 20.
  RootMatrix->Translate(static_cast<float>(AViewPort.Left) + OffsetX * AScale,
                        static_cast<float>(AViewPort.Top) + OffsetY * AScale);
  // Replaces the context's transform rather than multiplying it, because the root matrix already
  // contains the world transform read above.
  MatrixTransform(*RootMatrix, false);
  FSmoothing = true;
}

void THtCanvasGDI::EndScene() {
  if (!Painting) {
    THtCanvas::EndScene();
    return;
  }
  // A failed restore is remembered and raised last, so the context is still unlocked and the base
  // scene still closed.
  bool restored = true;
  if (fSceneDepth < StateStack.size()) {
    const TSavedState outer = StateStack[fSceneDepth];
    // Drops the scene's entry with all that were pushed after it. One RestoreDC is enough for
    // them, since going back to an earlier saved state discards the later ones.
    StateStack.resize(fSceneDepth);
    FScale = outer.Scale;
    if (Canvas) restored = Canvas->RestoreDC(outer.DC);
  }
  Painting = false;
  if (Canvas) Canvas->Unlock();
  THtCanvas::EndScene();
  Check(restored);
}

// State

void THtCanvasGDI::SaveState() {
  THtCanvas::SaveState();
  int32_t saved = 0;
  if (Canvas) {
    saved = Canvas->SaveDC();
    Check(saved != 0);
  }
  // Pushed even without a context, with 0 as its state, so that saves and restores stay paired and
  // FScale comes back.
  StateStack.push_back({saved, FScale});
}

void THtCanvasGDI::RestoreState() {
  if (StateStack.empty()) throw rtl::Exception("Restore from empty GDI state stack");
  const TSavedState saved = StateStack.back();
  StateStack.pop_back();
  FScale = saved.Scale;
  if (Canvas) Check(Canvas->RestoreDC(saved.DC));
  THtCanvas::RestoreState();
}

void THtCanvasGDI::IntersectClip(const rtl::TRectF& R) {
  if (Canvas) gdi::IntersectClipRect(*Canvas, Round(R.Left), Round(R.Top), Round(R.Right), Round(R.Bottom));
}

void THtCanvasGDI::IntersectClip(const THtPath& ClipPath) {
  const auto* path = dynamic_cast<const THtPathGDI*>(&ClipPath);
  // A path of fewer than two points leaves the clip unchanged; it does not make it empty.
  if (!Canvas || !path || path->PointCount() < 2) return;
  path->ReplayInto(*Canvas, true);
  Check(gdi::SelectClipPath(*Canvas, gdi::TRegionMode::And));
}

// R's corners through the world transform, so the clip lies where the scene draws R.
void THtCanvasGDI::SetClip(const rtl::TRectF& R) {
  if (!Canvas) return;
  const gdi::TXForm m = Canvas->GetWorldTransform();
  // All four corners count, as a rotation can make any of them the outermost. The clip is then
  // their bounding box, which is larger than the turned rectangle.
  double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  for (const rtl::TPointF& p : std::array<rtl::TPointF, 4>{
           {{R.Left, R.Top}, {R.Right, R.Top}, {R.Left, R.Bottom}, {R.Right, R.Bottom}}}) {
    const double x = p.X * double{m.eM11} + p.Y * double{m.eM21} + m.eDx;
    const double y = p.X * double{m.eM12} + p.Y * double{m.eM22} + m.eDy;
    left = std::min(left, x);
    top = std::min(top, y);
    right = std::max(right, x);
    bottom = std::max(bottom, y);
  }
  // The region is in device units and replaces the current clip instead of narrowing it: at scale
  // 2 and shift 10, an R from 0 to 50 clips from 10 to 110.
  const gdi::TRegion region = gdi::CreateRectRgn(Round(left), Round(top), Round(right), Round(bottom));
  gdi::SelectClipRgn(*Canvas, &region);
}

void THtCanvasGDI::SetSmoothingMode(bool Smooth) {
  // Read when G is next made; a G that already exists keeps its mode.
  FSmoothing = Smooth;
}

void THtCanvasGDI::SetCompositingMode(bool) {}

// Transforms

void THtCanvasGDI::ScaleTransform(float XScale, float YScale) {
  THtCanvas::ScaleTransform(XScale, YScale);
  // Follows the horizontal factor alone: 1.5 and then 2 give 3 times the earlier value, until
  // RestoreState brings that back.
  FScale *= XScale;
}

void THtCanvasGDI::MatrixTransform(const THtMatrix& M, bool Add) {
  // Only an added identity can be skipped. A replacing one must go through, because it clears the
  // transform in force.
  if (Add && M.IsIdentity()) return;
  if (Canvas) {
    CheckTransformMode();
    if (Add) {
      Check(Canvas->ModifyWorldTransform(XFormOf(M), gdi::TWorldTransformMode::LeftMultiply));
    } else {
      Check(Canvas->SetWorldTransform(XFormOf(M)));
    }
  }
  THtCanvas::MatrixTransform(M, Add);
}

// GDI takes a world transform only in the advanced graphics mode, so this comes before each change
// of it. The mode is read back because a context may refuse it.
void THtCanvasGDI::CheckTransformMode() {
  if (Canvas->GraphicsMode() == gdi::TGraphicsMode::Advanced) return;
  Canvas->SetGraphicsMode(gdi::TGraphicsMode::Advanced);
  Check(Canvas->GraphicsMode() == gdi::TGraphicsMode::Advanced);
}

// A context in the compatible mode has no other transform.
void THtCanvasGDI::ResetTransform() {
  if (Canvas->GraphicsMode() == gdi::TGraphicsMode::Advanced) Check(Canvas->SetWorldTransform(gdi::TXForm{}));
}

// GDI+ steps

void THtCanvasGDI::CheckG() {
  if (G) return;
  G = gdip::TGraphics::FromHDC(*Canvas);
  G->SetSmoothingMode(FSmoothing ? gdip::TSmoothingMode::AntiAlias : gdip::TSmoothingMode::None);
}

// G takes the context's transform and clip when it is made, so the context's own transform can be
// reset for the step.
void THtCanvasGDI::GDIPlusStep(const std::function<void(gdip::TGraphics&)>& Draw) {
  if (!Canvas) return;
  CheckG();
  SaveState();
  // Runs also when Draw throws. G goes before the state is restored, so the next step makes a new
  // one with the transform, clip and smoothing of its own moment.
  const rtl::TScopeExit done([this] {
    G.reset();
    RestoreState();
  });
  ResetTransform();
  Draw(*G);
}

// Pens and brushes

void THtCanvasGDI::AssignPen(const THtPen& Pen) {
  // Shapes drawn after this are outlined and not filled, so a caller that wants both must call
  // AssignBrush after AssignPen.
  Canvas->SelectBrush(gdi::TBrush::Clear());
  const uint32_t color = Pen.Color();
  if ((color >> 24) == 0) {
    Canvas->SelectPen(gdi::TPen(gdi::TPenStyle::Null));
    return;
  }
  Canvas->SelectPen(
      gdi::TPen(static_cast<gdi::TPenStyle>(Pen.Style()), Round(Pen.Width()), Color2Win(color)));
}

void THtCanvasGDI::AssignBrush(const THtBrush& Brush, gdi::TDC* DC) {
  gdi::TDC& target = DC ? *DC : *Canvas;
  // A brush of another kind leaves the selected one in place.
  if (Brush.Kind != hbSolid) return;
  const uint32_t color = Brush.Color();
  const bool clear = color == kBackgroundColorUnset || (color >> 24) == 0;
  target.SelectBrush(clear ? gdi::TBrush::Clear() : gdi::TBrush::Solid(Color2Win(color)));
}

// The pixel and its context are made once and refilled on each call, so the returned context holds
// the latest colour only.
gdi::TDC& THtCanvasGDI::OnePixel(uint32_t Color) {
  if (!fPixelDC) {
    fPixel.SetSize(1, 1);
    fPixelDC = gdi::TDC::Bitmap(fPixel);
  }
  gfx::Fill(fPixel, {0, 0, 1, 1}, Color);
  return *fPixelDC;
}

void THtCanvasGDI::BlendColor(uint32_t Color, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (w <= 0 || h <= 0) return;
  // The opacity travels in the blend function and the pixel itself is opaque: 0x80FF0000 stretches
  // a pixel of 0xFFFF0000 over the area at 128 of 255.
  const gdi::TBlendFunction blend{static_cast<uint8_t>(Color >> 24), false};
  Check(gdi::AlphaBlend(*Canvas, x, y, w, h, OnePixel(Color | 0xFF000000), 0, 0, 1, 1, blend));
}

// Copies

void THtCanvasGDI::CopyRect(const rtl::TRectF& RSource, const rtl::TRectF& RDest) {
  if (!Canvas || !Canvas->HasPixels()) return;
  const rtl::TRect source = gdicanvas::RoundedRect(RSource);
  const rtl::TRect dest = gdicanvas::RoundedRect(RDest);
  Check(gdi::StretchBlt(*Canvas, dest.Left, dest.Top, dest.Right - dest.Left, dest.Bottom - dest.Top, *Canvas,
                        source.Left, source.Top, source.Right - source.Left, source.Bottom - source.Top));
}

bool THtCanvasGDI::Print(rtl::TObject*, const String&) {
  return false;
}

}  // namespace vexo
