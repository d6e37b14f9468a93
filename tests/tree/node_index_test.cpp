// NodeIndex and ChildIndex are kept by the children list: they must follow every change of order,
// whichever operation makes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "node_test_tree.h"
#include "vexo/core/html/html_node.h"

namespace vexo {
namespace {

using tests::NodeTestAdd;
using tests::NodeTestText;
using tests::TNodeTestElement;

// What the two indexes must be, counted the slow way.
void ExpectIndexesOf(const THtNode& Parent, const char* Step) {
  // ChildIndex is the number of tagged children before a node, so it is compared before the node
  // itself is counted: element, text, element gives 0, 1, 1.
  int32_t elements = 0;
  for (int32_t i = 0; i < Parent.GetCount(); ++i) {
    const THtNode* child = Parent.GetNode(i);
    ASSERT_EQ(child->NodeIndex(), i) << Step;
    ASSERT_EQ(child->ChildIndex(), elements) << Step;
    if (!child->fTag.empty()) ++elements;
  }
}

TEST(NodeIndex, FollowsEveryChangeOfOrder) {
  TNodeTestElement root;
  // Owns the nodes taken out of the tree. Declared after root, so they are destroyed while root
  // still exists.
  std::vector<std::unique_ptr<THtNode>> detached;
  // A fixed seed repeats the same operations on every run with the same library, so a failing step
  // can be reproduced.
  std::mt19937 random(42);
  const auto pick = [&](int32_t Count) {
    return std::uniform_int_distribution<int32_t>(0, Count - 1)(random);
  };
  const auto addSome = [&] {
    for (int32_t i = 0; i < 4; ++i)
      pick(3) == 0 ? NodeTestText(&root, u"t") : NodeTestAdd(&root, u"e");
  };
  // The child at Index, given an element and a text child of its own to move.
  const auto withChildren = [&](int32_t Index) {
    auto* holder = dynamic_cast<THtmlNode*>(root.GetNode(Index));
    NodeTestAdd(holder, u"x");
    NodeTestText(holder, u"y");
    return holder;
  };
  addSome();
  for (int32_t step = 0; step < 3000; ++step) {
    SCOPED_TRACE(step);
    THtNodeList& children = *root.Nodes();
    const int32_t count = children.Count();
    // pick needs a count of at least 1, and with two children the operations have something to
    // reorder.
    if (count < 2) {
      addSome();
      continue;
    }
    // a and b may be equal, so Exchange and MoveNode are also tried on a node and itself.
    const int32_t a = pick(count), b = pick(count);
    const char* name = "";
    switch (pick(12)) {
      case 0:
        name = "AddChild";
        addSome();
        break;
      case 1: {
        name = "InsertNode";
        auto* node = new THtmlNode();
        node->fParent = &root;
        node->fTag = u"i";
        children.InsertNode(a, node);
        break;
      }
      case 2:
        name = "Delete";
        // Delete takes the node out of the list without freeing it, so ownership passes to
        // detached.
        detached.emplace_back(children.GetNode(a));
        children.Delete(a);
        EXPECT_EQ(detached.back()->NodeIndex(), -1) << "a node that left its parent's list has no index";
        break;
      case 3:
        name = "Extract";
        detached.emplace_back(static_cast<THtNode*>(children.Extract(children.Get(a))));
        EXPECT_EQ(detached.back()->NodeIndex(), -1);
        break;
      case 4:
        name = "Exchange";
        root.Exchange(children.GetNode(a), children.GetNode(b));
        break;
      case 5:
        name = "MoveNode";
        root.MoveNode(children.GetNode(a), children.GetNode(b));
        break;
      case 6:
        name = "DeleteChild";
        root.DeleteChild(children.GetNode(a));
        break;
      case 7:
        name = "SetTag";
        // Turns text into an element or back: no position changes, but ChildIndex of the later
        // siblings shifts by one.
        children.GetNode(a)->SetTag(children.GetNode(a)->fTag.empty() ? u"e" : String());
        break;
      case 8:
        name = "Sort";
        // Orders by tag length, text nodes first. The void pointers are cast to rtl::TObject
        // before THtNode, since a direct cast would skip any base class adjustment.
        children.Sort([](void* x, void* y) {
          return static_cast<int32_t>(static_cast<THtNode*>(static_cast<rtl::TObject*>(x))->fTag.size()) -
                 static_cast<int32_t>(static_cast<THtNode*>(static_cast<rtl::TObject*>(y))->fTag.size());
        });
        break;
      case 9:
        name = "MoveChildrentoParent";
        withChildren(a)->MoveChildrentoParent(false);
        break;
      case 10:
        name = "MoveChildrento";
        // The target runs from 0 to count, so moving behind the last child is covered too.
        withChildren(a)->MoveChildrento(&root, pick(count + 1));
        break;
      case 11: {
        name = "Put";
        detached.emplace_back(children.GetNode(a));
        auto* node = new THtmlNode();
        node->fParent = &root;
        // The replacement is of the other sort, text for an element or the reverse, so later
        // siblings must get a new ChildIndex.
        node->fTag = children.GetNode(a)->fTag.empty() ? u"p" : u"";
        children.PutNode(a, node);
        break;
      }
    }
    ExpectIndexesOf(root, name);
    // An ASSERT inside ExpectIndexesOf leaves only that function, so the loop has to stop here
    // itself.
    if (HasFatalFailure()) return;
  }
}

TEST(NodeIndex, WithoutParentOrBeforeListing) {
  THtmlNode lone;
  EXPECT_EQ(lone.NodeIndex(), -1);
  EXPECT_EQ(lone.ChildIndex(), 0);
  TNodeTestElement root;
  THtmlNode* child = NodeTestAdd(&root, u"a");
  THtmlNode unlisted;
  unlisted.fParent = &root;
  EXPECT_EQ(unlisted.NodeIndex(), -1) << "a parent set before the node is listed";
  EXPECT_EQ(child->NodeIndex(), 0);
}

}  // namespace
}  // namespace vexo
