// What the designer shows over the document: the selection rectangle with its resize balls, the
// grid line of a cell without a top border, and the size label while the user resizes an element.
#include <algorithm>

#include "vexo/core/base/colors.h"
#include "vexo/core/base/geometry.h"
#include "vexo/rtl/formatfloat.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/font.h"
#include "vexo/style/draw/pen.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/input/hit_test.h"
#include "vexo/view/surface/surface.h"
#include "view/paint/decoration_geometry.h"

namespace vexo {

namespace {

constexpr uint32_t kBallColor = 0xFFAAAAFE;
constexpr int32_t kBallRadius = 5;
constexpr uint32_t kBallOutline = 0xFF9090FF;
constexpr uint32_t kBallFill = 0xFFFFFFFF;
constexpr uint32_t kGridColor = 0x90EEEEFF;
constexpr uint32_t kLabelFill = 0xE0EEEEEE;
constexpr uint32_t kLabelText = 0xFF4040F0;
// An alpha byte alone, 15 of 255, to be joined to a colour whose own alpha has been masked off.
constexpr uint32_t kSelectionFillAlpha = 0x0F000000;

rtl::TRectF ToFloat(const rtl::TRect& R) {
  return {static_cast<float>(R.Left), static_cast<float>(R.Top), static_cast<float>(R.Right),
          static_cast<float>(R.Bottom)};
}

// Only the top and bottom handles size an element vertically alone.
bool SizesVertically(TSizingPointType Handle) {
  return Handle == spMT || Handle == spMB;
}

// At most one decimal, and none for whole values: 120 gives "120 px".
String Pixels(float Value) {
  return rtl::FormatFloat(u"0.#", Value) + u" px";
}

// The nearest table above a cell; null when none.
const TElement* TableOf(const TElement& Cell) {
  // Starts at the parent and stops at the first table, so a cell of a nested table is measured
  // against the inner one. Ancestors without a style are passed over.
  for (const TElement* up = Cell.Parent(); up; up = up->Parent())
    if (up->Style() && up->Style()->Display() == dsTable) return up;
  return nullptr;
}

// The label's text for E resized by Handle.
String SizeLabel(TElement& E, const rtl::TRectF& Border, TSizingPointType Handle) {
  // A cell shows its laid-out width whatever the handle: 150 pixels in a table 600 wide gives
  // "25%" when its width is set in percent. Other elements show the size the user has dragged to,
  // or the rounded border box while there is none.
  const TElementStyle& style = *E.Style();
  if (style.Display() == dsTableCell) {
    const TElement* table = TableOf(E);
    const float tableWidth = table ? RW(table->BorderRect) : 0;
    // A table of no width has no share to show: the pixels instead.
    if (style.Width.MUnit() == muPercent && tableWidth > 0)
      return rtl::FormatFloat(u"0.#", RW(Border) / tableWidth * 100) + u"%";
    return Pixels(static_cast<float>(rtl::SaturatedRound(RW(Border))));
  }
  if (SizesVertically(Handle))
    return Pixels(E.UserHeight() > 0 ? E.UserHeight() : static_cast<float>(rtl::SaturatedRound(RH(Border))));
  return Pixels(E.UserWidth() > 0 ? E.UserWidth() : static_cast<float>(rtl::SaturatedRound(RW(Border))));
}

}  // namespace

// The rectangle the selection is drawn around, in whole pixels: the laid-out box, or the first
// line's for an inline element. During a resize the edge under the handle follows the user's size
// while the opposite edge stays put.
rtl::TRect TElement::GetDesignerRect() {
  const rtl::TRectF box = Style() && Style()->Display() == dsInline ? Rects(0) : OuterRect;
  rtl::TRect R{rtl::SaturatedRound(box.Left), rtl::SaturatedRound(box.Top), rtl::SaturatedRound(box.Right),
               rtl::SaturatedRound(box.Bottom)};
  if (!Document || Document->SizingElement != this) return R;
  const TSizingPointType handle = Document->SizingHandle;
  const auto userWidth = rtl::SaturatedRound(UserWidth());
  const auto userHeight = rtl::SaturatedRound(UserHeight());
  // A size of zero or less means the user has set none, and the laid-out edges stay. With edges at
  // 100 and 300 and a user width of 250, a handle on the left moves Left to 50, one on the right
  // moves Right to 350.
  if (UserWidth() > 0) {
    if (HandleMovesLeft(handle)) R.Left = R.Right - userWidth;
    if (HandleMovesRight(handle)) R.Right = R.Left + userWidth;
  }
  if (UserHeight() > 0) {
    if (HandleMovesTop(handle)) R.Top = R.Bottom - userHeight;
    if (HandleMovesBottom(handle)) R.Bottom = R.Top + userHeight;
  }
  return R;
}

// Paints the tint, then the outline, then the balls, so that the balls lie on top. The box comes
// from GetDesignerRect and so follows a resize in progress.
void TElement::DrawDesignerSelection() {
  THtCanvas* G = DecorationCanvas(*this);
  if (!G) return;
  const uint32_t color = Document->DesignerSelectionColor();
  // A fully transparent colour turns the marks off. This must be tested here, because the outline
  // below forces its alpha to full.
  if ((color >> 24) == 0) return;
  const TElementStyle& style = *Style();
  TSurface& surface = *Document->Surface;
  const rtl::TRectF R = ToSurface(*this, ToFloat(GetDesignerRect()));
  // Only elements that cannot be resized are tinted. The fill keeps one pixel inside the outline,
  // hence the need for more than 2 pixels each way.
  if (style.Resize == erNone && RW(R) > 2 && RH(R) > 2)
    G->FillRectangle(surface.GetBrush((color & 0x00FFFFFF) | kSelectionFillAlpha), R.Left + 1, R.Top + 1,
                     RW(R) - 2, RH(R) - 2);
  // Lasts until the function returns, so the balls are drawn without smoothing too.
  const TSmoothingScope smoothing(*G, false);
  THtPen& pen = surface.GetPen(color | 0xFF000000);
  pen.SetWidth(1);
  pen.SetPenStyle(hpsSolid);
  G->DrawRectangle(pen, R);
  // Cells get the outline but no balls, whatever their Resize value.
  if (style.Resize == erNone || style.Display() == dsTableCell || !Document->EnableResize()) return;
  // An image kept in proportion offers its corners alone, as a handle on an edge would change one
  // dimension by itself. If it resizes in one direction only, it therefore shows no balls.
  const bool edges = !(Tag() == u"img" && Document->ProportionalImageResize());
  const float midX = (R.Left + R.Right) / 2;
  const float midY = (R.Top + R.Bottom) / 2;
  const bool both = style.Resize == erBoth;
  if (edges && (both || style.Resize == erHorizontal)) {
    DrawBall(R.Left, midY, kBallRadius, kBallColor, shWindows);
    DrawBall(R.Right, midY, kBallRadius, kBallColor, shWindows);
  }
  if (edges && (both || style.Resize == erVertical)) {
    DrawBall(midX, R.Top, kBallRadius, kBallColor, shWindows);
    DrawBall(midX, R.Bottom, kBallRadius, kBallColor, shWindows);
  }
  if (both) {
    // Corner balls sit one pixel inwards on both axes, unlike those on the edges.
    DrawBall(R.Left + 1, R.Top + 1, kBallRadius, kBallColor, shWindows);
    DrawBall(R.Right - 1, R.Top + 1, kBallRadius, kBallColor, shWindows);
    DrawBall(R.Left + 1, R.Bottom - 1, kBallRadius, kBallColor, shWindows);
    DrawBall(R.Right - 1, R.Bottom - 1, kBallRadius, kBallColor, shWindows);
  }
}

// Draws one ball centred near x, y. Color is used by the shiOS style; the other style has a fixed
// fill and outline.
void TElement::DrawBall(float x, float y, int32_t Radius, uint32_t Color, THtSelectHandleStyle Style) {
  THtCanvas* G = DecorationCanvas(*this);
  if (!G) return;
  TSurface& surface = *Document->Surface;
  const auto r = static_cast<float>(Radius);
  if (Style == shiOS) {
    G->FillEllipse(surface.GetBrush(Color), x - r, y - r, 2 * r, 2 * r);
    // The highlight fills the upper left of the ball and ends at its centre: with a radius of 5 it
    // is 3.5 wide and starts at x - 3.5.
    const float shine = r / 2 + 1;
    G->FillEllipse(surface.GetBrush(Lighter(Color, 60)), x - r / 2 - 1, y - r / 2 - 1, shine, shine);
    return;
  }
  G->FillEllipse(surface.GetBrush(kBallFill), x - r, y - r, 2 * r - 1, 2 * r - 1);
  THtPen& pen = surface.GetPen(kBallOutline);
  pen.SetWidth(2);
  G->DrawEllipse(pen, x - r, y - r, 2 * r - 1, 2 * r - 1);
}

// Nothing here tests for a cell or its borders: the caller decides which elements get the grid
// line.
void TElement::DrawDesignerBorder() {
  THtCanvas* G = DecorationCanvas(*this);
  if (!G) return;
  rtl::TRectF R = ToSurface(*this, BorderRect);
  // Half a pixel outwards puts the one-pixel line just outside the box: a left edge at 10 gives a
  // line centred on 9.5, covering 9 to 10.
  R = {R.Left - 0.5f, R.Top - 0.5f, R.Right + 0.5f, R.Bottom + 0.5f};
  THtPen& pen = Document->Surface->GetPen(kGridColor);
  pen.SetWidth(1);
  G->DrawRectangle(pen, R);
}

void THtDocument::ShowSizingElementWidth() {
  TElement* E = SizingElement;
  // No element being resized means no canvas, and so no label.
  THtCanvas* G = E ? DecorationCanvas(*E) : nullptr;
  if (!G) return;
  constexpr float kWidth = 70;
  constexpr float kHeight = 18;
  const rtl::TRectF border = ToSurface(*E, E->BorderRect);
  const bool vertical = SizesVertically(SizingHandle);
  // A vertical resize puts the label inside the box at its bottom left, any other beyond the top
  // right corner. Being 18 high and starting 20 above the edge, it ends 2 pixels short of it.
  rtl::TRectF label = vertical ? MakeRectF(border.Left + 5, border.Bottom - 20, kWidth, kHeight)
                               : MakeRectF(border.Right, border.Top - 20, kWidth, kHeight);
  // Near the surface's top the label is held at 0: a box whose top is at 12 would put it at -8.
  if (label.Top < 0) label = MakeRectF(label.Left, 0, kWidth, kHeight);
  const String text = SizeLabel(*E, border, SizingHandle);
  G->SetSmoothingMode(true);
  // The background reaches 5 pixels further left and up than the text's rectangle, which pads the
  // text on those sides.
  G->FillRoundRect(Surface->GetBrush(kLabelFill), {label.Left - 5, label.Top - 5, label.Right, label.Bottom},
                   10, 10);
  THtFont* font = CanvasClass()->GetFont(u"Arial", 13, {}, Surface->ScaleFactor());
  // Without a font the label's background stays, with no text on it.
  if (!font) return;
  font->SetColor(kLabelText, 1, kLabelText);
  G->DrawString(text, label, *font, 1, -1, false, false);
}

}  // namespace vexo
