// The table model over parsed documents: addressing and navigation, the HTML attributes, the
// table's hooks in the style pass, the write-back of reordered rows, and the parts of a table
// deleted by other paths while the table lives on.
#include <gtest/gtest.h>

#include <string>

#include "element_fixture.h"
#include "published_member.h"
#include "table_fixture.h"
#include "table_test_access.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/typinfo.h"
#include "vexo/style/values/background.h"
#include "vexo/style/values/border.h"
#include "vexo/view/element/element_registry.h"
#include "vexo/view/element/element_style.h"

namespace vexo::tests {
namespace {

// Parses small HTML tables into the fixture's Doc and checks the table, row and cell objects that
// result, looking them up by id through Get, Cell and Table. Parsing already leaves the elements
// styled, so computed styles and row lists can be read at once; tests that hide a row or free
// parts call Restyle before they look again. A few tests create elements straight from their class
// objects, to see them before any document or style pass has touched them. The attribute checks
// are rows of one array, run through a single parameterised test.
constexpr char16_t kTwoByTwoWithHeaders[] =
    u"<table id=t><thead><tr><td id=h1><td id=h2><tr><td id=h3 colspan=2></thead>"
    u"<tbody><tr><td id=a><td id=b><tr><td id=c><td id=d></tbody></table>";

TEST_F(TableTest, TheRegistryMakesTheTableClasses) {
  EXPECT_EQ(HtGetElementClass(u"table"), &TTableElement::StaticClass());
  // The upper-case name finds the same class as lower case would, so the lookup does not depend on
  // how the tag is written.
  EXPECT_EQ(HtGetElementClass(u"TR"), &TTableRow::StaticClass());
  EXPECT_EQ(HtGetElementClass(u"td"), &TTableCell::StaticClass());
  EXPECT_EQ(HtGetElementClass(u"th"), &TTableCell::StaticClass());
  // Row groups, captions and columns have no class of their own. The loop variable's type is
  // spelled out because literals of different lengths are different array types, from which auto
  // could not deduce one list type.
  for (const char16_t* plain : {u"thead", u"tbody", u"tfoot", u"caption", u"col", u"colgroup"})
    EXPECT_EQ(HtGetElementClass(plain), &TElement::StaticClass()) << Utf8(plain);
}

// These parts are made without a document, so the values come from construction alone. The test
// owns them through unique_ptr because no parent element will free them.
TEST_F(TableTest, NewPartsStartWithTheirDefaults) {
  std::unique_ptr<TElement> table(TTableElement::StaticClass().CreateElement());
  std::unique_ptr<TElement> row(TTableRow::StaticClass().CreateElement());
  std::unique_ptr<TElement> cell(TTableCell::StaticClass().CreateElement());
  auto& t = static_cast<TTableElement&>(*table);
  EXPECT_EQ(t.Style()->fDisplay, dsTable);
  EXPECT_EQ(t.HCellSpacing, 2);
  EXPECT_EQ(t.VCellSpacing, 2);
  EXPECT_EQ(t.CellPadding, 1);
  // For columns and marks -1 means none, since 0 is a valid index.
  EXPECT_EQ(t.SortColumn(), -1);
  EXPECT_EQ(t.SelectedColumn, -1);
  EXPECT_EQ(t.AddRowMark, -1);
  EXPECT_EQ(t.AddColMark, -1);
  EXPECT_EQ(row->Style()->fDisplay, dsTableRow);
  // A cell starts as a plain block; the style pass turns it into dsTableCell once it lies in a
  // table, as CellsTakeRowBackgroundAndTablePadding checks.
  EXPECT_EQ(cell->Style()->fDisplay, dsBlock);
  EXPECT_EQ(static_cast<TTableCell&>(*cell).ColSpan(), 1);
  EXPECT_EQ(cell->AbsolutePositionDelta(), 1);
}

// Stored until sorting makes writing it sort.
TEST_F(TableTest, SortColumnIsPublished) {
  const rtl::TTypeInfo* info = rtl::TypeInfoOf<TTableElement>();
  ASSERT_NE(info, nullptr);
  const rtl::TMemberInfo* member = Member(*info, u"SortColumn");
  ASSERT_NE(member, nullptr);
  EXPECT_EQ(member->Visibility(), rtl::mvPublished);
  std::unique_ptr<TElement> table(TTableElement::StaticClass().CreateElement());
  // The value is written through the type information and read back both by the accessor and by
  // the type information, so the two must reach the same storage. The TValue is made from an
  // int16_t.
  member->SetValue(table.get(), rtl::TValue::From(int16_t{2}));
  EXPECT_EQ(static_cast<TTableElement&>(*table).SortColumn(), 2);
  EXPECT_EQ(member->GetValue(table.get()).AsOrdinal(), 2);
}

TEST_F(TableTest, RowsAndCellsAreAddressedHeaderRowsFirst) {
  Doc.Parse(kTwoByTwoWithHeaders);
  TTableElement& t = Table();
  // Rows are numbered through the header first, then the body: 0 is h1 h2, 1 is h3 across both
  // columns, 2 is a b, 3 is c d. GetCells takes the column before the row.
  EXPECT_EQ(t.RowCount(), 4);
  EXPECT_EQ(t.Row(1), Cell(u"h3").ParentRow());
  EXPECT_EQ(t.Row(2), Cell(u"a").ParentRow());
  EXPECT_EQ(t.Row(4), nullptr);
  EXPECT_EQ(t.Row(-1), nullptr);
  EXPECT_EQ(t.GetCells(1, 1), &Cell(u"h3")) << "a span answers for every column it covers";
  EXPECT_EQ(t.GetCells(1, 3), &Cell(u"d"));
  // The same two indices, one past the end and one below zero, give nullptr from Row but an
  // exception from GetCells, so callers cannot swap one for the other without a range check.
  for (const int32_t row : {4, -1})
    EXPECT_THROW(
        {
          try {
            t.GetCells(0, row);
          } catch (const rtl::ERangeError& e) {
            // The message is checked here and the exception thrown on, because EXPECT_THROW sees
            // only the type and needs it to leave the block.
            EXPECT_EQ(e.Message(), u"Table row index out of range");
            throw;
          }
        },
        rtl::ERangeError);
  // Several header rows: the lowest cell starting exactly at the column.
  EXPECT_EQ(t.HeaderCell(0), &Cell(u"h3"));
  // The lower row's h3 covers column 1 but starts at column 0, so the search goes up to h2.
  EXPECT_EQ(t.HeaderCell(1), &Cell(u"h2"));
  EXPECT_EQ(t.BodyCell(0), &Cell(u"c"));
  EXPECT_EQ(t.GetLastCell(), &Cell(u"d"));
}

TEST_F(TableTest, OneHeaderRowAnswersWithItsCoveringCell) {
  Doc.Parse(
      u"<table id=t><thead><tr><td id=h colspan=2></td></tr></thead><tbody><tr><td id=a colspan=2>"
      u"<tr><td><td></tbody></table>");
  // With a single header row a covering cell is enough: h starts at column 0 and still answers for
  // column 1, unlike h3 in the test above.
  EXPECT_EQ(Table().HeaderCell(1), &Cell(u"h"));
  EXPECT_EQ(Table().BodyCell(1)->Col(), 1) << "the last body row's cell";
  std::unique_ptr<TElement> table(TTableElement::StaticClass().CreateElement());
  // A table without rows answers nullptr instead of throwing, even for column 0.
  const auto& empty = static_cast<const TTableElement&>(*table);
  EXPECT_EQ(empty.HeaderCell(0), nullptr);
  EXPECT_EQ(empty.BodyCell(0), nullptr);
  EXPECT_EQ(empty.GetLastCell(), nullptr);
}

// The Row variants stop at the end of their row, while NextCell and PreviousCell carry on into the
// neighbouring row and give nullptr only at the ends of the table. From b, NextRowCell is nullptr
// but NextCell is c.
TEST_F(TableTest, CellsStepToTheirNeighbours) {
  Doc.Parse(kTwoByTwoWithHeaders);
  EXPECT_EQ(Cell(u"a").NextRowCell(), &Cell(u"b"));
  EXPECT_EQ(Cell(u"b").NextRowCell(), nullptr);
  EXPECT_EQ(Cell(u"b").NextCell(), &Cell(u"c"));
  EXPECT_EQ(Cell(u"d").NextCell(), nullptr);
  EXPECT_EQ(Cell(u"c").PreviousCell(), &Cell(u"b"));
  EXPECT_EQ(Cell(u"a").PreviousCell(), &Cell(u"h3")) << "the previous row's last column";
  EXPECT_EQ(Cell(u"h1").PreviousCell(), nullptr);
  EXPECT_EQ(Cell(u"d").PreviousRowCell(), &Cell(u"c"));
  EXPECT_EQ(Cell(u"a").Table(), &Table());
  EXPECT_EQ(Cell(u"c").GetRow(), 3);
}

TEST_F(TableTest, RowSpanIsReadFromTheAttributeEachTime) {
  Doc.Parse(u"<table id=t><tr><td id=a><tr><td><tr><td></table>");
  TTableCell& a = Cell(u"a");
  // Values below 1 and text that is no number count as 1, and 7 is cut to the 3 rows there are
  // from the cell's own row down. Only the first entry names std::pair; the list takes its element
  // type from it.
  for (const auto& [value, span] : {std::pair{u"2", 2}, {u"0", 1}, {u"-4", 1}, {u"x", 1}, {u"7", 3}}) {
    a.SetAttribute(u"rowspan", value);
    EXPECT_EQ(a.GetRowSpan(), span) << Utf8(value);
  }
}

// One attribute and what it must leave behind. Check gets the element after parsing, so a case can
// look at a field, the virtual style or the computed style.
struct TAttributeCase {
  // Becomes the test's name suffix, so it must be unique and hold only letters, digits or
  // underscores.
  const char* Name;
  const char16_t* Html;  // the element has id e
  // What the attribute left: a field's value, or a declaration the virtual style holds (or not).
  std::function<void(TableTest&, TElement&)> Check;
};

// A plain substring search, so Text must be spelled exactly as the virtual style writes it, with
// no space after the colon.
bool Declares(const TElement& E, std::u16string_view Text) {
  return E.VirtualSelfStyle().find(Text) != String::npos;
}

// Negative numbers end at 0, while text that is no integer leaves the default, so cellpadding=4x
// stays 1. An empty border attribute means 1. A spacing or colour value that carries more than a
// value is dropped whole, leaving the virtual style empty. The large spans guard the clamp: cut to
// 16 bits, 65537 would become 1 and 70000 would become 4464, both believable spans, so clamping
// has to come before narrowing.
const TAttributeCase kAttributeCases[] = {
    {"CellSpacing", u"<table id=e cellspacing=5>",
     [](TableTest&, TElement& E) {
       EXPECT_TRUE(Declares(E, u"border-spacing:5px"));
       // The declaration must also come through the cascade into the computed style, not just
       // stand in the virtual one.
       EXPECT_EQ(E.Style()->BorderSpacingX.GetPixels(), 5);
     }},
    {"CellSpacingInjection", u"<table id=e cellspacing='0;}*{display:none'>",
     [](TableTest&, TElement& E) { EXPECT_EQ(E.VirtualSelfStyle(), u""); }},
    {"CellPadding", u"<table id=e cellpadding=4>",
     [](TableTest&, TElement& E) { EXPECT_EQ(static_cast<TTableElement&>(E).CellPadding, 4); }},
    {"CellPaddingNegative", u"<table id=e cellpadding=-4>",
     [](TableTest&, TElement& E) { EXPECT_EQ(static_cast<TTableElement&>(E).CellPadding, 0); }},
    {"CellPaddingNoInteger", u"<table id=e cellpadding=4x>",
     [](TableTest&, TElement& E) { EXPECT_EQ(static_cast<TTableElement&>(E).CellPadding, 1); }},
    {"BorderEmpty", u"<table id=e border=''>",
     [](TableTest&, TElement& E) { EXPECT_EQ(static_cast<TTableElement&>(E).CellBorderWidth, 1); }},
    {"BorderZero", u"<table id=e border=0>",
     [](TableTest&, TElement& E) { EXPECT_EQ(static_cast<TTableElement&>(E).CellBorderWidth, 0); }},
    {"BorderWidth", u"<table id=e border=3>",
     [](TableTest&, TElement& E) { EXPECT_EQ(static_cast<TTableElement&>(E).CellBorderWidth, 3); }},
    {"BorderNegative", u"<table id=e border=-3>",
     [](TableTest&, TElement& E) { EXPECT_EQ(static_cast<TTableElement&>(E).CellBorderWidth, 0); }},
    {"BorderColor", u"<table id=e bordercolor=red>",
     [](TableTest&, TElement& E) { EXPECT_TRUE(Declares(E, u"border-color:red")); }},
    {"BorderColorInjection", u"<table id=e bordercolor='red;}*{color:red'>",
     [](TableTest&, TElement& E) { EXPECT_EQ(E.VirtualSelfStyle(), u""); }},
    {"TableBackground", u"<table id=e bgcolor=red>",
     [](TableTest&, TElement& E) { EXPECT_TRUE(Declares(E, u"background-color:red")); }},
    {"CellBackground", u"<table><tr><th id=e bgcolor=red></table>",
     [](TableTest&, TElement& E) { EXPECT_TRUE(Declares(E, u"background-color:red")); }},
    {"ColSpan", u"<table><tr><td id=e colspan=3></table>",
     [](TableTest&, TElement& E) { EXPECT_EQ(static_cast<TTableCell&>(E).ColSpan(), 3); }},
    {"ColSpanClampedNotWrapped", u"<table><tr><td id=e colspan=65537></table>",
     [](TableTest&, TElement& E) { EXPECT_EQ(static_cast<TTableCell&>(E).ColSpan(), kMaxTableColumns); }},
    {"ColSpanPast16Bits", u"<table><tr><td id=e colspan=70000></table>",
     [](TableTest&, TElement& E) { EXPECT_EQ(static_cast<TTableCell&>(E).ColSpan(), kMaxTableColumns); }},
};

class TableAttributeTest : public TableTest, public ::testing::WithParamInterface<TAttributeCase> {};

TEST_P(TableAttributeTest, AttributeReachesFieldOrStyle) {
  Doc.Parse(GetParam().Html);
  GetParam().Check(*this, Get(u"e"));
}

INSTANTIATE_TEST_SUITE_P(Table, TableAttributeTest, ::testing::ValuesIn(kAttributeCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(TableTest, CellsTakeRowBackgroundAndTablePadding) {
  Doc.Parse(
      u"<table id=t cellpadding=4><tr style='background-color:#ff0000'><td id=a>"
      u"<td id=b style='background-color:#00ff00;padding:1px'></table>");
  TElementStyle& a = *Cell(u"a").Style();
  // Colours are held with alpha in the top byte, so #ff0000 reads as 0xFFFF0000. Cell a takes the
  // row's colour and the table's padding because it declares neither; b declares both and keeps
  // its own.
  EXPECT_EQ(a.Background().Color, 0xFFFF0000u);
  EXPECT_EQ(Cell(u"b").Style()->Background().Color, 0xFF00FF00u);
  EXPECT_EQ(a.Padding[0].GetPixels(), 4);
  EXPECT_EQ(Cell(u"b").Style()->Padding[3].GetPixels(), 1);
  EXPECT_EQ(a.fDisplay, dsTableCell);
  // The addresses are compared because the height refers to the table's InnerHeight field itself,
  // not to a copy of its value.
  EXPECT_EQ(a.Height.PercentBase(), &Table().InnerHeight);
  // The markup names no tbody, so this is the group the table made for its loose row.
  EXPECT_EQ(Table().TBody->Style()->fDisplay, dsTableRowGroup);
}

TEST_F(TableTest, BorderAttributeGivesEveryCellABorder) {
  Doc.Parse(
      u"<table id=t border=2><tr><td id=a></table><table id=u border=1 bordercolor='#0000ff'><tr><td id=b>");
  // The first table names no colour and its cell gets the default grey; the second passes its
  // bordercolor on.
  for (const auto& [id, color] : {std::pair{u"a", 0xFF818181u}, {u"b", 0xFF0000FFu}}) {
    const THtBorderStyle& top = Cell(id).Style()->GetBorder(0);
    EXPECT_EQ(top.Color, color) << Utf8(id);
    EXPECT_EQ(top.LineStyle, lsSolid);
  }
  EXPECT_EQ(Cell(u"a").Style()->GetBorder(3).W(), 2);
}

// The table's border colour reaches only the cell sides still in the default colour.
TEST_F(TableTest, CellSidesWithTheirOwnColourKeepIt) {
  Doc.Parse(
      u"<style>td{border-left:5px solid black;border-top-width:2px;border-top-style:solid}</style>"
      u"<table id=t bordercolor='#0000ff'><tr><td id=a></table>");
  const TElementStyle& a = *Cell(u"a").Style();
  // Side 3 is the left one and side 0 the top. The left border names black itself; the top one
  // sets only width and style, so its colour is still the default and the table's blue replaces
  // it.
  EXPECT_EQ(a.GetBorder(3).Color, 0xFF000000u);
  EXPECT_EQ(a.GetBorder(0).Color, 0xFF0000FFu);
}

// The parts' default border colour alone holds no border object, yet stays their border colour:
// a child that inherits it draws its line in it.
TEST_F(TableTest, ColourOnlyBordersHoldNoBorderObject) {
  Doc.Parse(
      u"<style>td p{border-color:inherit;border-style:solid}</style>"
      u"<table id=t><tr id=r><td id=a><p id=p>x</p></table>");
  for (const char16_t* id : {u"t", u"r", u"a"}) {
    const TElementStyle& part = *Get(id).Style();
    // Code that needs only the colour must ask BorderSideColor, which still answers while the
    // border object is null.
    EXPECT_EQ(part.BorderObject(), nullptr) << Utf8(id);
    EXPECT_EQ(part.BorderSideColor(2), 0xFF818181u) << Utf8(id);
  }
  EXPECT_EQ(Get(u"p").Style()->GetBorder(2).Color, 0xFF818181u);
  EXPECT_EQ(Get(u"p").Style()->GetBorder(2).LineStyle, lsSolid);
}

TEST_F(TableTest, ColumnDescriptionsSizeTheirCells) {
  Doc.Parse(
      u"<table id=t><colgroup><col width=50><col></colgroup>"
      u"<tr><td id=a><td id=b style='width:70px'><td id=c></table>");
  const TElementStyle& a = *Cell(u"a").Style();
  EXPECT_FALSE(a.Width.GetAuto());
  EXPECT_EQ(a.Width.GetPixels(), 50);
  EXPECT_EQ(Cell(u"b").Style()->Width.GetPixels(), 70) << "the cell's own width wins";
  // The third cell lies past the last col, so no description gives it a width.
  EXPECT_TRUE(Cell(u"c").Style()->Width.GetAuto());
}

TEST_F(TableTest, ZeroWidthTableIsAuto) {
  Doc.Parse(u"<table id=t width=0><tr><td></table>");
  EXPECT_TRUE(Table().Style()->Width.GetAuto());
}

// A hidden row leaves the table's row list but stays in the element tree, which is why the
// reference r1 remains usable and the row can return. Rows after it are renumbered both times: b
// is row 0 while r1 is hidden and row 1 again afterwards.
TEST_F(TableTest, RowTurnedHiddenIsDroppedOnTheNextPass) {
  Doc.Parse(u"<table id=t><tr id=r1><td id=a><tr id=r2><td id=b></table>");
  TElement& r1 = Get(u"r1");
  r1.SetAttribute(u"style", u"display:none");
  Restyle();
  EXPECT_EQ(Table().RowCount(), 1);
  EXPECT_EQ(Table().GetCells(0, 0), &Cell(u"b"));
  r1.SetAttribute(u"style", u"");
  Restyle();
  EXPECT_EQ(Table().RowCount(), 2);
  EXPECT_EQ(Cell(u"b").GetRow(), 1);
}

TEST_F(TableTest, RowsWithoutGroupMoveIntoANewTbody) {
  Doc.Parse(
      u"<table id=t><tr id=r1><td></td></tr><tfoot><tr id=f><td></td></tr></tfoot><tr id=r2><td></td></tr>"
      u"</table>");
  TTableElement& t = Table();
  ASSERT_NE(t.TBody, nullptr);
  // The new group is appended behind the table's remaining children, even though its first row
  // came before the footer.
  EXPECT_EQ(t.TBody, t.E_(t.GetCount() - 1));
  EXPECT_EQ(t.TBody->GetCount(), 3);
  EXPECT_EQ(t.TBody->E_(1), &Get(u"f")) << "footer rows join the body in document order";
  EXPECT_TRUE(t.TBody->GetStyleCalculated());
  // The table's row lists refer to the rows; their places are their parents' to keep.
  for (const int32_t index : {0, 1, 2})
    EXPECT_EQ(t.TBody->E_(index)->NodeIndex(), index);
  // The rows left the table's children together: what stays is renumbered without gaps.
  for (int32_t index = 0; index < t.GetCount(); ++index) {
    EXPECT_NE(t.GetNode(index), nullptr);
    EXPECT_EQ(t.GetNode(index)->NodeIndex(), index);
  }
  EXPECT_EQ(t.TBody->ChildIndex(), t.TBody->PreviousSibling()->ChildIndex() + 1);
  // The group joined the tree with its rows: all of them are keyed in document order.
  EXPECT_TRUE(KeysIncreaseFrom(Doc));
}

TEST_F(TableTest, ManyRowsMoveIntoANewTbodyKeyedBeforeWhatFollows) {
  String page = u"<table id=t>";
  for (int32_t i = 0; i < 300; ++i)
    page += u"<tr><td>a<td>b</tr>";
  Doc.Parse(page + u"</table><p id=after>x</p>");
  ASSERT_NE(Table().TBody, nullptr);
  // The keys of the group, its 300 rows and their 600 cells must all fit between those of the
  // table and the paragraph.
  EXPECT_EQ(Table().TBody->GetCount(), 300);
  // The paragraph after the table is keyed after every row.
  EXPECT_TRUE(KeysIncreaseFrom(Doc));
}

TEST_F(TableTest, NestedTablesStyleTheirNewBodyGroupsAsTheyLieInTheTree) {
  // Each table's new group is styled by the pass that styles the table, once: the rules that look
  // for it reach every level, and a group made by a later edit is styled as it is made.
  Doc.Parse(
      u"<style>tbody > tr > td { color: #ff0000 } table > tr > td { color: #0000ff }</style>"
      u"<table><tr><td id=c1><table><tr><td id=c2><table><tr><td id=c3>x</table></table></table>");
  for (const char16_t* id : {u"c1", u"c2", u"c3"}) {
    SCOPED_TRACE(Utf8(id));
    EXPECT_EQ(Get(id).Parent()->Parent()->Tag(), u"tbody");
    // Red proves that the rules were matched with the row already inside the tbody; blue would
    // mean the cell was styled while its row still hung directly under the table.
    EXPECT_EQ(Get(id).Style()->TextColor(), 0xFFFF0000u);
  }
  // Climbs from cell to row, group and table. The table has to be fetched now, because
  // SetInnerHTML replaces c3 and all that lies between.
  auto& inner = static_cast<TTableElement&>(*Get(u"c3").Parent()->Parent()->Parent());
  inner.SetInnerHTML(u"<tr><td id=c4>y</td></tr>");
  ASSERT_NE(inner.TBody, nullptr);
  // No Restyle comes before this check: the edit itself has to style the new group.
  EXPECT_TRUE(inner.TBody->GetStyleCalculated());
  EXPECT_EQ(Get(u"c4").Style()->TextColor(), 0xFFFF0000u);
}

TEST_F(TableTest, ReorderedRowsAreWrittenBackMovedNotCopied) {
  Doc.Parse(u"<table id=t><tbody><tr id=r1><td>1<tr id=r2><td>2</tbody></table>");
  TTableElement& t = Table();
  TElement* r1 = &Get(u"r1");
  // Exchange swaps only entries in the table's own row list, so the tree still has the old order;
  // the mark set next says that the two differ.
  t.Body->Exchange(0, 1);
  TTableTestAccess::SetRowsReordered(t);
  const std::string html = Utf8(t.GetOuterHTML());
  EXPECT_LT(html.find("r2"), html.find("r1")) << html;
  // The same pointer in second place and a count of 2 show that the existing rows were moved, with
  // no copies left behind.
  EXPECT_EQ(t.TBody->E_(1), r1);
  EXPECT_EQ(t.TBody->GetCount(), 2);
}

// Each path frees part of the table from outside it; the table goes on without dangling pointers
// (the ASan build proves it) and with its invariants.
TEST_F(TableTest, PartsDeletedFromOutsideAreForgotten) {
  // Every kind of part the table keeps a pointer to is present, so each path below has something
  // to invalidate.
  const String html =
      u"<table id=t><caption id=cap>c</caption><colgroup id=cg><col id=c1></colgroup>"
      u"<thead id=th><tr><td>h</thead><tbody id=tb><tr id=r><td id=a>a</tbody></table>";
  const struct {
    const char* Name;
    std::function<void(TableTest&)> Delete;
  } paths[] = {
      {"rows replaced", [](TableTest& T) { T.Get(u"tb").SetInnerHTML(u"<tr><td>x"); }},
      {"row group freed",
       [](TableTest& T) {
         // Taking the group out of the child list does not free it, so the delete that follows is
         // needed. The index is read first, while the group is still listed.
         TElement& thead = T.Get(u"th");
         T.Get(u"t").Elements()->Delete(thead.IndexInParent());
         delete &thead;
       }},
      {"caption and columns replaced",
       [](TableTest& T) {
         T.Get(u"cg").SetInnerHTML(u"");
         T.Get(u"cap").SetOuterHTML(u"");
       }},
      {"content replaced", [](TableTest& T) { T.Table().SetInnerHTML(u"<tr><td>y"); }},
  };
  for (const auto& path : paths) {
    SCOPED_TRACE(path.Name);
    // A fresh parse for each path gives it a complete table, whatever the path before it removed.
    Doc.Parse(html);
    // Guards the setup: without a registered column the path that empties the colgroup would prove
    // nothing.
    ASSERT_EQ(Table().ColDescCount, 1);
    path.Delete(*this);
    Restyle();
    EXPECT_EQ(TableGridViolations(Table()), "");
    EXPECT_FALSE(Doc.GetOuterHTML().empty());
    // A part pointer may be null or may name a replacement made by Restyle, but it must lie inside
    // this table.
    for (TElement* part : {Table().THead, Table().TBody, Table().Caption})
      EXPECT_TRUE(!part || part->HasAsParent(&Table()));
  }
}

// Replacing the div's content frees the table and its rows together, so a row destroyed after its
// table must not reach back to it. The lookup then shows that the freed row's id is no longer
// found.
TEST_F(TableTest, TableFreedBeforeItsRowsLeavesThemNoTable) {
  Doc.Parse(u"<div id=d><table id=t><tr id=r><td>1</table></div>");
  Get(u"d").SetInnerHTML(u"<p>gone</p>");
  Restyle();
  EXPECT_EQ(Doc.GetElementbyId(u"r"), nullptr);
}

}  // namespace
}  // namespace vexo::tests
