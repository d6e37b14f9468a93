// What the cells need: the column records filled from the measured rows, and the table's own
// minimum and maximum widths from them.
#include <algorithm>
#include <limits>

#include "style/node/box_values.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/values/border.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/table/table_cell.h"
#include "vexo/view/table/table_columns.h"
#include "vexo/view/table/table_element.h"
#include "vexo/view/table/table_row.h"
#include "view/layout/whole_pixels.h"
#include "view/table/collapsed_columns.h"
#include "view/table/table_edges.h"

namespace vexo {
namespace {

bool RowShown(const TTableRow& Row) {
  return Row.Style() && Row.Style()->fDisplay != dsNone;
}

// A copy of a document's width, kept within the column limits.
void CopyWidth(const TMeasure& From, TMeasure& To) {
  To = From;
  if (To.MUnit() == muPercent)
    To.SetValue(ClampColumnWidth(To.Value()));
  else if (const float pixels = To.GetFPixels(); pixels != ClampColumnWidth(pixels))
    To.SetFPixels(ClampColumnWidth(pixels));
}

// The table's own side borders, which hold the outer halves of collapsed cell borders.
struct TTableSides {
  float Left = 0;
  float Right = 0;
  int32_t Cols = 0;
};

// What the cell's borders take of its column, as the row places the cell: collapsed borders are
// shared with the neighbours, and on the table's outer lines the table's border holds as much of
// the cell's as it is wide.
float BorderAllowance(const TTableCell& Cell, bool Collapsed, const TTableSides& Table) {
  const TElementStyle& style = *Cell.Style();
  const auto left = static_cast<float>(style.GetBorder(bsLeft).W());
  const auto right = static_cast<float>(style.GetBorder(bsRight).W());
  if (!Collapsed) return left + right;
  const bool last = Cell.Col() + Cell.ColSpan() >= Table.Cols;
  return (Cell.Col() > 0 ? left / 2 : left - std::min(Table.Left, left)) +
         (last ? right - std::min(Table.Right, right) : right / 2);
}

// The row's cells that take part in the column widths.
template <class TVisit>
void ForEachMeasuredCell(const TTableRow& Row, TVisit&& Visit) {
  for (int32_t k = 0; k < Row.GetCount(); ++k) {
    auto* cell = dynamic_cast<TTableCell*>(Row.GetNode(k));
    if (cell && cell->ClassType() == &TTableCell::StaticClass() && cell->Placed()) Visit(*cell);
  }
}

// What a cell's min-width and max-width let its content box be in its column: percentages of
// either count for nothing there, and min-width wins where the two cross.
class TCellWidthLimits {
 public:
  explicit TCellWidthLimits(const TElementStyle& Style) {
    if (!Style.MinWidth.Relative()) fLeast = Style.MinWidth.GetFPixels();
    if (!Style.MaxWidth.Relative()) fMost = Style.MaxWidth.GetFPixels();
  }
  float Clamp(float Width) const { return std::max(fLeast, std::min(Width, fMost)); }

 private:
  float fLeast = 0;
  float fMost = std::numeric_limits<float>::infinity();
};

}  // namespace

void TTableElement::CalcContentMinMax() {
  TakeCellSpacing();
  CreateColumns();
  const TElementStyle& style = *Style();
  const bool fixed = FixedLayout();
  const TMeasure& width = style.Width;
  if (fixed && SizeFlags.Contains(sfDefiniteWidth) && !width.GetAuto())
    MinContentWidth = width.GetFPixels();
  else
    MinContentWidth = static_cast<float>(rtl::SaturatedRound(Columns->TotalMinWidth()));
  if (SizeFlags.Contains(sfFixedMinWidth)) MinContentWidth = std::max(MinContentWidth, MinWidth());
  if (!fixed)
    MaxContentWidth = Columns->TotalMaxWidth();
  else if (!width.GetAuto() && width.MUnit() == muPercent && !IsOwnContainer())
    Container->GrowtoContainer();
  MaxContentWidth += SpaceDelta() + TableSpacings(*this);
  const float captions = CaptionsMinWidth();
  MinContentWidth = std::max(MinContentWidth, captions);
  MaxContentWidth = std::max(MaxContentWidth, captions);
  if (SizeFlags.Contains(sfFixedWidth) && !width.GetAuto()) {
    if (!width.Relative()) {
      const float pixels = width.GetFPixels();
      MinContentWidth = fixed ? pixels : std::max(pixels, MinContentWidth);
      MaxContentWidth = std::max(MinContentWidth, pixels);
    }
    InnerWidth = MinContentWidth;
  }
  if (SizeFlags.Contains(sfFixedMaxWidth)) MaxContentWidth = std::min(MaxWidth(), MaxContentWidth);
  MarkCellWidths();
}

void TTableElement::TakeCellSpacing() {
  const TElementStyle& style = *Style();
  Collapsed = style.BorderCollapse == bcCollapse;
  if (Collapsed) {
    HCellSpacing = VCellSpacing = 0;
    return;
  }
  // Without a vertical spacing of its own, the horizontal one serves both.
  if (HCellSpacing == 2 && (!style.BorderSpacingX.GetAuto() || fSpacingFromStyleOnly)) {
    HCellSpacing = style.BorderSpacingX.GetAuto() ? 0 : style.BorderSpacingX.GetPixels();
    if (style.BorderSpacingY.GetAuto()) VCellSpacing = HCellSpacing;
  }
  if (!style.BorderSpacingY.GetAuto() && VCellSpacing == 2) VCellSpacing = style.BorderSpacingY.GetPixels();
}

bool TTableElement::FixedLayout() const {
  const TElementStyle& style = *Style();
  return style.TableLayout == tlFixed && !style.Width.GetAuto();
}

void TTableElement::MarkCellWidths() {
  for (int32_t r = 0; r < RowCount(); ++r)
    if (const TTableRow* row = Row(r))
      ForEachMeasuredCell(*row, [this](TTableCell& cell) {
        if (ColCount() == 1) cell.InnerWidth = MinContentWidth;
        if (cell.Col() < Columns->Count() && !Columns->Cols[cell.Col()].Auto)
          cell.SizeFlags += {sfFixedWidth, sfDefiniteWidth};
      });
}

void TTableElement::CreateColumns() {
  if (!TBody) Prepare();
  if (!Columns || Columns->Count() != ColCount())
    Columns = std::make_unique<TTableColumns>(*this, ColCount());
  TTableColumns& columns = *Columns;
  for (int32_t i = 0; i < columns.Count(); ++i) {
    TTableColumn& c = columns.Cols[i];
    c.Auto = true;
    // The user's marks stay: a dragged span keeps its width over the passes.
    c.fSpanContentWidths.clear();
    c.fSpanWidths.clear();
    c.fSpanMinWidths.clear();
    c.ColDesc = ColumnDescription(i);
    if (ColumnCollapses(*this, i)) {
      c.Auto = false;
      c.SetWidthPixels(0);
    } else if (c.ColDesc && c.ColDesc->Style() && !c.ColDesc->Style()->Width.GetAuto()) {
      CopyWidth(c.ColDesc->Style()->Width, c.Width);
      c.Auto = false;
    }
  }
  if (columns.Count() > 0) MeasureRows();

  columns.fPercentCount = columns.fAutoCount = 0;
  columns.fPercentSum = 0;
  for (TTableColumn& c : columns.Cols) {
    c.MinWidth = c.GetMinSpanWidth(1);
    c.MaxContentWidth = std::max(c.GetSpanContentWidth(1), c.MinWidth);
    if (c.MaxWidth != 0) c.MaxContentWidth = std::min(c.MaxContentWidth, c.MaxWidth);
    c.Width.Style = Style();
    if (c.Auto) {
      c.SetWidthPixels(c.MaxContentWidth);
      ++columns.fAutoCount;
      continue;
    }
    c.Width.Parent = &InnerWidth;
    if (c.Width.MUnit() != muPercent) {
      if (c.Width.GetFPixels() < c.MinWidth)
        c.SetWidthPixels(static_cast<float>(rtl::SaturatedRound(c.MinWidth)));
    } else {
      ++columns.fPercentCount;
      columns.fPercentSum += c.Width.Value();
    }
  }
  columns.UpdateFlags();
}

// Fixed layout measures only the header rows, or the first body row when there are none.
void TTableElement::MeasureRows() {
  const bool fixed = FixedLayout();
  for (int32_t i = 0; i < Header->Count(); ++i)
    if (const auto* row = static_cast<TTableRow*>(Header->GetElement(i)); RowShown(*row))
      CalcRowMinMax(row->Row);
  if (fixed && Header->Count() > 0) return;
  for (int32_t i = 0; i < Body->Count(); ++i) {
    const auto* row = static_cast<TTableRow*>(Body->GetElement(i));
    if (!RowShown(*row)) continue;
    CalcRowMinMax(row->Row);
    if (fixed) return;
  }
}

void TTableElement::CalcRowMinMax(int32_t RowIndex) {
  TTableRow* row = Row(RowIndex);
  if (!row || !Columns) return;
  const bool fixed = FixedLayout();
  const TTableSides sides{static_cast<float>(Style()->GetBorder(bsLeft).W()),
                          static_cast<float>(Style()->GetBorder(bsRight).W()), ColCount()};
  ForEachMeasuredCell(*row, [&](TTableCell& cell) {
    if (cell.Col() >= Columns->Count()) return;
    TTableColumn& p = Columns->Cols[cell.Col()];
    const int32_t s = std::min<int32_t>(cell.ColSpan(), Columns->Count() - cell.Col());
    if (cell.GetRowSpan() == 1) {
      row->ContentHeight = std::max(row->ContentHeight, cell.MinHeight());
      if (cell.SizeFlags.Contains(sfFixedHeight))
        row->ContentHeight = static_cast<float>(rtl::SaturatedRound(
            std::max(static_cast<float>(cell.InnerDeltaY()) + cell.InnerHeight, row->ContentHeight)));
    }
    // A cell wholly inside collapsed columns still sets its row's height, but no widths.
    if (LiesInCollapsedColumns(*this, cell.Col(), s)) return;
    const float b = BorderAllowance(cell, Collapsed, sides);
    const auto delta = static_cast<float>(cell.InnerDeltaX());
    const TCellWidthLimits limits(*cell.Style());
    const auto outer = [&](float Content) { return b + delta + limits.Clamp(Content); };
    if (!fixed) p.SetMinSpanWidth(s, ClampColumnWidth(CeilToSubpixel(outer(cell.MinContentWidth))));
    p.SetSpanContentWidth(s, ClampColumnWidth(CeilToSubpixel(outer(cell.MaxContentWidth))));
    const TMeasure& width = cell.Style()->Width;
    const float user = cell.UserWidth();
    if (s == 1) {
      if (user != 0) {
        p.Auto = false;
        p.SetWidthPixels(static_cast<float>(rtl::SaturatedRound(ClampColumnWidth(delta + user))));
        p.SetFixedSpanWidth(1, true);
      } else if (!width.GetAuto() && p.Auto) {
        // The first cell with a width decides; a length sizes the content, as a user's width does.
        p.Auto = false;
        CopyWidth(width, p.Width);
        if (p.Width.MUnit() != muPercent) p.Width.SetFPixels(ClampColumnWidth(outer(width.GetFPixels())));
      }
    } else if (user != 0) {
      p.Auto = false;
      const float fixedWidth = ClampColumnWidth(delta + user);
      p.SetSpanContentWidth(s, fixedWidth);
      if (!fixed) p.SetMinSpanWidth(s, fixedWidth);
      p.SetFixedSpanWidth(s, true);
    } else if (!width.GetAuto() && p.GetSpanWidth(s) == 0) {
      p.SetSpanWidth(s, ClampColumnWidth(outer(width.GetFPixels())));
    }
  });
}

float TTableElement::CaptionsMinWidth() const {
  float least = 0;
  for (TElement* caption : ShownCaptions()) {
    // A caption of auto width takes its content's minimum even where it took the table's width.
    float content = caption->MinContentWidth;
    if (caption->SelfFlow && caption->Style()->Width.GetAuto())
      content = std::max(content, caption->SelfFlow->MinWidth);
    least = std::max(
        least,
        content + static_cast<float>(rtl::SaturatedSum({caption->InnerDeltaX(), caption->OuterDeltaX()})));
  }
  return std::max(least - EdgeWidth(*this, bsLeft) - EdgeWidth(*this, bsRight), 0.0f);
}

float TTableElement::ColWidth(int32_t Col, int32_t Span) const {
  return Columns ? Columns->ColWidth(Col, Span) : 0;
}

}  // namespace vexo
