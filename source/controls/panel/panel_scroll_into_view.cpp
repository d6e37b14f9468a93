// Scrolling an element, a rectangle or the selection into the view. Rectangles are in document
// pixels; DocOffsetX/Y (minus the scroll position in document pixels) place them in the view.
#include <algorithm>
#include <cmath>

#include "vexo/controls/panel/panel.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view/element/element.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/text/selection.h"
#include "vexo/view/text/text_element.h"

namespace vexo {
namespace {

// E's first box at its place in the document.
rtl::TRectF DocumentBox(TElement& E) {
  // An element broken over several lines has several boxes, and only the first one counts for
  // scrolling.
  const rtl::TRectF r = E.Rects(0);
  const float dx = E.RealLeft();
  const auto dy = static_cast<float>(rtl::Round(E.RealTop()));
  return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

// Cuts fractions toward zero on all four sides: 10.9 becomes 10 and -0.5 becomes 0.
rtl::TRect Truncated(const rtl::TRectF& R) {
  return {static_cast<int32_t>(R.Left), static_cast<int32_t>(R.Top), static_cast<int32_t>(R.Right),
          static_cast<int32_t>(R.Bottom)};
}

// The real rectangle of the line block holding character Pos of a text element.
rtl::TRectF CharLineBox(TTextElement& T, int32_t Pos) {
  const int32_t index = T.CharBlockIndex(Pos);
  // A position that no line block holds falls back to the box of the whole element.
  if (index < 0 || index >= T.LineBlocks.Count()) return DocumentBox(T);
  return T.LineBlocks.GetBlock(index)->RealRect();
}

}  // namespace

// Moves the view by the least that shows E, vertically only, and not at all when E already fits.
// The top is tested first, so a tall element that starts above the view is aligned by its top. At
// scale 2 with an offset of -100, a top of 90 lies at -10 and scrolls by -20; a bottom of 450 lies
// at 700, which in a client 600 high scrolls by 100. Needs a document and a non-null E.
void THtPanel::ScrollIntoView(TElement* E) {
  const rtl::TRectF r = DocumentBox(*E);
  const double scale = ScaleFactor();
  const float originY = FDoc->FDocOffsetY;
  if (originY + r.Top < 0)
    ScrollY(rtl::SaturatedRound(scale * (originY + r.Top)));
  else if ((originY + r.Bottom) * scale > ClientHeight())
    Scroll(0, rtl::SaturatedRound((originY + r.Bottom) * scale) - ClientHeight(), true);
}

void THtPanel::ScrollIntoTop(TElement* E) {
  const rtl::TRectF r = DocumentBox(*E);
  // The 10 are document pixels, taken off before scaling, so the gap left above the element grows
  // with the zoom: 20 device pixels at scale 2.
  Scroll(0, rtl::SaturatedRound((FDoc->FDocOffsetY + r.Top - 10) * ScaleFactor()), true);
}

// Half the control's height is device pixels: it is taken off after scaling, so that the element
// lands at the middle at any zoom.
void THtPanel::ScrollIntoCenter(TElement* E) {
  const rtl::TRectF r = DocumentBox(*E);
  Scroll(0, rtl::SaturatedRound((FDoc->FDocOffsetY + r.Top) * ScaleFactor()) - Height() / 2, true);
}

// Treats each axis on its own, with the near edge before the far one. The client size is divided
// by the scale to compare in document pixels, while the move itself is in device pixels: at scale
// 2 and offset 0, a right edge of 300 passes a 500 wide client's 250 and scrolls by 600 - 500 =
// 100.
void THtPanel::ScrollRectIntoView(const rtl::TRect& R) {
  const double scale = ScaleFactor();
  const float originY = FDoc->FDocOffsetY;
  if (originY + R.Top < 0)
    ScrollY(rtl::SaturatedRound((originY + R.Top) * scale));
  else if (originY + R.Bottom > ClientHeight() / scale)
    Scroll(0, rtl::SaturatedRound((originY + R.Bottom) * scale) - ClientHeight(), true);
  const float originX = FDoc->FDocOffsetX;
  if (originX + R.Left < 0)
    ScrollX(rtl::SaturatedRound((originX + R.Left) * scale));
  else if (originX + R.Right > ClientWidth() / scale)
    Scroll(rtl::SaturatedRound((originX + R.Right) * scale) - ClientWidth(), 0, true);
}

void THtPanel::ScrollSelectionIntoView() {
  const TDocSelection& selection = *FDoc->Selection;
  if (selection.Empty()) return;
  TElement* first = selection.RealStartElement();
  TElement* last = selection.RealEndElement();
  rtl::TRectF start;
  rtl::TPointF startPoint;
  if (auto* text = dynamic_cast<TTextElement*>(first)) {
    startPoint = text->CharPoint(selection.RealStartPos(), false);
    start = CharLineBox(*text, selection.RealStartPos());
  } else {
    start = DocumentBox(*first);
    startPoint = {start.Left, start.Top};
  }
  rtl::TRectF end;
  if (auto* text = dynamic_cast<TTextElement*>(last)) {
    const rtl::TPointF p = text->CharPoint(selection.RealEndPos(), true);
    // The end of a text selection is a box without width, one line high. The height is rounded up
    // because Truncated cuts fractions later: from a top of 100, a line of 18.4 ends at 119 and
    // not at 118.
    end = {p.X, p.Y, p.X, p.Y + std::ceil(text->LineHeight())};
  } else {
    end = DocumentBox(*last);
  }
  rtl::TRectF r{startPoint.X, startPoint.Y, end.Right, end.Bottom};
  // A selection over several lines can end further left than it starts. The right edge of the
  // starting line then stands in, so that the rectangle is not turned inside out: a start at 300,
  // an end at 40 and a line reaching 480 give 300 to 480.
  if (startPoint.X > end.Right) r.Right = start.Right;
  ScrollRectIntoView(Truncated(r));
}

void THtPanel::ScrollSelectionIntoCenter() {
  const TDocSelection& selection = *FDoc->Selection;
  if (selection.Empty()) return;
  // Text answers with the box of its line; any other element answers with an empty box at its page
  // position, so its height plays no part in the centring.
  const auto cornerOf = [](TElement* E, int32_t Pos) {
    if (auto* text = dynamic_cast<TTextElement*>(E)) return CharLineBox(*text, Pos);
    const auto x = static_cast<float>(E->PageX());
    const auto y = static_cast<float>(E->PageY());
    return rtl::TRectF{x, y, x, y};
  };
  const rtl::TRectF start = cornerOf(selection.RealStartElement(), selection.RealStartPos());
  const rtl::TRectF end = cornerOf(selection.RealEndElement(), selection.RealEndPos());
  // The minimum and maximum keep top above bottom even when the end lies higher on the page than
  // the start.
  const float top = std::min(start.Top, end.Bottom);
  const float bottom = std::max(start.Top, end.Bottom);
  // The middle is in document pixels relative to the view, and half the height comes off after
  // scaling. With an offset of -200 and a selection from 500 to 540 it is 320; at scale 1 in a
  // control 400 high the view moves by 120.
  const double middle = FDoc->FDocOffsetY + top + (bottom - top) / 2.0;
  Scroll(0, rtl::SaturatedRound(middle * ScaleFactor() - Height() / 2.0), true);
}

}  // namespace vexo
