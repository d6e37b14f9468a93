// TTableColumns, a table's column set: one record per grid column with the widths its cells need,
// the totals the width distribution reads, and the distribution's steps that shrink, grow and spread
// the columns until they fill the width the table has.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "vexo/rtl/object.h"
#include "vexo/rtl/set.h"
#include "vexo/style/css/css_enums.h"
#include "vexo/style/values/measure.h"
#include "vexo/view/element/forward.h"
#include "vexo/view/export.h"
#include "vexo/view/table/forward.h"

namespace vexo {

// Exactly one of the first three per column, plus cfEmpty for a column whose minimum and maximum
// content widths are both 0.
enum TColumnFlag : uint8_t { cfAuto, cfPercent, cfFixed, cfEmpty };
using TColumnFlags = rtl::TSet<TColumnFlag, 4>;

inline const TColumnFlags kAllColumnKinds{cfAuto, cfPercent, cfFixed};

// Widths taken from a document are kept within this many pixels, so that sums over the widest grid
// stay finite in float.
inline constexpr float kMaxColumnWidth = 10'000'000;

// x within 0 .. kMaxColumnWidth; NaN counts 0.
inline float ClampColumnWidth(float x) {
  return x > 0 ? std::min(x, kMaxColumnWidth) : 0;
}

// One grid column. Span arrays are indexed by span length - 1 (a cell starting in this column and
// spanning n columns) and grow on demand; reads past their end give 0 or false.
struct VEXO_VIEW_API TTableColumn {
  // Largest content (maximum) width of the cells of each span, borders and padding included.
  std::vector<float> fSpanContentWidths;
  // Largest minimum width of the cells of each span.
  std::vector<float> fSpanMinWidths;
  // The width given by the first spanning cell (n >= 2) that has one.
  std::vector<float> fSpanWidths;
  // Spans whose width the user fixed by dragging; kept across layout passes.
  std::vector<bool> fFixedSpanWidth;
  TColumnFlags fFlag;
  float MinWidth = 0;
  float MaxWidth = 0;
  float MaxContentWidth = 0;
  float DefaultPixels = 0;
  TMeasureUnit DefaultUnit = muPX;
  bool Auto = true;
  // The current width; a percentage refers to the table's inner width.
  TBoundMeasure Width;
  // The "col" element that describes the column; not owned.
  TElement* ColDesc = nullptr;

  // max(Width in pixels, MinWidth).
  float GetPixels() const;
  // MaxWidth when set, else the content width of the one-column span.
  float GetMaxPixels() const;
  float GetSpanContentWidth(int32_t n) const;
  float GetSpanWidth(int32_t n) const;
  float GetMinSpanWidth(int32_t n) const;
  bool GetFixedSpanWidth(int32_t n) const;
  void SetMinSpanWidth(int32_t n, float x);
  void SetFixedSpanWidth(int32_t n, bool Value);
  // Raise the entry to x unless the user fixed the span one column shorter: a dragged span keeps
  // its width while the longer spans over it are measured.
  void SetSpanContentWidth(int32_t n, float x);
  void SetSpanWidth(int32_t n, float x);

  // The column's width becomes w pixels.
  void SetWidthPixels(float w);
  void GrowBy(float Delta) { SetWidthPixels(Width.GetFPixels() + Delta); }
  bool Meets(TColumnFlags F) const { return !(fFlag * F).Empty(); }
};

class VEXO_VIEW_API TTableColumns : public rtl::TObject {
  VEXO_CLASS(TTableColumns)

 public:
  // Count records for Table (not owned).
  TTableColumns(TTableElement& ATable, int32_t Count);

  uint16_t fPercentCount = 0;
  uint16_t fAutoCount = 0;
  float fPercentSum = 0;
  std::vector<TTableColumn> Cols;
  TTableElement* Table;

  // ---- Totals.
  int32_t Count() const { return static_cast<int32_t>(Cols.size()); }
  int32_t AutoCount() const { return fAutoCount; }
  int32_t FixedCount() const { return Count() - fAutoCount; }
  int32_t PercentCount() const { return fPercentCount; }
  float PercentSum() const { return fPercentSum; }
  float AutoPixels() const;
  float FixedPixels() const { return GetFixedSum(); }
  float GetFixedSum() const;
  float PercentPixels() const;
  float TotalPixels() const;
  // Sum of the column minimums, spans' minimums shared in proportion.
  float TotalMinWidth() const;
  // Sum of the column maximums; a span raises the part of the total from its first column on.
  float TotalMaxWidth() const;
  float TotalMaxContentWidth() const;
  float TotalAutoMaxWidth() const { return FlagTotalMaxWidth({cfAuto}); }
  // The pixels per percent that the widest percent column needs.
  float MaxPixelsInPercent() const;
  int32_t FlagCount(TColumnFlags F) const;
  float FlagTotalPixels(TColumnFlags F) const;
  float FlagTotalMaxWidth(TColumnFlags F) const;

  // ---- Distribution steps.
  void UpdateFlags();
  void SetToMinWidths(TColumnFlags F);
  void SetToMaxWidths(TColumnFlags F);
  // Widens columns meeting F where a span ending at EndCol needs more than its columns' sum.
  void CheckSpanWidth(int32_t EndCol, TColumnFlags F);
  void ApplyMinSpanWidths();
  // Fits the columns to the spans the user fixed.
  void ApplySpanUserWidth();
  // Takes Delta from the auto columns, left to right.
  void ShrinkAutoColumns(float Delta);
  // Takes Delta from the columns meeting F in proportion to their widths, never below a minimum.
  void ShrinkColumns(float Delta, TColumnFlags F);
  void ShrinkPercentColumns(float Delta);
  void GrowColumns(float Delta, TColumnFlags F, bool ToMaxWidthOnly);
  // Shares Delta among the auto columns of the range; what was given (0 without auto columns).
  float GrowRange(int32_t StartCol, int32_t EndCol, float Delta);
  // Scales percent columns to sum to 100 when they are all there is or sum to more.
  void Set100Percent();

  // ---- Geometry.
  // A cell's left edge from the table's content box; right to left from the right.
  float ColPos(int32_t Col, int32_t Span) const;
  // The columns' widths and the spacing between them.
  float ColWidth(int32_t Col, int32_t Span) const;
  // The plain sum of the columns' widths.
  float ColRangeWidth(int32_t StartCol, int32_t EndCol) const;
  // While a layout pass places cells, the columns' widths summed from the left stand ready, so a
  // position costs no walk over the columns. The widths must not change until released.
  void HoldPixelSums();
  void ReleasePixelSums() { fPixelSums.clear(); }

  // ---- Col elements.
  // Replaces the table's column descriptions with one "col" per column holding its current width.
  void PrepareColTags();
  void UpdateColDesc();
  void SetColumnWidth(int32_t Col, float NewWidth);

  // Span entries the span loops have looked at since the set was made: a wide table's cost.
  int64_t SpanVisits() const { return fSpanVisits; }

 private:
  // Per end column, the start columns of the spans (two columns or more) with a non-zero entry in
  // any of Entries, in order: span loops visit these, not every pair of columns.
  using TSpanIndex = std::vector<std::vector<int32_t>>;
  TSpanIndex SpansByEnd(std::initializer_list<std::vector<float> TTableColumn::*> Entries) const;
  void CheckSpanWidth(int32_t EndCol, TColumnFlags F, const TSpanIndex& Spans);
  void SpreadOverSpan(int32_t StartCol, int32_t EndCol, TColumnFlags F, float Need);
  float TotalMaxWidth(bool ContentOnly) const;
  bool GrowSpans(float& Delta);
  void WriteColDesc(TTableColumn& Column);
  bool IsFixedLayout() const;

  // GetPixels of columns First..End-1.
  float PixelsBetween(int32_t First, int32_t End) const;

  mutable int64_t fSpanVisits = 0;
  // Entry i: GetPixels of columns 0..i-1; empty when not held.
  std::vector<float> fPixelSums;
};

}  // namespace vexo
