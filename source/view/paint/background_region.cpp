// The two shapes every rounded decoration of an element is drawn through: the background region and
// the border path; the rectangle helpers the decorations share; the element's drawing rectangle.
#include <algorithm>

#include "decoration_geometry.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/surface/surface.h"

namespace vexo {

// The result is indexed by side, 0 top, 1 right, 2 bottom, 3 left, the order InsetByBorders reads
// it in.
TBorderWidths BorderWidths(const TBaseElementStyle& Style) {
  return {Style.GetBorder(0).FW(), Style.GetBorder(1).FW(), Style.GetBorder(2).FW(), Style.GetBorder(3).FW()};
}

// Part is the share of each width taken off: 0 keeps R, 0.5 gives the line midway through the
// border, 1 its inner edge. With Left 10 and a left border of 4, a Part of 0.5 gives Left 12.
// Nothing is clamped, so borders wider than the box leave Right below Left.
rtl::TRectF InsetByBorders(const rtl::TRectF& R, const TBorderWidths& W, float Part) {
  return {R.Left + W[3] * Part, R.Top + W[0] * Part, R.Right - W[1] * Part, R.Bottom - W[2] * Part};
}

rtl::TRectF ToSurface(const TElement& E, const rtl::TRectF& R) {
  rtl::TRectF moved = R;
  ROffset(moved, E.GetSurfaceLeft(), E.GetSurfaceTop());
  return moved;
}

bool PaintsByLines(const TElement& E) {
  return E.Style()->Display() == dsInline && E.LineBlocks.Count() > 0;
}

// A rectangle with Right below Left means the element has no box on that line; one of zero width
// still counts, so its borders are drawn.
bool HasBoxOnLine(TElement& E, int32_t Line) {
  const rtl::TRectF R = E.Rects(Line);
  return R.Left <= R.Right;
}

rtl::TRectF FirstLineSurfaceRect(TElement& E) {
  return ToSurface(E, PaintsByLines(E) ? E.Rects(0) : E.BorderRect);
}

// True only for the body, when the root has no background of its own to show. ImageArea then
// widens the image's area to the whole document.
bool BackgroundFillsCanvas(const TElement& E) {
  const THtDocument& doc = *E.Document;
  if (&E != doc.Body()) return false;
  const TBaseElementStyle* root = doc.BaseStyle();
  if (!root || !root->BackgroundPresent()) return true;
  // The root's style carries the body's colour when it has none of its own.
  const TElementBackground& own = *root->fBackground;
  // An image or gradient on the root, or a colour that differs from the body's, keeps the body's
  // background to its own box.
  const TBaseElementStyle* body = E.BaseStyle();
  return own.Image.empty() && own.Gradient.Colors.empty() && body && body->fBackground &&
         own.Color == body->fBackground->Color;
}

float PagedContentTop(const THtDocument& Doc) {
  const TElementStyle* style = Doc.Style();
  return static_cast<float>(Doc.PageMargins[0]) + (style ? style->Padding[0].GetFPixels() : 0);
}

// A non-null result also tells the caller that the document, its surface and the element's style
// exist, so they can be used without further checks. The surface keeps ownership of the canvas.
THtCanvas* DecorationCanvas(const TElement& E) {
  if (!E.Document || !E.Document->Surface || !E.Style()) return nullptr;
  return E.Document->Surface->G.get();
}

// The path class comes from the document's canvas class, so that the path suits the canvas it is
// drawn on. E.Document must not be null. With winding fill, parts of the outline that overlap in
// the same direction stay filled.
std::unique_ptr<THtPath> NewDecorationPath(const TElement& E, bool ForClip) {
  std::unique_ptr<THtPath> path(E.Document->CanvasClass()->PathClass()->Create(ForClip));
  path->SetFillModeWinding(true);
  return path;
}

namespace {

// One corner of the region: circular, its radius the side's horizontal one, at most the height.
float RegionCornerRadius(const TElementStyle& Style, int32_t Side, float Height) {
  return std::min(Height, Style.GetBorder(Side).Radius.GetFPixels());
}

// Runs clockwise from the top edge, each line ending where the next arc starts. A corner of radius
// 0 gets no arc, and its two lines meet in the corner point.
void AddCircularCorners(THtPath& Path, const TElementStyle& Style, const rtl::TRectF& R) {
  const float h = RH(R);
  const float tl = RegionCornerRadius(Style, 0, h);
  const float tr = RegionCornerRadius(Style, 1, h);
  const float br = RegionCornerRadius(Style, 2, h);
  const float bl = RegionCornerRadius(Style, 3, h);
  Path.AddLine(R.Left + tl, R.Top, R.Right - tr, R.Top);
  // Angles are in degrees, clockwise from the right. With Right 100, Top 0 and tr 10, the arc's
  // box is 20 by 20 at (80, 0); the arc runs from (90, 0) to (100, 10), where the right edge
  // begins.
  if (tr > 0) Path.AddArc(R.Right - 2 * tr, R.Top, 2 * tr, 2 * tr, 270, 90, 1);
  Path.AddLine(R.Right, R.Top + tr, R.Right, R.Bottom - br);
  if (br > 0) Path.AddArc(R.Right - 2 * br, R.Bottom - 2 * br, 2 * br, 2 * br, 0, 90, 1);
  Path.AddLine(R.Right - br, R.Bottom, R.Left + bl, R.Bottom);
  if (bl > 0) Path.AddArc(R.Left, R.Bottom - 2 * bl, 2 * bl, 2 * bl, 90, 90, 1);
  Path.AddLine(R.Left, R.Bottom - bl, R.Left, R.Top + tl);
  if (tl > 0) Path.AddArc(R.Left, R.Top, 2 * tl, 2 * tl, 180, 90, 1);
  Path.CloseFigure();
}

struct TCornerRadii {
  float A = 0;  // horizontal
  float B = 0;  // vertical
};

// Unlike RegionCornerRadius, this keeps both radii and does not limit them to the box.
TCornerRadii BorderCornerRadii(const TElementStyle& Style, int32_t Side) {
  const THtBorderStyle& side = Style.GetBorder(Side);
  return {side.Radius.GetFPixels(), side.Radius2.GetFPixels()};
}

void AddEllipticCorners(THtPath& Path, const TElementStyle& Style, const rtl::TRectF& Box) {
  // The right and bottom edges lie one pixel inside Box: a box from 0 to 100 is outlined from 0 to
  // 99.
  const rtl::TRectF R{Box.Left, Box.Top, Box.Right - 1, Box.Bottom - 1};
  const TCornerRadii tl = BorderCornerRadii(Style, 0);
  const TCornerRadii tr = BorderCornerRadii(Style, 1);
  const TCornerRadii br = BorderCornerRadii(Style, 2);
  const TCornerRadii bl = BorderCornerRadii(Style, 3);
  auto arc = [&Path](const TCornerRadii& c, float x, float y, float StartAngle) {
    // Both radii must be positive for a curve; if either is 0, the corner gets no arc.
    if (c.A > 0 && c.B > 0) Path.AddArc(x, y, 2 * c.A, 2 * c.B, StartAngle, 90, 1);
  };
  Path.AddLine(R.Left + tl.A, R.Top, R.Right - tr.A, R.Top);
  arc(tr, R.Right - 2 * tr.A, R.Top, 270);
  Path.AddLine(R.Right, R.Top + tr.B, R.Right, R.Bottom - br.B);
  arc(br, R.Right - 2 * br.A, R.Bottom - 2 * br.B, 360);
  Path.AddLine(R.Right - br.A, R.Bottom, R.Left + bl.A, R.Bottom);
  arc(bl, R.Left, R.Bottom - 2 * bl.B, 90);
  Path.AddLine(R.Left, R.Bottom - bl.B, R.Left, R.Top + tl.B);
  // With positive radii this arc ends at the point where the top edge began, so the outline meets
  // itself.
  arc(tl, R.Left, R.Top, 180);
}

}  // namespace

std::unique_ptr<THtPath> TElement::CreateBackgroundRegion(const rtl::TRectF& R, bool ForClip) {
  std::unique_ptr<THtPath> path = NewDecorationPath(*this, ForClip);
  const float w = RW(R);
  const float h = RH(R);
  // An empty or inverted R gives a path without figures; written as a negation, the test also
  // catches sizes that are not numbers.
  if (!(w > 0 && h > 0)) return path;
  const TElementStyle& style = *Style();
  const int32_t rx = style.MaxBorderRadiusX();
  const int32_t ry = style.MaxBorderRadiusY();
  if (rx == 0 && ry == 0) {
    path->AddRectangle(R);
  } else if (style.BorderOneRadius(rx, ry)) {
    // A common radius of half the larger side or more leaves no straight edge: an ellipse.
    if (rtl::SaturatedRound(std::max(w, h)) > rtl::SaturatedRound(2.0 * style.MaxBorderRadius())) {
      // With a radius of 20, a box of 100 by 40 comes here, since 100 is more than 40; one of 40
      // by 40 does not and becomes an ellipse.
      path->AddRoundRect(R, static_cast<float>(rx), static_cast<float>(ry));
    } else {
      // The sweep stops one degree short of a full turn, and CloseFigure bridges the rest.
      path->AddArc(R.Left, R.Top, w, h, 0, 359, 1);
      path->CloseFigure();
    }
  } else {
    AddCircularCorners(*path, style, R);
  }
  return path;
}

// Takes the same three cases as the background region, but does not test R's size and has no
// ellipse case. Differing corners keep separate horizontal and vertical radii here, where the
// region makes them circular.
std::unique_ptr<THtPath> TElement::CreateBorderPath(const rtl::TRectF& R) {
  std::unique_ptr<THtPath> path = NewDecorationPath(*this, false);
  const TElementStyle& style = *Style();
  // The top side's radii stand for all corners once BorderOneRadius has confirmed that they agree;
  // whole pixels decide that, fractional ones are drawn.
  const THtBorderStyle& top = style.GetBorder(0);
  if (style.MaxBorderRadiusX() == 0 && style.MaxBorderRadiusY() == 0)
    path->AddRectangle(R);
  else if (style.BorderOneRadius(top.Radius.GetPixels(), top.Radius2.GetPixels()))
    path->AddRoundRect(R, top.Radius.GetFPixels(), top.Radius2.GetFPixels());
  else
    AddEllipticCorners(*path, style, R);
  return path;
}

// The view port in whole pixels, or a default rectangle without a document. Saturated rounding
// holds coordinates too large for an integer at its limits.
rtl::TRect TElement::GetDrawRect() {
  if (!Document) return {};
  const rtl::TRectF& view = Document->ViewPort;
  return {rtl::SaturatedRound(view.Left), rtl::SaturatedRound(view.Top), rtl::SaturatedRound(view.Right),
          rtl::SaturatedRound(view.Bottom)};
}

}  // namespace vexo
