// The box rectangles of a styled node and the margin, border and padding sums layout adds and
// subtracts.
#include "style/node/box_values.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/node/styled_html_node.h"

namespace vexo {

namespace {

// Margin, border and padding of one side in float pixels.
struct TBoxEdge {
  float Margin;
  float Border;
  float Padding;
};

// Takes the fractional pixel values. The Whole functions below read the integer ones, so sums from
// the two families can differ and should not be mixed.
TBoxEdge EdgeOf(const TBaseElementStyle& Style, TBoxSide Side) {
  return {Style.Margin[Side].GetFPixels(), Style.GetBorder(Side).FW(), Style.Padding[Side].GetFPixels()};
}

float EdgeInset(const TBoxEdge& Edge) {
  return Edge.Margin + Edge.Border + Edge.Padding;
}

int32_t WholeMargin(const TBaseElementStyle& Style, TBoxSide Side) {
  return Style.Margin[Side].GetPixels();
}

int32_t WholePadding(const TBaseElementStyle& Style, TBoxSide Side) {
  return Style.Padding[Side].GetPixels();
}

int32_t WholeBorder(const TBaseElementStyle& Style, TBoxSide Side) {
  return Style.GetBorder(Side).W();
}

}  // namespace

// OuterRect must be set before this runs, because the border box is cut from it. PaddingRect in
// turn builds on the BorderRect left here.
void TStyledHTMLNode::CalcRects() {
  const TBaseElementStyle& style = StyleOrDefault(this);
  const TBoxEdge top = EdgeOf(style, bsTop), right = EdgeOf(style, bsRight);
  const TBoxEdge bottom = EdgeOf(style, bsBottom), left = EdgeOf(style, bsLeft);
  // A table cell's border box is its whole cell: its margins are border spacing.
  BorderRect = OuterRect;
  if (style.Display() != dsTableCell) {
    BorderRect.Left += left.Margin;
    BorderRect.Top += top.Margin;
    BorderRect.Right -= right.Margin;
    BorderRect.Bottom -= bottom.Margin;
  }
  // With a calculated width of 200 and 10 of margin, 1 of border and 5 of padding on either side,
  // 168 remains before the scroll bar is taken off. A table cell's margins are subtracted here
  // too, although its BorderRect keeps them.
  InnerWidth = CalcWidth() - left.Margin - left.Border - left.Padding - right.Margin - right.Border -
               right.Padding - VScrollBarWidth();
  // Only the vertical scroll bar is considered, so nothing is taken off the height for one.
  InnerHeight =
      CalcHeight() - top.Margin - top.Border - top.Padding - bottom.Margin - bottom.Border - bottom.Padding;
}

// Worked out from OuterRect on each call rather than stored, so it follows OffsetRects without a
// new CalcRects. The scroll bar takes its room on the right.
rtl::TRectF TStyledHTMLNode::InnerRect() const {
  const TBaseElementStyle& style = StyleOrDefault(this);
  return {OuterRect.Left + EdgeInset(EdgeOf(style, bsLeft)), OuterRect.Top + EdgeInset(EdgeOf(style, bsTop)),
          OuterRect.Right - EdgeInset(EdgeOf(style, bsRight)) - VScrollBarWidth(),
          OuterRect.Bottom - EdgeInset(EdgeOf(style, bsBottom))};
}

// Starts from BorderRect and so needs CalcRects to have run; for a table cell it still includes
// the margins.
rtl::TRectF TStyledHTMLNode::PaddingRect() const {
  const TBaseElementStyle& style = StyleOrDefault(this);
  return {BorderRect.Left + style.GetBorder(bsLeft).FW(), BorderRect.Top + style.GetBorder(bsTop).FW(),
          BorderRect.Right - style.GetBorder(bsRight).FW(),
          BorderRect.Bottom - style.GetBorder(bsBottom).FW()};
}

// Both stored rectangles must move together, because InnerRect is derived from one and PaddingRect
// from the other. Sizes do not change, and children are not touched.
void TStyledHTMLNode::OffsetRects(float dx, float dy) {
  for (rtl::TRectF* r : {&OuterRect, &BorderRect}) {
    r->Left += dx;
    r->Right += dx;
    r->Top += dy;
    r->Bottom += dy;
  }
}

int32_t TStyledHTMLNode::GetPageX() const {
  // The parts are added as floats and rounded once, so their fractions are not lost separately:
  // 10.4 and 5.4 give 16, not 15.
  return rtl::SaturatedRound(InnerRect().Left + GetRealLeft());
}

int32_t TStyledHTMLNode::GetPageY() const {
  return rtl::SaturatedRound(InnerRect().Top + GetRealTop());
}

// Horizontal room between the padding box and the content: both paddings and the scroll bar. The
// sum saturates, so extreme style values cannot wrap round.
int32_t TStyledHTMLNode::InnerDeltaX() {
  if (IsText()) return 0;
  const TBaseElementStyle& style = StyleOrDefault(this);
  return rtl::SaturatedSum(
      {WholePadding(style, bsRight), WholePadding(style, bsLeft), rtl::SaturatedRound(VScrollBarWidth())});
}

int32_t TStyledHTMLNode::InnerDeltaY() {
  const TBaseElementStyle& style = StyleOrDefault(this);
  // Vertical padding of an inline box does not add to the height used here.
  if (IsText() || style.Display() == dsInline) return 0;
  return rtl::SaturatedSum({WholePadding(style, bsTop), WholePadding(style, bsBottom)});
}

// The counterpart of InnerDeltaX: margins and borders without the padding, so adding the two gives
// the whole horizontal extra of a box.
int32_t TStyledHTMLNode::OuterDeltaX() {
  if (IsText()) return 0;
  const TBaseElementStyle& style = StyleOrDefault(this);
  return rtl::SaturatedSum({WholeMargin(style, bsRight), WholeMargin(style, bsLeft),
                            WholeBorder(style, bsRight), WholeBorder(style, bsLeft)});
}

int32_t TStyledHTMLNode::OuterDeltaY() {
  const TBaseElementStyle& style = StyleOrDefault(this);
  // Vertical margins and borders of an inline box are left out, as InnerDeltaY leaves out its
  // padding.
  if (style.Display() == dsInline) return 0;
  return rtl::SaturatedSum({WholeMargin(style, bsTop), WholeMargin(style, bsBottom),
                            WholeBorder(style, bsTop), WholeBorder(style, bsBottom)});
}

// A float sum without rounding, whereas RightDelta adds whole pixels; the two sides of one box may
// thus differ by a fraction.
float TStyledHTMLNode::GetLeftDelta() const {
  const TBoxEdge left = EdgeOf(StyleOrDefault(this), bsLeft);
  return left.Border + left.Margin + left.Padding;
}

float TStyledHTMLNode::GetTopDelta() const {
  const TBoxEdge top = EdgeOf(StyleOrDefault(this), bsTop);
  return top.Border + top.Margin + top.Padding;
}

int32_t TStyledHTMLNode::RightDelta() const {
  const TBaseElementStyle& style = StyleOrDefault(this);
  return rtl::SaturatedSum(
      {WholeBorder(style, bsRight), WholeMargin(style, bsRight), WholePadding(style, bsRight)});
}

int32_t TStyledHTMLNode::TopBorder() const {
  return WholeBorder(StyleOrDefault(this), bsTop);
}

int32_t TStyledHTMLNode::BottomBorder() const {
  return WholeBorder(StyleOrDefault(this), bsBottom);
}

// Advances X in reading direction: from 10 by 3 it reaches 13 in left-to-right text and 7 in
// right-to-left text.
void TStyledHTMLNode::RTLInc(float& X, float Value) const {
  X = StyleOrDefault(this).Direction == cdRTL ? X - Value : X + Value;
}

}  // namespace vexo
