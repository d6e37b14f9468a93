// Paged tables: on each page the table lays out the header rows it repeats and the body rows that
// fit above the page bottom. A row that runs past the bottom is cut there and continues on the next
// page, or moves there whole when it is short or avoids breaking; drawing the page moves the
// table's place on to where the next page continues. A table that makes no progress on a page
// stops repeating its header rows, and on the page after that takes its next row whatever its fit,
// so paging always ends.
#include <algorithm>

#include "vexo/rtl/scope_exit.h"
#include "vexo/style/values/border.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/table/table_element.h"
#include "vexo/view/table/table_row.h"
#include "view/layout/layout_elements.h"

namespace vexo {

struct TTableElement::TPageFit {
  bool PageHadContent = false;
  // The table is running or lies in a fixed or running element: it is never cut.
  bool Running = false;
  // The table's content top on the surface, and the current page's bottom.
  float Base = 0;
  float PageBottom = 0;
  float BottomBorder = 0;
  // Where the next row goes in the table's space.
  float Y = 0;

  // The surface bottom of a row of Height at Y, the table's bottom border below it.
  float Bottom(float Height) const { return Base + Y + Height + BottomBorder; }
};

namespace {

// The content height of the current page: its bottom less its top in document coordinates.
float PageContentHeight(const THtDocument& Doc) {
  return Doc.PageBottom() + Doc.FDocOffsetY;
}

}  // namespace

bool TTableElement::PrintFullRow(int32_t Index) const {
  const TTableRow* row = Row(Index);
  if (!row || !Document) return false;
  const float height = row->CalcHeight();
  const bool keepWhole = AvoidsPageBreakInside(*row) || height < Document->PageHeightPixels / 10;
  return keepWhole && height <= PageContentHeight(*Document);
}

void TTableElement::BeginPagedLayout() {
  FirstBodyRow = PrevLastBodyRow + 1;
  FirstHeaderRow = PrevLastHeaderRow + 1;
  PageStartBodyRow = FirstBodyRow;
  PageStartHeaderRow = FirstHeaderRow;
  PageStartHeaderCursor = LastHeaderRow;
  PageStartedEmpty = !Document->PageHasContent;
}

TTableElement::TPlacedRows TTableElement::LayOutPagedRows(float Top) {
  const int32_t headerRows = Header->Count();
  if (!Document || !Document->Paged) {
    LayOutRows();
    return {0, headerRows - 1, RowCount() - 1};
  }
  TPageFit fit;
  fit.PageHadContent = !PageStartedEmpty;
  fit.Running = IsRunning();
  fit.Base = GetSurfaceTop() + OuterRect.Top + TopDelta;
  fit.PageBottom = Document->PageBottom();
  fit.BottomBorder = Style()->GetBorder(bsBottom).FW();
  fit.Y = Top;
  HeaderFit = BodyComplete = HeaderComplete = true;
  LastBodyRow = std::max(0, FirstBodyRow);

  TPlacedRows rows;
  if (HeaderRepeat && headerRows > 0) {
    // The header rows before the cursor were laid out on an earlier page; they are drawn above the
    // ones laid out now.
    rows.FirstHeader = std::max(FirstHeaderRow, 0);
    for (int32_t i = rows.FirstHeader; i < std::min(LastHeaderRow, headerRows); ++i)
      fit.Y += Row(i)->CalcHeight() + static_cast<float>(VCellSpacing);
    LayOutPagedHeader(fit);
    rows.LastHeader = std::min(LastHeaderRow, headerRows - 1);
  }
  if (HeaderFit) LayOutPagedBody(fit);
  FinishPagedRows(fit);
  rows.LastRow = headerRows + LastBodyRow;
  return rows;
}

void TTableElement::CutRow(TTableRow& Row, float Bottom) {
  Row.OuterRect.Bottom = std::min(Row.OuterRect.Bottom, Bottom);
  Row.CalcRects();
}

void TTableElement::LayOutPagedHeader(TPageFit& Fit) {
  const int32_t headerRows = Header->Count();
  const auto spacing = static_cast<float>(VCellSpacing);
  int32_t index = std::max(LastHeaderRow, 0);
  // The header rows fit once the last one is placed on this page; nothing is left to place when
  // the cursor is past them.
  bool lastPlaced = index >= headerRows;
  for (; index < headerRows; ++index) {
    TTableRow& row = *Row(index);
    if (FirstHeaderRow == 0) row.BeforeCalcLayout();
    MoveRow(row, Fit.Y);
    const bool placed = row.CalcLayout();
    const bool whole = Flags.Contains(efCompletelyDrawn);
    if (!placed) {
      if (!whole && !Fit.Running) {
        HeaderComplete = false;
        break;
      }
      // An empty leading header row is not drawn.
      if (LastHeaderRow == FirstHeaderRow) ++FirstHeaderRow;
    } else if (!whole && !Fit.Running) {
      // The row's content ran past the page bottom: cut there, or moved whole to the next page.
      if (!PrintFullRow(index) || !Fit.PageHadContent ||
          (Fit.Base + Fit.Y < Fit.PageBottom - Document->PageHeightPixels / 6 &&
           !AvoidsPageBreakInside(row))) {
        LastHeaderRow = index;
        HeaderComplete = false;
      }
      break;
    }
    if (!Fit.Running && Fit.Bottom(row.CalcHeight()) > Fit.PageBottom) {
      if (PrintFullRow(index)) break;
      CutRow(row, Fit.PageBottom - Fit.Base - Fit.BottomBorder);
      LastHeaderRow = index;
      lastPlaced = index == headerRows - 1;
      Fit.Y += row.CalcHeight() + spacing;
      break;
    }
    LastHeaderRow = index;
    lastPlaced = index == headerRows - 1;
    Fit.Y += row.CalcHeight() + spacing;
  }
  HeaderFit = lastPlaced && HeaderComplete;
}

void TTableElement::LayOutPagedBody(TPageFit& Fit) {
  const int32_t headerRows = Header->Count();
  const auto spacing = static_cast<float>(VCellSpacing);
  while (LastBodyRow < Body->Count()) {
    const int32_t r = LastBodyRow;
    TTableRow& row = *Row(headerRows + r);
    MoveRow(row, Fit.Y);
    const bool placed = row.CalcLayout();
    const bool whole = Flags.Contains(efCompletelyDrawn);
    if (placed && !whole && !Fit.Running) {
      // The row's content ran past the page bottom: cut there, or moved whole to the next page.
      if (!PrintFullRow(headerRows + r) || (!Fit.PageHadContent && r <= FirstBodyRow) ||
          (Fit.Base + Fit.Y < Fit.PageBottom - Document->PageHeightPixels / 6 &&
           !AvoidsPageBreakInside(row))) {
        ++LastBodyRow;
        BodyComplete = false;
      }
      break;
    }
    if (!placed) {
      if (!whole && !Fit.Running) break;
      // An empty leading row is skipped.
      if (r == FirstBodyRow) ++FirstBodyRow;
    }
    if (!Fit.Running && Fit.Bottom(row.CalcHeight()) > Fit.PageBottom) {
      if (PrintFullRow(headerRows + r)) break;
      CutRow(row, Fit.PageBottom - Fit.Base - (Collapsed ? 0 : Fit.BottomBorder));
      ++LastBodyRow;
      break;
    }
    Fit.Y += row.CalcHeight() + spacing;
    ++LastBodyRow;
  }
}

void TTableElement::FinishPagedRows(const TPageFit& Fit) {
  const int32_t headerRows = Header->Count();
  const int32_t bodyRows = Body->Count();
  --LastBodyRow;
  // An empty page takes a row that starts on it, and a page after one on which the table stalled
  // takes a row wherever it starts.
  const bool emptyPage = !Fit.PageHadContent && headerRows == 0 && Fit.Base + Fit.Y < Fit.PageBottom;
  if (LastBodyRow < FirstBodyRow && (emptyPage || StalledPages > 0))
    LastBodyRow = std::min(bodyRows - 1, FirstBodyRow);
  if (LastBodyRow < bodyRows - 1) MarkUnfinished(this);
  if (LastBodyRow < 0) {
    if (!IsFirstPage())
      HeaderRepeat = false;
    else if (Caption)
      Caption->BeforeCalcLayout();
  }
}

// ---- Drawing.

void TTableElement::DrawPagedTable(TFlow* Flow, int32_t ZIndex) {
  const int32_t headerRows = Header->Count();
  const int32_t lastHeader = std::min(LastHeaderRow, headerRows - 1);
  const int32_t lastBody = std::min(LastBodyRow, Body->Count() - 1);
  const bool headerDrawn = HeaderRepeat && lastHeader >= FirstHeaderRow;
  const bool bodyDrawn = lastBody >= std::max(0, FirstBodyRow);
  const bool captionDone = CaptionDone;
  const rtl::TScopeExit advance([&] { AdvancePage((bodyDrawn && HeaderFit) || CaptionDone != captionDone); });
  if (!HeaderFit || !(headerDrawn || bodyDrawn)) {
    // A caption that leaves no room for a row on a page that held nothing else takes it alone.
    if (PageStartedEmpty && CaptionShown()) DrawCaption(ZIndex);
    return;
  }
  PaintPagedBox(ZIndex);
  if (Count() == 0) return;
  FirstBodyRow = std::max(0, FirstBodyRow);
  if (CaptionShown()) DrawCaption(ZIndex);
  if (headerDrawn) DrawRows(Flow, ZIndex, FirstHeaderRow, lastHeader);
  if (HeaderRepeat && headerRows > 0) {
    const bool lastPlaced = LastHeaderRow >= headerRows - 1;
    if (!IsFirstPage() && FirstHeaderRow > 0 && lastPlaced && HeaderComplete) HeaderRepeat = false;
    int32_t next = LastHeaderRow;
    if (HeaderComplete) next = HeaderRepeat && lastPlaced ? 0 : LastHeaderRow + 1;
    PrevLastHeaderRow = std::max(-1, next - 1);
  }
  if (bodyDrawn) DrawRows(Flow, ZIndex, headerRows + FirstBodyRow, headerRows + lastBody);
  const int32_t next = BodyComplete ? LastBodyRow + 1 : LastBodyRow;
  FirstBodyRow = next;
  PrevLastBodyRow = std::max(-1, next - 1);
}

void TTableElement::PaintPagedBox(int32_t ZIndex) {
  if (Style()->ZIndex == ZIndex) PaintOwnBox(true, true);
  if (!BodyBorderShown(ZIndex)) return;
  const int32_t headerRows = Header->Count();
  const int32_t bodyRows = Body->Count();
  // The body group's border goes around all its rows, cut by the page like any box.
  const rtl::TRectF pageBorder = TBody->BorderRect;
  const rtl::TScopeExit restore([&] { TBody->BorderRect = pageBorder; });
  TBody->BorderRect = Row(headerRows)->BorderRect;
  TBody->BorderRect.Bottom = Row(headerRows + bodyRows - 1)->OuterRect.Bottom;
  TBody->DrawBorder();
}

void TTableElement::DrawCaption(int32_t ZIndex) {
  Caption->Draw(SelfFlow.get(), ZIndex);
  CaptionDone = true;
}

void TTableElement::AdvancePage(bool Progress) {
  const bool unchanged = PrevLastBodyRow + 1 == PageStartBodyRow &&
                         PrevLastHeaderRow + 1 == PageStartHeaderRow &&
                         LastHeaderRow == PageStartHeaderCursor;
  if (Progress || !unchanged || IsFirstPage()) {
    StalledPages = 0;
    return;
  }
  ++StalledPages;
  HeaderRepeat = false;
}

}  // namespace vexo
