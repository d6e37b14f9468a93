// Header cells dropped after a drag on a laid-out page: onto a header cell of their table they move
// their column, onto a group box they leave a group tag there and group the table.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "fixtures_dir.h"
#include "input_page.h"
#include "layout_document.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/table/table_cell.h"
#include "vexo/view/table/table_element.h"

namespace vexo::tests {
namespace {

// Each test, and each case of a loop, parses its own page from this text, because a drop changes
// the document.
String DropPage() {
  std::ifstream file(vexo::tests::FixturesDir() + "/table/sort/header_drop.html");
  std::stringstream text;
  text << file.rdbuf();
  return rtl::UTF8Decode(text.str());
}

// E dragged from its place and dropped over the middle of the element Target.
void Drag(TElement& E, TElement& Target) {
  // Both rectangles are read before the drag begins, so nothing the drag changes can shift the
  // drop point. The middle is cut to whole pixels: edges 10 and 25 give 17.
  const rtl::TRectF from = DocRect(E);
  const rtl::TRectF to = DocRect(Target);
  const int32_t x = static_cast<int32_t>((to.Left + to.Right) / 2);
  const int32_t y = static_cast<int32_t>((to.Top + to.Bottom) / 2);
  E.BeginDrag(static_cast<int32_t>(from.Left + 5), static_cast<int32_t>(from.Top + 5));
  E.ProcessDrag(x, y, {});
  // This must stay the last use of E: a host's drag-end handler may free the element during the
  // call.
  E.EndDrag(x, y);
}

void DropNameOn(const TInputPage& Page, const String& Target) {
  Drag(Page.ById(u"name"), Page.ById(Target));
}

TEST(TableHeaderDrop, OntoItsTableMovesTheColumnOntoAnotherTableDoesNothing) {
  // The name cell starts in column 0. Dropped on val it ends in column 1 with one move reported;
  // far lies in another table, so the column stays 0 and nothing is reported.
  const struct {
    const char16_t* Target;
    int32_t NameCol;
    size_t Moves;
  } cases[] = {{u"val", 1, 1}, {u"far", 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.Target));
    const TInputPage page(DropPage());
    std::vector<std::pair<int32_t, int32_t>> moves;
    page.Doc().AfterTableColumnMoved = [&](TElement*, int32_t From, int32_t To) {
      moves.emplace_back(From, To);
    };
    DropNameOn(page, c.Target);
    EXPECT_EQ(static_cast<TTableCell&>(page.ById(u"name")).Col(), c.NameCol);
    EXPECT_EQ(moves.size(), c.Moves);
    // A header drop must not take the group box path, which would retag the cell and fill the box.
    EXPECT_EQ(page.ById(u"name").Tag(), u"th");
    EXPECT_EQ(page.ById(u"box").GetCount(), 0);
  }
}

TEST(TableHeaderDrop, OntoAGroupBoxLeavesATagAndGroupsTheTable) {
  const TInputPage page(DropPage());
  // Taken before the drop, since afterwards the tag in the box carries the id "name" as well and a
  // look-up by id would be ambiguous.
  TElement& cell = page.ById(u"name");
  DropNameOn(page, u"box");
  TElement& box = page.ById(u"box");
  ASSERT_EQ(box.GetCount(), 1);
  TElement& tag = *box.E_(0);
  EXPECT_EQ(tag.Tag(), u"div");
  EXPECT_EQ(tag.GetAttribute(u"class"), u"group-tag");
  EXPECT_EQ(tag.GetAttribute(u"field"), u"name");
  EXPECT_EQ(tag.GetAttribute(u"id"), u"name") << "the attributes are the cell's";
  int32_t anchors = 0;
  for (int32_t k = 0; k < tag.GetCount(); ++k)
    if (tag.E_(k)->Tag() == u"a") {
      ++anchors;
      EXPECT_FALSE(tag.E_(k)->HasAttribute(u"onclick"));
      EXPECT_EQ(tag.E_(k)->InnerText(), u"Name");
    }
  EXPECT_EQ(anchors, 1);
  // The cell is not removed, only retagged, which lets ungrouping turn the same element back into
  // a th.
  EXPECT_EQ(cell.Tag(), u"desc");
  const auto& table = static_cast<const TTableElement&>(page.ById(u"t"));
  EXPECT_EQ(table.SortColumn(), 0);
  EXPECT_EQ(table.Body->Count(), 4) << "two rows under two headings";
  EXPECT_TRUE(page.Doc().Changed());
}

// Had the drop been accepted, the box would hold three children, the cell would be a desc and the
// body would have 4 rows instead of 2.
TEST(TableHeaderDrop, OntoAFullGroupBoxDoesNothing) {
  const TInputPage page(DropPage());
  DropNameOn(page, u"full");
  EXPECT_EQ(page.ById(u"full").GetCount(), 2);
  EXPECT_EQ(page.ById(u"name").Tag(), u"th");
  EXPECT_EQ(static_cast<const TTableElement&>(page.ById(u"t")).Body->Count(), 2);
}

TEST(TableHeaderDrop, TheGroupTagDroppedOnAHeaderCellUngroupsAndGoes) {
  TInputPage page(DropPage());
  auto& name = static_cast<TTableCell&>(page.ById(u"name"));
  DropNameOn(page, u"box");
  // The tag exists only since the first drop, so the page is painted before Drag reads the tag's
  // rectangle.
  page.Paint();
  Drag(*page.ById(u"box").E_(0), page.ById(u"val"));
  EXPECT_EQ(page.ById(u"box").GetCount(), 0);
  EXPECT_EQ(name.Tag(), u"th");
  EXPECT_EQ(name.Col(), 1) << "the column comes back where the tag was dropped";
  EXPECT_EQ(static_cast<const TTableElement&>(page.ById(u"t")).Body->Count(), 2);
}

// The host's handler frees the dragged cell: the drop reads nothing of it afterwards.
TEST(TableHeaderDrop, ACellFreedByTheHostAtDragEndDropsNothing) {
  const TInputPage page(DropPage());
  page.Doc().OnElementDragEnd = [](TElement* E, const rtl::TPoint&) { E->Parent()->DeleteChild(E); };
  DropNameOn(page, u"box");
  // A tag made from the freed cell would carry its id, so the null result also rules that out.
  EXPECT_EQ(page.Doc().GetElementbyId(u"name"), nullptr);
  EXPECT_EQ(page.ById(u"box").GetCount(), 0);
}

}  // namespace
}  // namespace vexo::tests
