// Sorting, grouping, ungrouping and column styles of tables over parsed documents: the orders read
// back as the grid's text, the key comparison as an ordering over random rows, the tree written
// back in the sorted order, and group texts kept as text.
#include <unicode/uloc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "table_fixture.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/resources/script_adapter.h"
#include "view/table/table_sort_keys.h"

namespace vexo::tests {
namespace {

// Text order is the locale's: "a" < "A" < "b" holds for English.
class TEnglishCollation : public ::testing::Environment {
 public:
  // GoogleTest runs this once before the first test of the program, so every comparison made later
  // already uses the English locale, whatever the machine's own is.
  void SetUp() override {
    // ICU functions return at once when the status passed in already holds an error, so it has to
    // start at zero.
    UErrorCode status = U_ZERO_ERROR;
    uloc_setDefault("en_US", &status);
  }
};
// Registered during static initialisation, which comes before the tests are run. GoogleTest takes
// ownership of the environment and deletes it, so nothing here may.
const ::testing::Environment* const kEnglishCollation =
    ::testing::AddGlobalTestEnvironment(new TEnglishCollation);

// The grid's text, one row per "/", columns split by "|".
std::string GridText(const TTableElement& T) {
  std::string rows;
  // Works on UTF-8 bytes. The characters tested for are ASCII and cannot occur inside a multi-byte
  // sequence, so other text passes through whole.
  for (const char c : Utf8(T.AsCSV())) {
    // A row ends in CR LF: the LF is dropped here and the CR becomes the " / " below, so each
    // break counts once. Quotes go too, which keeps the expected texts short.
    if (c == '"' || c == '\n') continue;
    rows += c == '\t' ? std::string("|") : c == '\r' ? std::string(" / ") : std::string(1, c);
  }
  return rows;
}

// The "class" of each header cell's anchor, "|" between them.
std::string Anchors(const TTableElement& T) {
  std::string anchors;
  // A table without a header gives "", while a header of two unmarked columns gives "|". The
  // expected values tell the two apart.
  if (T.Header->Count() == 0) return anchors;
  for (int32_t c = 0; c < T.ColCount(); ++c) {
    if (c > 0) anchors += "|";
    // A column without a header cell adds no text but still has its separator, so positions stay
    // aligned with the columns.
    if (const TTableCell* cell = T.HeaderCell(c))
      for (int32_t k = 0; k < cell->GetCount(); ++k)
        if (cell->E_(k)->Tag() == u"a") anchors += Utf8(rtl::Trim(cell->E_(k)->GetAttribute(u"class")));
  }
  return anchors;
}

// The rows passed in leave out their end tags and rely on HTML's implied ones: a new tr or td
// closes the one before.
String Body(const String& Rows) {
  return u"<table id=t><tbody>" + Rows + u"</tbody></table>";
}

using TableSortTest = TableTest;

TEST_F(TableSortTest, SortsByColumnKindWithTheRowsThatStayInPlace) {
  const String named =
      u"<table id=t><thead><tr><th><a>N</a><th><a>V</a></thead><tbody>"
      u"<tr><td>b<td>2<tr><td>a<td>10<tr><td>c<td>1</tbody></table>";
  // Sorts is a series of calls on one table, because the direction depends on the call before: {0,
  // 0} ends descending, {0, 0, 1} ends ascending on column 1. There the values are compared as
  // text, giving 1, 10, 2. In the case about the first data cell, the total row is passed over and
  // the float class of "10" makes the whole column numeric, so 9, 10, 100 follow by value and the
  // total's 1 comes last.
  const struct {
    const char* Name;
    String Html;
    std::vector<int32_t> Sorts;
    const char* Rows;
    const char* Anchors;
  } cases[] = {
      {"ascending first", named, {0}, "N|V / a|10 / b|2 / c|1", "sort-up|"},
      {"the same column reverses", named, {0, 0}, "N|V / c|1 / b|2 / a|10", "sort-down|"},
      {"another column starts ascending, as text", named, {0, 0, 1}, "N|V / c|1 / a|10 / b|2", "|sort-up"},
      {"a negative column drops the marks", named, {1, -1}, "N|V / c|1 / a|10 / b|2", "|"},
      {"mixed case, lower first", Body(u"<tr><td>b<tr><td>B<tr><td>A<tr><td>a"), {0}, "a / A / b / B", ""},
      {"numbers with blanks and either separator",
       Body(u"<tr><td class=float>1 234,5<tr><td class=float>999.9<tr><td class=float>12<tr><td "
            u"class=float>x"),
       {0},
       "x / 12 / 999.9 / 1 234,5",
       ""},
      {"the first data cell decides the kind",
       Body(u"<tr class=total><td>1<tr><td class=float>10<tr><td>9<tr><td class='big float'>100"),
       {0},
       "9 / 10 / 100 / 1",
       ""},
      {"dates read before unreadable ones",
       Body(u"<tr><td class=date>n/a<tr><td class=date>25.12.2020<tr><td class=date>2021-01-05"
            u"<tr><td class=date>03.01.2020"),
       {0},
       "03.01.2020 / 25.12.2020 / 2021-01-05 / n/a",
       ""},
      {"dates descending, unreadable first",
       Body(u"<tr><td class=date>n/a<tr><td class=date>25.12.2020<tr><td class=date>2021-01-05"
            u"<tr><td class=date>03.01.2020"),
       {0, 0},
       "n/a / 2021-01-05 / 25.12.2020 / 03.01.2020",
       ""},
      {"dates in a column with cells after it",
       Body(u"<tr><td class=date>25.12.2020<td>x<tr><td class=date>03.01.2020<td>y"),
       {0},
       "03.01.2020|y / 25.12.2020|x",
       ""},
      {"totals last ascending",
       Body(u"<tr><td>b<tr class=total><td>S<tr><td>a<tr class=total><td>R"),
       {0},
       "a / b / S / R",
       ""},
      {"totals last descending",
       Body(u"<tr><td>b<tr class=total><td>S<tr><td>a<tr class=total><td>R"),
       {0, 0},
       "b / a / S / R",
       ""},
      {"a missing cell first ascending",
       Body(u"<tr><td>1<td>b<tr><td>2<tr><td>3<td>a"),
       {1},
       "2| / 3|a / 1|b",
       ""},
      {"a missing cell first descending",
       Body(u"<tr><td>1<td>b<tr><td>2<tr><td>3<td>a"),
       {1, 1},
       "2| / 1|b / 3|a",
       ""},
      {"groups keep their rows, heading first and totals last",
       Body(u"<tr><td>z<tr class=group><td>G<tr><td>b<tr class=total><td>S<tr><td>a"
            u"<tr class=group><td>H<tr><td>d<tr><td>c"),
       {0, 0},
       "z / G / b / a / S / H / d / c",
       ""},
      {"equal rows keep the document's order",
       Body(u"<tr><td>a<td>1<tr><td>b<td>2<tr><td>a<td>3"),
       {0},
       "a|1 / a|3 / b|2",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Parsing again for each case gives a new table, so no direction carries over from the case
    // before.
    Doc.Parse(c.Html);
    for (const int32_t column : c.Sorts)
      Table().Sort(column, false);
    EXPECT_EQ(GridText(Table()), c.Rows);
    EXPECT_EQ(Anchors(Table()), c.Anchors);
    // The last column asked for is the one reported, including -1 when the marks were dropped.
    EXPECT_EQ(Table().SortColumn(), c.Sorts.back());
  }
}

TEST_F(TableSortTest, TheSortColumnPropertySortsAndTheTreeFollowsOnWrite) {
  Doc.Parse(Body(u"<tr id=r1><td>b<tr id=r2><td>c<tr id=r3><td>a"));
  TTableElement& t = Table();
  t.SetSortColumn(0);
  EXPECT_EQ(GridText(t), "a / b / c");
  // Sorting has reordered Body only; the tree under TBody still starts with r1, the row holding
  // "b".
  EXPECT_EQ(t.TBody->E_(0), &Get(u"r1")) << "the tree waits for the table to be written";
  // Writing the table is what brings the tree into Body's order, so this has to come before the
  // loop that compares the two.
  const String html = t.GetOuterHTML();
  for (int32_t i = 0; i < t.Body->Count(); ++i)
    EXPECT_EQ(t.TBody->E_(i), t.Body->GetElement(i));
  // A second document knows only the markup, so finding the order there shows that it was really
  // written out.
  THtDocument copy;
  copy.Parse(html);
  EXPECT_EQ(GridText(static_cast<TTableElement&>(*copy.GetElementbyId(u"t"))), "a / b / c");
}

// Collecting the rows again (after an edit) must not undo a sort or a grouping that the tree has
// not followed yet.
TEST_F(TableSortTest, EditsAfterSortingOrGroupingKeepTheOrder) {
  Doc.Parse(Body(u"<tr><td>c<td>3<tr><td>a<td>1<tr><td>d<td>4<tr><td>b<td>2"));
  Table().Sort(0, true);
  // Row indexes count in the sorted order a, b, c, d, so index 3 is "d". In the document's order
  // it would have been "b", and the expected text would differ.
  Table().DeleteRow(3);
  EXPECT_EQ(GridText(Table()), "a|1 / b|2 / c|3");
  Table().Group(1);
  // Index 0 is now the heading "1", so the new row lands between that heading and the row "a".
  Table().InsertRow(1, u"x");
  EXPECT_EQ(GridText(Table()), "1|1 / x|x / a| / 2|2 / b| / 3|3 / c|");
}

// Every way the rows of a random table can meet: the key comparison is a strict weak ordering.
class TRandomRows {
 public:
  // The standard fixes the numbers mt19937 gives for a seed, so a fixed seed draws the same series
  // in every run.
  explicit TRandomRows(uint32_t Seed) : fRandom(Seed) {}

  // Rows of three columns (text, number, date), some headings, totals and short rows, and a few
  // cells of another kind than their column's.
  String Table(int32_t Count) {
    String rows;
    int32_t group = 0;
    for (int32_t r = 0; r < Count; ++r) {
      const uint32_t pick = fRandom() % 12;
      const char16_t* rowClass = pick == 0 ? u"group" : pick == 1 ? u"total" : u"";
      // Raised before the row is written, so a heading carries the number of the group it opens.
      // Rows ahead of the first heading belong to group 0.
      if (pick == 0) ++group;
      rows += u"<tr class='" + String(rowClass) + u"' data-g=" + rtl::IntToStr(group) + u">";
      // About one row in eight is short, with 0 to 2 cells, so that missing cells are compared in
      // every column.
      const int32_t cells = fRandom() % 8 == 0 ? static_cast<int32_t>(fRandom() % 3) : 3;
      for (int32_t c = 0; c < cells; ++c)
        rows += u"<td class=" + CellClass(c) + u">" + CellText() + u"</td>";
    }
    // This fixed first row decides the kinds of the three columns: text, number, date. It also
    // makes the table one row longer than Count.
    return u"<table id=t><tbody><tr data-g=0><td>a<td class=float>1<td class=date>01.01.2020" + rows +
           u"</tbody></table>";
  }

 private:
  String CellClass(int32_t Col) {
    const char16_t* kinds[] = {u"text", u"float", u"date"};
    return fRandom() % 6 == 0 ? kinds[fRandom() % 3] : kinds[Col];
  }
  String CellText() {
    // Chosen for the borders between kinds: blanks, "nan", a number beyond the range of a double,
    // a day that does not exist, and dates such as 10.01.2020 and 09.02.2020, whose order as text
    // is the reverse of their order in time.
    static const char16_t* const texts[] = {
        u"",           u"a",          u"A",        u"b",          u"1 234,5", u"999.9",      u"-3",
        u"12",         u"nan",        u"1e400",    u"25.12.2020", u"099",     u"10.01.2020", u"09.02.2020",
        u"2021-01-05", u"31.02.2020", u"x.y.zzzz", u"  ",         u"\u00e4",  u"1,2,3"};
    return texts[fRandom() % std::size(texts)];
  }

  std::mt19937 fRandom;
};

// Compare's result matters only by its sign; reducing it to -1, 0 or 1 lets two results be checked
// for being exact opposites.
int32_t Sign(int32_t x) {
  return (x > 0) - (x < 0);
}

// With 60 rows there are 216,000 triples for each of the 18 combinations, so faults are counted
// and asserted once per combination instead of once per triple.
TEST_F(TableSortTest, TheKeyComparisonOrdersEveryTripleOfRandomRows) {
  for (const uint32_t seed : {1u, 2u, 3u}) {
    Doc.Parse(TRandomRows(seed).Table(59));
    for (const int32_t col : {0, 1, 2})
      for (const bool ascending : {true, false}) {
        SCOPED_TRACE(testing::Message()
                     << "seed " << seed << " column " << col << " ascending " << ascending);
        const TRowSortKeys keys(*Table().Body, col, ascending);
        const std::vector<TRowSortKey>& k = keys.Keys();
        int32_t faults = 0;
        for (const TRowSortKey& a : k)
          for (const TRowSortKey& b : k) {
            const int32_t ab = Sign(keys.Compare(a, b));
            // Swapping the two rows must turn the sign around, and a tie must stay a tie.
            faults += ab != -Sign(keys.Compare(b, a));
            for (const TRowSortKey& c : k) {
              const int32_t bc = Sign(keys.Compare(b, c));
              const int32_t ac = Sign(keys.Compare(a, c));
              // Less and equal both carry over.
              faults += ab < 0 && bc <= 0 && ac >= 0;
              // Ties must carry over as well. This is what a strict weak ordering asks beyond a
              // partial one, and standard sorting algorithms have undefined behaviour without it.
              faults += ab == 0 && bc == 0 && ac != 0;
            }
          }
        for (const TRowSortKey& a : k)
          faults += keys.Compare(a, a) != 0;
        EXPECT_EQ(faults, 0);
      }
  }
}

// Along Body: groups in their order, each opened by its heading and closed by its totals.
std::string GroupFaults(const TTableElement& T) {
  std::string faults;
  // No row has group -1, so the first row is handled as the opening of a group.
  int32_t group = -1;
  bool inTotals = false;
  for (int32_t i = 0; i < T.Body->Count(); ++i) {
    const TElement& row = *T.Body->GetElement(i);
    // Throws if the attribute is missing; the tables from TRandomRows give every row one.
    const int32_t g = std::stoi(Utf8(row.GetAttribute(u"data-g")));
    const String rowClass = row.GetAttribute(u"class");
    if (g != group) {
      // Numbers may only rise along Body. Group 0 has no heading, so only later groups must open
      // with one.
      if (g < group || (g > 0 && rowClass != u"group"))
        faults += " group " + std::to_string(g) + " opens badly";
      group = g;
      inTotals = false;
    } else if (rowClass == u"group") {
      faults += " heading inside " + std::to_string(g);
    }
    if (rowClass == u"total") inTotals = true;
    if (inTotals && rowClass != u"total") faults += " row after totals in " + std::to_string(g);
  }
  return faults;
}

TEST_F(TableSortTest, ManyRandomRowsKeepTheirGroupsAndTotalsEitherWay) {
  Doc.Parse(TRandomRows(7).Table(5000));
  for (const int32_t col : {0, 1, 2})
    for (int32_t pass = 0; pass < 4; ++pass) {
      SCOPED_TRACE(testing::Message() << "column " << col << " pass " << pass);
      Table().Sort(col, true);
      EXPECT_EQ(GroupFaults(Table()), "");
      // 5000 random rows and the fixed first one: sorting must neither lose nor add any.
      EXPECT_EQ(Table().Body->Count(), 5001);
    }
}

// The total stands third, between data rows, and the two "a" rows are apart, so grouping has to
// move rows before it can form runs.
constexpr char16_t kKeyed[] =
    u"<table id=t><thead><tr><th id=k field=name class=key><a>K</a><th id=v field=val>V</thead><tbody>"
    u"<tr><td field=name>b<td field=val>3<tr><td field=name>a<td field=val>1<tr class=total><td field=name>s"
    u"<td field=val>6<tr><td field=name>a<td field=val>2</tbody></table>";

TEST_F(TableSortTest, GroupingPutsHeadingsBeforeRunsAndHidesTheColumn) {
  Doc.Parse(kKeyed);
  TTableElement& t = Table();
  t.Group(0);
  // Sorting gives a, a, b and the total s. A heading goes before each of the two runs and none
  // before the total. The hidden column leaves the last one empty, and a heading's text appears
  // twice because its cell spans both columns.
  EXPECT_EQ(GridText(t), "V| / a|a / 1| / 2| / b|b / 3| / 6|");
  EXPECT_EQ(Get(u"k").Tag(), u"desc");
  EXPECT_EQ(Get(u"k").GetAttribute(u"class"), u"");
  EXPECT_EQ(Get(u"k").Style()->fDisplay, dsNone);
  EXPECT_EQ(t.SortColumn(), 0);
  const TTableRow& heading = *static_cast<TTableRow*>(t.Body->GetElement(0));
  EXPECT_EQ(heading.Parent(), t.TBody) << "the heading in Body is the one in the tree";
  EXPECT_EQ(Utf8(heading.GetOuterHTML()), "<tr class=\"group\"><td colspan=\"2\">a</td></tr>");
  // One header row, four rows from the document and two headings.
  EXPECT_EQ(t.RowCount(), 7);
  EXPECT_EQ(TableGridViolations(t), "");
}

TEST_F(TableSortTest, ABlankFirstValueShowsADashAndStillStartsAGroup) {
  // The blank rows sort ahead of "x" and keep their order, 1 then 0. A search for runs that began
  // with an empty previous text would miss this first group.
  Doc.Parse(Body(u"<tr><td>x<td>2<tr><td> <td>1<tr><td> <td>0"));
  Table().Group(0);
  EXPECT_EQ(GridText(Table()), "-|- / 1| / 0| / x|x / 2|");
}

TEST_F(TableSortTest, GroupingByATextThatReadsAsMarkupKeepsItText) {
  // The entities decode to characters of a text node, so the cell's value looks like a tag
  // although the document holds no image.
  Doc.Parse(Body(u"<tr><td>&lt;img src=x onerror=alert(1)&gt;<td>1"));
  struct TRecordingAdapter : THtScriptAdapter {
    void Run(TElement*, const String&, const String& Script) override { Scripts.push_back(Script); }
    std::vector<String> Scripts;
  } adapter;
  Doc.SetScriptAdapter(&adapter);
  Table().Group(0);
  const TElement& cell = *Table().Body->GetElement(0)->E_(0);
  // Had the heading been built by parsing the value, an element would turn up among these
  // children.
  for (int32_t k = 0; k < cell.GetCount(); ++k)
    EXPECT_TRUE(cell.E_(k)->IsText());
  EXPECT_EQ(cell.InnerText(), u"<img src=x onerror=alert(1)>");
  // Gives any handler waiting on an element its chance to run, so an empty list afterwards means
  // that grouping created none.
  Doc.RunElementEvents();
  EXPECT_TRUE(adapter.Scripts.empty());
  // The adapter is local to this test, while Doc belongs to the fixture and outlives it.
  Doc.SetScriptAdapter(nullptr);
}

TEST_F(TableSortTest, UngroupingGivesBackTheSortedTableWithTheColumnMoved) {
  Doc.Parse(kKeyed);
  TTableElement& t = Table();
  std::vector<std::pair<int32_t, int32_t>> moves;
  Doc.AfterTableColumnMoved = [&](TElement*, int32_t From, int32_t To) { moves.emplace_back(From, To); };
  t.Group(0);
  // The tag of the hidden column dropped on the header cell now at column 0.
  t.Ungroup(u"name", 0);
  // The order by name survives although the headings are gone, and K now stands behind V.
  EXPECT_EQ(GridText(t), "V|K / 1|a / 2|a / 3|b / 6|s");
  EXPECT_EQ(Get(u"k").Tag(), u"th");
  EXPECT_EQ(moves, (std::vector<std::pair<int32_t, int32_t>>{{0, 1}}));
  // Back to the header and the four rows, without the two headings.
  EXPECT_EQ(t.RowCount(), 5);
  EXPECT_EQ(TableGridViolations(t), "");
}

TEST_F(TableSortTest, ColumnStylesSkipTotalsAndHeadingsByClassMembership) {
  // The first row's class is "total big", so comparing the whole attribute with "total" would miss
  // it. The cell e0 starts in column 0 but spans into column 1.
  Doc.Parse(
      Body(u"<tr class='total big'><td id=t0>1<td id=t1>2<tr class=group><td id=g0>G<td id=g1>H"
           u"<tr><td id=d0>3<td id=d1>4<tr><td id=e0 colspan=2>5"));
  Restyle();
  Table().SetColumnStyle(1, u"color: #ff0000");
  EXPECT_TRUE(Doc.Changed());
  EXPECT_TRUE(Doc.NeedRecalc());
  // The attribute is set already, but the computed colour read below needs another styling pass.
  Restyle();
  for (const char16_t* id : {u"d1", u"e0"}) {
    EXPECT_EQ(Get(id).GetAttribute(u"style"), u"color: #ff0000") << Utf8(id);
    EXPECT_EQ(Get(id).Style()->fTextColor, 0xFFFF0000u) << Utf8(id);
  }
  // The total's and the heading's cells in column 1 are left out by their row, and d0 by its
  // column.
  for (const char16_t* id : {u"t1", u"g1", u"d0"})
    EXPECT_FALSE(Get(id).HasAttribute(u"style")) << Utf8(id);
}

}  // namespace
}  // namespace vexo::tests
