// A float map that keeps, per side, the largest offset of every pixel row and answers by scanning
// rows one at a time: the slow, plain reference the float map's tests, fuzz target and benchmark
// hold TBlockSide and TBlockFloats against. Rows must stay small (a few thousand).
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "vexo/rtl/types.h"
#include "vexo/style/node/float_map.h"

namespace vexo::tests {

class TReferenceSide {
 public:
  int32_t MaxTop = 0;

  void AddBlock(int32_t ATop, int32_t ABottom, int32_t ARight) {
    if (ARight <= 0) return;
    const int32_t a = std::max(0, ATop);
    MaxTop = std::max(MaxTop, a);
    if (ABottom <= a) return;
    if (ABottom > static_cast<int32_t>(fRows.size())) fRows.resize(ABottom, 0);
    for (int32_t y = a; y < ABottom; ++y)
      fRows[y] = std::max(fRows[y], ARight);
    fTable.clear();
  }

  void Clear() {
    fRows.clear();
    fTable.clear();
    MaxTop = 0;
  }

  // Every row with a float moves up by TopDelta (rows above 0 are dropped) and loses OffsetDelta.
  void Assign(const TReferenceSide& Source, int32_t OffsetDelta, int32_t TopDelta) {
    Clear();
    for (int64_t y = 0; y < static_cast<int64_t>(Source.fRows.size()); ++y) {
      const int64_t offset = int64_t{Source.fRows[y]} - OffsetDelta, row = y - TopDelta;
      if (Source.fRows[y] == 0 || offset <= 0 || row < 0) continue;  // no float there, or none left
      if (row >= static_cast<int64_t>(fRows.size())) fRows.resize(row + 1, 0);
      fRows[row] = static_cast<int32_t>(offset);
    }
  }

  int32_t Row(int64_t y) const { return y >= 0 && y < static_cast<int64_t>(fRows.size()) ? fRows[y] : 0; }

  // A range without rows asks for the row ATop alone.
  int32_t MaxOffset(int64_t ATop, int64_t ABottom) const {
    if (ABottom <= ATop) return Row(ATop);
    const int64_t from = std::max<int64_t>(ATop, 0), to = std::min<int64_t>(ABottom, fRows.size());
    return from < to ? RangeMax(static_cast<size_t>(from), static_cast<size_t>(to)) : 0;
  }

  // The rows end with the last one that has a float.
  int32_t ClearTop() const { return static_cast<int32_t>(fRows.size()); }

  bool Empty() const { return ClearTop() == 0; }

  rtl::TPoint MaxOffsetBlock() const {
    rtl::TPoint result;
    for (int32_t y = 0; y < static_cast<int32_t>(fRows.size()); ++y)
      if (fRows[y] > 0 && fRows[y] >= result.X) result = {fRows[y], y + 1};
    return result;
  }

  // The rules before the search as they stand, then every row from StartY until the box fits.
  int32_t Y(int32_t AWidth, int32_t StartY, int32_t Height, int32_t BlockWidth, int32_t& NewOffset) const {
    NewOffset = 0;
    if (Empty() || StartY >= ClearTop()) return StartY;
    if (AWidth >= BlockWidth) return std::max(StartY, ClearTop());
    for (int64_t y = StartY;; ++y) {
      const int32_t offset = MaxOffset(y, y + Height);
      if (int64_t{BlockWidth} - AWidth >= offset) {
        NewOffset = offset;
        return static_cast<int32_t>(y);
      }
    }
  }

 private:
  // The largest of rows [From, To), from a table of the maxima of every power-of-two run.
  int32_t RangeMax(size_t From, size_t To) const {
    if (fTable.empty()) BuildTable();
    const int level = std::bit_width(To - From) - 1;
    return std::max(fTable[level][From], fTable[level][To - (size_t{1} << level)]);
  }

  void BuildTable() const {
    fTable.assign(1, fRows);
    for (size_t run = 2; run <= fRows.size(); run *= 2) {
      const std::vector<int32_t>& half = fTable.back();
      std::vector<int32_t> level(fRows.size() - run + 1);
      for (size_t i = 0; i < level.size(); ++i)
        level[i] = std::max(half[i], half[i + run / 2]);
      fTable.push_back(std::move(level));
    }
  }

  std::vector<int32_t> fRows;
  mutable std::vector<std::vector<int32_t>> fTable;
};

class TReferenceFloats {
 public:
  TReferenceSide LeftSide;
  TReferenceSide RightSide;
  int32_t BlockWidth = 0;

  // The rules around the search as they stand; the search between both sides tries every row, up
  // to Cap rows below StartY when Cap is given (and then answers StartY + Cap + 1).
  int32_t Y(int32_t AWidth, int32_t StartY, int32_t Height, int32_t& OffsetLeft, int32_t& OffsetRight,
            bool ClearLeft, bool ClearRight, int32_t Cap = -1) const {
    OffsetLeft = 0;
    OffsetRight = 0;
    if (LeftSide.Empty() && RightSide.Empty()) return StartY;
    int32_t y = StartY;
    if (ClearLeft || AWidth > BlockWidth) y = std::max(y, LeftSide.ClearTop());
    if (ClearRight || AWidth > BlockWidth) y = std::max(y, RightSide.ClearTop());
    if (AWidth > BlockWidth || (ClearLeft && ClearRight) ||
        (y >= LeftSide.ClearTop() && y >= RightSide.ClearTop()))
      return y;
    if (ClearLeft || LeftSide.Empty() || y >= LeftSide.ClearTop())
      return RightSide.Y(AWidth, y, Height, BlockWidth, OffsetRight);
    if (ClearRight || RightSide.Empty() || y >= RightSide.ClearTop())
      return LeftSide.Y(AWidth, y, Height, BlockWidth, OffsetLeft);
    for (int64_t row = y; Cap < 0 || row - StartY <= Cap; ++row) {
      OffsetLeft = LeftSide.MaxOffset(row, row + Height);
      OffsetRight = RightSide.MaxOffset(row, row + Height);
      if (int64_t{OffsetLeft} + OffsetRight + AWidth <= BlockWidth) return static_cast<int32_t>(row);
    }
    return StartY + Cap + 1;
  }

  int32_t MaxWidth(int32_t StartY, int32_t Height, int32_t& OffsetLeft, int32_t& OffsetRight) const {
    OffsetLeft = 0;
    OffsetRight = 0;
    if ((LeftSide.Empty() && RightSide.Empty()) ||
        (StartY >= LeftSide.ClearTop() && StartY >= RightSide.ClearTop()))
      return BlockWidth;
    OffsetLeft = LeftSide.MaxOffset(StartY, int64_t{StartY} + Height);
    OffsetRight = RightSide.MaxOffset(StartY, int64_t{StartY} + Height);
    return static_cast<int32_t>(std::max<int64_t>(0, int64_t{BlockWidth} - OffsetLeft - OffsetRight));
  }
};

// One round of questions for a map and its reference.
struct TFloatQuery {
  int32_t StartY = 0;
  int32_t Height = 0;  // not negative
  int32_t AWidth = 0;
  bool ClearLeft = false;
  bool ClearRight = false;
};

// What Side breaks of the bands' invariant, or where it and Expected disagree; empty when neither.
inline std::string SideDisagreement(const TBlockSide& Side, const TReferenceSide& Expected,
                                    int32_t BlockWidth, const TFloatQuery& Q) {
  for (size_t i = 0; i < Side.A.size(); ++i) {
    const TBlockSideRec& band = Side.A[i];
    if (band.Top >= band.Bottom || band.Offset <= 0 || (i > 0 && Side.A[i - 1].Bottom > band.Top))
      return "band " + std::to_string(i) + " breaks the order or covers nothing";
  }
  if (Side.ClearTop() != Expected.ClearTop()) return "ClearTop";
  if (Side.MaxTop != Expected.MaxTop) return "MaxTop";
  if (Side.MaxOffsetBlock() != Expected.MaxOffsetBlock()) return "MaxOffsetBlock";
  const int64_t bottom = int64_t{Q.StartY} + Q.Height;
  if (Side.MaxOffset(Q.StartY, bottom) != Expected.MaxOffset(Q.StartY, bottom)) return "MaxOffset";
  int32_t offset, expectedOffset;
  if (Side.Y(Q.AWidth, Q.StartY, Q.Height, BlockWidth, offset) !=
          Expected.Y(Q.AWidth, Q.StartY, Q.Height, BlockWidth, expectedOffset) ||
      offset != expectedOffset)
    return "side Y";
  return {};
}

// Where Map and Reference disagree on Q, described with the query; empty when they agree. The
// row search that gives up 3000 rows down must agree wherever it found room.
inline std::string MapDisagreement(TBlockFloats& Map, const TReferenceFloats& Reference,
                                   const TFloatQuery& Q) {
  std::string what = SideDisagreement(Map.LeftSide, Reference.LeftSide, Reference.BlockWidth, Q);
  if (what.empty()) what = SideDisagreement(Map.RightSide, Reference.RightSide, Reference.BlockWidth, Q);
  int32_t left, right, expectedLeft, expectedRight;
  if (what.empty()) {
    const int32_t y = Map.Y(Q.AWidth, Q.StartY, Q.Height, left, right, Q.ClearLeft, Q.ClearRight);
    if (y != Reference.Y(Q.AWidth, Q.StartY, Q.Height, expectedLeft, expectedRight, Q.ClearLeft,
                         Q.ClearRight) ||
        left != expectedLeft || right != expectedRight)
      what = "Y";
    const int32_t capped = Reference.Y(Q.AWidth, Q.StartY, Q.Height, expectedLeft, expectedRight, Q.ClearLeft,
                                       Q.ClearRight, 3000);
    if (what.empty() && capped != Q.StartY + 3001 && capped != y) what = "Y against the capped search";
  }
  if (what.empty() && (Map.MaxWidth(Q.StartY, Q.Height, left, right) !=
                           Reference.MaxWidth(Q.StartY, Q.Height, expectedLeft, expectedRight) ||
                       left != expectedLeft || right != expectedRight))
    what = "MaxWidth";
  if (what.empty()) return {};
  return what + " for " + std::to_string(Q.AWidth) + " x " + std::to_string(Q.Height) + " at " +
         std::to_string(Q.StartY) + (Q.ClearLeft ? " clear left" : "") + (Q.ClearRight ? " clear right" : "");
}

}  // namespace vexo::tests
