// One border side: mitred bands or a mid-line between square corners, else a stroke clipped to
// the side's wedge, so that two sides of different colours meet on the corner's diagonal.
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "border_bands.h"
#include "border_dashes.h"
#include "border_sides.h"
#include "canvas_reach.h"
#include "decoration_geometry.h"
#include "vexo/core/base/colors.h"
#include "vexo/style/draw/canvas_state_scope.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/surface/surface.h"

namespace vexo {

namespace {

enum TSide : int32_t { sdTop, sdRight, sdBottom, sdLeft };

// The geometry of one side: the box (L, T, Rt, B), the side's width W, the four widths, and the
// radii of the corner the side starts at (a0, b0) and ends at (a1, b1). A box cut to the canvas
// keeps its marks where they fall on the whole box: the whole side is MarkedLength long, and the
// cut box starts MarkedFrom along it.
using TSideBands = std::vector<TBorderBand>;

struct TBorderSide {
  TSide Side;
  TLineStyle Style;
  float L, T, Rt, B;
  float W, Wt, Wr, Wb, Wl;
  float a0, b0, a1, b1;
  float MarkedFrom, MarkedLength;

  float Wd() const { return Rt - L; }
  float H() const { return B - T; }
  bool SquareCorners() const { return a0 == 0 && b0 == 0 && a1 == 0 && b1 == 0; }
  // The widths of the sides before and after this one.
  bool NeighbourHasWidth() const {
    return Side == sdTop || Side == sdBottom ? Wl > 0 || Wr > 0 : Wt > 0 || Wb > 0;
  }
};

std::unique_ptr<THtPath> Polygon(TElement& E, bool ForClip, std::initializer_list<rtl::TPointF> Points) {
  std::unique_ptr<THtPath> path = NewDecorationPath(E, ForClip);
  bool first = true;
  for (const rtl::TPointF& p : Points) {
    if (first)
      path->MoveTo(p.X, p.Y);
    else
      path->LineTo(p.X, p.Y);
    first = false;
  }
  path->CloseFigure();
  return path;
}

// Where a band ends at each corner, by the neighbour met there: To cuts the band on the corner's
// diagonal; From, where the neighbour's band of the same place and colour goes on, squares it off
// so the two overlap and no seam shows.
using TBandEnds = std::array<float, 4>;

// The band of the side between the fractions From and To of its width, inside the box.
std::unique_ptr<THtPath> Band(TElement& E, const TBorderSide& S, float From, float To, const TBandEnds& Ends,
                              bool ForClip = false) {
  const float L = S.L, T = S.T, Rt = S.Rt, B = S.B, W = S.W;
  const float Wt = S.Wt, Wr = S.Wr, Wb = S.Wb, Wl = S.Wl;
  const float f = From, t = To;
  const float et = Ends[sdTop], er = Ends[sdRight], eb = Ends[sdBottom], el = Ends[sdLeft];
  switch (S.Side) {
    case sdTop:
      return Polygon(E, ForClip,
                     {{L + f * Wl, T + f * W},
                      {Rt - f * Wr, T + f * W},
                      {Rt - er * Wr, T + t * W},
                      {L + el * Wl, T + t * W}});
    case sdRight:
      return Polygon(E, ForClip,
                     {{Rt - f * W, T + f * Wt},
                      {Rt - f * W, B - f * Wb},
                      {Rt - t * W, B - eb * Wb},
                      {Rt - t * W, T + et * Wt}});
    case sdBottom:
      return Polygon(E, ForClip,
                     {{L + f * Wl, B - f * W},
                      {L + el * Wl, B - t * W},
                      {Rt - er * Wr, B - t * W},
                      {Rt - f * Wr, B - f * W}});
    default:
      return Polygon(E, ForClip,
                     {{L + f * W, T + f * Wt},
                      {L + t * W, T + et * Wt},
                      {L + t * W, B - eb * Wb},
                      {L + f * W, B - f * Wb}});
  }
}

void DrawMidLine(THtCanvas& G, THtPen& Pen, const TBorderSide& S) {
  const float half = S.W / 2;
  switch (S.Side) {
    case sdTop:
      G.SetSmoothingMode(false);
      G.DrawLine(Pen, S.L, S.T + half, S.Rt, S.T + half);
      break;
    case sdRight:
      G.SetSmoothingMode(false);
      G.DrawLine(Pen, S.Rt - half, S.T, S.Rt - half, S.B);
      break;
    case sdBottom:
      G.SetSmoothingMode(S.NeighbourHasWidth());
      G.DrawLine(Pen, S.Rt, S.B - half, S.L, S.B - half);
      break;
    default:
      G.SetSmoothingMode(false);
      G.DrawLine(Pen, S.L + half, S.B, S.L + half, S.T);
      break;
  }
}

// Where the top or bottom side's wedge meets its neighbour: on the line from the corner towards
// the borders' inner corner, stopped at the box's vertical or horizontal centre line. Inward is 1
// from the left edge, -1 from the right; Down is 1 from the top edge, -1 from the bottom.
rtl::TPointF JoinPoint(const TBorderSide& S, float X, float Y, float Inward, float Down,
                       float NeighbourWidth) {
  if (NeighbourWidth == 0) return {X, Y + Down * S.H() / 2};
  const float k = NeighbourWidth / S.W;
  if (S.H() * k >= S.Wd()) return {X + Inward * S.Wd() / 2, Y + Down * S.Wd() / (2 * k)};
  return {X + Inward * S.H() * k / 2, Y + Down * S.H() / 2};
}

std::unique_ptr<THtPath> Wedge(TElement& E, const TBorderSide& S) {
  const float L = S.L, T = S.T, Rt = S.Rt, B = S.B, W = S.W;
  const float d = std::min(S.Wd() / 2, 2 * W + 2 * S.a0);
  switch (S.Side) {
    case sdTop:
      return Polygon(E, true,
                     {{L, T}, {Rt, T}, JoinPoint(S, Rt, T, -1, 1, S.Wr), JoinPoint(S, L, T, 1, 1, S.Wl)});
    case sdBottom:
      return Polygon(E, true,
                     {{Rt, B}, {L, B}, JoinPoint(S, L, B, 1, -1, S.Wl), JoinPoint(S, Rt, B, -1, -1, S.Wr)});
    case sdLeft:
      return Polygon(
          E, true,
          {{L - 1, B + 1}, {L - 1, T - 1}, {L + d, T + d * S.Wt / W - 1}, {L + d, B - d * S.Wb / W + 1}});
    default:
      return Polygon(
          E, true,
          {{Rt + 1, T - 1}, {Rt + 1, B + 1}, {Rt - d, B - d * S.Wb / W + 1}, {Rt - d, T + d * S.Wt / W - 1}});
  }
}

// The rectangle whose rounded outline, clipped to the wedge, is the side when both its corners
// have the same radii.
rtl::TRectF RoundRectBox(const TBorderSide& S) {
  const float W = S.W;
  switch (S.Side) {
    case sdTop:
      return {S.L - S.Wl + W, S.T, S.Rt + S.Wr - W, S.B - S.Wb + W};
    case sdRight:
      return {S.L + S.Wl - W, S.T + S.Wt - W, S.Rt, S.B - S.Wb + W};
    case sdBottom:
      return {S.L - S.Wl + W, S.T + S.Wt - W, S.Rt + S.Wr - W, S.B};
    default:
      return {S.L, S.T + S.Wt - W, S.Rt - S.Wr + W, S.B - S.Wb + W};
  }
}

// An arc's box and start angle; each sweeps 90 degrees.
struct TSideArc {
  float X, Y, Width, Height, StartAngle;
};

struct TSideStroke {
  TSideArc Start;
  rtl::TPointF StartPoint;
  rtl::TPointF LineEnd;
  TSideArc End;
};

TSideStroke SideStroke(const TBorderSide& S) {
  const float L = S.L, T = S.T, Rt = S.Rt, B = S.B, W = S.W;
  const float h = W / 2;
  const float q = W / 4;
  const float a0 = S.a0, b0 = S.b0, a1 = S.a1, b1 = S.b1;
  switch (S.Side) {
    case sdTop:
      return {{L + h, T + h, 2 * a0 - h, 2 * b0 - h, 180},
              {L, T + h},
              {Rt - a1 - h, T + h},
              {Rt - 2 * a1 - h, T + h, 2 * a1 - h, 2 * b1 - h, 270}};
    case sdRight:
      return {{Rt - 2 * a0, T + h, 2 * a0 - h, 2 * b0 - h, 270},
              {Rt - h, T},
              {Rt - h, B - b1 - q},
              {Rt - 2 * a1, B - 2 * b1, 2 * a1 - h, 2 * b1 - h, 0}};
    case sdBottom:
      return {{Rt - 2 * a0, B - 2 * b0, 2 * a0 - h, 2 * b0 - h, 0},
              {Rt, B - 2 * b0},
              {L + a1 + q, B - h},
              {L + h, B - 2 * b1, 2 * a1 - h, 2 * b1 - h, 90}};
    default:
      return {{L + h, B - 2 * b0, 2 * a0 - h, 2 * b0 - h, 90},
              {L + h, B},
              {L + h, T + b1 + q},
              {L + h, T + h, 2 * a1 - h, 2 * b1 - h, 180}};
  }
}

void StrokeRoundedSide(TElement& E, THtCanvas& G, THtPen& Pen, const TBorderSide& S) {
  const THtCanvasStateScope state(G);
  G.IntersectClip(*Wedge(E, S));
  if (S.a0 == S.a1) {
    G.RoundRect(Pen, RoundRectBox(S), S.a0, S.b0);
    return;
  }
  const TSideStroke stroke = SideStroke(S);
  std::unique_ptr<THtPath> path = NewDecorationPath(E, false);
  if (S.a0 > 0)
    path->AddArc(stroke.Start.X, stroke.Start.Y, stroke.Start.Width, stroke.Start.Height,
                 stroke.Start.StartAngle, 90, 1);
  else
    path->MoveTo(stroke.StartPoint.X, stroke.StartPoint.Y);
  path->LineTo(stroke.LineEnd.X, stroke.LineEnd.Y);
  if (S.a1 > 0)
    path->AddArc(stroke.End.X, stroke.End.Y, stroke.End.Width, stroke.End.Height, stroke.End.StartAngle, 90,
                 1);
  G.DrawPath(Pen, *path);
}

// Two bands that overlap invisibly: the same place across their sides and one opaque colour.
bool SameBand(const TBorderBand& A, const TBorderBand& B) {
  return A.From == B.From && A.To == B.To && A.Color == B.Color && (A.Color >> 24) == 0xFF;
}

void FillBands(TElement& E, THtCanvas& G, const TBorderSide& S, const std::array<TSideBands, 4>& Bands) {
  const float opacity = E.Style()->Opacity();
  const TSideBands& own = Bands[S.Side];
  for (size_t k = 0; k < own.size(); ++k) {
    const TBorderBand& band = own[k];
    TBandEnds ends;
    ends.fill(band.To);
    for (const int32_t neighbour : {(S.Side + 3) % 4, (S.Side + 1) % 4}) {
      const TSideBands& other = Bands[neighbour];
      if (k < other.size() && SameBand(band, other[k])) ends[neighbour] = band.From;
    }
    G.FillPath(E.Document->Surface->GetBrush(AddOpacity(band.Color, opacity)),
               *Band(E, S, band.From, band.To, ends));
  }
}

// The rectangle a mark from Start, Length long, covers across the side's width.
rtl::TRectF MarkRect(const TBorderSide& S, float Start, float Length) {
  switch (S.Side) {
    case sdTop:
      return {S.L + Start, S.T, S.L + Start + Length, S.T + S.W};
    case sdRight:
      return {S.Rt - S.W, S.T + Start, S.Rt, S.T + Start + Length};
    case sdBottom:
      return {S.L + Start, S.B - S.W, S.L + Start + Length, S.B};
    default:
      return {S.L, S.T + Start, S.L + S.W, S.T + Start + Length};
  }
}

// Dots or dashes along the whole side, cut on the corner's diagonal where a neighbour of another
// colour meets it; a neighbour of the same colour takes the corner's marks as they fall.
void DrawMarkedSide(TElement& E, THtCanvas& G, const TBorderSide& S, const std::array<TSideBands, 4>& Bands) {
  const uint32_t color = Bands[S.Side].front().Color;
  TBandEnds ends;
  ends.fill(1);
  for (const int32_t neighbour : {(S.Side + 3) % 4, (S.Side + 1) % 4})
    if (!Bands[neighbour].empty() && Bands[neighbour].front().Color == color) ends[neighbour] = 0;
  const THtCanvasStateScope state(G);
  G.IntersectClip(*Band(E, S, 0, 1, ends, true));
  const bool horizontal = S.Side == sdTop || S.Side == sdBottom;
  const float shown = horizontal ? S.Wd() : S.H();
  const TBorderMarks marks = BorderMarks(S.Style, S.MarkedLength, S.W, S.MarkedFrom, S.MarkedFrom + shown);
  const THtBrush& brush = E.Document->Surface->GetBrush(AddOpacity(color, E.Style()->Opacity()));
  G.SetSmoothingMode(marks.Round);
  for (const TBorderMark& mark : marks.Marks) {
    const rtl::TRectF r = MarkRect(S, mark.Start - S.MarkedFrom, mark.Length);
    if (marks.Round)
      G.FillEllipse(brush, r.Left, r.Top, RW(r), RH(r));
    else
      G.FillRectangle(brush, r);
  }
}

void DrawSide(TElement& E, THtCanvas& G, THtPen& Pen, const TBorderSide& S,
              const std::array<TSideBands, 4>& Bands, bool Banded) {
  if (!S.SquareCorners()) {
    StrokeRoundedSide(E, G, Pen, S);
  } else if (DrawsInMarks(S.Style)) {
    DrawMarkedSide(E, G, S, Bands);
  } else if (S.W > 1 && (S.NeighbourHasWidth() || Banded)) {
    G.SetSmoothingMode(true);
    FillBands(E, G, S, Bands);
  } else {
    DrawMidLine(G, Pen, S);
  }
}

}  // namespace

namespace {

// Every side of Lines with a width in Widths, clockwise from the top, each in its own colour.
void DrawSides(TElement& E, THtCanvas& G, THtPen& Pen, const rtl::TRectF& R,
               const std::array<const THtBorderStyle*, 4>& Lines, const TBorderWidths& Widths) {
  const float opacity = E.Style()->Opacity();
  float reach = 0;
  for (const THtBorderStyle* line : Lines)
    reach = std::max({reach, line->Radius.GetFPixels(), line->Radius2.GetFPixels()});
  const rtl::TRectF C = ClipToCanvas(E, R, reach + *std::max_element(Widths.begin(), Widths.end()) + 1);
  std::array<TSideBands, 4> bands;
  for (int32_t i = sdTop; i <= sdLeft; ++i) {
    const THtBorderStyle& side = *Lines[i];
    // A side that draws nothing shares no corner.
    if (Widths[i] > 0 && side.Color != kBorderColorUnset && (side.Color >> 24) != 0)
      bands[i] = BorderBands(side.LineStyle, i, Widths[i], side.Color);
  }
  for (int32_t i = sdTop; i <= sdLeft; ++i) {
    if (Widths[i] <= 0) continue;
    const THtBorderStyle& side = *Lines[i];
    if (!PrepareSidePen(Pen, side, opacity)) continue;
    const THtBorderStyle& next = *Lines[(i + 1) % 4];
    const bool horizontal = i == sdTop || i == sdBottom;
    const TBorderSide S{static_cast<TSide>(i),
                        side.LineStyle,
                        C.Left,
                        C.Top,
                        C.Right,
                        C.Bottom,
                        Widths[i],
                        Widths[sdTop],
                        Widths[sdRight],
                        Widths[sdBottom],
                        Widths[sdLeft],
                        side.Radius.GetFPixels(),
                        side.Radius2.GetFPixels(),
                        next.Radius.GetFPixels(),
                        next.Radius2.GetFPixels(),
                        horizontal ? C.Left - R.Left : C.Top - R.Top,
                        horizontal ? RW(R) : RH(R)};
    // A line or a rounded stroke shows the outer band's shade.
    Pen.SetColor(AddOpacity(bands[i].front().Color, opacity));
    DrawSide(E, G, Pen, S, bands, DrawsInBands(side.LineStyle));
  }
}

}  // namespace

void DrawBorderSides(TElement& E, THtCanvas& G, THtPen& Pen, const rtl::TRectF& R, TShownSides Shown) {
  const TElementStyle& style = *E.Style();
  TBorderWidths widths = BorderWidths(style);
  if (!Shown.Left) widths[sdLeft] = 0;
  if (!Shown.Right) widths[sdRight] = 0;
  DrawSides(E, G, Pen, R,
            {&style.GetBorder(0), &style.GetBorder(1), &style.GetBorder(2), &style.GetBorder(3)}, widths);
}

void DrawRingSides(TElement& E, THtCanvas& G, THtPen& Pen, const rtl::TRectF& R, const THtBorderStyle& Line) {
  const float W = Line.FW();
  DrawSides(E, G, Pen, R, {&Line, &Line, &Line, &Line}, {W, W, W, W});
}

}  // namespace vexo
