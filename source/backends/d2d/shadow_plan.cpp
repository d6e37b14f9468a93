/*
 * Checks a shadow's properties, sizes its tile and bitmap, cuts the bitmap to the visible area and
 * only then picks a road. An early return leaves the road at None.
 */
#include "shadow_plan.h"

#include <cmath>

#include "vexo/gfx/image_limits.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {
namespace {

bool Finite(const THtShadowProps& Props) {
  const rtl::TRectF& R = Props.R;
  for (float value :
       {R.Left, R.Top, R.Right, R.Bottom, Props.MaxBorderRadius, Props.HOffset, Props.VOffset, Props.Blur})
    if (!std::isfinite(value)) return false;
  return true;
}

// Beyond any page's coordinates; keeps every quantity exact in a double and in range of Round.
constexpr double kFarthest = 2147483647.0;

// Only the upper end is checked; negative sizes pass here and are turned away by FitsAnImage.
bool WithinReach(const TDXShadowPlan& plan) {
  for (double value : {plan.N, plan.W, plan.H})
    if (value > kFarthest) return false;
  return true;
}

// The sides are bounded before the casts, so the conversion to int64_t cannot overflow.
bool FitsAnImage(double W, double H) {
  return W > 0 && H > 0 && W <= gfx::kMaxImageSide && H <= gfx::kMaxImageSide &&
         gfx::ImageSizeFits(int64_t(W), int64_t(H));
}

}  // namespace

TDXShadowPlan PlanShadow(const THtShadowProps& Props, const rtl::TRectF& V) {
  TDXShadowPlan plan;
  if (!Finite(Props) || !(Props.Blur >= 0)) return plan;
  const double blur = Props.Blur, radius = Props.MaxBorderRadius;
  const rtl::TRectF& R = Props.R;
  // Blur 4 and radius 8 give P = 56, N = 82, S = 33 and m = 12; a 200 by 100 box then gives W =
  // 224 and H = 124, and the tile fits.
  plan.P = std::ceil(3 * blur + radius) * 2 + 16;
  plan.N = std::ceil(plan.P + 6 * blur + 2);
  plan.S = std::ceil(6 * blur + radius + 1);
  plan.m = std::ceil(3 * blur);
  plan.W = std::ceil(double{R.Right} - R.Left) + 2 * plan.m;
  plan.H = std::ceil(double{R.Bottom} - R.Top) + 2 * plan.m;
  if (!WithinReach(plan)) return {};

  const double dx = Props.Inset ? 0 : Props.HOffset, dy = Props.Inset ? 0 : Props.VOffset;
  const double left = R.Left + dx, top = R.Top + dy, right = R.Right + dx, bottom = R.Bottom + dy;
  // Cuts at the top and left also move the origin, those at the bottom and right only shrink the
  // bitmap.
  if (top < V.Top) {
    plan.H -= std::trunc(V.Top - top);
    plan.oy = V.Top - top;
  }
  if (left < V.Left) {
    plan.W -= std::trunc(V.Left - left);
    plan.ox = V.Left - left;
  }
  if (bottom > V.Bottom) plan.H -= std::trunc(bottom - V.Bottom);
  if (right > V.Right) plan.W -= std::trunc(right - V.Right);
  if (!(plan.ox <= kFarthest && plan.oy <= kFarthest)) return {};
  plan.ox = double(rtl::Round(plan.ox));
  plan.oy = double(rtl::Round(plan.oy));
  if (!FitsAnImage(plan.W, plan.H)) return plan;

  const bool tileFits = plan.N < plan.W && plan.N < plan.H;
  plan.Road = tileFits && !Props.Inset && Props.OneBorderRadius && blur > 0 ? TDXShadowRoad::NinePatch
                                                                            : TDXShadowRoad::Direct;
  return plan;
}

}  // namespace vexo
