// The float map of a block container: for each side, the vertical bands that floats narrow and by
// how much. Coordinates are whole pixels in the container's content box: y from the content top,
// offsets measured inwards from the content box's left edge (left side) or right edge (right side).
#pragma once

#include <cstdint>
#include <vector>

#include "vexo/core/export.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"
#include "vexo/style/node/forward.h"

namespace vexo {

// Floats on one side take Offset pixels of width in the rows [Top, Bottom).
struct TBlockSideRec {
  int32_t Top = 0;
  int32_t Bottom = 0;
  int32_t Offset = 0;
  friend bool operator==(const TBlockSideRec&, const TBlockSideRec&) = default;
};

// The bands of one side, sorted by Top, not overlapping, each with a positive offset: every row
// holds the largest offset of all the floats added over it.
class VEXO_CORE_API TBlockSide {
 public:
  std::vector<TBlockSideRec> A;
  // The largest top of the floats added since the last Clear (or Assign).
  int32_t MaxTop = 0;

  // Adds a float taking ARight pixels in the rows [max(0, ATop), ABottom); nothing when ARight is
  // not positive or the rows are none.
  void AddBlock(int32_t ATop, int32_t ABottom, int32_t ARight);
  // The largest offset of the bands that meet [ATop, ABottom); an empty or reversed range meets
  // the band holding ATop. 0 when none does. In 64 bits, so that y + height never wraps.
  int32_t MaxOffset(int64_t ATop, int64_t ABottom) const;
  // The y below which this side is free: the last band's bottom, 0 when empty.
  int32_t ClearTop() const { return A.empty() ? 0 : A.back().Bottom; }
  void Clear();
  bool Empty() const { return A.empty(); }
  // The first y at or below StartY where a box of AWidth x Height (Height >= 0) fits beside this
  // side's floats within BlockWidth; NewOffset is the offset the box must leave there. A box at
  // least as wide as the block goes below every float.
  int32_t Y(int32_t AWidth, int32_t StartY, int32_t Height, int32_t BlockWidth, int32_t& NewOffset) const;
  // This side becomes Source moved into an inner box whose origin is OffsetDelta pixels inwards
  // and TopDelta pixels down; what falls outside the inner box is dropped. MaxTop becomes 0.
  void Assign(const TBlockSide& Source, int32_t OffsetDelta, int32_t TopDelta);
  // X the largest offset, Y the bottom of the (last) band that has it; (0, 0) when empty.
  rtl::TPoint MaxOffsetBlock() const;
  // The index of the first band that ends below row y (Bottom > y), or the count when none.
  size_t FirstBandBelow(int64_t y) const;
  // MaxOffset for a caller that knows First = FirstBandBelow(ATop): no search.
  int32_t MaxOffsetFrom(size_t First, int64_t ATop, int64_t ABottom) const;

 private:
  size_t SearchFirstBandBelow(int64_t y) const;
  // FirstBandBelow's last answer: lines are laid out downwards, so it or the band after it
  // usually answers the next question. Checked against A before use, never trusted.
  mutable size_t fLastFound = 0;
};

// The float map of one block container (its owner). A container that does not enclose its floats
// passes each band on to the map of its own container, and starts from the floats it inherits.
class VEXO_CORE_API TBlockFloats : public rtl::TObject {
 public:
  explicit TBlockFloats(TStyledHTMLNode* AContainer) : Container(AContainer) {}

  TBlockSide LeftSide;
  TBlockSide RightSide;
  // The container's content width, the page y of its content top, and that plus its content height.
  int32_t BlockWidth = 0;
  int32_t BlockTop = 0;
  int32_t BlockBottom = 0;
  // The owner; not owned.
  TStyledHTMLNode* Container;

  // Empties both sides and refreshes BlockWidth, BlockTop and BlockBottom.
  void Clear();
  // Adds a placed float E (its OuterRect in the container's content coordinates) to its side,
  // and to the maps outwards up to the first container that encloses its floats. A float without
  // width is kept for clearance alone.
  void AddBlock(TStyledHTMLNode& E);
  // Adds a band to each side whose offset is positive, and passes it outwards likewise.
  void AddRange(int32_t Y1, int32_t Y2, int32_t LeftOffset, int32_t RightOffset);
  // Starts from the floats of the enclosing container's map, moved into this content box.
  void AddContainerFloats();
  // The first y at or below StartY where a box of AWidth x Height fits between the floats, with the
  // offsets it must leave on each side; ClearLeft and ClearRight put it below that side's floats.
  int32_t Y(int32_t AWidth, int32_t StartY, int32_t Height, int32_t& OffsetLeft, int32_t& OffsetRight,
            bool ClearLeft, bool ClearRight);
  // The width left between the floats over [StartY, StartY + Height), never below 0.
  int32_t MaxWidth(int32_t StartY, int32_t Height, int32_t& OffsetLeft, int32_t& OffsetRight);
  int32_t MaxTop() const;

 private:
  void RefreshBlockWidth();
  void RefreshBlockBottom();
  // Adds a band to one side of this map and of each map outwards while the owner passes its
  // floats on, moving it into each outer content box.
  void AddBandOutwards(TBlockSide TBlockFloats::*Side, int32_t Y1, int32_t Y2, int32_t Offset);
  // Tries StartY, then the bottoms of the bands of both sides below it, until the box fits between
  // the two sides; below every band it always does.
  int32_t FitBetweenSides(int32_t AWidth, int32_t StartY, int32_t Height, int32_t& OffsetLeft,
                          int32_t& OffsetRight) const;

  // The container's sizes as last rounded, so that a search rounds only what changed (NaN never
  // compares equal, so it is always rounded again).
  float fRoundedWidthOf = 0;
  // The lowest bottom of the floats without width of each side, which only clearance sees.
  int32_t fLeftWidthlessBottom = 0;
  int32_t fRightWidthlessBottom = 0;
  int32_t fRoundedWidth = 0;
  float fRoundedHeightOf = 0;
  int32_t fRoundedHeight = 0;
};

}  // namespace vexo
