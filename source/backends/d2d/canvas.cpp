/*
 * Runs the scenes of the Direct2D canvas: a scene finds its target, sets the root transform, draws
 * and lets the target go. A canvas made over another one joins the scene open there; a scene as
 * large as a window's client area draws into a swap chain; other scenes bind the device context to
 * the DC render target. FContext is the sign of an open scene, and without it the ending methods
 * do nothing. The last painted window and scene rectangle are kept outside the canvas, so a later
 * canvas can go on with the same chain.
 */
#include "vexo/backends/d2d/canvas.h"

#include "backends/d2d/colors.h"
#include "backends/d2d/globals.h"
#include "backends/d2d/startup.h"
#include "vexo/backends/d2d/bitmap.h"
#include "vexo/backends/d2d/device_layer.h"
#include "vexo/backends/d2d/image.h"
#include "vexo/backends/d2d/matrix.h"
#include "vexo/backends/d2d/path.h"
#include "vexo/backends/d2d/print_canvas.h"
#include "vexo/gdi/dc.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/scope_exit.h"
#include "vexo/win/paint.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtCanvasDX, THtCanvas, THtCanvasDXClass)

namespace {

bool SameSize(const rtl::TRect& a, const rtl::TRect& b) {
  return a.Right - a.Left == b.Right - b.Left && a.Bottom - a.Top == b.Bottom - b.Top;
}

// Whether the device context still draws into the window's chain: the device layer may have been
// made anew, or the context given another target (a page image), since the last scene.
bool DrawsIntoChainOf(const THtD2DHelper& Helper, win::HWND Window) {
  if (!Helper.FSwapChain || Helper.FSwapChain->OutputWindow() != Window || !Helper.LSurface()) return false;
  rtl::TRefPtr<d2d::TImage> target;
  Helper.DeviceContext()->GetTarget(target);
  const auto* bitmap = dynamic_cast<const d2d::TBitmap*>(target.Get());
  // The pixel storage is compared, not the bitmap objects, so two bitmap objects over the same
  // surface count as the same target.
  return bitmap && bitmap->Pixels() == Helper.LSurface()->Pixels();
}

}  // namespace

// Class operations

const THtMatrixClass* THtCanvasDXClass::MatrixClass() const {
  return &THtMatrixDX::StaticClass();
}
const THtPathClass* THtCanvasDXClass::PathClass() const {
  return &THtPathDX::StaticClass();
}
const THtImageClass* THtCanvasDXClass::ImageClass() const {
  return &THtImageDX::StaticClass();
}
const THtBitmapClass* THtCanvasDXClass::BitmapClass() const {
  return &THtBitmapDX::StaticClass();
}
const THtCanvasClass* THtCanvasDXClass::PrintCanvasClass() const {
  return &THtMetaCanvasDX::StaticClass();
}

THtCanvasFlags THtCanvasDXClass::GetFlags() const {
  return THtCanvasFlags{hcfCacheTextWidth, hcfScaleCanvasDrawing, hcfSupportsTextLayouts,
                        hcfSupportsSimpleLayouts, hcfFullRepaint};
}

bool THtCanvasDXClass::PointInPath(float x, float y, const THtPath& Path) const {
  const auto* path = dynamic_cast<const THtPathDX*>(&Path);
  const d2d::TGeometry* geometry = path ? path->EndedGeometry() : nullptr;
  bool contains = false;
  // The 2.0 is the flattening tolerance, so near a curve the answer is approximate. A path of
  // another class, a missing geometry and a failed call all count as outside.
  return geometry && d2d::Succeeded(geometry->FillContainsPoint({x, y}, nullptr, 2.0f, contains)) && contains;
}

// Construction

THtCanvasDX::THtCanvasDX(const rtl::TObject* ACanvas) : THtCanvas(ACanvas), fCanvas(ACanvas) {
  FScale = 1;
  // The device object is drawn on: the class's constructor hands it over as const.
  auto* target = const_cast<rtl::TObject*>(ACanvas);
  // A bitmap gets a device context of its own made over it. For other objects fOuter is set if
  // they are a Direct2D canvas; if not, it stays null and TargetDC tries the object as a device
  // context.
  if (auto* bitmap = dynamic_cast<gfx::TBitmap32*>(target))
    fOwnDC = gdi::TDC::Bitmap(*bitmap);
  else
    fOuter = dynamic_cast<const THtCanvasDX*>(ACanvas);
}

THtCanvasDX::~THtCanvasDX() = default;

bool THtCanvasDX::IsDirectXSupported() {
  return d2dcanvas::ProbeSupport();
}

// Null also for a device context without pixels, in which case BeginScene returns with no scene
// open.
gdi::TDC* THtCanvasDX::TargetDC() const {
  gdi::TDC* dc = fOwnDC ? fOwnDC.get() : dynamic_cast<gdi::TDC*>(const_cast<rtl::TObject*>(fCanvas));
  return dc && dc->HasPixels() ? dc : nullptr;
}

// Scenes

bool THtCanvasDX::ChoosesSwapChain(const rtl::TRect& AViewPort, const rtl::TRect& AClipRect) const {
  // The chain stands for the whole client area, so the viewport must start at the origin and the
  // clip must have the client's size. For a client of 800 by 600, a clip of 800 by 600 qualifies,
  // while a repaint of 200 by 100 goes to the DC render target.
  if (AViewPort.Left != 0 || AViewPort.Top != 0 || !D2DHelper().DeviceContext()) return false;
  const gdi::TDC* dc = TargetDC();
  const win::HWND window = dc ? win::WindowFromBuffer(dc->SelectedBitmap()) : win::HWND{};
  rtl::TRect client;
  return window != win::HWND{} && win::GetClientRect(window, client) && SameSize(AClipRect, client);
}

void THtCanvasDX::BeginScene(const rtl::TRect& AViewPort, const rtl::TRect& AClipRect, float OffsetX,
                             float OffsetY, float AScale) {
  THtCanvas::BeginScene(AViewPort, AClipRect, OffsetX, OffsetY, AScale);
  // Must come before the early returns: they then leave FContext null, so that nothing is drawn
  // into the target of an earlier scene.
  CloseScene();
  if (!IsDirectXSupported()) return;
  if (fOuter) {
    BeginNestedScene(*fOuter, AViewPort, OffsetX, OffsetY);
    return;
  }
  gdi::TDC* dc = TargetDC();
  if (!dc) return;
  d2dcanvas::MakeFirstSceneItems();
  const bool swapChain = ChoosesSwapChain(AViewPort, AClipRect);
  const rtl::TRect sceneRect = swapChain ? AViewPort : AClipRect;
  if (swapChain) {
    FWindowDC = win::WindowFromBuffer(dc->SelectedBitmap());
    BeginSwapChainScene(sceneRect);
  } else {
    FWindowDC = {};
    BeginDCScene(*dc, sceneRect);
  }
  // Stored only after the scene is set up, because BeginSwapChainScene compares its rectangle with
  // the previous one. DC scenes store theirs too, so a partial repaint in between makes the next
  // full scene set up the chain again.
  d2dcanvas::SceneGlobals().LastSceneRect = sceneRect;
  StartDrawing(AViewPort, sceneRect, OffsetX, OffsetY);
}

void THtCanvasDX::BeginSwapChainScene(const rtl::TRect& SceneRect) {
  THtD2DHelper& helper = D2DHelper();
  d2dcanvas::TSceneGlobals& globals = d2dcanvas::SceneGlobals();
  FContext = helper.DeviceContext();
  IsDeviceContext = true;
  // The chain and its target bitmap are kept only if the window, the rectangle and the context's
  // present target all still match.
  if (FWindowDC == globals.LastPaintedWindow && SceneRect == globals.LastSceneRect &&
      DrawsIntoChainOf(helper, FWindowDC))
    return;
  // This canvas gives up its reference to the old target before the chain is set up again.
  fTargetBitmap = nullptr;
  helper.CreateSwapChain(FWindowDC, SceneRect.Right - SceneRect.Left, SceneRect.Bottom - SceneRect.Top);
  helper.CreateTargetBitmap(helper.FSwapChain.Get(), fTargetBitmap);
  helper.DeviceContext()->SetTarget(fTargetBitmap.Get());
  globals.LastPaintedWindow = FWindowDC;
}

void THtCanvasDX::BeginDCScene(gdi::TDC& DC, const rtl::TRect& SceneRect) {
  THtD2DHelper& helper = D2DHelper();
  IsDeviceContext = false;
  d2d::HRESULT bound = helper.DCRenderTarget()->BindDC(DC, SceneRect);
  // The target asks to be recreated with this code. It is remade and bound once more; if the
  // second bind fails too, Check reports it.
  if (bound == d2d::D2DERR_RECREATE_TARGET) {
    helper.RecreateDCTarget();
    bound = helper.DCRenderTarget()->BindDC(DC, SceneRect);
  }
  d2d::Check(bound);
  // Fetched after binding, so that FContext holds the new target if the old one had to be remade.
  FContext = helper.DCRenderTarget();
}

void THtCanvasDX::StartDrawing(const rtl::TRect& AViewPort, const rtl::TRect& SceneRect, float OffsetX,
                               float OffsetY) {
  MakeSolidBrush();
  RootOffset = {float(SceneRect.Left), float(SceneRect.Top)};
  fLastClipRect = SceneRect;
  FContext->BeginDraw();
  SetRootTransform(AViewPort, SceneRect, OffsetX, OffsetY);
}

// Shares the outer canvas's context and does not call BeginDraw, since the outer scene is already
// drawing. The transform and antialias mode are saved first, for EndScene to put back. If the
// outer canvas has no open scene, this one stays closed as well.
void THtCanvasDX::BeginNestedScene(const THtCanvasDX& Outer, const rtl::TRect& AViewPort, float OffsetX,
                                   float OffsetY) {
  if (!Outer.FContext) return;
  FContext = Outer.FContext;
  IsDeviceContext = Outer.IsDeviceContext;
  FContext->GetTransform(fOuterTransform);
  fOuterAntialiasMode = FContext->GetAntialiasMode();
  MakeSolidBrush();
  RootOffset = Outer.RootOffset;
  fLastClipRect = Outer.fLastClipRect;
  // The shared target starts at the outer scene's rectangle.
  SetRootTransform(AViewPort, Outer.fLastClipRect, OffsetX, OffsetY);
}

// White is only a starting value: ResolveBrush recolours this one brush for each solid fill. It is
// made for each scene because a brush belongs to the target that created it.
void THtCanvasDX::MakeSolidBrush() {
  d2d::Check(FContext->CreateSolidColorBrush(d2dcanvas::ColorValue(0xFFFFFFFF), nullptr, FSolidBrush));
}

void THtCanvasDX::SetRootTransform(const rtl::TRect& AViewPort, const rtl::TRect& TargetRect, float OffsetX,
                                   float OffsetY) {
  // The target's origin lies at the corner of TargetRect, so the viewport is placed relative to
  // it, and the offset grows with the scale. With a viewport left of 100, a target left of 80,
  // OffsetX 5 and FScale 2, Translate gets 100 - 80 + 5 * 2 = 30.
  RootMatrix->Reset();
  if (FScale != 1) RootMatrix->Scale(FScale, FScale);
  RootMatrix->Translate(float(AViewPort.Left - TargetRect.Left) + OffsetX * FScale,
                        float(AViewPort.Top - TargetRect.Top) + OffsetY * FScale);
  FContext->SetTransform(DXMatrixOf(*RootMatrix));
}

void THtCanvasDX::EndScene() {
  THtCanvas::EndScene();
  if (!FContext) return;
  // A nested scene only restores the shared context. Calling EndDraw here would end the outer
  // scene's drawing too early.
  if (fOuter) {
    UnwindPushes();
    FContext->SetTransform(fOuterTransform);
    FContext->SetAntialiasMode(fOuterAntialiasMode);
    CloseScene();
    return;
  }
  // Set up before anything below can throw, so the scene is closed on every way out.
  const rtl::TScopeExit closed([this] { CloseScene(); });
  // Direct2D wants pushed clips and layers popped before EndDraw, or EndDraw fails.
  UnwindPushes();
  // BeginScene leaves the window empty for a DC scene, which has no chain to present.
  if (FWindowDC == win::HWND{}) {
    d2d::Check(FContext->EndDraw());
    return;
  }
  d2d::HRESULT shown = FContext->EndDraw();
  const rtl::TRefPtr<d2d::TSwapChain>& chain = D2DHelper().FSwapChain;
  // Presented only if drawing succeeded, with a sync interval of 1, which waits for the vertical
  // blank. A failure of either call ends up in `shown`.
  if (d2d::Succeeded(shown) && chain) shown = chain->Present(1, 0);
  // A device loss leaves the chain unusable: the next scene makes a new one.
  if (d2d::Failed(shown)) d2dcanvas::SceneGlobals().LastPaintedWindow = {};
  d2d::Check(shown);
}

// Chooses no target: it goes on with the context already held, and takes AClipRect as the target
// rectangle.
void THtCanvasDX::BeginScene2(const rtl::TRect& AViewPort, const rtl::TRect& AClipRect, float OffsetX,
                              float OffsetY, float) {
  if (!FContext) return;
  MakeSolidBrush();
  FContext->BeginDraw();
  SetRootTransform(AViewPort, AClipRect, OffsetX, OffsetY);
  fLastClipRect = AClipRect;
}

// Ends the pass without presenting and drops the context, so BeginScene must run before another
// pass can draw.
void THtCanvasDX::EndScene2() {
  if (!FContext) return;
  UnwindPushes();
  FContext->EndDraw();
  CloseScene();
}

// Forgets the pushes without popping them from the context, so the ending methods call
// UnwindPushes first.
void THtCanvasDX::CloseScene() {
  StateStack.clear();
  fScenePushes.clear();
  FContext = nullptr;
  FSolidBrush = nullptr;
}

// Non-null only while a scene is open, the one time another canvas can join it.
const rtl::TObject* THtCanvasDX::NestedSceneTarget() const {
  return FContext ? this : nullptr;
}

bool THtCanvasDX::Print(rtl::TObject*, const String&) {
  throw rtl::Exception("Use HtDefaultCanvasClass.PrintCanvasClass for creating print documents");
}

}  // namespace vexo
