// The width distribution: every column set to its maximum, then groups of columns shrunk or grown
// in a fixed order until they fill the width the table has within half a pixel. Results are
// compared to the pixel, so the order of the steps and the roundings are part of the contract.
#include <algorithm>

#include "vexo/rtl/sysutils.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/table/table_columns.h"
#include "vexo/view/table/table_element.h"
#include "vexo/view/table/table_row.h"
#include "view/table/collapsed_columns.h"

namespace vexo {
namespace {

// Fits the column widths to the table. CalcTableColumns finds the width on offer and CalcAutoTable
// sets auto columns to their maximum, then hands over to FillDefiniteWidth, which fills a given
// width, or FitIndefiniteWidth, which settles on one between the minimum and the content's wish.
// Both work by measuring the gap between TotalPixels and the goal and passing it to ShrinkColumns
// or GrowColumns for one kind of column after another, measuring again between steps because
// whole-pixel rounding and span minimums change what was really gained. The kinds come from the
// column flags, so they must be current before a step picks its columns.
float WholePixels(float x) {
  return static_cast<float>(rtl::SaturatedRound(x));
}

// Reads the column directly instead of its flags, with Auto winning over the unit as in
// UpdateFlags.
bool IsPercentColumn(const TTableColumn& C) {
  return !C.Auto && C.Width.MUnit() == muPercent;
}

}  // namespace

// ---- Setting the columns to their limits.

void TTableColumns::SetToMaxWidths(TColumnFlags F) {
  const TSpanIndex spans = SpansByEnd({&TTableColumn::fSpanContentWidths, &TTableColumn::fSpanWidths});
  for (int32_t j = 0; j < Count(); ++j) {
    TTableColumn& c = Cols[j];
    // The column is set before the spans ending at it are measured, and later turns do not set it
    // again, so what a span adds here is kept.
    if (c.Meets(F)) c.SetWidthPixels(std::max(c.GetMaxPixels(), c.MinWidth));
    for (const int32_t k : spans[j]) {
      ++fSpanVisits;
      const float need = Cols[k].GetSpanContentWidth(j - k + 1) - ColRangeWidth(k, j);
      if (need > 0) SpreadOverSpan(k, j, F, need);
    }
  }
}

// The same sweep as SetToMaxWidths, with minimums: a span is checked once its last column has been
// set. The index is built once for all columns.
void TTableColumns::SetToMinWidths(TColumnFlags F) {
  const TSpanIndex spans = SpansByEnd({&TTableColumn::fSpanMinWidths});
  for (int32_t i = 0; i < Count(); ++i) {
    if (Cols[i].Meets(F)) Cols[i].SetWidthPixels(Cols[i].MinWidth);
    CheckSpanWidth(i, F, spans);
  }
}

// Builds the whole index for a single column. Loops over the columns should build it themselves
// and call the other overload.
void TTableColumns::CheckSpanWidth(int32_t EndCol, TColumnFlags F) {
  if (EndCol >= 0 && EndCol < Count()) CheckSpanWidth(EndCol, F, SpansByEnd({&TTableColumn::fSpanMinWidths}));
}

void TTableColumns::CheckSpanWidth(int32_t EndCol, TColumnFlags F, const TSpanIndex& Spans) {
  for (const int32_t k : Spans[EndCol]) {
    ++fSpanVisits;
    const float least = Cols[k].GetMinSpanWidth(EndCol - k + 1);
    // The spacings inside the span are not counted, so a minimum of 100 over columns of 25 and 35
    // still needs 40.
    const float need = least - ColRangeWidth(k, EndCol);
    if (least > 0 && need > 0) SpreadOverSpan(k, EndCol, F, need);
  }
}

void TTableColumns::ApplyMinSpanWidths() {
  const TSpanIndex spans = SpansByEnd({&TTableColumn::fSpanMinWidths});
  for (int32_t i = 0; i < Count(); ++i)
    CheckSpanWidth(i, kAllColumnKinds, spans);
}

// Room up to a column's default width first, then the first auto column, then the first column.
void TTableColumns::SpreadOverSpan(int32_t StartCol, int32_t EndCol, TColumnFlags F, float Need) {
  for (int32_t i = StartCol; i <= EndCol && Need > 0; ++i) {
    TTableColumn& c = Cols[i];
    if (!c.Meets(F)) continue;
    // With 50 needed, a column at 100 whose default is 120 takes 20 and leaves 30 for the columns
    // after it.
    const float room = std::min(Need, c.DefaultPixels - c.GetPixels());
    if (room <= 0) continue;
    c.GrowBy(room);
    Need -= room;
  }
  // What is left goes to a single column: the first auto one that meets F, otherwise the first
  // that meets F. If none in the span meets F, the need stays unmet.
  for (const TColumnFlags first : {TColumnFlags{cfAuto}, F}) {
    if (Need <= 0) return;
    for (int32_t i = StartCol; i <= EndCol; ++i)
      if (Cols[i].Meets(F) && Cols[i].Meets(first)) {
        Cols[i].GrowBy(Need);
        Need = 0;
        break;
      }
  }
}

// ---- Shrinking.

void TTableColumns::ShrinkColumns(float Delta, TColumnFlags F) {
  const float total = FlagTotalPixels(F);
  if (total == 0 || Delta < 0) return;
  // Columns that reach their minimum leave the rest of their share to the others.
  float stopped = 0, over = 0;
  for (const TTableColumn& c : Cols) {
    if (!c.Meets(F)) continue;
    const float pixels = c.GetPixels();
    // The part of the column's share that it cannot give without passing its minimum.
    const float excess = std::max(pixels * Delta / total - (pixels - c.MinWidth), 0.0f);
    if (excess <= 0) continue;
    stopped += pixels;
    over += excess;
  }
  // Raises Delta so that the others make up the excess. Two columns of 100, one with a minimum of
  // 90, are to lose 60: the shares are 30, the first can give 10, so the excess is 20. Delta
  // becomes 60 + 200 / 100 * 20 = 100, the shares 50, and the cuts 10 and 50. When all the columns
  // have stopped, the other formula avoids dividing by zero.
  const float delta = total - stopped == 0 ? Delta + over : Delta + total / (total - stopped) * over;
  for (TTableColumn& c : Cols) {
    if (!c.Meets(F)) continue;
    const float pixels = c.GetPixels();
    const float cut = std::min(pixels * delta / total, pixels - c.MinWidth);
    if (cut > 0) c.SetWidthPixels(c.Width.GetFPixels() - WholePixels(cut));
  }
  // The cuts look at single columns, so a span may now be narrower than its cell needs. Widening
  // it again can give back part of the cut, which is why callers measure anew.
  if (!IsFixedLayout()) ApplyMinSpanWidths();
  UpdateFlags();
}

// Takes from the left, emptying one column's spare width before touching the next: 30 from columns
// with 20 and 50 to spare cuts 20 and 10.
void TTableColumns::ShrinkAutoColumns(float Delta) {
  for (TTableColumn& c : Cols) {
    if (Delta <= 0) return;
    if (!c.Auto) continue;
    const float spare = c.Width.GetFPixels() - c.MinWidth;
    if (spare <= 0) continue;
    const float cut = std::min(spare, Delta);
    c.SetWidthPixels(c.Width.GetFPixels() - WholePixels(cut));
    Delta -= cut;
  }
}

void TTableColumns::ShrinkPercentColumns(float Delta) {
  if (fPercentCount == 0) return;
  const float total = PercentPixels();
  if (total == 0) return;
  for (const TTableColumn& c : Cols) {
    if (!IsPercentColumn(c)) continue;
    const float pixels = c.GetPixels();
    const float over = std::max(pixels * Delta / total - (pixels - c.MinWidth), 0.0f);
    // Delta rises inside the loop, so a later column is tested against the raised amount, unlike
    // ShrinkColumns, which adds up the excess first. A column that makes up the whole total has no
    // others to pass its excess to.
    if (over > 0 && total - pixels != 0) Delta += over * total / (total - pixels);
  }
  for (TTableColumn& c : Cols) {
    if (!IsPercentColumn(c)) continue;
    const float pixels = c.GetPixels();
    const float cut = WholePixels(std::min(pixels * Delta / total, pixels - c.MinWidth));
    if (cut > 0) c.SetWidthPixels(WholePixels(c.Width.GetFPixels()) - cut);
  }
}

// ---- Growing.

void TTableColumns::GrowColumns(float Delta, TColumnFlags F, bool ToMaxWidthOnly) {
  // Grows in stages: up to the maximums, then spans narrower than their cells, then beyond the
  // maximums unless ToMaxWidthOnly is set. A stage that uses up Delta ends the call.
  if (Delta <= 0) return;
  float room = 0;
  for (const TTableColumn& c : Cols)
    if (c.Meets(F)) room += std::max(0.0f, c.GetMaxPixels() - c.GetPixels());
  if (Delta < room) {
    // Room is left below the maximums: shared by the maximums, whole pixels, no flag update.
    const float maxTotal = FlagTotalMaxWidth(F);
    float left = Delta;
    for (TTableColumn& c : Cols) {
      if (!c.Meets(F)) continue;
      // With maximums of 300 in total and a Delta of 60, a column with content of 100 grows by 20.
      // The cap by what is left keeps the rounded shares from running past Delta.
      const float grow = WholePixels(std::min(c.MaxContentWidth / maxTotal * Delta, left));
      c.GrowBy(grow);
      left -= grow;
    }
    return;
  }
  if (room > 0) {
    for (TTableColumn& c : Cols)
      if (c.Meets(F) && c.GetMaxPixels() > c.GetPixels()) c.SetWidthPixels(c.GetMaxPixels());
    Delta -= room;
    if (Delta <= 0) {
      UpdateFlags();
      return;
    }
  }
  // GrowSpans has to stand first in the test: it also runs when ToMaxWidthOnly ends the call here,
  // and it lowers Delta by what it used.
  if (!GrowSpans(Delta) || ToMaxWidthOnly) return;
  const int32_t count = FlagCount(F);
  if (count == 0) return;
  const float total = FlagTotalPixels(F);
  for (TTableColumn& c : Cols) {
    if (!c.Meets(F)) continue;
    // Columns without any pixels share equally; otherwise they keep their proportions: 100 and 300
    // with a Delta of 80 become 120 and 360.
    if (total == 0)
      c.GrowBy(Delta / static_cast<float>(count));
    else
      c.SetWidthPixels(c.GetPixels() * (total + Delta) / total);
  }
  UpdateFlags();
}

// Widens the auto columns of spans narrower than their cells; false once Delta is used up.
bool TTableColumns::GrowSpans(float& Delta) {
  for (int32_t i = 0; i < Count(); ++i) {
    const TTableColumn& c = Cols[i];
    const int32_t last = std::min<int32_t>(static_cast<int32_t>(c.fSpanContentWidths.size()), Count() - i);
    for (int32_t n = 2; n <= last; ++n) {
      ++fSpanVisits;
      float want = c.GetSpanWidth(n);
      if (want == 0) want = c.fSpanContentWidths[n - 1];
      if (want <= 0) continue;
      // ColWidth counts the spacings inside the span, which the spanning cell covers as well.
      const float width = ColWidth(i, n);
      if (want <= width) continue;
      // GrowRange returns 0 for a span without auto columns, so such a span leaves Delta
      // untouched.
      Delta -= GrowRange(i, i + n - 1, std::min(want - width, Delta));
      if (Delta <= 0) return false;
    }
  }
  return true;
}

float TTableColumns::GrowRange(int32_t StartCol, int32_t EndCol, float Delta) {
  StartCol = std::max(StartCol, 0);
  EndCol = std::min(EndCol, Count() - 1);
  int32_t autoCount = 0;
  for (int32_t i = StartCol; i <= EndCol; ++i)
    if (Cols[i].Auto) ++autoCount;
  if (autoCount == 0) return 0;
  for (int32_t i = StartCol; i <= EndCol; ++i)
    if (Cols[i].Auto) Cols[i].GrowBy(Delta / static_cast<float>(autoCount));
  return Delta;
}

// Scales the percents to a sum of 100 if they exceed it, or if all columns are percent columns:
// 20% and 30% alone become 40% and 60%. With another kind of column present, a sum below 100
// stays, leaving that column the rest.
void TTableColumns::Set100Percent() {
  if (fPercentCount == 0 || fPercentSum == 0 || fPercentSum == 100) return;
  if (fPercentCount < Count() && fPercentSum < 100) return;
  for (TTableColumn& c : Cols)
    if (IsPercentColumn(c)) c.Width.SetValue(c.Width.Value() * 100 / fPercentSum);
  // Recording the new sum makes a second call do nothing.
  fPercentSum = 100;
}

void TTableColumns::ApplySpanUserWidth() {
  for (int32_t k = 0; k < Count(); ++k) {
    const int32_t last = std::min<int32_t>(static_cast<int32_t>(Cols[k].fFixedSpanWidth.size()), Count() - k);
    for (int32_t n = 2; n <= last; ++n) {
      ++fSpanVisits;
      if (!Cols[k].fFixedSpanWidth[n - 1]) continue;
      const std::vector<float>& contents = Cols[k].fSpanContentWidths;
      const float content = n <= static_cast<int32_t>(contents.size()) ? contents[n - 1] : 0;
      // Positive when the columns are too narrow for the fixed span, negative when they are too
      // wide. A missing content entry counts as 0, which takes the columns down to their minimums.
      float e = content - ColRangeWidth(k, k + n - 1);
      if (e > 0) Cols[k].GrowBy(WholePixels(e));
      // Takes the surplus from the left: with e at -30, a first column of 50 with a minimum of 40
      // gives 10, and the next ones are asked for the remaining 20.
      for (int32_t i = k; i < k + n && e < 0; ++i) {
        TTableColumn& c = Cols[i];
        const float whole = static_cast<float>(c.Width.GetPixels());
        const float take = WholePixels(std::min(-e, whole - c.MinWidth));
        if (take <= 0) continue;
        c.SetWidthPixels(whole - take);
        e += take;
      }
    }
  }
}

// ---- The table's steps.

void TTableElement::CalcTableColumns() {
  // A table with a width of its own works from its InnerWidth; otherwise it is offered the
  // container's inner width less its own outer and inner extras.
  if (SizeFlags.Contains(sfDefiniteWidth) || UserWidth() != 0 || IsOwnContainer())
    CalcAutoTable(InnerWidth);
  else
    CalcAutoTable(Container->InnerWidth -
                  static_cast<float>(rtl::SaturatedSum({OuterDeltaX(), InnerDeltaX()})));
}

void TTableElement::CalcAutoTable(float x) {
  if (!Columns) return;
  TTableColumns& columns = *Columns;
  if (TTableRow* row = Row(0); row && RowCount() == 1 && SizeFlags.Contains(sfDefiniteHeight))
    row->SizeFlags.Include(sfDefiniteHeight);
  // Remembers the widths as given before any step changes them; SpreadOverSpan later fills columns
  // up to these first.
  for (TTableColumn& c : columns.Cols) {
    if (c.Auto) continue;
    c.DefaultPixels = c.Width.GetFPixels();
    c.DefaultUnit = c.Width.MUnit();
  }
  columns.SetToMaxWidths({cfAuto});
  if (SizeFlags.Contains(sfGrowToContainer) && Style()->Width.GetAuto() && !IsOwnContainer() &&
      Container->SizeFlags.Contains(sfFixedWidth))
    SizeFlags.Include(sfDefiniteWidth);
  const float spacing = SpaceDelta() + TableSpacings(*this);
  // A min-width holds the table at least that wide, however little its columns ask for.
  const float least = StyleMinInnerWidth();
  if (SizeFlags.Contains(sfDefiniteWidth)) {
    FillDefiniteWidth(std::max(x, least), spacing);
  } else {
    FitIndefiniteWidth(x, spacing);
    if (InnerWidth < least) FillDefiniteWidth(least, spacing);
  }
}

void TTableElement::FillDefiniteWidth(float x, float Spacing) {
  TTableColumns& columns = *Columns;
  const bool fixed = FixedLayout();
  if (!fixed) {
    // The minimums win over the width asked for, so the table becomes wider rather than cutting
    // into them. Fixed layout instead looks at the widths given to its columns.
    const float least = columns.TotalMinWidth();
    if (x < least + Spacing) x = Spacing + least;
  } else {
    float given = 0;
    for (const TTableColumn& c : columns.Cols)
      if (!c.Auto) given += c.Width.GetFPixels();
    x = std::max(given + Spacing, x);
  }
  x = std::max(x, CaptionsMinWidth());
  // A table of no columns keeps the width it was given.
  if (columns.Cols.empty()) {
    InnerWidth = x;
    return;
  }
  const float w = x - Spacing;
  InnerWidth = w;
  if (columns.PercentCount() > 0) FreezePercentColumns();
  const auto delta = [&] { return w - columns.TotalPixels(); };
  float d = delta();
  // Half a pixel is tolerated because the steps round to whole pixels and may not meet the goal
  // exactly. Auto columns give way first, then empty ones, then percent columns, and finally all
  // kinds together.
  if (d < -0.5f) {
    if (columns.AutoCount() > 0) {
      columns.ShrinkColumns(-d, {cfAuto});
      d = delta();
    }
    columns.ShrinkColumns(-d, {cfEmpty});
    d = delta();
    if (d < -0.5f && columns.PercentCount() > 0) {
      columns.ShrinkColumns(-d, {cfPercent});
      d = delta();
    }
    if (d < -0.5f) columns.ShrinkColumns(-d, kAllColumnKinds);
  } else if (d > 0.5f) {
    if (columns.AutoCount() > 0 && fixed) {
      // Fixed layout shares the rest equally among the auto columns.
      const float each = (d + columns.AutoPixels()) / static_cast<float>(columns.AutoCount());
      for (TTableColumn& c : columns.Cols)
        if (c.Auto) c.SetWidthPixels(each);
      return;
    }
    if (columns.AutoCount() > 0) {
      // With true, columns stop at their maximums, so all kinds get what their content wants
      // before the last step stretches one kind beyond it.
      columns.GrowColumns(d, {cfAuto}, true);
      d = delta();
    }
    if (d > 0.5f && columns.PercentCount() > 0) {
      columns.GrowColumns(d, {cfPercent}, true);
      d = delta();
    }
    if (d > 0.5f) columns.GrowColumns(d, kAllColumnKinds, true);
    d = delta();
    if (d > 0.5f) {
      const TColumnFlags rest = columns.AutoCount() > 0      ? TColumnFlags{cfAuto}
                                : columns.PercentCount() > 0 ? TColumnFlags{cfPercent}
                                                             : kAllColumnKinds;
      columns.GrowColumns(d, rest, false);
    }
  }
  // Kept to a tenth of a pixel: 123.456 becomes 123.5.
  InnerWidth = static_cast<float>(rtl::SaturatedRound((Spacing + columns.TotalPixels()) * 10)) / 10;
}

void TTableElement::FitIndefiniteWidth(float x, float Spacing) {
  TTableColumns& columns = *Columns;
  const float captions = CaptionsMinWidth() - Spacing;
  const float least = std::max(columns.TotalMinWidth(), captions);
  // Taken from the percents as given, before Set100Percent rescales them.
  const float percentNeed = columns.MaxPixelsInPercent() * 100;
  columns.Set100Percent();
  const float avail = x - Spacing;
  const float bound = std::max(percentNeed, least);
  if (avail <= bound) {
    // Keeps the width between least and bound: with 100 and 300, an offer of 80 gives 100 and one
    // of 200 stays 200.
    InnerWidth = std::min(std::max(avail, least), bound);
    if (avail >= columns.TotalMaxWidth())
      columns.SetToMaxWidths({cfAuto});
    else
      columns.SetToMinWidths({cfAuto});
    if (columns.TotalPixels() > avail) {
      columns.ShrinkColumns(columns.TotalPixels() - avail, {cfAuto});
      if (columns.TotalPixels() > avail)
        columns.ShrinkColumns(columns.TotalPixels() - avail, kAllColumnKinds);
    } else {
      columns.GrowColumns(InnerWidth - columns.TotalPixels(), {cfAuto}, false);
    }
  } else {
    const float most = std::max({percentNeed, columns.TotalMaxWidth(), captions});
    InnerWidth = std::min(avail, most);
    columns.SetToMaxWidths({cfAuto});
    if (avail < most) {
      // The auto columns bear the shortfall first; if they reach their minimums too early, all
      // kinds shrink together.
      columns.ShrinkAutoColumns(most - avail);
      if (columns.TotalPixels() > InnerWidth)
        columns.ShrinkColumns(columns.TotalPixels() - avail, kAllColumnKinds);
    } else {
      columns.GrowColumns(most - columns.TotalPixels(), {cfAuto}, false);
    }
    // Comes after the growing and shrinking, which would otherwise change the widths of fixed
    // spans again.
    columns.ApplySpanUserWidth();
  }
  // The inner width now takes the spacing too: percent columns keep the pixels they were given
  // rather than growing with it past the table.
  FreezePercentColumns();
  InnerWidth = Spacing + columns.TotalPixels();
}

void TTableElement::FreezePercentColumns() {
  for (TTableColumn& c : Columns->Cols)
    if (IsPercentColumn(c)) c.SetWidthPixels(c.Width.GetFPixels());
}

}  // namespace vexo
