// The document's paint driver: a viewport drawn through the surface onto a target, layer by layer,
// directly, through an off-screen buffer, or replayed from the back-end's drawing cache.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "vexo/gfx/bitmap32.h"
#include "vexo/gfx/pixels.h"
#include "vexo/rtl/scope_exit.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/bitmap.h"
#include "vexo/style/draw/brush.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/resources/image_loader.h"
#include "vexo/view/surface/surface.h"
#include "view/document/layer_walk.h"
#include "view/document/view_scale.h"
#include "view/paint/canvas_background.h"
#include "view/paint/layer_root_paint.h"
#include "view/paint/outline.h"

namespace vexo {
namespace {

// The default background is filled far beyond any view, so scrolling never uncovers its edge.
constexpr float kBackgroundReach = 400000;

// The host's target, which the buffer draws onto.
rtl::TObject* Writable(const rtl::TObject* Target) {
  return const_cast<rtl::TObject*>(Target);
}

rtl::TRectF ToRectF(const rtl::TRect& R) {
  return {static_cast<float>(R.Left), static_cast<float>(R.Top), static_cast<float>(R.Right),
          static_cast<float>(R.Bottom)};
}

int32_t Rounded(double x) {
  return rtl::SaturatedRound(x);
}

bool IsPlainBitmap(const rtl::TObject* Object) {
  const auto* bitmap = dynamic_cast<const gfx::TBitmap32*>(Object);
  return bitmap && bitmap->PixelFormat() == gfx::TPixelFormat::pf32bit;
}

// Whether a buffer of Area, drawn at its place, would cover the whole Target: the scene then
// reaches nothing of the target that the buffer would have left alone.
bool CoversWholeBitmap(const rtl::TObject* Target, const rtl::TRect& Area) {
  const auto* bitmap = dynamic_cast<const gfx::TBitmap32*>(Target);
  return bitmap && Area.Left == 0 && Area.Top == 0 && Area.Right >= bitmap->Width() &&
         Area.Bottom >= bitmap->Height();
}

// Whether the class's buffers are plain bitmaps, which its canvas draws on as on any other.
bool BuffersOnPlainBitmaps(const THtCanvasClass& Class) {
  const std::unique_ptr<THtBitmap> probe(Class.BitmapClass()->Create(1, 1, true));
  return IsPlainBitmap(probe->GetCanvas());
}

// Whether what the target shows shows beneath the document: not for a nested frame or a control.
bool TakesTargetBeneath(const THtDocument& Doc) {
  return !Doc.ParentDocument && !Doc.Control();
}

}  // namespace

void THtDocument::Draw(const rtl::TObject* Canvas, const rtl::TRect& AViewPort, const rtl::TRect& AClipRect,
                       float ADocOffsetX, float ADocOffsetY) {
  if (Painting) {
    NeedRepaint = true;
    return;
  }
  ProcessBackgroundWork(false);
  if (Changed()) CalcStyle(Styles.get());
  Painting = true;
  const rtl::TScopeExit painted([this] { Painting = false; });
  if (Surface->Paged()) DoubleBuffered = false;

  CanvasViewPort = AViewPort;
  FDocOffsetX = ADocOffsetX;
  FDocOffsetY = ADocOffsetY;
  Surface->ClipRect = AClipRect;
  ViewPort = ToRectF(AViewPort);
  if (!AdaptiveZoom) {
    const double factor = UsableScale(Surface->ScaleFactor()) * 96.0 / Surface->DPI;
    ViewPort.Right = ViewPort.Left + static_cast<float>((ViewPort.Right - ViewPort.Left) * factor);
    ViewPort.Bottom = ViewPort.Top + static_cast<float>((ViewPort.Bottom - ViewPort.Top) * factor);
  }
  ClientWidth =
      Rounded((static_cast<double>(CanvasViewPort.Right) - CanvasViewPort.Left) * 96.0 / Surface->DPI);
  if (NeedRecalc()) Recalc();
  DestCanvas = Canvas;
  Paint();
}

void THtDocument::Draw(const rtl::TObject* Canvas, const rtl::TRect& DrawRect) {
  rtl::TRect clip = DrawRect;
  clip.Left = std::max(clip.Left, 0);
  clip.Top = std::max(clip.Top, 0);
  Draw(Canvas, DrawRect, clip, 0, 0);
}

void THtDocument::Paint() {
  CheckUIThread();
  ++PaintCount;
  // Painting sets the matrices of transformed boxes.
  ForgetHitBounds();
  Flags.Exclude(efHasAnimatedImages);
  if (BeforePaint) BeforePaint(this);
  if (!DestCanvas && !Surface->Paged()) return;
  NeedRepaint = false;

  const bool wasPainting = std::exchange(Painting, true);
  const bool wasCalculating = Calculating;
  const rtl::TScopeExit restored([this, wasPainting, wasCalculating] {
    Painting = wasPainting;
    Calculating = wasCalculating;
  });
  const TBaseElementStyle& rootStyle = *BaseStyle();
  const uint32_t rootColor = rootStyle.fBackground ? rootStyle.fBackground->Color : DefaultBackgroundColor;
  THtCanvas* canvas = Surface->G.get();
  const auto replay = [&] {
    canvas->CachedDraw(DestCanvas, ToRectF(CanvasViewPort), FDocOffsetX, FDocOffsetY, rootColor,
                       Surface->ScaleFactor());
  };
  const bool paged = Surface->Paged();
  if (canvas && !paged && canvas->Cached() && fCacheReady &&
      (fCacheHoldsDocument || DocOffsetY() == fCacheOffset.Y)) {
    fCacheOffset = {DocOffsetX(), DocOffsetY()};
    replay();
    return;
  }

  if (!fFlow) fFlow = std::make_unique<TFlow>(this);
  const rtl::TRect clip = Surface->ClipRect;
  const int32_t width =
      rtl::SaturatedTrunc((clip.Right - clip.Left) * static_cast<double>(Surface->ScreenScale));
  const int32_t height =
      rtl::SaturatedTrunc((clip.Bottom - clip.Top) * static_cast<double>(Surface->ScreenScale));
  if (width < 1 || height < 1) return;

  // A plain bitmap target that the buffer would cover whole, at the clip's own size, takes the
  // scene as the buffer would: the target starts as the buffer would and the copy is spared.
  // Without FastWalks the paint goes through the buffer, the reference this is held to.
  const rtl::TRect area{clip.Left, clip.Top, clip.Left + width, clip.Top + height};
  const bool direct = DoubleBuffered && !paged && FastWalks && area == clip && IsPlainBitmap(DestCanvas) &&
                      CoversWholeBitmap(DestCanvas, area) && BuffersOnPlainBitmaps(*CanvasClass());
  const bool buffered = DoubleBuffered && !paged && !direct;
  // A root that is not displayed has no box to paint the canvas with.
  const bool rootBackground = rootStyle.BackgroundPresent() && rootStyle.Display() != dsNone;
  if (direct) {
    auto& target = dynamic_cast<gfx::TBitmap32&>(*Writable(DestCanvas));
    // The canvas's background is painted in any case: where it covers the target opaquely, a fill
    // beneath it would only be painted over.
    if (rootBackground && Opacity == 1) {
      if (!CanvasBackgroundCovers(*this, area)) gfx::Fill(target, area, rootColor);
    } else if (!TakesTargetBeneath(*this)) {
      gfx::Fill(target, area, 0);
    }
    Surface->SetCanvas(DestCanvas);
  } else if (!buffered) {
    if (!rootBackground || Opacity != 1) DrawParentBackground();
    Surface->SetCanvas(DestCanvas);
  } else {
    if (!B)
      B.reset(CanvasClass()->BitmapClass()->Create(width, height, true));
    else if (B->Width() != width || B->Height() != height)
      B->SetSize(width, height);
    if (rootBackground && Opacity == 1) {
      B->FillRect({0, 0, width, height}, rootColor);
    } else {
      B->FillRect({0, 0, width, height}, 0);
      DrawParentBackground();
    }
    Surface->SetCanvas(B->GetCanvas());
  }
  canvas = Surface->G.get();
  if (!canvas) return;

  // One walk from the document reaches every shown element; calling it per element would walk each
  // subtree again, quadratic in the depth.
  PrepareElementsForPaint();
  CheckImageColorMatrix();
  PaintScene(buffered);

  fCacheReady = true;
  if (buffered) {
    const rtl::TRectF target{static_cast<float>(clip.Left), static_cast<float>(clip.Top),
                             static_cast<float>(clip.Left + width), static_cast<float>(clip.Top + height)};
    B->DrawOnCanvas(Writable(DestCanvas), target, 255, false);
  } else if (!paged && canvas->Cached()) {
    replay();
  }
  Surface->ClearCache();
  if (Flags.Contains(efHasAnimatedImages) && !SubscribedtoAnimation) SubscribetoAnimation();
}

// The scene on the bound canvas: at the view's scale and offsets, or at scale 1 into the back-end's
// cache; the zoom and offsets are back as they were when it ends.
void THtDocument::PaintScene(bool Buffered) {
  THtCanvas& canvas = *Surface->G;
  const float scale = Surface->ScaleFactor();
  const float offsetX = FDocOffsetX;
  const float offsetY = FDocOffsetY;
  std::optional<rtl::TRect> targetClip;
  const rtl::TScopeExit restored([this, scale, offsetX, offsetY, &targetClip] {
    if (Surface->ScaleFactor() != scale) Surface->SetScale(scale);
    FDocOffsetX = offsetX;
    FDocOffsetY = offsetY;
    if (targetClip) Surface->ClipRect = *targetClip;
  });

  const bool paged = Surface->Paged();
  if (paged || !canvas.Cached()) {
    rtl::TRect viewport = CanvasViewPort;
    if (Buffered) {
      // The buffer holds the clip from its own origin: the scene, and the culling against the
      // surface's clip, work in the buffer's pixels until the buffer goes onto the target.
      targetClip = Surface->ClipRect;
      const rtl::TRect& clip = *targetClip;
      viewport = {viewport.Left - clip.Left, viewport.Top - clip.Top, viewport.Right - clip.Left,
                  viewport.Bottom - clip.Top};
      Surface->ClipRect = {0, 0, clip.Right - clip.Left, clip.Bottom - clip.Top};
    }
    canvas.BeginScene(viewport, Surface->ClipRect, FDocOffsetX, FDocOffsetY, scale);
  } else {
    const double s = UsableScale(scale);
    const double w = OuterRect.Right - OuterRect.Left;
    const double h = OuterRect.Bottom - OuterRect.Top;
    rtl::TRect sceneClip;
    if (DocOffsetY() != fCacheOffset.Y) {
      fCacheOffset = {DocOffsetX(), DocOffsetY()};
      Surface->ClipRect = {fCacheOffset.X, fCacheOffset.Y, Rounded(w), Rounded(h)};
      sceneClip = {0, 0, Rounded(w * s), Rounded(h * s)};
      fCacheHoldsDocument = true;
    } else {
      fCacheHoldsDocument = false;
      Surface->ClipRect = {0, 0, Rounded(w / s), Rounded((ViewPort.Bottom - ViewPort.Top) / s)};
      sceneClip = {0, Rounded(-offsetY * s), Rounded(w), Rounded(h - offsetY * s)};
    }
    FDocOffsetX = FDocOffsetY = 0;
    Surface->SetScale(1);
    canvas.BeginScene(CanvasViewPort, sceneClip, 0, 0, 1);
  }

  const rtl::TScopeExit ended([&canvas] { canvas.EndScene(); });
  const TBaseElementStyle& rootStyle = *BaseStyle();
  const bool plainRoot = !rootStyle.BackgroundPresent() || !rootStyle.fBackground->Image.empty();
  if (!DoubleBuffered && plainRoot && !Transparent())
    canvas.FillRectangle(Surface->GetBrush(DefaultBackgroundColor), -kBackgroundReach, -kBackgroundReach,
                         2 * kBackgroundReach, 2 * kBackgroundReach);
  if (paged) {
    // Paging stops when pages in a row hold nothing of the document's own: the root's background
    // and border alone are on every page, and so is the body once it started.
    fPageHoldsContent = false;
    DrawLayer(0);
    DrawArrivedBoxes();
    // Running headings and footings are on every page too.
    const bool holdsContent = fPageHoldsContent;
    DrawRunningElements();
    fPageHoldsContent = holdsContent;
    return;
  }
  const std::vector<int32_t> layers = LayersInPaintOrder();
  const TLayerWalk walk(*this, layers.size());
  TLayerRootPaint rooted(*this);
  const rtl::TScopeExit canvasBackground([this] { CanvasBackgroundDrawn = false; });
  if (!layers.empty()) DrawCanvasBackground(*this);
  for (const int32_t layer : layers)
    DrawLayer(layer, &rooted);
  // Above every layer, the size of the element the user is resizing.
  ShowSizingElementWidth();
}

void THtDocument::DrawLayer(int32_t ZIndex, TLayerRootPaint* Rooted) {
  TLayerOutlines outlines(*this);
  if (!Rooted || !Rooted->Paint(ZIndex)) Draw(fFlow.get(), ZIndex);
  outlines.Draw();
}

void THtDocument::Repaint() {
  if (const THtImageLoader* loader = HtExistingImageLoader(); loader && loader->Terminated()) return;
  if (Painting) {
    NeedRepaint = true;
    return;
  }
  if (OnRepaint)
    OnRepaint(this);
  else
    Paint();
  NeedRepaint = false;
}

void THtDocument::ResetCache() {
  if (THtCanvas* canvas = Surface->G.get(); canvas && canvas->Cached()) canvas->SetNeedCacheUpdate(true);
}

void THtDocument::DrawParentBackground() {
  // The buffer takes what the target shows beneath it; drawing the cleared buffer onto the target
  // instead would wipe it.
  if (TakesTargetBeneath(*this) && DoubleBuffered && B && DestCanvas) {
    const rtl::TRect& clip = Surface->ClipRect;
    B->CopyFromCanvas(DestCanvas, {clip.Left, clip.Top, clip.Left + B->Width(), clip.Top + B->Height()});
  }
}

void THtDocument::CheckImageColorMatrix() {
  THtCanvas* canvas = Surface->G.get();
  if (!fColorConversion || !canvas) return;
  THtColorMatrix matrix{};
  constexpr std::array<uint32_t, 3> kPrimaries{0xFF0000FF, 0xFF00FF00, 0xFFFF0000};
  for (size_t row = 0; row < kPrimaries.size(); ++row) {
    uint32_t color = kPrimaries[row];
    fColorConversion(color);
    matrix[row][0] = static_cast<float>(color & 0xFF) / 255;
    matrix[row][1] = static_cast<float>((color >> 8) & 0xFF) / 255;
    matrix[row][2] = static_cast<float>((color >> 16) & 0xFF) / 255;
  }
  matrix[3][3] = 1;
  canvas->SetImageColorMatrix(matrix);
}

}  // namespace vexo
