/*
 * Covers the HTML node class: walking and searching a tree, positions, ownership, moving nodes,
 * attributes, visible text, numbering and re-decoding. Trees are mostly built by hand through the
 * shared test helpers, so the expected structure does not depend on the parser. A parent owns its
 * children and frees them, and the raw pointers the tests keep are just views into such a tree.
 * Where freeing or hooks matter, a derived test element records what happens to it. The last tests
 * bring the parser in to show that a charset found in a page reaches nodes built earlier.
 */
#include "vexo/core/html/html_node.h"
#include "vexo/core/html/html_attributes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "node_test_tree.h"
#include "vexo/core/html/html_parser.h"
#include "vexo/rtl/arena.h"
#include "vexo/rtl/codepages.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/unicode.h"

namespace vexo {
namespace {

using tests::NodeTestAdd;
using tests::NodeTestText;
using tests::TNodeTestElement;

// root ""
//   html
//     head > title > "T"
//     body
//       "!" " note "
//       div id=a > p > "one", p id=b > "two"
//       div id=c > span name=s
//       "tail"
class HtmlNodeFixtureTree : public ::testing::Test {
 protected:
  HtmlNodeFixtureTree() {
    html = NodeTestAdd(&root, u"html");
    head = NodeTestAdd(html, u"head");
    title = NodeTestAdd(head, u"title");
    titleText = NodeTestText(title, u"T");
    body = NodeTestAdd(html, u"body");
    comment = NodeTestAdd(body, u"!", u" note ");
    divA = NodeTestAdd(body, u"div");
    divA->SetId(u"a");
    p1 = NodeTestAdd(divA, u"p");
    oneText = NodeTestText(p1, u"one");
    p2 = NodeTestAdd(divA, u"p");
    p2->SetId(u"b");
    twoText = NodeTestText(p2, u"two");
    divC = NodeTestAdd(body, u"div");
    divC->SetId(u"c");
    span = NodeTestAdd(divC, u"span");
    span->SetAttr(u"name", u"s");
    tail = NodeTestText(body, u"tail");
  }

  // Held by value, so its destruction frees the whole tree after each test; the pointers below own
  // nothing.
  THtmlNode root;
  THtmlNode *html, *head, *title, *titleText, *body, *comment, *divA, *p1, *oneText, *p2, *twoText, *divC,
      *span, *tail;
};

TEST_F(HtmlNodeFixtureTree, NextNodeWalksTheWholeTreeInDocumentOrder) {
  std::vector<THtNode*> walked;
  // The walk starts with the node itself and then goes to the first child, the next sibling, or
  // the next sibling of the nearest ancestor that has one. From span it climbs to divC and goes on
  // to tail.
  for (THtNode* node = &root; node; node = node->NextNode())
    walked.push_back(node);
  const std::vector<THtNode*> expected{&root, html,    head, title,   titleText, body, comment, divA,
                                       p1,    oneText, p2,   twoText, divC,      span, tail};
  EXPECT_EQ(walked, expected);
  EXPECT_EQ(span->NextNode(), tail);
  EXPECT_EQ(tail->NextNode(), nullptr);
}

TEST_F(HtmlNodeFixtureTree, NeighboursEndsAndRoot) {
  EXPECT_EQ(span->Root(), &root);
  EXPECT_EQ(root.Root(), &root);
  EXPECT_EQ(divA->NextSibling(), divC);
  EXPECT_EQ(divA->PreviousSibling(), comment);
  EXPECT_EQ(comment->PreviousSibling(), nullptr);
  EXPECT_EQ(tail->NextSibling(), nullptr);
  EXPECT_EQ(root.NextSibling(), nullptr);
  // Last goes down through the last children to the end of the subtree and gives the node itself
  // when it has no children. LastChild looks one level down and gives null in that case.
  EXPECT_EQ(root.Last(), tail);
  EXPECT_EQ(divA->Last(), twoText);
  EXPECT_EQ(span->Last(), span);
  EXPECT_EQ(body->LastChild(), tail);
  EXPECT_EQ(span->LastChild(), nullptr);
  // The comment comes first in body, and FirstChildTag passes over it. LastChildTag passes over
  // the text at the end.
  EXPECT_EQ(body->FirstChildTag(), divA);
  EXPECT_EQ(body->LastChildTag(), divC);
  EXPECT_EQ(span->FirstChildTag(), nullptr);

  // The two ends are not symmetrical: LastChildTag accepts a comment node, which FirstChildTag
  // skips.
  THtmlNode commentLast;
  NodeTestAdd(&commentLast, u"div");
  THtmlNode* lastComment = NodeTestAdd(&commentLast, u"!");
  NodeTestText(&commentLast, u"x");
  EXPECT_EQ(commentLast.LastChildTag(), lastComment);
}

TEST_F(HtmlNodeFixtureTree, Indexes) {
  struct Case {
    const THtmlNode* node;
    // TagIndex counts the earlier siblings with the same tag, so divC has 1 although it is the
    // third child. AbsoluteTagIndex counts the non-text nodes from the root in document order,
    // comments included: html is 1, head 2, title 3 and body 4, as the text "T" adds nothing. The
    // text node tail therefore reports 10, the same as span before it. The root differs between
    // ChildIndex, which is 0, and NodeIndex, which is -1.
    int32_t childIndex, nodeIndex, tagIndex, absoluteTagIndex;
  };
  const Case cases[] = {
      {&root, 0, -1, 0, 0},  {html, 0, 0, 0, 1},  {body, 1, 1, 0, 4},
      {comment, 0, 0, 0, 5}, {divA, 1, 1, 0, 6},  {p2, 1, 1, 1, 8},
      {divC, 2, 2, 1, 9},    {span, 0, 0, 0, 10}, {tail, 3, 3, 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.node->Path()));
    EXPECT_EQ(c.node->ChildIndex(), c.childIndex);
    EXPECT_EQ(c.node->NodeIndex(), c.nodeIndex);
    EXPECT_EQ(c.node->TagIndex(), c.tagIndex);
    EXPECT_EQ(c.node->AbsoluteTagIndex(), c.absoluteTagIndex);
  }
  EXPECT_EQ(body->Countof(u"div"), 2);
  // Countof looks at direct children, and both paragraphs are one level further down.
  EXPECT_EQ(body->Countof(u"p"), 0);
}

TEST_F(HtmlNodeFixtureTree, AncestorsArePropers) {
  EXPECT_TRUE(span->HasAsParent(body));
  EXPECT_FALSE(span->HasAsParent(span));
  EXPECT_FALSE(body->HasAsParent(span));
  EXPECT_TRUE(span->HasParentTag(u"body"));
  EXPECT_FALSE(span->HasParentTag(u"span"));
  // The climb begins at the parent, so a node is not its own ancestor: from divC there is no
  // further div. Given several tags, UpTo stops at the nearest ancestor that has one of them.
  EXPECT_EQ(span->UpTo(u"div"), divC);
  EXPECT_EQ(divC->UpTo(u"div"), nullptr);
  EXPECT_EQ(span->UpTo({u"head", u"body"}), body);
  EXPECT_EQ(span->UpTo({u"span", u"table"}), nullptr);
  // Each tag is preceded by a slash, and the root with its empty tag adds nothing.
  EXPECT_EQ(span->Path(), u"/html/body/div/span");
  EXPECT_EQ(root.Path(), u"");
}

TEST_F(HtmlNodeFixtureTree, SearchesLookBelowTheNodeOnlyAndExactly) {
  EXPECT_EQ(root.FindNode(u"p"), p1);
  EXPECT_EQ(divC->FindNode(u"p"), nullptr);
  EXPECT_EQ(divA->FindNode(u"div"), nullptr);
  EXPECT_EQ(root.FindNode(u"P"), nullptr);

  EXPECT_EQ(root.NodebyName(u"html/body/div"), divA);
  // Each step of the path takes the first child with that tag and does not turn back. Here "div"
  // settles on divA, which has no span, although divC has one.
  EXPECT_EQ(html->NodebyName(u"body/div/span"), nullptr);
  EXPECT_EQ(root.NodebyName(u"div"), nullptr);
  EXPECT_EQ(html->NodebyName(u"body"), body);
  EXPECT_EQ(root.NodebyName(u"html/nope/div"), nullptr);

  EXPECT_EQ(body->NodebyNameIndex(u"div", 0), divA);
  EXPECT_EQ(body->NodebyNameIndex(u"div", 1), divC);
  EXPECT_EQ(body->NodebyNameIndex(u"div", 2), nullptr);

  // NodebyAttr and NodebyNameAttr search direct children, which is why the root does not find
  // divC. FindNodebyAttr searches the whole subtree below the node, and an empty tag matches any
  // element.
  EXPECT_EQ(body->NodebyAttr(u"id", u"c"), divC);
  EXPECT_EQ(root.NodebyAttr(u"id", u"c"), nullptr);
  EXPECT_EQ(divA->NodebyNameAttr(u"p", u"id", u"b"), p2);
  EXPECT_EQ(divA->NodebyNameAttr(u"span", u"id", u"b"), nullptr);

  EXPECT_EQ(root.FindNodebyAttr(u"", u"id", u"b"), p2);
  EXPECT_EQ(root.FindNodebyAttr(u"div", u"id", u"c"), divC);
  EXPECT_EQ(root.FindNodebyAttr(u"p", u"id", u"c"), nullptr);
  EXPECT_EQ(root.FindNodebyAttr(u"", u"id", u"B"), nullptr);
  EXPECT_EQ(root.FindNodebyAttr(u"", u"name", u"s"), span);
  EXPECT_EQ(divA->FindNodebyAttr(u"", u"id", u"a"), nullptr);
}

TEST_F(HtmlNodeFixtureTree, TextContentTakesOnlyDirectTextChildren) {
  // The node's own content is part of the result and comes first: "<", then the text children
  // "one" and ">". The word "bold" belongs to the b element and is left out.
  p1->SetContent(u"<");
  NodeTestAdd(p1, u"b", u"bold");
  NodeTestText(p1, u">");
  EXPECT_EQ(p1->TextContent(), u"<one>");
}

TEST(HtmlNodeStructure, ChildrenAccessAndErrors) {
  THtmlNode node;
  EXPECT_EQ(node.GetCount(), 0);
  // On a node without children, index 0 gives null and does not throw. Once there is a child, an
  // index outside the range raises EListError, as the checks below show.
  EXPECT_EQ(node.GetNode(0), nullptr);
  EXPECT_EQ(node.ChildNodeList(), nullptr);
  THtmlNode* child = NodeTestAdd(&node, u"b");
  EXPECT_EQ(node.GetNode(0), child);
  EXPECT_EQ(node.Node(0), child);
  EXPECT_EQ(child->Parent(), &node);
  EXPECT_THROW(node.GetNode(1), rtl::EListError);
  EXPECT_THROW(node.GetNode(-1), rtl::EListError);

  THtmlNode stranger;
  // The exception is caught by hand because its message is checked as well as its type.
  try {
    node.DeleteChild(&stranger);
    FAIL() << "a non-child was deleted";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), u"Child node not found");
  }
  EXPECT_EQ(node.GetCount(), 1);
}

// Parent reads the node's class mark in place of a run-time type look-up: it answers as that
// look-up does for a parent of each kind, a derived HTML node included.
TEST(HtmlNodeStructure, ParentIsTheParentOnlyWhenThatIsAnHtmlNode) {
  THtNode plain;
  THtmlNode html;
  TNodeTestElement derived;
  for (THtNode* parent : std::vector<THtNode*>{nullptr, &plain, &html, &derived}) {
    THtmlNode child;
    child.fParent = parent;
    // The cast gives null for no parent and for the plain node, and the parent itself for the two
    // HTML kinds.
    EXPECT_EQ(child.Parent(), dynamic_cast<THtmlNode*>(parent));
    // The link was set by hand and no parent has the child among its nodes, so it is taken away
    // again before the child is destroyed.
    child.fParent = nullptr;
  }
}

TEST(HtmlNodeStructure, AddChildCreatesThroughTheClassAndSetsTheParentAddNodeDirectly) {
  TNodeTestElement root;
  std::vector<String> freed;
  auto* made = static_cast<TNodeTestElement*>(root.AddChild(root.GetElementClass(u"x", nullptr)));
  EXPECT_EQ(made->ClassType(), &TNodeTestElement::StaticClass());
  // AddChild goes through the step that the test element counts in ParentSets, while AddNode,
  // checked below, sets fParent without it.
  EXPECT_EQ(made->ParentSets, 1);
  EXPECT_EQ(made->fParent, &root);

  // AddNode takes ownership of the new node, so it is DeleteChild that frees it and there is no
  // delete in the test.
  auto* handed = new TNodeTestElement;
  EXPECT_EQ(root.AddNode(handed), handed);
  EXPECT_EQ(handed->ParentSets, 0);
  EXPECT_EQ(handed->fParent, &root);

  handed->SetTag(u"handed");
  // Set on this node alone, so the list records its release and nothing of the other child.
  handed->FreedTags = &freed;
  root.DeleteChild(handed);
  EXPECT_EQ(freed, std::vector<String>{u"handed"});
  EXPECT_EQ(root.GetCount(), 1);
}

TEST(HtmlNodeStructure, ElementClassComesFromTheRoot) {
  TNodeTestElement testRoot;
  THtmlNode plainRoot;
  EXPECT_EQ(plainRoot.GetElementClass(u"p", nullptr), &THtmlNode::StaticClass());
  EXPECT_EQ(testRoot.GetElementClass(u"p", nullptr), &TNodeTestElement::StaticClass());
  // A node given as the second argument decides the class, ahead of the root the call is made on.
  EXPECT_EQ(plainRoot.GetElementClass(u"p", &testRoot), &TNodeTestElement::StaticClass());

  // A test node below a plain root answers the root's class, not its own.
  auto* adopted = static_cast<THtmlNode*>(plainRoot.AddNode(new TNodeTestElement));
  EXPECT_EQ(adopted->GetElementClass(u"p", nullptr), &THtmlNode::StaticClass());
  // Children of the adopted node are plain nodes as well, so the class of the direct parent has no
  // say in what is created.
  EXPECT_EQ(NodeTestAdd(adopted, u"p")->ClassType(), &THtmlNode::StaticClass());
}

TEST(HtmlNodeStructure, FreesChildrenBeforeParentsInOrder) {
  // The nodes write their tags here while they are freed, so the list is declared before the root
  // and outlives it.
  std::vector<String> freed;
  auto root = std::make_unique<TNodeTestElement>();
  // Pairs of parent tag and new tag. A parent must stand before its children in the list, because
  // it is looked up in the tree built so far; an empty parent tag means the root.
  for (const auto& [parentTag, tag] :
       {std::pair<String, String>{u"", u"a"}, {u"a", u"a1"}, {u"a", u"a2"}, {u"", u"b"}, {u"b", u"b1"}}) {
    THtNode* parent = parentTag.empty() ? root.get() : root->FindNode(parentTag);
    auto* node = static_cast<TNodeTestElement*>(NodeTestAdd(static_cast<THtmlNode*>(parent), tag));
    node->FreedTags = &freed;
  }
  root.reset();
  // The root has no list to write to, so it does not appear among the freed tags.
  EXPECT_EQ(freed, (std::vector<String>{u"a1", u"a2", u"a", u"b1", u"b"}));
}

TEST(HtmlNodeStructure, DeepChainFreesWithoutRecursion) {
  std::vector<String> freed;
  auto root = std::make_unique<TNodeTestElement>();
  THtmlNode* node = root.get();
  // Each node becomes the child of the one before it, which makes a chain 100000 levels deep.
  // Freeing it with one nested call per level could exhaust the stack, and the same goes for Last,
  // called on it below.
  for (int i = 0; i < 100000; ++i) {
    node = node->AddChild(&TNodeTestElement::StaticClass());
    static_cast<TNodeTestElement*>(node)->FreedTags = &freed;
  }
  EXPECT_EQ(root->Last(), node);
  root.reset();
  EXPECT_EQ(freed.size(), 100000u);
}

// Nodes made while a parser lives come from its thread's arena chunks, the same as the parser's.
TEST(HtmlNodeStructure, ArenaChainFreesWithoutRecursion) {
  std::vector<String> freed;
  auto root = std::make_unique<TNodeTestElement>();
  {
    // The scope closes before the root is reset, so the nodes made inside it are freed after it
    // has ended. The root itself was made before it opened.
    const rtl::TArenaScope scope;
    THtmlNode* node = root.get();
    for (int i = 0; i < 100000; ++i) {
      node = node->AddChild(&TNodeTestElement::StaticClass());
      static_cast<TNodeTestElement*>(node)->FreedTags = &freed;
      // A value this long needs storage outside the string object, so that the release of
      // attribute text is exercised along with that of the nodes.
      node->SetAttr(u"n", u"a value longer than the inline room");
    }
  }
  root.reset();
  EXPECT_EQ(freed.size(), 100000u);
}

// A parsed node that leaves its tree stays whole after the tree is gone, wherever it goes next.
TEST(HtmlNodeStructure, ParsedNodesOutliveTheirTree) {
  auto page = std::make_unique<THtmlNode>();
  page->Parse(u"<div id=a><p class=long-class-name>first paragraph</p><p>second</p></div><div id=b>b</div>");
  THtmlNode* a = page->FindNode(u"div");
  ASSERT_NE(a, nullptr);
  // Extract takes the node out of the list without freeing it and leaves fParent to be cleared by
  // hand. From here on the test owns the node and has to delete it.
  page->GetNodes()->Extract(a);
  a->fParent = nullptr;

  auto other = std::make_unique<THtmlNode>();
  other->Parse(u"<section><span>kept</span></section>");
  THtmlNode* section = other->FindNode(u"section");
  // With the first div extracted, the same search now finds the one with id "b". Its text goes to
  // index 0, in front of the span.
  page->FindNode(u"div")->MoveChildrento(section, 0);
  // The checks that follow read nodes whose own tree no longer exists: the extracted div and the
  // text that now lives under section.
  page.reset();

  EXPECT_EQ(a->GetId(), u"a");
  EXPECT_EQ(a->GetInnerHTML(), u"<p class=\"long-class-name\">first paragraph</p><p>second</p>");
  EXPECT_EQ(section->GetInnerHTML(), u"b<span>kept</span>");
  delete a;
  // Replacing the content frees the moved text together with the span it was parsed apart from, so
  // nodes from two parses are released from one list.
  section->SetInnerHTML(u"<i>new</i>");
  other.reset();
}

// Builds parent > [x, node > [a, b], y] and gives the named nodes.
struct HtmlNodeMoveTree {
  HtmlNodeMoveTree() {
    x = NodeTestAdd(&parent, u"x");
    node = NodeTestAdd(&parent, u"node");
    a = NodeTestAdd(node, u"a");
    b = NodeTestAdd(node, u"b");
    y = NodeTestAdd(&parent, u"y");
  }
  // Reduces the direct children to their tags, so that one comparison checks both which nodes are
  // there and their order.
  static std::vector<String> Tags(const THtNode* Node) {
    std::vector<String> tags;
    for (int32_t i = 0; i < Node->GetCount(); ++i)
      tags.push_back(Node->GetNode(i)->fTag);
    return tags;
  }
  // Owns the five nodes; a moved node is freed by whichever tree it ends up in.
  THtmlNode parent;
  THtmlNode *x, *node, *a, *b, *y;
};

TEST(HtmlNodeMoving, ExchangeAndMoveNode) {
  HtmlNodeMoveTree t;
  t.parent.Exchange(t.x, t.y);
  EXPECT_EQ(HtmlNodeMoveTree::Tags(&t.parent), (std::vector<String>{u"y", u"node", u"x"}));
  // The node y ends at the place x had: from y, node, x it leaves index 0, the others move down,
  // and it lands at index 2 behind x.
  t.parent.MoveNode(t.y, t.x);
  EXPECT_EQ(HtmlNodeMoveTree::Tags(&t.parent), (std::vector<String>{u"node", u"x", u"y"}));
  // The node a is a grandchild of parent, not a child, so there is no position to exchange.
  EXPECT_THROW(t.parent.Exchange(t.x, t.a), rtl::EListError);
}

TEST(HtmlNodeMoving, ChildrenToParentGoJustBeforeTheNodeWhateverTheArgument) {
  for (bool before : {true, false}) {
    HtmlNodeMoveTree t;
    t.node->MoveChildrentoParent(before);
    EXPECT_EQ(HtmlNodeMoveTree::Tags(&t.parent), (std::vector<String>{u"x", u"a", u"b", u"node", u"y"}));
    EXPECT_EQ(t.a->fParent, &t.parent);
    EXPECT_EQ(t.node->GetCount(), 0);
  }
}

TEST(HtmlNodeMoving, ChildrenToAnotherNode) {
  struct Case {
    // Index 0 puts the children in front, -1 appends them, and an index equal to the child count
    // also appends. In each case a stays ahead of b.
    int32_t index;
    std::vector<String> expected;
  };
  for (const Case& c :
       {Case{0, {u"a", u"b", u"x"}}, Case{-1, {u"x", u"a", u"b"}}, Case{1, {u"x", u"a", u"b"}}}) {
    HtmlNodeMoveTree source;
    THtmlNode target;
    NodeTestAdd(&target, u"x");
    source.node->MoveChildrento(&target, c.index);
    EXPECT_EQ(HtmlNodeMoveTree::Tags(&target), c.expected);
    EXPECT_EQ(source.node->GetCount(), 0);
    EXPECT_EQ(source.a->fParent, &target);
  }

  HtmlNodeMoveTree bad;
  THtmlNode target;
  // Index 1 lies beyond the end of an empty target. The count below shows that the error comes
  // before any child has left its old parent.
  EXPECT_THROW(bad.node->MoveChildrento(&target, 1), rtl::EListError);
  EXPECT_EQ(bad.node->GetCount(), 2);
}

TEST(HtmlNodeMoving, ChildrenToOneOfThemOrIntoTheirOwnSubtreeSkipTheHolders) {
  HtmlNodeMoveTree t;
  // The target is itself one of the children to be moved, so b stays where it is and takes its
  // sibling a.
  t.node->MoveChildrento(t.b, -1);
  EXPECT_EQ(HtmlNodeMoveTree::Tags(t.node), std::vector<String>{u"b"});
  EXPECT_EQ(HtmlNodeMoveTree::Tags(t.b), std::vector<String>{u"a"});

  // Moving "a" into its own grandchild would cut the subtree off the tree.
  HtmlNodeMoveTree deep;
  // The chain is a, a1, a2. As a holds the target it stays in place, and just b is moved.
  THtmlNode* inner = NodeTestAdd(NodeTestAdd(deep.a, u"a1"), u"a2");
  deep.node->MoveChildrento(inner, -1);
  EXPECT_EQ(HtmlNodeMoveTree::Tags(deep.node), std::vector<String>{u"a"});
  EXPECT_EQ(HtmlNodeMoveTree::Tags(inner), std::vector<String>{u"b"});
  // Climbing from the target to the original root shows that the chain above it is still whole.
  EXPECT_EQ(inner->Root(), &deep.parent);
}

TEST(HtmlNodeMoving, FloatUpToAndOver) {
  THtmlNode root;
  THtmlNode* table = NodeTestAdd(&root, u"table");
  THtmlNode* tbody = NodeTestAdd(table, u"tbody");
  THtmlNode* tr = NodeTestAdd(tbody, u"tr");
  THtmlNode* td = NodeTestAdd(tr, u"td");
  THtmlNode* span = NodeTestAdd(td, u"span");

  // FloatUpTo gives the node just below the nearest ancestor with one of the tags: the climb from
  // span meets tr and returns td. The starting node's own tag does not count, so td finds no td
  // above itself.
  EXPECT_EQ(span->FloatUpTo({u"tr"}, nullptr), td);
  EXPECT_EQ(span->FloatUpTo({u"ul", u"table"}, nullptr), tbody);
  EXPECT_EQ(td->FloatUpTo({u"td"}, nullptr), nullptr);
  EXPECT_EQ(span->FloatUpTo({u"ul"}, nullptr), nullptr);
  // The second argument limits the climb: it reaches tbody before it could meet the table.
  EXPECT_EQ(span->FloatUpTo({u"table"}, tbody), nullptr);

  // FloatUpOver returns the matching node itself, not the one below it, and tests the starting
  // node too. With the flag false the climb finds td but not table; with true it finds table. The
  // limit still wins over the flag, as the last check shows.
  EXPECT_EQ(span->FloatUpOver({u"span"}, nullptr, false), span);
  EXPECT_EQ(span->FloatUpOver({u"table"}, nullptr, false), nullptr);
  EXPECT_EQ(span->FloatUpOver({u"table"}, nullptr, true), table);
  EXPECT_EQ(span->FloatUpOver({u"td"}, nullptr, false), td);
  EXPECT_EQ(span->FloatUpOver({u"table"}, tr, true), nullptr);
}

TEST(HtmlNodeAttributes, SetAttrAndValueTests) {
  THtmlNode node;
  // Setting an empty value on a node without attributes creates nothing. Once another attribute
  // exists, the same call further down does store "x". HasAttributeValue treats an absent
  // attribute as empty, so HasAttribute is the call that tells the two apart.
  node.SetAttr(u"x", u"");
  EXPECT_EQ(node.Attributes(), nullptr);
  EXPECT_TRUE(node.HasAttributeValue(u"x", u""));
  EXPECT_FALSE(node.HasAttributeValue(u"x", u"1"));

  node.SetAttr(u"Title", u"t");
  node.SetAttr(u"x", u"");
  EXPECT_TRUE(node.HasAttribute(u"x"));
  EXPECT_TRUE(node.HasAttributeValue(u"x", u""));
  EXPECT_EQ(node.Attr(u"title"), u"t");
  EXPECT_EQ(node.A(u"TITLE"), u"t");
  node.SetAttribute(u"title", u"u");
  EXPECT_EQ(node.GetAttribute(u"title"), u"u");
  // Names are matched without regard to case, values exactly.
  EXPECT_FALSE(node.HasAttributeValue(u"title", u"U"));

  THtmlNode copy;
  copy.SetAttr(u"title", u"old");
  // The value copied from the source replaces the one already set under the same name.
  copy.CopyAttributesFrom(&node);
  EXPECT_EQ(copy.Attributes()->AsString(), u"title=\"u\" x=\"\"");

  node.SetId(u"i");
  node.SetStyleClass(u"c d");
  node.SetSelfStyle(u"color: red");
  EXPECT_EQ(node.Id(), u"i");
  EXPECT_EQ(node.StyleClass(), u"c d");
  EXPECT_EQ(node.ClassName(), u"c d");
  EXPECT_EQ(node.SelfStyle(), u"color: red");
  // The class name of the type comes through ClassType, because ClassName on the node itself gives
  // the class attribute.
  EXPECT_EQ(node.ClassType()->ClassName(), u"THtmlNode");
}

TEST(HtmlNodeAttributes, TypedAccess) {
  THtmlNode node;
  node.SetAttrI(u"n", -12);
  EXPECT_EQ(node.GetAttribute(u"n"), u"-12");
  EXPECT_EQ(node.AttrI(u"n"), -12);
  node.SetAttr(u"bad", u"12px");
  EXPECT_THROW(node.GetAttrI(u"bad"), rtl::EConvertError);
  // An absent attribute is an error for the integer getter, while the float and date getters below
  // answer 0 for it.
  EXPECT_THROW(node.GetAttrI(u"absent"), rtl::EConvertError);

  // A comma is accepted as the decimal separator when reading, and SetFloat writes a point.
  node.SetAttr(u"f", u"1,5");
  EXPECT_EQ(node.AsFloat(u"f"), 1.5);
  node.SetFloat(u"f", 2.25);
  EXPECT_EQ(node.GetAttribute(u"f"), u"2.25");
  EXPECT_EQ(node.GetFloat(u"absent"), 0);

  // A date value counts days, with the time of day as the fraction: 0.5 is noon, and 0.75 of 24
  // hours gives the 18:00 used below.
  node.SetDateTime(u"when", 44000.5);
  EXPECT_EQ(node.GetAttribute(u"when"), u"2020-06-18T12:00:00");
  EXPECT_EQ(node.AsDateTime(u"when"), 44000.5);
  node.SetDateTime(u"when", 44000.123456);
  // The text keeps whole seconds, so the value that is read back may be off by up to one second,
  // which is 1/86400 of a day.
  EXPECT_NEAR(node.DateTime(u"when"), 44000.123456, 1.0 / 86400);
  // The time of day is dropped on writing, so 44000.75 reads back as 44000.
  node.SetDate(u"day", 44000.75);
  EXPECT_EQ(node.GetAttribute(u"day"), u"2020-06-18");
  EXPECT_EQ(node.AsDate(u"day"), 44000);
  node.SetTime(u"at", 0.75);
  EXPECT_EQ(node.GetAttribute(u"at"), u"18:00:00");
  EXPECT_EQ(node.AsTime(u"at"), 0.75);
  EXPECT_EQ(node.Date(u"absent"), 0);
  node.SetAttr(u"empty", u"");
  EXPECT_EQ(node.Time(u"empty"), 0);
  node.SetAttr(u"wrong", u"2020-13-45");
  EXPECT_THROW(node.GetDate(u"wrong"), rtl::Exception);
}

TEST(HtmlNodeDefaults, HooksDoNothingOnAPlainNode) {
  THtmlNode node;
  EXPECT_EQ(node.GetJQueryList(u"p", false), nullptr);
  EXPECT_EQ(node.ScriptCompare(nullptr, &node), 0);
  node.CallScriptFunction(nullptr);
  node.CSS(u"color: red");
  node.AddClass(u"on");
  EXPECT_FALSE(node.HasClass(u"on"));
  node.ToggleClass(u"on");
  // None of the calls above may create an attribute list as a side effect.
  EXPECT_EQ(node.Attributes(), nullptr);
  EXPECT_FALSE(node.CreateAttributes()->CaseSensitive);
}

TEST(HtmlNodeDefaults, ToggleClassGoesThroughHasClass) {
  TNodeTestElement node;
  node.ToggleClass(u"on");
  EXPECT_EQ(node.GetStyleClassStr(), u"on");
  // The second call has to see the class that the first one added, or it would add it again and
  // not remove it.
  node.ToggleClass(u"on");
  EXPECT_EQ(node.GetStyleClassStr(), u"");
}

TEST(HtmlNodeInnerText, BlocksCellsAndHiddenNodes) {
  THtmlNode root;
  THtmlNode* body = NodeTestAdd(&root, u"body");
  THtmlNode* div = NodeTestAdd(body, u"div");
  NodeTestText(div, u"a");
  NodeTestText(NodeTestAdd(div, u"p"), u" b ");
  // The paragraph starts on a new line and loses the blanks around its text. The div asked for is
  // a block as well, but it adds no break of its own at the start here.
  EXPECT_EQ(div->GetInnerText(), u"a\r\nb");

  THtmlNode detached;
  detached.SetTag(u"div");
  NodeTestText(&detached, u"a");
  NodeTestText(NodeTestAdd(&detached, u"p"), u" b ");
  // The same content in a div without a parent does begin with a line break.
  EXPECT_EQ(detached.GetInnerText(), u"\r\na\r\nb");

  THtmlNode row;
  row.SetTag(u"tr");
  NodeTestText(NodeTestAdd(&row, u"td"), u"x");
  NodeTestText(NodeTestAdd(&row, u"td"), u"y");
  // Cells in a row are separated by a tab, with none after the last one.
  EXPECT_EQ(row.GetInnerText(), u"\r\nx\ty");

  // A block after blank text at the start of a block gets no break of its own; after words it does.
  THtmlNode* li = NodeTestAdd(body, u"li");
  NodeTestText(li, u" \n ");
  NodeTestText(NodeTestAdd(li, u"p"), u"p1");
  EXPECT_EQ(li->GetInnerText(), u"\r\np1");

  THtmlNode* misc = NodeTestAdd(body, u"span");
  NodeTestText(NodeTestAdd(misc, u"a", u"ignored"), u"link");
  NodeTestAdd(misc, u"br");
  NodeTestText(NodeTestAdd(misc, u"script", u"code"), u"x");
  NodeTestAdd(misc, u"!", u"comment");
  NodeTestAdd(misc, u"img", u"alt");
  THtmlNode* hidden = NodeTestAdd(misc, u"b", u"hidden");
  // The TagType alone hides this node, as its tag "b" would not.
  hidden->TagType = htStyle;
  THtmlNode* noscript = NodeTestAdd(misc, u"noscript", u"ns");
  NodeTestText(noscript, u"child");
  NodeTestText(NodeTestAdd(misc, u"h6"), u" h ");
  // Pieces in order: "link" from the child text of a, whose own content is ignored; the break from
  // br; nothing from the script, the comment, the image and the hidden node; "ns", the own content
  // of noscript, without its child; and " h " with its blanks, since h6 gets no break.
  EXPECT_EQ(misc->GetInnerText(), u"link\r\nns h ");
  EXPECT_EQ(misc->GetRawInnerText(), u"");
}

TEST(HtmlNodeInnerText, SetInnerTextKeepsALeadingTextNode) {
  THtmlNode node;
  THtmlNode* text = NodeTestText(&node, u"old");
  NodeTestAdd(&node, u"b");
  node.SetInnerText(u"new");
  ASSERT_EQ(node.GetCount(), 1);
  // Comparing the address shows that the first text node was kept and refilled; the b element
  // after it is gone.
  EXPECT_EQ(node.GetNode(0), text);
  EXPECT_EQ(text->fContent, u"new");

  THtmlNode withCData;
  // A CDATA node in first place is not reused. The checks below expect an ordinary text node with
  // an empty tag instead.
  NodeTestText(&withCData, u"data")->TagType = htCData;
  NodeTestAdd(&withCData, u"b");
  withCData.SetInnerText(u"plain");
  ASSERT_EQ(withCData.GetCount(), 1);
  EXPECT_EQ(withCData.GetNode(0)->TagType, htUnknown);
  EXPECT_EQ(withCData.GetNode(0)->fTag, u"");
  EXPECT_EQ(withCData.InnerText(), u"plain");
}

TEST(HtmlNodeEnumerate, NumbersElementsToTheEndOfTheTree) {
  THtmlNode root;
  THtmlNode* html = NodeTestAdd(&root, u"html");
  NodeTestAdd(html, u"!");
  NodeTestText(html, u"t");
  THtmlNode* packet = NodeTestAdd(html, u"DataPacket");
  THtmlNode* kept = NodeTestAdd(html, u"datapacket");
  kept->SetId(u"keep");
  NodeTestAdd(html, u"?");
  THtmlNode* after = NodeTestAdd(&root, u"after");

  // Numbering begins at the node the call is made on and runs past its subtree to the end of the
  // tree, so the sibling "after" gets 3. Text, "!" and "?" nodes take no number, and the root,
  // which lies before the start, is not touched.
  html->EnumerateElements();
  EXPECT_FALSE(root.HasAttribute(u"_id"));
  EXPECT_EQ(html->GetAttribute(u"_id"), u"0");
  EXPECT_EQ(packet->GetAttribute(u"_id"), u"1");
  // Without an id of its own, the packet gets its number as id too; the id already set on the next
  // element is kept.
  EXPECT_EQ(packet->GetId(), u"1");
  EXPECT_EQ(kept->GetAttribute(u"_id"), u"2");
  EXPECT_EQ(kept->GetId(), u"keep");
  EXPECT_EQ(after->GetAttribute(u"_id"), u"3");
  EXPECT_EQ(html->GetNode(0)->Attributes(), nullptr);
  EXPECT_EQ(html->GetNode(1)->Attributes(), nullptr);
}

TEST(HtmlNodeEncoding, ReDecodesContentAndAttributesOfTheSubtree) {
  // The expected texts rest on this code page: the characters stand for the bytes they have in
  // 1252, and code page 0 in the table falls back to the system's own.
  ASSERT_EQ(rtl::DefaultSystemCodePage(), 1252u);
  const String utf8AsAnsi = u"\u00C3\u00A9";  // the bytes C3 A9 read through 1252
  struct Case {
    THtmlEncoding encoding;
    uint32_t codePage;
    String text;
    String expected;
  };
  // The bytes C3 A9 form one UTF-8 character, U+00E9. The byte FF cannot occur in UTF-8 and
  // becomes U+FFFD while its neighbours survive. EF F0 E8 read through 1251 give three Cyrillic
  // letters. The last three rows are expected to change nothing.
  const Case cases[] = {
      {heUTF8, 0, utf8AsAnsi, u"\u00E9"},
      {heUTF8, 0, u"a\u00FFb", u"a\uFFFDb"},
      {heANSI, 1251, u"\u00EF\u00F0\u00E8", u"\u043F\u0440\u0438"},
      {heANSI, 0, utf8AsAnsi, utf8AsAnsi},
      {heDefault, 0, utf8AsAnsi, utf8AsAnsi},
      {heUTF16, 0, utf8AsAnsi, utf8AsAnsi},
  };
  for (const Case& c : cases) {
    THtmlNode root;
    // A sibling before the re-decoded element, there to show that the change stays within the
    // subtree.
    THtmlNode* outside = NodeTestText(&root, c.text);
    THtmlNode* top = NodeTestAdd(&root, u"div");
    top->SetAttr(u"title", c.text);
    THtmlNode* inner = NodeTestText(NodeTestAdd(top, u"p"), c.text);
    top->ChangeEncoding(c.encoding, c.codePage);
    EXPECT_EQ(inner->fContent, c.expected);
    EXPECT_EQ(top->GetAttribute(u"title"), c.expected);
    EXPECT_EQ(outside->fContent, c.text);
  }
}

// The parser's charset rules re-decode what was built before the meta element.
TEST(HtmlNodeEncoding, ParserMetaCharsetReDecodesTheRootsNodes) {
  struct Case {
    String page;
    String built;
    String expected;
  };
  const Case cases[] = {
      {u"<meta charset=\"utf-8\">\u00C3\u00A9", u"\u00C3\u00A9", u"\u00E9"},
      {u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">\u00EF",
       u"\u00EF\u00F0\u00E8", u"\u043F\u0440\u0438"},
  };
  for (const Case& c : cases) {
    THtmlNode root;
    // These nodes are made by hand before the parser runs, so they can change just through the
    // charset it finds in the page.
    THtmlNode* title = NodeTestAdd(&root, u"title");
    title->SetAttr(u"lang", c.built);
    THtmlNode* text = NodeTestText(title, c.built);
    THtmlParser parser(c.page);
    // Must be set before the first item is read, as it is how the parser reaches the nodes built
    // above.
    parser.Root = &root;
    // The items are read for their effect on the root's nodes, so the loop body has nothing to do.
    while (parser.NextItem()) {
    }
    EXPECT_EQ(text->fContent, c.expected);
    EXPECT_EQ(title->GetAttribute(u"lang"), c.expected);
  }
}

}  // namespace
}  // namespace vexo
