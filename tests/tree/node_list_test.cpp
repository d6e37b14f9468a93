/*
 * Exercises node lists: access and enumeration, the chained operations, sorting, and reference
 * counting. Most tests hang nodes under a root that owns them and put the same nodes into a
 * separate, non-owning list, so a list can be cut down or refilled without freeing anything.
 * Chained calls change the list in place and return it, so the tests compare the returned pointer
 * with the list as well as its content. The sorting tests compare with a plain quicksort kept
 * here, and also feed the sort comparisons that contradict themselves.
 */
#include "vexo/core/tree/node_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "node_test_tree.h"
#include "vexo/core/html/html_node.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/refcount.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {
namespace {

using tests::NodeTestAdd;
using tests::NodeTestText;
using tests::TNodeTestElement;
using tests::TNodeTestScript;

std::vector<THtNode*> NodeListItems(const IHtNodeList& List) {
  std::vector<THtNode*> items;
  for (THtNode* node : List)
    items.push_back(node);
  return items;
}

std::vector<String> NodeListAttrs(const IHtNodeList& List, const String& Name) {
  std::vector<String> values;
  for (THtNode* node : List)
    values.push_back(node->GetAttribute(Name));
  return values;
}

// A root of the test class with one child per value of "v"; the list holds the children.
struct NodeListValues {
  explicit NodeListValues(const std::vector<String>& Values, const String& Name = u"v") {
    for (const String& value : Values)
      list.AddNode(NodeTestAdd(&root, u"i"))->SetAttr(Name, value);
  }
  TNodeTestElement root;
  // Neither owns its nodes nor counts references: root frees the children, and the list lives and
  // dies with this struct.
  THtNodeList list{false, false};
};

TEST(NodeListAccess, IndexAddAndEnumeration) {
  THtmlNode a, b;
  THtNodeList list(false, false);
  EXPECT_EQ(list.AddNode(&a), &a);
  list.AddProc(&b);
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetNode(1), &b);
  EXPECT_THROW(list.GetNode(2), rtl::EListError);
  EXPECT_THROW(list.GetNode(-1), rtl::EListError);

  // An enumerator starts in front of the first node, so MoveNext has to succeed before GetCurrent
  // is asked.
  THtNodeListEnumerator e = list.GetEnumerator();
  EXPECT_EQ(e.FIndex, -1);
  ASSERT_TRUE(e.MoveNext());
  EXPECT_EQ(e.GetCurrent(), &a);
  ASSERT_TRUE(e.MoveNext());
  EXPECT_EQ(e.Current(), &b);
  EXPECT_FALSE(e.MoveNext());
  // Without a list there is nothing to step to, and MoveNext says so instead of failing.
  EXPECT_FALSE(THtNodeListEnumerator{}.MoveNext());

  EXPECT_EQ(NodeListItems(list), (std::vector<THtNode*>{&a, &b}));
  rtl::TRefPtr<IHtNodeList> counted(new THtNodeList(false, true));
  EXPECT_TRUE(NodeListItems(*counted).empty());
  counted->AddNode(&b);
  EXPECT_EQ(NodeListItems(*counted), std::vector<THtNode*>{&b});
}

// A comma is added only when the result so far is not empty. For "", "x", "", "y" it grows as "",
// "x", "x,", "x,,y": the leading empty value leaves no trace, the inner one does.
TEST(NodeListAccess, GetAttrJoinsWithoutLeadingCommas) {
  struct Case {
    std::vector<String> values;
    String expected;
  };
  const Case cases[] = {
      {{u"", u"x", u"", u"y"}, u"x,,y"},
      {{u"", u"a", u"b"}, u"a,b"},
      {{u"a", u"", u"b"}, u"a,,b"},
      {{u"", u""}, u""},
      {{}, u""},
  };
  for (const Case& c : cases) {
    NodeListValues t(c.values, u"title");
    EXPECT_EQ(t.list.GetAttr(u"title"), c.expected);
  }
}

TEST(NodeListChained, AttributesStylesAndClassesOnEveryNode) {
  NodeListValues t({u"1", u"2"});
  t.list.GetNode(0)->SetAttr(u"class", u"on");
  EXPECT_EQ(t.list.on(u"click", u"go()")
                ->Attribute(u"x", u"y")
                ->Style(u"color", u"red")
                ->ToggleClass(u"on")
                ->AddClass(u"k")
                ->RemoveClass(u"none"),
            &t.list);
  EXPECT_EQ(NodeListAttrs(t.list, u"onclick"), (std::vector<String>{u"go()", u"go()"}));
  EXPECT_EQ(NodeListAttrs(t.list, u"x"), (std::vector<String>{u"y", u"y"}));
  EXPECT_EQ(NodeListAttrs(t.list, u"css"), (std::vector<String>{u"color: red;", u"color: red;"}));
  // The first node had "on", which the toggle removed before "k" was added; the second had no
  // class, so the toggle gave it "on".
  EXPECT_EQ(NodeListAttrs(t.list, u"class"), (std::vector<String>{u"k", u"on k"}));
  EXPECT_EQ(t.list.GetCSS(u"color"), u"");

  rtl::TRefPtr<IHtNodeList> counted(new THtNodeList(false, true));
  counted->AddNode(t.list.GetNode(0));
  // The node comes in with "k" from the calls above: the toggle removes it, removing "x" finds
  // nothing, and "z" is left alone.
  EXPECT_EQ(counted->ToggleClass(u"k")->RemoveClass(u"x")->AddClass(u"z"), counted.Get());
  EXPECT_EQ(t.list.GetNode(0)->GetAttribute(u"class"), u"z");
}

TEST(NodeListChained, EachRunsInListOrder) {
  NodeListValues t({u"b", u"a", u"c"});
  std::vector<String> seen;
  TNodeTestScript script;
  script.Run = [&](THtNode* node) { seen.push_back(node->GetAttribute(u"v")); };
  EXPECT_EQ(t.list.Each(&script), &t.list);
  EXPECT_EQ(seen, (std::vector<String>{u"b", u"a", u"c"}));
}

TEST(NodeListChained, FirstAndLastKeepOneNodeAndFreeNothing) {
  for (const std::vector<String>& values : {std::vector<String>{}, {u"a"}, {u"a", u"b", u"c"}}) {
    // Declared before the trees, because their nodes keep a pointer to it until they are
    // destroyed.
    std::vector<String> freed;
    NodeListValues first(values), last(values);
    for (THtNode* node : first.list)
      static_cast<TNodeTestElement*>(node)->FreedTags = &freed;
    EXPECT_EQ(first.list.First(), &first.list);
    EXPECT_EQ(last.list.Last(), &last.list);
    // The min keeps both ranges valid for the empty case, where the expected list is empty too.
    const std::vector<String> firstExpected(values.begin(),
                                            values.begin() + std::min<size_t>(values.size(), 1));
    const std::vector<String> lastExpected(values.end() - std::min<size_t>(values.size(), 1), values.end());
    EXPECT_EQ(NodeListAttrs(first.list, u"v"), firstExpected);
    EXPECT_EQ(NodeListAttrs(last.list, u"v"), lastExpected);
    EXPECT_TRUE(freed.empty());
  }
}

TEST(NodeListChained, ParentKeepsDuplicatesAndDropsRoots) {
  THtmlNode root;
  THtmlNode* ul = NodeTestAdd(&root, u"ul");
  THtmlNode* li1 = NodeTestAdd(ul, u"li");
  THtmlNode* li2 = NodeTestAdd(ul, u"li");
  THtmlNode loose;
  THtNodeList list(false, false);
  for (THtNode* node : {static_cast<THtNode*>(li1), static_cast<THtNode*>(&loose), static_cast<THtNode*>(li2),
                        static_cast<THtNode*>(ul)})
    list.AddNode(node);
  EXPECT_EQ(list.Parent(), &list);
  // li1 and li2 each bring ul, loose has no parent and brings nothing, and ul brings the root.
  EXPECT_EQ(NodeListItems(list), (std::vector<THtNode*>{ul, ul, &root}));
}

TEST(NodeListChained, ChildrenAppendAndText) {
  TNodeTestElement root;
  THtmlNode* ul1 = NodeTestAdd(&root, u"ul");
  THtmlNode* ul2 = NodeTestAdd(&root, u"ul");
  std::vector<THtNode*> lis;
  for (THtmlNode* ul : {ul1, ul2})
    for (int i = 0; i < 2; ++i)
      lis.push_back(NodeTestAdd(ul, u"li"));

  THtNodeList list(false, false);
  list.AddNode(ul1);
  list.AddNode(ul2);
  // The list now holds the children in place of the two ul nodes, which is why it is cleared and
  // filled again before the next operation.
  EXPECT_EQ(list.Children(), &list);
  EXPECT_EQ(NodeListItems(list), lis);

  list.Clear();
  list.AddNode(ul1);
  list.AddNode(ul2);
  // Adds one li to each ul, and the list then holds the two new nodes instead of their parents.
  EXPECT_EQ(list.Append(u"li"), &list);
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetNode(0), ul1->LastChild());
  EXPECT_EQ(list.GetNode(1), ul2->LastChild());
  EXPECT_EQ(list.GetNode(0)->fTag, u"li");
  // The new element takes its class from the tree it is added to, not plain THtmlNode.
  EXPECT_EQ(list.GetNode(0)->ClassType(), &TNodeTestElement::StaticClass());
  EXPECT_EQ(ul1->GetCount(), 3);

  list.Clear();
  list.AddNode(ul1);
  EXPECT_EQ(list.Text(u"x"), &list);
  // Two original li, one from Append and now one text node, added behind the others.
  ASSERT_EQ(ul1->GetCount(), 4);
  EXPECT_EQ(list.GetNode(0), ul1->LastChild());
  EXPECT_EQ(ul1->LastChild()->fTag, u"");
  EXPECT_EQ(ul1->LastChild()->fContent, u"x");
  EXPECT_EQ(ul1->GetNode(0), lis[0]);
}

// These operations replace the content of the list they are called on. On a parent's own children
// list that would take the children out of their tree, so the call must throw before it changes
// anything; the count of ul shows that Append and Text had not yet added a node.
TEST(NodeListChained, OwningListRefusesToRefillItself) {
  THtmlNode root;
  THtmlNode* ul = NodeTestAdd(&root, u"ul");
  NodeTestAdd(ul, u"li");
  THtNodeList* children = root.Nodes();
  const std::vector<std::function<void()>> operations{
      [&] { children->Children(); }, [&] { children->Append(u"p"); }, [&] { children->Text(u"t"); },
      [&] { children->Parent(); }};
  for (const auto& operation : operations) {
    EXPECT_THROW(operation(), rtl::Exception);
    EXPECT_EQ(NodeListItems(*children), std::vector<THtNode*>{ul});
    EXPECT_EQ(ul->GetCount(), 1);
  }
}

TEST(NodeListSort, ByAttribute) {
  struct Case {
    std::vector<String> values;
    String names;
    THtSortCompareType compare;
    bool asc;
    std::vector<String> expected;
  };
  // As numbers 9.5 < 10 < 100, as strings "10" < "100" < "9.5". A "^" before a name reverses the
  // direction for that name, so "^v" with asc false sorts upwards. In the case-insensitive row "_"
  // comes after "C", which holds when letters are compared in upper case (0x43 before 0x5F). An
  // empty date goes before every real one.
  const Case cases[] = {
      {{u"10", u"9.5", u"100"}, u"v", scFloat, true, {u"9.5", u"10", u"100"}},
      {{u"10", u"9.5", u"100"}, u"v", scCaseSensitive, true, {u"10", u"100", u"9.5"}},
      {{u"10", u"9.5", u"100"}, u"v", scFloat, false, {u"100", u"10", u"9.5"}},
      {{u"10", u"9.5", u"100"}, u"^v", scFloat, false, {u"9.5", u"10", u"100"}},
      {{u"b", u"A", u"a", u"C"}, u"v", scCaseSensitive, true, {u"A", u"C", u"a", u"b"}},
      {{u"b", u"A", u"C", u"_"}, u"v", scCaseInsensitive, true, {u"A", u"b", u"C", u"_"}},
      {{u"2021-01-02", u"", u"2020-12-31"}, u"v", scDate, true, {u"", u"2020-12-31", u"2021-01-02"}},
      {{}, u"v", scFloat, true, {}},
  };
  for (const Case& c : cases) {
    NodeListValues t(c.values);
    t.list.SortbyAttr(c.names, c.compare, c.asc);
    EXPECT_EQ(NodeListAttrs(t.list, u"v"), c.expected);
  }
}

TEST(NodeListSort, SeveralNamesEachWithItsDirection) {
  NodeListValues t({u"b1", u"a1", u"b3", u"a2", u"B2"});
  for (THtNode* node : t.list) {
    const String v = node->GetAttribute(u"v");
    // Splits a value such as "b3" into the group "b" and the rank "3", so one list can be ordered
    // by two attributes.
    node->SetAttr(u"group", v.substr(0, 1));
    node->SetAttr(u"rank", v.substr(1));
  }
  // The group sorts upwards without regard to case, so b and B are one group, and the rank
  // downwards within it: a2, a1, then b3, B2, b1.
  t.list.SortbyAttr(u"group,^rank", scCaseInsensitive, true);
  EXPECT_EQ(NodeListAttrs(t.list, u"v"), (std::vector<String>{u"a2", u"a1", u"b3", u"B2", u"b1"}));
  // Names are taken as written: " rank" is another attribute, so only the group orders.
  t.list.SortbyAttr(u"group, rank", scCaseSensitive, false);
  // Case-sensitive and downwards: "b" (0x62), "a" (0x61), then "B" (0x42).
  EXPECT_EQ(NodeListAttrs(t.list, u"group"), (std::vector<String>{u"b", u"b", u"a", u"a", u"B"}));
}

// "soon" is the third of four values and the first two are out of order, so an exchange made
// before the dates were all converted would show up in the list.
TEST(NodeListSort, BadDateRaisesBeforeAnyNodeMoved) {
  const std::vector<String> values{u"2020-01-03", u"2020-01-01", u"soon", u"2020-01-02"};
  NodeListValues t(values);
  EXPECT_THROW(t.list.SortbyAttr(u"v", scDate, true), rtl::Exception);
  EXPECT_EQ(NodeListAttrs(t.list, u"v"), values);
}

// The quicksort as first designed, over (key, id) pairs compared by key: unbounded scans, both
// parts handled alike.
void NodeListReferenceSort(std::vector<std::pair<int, int>>& Items, int32_t L, int32_t R) {
  int32_t I;
  do {
    I = L;
    int32_t J = R;
    // The pivot is a copy of the key, since the exchanges below may move the item it came from.
    const int pivot = Items[(L + R) / 2].first;
    do {
      // Both scans stop at keys equal to the pivot, so equal items are exchanged too. Their final
      // order therefore depends on the exact series of exchanges.
      while (Items[I].first < pivot)
        ++I;
      while (Items[J].first > pivot)
        --J;
      if (I <= J) {
        if (I != J) std::swap(Items[I], Items[J]);
        ++I;
        --J;
      }
    } while (I <= J);
    // Recurses into the left part; the outer loop goes on with the right part from I.
    if (L < J) NodeListReferenceSort(Items, L, J);
    L = I;
  } while (I < R);
}

// Nodes with a key "v" from few values and an "id", children of one root in list order.
struct NodeListKeyed : NodeListValues {
  explicit NodeListKeyed(int32_t Count, uint32_t Seed) : NodeListValues({}) {
    std::mt19937 random(Seed);
    for (int32_t id = 0; id < Count; ++id) {
      // Only 50 different keys, so 3000 nodes give about 60 to a key and the ids have plenty of
      // ties to reveal a different exchange.
      const int key = static_cast<int>(random() % 50);
      THtNode* node = list.AddNode(NodeTestAdd(&root, u"i"));
      node->SetAttrI(u"v", key);
      node->SetAttrI(u"id", id);
      reference.push_back({key, id});
    }
    // Needs a Count of at least 1, as the reference sort reads its pivot before it checks the
    // range.
    NodeListReferenceSort(reference, 0, Count - 1);
  }
  std::vector<String> ReferenceIds() const {
    std::vector<String> ids;
    for (const auto& [key, id] : reference)
      ids.push_back(rtl::IntToStr(id));
    return ids;
  }
  std::vector<std::pair<int, int>> reference;
};

// Equal keys end up where the exchanges put them, so the ids show that both sorts make the
// original algorithm's exchanges.
TEST(NodeListSort, ConsistentComparisonsGiveTheOriginalOrder) {
  NodeListKeyed byAttr(3000, 7);
  byAttr.list.SortbyAttr(u"v", scFloat, true);
  EXPECT_EQ(NodeListAttrs(byAttr.list, u"id"), byAttr.ReferenceIds());

  NodeListKeyed byScript(3000, 7);
  TNodeTestScript script;
  // The script compares the wrong way round and asc is false, so the two reversals cancel out and
  // the upward reference order applies again.
  script.Compare = [](THtNode* a, THtNode* b) { return b->GetAttrI(u"v") - a->GetAttrI(u"v"); };
  byScript.list.SortElements(&script, false);
  EXPECT_EQ(NodeListAttrs(byScript.list, u"id"), byScript.ReferenceIds());
  // SortElements moves the nodes within their parent as well, so the children of the root follow
  // the list.
  EXPECT_EQ(NodeListItems(*byScript.root.Nodes()), NodeListItems(byScript.list));
}

TEST(NodeListSort, SortElementsOnTheChildrenListItself) {
  NodeListKeyed t(200, 3);
  TNodeTestScript script;
  script.Compare = [](THtNode* a, THtNode* b) { return a->GetAttrI(u"v") - b->GetAttrI(u"v"); };
  // Here the list being sorted is the very list in which the parent keeps its children, so
  // reordering the parent and reordering the list must not work against each other.
  THtNodeList* children = t.root.Nodes();
  children->SortElements(&script, true);
  std::vector<String> ids;
  for (THtNode* node : *children)
    ids.push_back(node->GetAttribute(u"id"));
  EXPECT_EQ(ids, t.ReferenceIds());
}

TEST(NodeListSort, InconsistentComparisonsStayInsideTheList) {
  // 100 parents with 100 children each; the list holds all children in document order.
  TNodeTestElement root;
  THtNodeList list(false, false);
  for (int p = 0; p < 100; ++p) {
    THtmlNode* parent = NodeTestAdd(&root, u"p");
    for (int c = 0; c < 100; ++c)
      list.AddNode(NodeTestAdd(parent, u"c"));
  }
  // Sorted by address, the nodes before and after can be compared as sets: nothing may be lost or
  // listed twice, whatever the order.
  std::vector<THtNode*> before = NodeListItems(list);
  std::ranges::sort(before);

  std::mt19937 random(11);
  // No order satisfies these: one answers at random, the others claim x < y and y < x at once. A
  // scan that relies on meeting the pivot again would run past the ends of the list.
  const std::vector<std::function<int32_t(THtNode*, THtNode*)>> comparators{
      [&](THtNode*, THtNode*) { return static_cast<int32_t>(random() % 3) - 1; },
      [](THtNode*, THtNode*) { return -1; },
      [](THtNode*, THtNode*) { return 1; },
  };
  TNodeTestScript script;
  for (const auto& comparator : comparators) {
    script.Compare = comparator;
    list.SortElements(&script, true);
    std::vector<THtNode*> after = NodeListItems(list);
    std::ranges::sort(after);
    EXPECT_EQ(after, before);
    // The list mixes children of 100 parents, yet a node may change places only among its siblings
    // and must keep its parent.
    for (int32_t p = 0; p < root.GetCount(); ++p)
      for (THtNode* child : *root.GetNode(p)->ChildNodeList())
        EXPECT_EQ(child->fParent, root.GetNode(p));
  }
}

void NodeListExpectSortedBy(const std::function<int32_t(int32_t)>& Order, int32_t Count) {
  NodeListValues t({});
  for (int32_t i = 0; i < Count; ++i)
    t.list.AddNode(NodeTestAdd(&t.root, u"i"))->SetAttrI(u"v", Order(i));
  t.list.SortbyAttr(u"v", scFloat, true);
  // Fatal on purpose: the loop below reads nodes up to Count.
  ASSERT_EQ(t.list.GetCount(), Count);
  for (int32_t i = 1; i < Count; ++i)
    ASSERT_LE(t.list.GetNode(i - 1)->GetAttrI(u"v"), t.list.GetNode(i)->GetAttrI(u"v")) << i;
}

TEST(NodeListSort, LargeListsInAdversarialOrders) {
  constexpr int32_t kCount = 100000;
  std::mt19937 random(5);
  // Rising, falling, all equal, 17 repeating keys, and random with many ties.
  const std::vector<std::function<int32_t(int32_t)>> orders{
      [](int32_t i) { return i; },
      [](int32_t i) { return kCount - i; },
      [](int32_t) { return 7; },
      [](int32_t i) { return i % 17; },
      [&](int32_t) { return static_cast<int32_t>(random() % 1000); },
  };
  for (const auto& order : orders)
    NodeListExpectSortedBy(order, kCount);
  // Rising then falling puts the largest key in the middle of every range: each partition splits
  // off one node, the case that runs deepest. Quadratic in time, so kept small.
  constexpr int32_t kPipe = 2000;
  // The keys rise from 0 to 999, peak at 1000 for i = 1000 and fall to 1.
  NodeListExpectSortedBy([](int32_t i) { return i < kPipe / 2 ? i : kPipe - i; }, kPipe);
}

// Records its destruction.
class TNodeListTestCounted : public THtNodeList {
 public:
  // Created as a counted list, so its last release deletes it and the destructor sets the flag.
  // The flag is a reference and has to outlive the list.
  explicit TNodeListTestCounted(bool& Destroyed) : THtNodeList(false, true), fDestroyed(Destroyed) {}
  ~TNodeListTestCounted() override { fDestroyed = true; }

 private:
  bool& fDestroyed;
};

TEST(NodeListCounting, CountedListGoesWithItsLastReference) {
  bool destroyed = false;
  rtl::TRefPtr<IHtNodeList> first(new TNodeListTestCounted(destroyed));
  {
    rtl::TRefPtr<IHtNodeList> second = first;
    // One reference each for first and second; leaving the block drops the count to 1, which must
    // not delete the list.
    EXPECT_EQ(static_cast<THtNodeList*>(first.Get())->RefCount(), 2);
  }
  EXPECT_FALSE(destroyed);
  first = nullptr;
  EXPECT_TRUE(destroyed);
}

TEST(NodeListCounting, PlainListIgnoresReferences) {
  THtNodeList list(false, false);
  // A list that is not counted answers 0 to both calls and stays alive however often it is
  // released, so one on the stack can be handed to a TRefPtr.
  EXPECT_EQ(list._AddRef(), 0);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(list._Release(), 0);
  { rtl::TRefPtr<IHtNodeList> borrowed(&list); }
  EXPECT_EQ(list.RefCount(), 0);
  EXPECT_FALSE(list.IsRefCounted());
}

TEST(NodeListCountingDeathTest, DestroyingAReferencedListStopsTheProgram) {
  // The block runs in a child process, which is expected to die: one _AddRef without a _Release
  // leaves the count at 1 when the list is deleted.
  EXPECT_DEATH(
      {
        auto* list = new THtNodeList(false, true);
        list->_AddRef();
        delete list;
      },
      "THtNodeList destroyed with 1 live references");
}

}  // namespace
}  // namespace vexo
