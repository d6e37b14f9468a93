// The background of an element: its colour (or the selection's), its image and its gradient,
// over its box or each of its lines.
#include <algorithm>
#include <cmath>
#include <optional>

#include "background_gradient.h"
#include "canvas_background.h"
#include "canvas_reach.h"
#include "decoration_geometry.h"
#include "vexo/core/base/colors.h"
#include "vexo/style/draw/canvas_state_scope.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/surface/surface.h"
#include "vexo/view/text/selection.h"
#include "vexo/win/system.h"

namespace vexo {

namespace {

bool PaintsColor(uint32_t Color) {
  return Color != kBackgroundColorUnset && (Color >> 24) != 0;
}

bool FullySelectedCell(TElement& E) {
  const THtDocument& doc = *E.Document;
  return E.Style()->Display() == dsTableCell && doc.Selection && !doc.HideSelection() &&
         doc.Selection->FullSelected(&E);
}

// The root, and the body standing in for it, paint the canvas's background.
bool PaintsCanvasBackground(TElement& E) {
  return &E == E.Document || BackgroundFillsCanvas(E);
}

// The canvas's painters and a layout root paint the whole canvas, however short they are.
bool PaintsWholeCanvas(TElement& E) {
  return PaintsCanvasBackground(E) || E.IsOwnContainer();
}

rtl::TRectF WholeCanvasRect(const THtDocument& Doc) {
  const float scale = Doc.Surface->ScaleFactor();
  const float viewWidth = std::ceil(RW(Doc.ViewPort) / scale - Doc.FDocOffsetX);
  const float viewHeight = std::ceil(RH(Doc.ViewPort) / scale - Doc.FDocOffsetY);
  return {-1, -1, std::max(Doc.CalcWidth(), viewWidth), std::max(Doc.CalcHeight(), viewHeight)};
}

// The background's box in surface coordinates.
rtl::TRectF BackgroundRect(TElement& E) {
  const THtDocument& doc = *E.Document;
  const bool wholeCanvas = PaintsWholeCanvas(E);
  rtl::TRectF R = wholeCanvas ? WholeCanvasRect(doc) : FirstLineSurfaceRect(E);
  if (doc.Paged && E.InFlow()) {
    if (wholeCanvas)
      R = {static_cast<float>(doc.PageMargins[3]), static_cast<float>(doc.PageMargins[0]),
           doc.CalcWidth() - static_cast<float>(doc.PageMargins[1]),
           doc.CalcHeight() - static_cast<float>(doc.PageMargins[2])};
    else
      R.Top = std::max(R.Top, PagedContentTop(doc));
  }
  return R;
}

// Square corners: the box is filled without smoothing, so its edges fall on whole pixels instead of
// half covering the pixels around them.
bool SquareCorners(const TElementStyle& Style) {
  return Style.MaxBorderRadiusX() == 0 && Style.MaxBorderRadiusY() == 0;
}

// One box of the background, R in surface coordinates before the borders: a rectangle where the
// corners are square, filled on the same whole pixels as a block's (the path's rectangle sits half
// a pixel up and left, for strokes), else the rounded region.
void FillColorBox(TElement& E, THtCanvas& G, const rtl::TRectF& R, const THtBrush& Brush) {
  TElementStyle& style = *E.Style();
  const rtl::TRectF shrunk = ClipToCanvas(E, InsetByBorders(R, BorderWidths(style), 0.5f), EdgeReach(E));
  if (SquareCorners(style))
    G.FillRectangle(Brush, shrunk);
  else
    G.FillPath(Brush, *E.CreateBackgroundRegion(shrunk, false));
}

void FillColor(TElement& E, THtCanvas& G, const rtl::TRectF& R, uint32_t Color) {
  const THtBrush& brush = E.Style()->CreateBGColorBrush(Color);
  std::optional<TSmoothingScope> smoothing;
  if (SquareCorners(*E.Style())) smoothing.emplace(G, false);
  if (!PaintsByLines(E)) {
    FillColorBox(E, G, R, brush);
    return;
  }
  const int32_t lines = E.EndLine() - E.StartLine();
  for (int32_t i = 0; i <= lines; ++i)
    if (HasBoxOnLine(E, i)) FillColorBox(E, G, ToSurface(E, E.Rects(i)), brush);
}

// A layer clipped to the padding or content box paints under that clip: the state saved in Scope
// brings the canvas back.
void ClipToLayerBox(TElement& E, THtCanvas& G, const TElementBackground& Layer,
                    std::optional<THtCanvasStateScope>& Scope) {
  if (Layer.BgClip == bcBorderBox || PaintsWholeCanvas(E) || PaintsByLines(E)) return;
  Scope.emplace(G);
  G.IntersectClip(ToSurface(E, Layer.BgClip == bcContentBox ? E.InnerRect() : E.PaddingRect()));
}

// Where the root's border box meets Area, at scale 1: the root is then in view and paints.
bool RootBoxMeets(const THtDocument& Doc, const rtl::TRect& Area) {
  rtl::TRectF box = Doc.BorderRect;
  ROffset(box, Doc.GetSurfaceLeft() + Doc.FDocOffsetX + static_cast<float>(Doc.CanvasViewPort.Left),
          Doc.GetSurfaceTop() + Doc.FDocOffsetY + static_cast<float>(Doc.CanvasViewPort.Top));
  return box.Left < static_cast<float>(Area.Right) && box.Right > static_cast<float>(Area.Left) &&
         box.Top < static_cast<float>(Area.Bottom) && box.Bottom > static_cast<float>(Area.Top);
}

// The whole canvas's rectangle starts a pixel above and left of the document and reaches the view's
// far edges; at scale 1, with the view unscaled over Area, it then covers Area.
bool WholeCanvasCovers(const THtDocument& Doc, const rtl::TRect& Area) {
  const rtl::TRect& view = Doc.CanvasViewPort;
  return Doc.Surface->ScaleFactor() == 1 && Doc.ViewPort == R2F(view) && view.Left <= Area.Left &&
         view.Top <= Area.Top && view.Right >= Area.Right && view.Bottom >= Area.Bottom &&
         Doc.FDocOffsetX <= 1 && Doc.FDocOffsetY <= 1;
}

}  // namespace

bool CanvasBackgroundCovers(THtDocument& Doc, const rtl::TRect& Area) {
  TElementStyle* style = Doc.Style();
  if (!style || style->Display() == dsNone || !style->BackgroundPresent() || FullySelectedCell(Doc))
    return false;
  const uint32_t color = style->Background().Color;
  const TBorderWidths borders = BorderWidths(*style);
  const bool opaque = color != kBackgroundColorUnset && (color >> 24) == 0xFF && style->Opacity() == 1;
  const bool plainBox = SquareCorners(*style) && !style->Transform && !Doc.MJoint &&
                        std::all_of(borders.begin(), borders.end(), [](float w) { return w == 0; });
  return opaque && plainBox && WholeCanvasCovers(Doc, Area) && RootBoxMeets(Doc, Area);
}

void DrawCanvasBackground(THtDocument& Doc) {
  if (Doc.Style()->Display() == dsNone) return;
  Doc.FillBackground();
  if (TElement* body = Doc.Body(); body && body != &Doc && BackgroundFillsCanvas(*body))
    body->FillBackground();
  Doc.CanvasBackgroundDrawn = true;
}

void TElement::FillBackground() {
  THtCanvas* G = DecorationCanvas(*this);
  if (!G || (Document->CanvasBackgroundDrawn && PaintsCanvasBackground(*this))) return;
  TElementStyle& style = *Style();
  const bool present = style.BackgroundPresent();
  const bool selectedCell = FullySelectedCell(*this);
  if (!present && !selectedCell && style.NoShadow()) return;
  if (!InView() || style.Opacity() == 0) return;
  // The shadow alone is drawn by DrawShadow.
  if (!present && !selectedCell) return;
  const rtl::TRectF R = BackgroundRect(*this);
  const uint32_t color = selectedCell ? win::GetSysColorArgb(win::COLOR_HIGHLIGHT) : style.Background().Color;
  TElementBackground& background = style.Background();
  if (PaintsColor(color)) {
    // The colour lies in the box of the bottom layer.
    std::optional<THtCanvasStateScope> clip;
    if (!selectedCell) ClipToLayerBox(*this, *G, background, clip);
    FillColor(*this, *G, R, color);
  }
  if (!present) return;
  // The bottom layer first: the first one listed paints on top.
  for (int32_t i = background.LayerCount() - 1; i >= 0; --i) {
    TElementBackground& layer = background.Layer(i);
    std::optional<THtCanvasStateScope> clip;
    ClipToLayerBox(*this, *G, layer, clip);
    if (!layer.Image.empty()) FillBackgroundImage(R, style, layer, false);
    if (!layer.Gradient.Colors.empty()) FillBackgroundGradient(*this, *G, R, layer.Gradient);
  }
}

}  // namespace vexo
