// Structural table edits on parsed tables: each case edits a fragment and reads back the rows with
// their span attributes, the tab-separated text, the grid's size and the change notification, then
// checks that the grid is whole and that the written table reads back the same.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "chromium_reference.h"
#include "table_fixture.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view/text/selection.h"

namespace vexo::tests {
namespace {

// A host's own cell class, which the document below makes for "td".
class THostCell : public TTableCell {
  VEXO_CLASS_META(THostCell, TElementClass)
};
VEXO_IMPLEMENT_CLASS_OF(THostCell, TTableCell, TElementClass)

// Records the change notifications that reach the document, and whether their table was still in
// the tree when they arrived.
class TNotedDocument : public THtDocument {
 public:
  void ChangeNotification(TElement* Sender, THtChangeOperation Operation, int32_t Value) override {
    static const char* const kNames[] = {"content", "size", "style", "col+", "col-", "row+", "row-"};
    Notes += std::string(kNames[Operation]) + " " + std::to_string(Value) +
             (Sender->Parent() ? "" : " (detached)") + ";";
  }
  const THtmlNodeClass* GetElementClass(const String& Tag, THtmlNode* ARoot) override {
    if (Tag == u"td" && HostCells) return &THostCell::StaticClass();
    return THtDocument::GetElementClass(Tag, ARoot);
  }
  std::string Notes;
  bool HostCells = false;
};

std::string Text(const String& Value) {
  std::string text = Utf8(Value);
  for (std::string::size_type at; (at = text.find("\r\n")) != std::string::npos;)
    text.replace(at, 2, "/");
  for (std::string::size_type at; (at = text.find("\xC2\xA0")) != std::string::npos;)
    text.replace(at, 2, "_");
  return text;
}

// Each row's cells in list order as text{colspan,rowspan}, rows set off by "|".
std::string Rows(const TTableElement& T) {
  std::string rows;
  for (int32_t r = 0; r < T.RowCount(); ++r) {
    const TTableRow& row = *T.Row(r);
    if (r > 0) rows += "| ";
    for (int32_t k = 0; k < row.GetCount(); ++k) {
      const auto* cell = dynamic_cast<const TTableCell*>(row.GetNode(k));
      if (!cell) continue;
      rows += Text(rtl::TrimRight(cell->InnerText()));
      for (const char16_t* span : {u"colspan", u"rowspan"})
        if (cell->HasAttribute(span))
          rows += "{" + std::string(1, char(span[0])) + Utf8(cell->GetAttribute(span)) + "}";
      rows += " ";
    }
  }
  return rows;
}

class TableEditTest : public ::testing::Test {
 public:
  void Load(const String& Rows) {
    Doc.Parse(u"<table id=t>" + Rows + u"</table>");
    Doc.Notes.clear();
  }
  TTableElement& Table() { return *dynamic_cast<TTableElement*>(Doc.GetElementbyId(u"t")); }
  TTableCell& CellAt(int32_t Col, int32_t Row) { return *Table().GetCells(Col, Row); }
  TElement& Get(const String& Id) { return *dynamic_cast<TElement*>(Doc.GetElementbyId(Id)); }

  TNotedDocument Doc;
};

struct TEditCase {
  const char* Name;
  const char16_t* Html;
  std::function<void(TableEditTest&)> Edit;
  const char* Rows;
  const char* Csv;
  const char* Notes;
};

const TEditCase kEditCases[] = {
    {"InsertRowBetweenRows", u"<tr><td>a<td>b<tr><td>c<td>d",
     [](TableEditTest& F) { F.Table().InsertRow(1, u"x"); }, "a b | x x | c d ",
     "\"a\"\t\"b\"\r\n\"x\"\t\"x\"\r\n\"c\"\t\"d\"", "row+ 1;"},
    // The merged cell that reaches the new row grows over it once, however many columns it spans.
    {"InsertRowIntoAMergedBlock", u"<tr><td rowspan=2 colspan=2>a<td>b<tr><td>c",
     [](TableEditTest& F) { F.Table().InsertRow(1, u"x"); }, "a{c2}{r3} b | x | c ",
     "\"a\"\t\"a\"\t\"b\"\r\n\t\t\"x\"\r\n\t\t\"c\"", "row+ 1;"},
    // A span that ended above the new row does not grow over it.
    {"InsertRowBelowAMergedBlock", u"<tr><td rowspan=2>a<td>b<tr><td>c<tr><td>d<td>e",
     [](TableEditTest& F) { F.Table().InsertRow(2, u"x"); }, "a{r2} b | c | x x | d e ",
     "\"a\"\t\"b\"\r\n\t\"c\"\r\n\"x\"\t\"x\"\r\n\"d\"\t\"e\"", "row+ 2;"},
    {"InsertRowFirstGoesIntoTheHeader", u"<thead><tr><th>h</thead><tr><td>a",
     [](TableEditTest& F) { F.Table().InsertRow(-4, u"x"); }, "x | h | a ", "\"x\"\r\n\"h\"\r\n\"a\"",
     "row+ 0;"},
    {"InsertRowPastTheEndAppends", u"<tr><td>a", [](TableEditTest& F) { F.Table().InsertRow(99, u"x"); },
     "a | x ", "\"a\"\r\n\"x\"", "row+ 1;"},
    {"InsertRowContentStaysText", u"<tr><td>a",
     [](TableEditTest& F) { F.Table().InsertRow(1, u"<b onclick=x>"); }, "a | <b onclick=x> ",
     "\"a\"\r\n\"<b onclick=x>\"", "row+ 1;"},
    {"InsertColRightOfASpan", u"<tr><td colspan=2>a<td>b<tr><td>c<td>d<td>e",
     [](TableEditTest& F) { F.Table().InsertCol(2, u"x"); }, "a{c2} x b | c d x e ",
     "\"a\"\t\"a\"\t\"x\"\t\"b\"\r\n\"c\"\t\"d\"\t\"x\"\t\"e\"", "col+ 2;"},
    {"InsertColInsideASpanWidensIt", u"<tr><td colspan=2>a<td>b<tr><td>c<td>d<td>e",
     [](TableEditTest& F) { F.Table().InsertCol(1, u"x"); }, "a{c3} b | c x d e ",
     "\"a\"\t\"a\"\t\"a\"\t\"b\"\r\n\"c\"\t\"x\"\t\"d\"\t\"e\"", "col+ 1;"},
    {"InsertColFirstBesideACoveredColumn", u"<tr><th rowspan=2>a<td>b<tr><td>c",
     [](TableEditTest& F) { F.Table().InsertCol(0, u"x"); }, "x a{r2} b | x c ",
     "\"x\"\t\"a\"\t\"b\"\r\n\"x\"\t\t\"c\"", "col+ 0;"},
    // A span reaching into the deleted row shrinks; it does not swallow the next one.
    {"DeleteRowShortensSpansAbove", u"<tr><td rowspan=3>a<td>b<tr><td>c<tr><td>d",
     [](TableEditTest& F) { F.Table().DeleteRow(1); }, "a{r2} b | d ", "\"a\"\t\"b\"\r\n\t\"d\"", "row- 1;"},
    // A merged cell starting in the deleted row keeps its content in the row below, in its column.
    {"DeleteRowCarriesASpanDown", u"<tr><td>a<td rowspan=2>b<td>c<tr><td>d<td>e",
     [](TableEditTest& F) { F.Table().DeleteRow(0); }, "d b e ", "\"d\"\t\"b\"\t\"e\"", "row- 0;"},
    {"DeleteRowOutsideTheTable", u"<tr><td>a",
     [](TableEditTest& F) {
       F.Table().DeleteRow(1);
       F.Table().DeleteRow(-1);
     },
     "a ", "\"a\"", ""},
    // One column of a merged cell goes; the cell and its row stay.
    {"DeleteColNarrowsASpan", u"<tr><td colspan=2>a<td>b<tr><td>c<td>d<td>e",
     [](TableEditTest& F) { F.Table().DeleteCol(1); }, "a b | c e ", "\"a\"\t\"b\"\r\n\"c\"\t\"e\"",
     "col- 1;"},
    {"DeleteColOutsideTheTable", u"<tr><td>a",
     [](TableEditTest& F) {
       F.Table().DeleteCol(1);
       F.Table().DeleteCol(-1);
     },
     "a ", "\"a\"", ""},
    // Growing absorbs b whole and takes one column of c, whose attribute follows.
    {"SetColSpanAbsorbsFollowingCells", u"<tr><td>a<td>b<td colspan=2>c<td>d",
     [](TableEditTest& F) { F.CellAt(0, 0).SetColSpan(3); }, "a b{c3} c d ",
     "\"a b\"\t\"a b\"\t\"a b\"\t\"c\"\t\"d\"", ""},
    // The freed column gets its cells where it lies, in every spanned row.
    {"SetColSpanSplitsInPlace", u"<tr><td colspan=2 rowspan=2>a<td>b<tr><td>c",
     [](TableEditTest& F) { F.CellAt(0, 0).SetColSpan(1); }, "a{r2} _ b | _ c ",
     "\"a\"\t\"\xC2\xA0\"\t\"b\"\r\n\t\"\xC2\xA0\"\t\"c\"", ""},
    {"SetRowSpanMergesDown", u"<tr><td>a<td>b<tr><td>c<td>d<tr><td>e<td>f",
     [](TableEditTest& F) { F.CellAt(0, 0).SetRowSpan(3); }, "a/c/e{r3} b | d | f ",
     "\"a\r\nc\r\ne\"\t\"b\"\r\n\t\"d\"\r\n\t\"f\"", ""},
    // The cells below span other columns: nothing changes.
    {"SetRowSpanOverOtherColumnSpans", u"<tr><td>a<td>b<tr><td colspan=2>c",
     [](TableEditTest& F) { F.CellAt(0, 0).SetRowSpan(2); }, "a b | c{c2} ", "\"a\"\t\"b\"\r\n\"c\"\t\"c\"",
     ""},
    // The taller cell below keeps its rows past the merge, in its own column.
    {"SetRowSpanOverATallerCell", u"<tr><td>a<td>b<tr><td rowspan=3>c<td>d<tr><td>e<tr><td>f",
     [](TableEditTest& F) { F.CellAt(0, 0).SetRowSpan(2); }, "a{r2} b | d | c{r2} e | f ",
     "\"a\"\t\"b\"\r\n\t\"d\"\r\n\"c\"\t\"e\"\r\n\t\"f\"", ""},
    // A row without a cell in the column ends the merge there.
    {"SetRowSpanStopsAtAShortRow", u"<tr><td>x<td>a<tr><td>y<td>c<tr><td>z",
     [](TableEditTest& F) { F.CellAt(1, 0).SetRowSpan(3); }, "x a/c{r2} | y | z ",
     "\"x\"\t\"a\r\nc\"\r\n\"y\"\t\r\n\"z\"\t", ""},
    {"SetRowSpanSplits", u"<tr><td>x<td rowspan=3 colspan=2>a<tr><td>y<tr><td>z",
     [](TableEditTest& F) { F.CellAt(1, 0).SetRowSpan(1); }, "x a{c2} | y {c2} | z {c2} ",
     "\"x\"\t\"a\"\t\"a\"\r\n\"y\"\t\"\"\t\"\"\r\n\"z\"\t\"\"\t\"\"", ""},
    // Merging rows across the whole table leaves one row.
    {"SetRowSpanAcrossTheTable", u"<tr><td colspan=2>a<tr><td colspan=2>b<tr><td>c<td>d",
     [](TableEditTest& F) { F.CellAt(0, 0).SetRowSpan(2); }, "a/b{c2} | c d ",
     "\"a\r\nb\"\t\"a\r\nb\"\r\n\"c\"\t\"d\"", "row- 1;"},
    {"SpanSettersIgnoreSpansBelowOne", u"<tr><td colspan=2 rowspan=2>a<td>b<tr><td>c",
     [](TableEditTest& F) {
       F.CellAt(0, 0).SetColSpan(0);
       F.CellAt(0, 0).SetRowSpan(-1);
     },
     "a{c2}{r2} b | c ", "\"a\"\t\"a\"\t\"b\"\r\n\t\t\"c\"", ""},
    {"RemoveUnecessaryColspans", u"<tr><td colspan=2>a<td>b<tr><td colspan=2>c<td>d",
     [](TableEditTest& F) { F.Table().RemoveUnecessaryColspans(); }, "a b | c d ",
     "\"a\"\t\"b\"\r\n\"c\"\t\"d\"", ""},
    // Column 1's only starting cell spans two, but a cell starts in column 2: the span is needed.
    {"RemoveUnecessaryColspansKeepsNeededSpans", u"<tr><td>x<td colspan=2>a<tr><td colspan=2>y<td>z",
     [](TableEditTest& F) { F.Table().RemoveUnecessaryColspans(); }, "x a{c2} | y{c2} z ",
     "\"x\"\t\"a\"\t\"a\"\r\n\"y\"\t\"y\"\t\"z\"", ""},
    {"MoveColumnRightSkipsGroupRows",
     u"<tr><td>a<td>b<td>c<tr class=group><td>g<td>h<td>i<tr><td>d<td>e<td>f",
     [](TableEditTest& F) { F.Table().MoveColumn(0, 2); }, "b c a | g h i | e f d ",
     "\"b\"\t\"c\"\t\"a\"\r\n\"g\"\t\"h\"\t\"i\"\r\n\"e\"\t\"f\"\t\"d\"", ""},
    {"MoveColumnLeft", u"<tr><td>a<td>b<td>c", [](TableEditTest& F) { F.Table().MoveColumn(2, 0); }, "c a b ",
     "\"c\"\t\"a\"\t\"b\"", ""},
    {"MoveColumnOutsideTheTable", u"<tr><td>a<td>b", [](TableEditTest& F) { F.Table().MoveColumn(0, 2); },
     "a b ", "\"a\"\t\"b\"", ""},
};

// Chromium's grid columns of the edited tables, by cell id ("column/span"), read from the committed
// reference of the page WriteChromiumPage writes.
const std::map<std::string, std::string>& ChromiumSlots() {
  static const std::map<std::string, std::string> slots = [] {
    std::map<std::string, std::string> found;
    for (const TChromiumRow& row : ReadChromiumRows("table/edited.json"))
      if (row.Tag == "td" || row.Tag == "th")
        found[row.Id] = row.DataValue("data-col") + "/" + row.DataValue("data-span");
    return found;
  }();
  return slots;
}

// Set VEXO_WRITE_TABLE_EDIT_PAGE to a file to collect the edited tables into a page for
// tools/chromium_rects.sh (the page's head is the one of placement.html).
void WriteChromiumPage(TTableElement& Table) {
  const char* page = std::getenv("VEXO_WRITE_TABLE_EDIT_PAGE");
  if (!page) return;
  std::ofstream out(page, std::ios::app);
  out << "<table id=" << Utf8(Table.GetAttribute(u"id")) << "><colgroup>";
  for (int32_t c = 0; c < Table.ColCount(); ++c)
    out << "<col>";
  out << "</colgroup>" << Utf8(Table.GetInnerHTML()) << "</table>\n";
}

class EditTest : public TableEditTest, public ::testing::WithParamInterface<TEditCase> {
 public:
  // Names the edited table and its cells after the case, then compares each cell's place with
  // the one Chromium gives the same table written out.
  void CompareWithChromium(TTableElement& Table) {
    const std::string name = GetParam().Name;
    Table.SetAttribute(u"id", rtl::UTF8Decode(name));
    for (int32_t r = 0, k = 0; r < Table.RowCount(); ++r) {
      const TTableRow& row = *Table.Row(r);
      for (int32_t i = 0; i < row.GetCount(); ++i)
        if (auto* cell = dynamic_cast<TTableCell*>(row.GetNode(i)))
          cell->SetAttribute(u"id", rtl::UTF8Decode(name + "-" + std::to_string(k++)));
    }
    WriteChromiumPage(Table);
    for (int32_t r = 0; r < Table.RowCount(); ++r) {
      const TTableRow& row = *Table.Row(r);
      for (int32_t i = 0; i < row.GetCount(); ++i) {
        const auto* cell = dynamic_cast<const TTableCell*>(row.GetNode(i));
        if (!cell) continue;
        const std::string id = Utf8(cell->GetAttribute(u"id"));
        const auto slot = ChromiumSlots().find(id);
        ASSERT_NE(slot, ChromiumSlots().end()) << id;
        EXPECT_EQ(std::to_string(cell->Col()) + "/" + std::to_string(cell->ColSpan()), slot->second) << id;
      }
    }
  }
};

TEST_P(EditTest, GridAfterTheEditIsWholeAndReadsBackTheSame) {
  Load(GetParam().Html);
  GetParam().Edit(*this);
  TTableElement& table = Table();
  EXPECT_EQ(Rows(table), GetParam().Rows);
  EXPECT_EQ(Utf8(table.AsCSV()), GetParam().Csv);
  EXPECT_EQ(Doc.Notes, GetParam().Notes);
  EXPECT_EQ(TableGridViolations(table), "");
  THtDocument reloaded;
  reloaded.Parse(table.GetOuterHTML());
  auto* again = dynamic_cast<TTableElement*>(reloaded.GetElementbyId(u"t"));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Utf8(again->AsCSV()), GetParam().Csv);
  EXPECT_EQ(again->ColCount(), table.ColCount());
  EXPECT_EQ(again->RowCount(), table.RowCount());
  CompareWithChromium(table);
}

INSTANTIATE_TEST_SUITE_P(Table, EditTest, ::testing::ValuesIn(kEditCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Quotes doubled, trailing blanks and controls dropped (leading ones kept), a spanning cell's text in each of
// its columns, nothing for the positions no cell takes.
TEST_F(TableEditTest, AsCSVQuotesEachField) {
  Load(u"<tr><td colspan=2>say \"hi\" \t<td> b<tr><td>c");
  EXPECT_EQ(Utf8(Table().AsCSV()), "\"say \"\"hi\"\"\"\t\"say \"\"hi\"\"\"\t\" b\"\r\n\"c\"\t\t");
}

TEST_F(TableEditTest, NewCellsAreOfTheDocumentsClasses) {
  Load(u"<tr><td>a<td>b");
  Doc.HostCells = true;
  Table().InsertRow(1, u"x");
  Table().InsertCol(0, u"y");
  for (const auto& [col, row] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{2, 1}})
    EXPECT_NE(dynamic_cast<THostCell*>(&CellAt(col, row)), nullptr) << col << "," << row;
  EXPECT_EQ(dynamic_cast<THostCell*>(&CellAt(1, 0)), nullptr);
}

TEST_F(TableEditTest, DeletingTheLastRowDeletesTheTable) {
  Load(u"<tr><td>a");
  Table().DeleteRow(0);
  EXPECT_EQ(Doc.GetElementbyId(u"t"), nullptr);
  EXPECT_EQ(Doc.Notes, "row- 0;");
  EXPECT_TRUE(Doc.Changed());
}

// The grid is full: the new column is refused before any row gets a cell.
TEST_F(TableEditTest, InsertColIntoAFullGridChangesNothing) {
  String row;
  for (int32_t c = 0; c < kMaxTableColumns; ++c)
    row += u"<td>";
  Load(u"<tr>" + row + u"<tr><td colspan=1023>");
  const String before = Table().GetOuterHTML();
  EXPECT_THROW(Table().InsertCol(5, u"x"), rtl::Exception);
  EXPECT_EQ(Table().GetOuterHTML(), before);
  EXPECT_EQ(Table().ColCount(), kMaxTableColumns);
  EXPECT_EQ(Doc.Notes, "");
}

TEST_F(TableEditTest, MoveColumnKeepsTheSortColumnAndTellsTheHost) {
  Load(u"<thead><tr><th>x<th>y<th>z</thead><tr><td>a<td>b<td>c");
  Table().SetSortColumn(1);
  std::string moved;
  Doc.AfterTableColumnMoved = [&moved, this](TElement* Sender, int32_t From, int32_t To) {
    moved = (Sender == &Table() ? "table " : "other ") + std::to_string(From) + ">" + std::to_string(To);
  };
  Table().MoveColumn(1, 0);
  EXPECT_EQ(Rows(Table()), "y x z | b a c ");
  EXPECT_EQ(Table().SortColumn(), 0);
  EXPECT_EQ(moved, "table 1>0");
  EXPECT_TRUE(Doc.Changed());
}

// A row's move keeps its columns whole around a spanning cell, whichever way it moves; the grid
// holds before the table places its cells again.
TEST_F(TableEditTest, MoveCellKeepsTheColumnsOfSpanningCells) {
  const struct {
    int32_t From, To;
    const char* Cols;
  } cases[] = {{0, 3, "y0 z1 x2 "}, {3, 0, "z0 x1 y3 "}, {2, 0, "y0 x1 z3 "}, {0, 2, "y0 x1 z3 "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.From) + ">" + std::to_string(c.To));
    Load(u"<tr><td>a<td>b<td>c<td>d<tr><td colspan=2>x<td>y<td>z");
    TTableRow& row = *Table().Row(1);
    row.MoveCell(c.From, c.To);
    std::string cols;
    for (int32_t k = 0; k < row.GetCount(); ++k)
      if (const auto* cell = dynamic_cast<const TTableCell*>(row.GetNode(k)))
        cols += Text(rtl::TrimRight(cell->InnerText())) + std::to_string(cell->Col()) + " ";
    EXPECT_EQ(cols, c.Cols);
    EXPECT_EQ(TableGridViolations(Table()), "");
  }
}

// The document forgets the deleted cells it pointed at, so nothing reads them afterwards.
TEST_F(TableEditTest, DeletedCellsLeaveNoReferencesBehind) {
  Load(u"<tr><td id=a>a<td id=b>b<tr><td id=c>c<td id=d>d");
  Doc.Selection->SetStartElement(&Get(u"a"));
  Doc.Selection->SetEndElement(&Get(u"d"));
  Doc.SetHoverElement(&Get(u"c"));
  Doc.DragElement = &Get(u"b");
  Table().DeleteCol(1);
  EXPECT_EQ(Doc.Selection->EndElement(), nullptr);
  EXPECT_EQ(Doc.DragElement, nullptr);
  Table().DeleteRow(1);
  EXPECT_EQ(Doc.HoverElement(), nullptr);
  Table().DeleteRow(0);
  EXPECT_EQ(Doc.Selection->StartElement(), nullptr);
  Doc.RecalcStyles();
}

}  // namespace
}  // namespace vexo::tests
