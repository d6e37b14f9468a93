/*
 * Tracks how far floats reach into a block from its left and right edges, and finds rows where a
 * box of a given width fits. Each side is a list of bands sorted by row that do not overlap, each
 * with one offset. A float added to one map is also carried outwards, in the coordinates of each
 * outer container, until a container encloses its floats; AddContainerFloats copies the outer
 * bands the other way. Y and MaxWidth refresh the rounded block width before they search.
 */
#include "vexo/style/node/float_map.h"

#include <algorithm>

#include "style/node/box_values.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/node/styled_html_node.h"

namespace vexo {

namespace {

// The container whose map receives the floats of Owner's map: none when Owner encloses its floats
// (a root or a block container) or has no other container.
TStyledHTMLNode* OuterFloatContainer(TStyledHTMLNode& Owner) {
  if (!Owner.Parent() || Owner.IsBlockContainer()) return nullptr;
  TStyledHTMLNode* outer = Owner.Container;
  // A node that is its own container ends the chain here; otherwise AddBandOutwards would keep
  // adding to the same map.
  return outer != &Owner ? outer : nullptr;
}

}  // namespace

// ---- TBlockSide

size_t TBlockSide::FirstBandBelow(int64_t y) const {
  // Tries the band found last time and the one after it, since queries tend to move down the
  // block. The hint may be stale after an edit: it is used only when the bands around it confirm
  // the answer, and a hint past the end goes to the full search.
  const size_t end = std::min(A.size(), fLastFound + 2);
  for (size_t i = fLastFound; i < end; ++i)
    if (A[i].Bottom > y && (i == 0 || A[i - 1].Bottom <= y)) return fLastFound = i;
  fLastFound = SearchFirstBandBelow(y);
  return fLastFound;
}

// A search without branches on the comparison: layout asks at rows the branch predictor cannot guess.
size_t TBlockSide::SearchFirstBandBelow(int64_t y) const {
  if (A.empty()) return 0;
  const TBlockSideRec* base = A.data();
  for (size_t n = A.size(); n > 1;) {
    const size_t half = n / 2;
    base = base[half - 1].Bottom <= y ? base + half : base;
    n -= half;
  }
  // The loop leaves one candidate, and the last test steps past it if it too ends at or above y.
  // With bottoms 10, 20, 30, y = 20 gives index 2, and y = 30 gives 3, the size, meaning no band.
  return static_cast<size_t>(base - A.data()) + (base->Bottom <= y ? 1 : 0);
}

// Every row of [a, b) keeps the larger of its offset and ARight: the rows the new float covers
// alone become bands of ARight, overlapped bands are split where the float starts or ends.
void TBlockSide::AddBlock(int32_t ATop, int32_t ABottom, int32_t ARight) {
  if (ARight <= 0) return;
  const int32_t a = std::max(0, ATop), b = ABottom;
  // Done before the empty test, so a float that rounds to no rows still raises MaxTop.
  MaxTop = std::max(MaxTop, a);
  if (b <= a) return;  // covers no row

  const size_t first = FirstBandBelow(a);
  size_t last = first;
  std::vector<TBlockSideRec> pieces;
  int32_t row = a;  // the first row of [a, b) not yet placed
  // Rebuilds the bands that meet [a, b) as pieces in row order, which keeps the list sorted.
  // Adding rows 10 to 30 with offset 80 over a band of rows 0 to 20 with offset 50 gives 0 to 10
  // at 50, 10 to 20 at 80 and, after the loop, 20 to 30 at 80.
  for (; last < A.size() && A[last].Top < b; ++last) {
    const TBlockSideRec band = A[last];
    if (band.Top < a) pieces.push_back({band.Top, a, band.Offset});
    if (row < band.Top) pieces.push_back({row, band.Top, ARight});
    const int32_t top = std::max(band.Top, a), bottom = std::min(band.Bottom, b);
    pieces.push_back({top, bottom, std::max(band.Offset, ARight)});
    if (band.Bottom > b) pieces.push_back({b, band.Bottom, band.Offset});
    row = bottom;
  }
  if (row < b) pieces.push_back({row, b, ARight});
  const auto at = A.erase(A.begin() + first, A.begin() + last);
  A.insert(at, pieces.begin(), pieces.end());
}

int32_t TBlockSide::MaxOffset(int64_t ATop, int64_t ABottom) const {
  return MaxOffsetFrom(FirstBandBelow(ATop), ATop, ABottom);
}

// First must be the first band that ends below ATop; callers that already hold that index save a
// search.
int32_t TBlockSide::MaxOffsetFrom(size_t First, int64_t ATop, int64_t ABottom) const {
  // An empty range still asks about its own row: it takes the offset of the band that contains
  // ATop, or 0 in a gap.
  if (ABottom <= ATop) return First < A.size() && A[First].Top <= ATop ? A[First].Offset : 0;
  int32_t offset = 0;
  for (size_t i = First; i < A.size() && A[i].Top < ABottom; ++i)
    offset = std::max(offset, A[i].Offset);
  return offset;
}

void TBlockSide::Clear() {
  A.clear();
  MaxTop = 0;
}

// A fit can first appear at StartY or where a band ends, so those are the only rows tried.
int32_t TBlockSide::Y(int32_t AWidth, int32_t StartY, int32_t Height, int32_t BlockWidth,
                      int32_t& NewOffset) const {
  NewOffset = 0;
  if (A.empty() || StartY >= ClearTop()) return StartY;
  if (AWidth >= BlockWidth) return ClearTop();  // as wide as the block: below every float
  const int64_t room = int64_t{BlockWidth} - AWidth;
  int32_t y = StartY;
  // With a block of 100, a box 50 wide and 15 high, and bands 0 to 10 at offset 60 and 10 to 30 at
  // offset 20, row 0 fails because only 50 is free beside the box. The search moves to row 10,
  // where the box ends at 25 inside the second band, and returns 10 with offset 20.
  for (size_t i = FirstBandBelow(y); i < A.size(); ++i) {
    const TBlockSideRec& band = A[i];
    const int64_t bottom = int64_t{y} + Height;
    // A box without height that sits exactly on the band's top belongs to the band, not to the
    // gap.
    if (bottom < band.Top || (bottom == band.Top && Height > 0)) break;  // fits in the gap above the band
    if (bottom <= band.Bottom && room >= band.Offset) {
      NewOffset = band.Offset;
      return y;
    }
    // The box reaches past this band, so the widest band it touches decides.
    const int32_t offset = MaxOffsetFrom(i, y, bottom);
    if (room >= offset) {
      NewOffset = offset;
      return y;
    }
    y = band.Bottom;
  }
  NewOffset = 0;
  return y;
}

// Replaces this side with Source's bands moved into another coordinate system; a band that no
// longer reaches into it is dropped. With deltas of 30 and 20, a band of rows 10 to 50 at offset
// 80 becomes rows 0 to 30 at offset 50.
void TBlockSide::Assign(const TBlockSide& Source, int32_t OffsetDelta, int32_t TopDelta) {
  Clear();
  for (const TBlockSideRec& band : Source.A) {
    const int32_t offset = rtl::SaturatedSum({band.Offset, -int64_t{OffsetDelta}});
    const int32_t bottom = rtl::SaturatedSum({band.Bottom, -int64_t{TopDelta}});
    const int32_t top = std::max(0, rtl::SaturatedSum({band.Top, -int64_t{TopDelta}}));
    if (offset > 0 && bottom > 0 && top < bottom) A.push_back({top, bottom, offset});
  }
}

rtl::TPoint TBlockSide::MaxOffsetBlock() const {
  rtl::TPoint result;
  for (const TBlockSideRec& band : A)
    if (band.Offset >= result.X) result = {band.Offset, band.Bottom};
  return result;
}

// ---- TBlockFloats

void TBlockFloats::RefreshBlockWidth() {
  const float width = Container->InnerWidth;
  // Rounding is repeated only when the width differs from the one last rounded.
  if (width != fRoundedWidthOf) {
    fRoundedWidth = rtl::SaturatedRound(width);
    fRoundedWidthOf = width;
  }
  BlockWidth = fRoundedWidth;
}

void TBlockFloats::RefreshBlockBottom() {
  const float height = Container->InnerHeight;
  if (height != fRoundedHeightOf) {
    fRoundedHeight = rtl::SaturatedRound(height);
    fRoundedHeightOf = height;
  }
  BlockBottom = rtl::SaturatedSum({BlockTop, fRoundedHeight});
}

void TBlockFloats::Clear() {
  LeftSide.Clear();
  RightSide.Clear();
  fLeftWidthlessBottom = fRightWidthlessBottom = 0;
  RefreshBlockWidth();
  // Must come before RefreshBlockBottom, which adds the height to BlockTop.
  BlockTop = Container->GetPageY();
  RefreshBlockBottom();
}

void TBlockFloats::AddBlock(TStyledHTMLNode& E) {
  const rtl::TRectF& r = E.OuterRect;
  if (r.Bottom - r.Top == 0) return;
  const TFloat side = StyleOrDefault(&E).Float;
  if (r.Right - r.Left == 0) {
    // No line is narrowed by a float without width, but a clearing box goes below it.
    if (side == fLeft || side == fRight) {
      int32_t& bottom = side == fLeft ? fLeftWidthlessBottom : fRightWidthlessBottom;
      bottom = std::max(bottom, rtl::SaturatedRound(r.Bottom));
    }
    return;
  }
  // Right offsets count inwards from the right content edge: with a content width of 300, a float
  // whose Left is 220 has offset 80.
  const double contentWidth = Container->InnerWidth;
  const int32_t top = rtl::SaturatedRound(r.Top), bottom = rtl::SaturatedRound(r.Bottom);
  if (side == fLeft)
    LeftSide.AddBlock(top, bottom, rtl::SaturatedTrunc(r.Right));
  else if (side == fRight)
    RightSide.AddBlock(top, bottom, rtl::SaturatedTrunc(contentWidth - r.Left));
  else
    return;

  TStyledHTMLNode* outer = OuterFloatContainer(*Container);
  if (!outer) return;
  // The float again, from its own rectangle, in the outer container's content box.
  const rtl::TRectF inner = Container->InnerRect();
  // Built from the unrounded rectangle, so the outer map does not inherit this map's rounding.
  const int32_t y1 = rtl::SaturatedRound(double{inner.Top} + r.Top);
  const int32_t y2 = rtl::SaturatedRound(double{inner.Top} + r.Bottom);
  if (side == fLeft)
    outer->GetFloatMap().AddRange(y1, y2, rtl::SaturatedRound(double{inner.Left} + r.Right), 0);
  else
    outer->GetFloatMap().AddRange(
        y1, y2, 0, rtl::SaturatedRound(contentWidth - r.Left + outer->InnerWidth - inner.Right));
}

void TBlockFloats::AddRange(int32_t Y1, int32_t Y2, int32_t LeftOffset, int32_t RightOffset) {
  if (LeftOffset > 0) AddBandOutwards(&TBlockFloats::LeftSide, Y1, Y2, LeftOffset);
  if (RightOffset > 0) AddBandOutwards(&TBlockFloats::RightSide, Y1, Y2, RightOffset);
}

// Adds the band to this map and then to each outer one. Each step shifts the rows by the inner top
// and widens the offset by the distance between the two content edges: rows 0 to 20 in a container
// whose inner top is 15 become 15 to 35 outside.
void TBlockFloats::AddBandOutwards(TBlockSide TBlockFloats::*Side, int32_t Y1, int32_t Y2, int32_t Offset) {
  for (TBlockFloats* map = this; Offset > 0;) {
    (map->*Side).AddBlock(Y1, Y2, Offset);
    TStyledHTMLNode& owner = *map->Container;
    TStyledHTMLNode* outer = OuterFloatContainer(owner);
    if (!outer) return;
    const rtl::TRectF inner = owner.InnerRect();
    Y1 = rtl::SaturatedRound(double{inner.Top} + Y1);
    Y2 = rtl::SaturatedRound(double{inner.Top} + Y2);
    Offset = Side == &TBlockFloats::LeftSide
                 ? rtl::SaturatedRound(double{inner.Left} + Offset)
                 : rtl::SaturatedRound(static_cast<double>(Offset) + outer->InnerWidth - inner.Right);
    map = &outer->GetFloatMap();
  }
}

void TBlockFloats::AddContainerFloats() {
  TStyledHTMLNode* outer = OuterFloatContainer(*Container);
  const TBlockFloats* source = outer ? outer->FloatMapOrNull() : nullptr;
  if (!source) return;
  const TStyledHTMLNode& owner = *Container;
  // Assign clears a side before filling it, so floats already in this map would be lost: call this
  // before adding its own.
  LeftSide.Assign(source->LeftSide, rtl::SaturatedRound(double{owner.OuterRect.Left} + owner.LeftDelta),
                  rtl::SaturatedRound(double{owner.OuterRect.Top} + owner.TopDelta));
  const rtl::TRectF inner = Container->InnerRect();
  RightSide.Assign(source->RightSide, rtl::SaturatedRound(double{outer->InnerWidth} - inner.Right),
                   rtl::SaturatedRound(inner.Top));
}

int32_t TBlockFloats::Y(int32_t AWidth, int32_t StartY, int32_t Height, int32_t& OffsetLeft,
                        int32_t& OffsetRight, bool ClearLeft, bool ClearRight) {
  OffsetLeft = 0;
  OffsetRight = 0;
  RefreshBlockWidth();
  RefreshBlockBottom();
  int32_t y = StartY;
  // Only a float without width that was added moves the box: a start above the content stays.
  if (ClearLeft && fLeftWidthlessBottom > 0) y = std::max(y, fLeftWidthlessBottom);
  if (ClearRight && fRightWidthlessBottom > 0) y = std::max(y, fRightWidthlessBottom);
  if (LeftSide.Empty() && RightSide.Empty()) return y;
  const bool tooWide = AWidth > BlockWidth;
  if (ClearLeft || tooWide) y = std::max(y, LeftSide.ClearTop());
  if (ClearRight || tooWide) y = std::max(y, RightSide.ClearTop());
  if (tooWide || (ClearLeft && ClearRight) || (y >= LeftSide.ClearTop() && y >= RightSide.ClearTop()))
    return y;
  // Only one side can still narrow the box here, so the search runs on that side and the other
  // offset stays 0.
  if (ClearLeft || LeftSide.Empty() || y >= LeftSide.ClearTop())
    return RightSide.Y(AWidth, y, Height, BlockWidth, OffsetRight);
  if (ClearRight || RightSide.Empty() || y >= RightSide.ClearTop())
    return LeftSide.Y(AWidth, y, Height, BlockWidth, OffsetLeft);
  return FitBetweenSides(AWidth, y, Height, OffsetLeft, OffsetRight);
}

int32_t TBlockFloats::FitBetweenSides(int32_t AWidth, int32_t StartY, int32_t Height, int32_t& OffsetLeft,
                                      int32_t& OffsetRight) const {
  const std::vector<TBlockSideRec>&left = LeftSide.A, &right = RightSide.A;
  size_t i = LeftSide.FirstBandBelow(StartY), j = RightSide.FirstBandBelow(StartY);
  // Tries StartY and then the band ends of both sides in order. In a block of 100 with left offset
  // 40 to row 10 and right offset 40 to row 20, a box 30 wide and 5 high needs 110 at row 0 but 70
  // at row 10, so it lands there.
  for (int32_t y = StartY;;) {
    while (i < left.size() && left[i].Bottom <= y)
      ++i;
    while (j < right.size() && right[j].Bottom <= y)
      ++j;
    const int64_t bottom = int64_t{y} + Height;
    OffsetLeft = LeftSide.MaxOffsetFrom(i, y, bottom);
    OffsetRight = RightSide.MaxOffsetFrom(j, y, bottom);
    if (int64_t{OffsetLeft} + OffsetRight + AWidth <= BlockWidth) return y;
    if (i == left.size() && j == right.size()) return y;  // below every band: nothing narrows the box
    // An exhausted side counts as INT32_MAX so that the other decides. The chosen row ends at
    // least one band, so each pass moves an index on and the loop finishes.
    y = std::min(i < left.size() ? left[i].Bottom : INT32_MAX,
                 j < right.size() ? right[j].Bottom : INT32_MAX);
  }
}

int32_t TBlockFloats::MaxWidth(int32_t StartY, int32_t Height, int32_t& OffsetLeft, int32_t& OffsetRight) {
  OffsetLeft = 0;
  OffsetRight = 0;
  RefreshBlockWidth();
  if ((LeftSide.Empty() && RightSide.Empty()) ||
      (StartY >= LeftSide.ClearTop() && StartY >= RightSide.ClearTop()))
    return BlockWidth;
  const int64_t bottom = int64_t{StartY} + Height;
  OffsetLeft = LeftSide.MaxOffset(StartY, bottom);
  OffsetRight = RightSide.MaxOffset(StartY, bottom);
  // Floats that meet or overlap leave 0, not a negative width; the offsets are still reported in
  // full. A block of 300 with offsets 80 and 50 leaves 170.
  return std::max(0, rtl::SaturatedSum({BlockWidth, -int64_t{OffsetLeft}, -int64_t{OffsetRight}}));
}

int32_t TBlockFloats::MaxTop() const {
  return std::max(LeftSide.MaxTop, RightSide.MaxTop);
}

}  // namespace vexo
