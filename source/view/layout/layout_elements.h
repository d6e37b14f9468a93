// What the layout steps ask of the elements they walk: the container as an element, its style or the
// defaults, the kinds of box the line layout places and the white-space rules that wrap.
#pragma once

#include <algorithm>

#include "style/node/box_values.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/css/css_enums.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"

namespace vexo {

// A layout container of an element is an element of the same tree.
inline TElement* ContainerOf(const TElement& E) {
  return static_cast<TElement*>(E.Container);
}

// A block of an element without a style reads the defaults.
inline const TBaseElementStyle& StyleOf(const TElement& E) {
  static const TBaseElementStyle kDefaults;
  const TElementStyle* style = E.Style();
  return style ? *style : kDefaults;
}

// E's size flags for a layout pass: the sizes its flex container gave it are definite.
inline void CalcLayoutSizeFlags(TElement& E) {
  E.CalcSizeFlags(false);
  if (E.FlexInnerWidth) E.SizeFlags.Include(sfDefiniteWidth);
  if (E.FlexInnerHeight) E.SizeFlags.Include(sfDefiniteHeight);
}

// Percentages of a height resolve against E's: its height is definite, and not given only by a
// column flex container whose own height is not.
inline bool ResolvesPercentHeights(const TElement& E) {
  return E.SizeFlags.Contains(sfDefiniteHeight) && !E.FlexHeightIndefinite;
}

// The least width E asks of its container: its widest unbreakable content, yet no more than its
// max-width lets it be (min-width still wins).
inline float MinContentContribution(const TElement& E) {
  return std::max(std::min(E.MinContentWidth, E.MaxWidth()), E.MinWidth());
}

inline bool IsAbsolutelyPositioned(const TBaseElementStyle& Style) {
  return Style.Position() == epAbsolute || Style.Position() == epFixed;
}

// A fixed box, or an absolutely positioned one that only the root holds while the root itself is
// not positioned: the viewport, not the root's own box, is what it is sized and placed against.
inline bool HeldByTheRootAlone(const TElement& E) {
  const TStyledHTMLNode* container = E.Container;
  if (!container || container == &E || container->Container != container) return false;
  const TBaseElementStyle* rootStyle = container->BaseStyle();
  const TElementPosition position = StyleOf(E).Position();
  return position == epFixed || (position == epAbsolute && (!rootStyle || rootStyle->Position() == epStatic));
}

// Margin, border and padding of one side in whole pixels.
inline int32_t SideExtras(const TBaseElementStyle& Style, TBoxSide Side) {
  return rtl::SaturatedSum(
      {Style.Margin[Side].GetPixels(), Style.GetBorder(Side).W(), Style.Padding[Side].GetPixels()});
}

// Overflow that clips the content on its axis.
inline bool ClipsOverflow(TElementOverflow Overflow) {
  return Overflow == eoHidden || Overflow == eoScroll || Overflow == eoAuto;
}

// Whether E's own box clips its content. The root's overflow is the viewport's: its box clips nothing.
inline bool ClipsOwnOverflow(const TElement& E) {
  const TBaseElementStyle& style = StyleOf(E);
  return !E.IsOwnContainer() && (ClipsOverflow(style.OverflowX) || ClipsOverflow(style.OverflowY));
}

// White-space rules under which lines wrap at break opportunities.
inline bool WrapsAround(TWhiteSpace WhiteSpace) {
  return WhiteSpace == wsNormal || WhiteSpace == wsPreLine || WhiteSpace == wsPreWrap;
}

// White-space rules under which runs of spaces collapse to one.
inline bool CollapsesSpaces(TWhiteSpace WhiteSpace) {
  return WhiteSpace == wsNormal || WhiteSpace == wsNowrap || WhiteSpace == wsPreLine;
}

// Boxes that stand on a line like inline content.
inline bool IsInlineLevelBox(TDisplayStyle Display) {
  return Display == dsInlineBlock || Display == dsInlineFlex || Display == dsInlineTable;
}

inline bool AvoidsPageBreakInside(const TElement& E) {
  return StyleOf(E).PageBreakInside == pbAvoid;
}

// The page goes on beyond this element: it and its ancestors are not completely drawn.
void MarkUnfinished(TElement* E);

// A running element named "heading" takes the top page margin band; any other the bottom one.
inline bool IsRunningHeading(const TElement& E) {
  return E.Style()->RunningBlock == u"heading";
}

// The nearest ancestor that is a block or an inline block: the owner of the flow that placed an
// absolutely positioned box.
inline TElement* NearestBlockAncestor(const TElement& E) {
  for (TElement* up = E.Parent(); up; up = up->Parent())
    if (up->IsBlockOrInlineBlock()) return up;
  return nullptr;
}

// Where the first line's content starts from the line's start: the text-indent, then the room of an
// inside list marker.
int32_t FirstLineIndent(const TElement& Owner);

// How far a relatively positioned box moves from where its flow put it: left wins over right unless
// the container runs right to left, top wins over bottom.
rtl::TPointF RelativeOffset(const TElement& E);
// How far the relatively positioned inlines from E up to Owner (Owner left out) move what they
// hold: content inside an inline moves with every relative inline around it. E is no text element,
// whose style is its parent's.
rtl::TPointF InlineRelativeOffset(const TElement* E, const TElement* Owner);

// An inline box laid out on lines: the containing block it forms for absolute boxes comes from its
// line boxes, not from its OuterRect.
inline bool FormsInlineContainingBlock(const TElement& E) {
  return StyleOf(E).Display() == dsInline && E.LineBlocks.Count() >= 2;
}
// An absolutely positioned box whose containing block an inline forms.
inline bool HeldByInline(const TElement& E) {
  return !E.IsOwnContainer() && StyleOf(E).Position() == epAbsolute &&
         FormsInlineContainingBlock(*ContainerOf(E));
}
// The containing block a relatively positioned inline forms for the absolute boxes it holds, in its
// own space: the padding edges of its first box give its start side and top, those of its last box
// its end side and bottom (right to left, the first box's right edge and the last's left one).
rtl::TRectF InlineContainingBlock(TElement& Inline);

// An absolutely positioned box of auto height between a top and a bottom offset, or of a
// percentage height, sized while its container's height was open, takes the room between the
// offsets or its share of the container's padding box once that height is known, as the inner
// height imposed on it. True when that gave it another height, which its content is laid out
// again for.
bool TakeHeightFromLaidOutContainer(TElement& E);

// True for a block without content or height, whose top and bottom margins meet through it and
// collapse into one.
bool CollapsesThrough(TStyledHTMLNode& E);
// The one margin an empty block's top and bottom margins collapse into.
int32_t MarginThrough(const TStyledHTMLNode& E);
// How far below its top margin an empty block that the margins collapse through, placed on the
// current line of Flow, has its border edge beyond the place its margin box was given.
int32_t BorderDropThrough(TElement& E, TFlow& Flow);
// E's top margin collapsed with those of its first children that meet it.
int32_t MarginWithFirstChildren(TStyledHTMLNode& E);
// A line of one block whose margins collapse through it: it holds no content, and the margins after
// it may still draw the content's end back up.
inline bool HoldsOnlyMargins(const TLineInfo& Line) {
  return Line.Block && CollapsesThrough(*Line.Block);
}
// E's bottom margin as the blocks after it meet it: its own, and below that what of its last
// child's margin passes through its bottom.
int32_t BottomMarginBelow(const TStyledHTMLNode& E);
// E is its document's body.
bool IsDocumentBody(const TElement& E);

}  // namespace vexo
