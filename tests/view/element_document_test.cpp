/*
 * Checks that a document keeps its references to elements and their ordering keys right while
 * elements are deleted, moved in from another document or rebuilt from HTML. The fixture's helpers
 * build a small tree, a call on an element or the document changes it, and the test then reads
 * back the document's pointers, event records, recalculation flags and keys. Deletions are
 * observed through OnElementDeleted, whose handlers note the elements in locals of the test.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "element_fixture.h"

namespace vexo::tests {
namespace {

TEST_F(ElementTreeTest, DeletingAnElementClearsEveryDocumentReferenceToIt) {
  TElement* a = AddTo(&Doc, u"a");
  TElement* b = AddTo(a, u"b");
  TElement* keep = AddTo(&Doc, u"keep");
  Doc.DragElement = b;
  Doc.SizingElement = b;
  Doc.SetHoverElement(b);
  Doc.AddElementEvent(b, u"click", {});
  Doc.AddElementEvent(keep, u"click", {rtl::ssShift});
  Doc.AddElementEvent(a, u"mouseup", {});
  std::map<TElement*, int> deleted;
  Doc.OnElementDeleted = [&deleted](TElement* E) { ++deleted[E]; };

  // Deleting a takes its child b along, so the handler hears of both, once each. Their event
  // records stay in the queue with a null E, which keeps keep's record at position 1 of three.
  Doc.DeleteChild(a);
  EXPECT_EQ(deleted, (std::map<TElement*, int>{{a, 1}, {b, 1}}));
  EXPECT_EQ(Doc.DragElement, nullptr);
  EXPECT_EQ(Doc.SizingElement, nullptr);
  EXPECT_EQ(Doc.HoverElement(), nullptr);
  ASSERT_EQ(Doc.ElementEvents().size(), 3u);
  EXPECT_EQ(Doc.ElementEvents()[0].E, nullptr);
  EXPECT_EQ(Doc.ElementEvents()[1].E, keep);
  EXPECT_TRUE(Doc.ElementEvents()[1].Shift.Contains(rtl::ssShift));
  EXPECT_EQ(Doc.ElementEvents()[2].E, nullptr);
  EXPECT_EQ(Doc.ElementEvents()[2].Event, u"mouseup");

  // Only the one that is E goes.
  Doc.DragElement = keep;
  Doc.SizingElement = AddTo(keep, u"s");
  keep->DeleteChild(Doc.SizingElement);
  EXPECT_EQ(Doc.DragElement, keep);
  EXPECT_EQ(Doc.SizingElement, nullptr);
}

TEST(ElementDocument, AFreedDocumentCallsNoHandler) {
  int calls = 0;
  {
    // The inner scope frees the document while a div and a text element are still in it; calls
    // lives outside, so a handler run during destruction would show in the count.
    THtDocument doc;
    doc.OnElementDeleted = [&calls](TElement*) { ++calls; };
    TElement* div = doc.AddChild(&TElement::StaticClass());
    div->AddChild(&TTextElement::StaticClass());
  }
  EXPECT_EQ(calls, 0);
}

TEST_F(ElementTreeTest, AMovedSubtreeTakesItsNewDocument) {
  auto other = std::make_unique<THtDocument>();
  TElement* a = AddTo(other.get(), u"a");
  TElement* b = AddTo(a, u"b");
  TElement* pseudo = ElementTreeTest::AddBefore(b);
  TTextElement* text = AddText(b, u"x");
  // Doc.Add takes a out of other with its whole subtree, including the ::before element, which
  // hangs on b's Before pointer.
  Doc.Add(a);
  for (TElement* e : {a, b, pseudo, static_cast<TElement*>(text)})
    EXPECT_EQ(e->Document, &Doc);
  EXPECT_EQ(text->BaseStyle(), b->BaseStyle());
  // The old document goes first; the moved elements tell only their new one.
  other.reset();
  std::vector<TElement*> deleted;
  Doc.OnElementDeleted = [&deleted](TElement* E) { deleted.push_back(E); };
  Doc.DeleteChild(a);
  // The four are a, b, the ::before element and the text.
  EXPECT_EQ(deleted.size(), 4u);
}

TEST_F(ElementTreeTest, HtmlSettersKeyTheirNodesAndScheduleLayout) {
  TElement* a = AddTo(&Doc, u"a");
  TElement* z = AddTo(&Doc, u"z");
  Doc.RecalcIndexes();
  // Both flags are cleared here so that finding them set later can be put down to the setter.
  Doc.SetNeedRecalc(false);
  Doc.NeedRepaint = false;
  a->SetUserWidth(40);
  a->Flags.Include(efSelfStyleProcessed);

  a->SetInnerHTML(u"<p>one</p><p>two</p>");
  EXPECT_EQ(a->UserWidth(), 0);
  EXPECT_FALSE(a->Flags.Contains(efSelfStyleProcessed));
  EXPECT_TRUE(Doc.NeedRecalc());
  EXPECT_TRUE(Doc.NeedRepaint);
  // a (1), p, "one", p, "two", z (2): four nodes between 1 and 2.
  EXPECT_EQ(Keys(*a), (std::vector<int64_t>{10000, 12000, 14000, 16000, 18000}));
  // z keeps its key, so the new nodes had to fit into the gap of 10000 after a: four nodes make
  // five steps of 10000 / 5 = 2000.
  EXPECT_EQ(z->Index, 20000);
  EXPECT_TRUE(KeysIncrease());
  EXPECT_EQ(a->E_(0)->E_(0)->BaseStyle(), a->E_(0)->BaseStyle());

  a->AddHTML(u"<i>three</i>");
  // The two paragraphs stay and the new element is appended to them.
  EXPECT_EQ(a->Count(), 3);
  EXPECT_TRUE(KeysIncrease());

  Doc.SetNeedRecalc(false);
  Doc.NeedRepaint = false;
  z->SetInnerText(u"text");
  EXPECT_TRUE(Doc.NeedRecalc());
  EXPECT_TRUE(Doc.NeedRepaint);
  EXPECT_GT(z->E_(0)->Index, z->Index);

  // The parsed element replaces a's content and tag in place, so the pointer a stays usable.
  a->SetOuterHTML(u"<b>bold</b>");
  EXPECT_EQ(a->Tag(), u"b");
  EXPECT_TRUE(KeysIncrease());
}

}  // namespace
}  // namespace vexo::tests
