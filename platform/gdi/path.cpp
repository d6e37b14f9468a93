/*
 * Takes a context's path through its states: BeginPath starts recording, EndPath closes the
 * recording, and then one call strokes it, fills it or turns it into a region. That call moves the
 * path out of the context and resets the state, so another one fails until a new path has been
 * recorded and ended. GetPath only reads the ended path. PolyDraw adds to a path being recorded
 * and otherwise draws at once.
 */
#include "vexo/gdi/path.h"

#include <cmath>

#include "device_context.h"
#include "drawing.h"
#include "painter.h"
#include "region_data.h"
#include "vexo/gdi/clip.h"
#include "vexo/gdi/errors.h"

namespace vexo::gdi {
namespace {

// The ended path, taken out of the context; null (87) without one.
bool TakeEndedPath(TDeviceContext& dc, TShape& path) {
  if (dc.PathState != TPathState::Ended) return InvalidParameter();
  path = std::move(dc.Path);
  // A moved-from shape has unspecified contents, so it is emptied explicitly.
  dc.Path = {};
  dc.PathState = TPathState::None;
  return true;
}

TRegion RegionOfPath(const TDeviceContext& dc, const TShape& path) {
  const rtl::TRect device = dc.DeviceArea();
  const TRectD around{device.Left - 1.0, device.Top - 1.0, device.Right + 1.0, device.Bottom + 1.0};
  return RegionOfPolygons(Flatten(path, around), dc.State.PolyFillMode, device);
}

}  // namespace

bool BeginPath(TDC& dcRef) {
  TDeviceContext& dc = Internals(dcRef);
  // Starting again is allowed in any state and discards whatever was recorded or ended before.
  dc.Path = {};
  dc.PathState = TPathState::Recording;
  return true;
}

bool EndPath(TDC& dcRef) {
  TDeviceContext& dc = Internals(dcRef);
  if (!dc.Recording()) return InvalidParameter();
  dc.PathState = TPathState::Ended;
  return true;
}

bool AbortPath(TDC& dcRef) {
  TDeviceContext& dc = Internals(dcRef);
  dc.Path = {};
  dc.PathState = TPathState::None;
  return true;
}

bool CloseFigure(TDC& dcRef) {
  TDeviceContext& dc = Internals(dcRef);
  if (!dc.Recording()) return InvalidParameter();
  dc.Path.Close();
  return true;
}

int32_t GetPath(const TDC& dcRef, TPathData& data) {
  const TDeviceContext& dc = Internals(dcRef);
  // Failure gives -1, which a caller can tell from the 0 of an ended path without points.
  if (dc.PathState != TPathState::Ended) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  data.Points.clear();
  for (const TPointD& p : dc.Path.Points)
    data.Points.push_back({int32_t(p.X), int32_t(p.Y)});
  data.Types = dc.Path.Types;
  return int32_t(data.Points.size());
}

bool PolyDraw(TDC& dcRef, std::span<const rtl::TPoint> points, std::span<const uint8_t> types) {
  if (points.size() != types.size()) return InvalidParameter();
  TDeviceContext& dc = Internals(dcRef);
  // Runs that do not start with a move continue from the current position.
  TShape logical;
  // The emptiness test comes first, so types[0] is not read from an empty span.
  const bool continues = types.empty() || types[0] != PT_MOVETO;
  if (continues) logical.MoveTo({double(dc.State.Position.X), double(dc.State.Position.Y)});
  for (size_t i = 0; i < points.size(); ++i) {
    logical.Points.push_back({double(points[i].X), double(points[i].Y)});
    logical.Types.push_back(types[i]);
  }
  if (logical.Empty()) return true;
  // Types are checked before the position or the path changes, so a rejected call leaves the
  // context as it was.
  if (!WellFormed(logical.Types)) return InvalidParameter();
  // The old position is already in the shape as its starting move. The new one is set even when an
  // irregular transform means that nothing is drawn, and the call still succeeds.
  if (!points.empty()) dc.State.Position = points.back();
  if (dc.Recording())
    Record(dc, logical, continues);
  else if (dc.Transform().Regular())
    DrawLines(dc, logical);
  return true;
}

bool StrokePath(TDC& dcRef) {
  TDeviceContext& dc = Internals(dcRef);
  TShape path;
  if (!TakeEndedPath(dc, path)) return false;
  // The path was recorded in device units, so it must not go through the transform again.
  StrokeDeviceLines(dc, path);
  return true;
}

bool FillPath(TDC& dcRef) {
  TDeviceContext& dc = Internals(dcRef);
  TShape path;
  if (!TakeEndedPath(dc, path)) return false;
  FillShape(dc, path, dc.State.PolyFillMode, dc.State.Brush);
  return true;
}

std::optional<TRegion> PathToRegion(TDC& dcRef) {
  TDeviceContext& dc = Internals(dcRef);
  TShape path;
  if (!TakeEndedPath(dc, path)) return std::nullopt;
  return RegionOfPath(dc, path);
}

bool SelectClipPath(TDC& dcRef, TRegionMode mode) {
  TDeviceContext& dc = Internals(dcRef);
  TShape path;
  if (!TakeEndedPath(dc, path)) return false;
  const TRegion region = RegionOfPath(dc, path);
  // The path is already used up at this point, even if selecting the clip fails.
  return ExtSelectClipRgn(dcRef, &region, mode) != TRegionKind::Error;
}

}  // namespace vexo::gdi
