// Flex items as the flex container finds them: its in-flow children in their order, measured into
// the plain model along the container's axes.
#pragma once

#include <optional>
#include <vector>

#include "vexo/view/element/forward.h"
#include "vexo/view/layout/forward.h"
#include "view/layout/flex_model.h"

namespace vexo {

// How the container's axes lie and how much room they have.
struct TFlexAxes {
  bool Row = true;                 // the main axis is horizontal
  bool DirectionReverse = false;   // flex-direction runs against the writing direction
  bool MainReverse = false;        // items go from the right or the bottom
  bool CrossReverse = false;       // lines go from the cross end
  bool CrossStartReverse = false;  // the container's writing starts the cross axis at its end
  bool Wrap = false;
  bool Vertical = false;  // the container's writing mode is vertical
  float Main = 0;         // the inner main size; kFlexUnbounded when indefinite
  float Cross = -1;       // the inner cross size; negative when indefinite
  // The main axis runs along the lines of text (flex-direction is a row).
  bool MainIsInline() const { return Row != Vertical; }
};

TFlexAxes FlexAxesOf(TElement& Container);

// A flex item: a child element, or a run of text the container holds directly, which stands as an
// anonymous item of one line.
struct TFlexSource {
  TElement* Element = nullptr;
  THtLineBlock* FirstText = nullptr;  // the run of text blocks, first to last, without an element
  THtLineBlock* LastText = nullptr;
};

// The items of the container's flow: its in-flow children and its runs of text, stably sorted by
// order (a run's is 0).
std::vector<TFlexSource> CollectFlexItems(TElement& Container);

// align-self as the cross axis reads it: auto takes the container's align-items, normal stretches,
// the start and end keywords name the flex ends (self-start and self-end by the item's writing,
// which ItemCrossReverse tells).
TFlexAlign ResolveAlignSelf(TFlexAlign AlignSelf, TFlexAlign AlignItems, const TFlexAxes& Axes,
                            bool ItemCrossReverse);

// Item measured for the algorithms: its base size, limits and extras on both axes and its
// alignment. A column item is laid out once at its cross size to find its content height.
TFlexItem MeasureFlexItem(TElement& Container, TElement& Item, const TFlexAxes& Axes);

// Whether the main size the container gives Item is definite for what Item holds: the container's
// is, or Item's fixed basis decides it alone.
bool FlexMainSizeDefinite(TElement& Item, const TFlexItem& Measured, const TFlexAxes& Axes);

// Item laid out with the given inner sizes (none for an open side), its margin box at Left, Top
// of the container's content box.
void LayOutFlexItem(TElement& Item, const std::optional<float>& Width, const std::optional<float>& Height,
                    float Left = 0, float Top = 0);

// The distance from Item's margin box top to its first baseline, or with Last to its last, once
// laid out; an item without lines gives its border box bottom.
float FlexItemBaseline(TElement& Item, bool Last);

// The flow's intrinsic widths as the flex items give them: side by side on a row, the widest of
// them in a column.
void SetFlexContentWidths(TElement& Container, TFlow& Flow);

}  // namespace vexo
