// DrawBorder: the page-break marks of the unpaged view, then the border as one stroke when its
// sides agree, else side by side; an inline element's border follows its lines.
#include <algorithm>
#include <optional>

#include "border_bands.h"
#include "border_dashes.h"
#include "border_sides.h"
#include "canvas_reach.h"
#include "decoration_geometry.h"
#include "vexo/core/base/colors.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/surface/surface.h"

namespace vexo {

namespace {

constexpr uint32_t kPageBreakColor = 0xFF909090;
// The mark runs across any page the view can show.
constexpr float kPageBreakEnd = 10000;

void DrawPageBreakMarks(TElement& E, THtCanvas& G) {
  const THtDocument& doc = *E.Document;
  if (doc.Paged || !doc.ShowPageBreaks) return;
  const TElementStyle& style = *E.Style();
  const rtl::TRectF outer = ToSurface(E, E.OuterRect);
  const bool before = style.PageBreakBefore == pbAlways;
  if (!before && style.PageBreakAfter != pbAlways) return;
  THtPen& pen = E.Document->Surface->GetPen(kPageBreakColor);
  pen.SetPenStyle(hpsDash);
  if (before)
    G.DrawLine(pen, 0.5f, outer.Top - 1, kPageBreakEnd, outer.Top);
  else
    G.DrawLine(pen, 0.5f, outer.Bottom + 1, kPageBreakEnd, outer.Bottom);
}

bool NothingToDraw(const TElementStyle& Style) {
  if (!Style.BorderPresent() || Style.Opacity() == 0) return true;
  const uint32_t color = Style.GetBorder(0).Color;
  return Style.BorderOneStyle() && (color == kBorderColorUnset || (color >> 24) == 0);
}

// One stroke for the whole border when all sides and corners agree; false when they do not.
bool DrawUniformBorder(TElement& E, THtCanvas& G, THtPen& Pen, const rtl::TRectF& Box) {
  const TElementStyle& style = *E.Style();
  if (!style.BorderOneStyle()) return false;
  const THtBorderStyle& top = style.GetBorder(0);
  // Shaded and divided styles differ from side to side.
  if (DrawsInBands(top.LineStyle)) return false;
  const float rx = top.Radius.GetFPixels();
  const float ry = top.Radius2.GetFPixels();
  const int32_t wholeX = rtl::SaturatedRound(rx);
  const int32_t wholeY = rtl::SaturatedRound(ry);
  if (!style.BorderOneRadius(wholeX, wholeY)) return false;
  // Square dots and dashes are laid out side by side, a mark at each corner.
  if (wholeX == 0 && wholeY == 0 && DrawsInMarks(top.LineStyle)) return false;
  if (!PrepareSidePen(Pen, top, style.Opacity())) return true;
  const rtl::TRectF R = ClipToCanvas(E, Box, EdgeReach(E));
  const float w = RW(R);
  const float h = RH(R);
  if (wholeX == 0 && wholeY == 0)
    G.DrawRectangle(Pen, R);
  else if (rtl::SaturatedRound(std::max(h, w)) > rtl::SaturatedRound(2.0 * rx))
    G.RoundRect(Pen, R, rx, ry);
  else
    G.DrawEllipse(Pen, R.Left, R.Top, w, h);
  return true;
}

// Each line's rectangle bordered on its own: the left side only on the first line, the right side
// only on the last.
void DrawLineBorders(TElement& E, THtCanvas& G, THtPen& Pen) {
  const int32_t last = E.EndLine() - E.StartLine();
  for (int32_t i = 0; i <= last; ++i)
    if (HasBoxOnLine(E, i))
      DrawBorderSides(E, G, Pen, ToSurface(E, E.Rects(i)), TShownSides{i == 0, i == last});
}

}  // namespace

bool PrepareSidePen(THtPen& Pen, const THtBorderStyle& Side, float Opacity) {
  if (Side.Color == kBorderColorUnset || (Side.Color >> 24) == 0) return false;
  Pen.SetColor(AddOpacity(Side.Color, Opacity));
  Pen.SetWidth(Side.FW());
  switch (Side.LineStyle) {
    case lsDotted:
      Pen.SetPenStyle(hpsDot);
      break;
    case lsDashed:
      Pen.SetPenStyle(hpsDash);
      break;
    default:
      Pen.SetPenStyle(hpsSolid);
      break;
  }
  return true;
}

void TElement::DrawBorder() {
  THtCanvas* G = DecorationCanvas(*this);
  if (!G) return;
  DrawPageBreakMarks(*this, *G);
  const TElementStyle& style = *Style();
  if (NothingToDraw(style)) return;
  THtPen& pen = Document->Pen();
  pen.SetAlignInset(true);
  pen.SetLineJoin(ljMiter);
  const bool square = style.MaxBorderRadiusX() == 0 && style.MaxBorderRadiusY() == 0;
  if (PaintsByLines(*this) && StartLine() != EndLine()) {
    std::optional<TSmoothingScope> smoothing;
    if (square) smoothing.emplace(*G, false);
    DrawLineBorders(*this, *G, pen);
    return;
  }
  rtl::TRectF R = FirstLineSurfaceRect(*this);
  if (Document->Paged && InFlow() && !IsRunning()) {
    R.Top = std::max(R.Top, PagedContentTop(*Document));
    R.Bottom = std::min(R.Bottom, Document->PageBottom());
  }
  std::optional<TSmoothingScope> smoothing;
  if (square) smoothing.emplace(*G, false);
  if (!DrawUniformBorder(*this, *G, pen, R)) DrawBorderSides(*this, *G, pen, R, TShownSides{});
}

}  // namespace vexo
