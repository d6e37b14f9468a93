#include "outline.h"

#include <vector>

#include "border_bands.h"
#include "border_dashes.h"
#include "border_sides.h"
#include "decoration_geometry.h"
#include "vexo/core/base/colors.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/surface/surface.h"
#include "view/layout/box_clip.h"
#include "view/layout/layout_elements.h"

namespace vexo {

namespace {

rtl::TRectF Inflated(const rtl::TRectF& R, float By) {
  return {R.Left - By, R.Top - By, R.Right + By, R.Bottom + By};
}

// The band between the fractions From and To of the ring's width W on Side of Outer; the top and
// bottom bands run across the corners, the left and right ones between them.
rtl::TRectF RingBand(const rtl::TRectF& Outer, int32_t Side, float W, float From, float To) {
  const float f = From * W, t = To * W;
  switch (Side) {
    case 0:
      return {Outer.Left + f, Outer.Top + f, Outer.Right - f, Outer.Top + t};
    case 1:
      return {Outer.Right - t, Outer.Top + t, Outer.Right - f, Outer.Bottom - t};
    case 2:
      return {Outer.Left + f, Outer.Bottom - t, Outer.Right - f, Outer.Bottom - f};
    default:
      return {Outer.Left + f, Outer.Top + t, Outer.Left + t, Outer.Bottom - t};
  }
}

void FillRing(TElement& E, THtCanvas& G, const rtl::TRectF& Outer, const THtBorderStyle& Line,
              float Opacity) {
  const float W = Line.FW();
  for (int32_t side = 0; side < 4; ++side)
    for (const TBorderBand& band : BorderBands(Line.LineStyle, side, W, Line.Color)) {
      const rtl::TRectF r = RingBand(Outer, side, W, band.From, band.To);
      if (r.Right > r.Left && r.Bottom > r.Top)
        G.FillRectangle(E.Document->Surface->GetBrush(AddOpacity(band.Color, Opacity)), r);
    }
}

bool HasOutline(const TElementStyle& Style) {
  const TElementOutline* outline = Style.Outline.get();
  if (!outline || outline->Line.LineStyle == lsNone || outline->Line.LineStyle == lsHidden) return false;
  // A row's or row group's box spans its table's container rather than its cells: no outline.
  const TDisplayStyle display = Style.Display();
  return display != dsTableRow && display != dsTableRowGroup;
}

// The canvas state E paints under is the scene's own: no transform and no clip of E or an
// ancestor, so E's outline can be drawn once the layer is done.
bool PaintsUnderSceneState(const TElement& E) {
  if (E.MJoint) return false;
  for (const TElement* up = E.Parent(); up; up = up->Parent()) {
    const TElementStyle* style = up->Style();
    if (up->MJoint || !style) return false;
    if (ClipsOverflow(style->OverflowX) || ClipsOverflow(style->OverflowY) || StyleClipRect(*up))
      return false;
  }
  return true;
}

void DrawOutlineNow(TElement& E) {
  const TElementStyle& style = *E.Style();
  const TElementOutline* outline = style.Outline.get();
  THtBorderStyle line = outline->Line;
  if (line.Color == kBorderColorUnset) line.Color = style.TextColor();
  const float W = line.FW();
  THtCanvas* G = DecorationCanvas(E);
  if (!G || W <= 0 || style.Opacity() == 0 || (line.Color >> 24) == 0) return;
  const rtl::TRectF outer = Inflated(FirstLineSurfaceRect(E), outline->Offset.GetFPixels() + W);
  const TSmoothingScope smoothing(*G, false);
  if (DrawsInBands(line.LineStyle)) {
    FillRing(E, *G, outer, line, style.Opacity());
    return;
  }
  THtPen& pen = E.Document->Pen();
  pen.SetAlignInset(true);
  pen.SetLineJoin(ljMiter);
  if (DrawsInMarks(line.LineStyle)) {
    DrawRingSides(E, *G, pen, outer, line);
    return;
  }
  if (!PrepareSidePen(pen, line, style.Opacity())) return;
  G->DrawRectangle(pen, outer);
}

}  // namespace

void DrawOutline(TElement& E) {
  if (!HasOutline(*E.Style())) return;
  if (std::vector<TElement*>* pending = E.Document->PendingOutlines; pending && PaintsUnderSceneState(E))
    pending->push_back(&E);
  else
    DrawOutlineNow(E);
}

TLayerOutlines::TLayerOutlines(THtDocument& Doc) : fDoc(Doc) {
  fDoc.PendingOutlines = &fPending;
}

TLayerOutlines::~TLayerOutlines() {
  fDoc.PendingOutlines = nullptr;
}

void TLayerOutlines::Draw() {
  fDoc.PendingOutlines = nullptr;
  for (TElement* E : fPending)
    DrawOutlineNow(*E);
  fPending.clear();
}

}  // namespace vexo
