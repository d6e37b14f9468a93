/*
 * Keeps a context's clip, a region in device pixels where null stands for the whole device.
 * Changes pass through ExtSelectClipRgn, which builds a new region and swaps the pointer, so
 * states stored by SaveDC and holders of SharedClip keep the region they had. IntersectClipRect
 * maps logical corners to device pixels on the way in, and GetClipBox maps the bounding box back
 * on the way out.
 */
#include "vexo/gdi/clip.h"

#include <algorithm>
#include <cmath>

#include "device_context.h"
#include "region_data.h"
#include "vexo/gdi/errors.h"

namespace vexo::gdi {

TRegionKind SelectClipRgn(TDC& dc, const TRegion* region) {
  return ExtSelectClipRgn(dc, region, TRegionMode::Copy);
}

TRegionKind ExtSelectClipRgn(TDC& dcRef, const TRegion* region, TRegionMode mode) {
  TDeviceContext& dc = Internals(dcRef);
  // A null region means no clip at all, which makes sense for Copy only; the other modes need an
  // operand.
  if (!region) {
    if (mode != TRegionMode::Copy) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return TRegionKind::Error;
    }
    dc.State.Clip.reset();
    return TRegionKind::SimpleRegion;
  }
  const rtl::TRect device = dc.DeviceArea();
  // Without a clip the whole device is the starting region: And with (80, 40, 120, 60) on a 100 by
  // 50 device leaves (80, 40, 100, 50).
  const TRegion current = dc.State.Clip ? *dc.State.Clip : CreateRectRgn(0, 0, device.Right, device.Bottom);
  auto combined = std::make_shared<TRegion>();
  const TRegionKind kind = mode == TRegionMode::Copy ? CombineRgn(*combined, *region, *region, mode)
                                                     : CombineRgn(*combined, current, *region, mode);
  // On failure the previous clip stays in force.
  if (kind == TRegionKind::Error) return kind;
  dc.State.Clip = std::move(combined);
  return kind;
}

TRegionKind IntersectClipRect(TDC& dcRef, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  TDeviceContext& dc = Internals(dcRef);
  const TTransform transform = dc.Transform();
  const TPointD corners[] = {{double(left), double(top)},
                             {double(right), double(top)},
                             {double(right), double(bottom)},
                             {double(left), double(bottom)}};
  TRegion area;
  if (!transform.Regular()) {
    // Nothing drawn under a singular transform shows; neither does its clip.
  } else if (transform.AxisAligned()) {
    const TPointD a = transform.Apply(corners[0]), b = transform.Apply(corners[2]);
    // Rounds as the blits do, so a clip edge and a blit edge at the same logical place meet on the
    // same pixel.
    const auto round = [](double v) { return int32_t(std::clamp(std::nearbyint(v), -1e9, 1e9)); };
    area = CreateRectRgn(round(std::min(a.X, b.X)), round(std::min(a.Y, b.Y)), round(std::max(a.X, b.X)),
                         round(std::max(a.Y, b.Y)));
  } else {
    TPolygon polygon;
    for (const TPointD& corner : corners)
      polygon.push_back(transform.Apply(corner));
    area = RegionOfPolygons({polygon}, TPolyFillMode::Alternate, dc.DeviceArea());
  }
  // And can only shrink the clip; an empty area therefore shuts out all drawing.
  return ExtSelectClipRgn(dcRef, &area, TRegionMode::And);
}

int32_t GetClipRgn(const TDC& dc, TRegion& region) {
  const std::shared_ptr<const TRegion>& clip = Internals(dc).State.Clip;
  // Without a clip the caller's region is left as it was, and 0 tells that apart from an empty
  // clip, which returns 1.
  if (!clip) return 0;
  region = *clip;
  return 1;
}

std::shared_ptr<const TRegion> SharedClip(const TDC& dc) {
  return Internals(dc).State.Clip;
}

TRegionKind GetClipBox(const TDC& dcRef, rtl::TRect& box) {
  const TDeviceContext& dc = Internals(dcRef);
  rtl::TRect device = dc.DeviceArea();
  TRegionKind kind = TRegionKind::SimpleRegion;
  if (dc.State.Clip) {
    kind = GetRgnBox(*dc.State.Clip, device);
    if (kind == TRegionKind::NullRegion) {
      box = {};
      return kind;
    }
  }
  box = device;
  const TXForm& f = dc.State.Transform;
  const double det = double(f.eM11) * f.eM22 - double(f.eM12) * f.eM21;
  // A singular transform can't be inverted, so the box stays in device pixels.
  if (det == 0 || !std::isfinite(det)) return kind;
  // The inverse transform of the device box's corners, bounded outwards.
  const auto logical = [&](double x, double y) {
    // With a scale of 2 and eDx 10, device 0..100 becomes logical -5..45.
    x -= f.eDx;
    y -= f.eDy;
    return TPointD{(x * f.eM22 - y * f.eM21) / det, (y * f.eM11 - x * f.eM12) / det};
  };
  const TPointD corners[] = {logical(device.Left, device.Top), logical(device.Right, device.Top),
                             logical(device.Right, device.Bottom), logical(device.Left, device.Bottom)};
  double l = corners[0].X, t = corners[0].Y, r = l, b = t;
  for (const TPointD& p : corners) {
    l = std::min(l, p.X);
    t = std::min(t, p.Y);
    r = std::max(r, p.X);
    b = std::max(b, p.Y);
  }
  const auto clamp = [](double v) { return int32_t(std::clamp(v, -2e9, 2e9)); };
  // Rounding outwards keeps partly covered units inside: at scale 3, device 100 is 33.3 and gives
  // 34.
  box = {clamp(std::floor(l)), clamp(std::floor(t)), clamp(std::ceil(r)), clamp(std::ceil(b))};
  return kind;
}

}  // namespace vexo::gdi
