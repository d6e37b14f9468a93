// TTableElement, the "table" element: its rows in header-then-body order, its column descriptions
// and the grid that places every cell in a column (at most kMaxTableColumns of them).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "vexo/rtl/set.h"
#include "vexo/rtl/types.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_list.h"
#include "vexo/view/export.h"
#include "vexo/view/table/forward.h"
#include "vexo/view/table/table_columns.h"

namespace vexo {

class TRowHeightSums;

enum TTableFlag : uint8_t { tfHasColspans, tfHasRowspans, tfHasAutoColumns, tfNeedPrepare };
using TTableFlags = rtl::TSet<TTableFlag, 4>;

// The grid's width limit: placement leaves cells beyond it outside the grid.
inline constexpr int32_t kMaxTableColumns = 1023;

class VEXO_VIEW_API TTableElement : public TElement {
  VEXO_CLASS_META(TTableElement, TElementClass)

 public:
  TTableElement();
  // Tells every row that its table is gone before the element base frees the children.
  ~TTableElement() override;
  // The table display.
  void AfterConstruction() override;

  // ---- Fields. The lists and parts point into the subtree and own nothing; a part that is
  // deleted is forgotten at once (NotePartDeleted), a row takes itself out of the lists.
  std::unique_ptr<TElementList> Header = std::make_unique<TElementList>(false);
  std::unique_ptr<TElementList> Body = std::make_unique<TElementList>(false);
  TTableFlags TableFlags;
  // Per described column index, the "col" element that describes it.
  std::vector<TElement*> ColDesc;
  int32_t ColDescCount = 0;
  // The border "border" gives every cell; 0: none.
  int32_t CellBorderWidth = 0;
  int32_t HCellSpacing = 2;
  int32_t VCellSpacing = 2;
  int32_t CellPadding = 1;
  int32_t BorderHeight = 0;
  // For hosts: when not 0, the table's own auto border sides get this width.
  int32_t BorderWidth = 0;
  int32_t SelectedColumn = -1;
  TElement* THead = nullptr;
  TElement* TBody = nullptr;
  TElement* TFoot = nullptr;
  TElement* Caption = nullptr;
  // Designer marks; -1 when none is active.
  int32_t AddRowMark = -1;
  int32_t AddColMark = -1;
  // Paged layout: the page's header rows fitted; header rows repeat on every page.
  bool HeaderFit = false;
  bool HeaderRepeat = false;
  // The column widths; made by the first layout pass.
  std::unique_ptr<TTableColumns> Columns;

  // ---- Structure.
  // A table made for an element of another tag shown as a table: no cell padding, and no spacing
  // unless its style sets one.
  void DropTableTagDefaults();
  // Collects caption, row groups, rows and column descriptions from the children, gives the table
  // a "tbody" when it has none, then places the cells.
  void Prepare();
  // Places every cell in the grid, rows numbered header rows first. Never raises: a cell with no
  // room left is kept outside the grid.
  void SetCellsColRow();
  uint16_t ColCount() const { return fColCount; }
  // Raises rtl::Exception "Too many table columns" from 1024 on.
  void SetColCount(uint16_t Value);
  int32_t RowCount() const { return fRowCount; }
  int16_t SortColumn() const { return fSortColumn; }
  // Sort(Value, true).
  void SetSortColumn(int16_t Value);

  // ---- Column widths.
  // The column records, made anew when the grid's width changed, filled from the rows it measures.
  void CreateColumns();
  // Records the widths the cells of row Row need in their columns.
  void CalcRowMinMax(int32_t Row);
  // The table's minimum and maximum widths from its columns and spacing.
  void CalcContentMinMax() override;
  // Distributes the width the table has over its columns.
  void CalcTableColumns() override;
  // Sets the column widths for x pixels of columns and spacing; the inner width follows.
  void CalcAutoTable(float x);
  // Width of Span columns from Col with the spacing between them; 0 without columns.
  float ColWidth(int32_t Col, int32_t Span) const;
  // Horizontal room besides the columns and spacing.
  float SpaceDelta() const { return 0; }
  // The cells lose their user widths and "width" attributes and declarations.
  void ClearColWidth();

  // ---- Layout (table_layout.cpp).
  // The element's preparation, then the paging state from its start.
  void BeforeCalcLayout() override;
  // Caption and rows laid out, rows grown for spans and for the table's height, then stacked
  // with the vertical spacing between them. True; nothing for an undisplayed table.
  bool CalcLayout() override;
  // With collapsed borders the border box ends half the right border in, however often the
  // rectangles are recomputed (placing the table in its flow does).
  void CalcRects() override;
  // The outer heights of Count rows from Index with the spacing between them.
  float RowHeight(int32_t Index, int32_t Count) const;
  // The rows a spanning cell of row Index covers grow, in whole pixels, until the cell fits.
  void UpdateRowSpanHeight(int32_t Index);
  // Delta shared evenly over rows FirstIndex..LastIndex.
  void GrowRows(int32_t FirstIndex, int32_t LastIndex, float Delta);
  // The header rows' height; 0 without header rows.
  int32_t HeaderHeight() const;
  // The style's width less borders and paddings for border-box sizing; 0 when auto.
  int32_t StyleInnerWidth() const;
  // Paged: row Index (header rows first) must be kept whole on a page: it avoids breaking inside
  // or is under a tenth of the page high, and it fits on a page.
  bool PrintFullRow(int32_t Index) const;

  // ---- Painting (table_draw.cpp): the table paints its rows, row groups and cell backgrounds.
  void Draw(TFlow* Flow, int32_t ZIndex) override;
  void DrawBlock(TFlow* Flow, int32_t ZIndex) override;
  void DrawTable(TFlow* Flow, int32_t ZIndex) override;
  void FillBackground() override;
  // The shadows and backgrounds of the cells on layer ZIndex in the rows FirstIndex..LastIndex in view.
  void FillRowsBackground(int32_t FirstIndex, int32_t LastIndex, int32_t ZIndex);

  // ---- Input (table_input.cpp): hit tests and the designer marks that follow the mouse.
  bool InternalHitTest(float X, float Y, float OffsetX, float OffsetY, bool SelfOnly, bool Outside) override;
  // The border box; anywhere while the designer grid shows or a mark stands, as a move anywhere
  // clears the marks and a press anywhere then takes the table.
  rtl::TRectF OwnHitReach() override;
  // The nearest line block of the row at document height Y.
  THtLineBlock* GetNearestLineBlockAt(float X, float Y) override;
  // The element's handling, then the add-row and add-column marks near the table's left and top
  // edges while the designer grid shows.
  bool MouseMove(int32_t X, int32_t Y, rtl::TShiftState State, int32_t ZIndex, bool Outside) override;
  // With a mark shown, the press makes this the document's active table.
  void MouseDown(int32_t X, int32_t Y, bool Down, int32_t ZIndex, rtl::TShiftState Shift,
                 bool Outside) override;
  // The element's size written into the style, the columns fixed in "col" elements, the width
  // declaration dropped from the inline sheet (table_user_size.cpp).
  void ApplyUserSize() override;

  // ---- Addressing; rows count header rows first.
  // Null outside 0..RowCount() - 1.
  TTableRow* Row(int32_t Index) const;
  // The cell of row RowIndex covering column Col; null when a cell of an earlier row covers it.
  // rtl::ERangeError "Table row index out of range" outside 0..RowCount() - 1.
  TTableCell* GetCells(int32_t Col, int32_t RowIndex) const;
  // The "col" element that describes column Col; null for a column without one.
  TElement* ColumnDescription(int32_t Col) const;
  TTableCell* HeaderCell(int32_t Col) const;
  TTableCell* BodyCell(int32_t Col) const;
  // The last row's cell covering the last column; null for an empty grid.
  TTableCell* GetLastCell() const;
  TTableCell* LastCell() const { return GetLastCell(); }

  // A deleted element that was a part of its table (a row group, caption or column description)
  // is forgotten by that table, which collects its parts again before the next layout.
  static void NotePartDeleted(const TElement& E);

  // ---- Structural editing, for the editors and scripts. Each leaves a placed grid, marks the
  // document changed and tells it what changed. CellContent is text, never parsed as HTML.
  // A row at NewRowIndex (clamped to 0..RowCount()): a cell per column that no row span above
  // reaches into it.
  void InsertRow(int32_t NewRowIndex, const String& CellContent);
  // A column at NewColIndex (clamped to 0..ColCount()); a cell spanning across it widens instead.
  // Raises rtl::Exception "Too many table columns", changing nothing, when the grid is full.
  void InsertCol(int32_t NewColIndex, const String& CellContent);
  // Spans reaching into the row shrink by one; a cell spanning down from it moves to the next row.
  // The last row takes the table with it. Nothing for an index outside the table.
  void DeleteRow(int32_t RowIndex);
  // A cell spanning several columns loses one of them; a single-column cell goes.
  void DeleteCol(int32_t ColIndex);
  // Columns in which every starting cell spans the same number of columns, and in whose further
  // columns no cell starts, become single columns.
  void RemoveUnecessaryColspans();
  // Moves column Index of every header row and of every body row not of class "group" to NewIndex,
  // keeps the sort column on its header cell and tells the host (AfterTableColumnMoved).
  void MoveColumn(int32_t Index, int32_t NewIndex);
  // The grid as tab-separated text: one quoted field per column, CR LF between rows.
  String AsCSV() const;

  // ---- Sorting and grouping (table_sort.cpp, table_group.cpp).
  // Sorts the body rows by column Col: ascending unless Col is the sorted column, whose direction
  // toggles (Asc has no say). Heading rows ("group") keep their sections together and lead them,
  // totals rows ("total") close them, rows without a cell in the column come first. The header
  // anchor of the column shows "sort-up" or "sort-down". The tree is reordered when the table is
  // written. Col < 0 updates only the marks and state.
  void Sort(int32_t Col, bool Asc);
  // Sorts by column Col unless sorted by it, puts a heading row before each run of equal cell texts
  // and hides the column. Nothing without body rows.
  void Group(int32_t Col);
  // Undoes the grouping of the column whose cells have "field" = ColName, then moves that column to
  // the place of header column NewIndex.
  virtual void Ungroup(const String& ColName, int32_t NewIndex);
  // The inline style AStyle on every data cell of column ColumnIndex.
  void SetColumnStyle(int32_t ColumnIndex, const String& AStyle);

  // ---- Replaced operations.
  void SetInnerHTML(const String& Value) override;
  void SetOuterHTML(const String& Value) override;
  // Writes reordered body rows back into the tree first: the one write during serialisation.
  void FastInnerHTML(TFastString& FS) const override;
  void ParseAttribute(const String& Param, const String& Value) override;
  TOwnStyleResult CalcOwnStyle(const TStyleStep& Step) override;
  void CorrectOwnStyle() override;
  void FinishStyle() override;

 protected:
  // A table freed inside a subtree loses its rows before they go, as its destructor would tell
  // them.
  void BeforeFreeingChildren() override;

 private:
  friend class TTableRow;
  friend class TTableCell;
  friend class TTableColumns;
  friend class TTableTestAccess;

  // R joins List and the table.
  void AddRow(TTableRow& R, TElementList& List);
  // Appends the rows among Group's children to List.
  void AddRows(TElement& Group, TElementList& List);
  void AddColumnDescription(TElement& Col);
  void FindCaptionInGroups();
  void MoveBodyRowsIntoNewTBody();
  void ForgetRowsAndParts();
  void ForgetPart(const TElement& E);
  void ResetPagingState();
  // Moves the body rows, in Body order, to the end of TBody (the table without one).
  void WriteBackBodyOrder();
  // The spacings from border-spacing while they hold their initial 2: a value a host wrote, or one
  // taken in an earlier pass, stays.
  void TakeCellSpacing();
  // Fixed layout needs a width: a table of auto width lays out by its content whatever its
  // table-layout.
  bool FixedLayout() const;
  // With collapsing borders, each cell side takes the border that wins its grid line
  // (table_collapsed_borders.cpp).
  void ResolveCollapsedBorders();
  void MeasureRows();
  void MarkCellWidths();
  // The distribution for a given table width, and for a width fitted between the limits.
  void FillDefiniteWidth(float x, float Spacing);
  void FitIndefiniteWidth(float x, float Spacing);
  // The widest minimum of the captions shown, their margins, borders and paddings included, less
  // the table's own borders and paddings, which the captions span: the table's content is never
  // narrower, so no caption's word sticks out of it.
  float CaptionsMinWidth() const;
  // Percent columns set to their current pixels.
  void FreezePercentColumns();

  // ---- Layout steps.
  // The rows a layout pass places: header rows FirstHeader..LastHeader, then the body rows from
  // FirstBodyRow up to the absolute index LastRow.
  struct TPlacedRows {
    int32_t FirstHeader = 0;
    int32_t LastHeader = -1;
    int32_t LastRow = -1;
  };
  // The state of one page's row selection (table_paged.cpp).
  struct TPageFit;
  // The page continues where the previous one stopped; notes whether it held content before the
  // table.
  void BeginPagedLayout();
  // Lays out the rows of the page from Top: every row unpaged; paged, the header rows to repeat
  // and the body rows that fit above the page bottom (table_paged.cpp).
  TPlacedRows LayOutPagedRows(float Top);
  void LayOutPagedHeader(TPageFit& Fit);
  void LayOutPagedBody(TPageFit& Fit);
  // After the page's rows: the row an empty or stalled page takes whatever its fit, and whether
  // the table goes on.
  void FinishPagedRows(const TPageFit& Fit);
  // The row's outer bottom cut to Bottom (in the table's space) when it reaches below it.
  static void CutRow(TTableRow& Row, float Bottom);
  // Where an inline table of the given margin-box height has its baseline, from its margin top.
  float InlineBaseline(float Height);
  // Row's outer rectangle moved to the top Top of the table's content box, its size kept.
  static void MoveRow(TTableRow& Row, float Top);
  // Every header row, then the body rows from FirstBodyRow.
  void LayOutRows();
  // The height the rows fill of a definite height: what the spacings above the first row and
  // below the last leave of it.
  float StyleRowsHeight() const;
  // The grown rows of a definite height spread over rows 0..LastRow.
  void GrowToStyleHeight(int32_t LastRow);
  // The rows of each row group of a definite height up to LastRow grown to fill it
  // (table_row_group_height.cpp).
  void GrowRowGroupsToStyleHeight(int32_t LastRow);
  // Whether the pass places row Index.
  bool PlacesRow(const TPlacedRows& Rows, int32_t Index) const;
  // The rows stacked from Top; the inner height they take.
  float PlaceRows(float Top, const TPlacedRows& Rows);
  // The style's inner height: its height less borders and paddings for border-box sizing.
  float StyleInnerHeight() const;
  // The inner width a length min-width holds the table to, likewise; 0 when none.
  float StyleMinInnerWidth() const;
  // The row groups share the table's content origin: rows are placed in the table's space.
  void AlignRowGroups();
  // The body group's border box around the body rows.
  void FitBodyBorder();
  void GrowRow(int32_t Index, float Delta);
  // The row's outer height, as the sums of this pass know it.
  float RowOuterHeight(int32_t Index) const;

  // ---- Painting steps.
  // The collapsed borders of the cells of rows FirstIndex..LastIndex on layer ZIndex, each grid
  // line once (table_collapsed_paint.cpp).
  void PaintCollapsedBorders(int32_t ZIndex, int32_t FirstIndex, int32_t LastIndex);
  // Paints the page's rows of a paged table and moves its place on to where the next page
  // continues (table_paged.cpp).
  void DrawPagedTable(TFlow* Flow, int32_t ZIndex);
  // The table's box with the caption above it: shadow, background, border and the body group's
  // border around all body rows.
  void PaintPagedBox(int32_t ZIndex);
  // The caption drawn on this page, and left out of later ones.
  void DrawCaption(int32_t ZIndex);
  // The page counted as stalled when the table made no progress on it.
  void AdvancePage(bool Progress);
  // The table has a caption that shows on this page.
  bool CaptionShown() const;
  // The caption's outer height; 0 when it does not show.
  float CaptionHeight() const;
  // The captions that show, in document order: every caption among the table's children, else the
  // one a row group holds; paged, the caption until a page has drawn it.
  std::vector<TElement*> ShownCaptions() const;
  // The outer height of the captions shown on that side of the rows.
  float CaptionsHeight(TCSSCaptionSide Side) const;
  // Lays each caption of that side out, as wide as the table's border box, stacked from Top in the
  // table's content box; their height.
  float LayOutCaptions(TCSSCaptionSide Side, float Top);
  // The body group has a border to paint on layer ZIndex around its rows.
  bool BodyBorderShown(int32_t ZIndex) const;
  // The table's shadow and background, or its border, beside the caption.
  void PaintOwnBox(bool Background, bool Border);
  // Shadow, background, caption, rows, row-group and table borders, selection and marks.
  void PaintTable(TFlow* Flow, int32_t ZIndex);
  // The cell backgrounds, then the rows in view, of rows FirstIndex..LastIndex.
  void DrawRows(TFlow* Flow, int32_t ZIndex, int32_t FirstIndex, int32_t LastIndex);
  void DrawDesignerMarks();

  // ---- Input steps.
  // The add-row mark for a point at the table's left edge; -1 when none.
  int32_t RowMarkAt(int32_t Y) const;
  // The add-column mark for a point above the table; -1 when none.
  int32_t ColMarkAt(int32_t X, int32_t Left) const;

  // ---- Steps shared by the structural edits.
  // A new child of Parent, appended, of the class the document makes for Tag when that is a Part.
  TElement* NewElement(TElement& Parent, const String& Tag, const TElementClass& Part);
  // A new cell with Tag holding Text as a text element.
  TTableCell* NewCell(TElement& Parent, const String& Tag, const String& Text);
  // The placed cell of Row after which a cell starting in column Col goes; null: first child.
  static TTableCell* CellBefore(const TTableRow& Row, int32_t Col);
  // Moves Cell, placed in an earlier row, into Target where its column lies.
  static void MoveCellInto(TTableCell& Cell, TTableRow& Target);
  // New order keys when AddedElements, the document restyled, the grid placed, and with NewLayout
  // a new layout asked for.
  void RegridAfterEdit(bool AddedElements, bool NewLayout);
  // The document's Changed and NeedRecalc set.
  static void MarkChanged(THtDocument* Doc);
  // The cells spanning down from Source carried into the row below it, one row shorter.
  void CarrySpansDown(TTableRow& Source, int32_t RowIndex);

  // ---- Grouping steps.
  // A heading row showing Text ("-" when blank) before the body row at Position, in the tree and
  // in Body, its one cell spanning the grid.
  void InsertGroupHeading(int32_t Position, const String& Text);
  // The row count, styles, grid and layout after rows came or went.
  void RegridAfterGrouping();

  uint16_t fColCount = 0;
  int32_t fRowCount = 0;
  int16_t fSortColumn = -1;
  bool SortAscending = false;
  // The body rows were reordered in memory and are written back in Body order.
  bool RowsReordered = false;
  // Whether this pass computed the table's own style (its finishing steps are due).
  bool fOwnStyleComputed = false;
  // Prepare runs within the table's own style step: the style pass reaches a new body group.
  bool fChildrenStyledNext = false;
  // The borders collapse: no spacing, cells share half borders.
  bool Collapsed = false;
  // An element of another tag shown as a table: without border-spacing in its style, no spacing.
  bool fSpacingFromStyleOnly = false;

  // Paging state: the rows of the current page and where the next page continues.
  int32_t FirstBodyRow = 0;
  int32_t LastBodyRow = 0;
  int32_t PrevLastBodyRow = -1;
  int32_t FirstHeaderRow = 0;
  int32_t LastHeaderRow = 0;
  int32_t PrevLastHeaderRow = -1;
  bool BodyComplete = false;
  bool HeaderComplete = false;
  // Where the current page started (first body row, first header row, header cursor, whether
  // the page held nothing before the table), and the pages in a row on which the table made no
  // progress.
  int32_t PageStartBodyRow = 0;
  int32_t PageStartHeaderRow = 0;
  int32_t PageStartHeaderCursor = 0;
  bool PageStartedEmpty = false;
  int32_t StalledPages = 0;
  // A page drew the caption: later pages leave it out.
  bool CaptionDone = false;

  // The running sums of the row heights while a layout pass grows and places the rows; null
  // outside the pass. Not owned.
  TRowHeightSums* fRowSums = nullptr;
};

}  // namespace vexo
