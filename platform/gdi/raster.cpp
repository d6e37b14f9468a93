/*
 * Decides which pixel centres lie inside a set of polygons, in two ways that must agree.
 * RasterizePolygons sweeps the rows of an area over sorted edges and builds a region, while
 * TOutlineIndex files the segments in bands once and then answers single points. Both leave out
 * horizontal and non-finite edges, and both count an edge from its top up to but not including its
 * bottom, so a corner between two edges is not counted twice.
 */
#include "raster.h"

#include <algorithm>
#include <cmath>

namespace vexo::gdi {
namespace {

struct TEdge {
  double Top;     // the y where the edge starts (smaller y)
  double Bottom;  // excluded
  // X0 and Y0 are the upper end, and Slope is the change in x for each unit of y.
  double X0, Y0, Slope;
  int Direction;  // +1 downwards, -1 upwards
  double XAt(double y) const { return X0 + (y - Y0) * Slope; }
};

std::vector<TEdge> EdgesOf(const std::vector<TPolygon>& polygons) {
  std::vector<TEdge> edges;
  for (const TPolygon& polygon : polygons) {
    for (size_t i = 0; i < polygon.size(); ++i) {
      const TPointD& a = polygon[i];
      // The remainder joins the last point back to the first, so polygons need no repeated end
      // point.
      const TPointD& b = polygon[(i + 1) % polygon.size()];
      // An infinity or NaN in any coordinate makes the sum non-finite, so one test covers all
      // four. Dropping level edges also keeps the slope's divisor from being zero.
      if (a.Y == b.Y || !std::isfinite(a.X + a.Y + b.X + b.Y)) continue;
      const bool down = a.Y < b.Y;
      const TPointD& top = down ? a : b;
      const TPointD& bottom = down ? b : a;
      edges.push_back(
          {top.Y, bottom.Y, top.X, top.Y, (bottom.X - top.X) / (bottom.Y - top.Y), down ? 1 : -1});
    }
  }
  return edges;
}

struct TCrossing {
  double X;
  int Direction;
};

// A winding of 2 is inside by the winding rule and outside by the alternate one.
bool Inside(int winding, TPolyFillMode rule) {
  return rule == TPolyFillMode::Winding ? winding != 0 : (winding & 1) != 0;
}

// The first pixel whose centre is at or right of x, kept within [low, high].
int32_t FirstCentreFrom(double x, int32_t low, int32_t high) {
  // An x of 2.5 gives pixel 2 and 2.6 gives pixel 3. The clamp comes before the cast, since far
  // coordinates would not fit in an int32_t.
  const double first = std::ceil(x - 0.5);
  return int32_t(std::clamp(first, double(low), double(high)));
}

}  // namespace

void RasterizePolygons(const std::vector<TPolygon>& polygons, TPolyFillMode rule, const rtl::TRect& area,
                       pixman_region32_t* out) {
  std::vector<TEdge> edges = EdgesOf(polygons);
  std::sort(edges.begin(), edges.end(), [](const TEdge& a, const TEdge& b) { return a.Top < b.Top; });
  std::vector<pixman_box32_t> boxes;
  // These point into edges, which must not grow or be reordered once the sweep starts.
  std::vector<const TEdge*> active;
  std::vector<TCrossing> crossings;
  size_t next = 0;
  double lowest = area.Top;
  for (const TEdge& e : edges)
    lowest = std::max(lowest, e.Bottom);
  const int32_t firstRow =
      edges.empty() ? area.Bottom : FirstCentreFrom(edges.front().Top, area.Top, area.Bottom);
  const int32_t endRow = FirstCentreFrom(lowest, area.Top, area.Bottom);
  for (int32_t row = firstRow; row < endRow; ++row) {
    const double y = row + 0.5;
    // The edges are sorted by their top: those starting above the row join, finished ones leave.
    while (next < edges.size() && edges[next].Top <= y)
      active.push_back(&edges[next++]);
    // Edges that end above the area join on the first row and leave again here before they are
    // used.
    std::erase_if(active, [y](const TEdge* e) { return e->Bottom <= y; });
    crossings.clear();
    for (const TEdge* e : active)
      crossings.push_back({e->XAt(y), e->Direction});
    std::sort(crossings.begin(), crossings.end(),
              [](const TCrossing& a, const TCrossing& b) { return a.X < b.X; });
    int winding = 0;
    for (size_t i = 0; i < crossings.size(); ++i) {
      const bool wasInside = Inside(winding, rule);
      winding += crossings[i].Direction;
      // Each span runs from an entering crossing to the one that leaves. With directions +1, +1,
      // -1, -1 the winding goes 1, 2, 1, 0: the winding rule gives one span from the first
      // crossing to the fourth, the alternate rule two spans with a gap between.
      if (!wasInside && Inside(winding, rule)) {
        size_t j = i + 1;
        // The condition itself adds crossing j to the winding, including the one that ends the
        // span, so i moves on to j below and that crossing is not added again.
        while (j < crossings.size() && Inside(winding += crossings[j].Direction, rule))
          ++j;
        // No crossing ends the span, which can happen when a non-finite edge was left out, so
        // nothing is drawn for it.
        if (j == crossings.size()) break;
        // Both ends round the same way, so areas that share an edge neither overlap nor leave a
        // gap.
        const int32_t left = FirstCentreFrom(crossings[i].X, area.Left, area.Right);
        const int32_t right = FirstCentreFrom(crossings[j].X, area.Left, area.Right);
        if (left < right) boxes.push_back({left, row, right, row + 1});
        i = j;
      }
    }
  }
  pixman_region32_fini(out);
  pixman_region32_init_rects(out, boxes.data(), int(boxes.size()));
}

TOutlineIndex::TOutlineIndex(const std::vector<TPolygon>& polygons) {
  std::vector<TSegment> segments;
  double top = 0, bottom = 0;
  for (const TPolygon& polygon : polygons)
    for (size_t i = 0; i < polygon.size(); ++i) {
      const TSegment s{polygon[i], polygon[i + 1 == polygon.size() ? 0 : i + 1]};
      if (s.A.Y == s.B.Y || !std::isfinite(s.A.X + s.A.Y + s.B.X + s.B.Y)) continue;
      // The first segment sets the range; starting from 0 would stretch it for outlines far from
      // the origin.
      top = segments.empty() ? std::min(s.A.Y, s.B.Y) : std::min({top, s.A.Y, s.B.Y});
      bottom = segments.empty() ? std::max(s.A.Y, s.B.Y) : std::max({bottom, s.A.Y, s.B.Y});
      segments.push_back(s);
    }
  if (segments.empty()) return;
  // One band for every two segments, from 1 to 512: 10 segments give 5 bands, 4000 give 512.
  const size_t bands = std::clamp<size_t>(segments.size() / 2, 1, 512);
  fTop = top;
  fBandHeight = std::max((bottom - top) / double(bands), 1e-9);
  fBands.resize(bands);
  const auto bandOf = [&](double y) {
    // The lowest y would land one past the last band, so it is clamped into it.
    return size_t(std::clamp((y - fTop) / fBandHeight, 0.0, double(bands - 1)));
  };
  // A segment is filed in each band it passes through, so a test needs to read only one band.
  for (const TSegment& s : segments)
    for (size_t band = bandOf(std::min(s.A.Y, s.B.Y)); band <= bandOf(std::max(s.A.Y, s.B.Y)); ++band)
      fBands[band].push_back(s);
}

bool TOutlineIndex::CentreInside(TPolyFillMode rule, int32_t x, int32_t y) const {
  const double px = x + 0.5, py = y + 0.5;
  // An index without segments has no bands and holds no point.
  if (fBands.empty() || py < fTop || py > fTop + fBandHeight * double(fBands.size())) return false;
  const size_t band = std::min(size_t((py - fTop) / fBandHeight), fBands.size() - 1);
  int winding = 0;
  for (const TSegment& s : fBands[band]) {
    // Half-open in y as the rows of RasterizePolygons; a crossing at or left of the centre counts.
    if ((s.A.Y <= py) == (s.B.Y <= py)) continue;
    const double cx = s.A.X + (py - s.A.Y) * (s.B.X - s.A.X) / (s.B.Y - s.A.Y);
    // Equality counts as in FirstCentreFrom: a crossing at 2.5 puts pixel 2 to its right in both.
    if (cx <= px) winding += s.A.Y < s.B.Y ? 1 : -1;
  }
  return Inside(winding, rule);
}

}  // namespace vexo::gdi
