// Box shadows: composed with effects on a private device context, whatever the scene draws on, and
// drawn into the scene as one bitmap.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "backends/d2d/colors.h"
#include "backends/d2d/shadow_plan.h"
#include "vexo/backends/d2d/canvas.h"
#include "vexo/backends/d2d/device_layer.h"
#include "vexo/backends/d2d/path.h"
#include "vexo/d2d/effects.h"
#include "vexo/d2d/factory.h"
#include "vexo/d2d/helpers.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {
namespace {

using d2d::Check;

constexpr d2d::TD3DCOLORVALUE kOpaque{0, 0, 0, 1};
// The width of the edge slice the bands wrap.
constexpr double kSliceWidth = 16;

// One shadow's device context and what it draws with; everything is released with it.
class TShadowComposer {
 public:
  // `Origin` is where the element's outline lies in the shadow bitmap, unmoved.
  TShadowComposer(rtl::TRefPtr<d2d::TDeviceContext> Context, const d2d::TGeometry& Shape, double OriginX,
                  double OriginY)
      : fContext(std::move(Context)), fShape(Shape), fOriginX(OriginX), fOriginY(OriginY) {}

  // A transparent target bitmap.
  rtl::TRefPtr<d2d::TBitmap1> Bitmap(double Width, double Height) {
    rtl::TRefPtr<d2d::TBitmap1> bitmap;
    const d2d::TD2D1_BITMAP_PROPERTIES1 properties{
        d2d::D2D1PixelFormat(d2d::DXGI_FORMAT::B8G8R8A8_UNORM, d2d::D2D1_ALPHA_MODE::PREMULTIPLIED), 96, 96,
        d2d::D2D1_BITMAP_OPTIONS::TARGET};
    Check(fContext->CreateBitmap(d2d::SizeU(uint32_t(Width), uint32_t(Height)), nullptr, 0, properties,
                                 bitmap));
    return bitmap;
  }

  // Runs `Draw` in a scene on `Target`, which starts with the identity transform and source-over.
  void DrawOn(d2d::TBitmap& Target, const std::function<void(d2d::TDeviceContext&)>& Draw) {
    fContext->SetTarget(&Target);
    fContext->SetTransform(d2d::IdentityMatrix());
    fContext->SetPrimitiveBlend(d2d::D2D1_PRIMITIVE_BLEND::SOURCE_OVER);
    fContext->BeginDraw();
    Draw(*fContext);
    Check(fContext->EndDraw());
    fContext->SetTarget(nullptr);
  }

  // The element's outline, moved by (dx, dy), filled in `Color` on what the target holds.
  void FillShape(d2d::TDeviceContext& Context, double dx, double dy, const d2d::TD3DCOLORVALUE& Color) {
    Context.SetTransform(d2d::Matrix3x2F_Translation(float(fOriginX + dx), float(fOriginY + dy)));
    Context.FillGeometry(fShape, *Brush(Color));
    Context.SetTransform(d2d::IdentityMatrix());
  }

  rtl::TRefPtr<d2d::TSolidColorBrush> Brush(const d2d::TD3DCOLORVALUE& Color) {
    rtl::TRefPtr<d2d::TSolidColorBrush> brush;
    Check(fContext->CreateSolidColorBrush(Color, nullptr, brush));
    return brush;
  }

  rtl::TRefPtr<d2d::TShadowEffect> Shadow(d2d::TImage& Input, uint32_t Color, float Blur) {
    rtl::TRefPtr<d2d::TShadowEffect> shadow;
    Check(fContext->CreateEffect(shadow));
    shadow->SetInput(0, &Input);
    Check(shadow->SetColor(d2dcanvas::ColorValue(Color)));
    Check(shadow->SetBlurStandardDeviation(Blur));
    return shadow;
  }

  d2d::TDeviceContext& Context() { return *fContext; }

 private:
  rtl::TRefPtr<d2d::TDeviceContext> fContext;
  const d2d::TGeometry& fShape;
  double fOriginX, fOriginY;
};

d2d::TD3DCOLORVALUE WithAlpha(uint32_t Color, double Alpha) {
  d2d::TD3DCOLORVALUE value = d2dcanvas::ColorValue(Color);
  value.a = float(Alpha);
  return value;
}

// A stretch along a band, in whole pixels.
struct TAlong {
  double First, End;
};

// An edge band of the nine-patch: the edge slice, turned by `Transform`, wrapped along the band. Its
// ends along it are whole pixels, so it repeats every slice's width along it. The turned brush is
// sampled a pixel at a time: it draws only the first and last period in the bitmap, and the periods
// between are copies of the first.
struct TBand {
  double Left, Top, Right, Bottom;
  d2d::TD2D_MATRIX_3X2_F Transform;
  bool Vertical;

  TAlong Whole() const { return Vertical ? TAlong{Top, Bottom} : TAlong{Left, Right}; }

  // The drawn periods; the second is empty when the band ends outside the bitmap.
  std::array<TAlong, 2> BrushedParts(const d2d::TBitmap& Bitmap) const {
    const TAlong whole = Whole(), copied = Copied(Bitmap);
    return {TAlong{whole.First, copied.First}, TAlong{copied.End, whole.End}};
  }

  d2d::TD2D_RECT_F Part(const TAlong& Along) const {
    if (Vertical) return d2d::D2D1RectF(float(Left), float(Along.First), float(Right), float(Along.End));
    return d2d::D2D1RectF(float(Along.First), float(Top), float(Along.End), float(Bottom));
  }

  void CopyPeriods(d2d::TBitmap& Bitmap) const {
    const TAlong copied = Copied(Bitmap);
    const double first = copied.First - kSliceWidth;
    const d2d::D2D_SIZE_U size = Bitmap.GetPixelSize();
    const double acrossSide = Vertical ? size.width : size.height;
    const double acrossFirst = std::clamp(std::floor(Vertical ? Left : Top), 0.0, acrossSide);
    const double acrossEnd = std::clamp(std::ceil(Vertical ? Right : Bottom), 0.0, acrossSide);
    if (acrossEnd <= acrossFirst) return;
    // Doubling what is copied each time; the source is all before the destination.
    for (double at = copied.First; at < copied.End;) {
      const double count = std::min(at - first, copied.End - at);
      const d2d::TD2D_RECT_U source = Vertical
                                          ? d2d::TD2D_RECT_U{uint32_t(acrossFirst), uint32_t(first),
                                                             uint32_t(acrossEnd), uint32_t(first + count)}
                                          : d2d::TD2D_RECT_U{uint32_t(first), uint32_t(acrossFirst),
                                                             uint32_t(first + count), uint32_t(acrossEnd)};
      Check(Bitmap.CopyFromBitmapAt(int32_t(Vertical ? acrossFirst : at),
                                    int32_t(Vertical ? at : acrossFirst), Bitmap, &source));
      at += count;
    }
  }

 private:
  // Between the first and the last period in the bitmap; empty when there is no whole period between.
  TAlong Copied(const d2d::TBitmap& Bitmap) const {
    const d2d::D2D_SIZE_U size = Bitmap.GetPixelSize();
    const double side = Vertical ? size.height : size.width;
    const TAlong whole = Whole();
    const double first = std::clamp(whole.First, 0.0, side), end = std::clamp(whole.End, 0.0, side);
    const double copiedFirst = std::min(first + kSliceWidth, end);
    const double copiedEnd = whole.End <= side ? std::max(copiedFirst, whole.End - kSliceWidth) : end;
    return {copiedFirst, copiedEnd};
  }
};

// The tile's blurred rounded square, its corners, edge bands and middle put together into A.
void AssembleNinePatch(TShadowComposer& Composer, d2d::TBitmap1& A, const THtShadowProps& Props,
                       const TDXShadowPlan& Plan) {
  const double mTile = Plan.m + 1, P = Plan.P, N = Plan.N, S = Plan.S, ox = Plan.ox, oy = Plan.oy;
  const double r = Props.MaxBorderRadius;
  const double w = double{Props.R.Right} - Props.R.Left, h = double{Props.R.Bottom} - Props.R.Top;

  const rtl::TRefPtr<d2d::TBitmap1> tile = Composer.Bitmap(N, N);
  Composer.DrawOn(*tile, [&](d2d::TDeviceContext& dc) {
    const d2d::D2D1_ROUNDED_RECT square{
        d2d::D2D1RectF(float(mTile), float(mTile), float(mTile + P), float(mTile + P)), float(r), float(r)};
    dc.FillRoundedRectangle(square, *Composer.Brush({0, 0, 0, Props.Opacity / 255.0f}));
  });
  const rtl::TRefPtr<d2d::TShadowEffect> shadow = Composer.Shadow(*tile, Props.Color, Props.Blur);
  const rtl::TRefPtr<d2d::TBitmap1> blurred = Composer.Bitmap(N, N);
  Composer.DrawOn(*blurred, [&](d2d::TDeviceContext& dc) {
    dc.DrawImage(*shadow, nullptr, nullptr, d2d::D2D1_INTERPOLATION_MODE::LINEAR,
                 d2d::TCompositeMode::SourceCopy);
  });

  const auto corner = [&](double sx, double sy, double dx, double dy) {
    const d2d::TD2D_RECT_U source{uint32_t(sx), uint32_t(sy), uint32_t(sx + S), uint32_t(sy + S)};
    Check(A.CopyFromBitmapAt(int32_t(dx), int32_t(dy), *blurred, &source));
  };
  const double farX = double(rtl::Round(w - ox - r)), farY = double(rtl::Round(h - oy - r));
  corner(0, 0, -ox, -oy);
  corner(N - S, 0, farX, -oy);
  corner(0, N - S, -ox, farY);
  corner(N - S, N - S, farX, farY);

  // A slice of the top edge next to the top-left corner, wrapped along each band.
  rtl::TRefPtr<d2d::TBitmap1> edge = Composer.Bitmap(kSliceWidth, S);
  const d2d::TD2D_RECT_U slice{uint32_t(S), 0, uint32_t(S + kSliceWidth), uint32_t(S)};
  Check(edge->CopyFromBitmapAt(0, 0, *blurred, &slice));
  rtl::TRefPtr<d2d::TBitmapBrush> brush;
  const d2d::D2D1_BITMAP_BRUSH_PROPERTIES wrap{d2d::D2D1_EXTEND_MODE::WRAP, d2d::D2D1_EXTEND_MODE::WRAP,
                                               d2d::D2D1_BITMAP_INTERPOLATION_MODE::NEAREST_NEIGHBOR};
  Check(Composer.Context().CreateBitmapBrush(edge.Get(), &wrap, nullptr, brush));
  const float blur = Props.Blur;
  // Each band ends where the far corner begins, which it would otherwise square off.
  const TBand bands[] = {
      {S - ox, -oy - blur, farX, -oy - blur + S, {1, 0, 0, 1, 0, float(-oy)}, false},
      {S - ox, h - oy - r, farX, h - oy - r + S + 2, {1, 0, 0, -1, 0, float(h - oy - r)}, false},
      {w - ox - r, S - oy, std::trunc(w - ox - r + S) + 2, farY, {0, 1, -1, 0, float(w - ox - r), 0}, true},
      {-ox, S - oy, S - ox, farY, {0, -1, 1, 0, float(-ox), 0}, true}};
  Composer.DrawOn(A, [&](d2d::TDeviceContext& dc) {
    dc.SetPrimitiveBlend(d2d::D2D1_PRIMITIVE_BLEND::COPY);
    for (const TBand& band : bands) {
      brush->SetTransform(band.Transform);
      for (const TAlong& part : band.BrushedParts(A))
        if (part.End > part.First) dc.FillRectangle(band.Part(part), *brush);
    }
  });
  for (const TBand& band : bands)
    band.CopyPeriods(A);
  Composer.DrawOn(A, [&](d2d::TDeviceContext& dc) {
    dc.SetPrimitiveBlend(d2d::D2D1_PRIMITIVE_BLEND::COPY);
    // The middle, which larger offsets move out from under the element.
    const d2d::TD2D_RECT_F middle =
        d2d::D2D1RectF(float(S - ox), float(S - oy - blur), float(w - ox - r + 1), float(h - oy - r + 1));
    dc.FillRectangle(middle, *Composer.Brush(WithAlpha(
                                 Props.Color, ((Props.Color >> 24) / 255.0) * (Props.Opacity / 255.0))));
  });
}

// The shadow bitmap of this thread's last shadow, cleared, when nobody else holds it and it has the
// size asked; a page's shadows come in few sizes, and fresh pixels cost their first touch.
rtl::TRefPtr<d2d::TBitmap1> ScratchBitmap(TShadowComposer& Composer, double Width, double Height) {
  thread_local rtl::TRefPtr<d2d::TBitmap1> kept;
  const bool reusable = kept && kept->RefCount() == 1 && kept->Pixels().use_count() == 1 &&
                        kept->GetPixelSize().width == uint32_t(Width) &&
                        kept->GetPixelSize().height == uint32_t(Height);
  if (!reusable) {
    kept = Composer.Bitmap(Width, Height);
    return kept;
  }
  Composer.DrawOn(*kept, [](d2d::TDeviceContext& dc) {
    const d2d::TD3DCOLORVALUE transparent{0, 0, 0, 0};
    dc.Clear(&transparent);
  });
  return kept;
}

// The outset shadow with the element's own box punched out of it: clearing by the shape's coverage
// is what a destination-out composite with the shape's mask gives, without the mask's bitmap.
rtl::TRefPtr<d2d::TBitmap> OutsetShadow(TShadowComposer& Composer, const THtShadowProps& Props,
                                        const TDXShadowPlan& Plan) {
  const rtl::TRefPtr<d2d::TBitmap1> A = ScratchBitmap(Composer, Plan.W, Plan.H);
  rtl::TRefPtr<d2d::TBitmap> shadow = A;
  if (Plan.Road == TDXShadowRoad::NinePatch) {
    AssembleNinePatch(Composer, *A, Props, Plan);
  } else {
    const bool hard = Props.Blur == 0;
    Composer.DrawOn(*A, [&](d2d::TDeviceContext& dc) {
      Composer.FillShape(dc, 0, 0, hard ? d2dcanvas::ColorValue(Props.Color) : kOpaque);
    });
    if (!hard) Check(Composer.Shadow(*A, Props.Color, Props.Blur)->GetOutput(shadow));
  }
  Composer.DrawOn(*shadow, [&](d2d::TDeviceContext& dc) {
    dc.SetPrimitiveBlend(d2d::D2D1_PRIMITIVE_BLEND::COPY);
    Composer.FillShape(dc, -Props.HOffset, -Props.VOffset, {0, 0, 0, 0});
  });
  return shadow;
}

// The inset shadow kept inside the element; its bitmap follows the element, and its offsets move the
// punched shape.
rtl::TRefPtr<d2d::TBitmap> InsetShadow(TShadowComposer& Composer, const THtShadowProps& Props,
                                       const TDXShadowPlan& Plan) {
  const rtl::TRefPtr<d2d::TBitmap1> A = ScratchBitmap(Composer, Plan.W, Plan.H);
  const rtl::TRefPtr<d2d::TBitmap1> M = Composer.Bitmap(Plan.W, Plan.H);
  Composer.DrawOn(*M, [&](d2d::TDeviceContext& dc) { Composer.FillShape(dc, 0, 0, kOpaque); });
  Composer.DrawOn(*A, [&](d2d::TDeviceContext& dc) {
    const d2d::TD3DCOLORVALUE color = d2dcanvas::ColorValue(Props.Color);
    dc.Clear(&color);
    dc.SetPrimitiveBlend(d2d::D2D1_PRIMITIVE_BLEND::COPY);
    Composer.FillShape(dc, Props.HOffset, Props.VOffset, {0, 0, 0, 0});
  });
  rtl::TRefPtr<d2d::TImage> shadow = A;
  if (Props.Blur > 0) {
    rtl::TRefPtr<d2d::TGaussianBlurEffect> blur;
    Check(Composer.Context().CreateEffect(blur));
    blur->SetInput(0, A.Get());
    Check(blur->SetStandardDeviation(Props.Blur));
    Check(blur->SetOptimization(d2d::TBlurOptimization::Speed));
    shadow = blur;
  }
  rtl::TRefPtr<d2d::TCompositeEffect> composite;
  Check(Composer.Context().CreateEffect(composite));
  composite->SetInput(0, shadow.Get());
  composite->SetInput(1, M.Get());
  Check(composite->SetMode(d2d::TCompositeMode::DestinationIn));
  rtl::TRefPtr<d2d::TBitmap> composed;
  Check(composite->GetOutput(composed));
  return composed;
}

}  // namespace

void THtCanvasDX::DrawShadow(const THtPath& Path, const THtShadowProps& Props) {
  const auto* path = dynamic_cast<const THtPathDX*>(&Path);
  if (!FContext || !path || !std::isfinite(Props.Blur)) return;
  const rtl::TRefPtr<d2d::TD2D1Device>& device = D2DHelper().D2D1Device();
  const d2d::TGeometry* shape = path->EndedGeometry();
  if (!device || !shape) return;

  // The scene's own pixels in drawing units, grown by the blur's reach.
  d2d::TD2D_MATRIX_3X2_F inverse;
  FContext->GetTransform(inverse);
  if (!d2d::Matrix3X2F_Invert(inverse)) return;
  const d2d::TD2D_RECT_F scene = d2d::Matrix3X2F_TransformRect(
      inverse, d2d::D2D1RectF(0, 0, float(fLastClipRect.Right - fLastClipRect.Left),
                              float(fLastClipRect.Bottom - fLastClipRect.Top)));
  const auto grow = float(rtl::Round(2.0 * Props.Blur));
  const rtl::TRectF V{scene.left - grow, scene.top - grow, scene.right + grow, scene.bottom + grow};
  const TDXShadowPlan plan = PlanShadow(Props, V);
  if (plan.Road == TDXShadowRoad::None) return;

  rtl::TRefPtr<d2d::TDeviceContext> context;
  Check(device->CreateDeviceContext(d2d::D2D1_DEVICE_CONTEXT_OPTIONS::NONE, context));
  const rtl::TRectF& R = Props.R;
  const double m = plan.m, ox = plan.ox, oy = plan.oy;
  TShadowComposer composer(context, *shape, -R.Left - ox + m, -R.Top - oy + m);
  const rtl::TRefPtr<d2d::TBitmap> composed =
      Props.Inset ? InsetShadow(composer, Props, plan) : OutsetShadow(composer, Props, plan);

  // An inset shadow's bitmap follows the element.
  const double dx = Props.Inset ? 0 : Props.HOffset, dy = Props.Inset ? 0 : Props.VOffset;
  const double left = R.Left + ox + dx - m, top = R.Top + oy + dy - m;
  const d2d::TD2D_RECT_F dest =
      d2d::D2D1RectF(float(left), float(top), float(left + plan.W), float(top + plan.H));
  // The tile already carries the opacity.
  const float opacity = plan.Road == TDXShadowRoad::NinePatch ? 1.0f : Props.Opacity / 255.0f;
  FContext->DrawBitmap(*composed, &dest, opacity, d2d::D2D1_BITMAP_INTERPOLATION_MODE::LINEAR);
}

}  // namespace vexo
