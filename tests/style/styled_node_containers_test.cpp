// Kinds of box, containing blocks, backgrounds and margin collapsing of styled nodes.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "styled_test_node.h"
#include "vexo/rtl/exceptions.h"

namespace vexo::tests {
namespace {

// A style that counts how often its percentage bases are bound again.
class TCountingStyle : public TBaseElementStyle {
  VEXO_CLASS_META(TCountingStyle, TElementStyleClass)

 public:
  void SetPointers() override {
    // Counts first and then forwards, so the bases are still bound as in the parent class.
    ++SetPointersCount;
    TBaseElementStyle::SetPointers();
  }
  int32_t SetPointersCount = 0;
};

// A node that counts how often it is told of a new container.
class TContainerNode : public TTestStyledNode {
  VEXO_CLASS_META(TContainerNode, THtmlNodeClass)

 public:
  // Tests that assign Container directly bypass this count; it sees the calls FindContainer makes
  // when the container changes.
  void SetContainer(TStyledHTMLNode* Value) override {
    ++SetContainerCount;
    TTestStyledNode::SetContainer(Value);
  }
  int32_t SetContainerCount = 0;
};

}  // namespace

// These definitions stand in vexo::tests itself, so the unnamed namespace is closed before them
// and opened again after. The class objects they belong to are what StaticClass() hands to
// AddChild and StyleClass further down.
VEXO_IMPLEMENT_CLASS_OF(TCountingStyle, TBaseElementStyle, TElementStyleClass)
VEXO_IMPLEMENT_CLASS_OF(TContainerNode, TTestStyledNode, THtmlNodeClass)

namespace {

// The defaults describe a static, unfloated, visible div with a style and expect false everywhere,
// so a row names just what differs. Designated initializers must follow the order of the fields,
// which matters when one is added or moved.
struct BoxKindCase {
  const char* Name;
  TDisplayStyle Display = dsBlock;
  TElementPosition Position = epStatic;
  TFloat Float = fNone;
  TElementOverflow OverflowY = eoVisible;
  const char16_t* Tag = u"div";
  bool Transform = false;
  bool Text = false;
  bool Styled = true;
  // IsBlock, IsBlockOrInlineBlock, IsBlockContainer, IsAbsoluteContainer, OutofFlow
  bool Block = false, BlockOrInlineBlock = false, BlockContainer = false, AbsoluteContainer = false,
       OutOfFlow = false;
};

TEST(BoxKinds, DisplayPositionFloatOverflowTagAndTransform) {
  // Some pairs are easy to confuse. A row group is a block but starts no context, while table, row
  // and cell do. An inline-flex starts a context yet does not count as an inline-block, and
  // inline-table counts as both. A position of inherit acts like static.
  const BoxKindCase cases[] = {
      {.Name = "plain block", .Block = 1, .BlockOrInlineBlock = 1},
      {.Name = "inline", .Display = dsInline},
      {.Name = "inline-block", .Display = dsInlineBlock, .BlockOrInlineBlock = 1, .BlockContainer = 1},
      {.Name = "table", .Display = dsTable, .Block = 1, .BlockOrInlineBlock = 1, .BlockContainer = 1},
      {.Name = "table-row", .Display = dsTableRow, .Block = 1, .BlockOrInlineBlock = 1, .BlockContainer = 1},
      {.Name = "row group", .Display = dsTableRowGroup, .Block = 1, .BlockOrInlineBlock = 1},
      {.Name = "table-cell",
       .Display = dsTableCell,
       .Block = 1,
       .BlockOrInlineBlock = 1,
       .BlockContainer = 1},
      {.Name = "list item", .Display = dsListItem, .Block = 1, .BlockOrInlineBlock = 1},
      {.Name = "flex", .Display = dsFlex, .Block = 1, .BlockOrInlineBlock = 1, .BlockContainer = 1},
      {.Name = "inline-flex", .Display = dsInlineFlex, .BlockContainer = 1},
      {.Name = "inline-table", .Display = dsInlineTable, .BlockOrInlineBlock = 1, .BlockContainer = 1},
      {.Name = "none", .Display = dsNone},
      {.Name = "relative",
       .Position = epRelative,
       .Block = 1,
       .BlockOrInlineBlock = 1,
       .AbsoluteContainer = 1},
      {.Name = "absolute",
       .Position = epAbsolute,
       .Block = 1,
       .BlockOrInlineBlock = 1,
       .BlockContainer = 1,
       .AbsoluteContainer = 1,
       .OutOfFlow = 1},
      {.Name = "running",
       .Position = epRunning,
       .Block = 1,
       .BlockOrInlineBlock = 1,
       .BlockContainer = 1,
       .AbsoluteContainer = 1,
       .OutOfFlow = 1},
      {.Name = "position inherit", .Position = epInherit, .Block = 1, .BlockOrInlineBlock = 1},
      {.Name = "float left",
       .Float = fLeft,
       .Block = 1,
       .BlockOrInlineBlock = 1,
       .BlockContainer = 1,
       .OutOfFlow = 1},
      // A float of inherit takes the box out of flow but starts no context.
      {.Name = "float inherit", .Float = fInherit, .Block = 1, .BlockOrInlineBlock = 1, .OutOfFlow = 1},
      {.Name = "overflow hidden",
       .OverflowY = eoHidden,
       .Block = 1,
       .BlockOrInlineBlock = 1,
       .BlockContainer = 1},
      {.Name = "body", .Tag = u"body", .Block = 1, .BlockOrInlineBlock = 1, .BlockContainer = 1},
      {.Name = "inline body", .Display = dsInline, .Tag = u"body", .BlockContainer = 1},
      // A transform object makes a containing block even without operations.
      {.Name = "transform", .Transform = true, .Block = 1, .BlockOrInlineBlock = 1, .AbsoluteContainer = 1},
      {.Name = "text", .Float = fLeft, .OverflowY = eoHidden, .Text = true, .OutOfFlow = 1},
      {.Name = "no style", .Styled = false, .Block = 1, .BlockOrInlineBlock = 1},
  };
  for (const BoxKindCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTestStyledNode root;
    // The node under test is a child because a root counts as a container whatever its style says.
    TTestStyledNode& node = *root.Add(c.Tag);
    // Without a style the node reads as a plain block in flow, so the style fields below are left
    // alone for that row.
    if (!c.Styled) node.DropStyle();
    if (c.Styled) {
      TBaseElementStyle& style = node.Style();
      style.fDisplay = c.Display;
      style.fPosition = c.Position;
      style.Float = c.Float;
      style.OverflowY = c.OverflowY;
      if (c.Transform) style.CreateTransform();
    }
    // Being text overrides the style for the box kinds: the text row has display block and hidden
    // overflow but is neither block nor container. Its float still takes it out of flow.
    node.TextNode = c.Text;
    EXPECT_EQ(node.IsBlock(), c.Block);
    EXPECT_EQ(node.IsBlockOrInlineBlock(), c.BlockOrInlineBlock);
    EXPECT_EQ(node.IsBlockContainer(), c.BlockContainer);
    EXPECT_EQ(node.IsAbsoluteContainer(), c.AbsoluteContainer);
    EXPECT_EQ(node.OutofFlow(), c.OutOfFlow);
    EXPECT_EQ(node.InFlow(), !c.OutOfFlow);
  }
}

TEST(BoxKinds, ARootContainsButTextNeverDoes) {
  TTestStyledNode root;
  root.Style().fDisplay = dsInline;
  EXPECT_TRUE(root.IsBlockContainer());
  EXPECT_TRUE(root.IsAbsoluteContainer());
  // Text wins over being a root, so the text test has to come first in both queries.
  root.TextNode = true;
  EXPECT_FALSE(root.IsBlockContainer());
  EXPECT_FALSE(root.IsAbsoluteContainer());
}

// div > p > span > em > b, every node a TContainerNode with a counting style.
struct Containers : ::testing::Test {
  // The members are initialized in the order written, and each node is added to the one before it,
  // so this order must follow the tree from the top down.
  std::unique_ptr<TContainerNode> Root = std::make_unique<TContainerNode>();
  TContainerNode& Div = Add(*Root, u"div", dsBlock);
  TContainerNode& P = Add(Div, u"p", dsBlock);
  TContainerNode& Span = Add(P, u"span", dsInline);
  TContainerNode& Em = Add(Span, u"em", dsInline);
  TContainerNode& B = Add(Em, u"b", dsInline);

  Containers() { Root->StyleClass = &TCountingStyle::StaticClass(); }
  TContainerNode& Add(TTestStyledNode& Parent, const String& Tag, TDisplayStyle Display) {
    auto* node = static_cast<TContainerNode*>(Parent.AddChild(&TContainerNode::StaticClass()));
    node->SetTag(Tag);
    // Must be set before the first call of Style(), which creates the style from this class.
    // SetPointersCount casts to TCountingStyle on the strength of that.
    node->StyleClass = &TCountingStyle::StaticClass();
    node->Style().fDisplay = Display;
    return *node;
  }
  static int32_t SetPointersCount(TTestStyledNode& Node) {
    return static_cast<TCountingStyle&>(Node.Style()).SetPointersCount;
  }
};

TEST_F(Containers, FindContainerSkipsInlinesAndStopsAtFloats) {
  B.FindContainer();
  EXPECT_EQ(B.Container, &P);
  // Em stays inline, but a float starts a context of its own, so the search from B now ends one
  // step up.
  Em.Style().Float = fRight;
  B.FindContainer();
  EXPECT_EQ(B.Container, &Em);
  Root->FindContainer();
  EXPECT_EQ(Root->Container, Root.get()) << "a root is its own container";
}

TEST_F(Containers, FindContainerOfPositionedBoxesIsTheAbsoluteParent) {
  Div.Style().fPosition = epRelative;
  for (TElementPosition position : {epAbsolute, epFixed, epRunning}) {
    B.Style().fPosition = position;
    // Cleared so that each position has to find Div anew instead of passing on the result of the
    // round before.
    B.Container = nullptr;
    B.FindContainer();
    EXPECT_EQ(B.Container, &Div);
  }
  // With no positioned ancestor left, the search for an absolute container runs up to the root,
  // passing the block p that would hold an in-flow box.
  Div.Style().fPosition = epStatic;
  B.FindContainer();
  EXPECT_EQ(B.Container, Root.get());
}

TEST_F(Containers, FindContainerRebindsTheSameContainerAndAnnouncesANewOne) {
  B.FindContainer();
  B.FindContainer();
  B.FindContainer();
  EXPECT_EQ(B.SetContainerCount, 1);
  // Of three calls the first announces P through SetContainer, and the other two find the same
  // container and only bind the percentage bases again.
  EXPECT_EQ(SetPointersCount(B), 2);
  Span.Style().fDisplay = dsInlineBlock;
  B.FindContainer();
  EXPECT_EQ(B.Container, &Span);
  EXPECT_EQ(B.SetContainerCount, 2);
  // Taking a new container adds to SetContainerCount and not here: the two paths of FindContainer
  // exclude each other.
  EXPECT_EQ(SetPointersCount(B), 2);
}

TEST_F(Containers, AnAncestorWithoutStyleEndsTheSearchLikeABlock) {
  Span.DropStyle();
  B.FindContainer();
  EXPECT_EQ(B.Container, &Span);
  EXPECT_EQ(B.NearestBlockParent(), &Span);
  EXPECT_EQ(Em.NearestBlockParent(), &Span);
  // The search starts at the parent, so Span does not find itself although it reads as a block.
  EXPECT_EQ(Span.NearestBlockParent(), &P);
}

TEST_F(Containers, BlockContainerFollowsContainerLinks) {
  // The links are set by hand: B to P, P to Div, Div to the root and the root to itself.
  // BlockContainer trusts these links and does not look at parents.
  Root->Container = Root.get();
  Div.Container = Root.get();
  P.Container = &Div;
  B.Container = &P;
  EXPECT_EQ(B.BlockContainer(), Root.get()) << "plain blocks start no context";
  Div.Style().OverflowX = eoAuto;
  EXPECT_EQ(B.BlockContainer(), &Div);
  // A self link has to stop the walk, which would otherwise never end. P starts no context itself,
  // so there is no answer, whereas the root's self link is harmless because the root is a context.
  P.Container = &P;
  EXPECT_EQ(B.BlockContainer(), nullptr) << "the chain ends at a node that is its own container";
  P.Container = nullptr;
  EXPECT_EQ(B.BlockContainer(), nullptr);
}

TEST_F(Containers, IsRunningAlongContainersAndIsTransformedAlongParents) {
  Root->Container = Root.get();
  Div.Container = Root.get();
  B.Container = &Div;
  EXPECT_FALSE(B.IsRunning());
  // B reaches the root through Div, so a fixed box anywhere up its container links counts. Span
  // has no link and stops at once, though its parents lead to the same root.
  Root->Style().fPosition = epFixed;
  EXPECT_TRUE(B.IsRunning());
  EXPECT_FALSE(Span.IsRunning()) << "no container";

  P.Style().CreateTransform();
  EXPECT_FALSE(B.IsTransformed()) << "a transform without operations";
  // One operation is enough. IsTransformed differs here from IsAbsoluteContainer, for which a
  // transform object without operations suffices.
  P.Style().CreateTransform().Items.emplace_back();
  EXPECT_TRUE(B.IsTransformed());
  EXPECT_FALSE(Div.IsTransformed());
}

TEST_F(Containers, Neighbours) {
  // Em now gets five children in this order: B, a blank text, the text x, the element i and a tab.
  Em.AddText(u" ");
  TTestStyledNode& text = *Em.AddText(u" x ");
  TTestStyledNode& last = Add(Em, u"i", dsInline);
  Em.AddText(u"\t");
  EXPECT_EQ(Em.FirstNonEmptyChild(), &B);
  EXPECT_EQ(Em.LastNonEmptyChild(), &last);
  last.TextNode = true;  // a text node that is blank
  EXPECT_EQ(Em.LastNonEmptyChild(), &B) << "neither blank nor invisible text counts";
  text.Flags.Include(efVisible);
  EXPECT_EQ(Em.LastNonEmptyChild(), &text);
  EXPECT_EQ(Div.FirstNonEmptyChild(), &P);
  EXPECT_EQ(B.FirstNonEmptyChild(), nullptr);

  // Margin neighbours are taken as they stand, so the blank text at index 1 counts here although
  // the child searches skip it. A first child has no sibling before it and gives its parent.
  EXPECT_EQ(text.PreviousMarginElement(), Em.GetNode(1));
  EXPECT_EQ(B.PreviousMarginElement(), &Em);
  EXPECT_EQ(P.PreviousMarginElement(), &Div);

  B.Container = &P;
  last.Container = &P;
  B.FirstLine = 1;
  B.LastLine = 3;
  last.FirstLine = 3;
  last.LastLine = 4;
  EXPECT_TRUE(B.SameLine(last));
  last.FirstLine = 4;
  EXPECT_FALSE(B.SameLine(last));
  // The range 0 to 4 overlaps 1 to 3 again, so the differing container is the one reason left for
  // the answer to be false.
  last.FirstLine = 0;
  last.Container = &Div;
  EXPECT_FALSE(B.SameLine(last));
}

TEST_F(Containers, BackgroundColorShowsThroughInlinesOnly) {
  TTestStyledNode& text = *B.AddText(u"x");
  text.Style().fDisplay = dsInline;
  Div.Style().SetBackgroundColor(0xFF0000FF);
  // The search climbs through B, Em and Span and ends at the first block, P, even though Div
  // behind it is coloured.
  EXPECT_EQ(text.BackgroundColor(), 0u) << "the block p has no background of its own";
  P.Style().SetBackgroundColor(0xFF00FF00);
  EXPECT_EQ(text.BackgroundColor(), 0xFF00FF00u);
  Em.Style().SetBackgroundColor(0xFFFF0000);
  EXPECT_EQ(text.BackgroundColor(), 0xFFFF0000u);
  Span.DropStyle();
  EXPECT_EQ(Span.BackgroundColor(), 0u) << "no style reads as a block without background";
  EXPECT_EQ(Em.BackgroundColor(), 0xFFFF0000u);
}

// Auto and percentage sizes are followed through the container. An auto height is relative in
// either container, since it follows the content, while an auto width on a plain block is settled
// by the container. A percentage is relative just when the container is.
TEST_F(Containers, RelativeWidthAndHeight) {
  struct Case {
    const char* Name;
    TDisplayStyle Display;
    TFloat Float;
    TMeasureUnit Unit;  // muNone: auto
    bool ContainerRelative;
    bool Width, Height;
  } const cases[] = {
      {"auto block asks the container", dsBlock, fNone, muNone, false, false, true},
      {"auto block in a shrinking container", dsBlock, fNone, muNone, true, true, true},
      {"auto inline-block shrinks", dsInlineBlock, fNone, muNone, false, true, true},
      {"auto inline-table shrinks", dsInlineTable, fNone, muNone, false, true, true},
      {"auto float shrinks", dsBlock, fLeft, muNone, false, true, true},
      {"percent asks the container", dsBlock, fNone, muPercent, false, false, false},
      {"percent in a shrinking container", dsBlock, fNone, muPercent, true, true, true},
      {"pixels", dsInlineBlock, fLeft, muPX, true, false, false},
  };
  P.Container = &Div;
  // The self link ends the climb at Div, so Div's own display and height decide the rows.
  Div.Container = &Div;
  Div.Style().Height.SetPixels(100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TBaseElementStyle& style = P.Style();
    style.fDisplay = c.Display;
    style.Float = c.Float;
    // The rows share one style, so value, unit and auto flag are written afresh for both measures
    // in each round.
    for (TMeasure* m : {&style.Width, &style.Height}) {
      m->fValue = 50;
      m->SetMUnit(c.Unit == muNone ? muPX : c.Unit);
      m->SetAuto(c.Unit == muNone);
    }
    // A shrinking container needs both changes: inline-block makes its width depend on content,
    // and the auto flag does so for its height. Otherwise it is a block 100 pixels high.
    Div.Style().fDisplay = c.ContainerRelative ? dsInlineBlock : dsBlock;
    Div.Style().Height.SetAuto(c.ContainerRelative);
    EXPECT_EQ(P.RelativeWidth(), c.Width);
    EXPECT_EQ(P.RelativeHeight(), c.Height);
  }
  Root->Style().Width.SetAuto(true);
  EXPECT_FALSE(Root->RelativeWidth()) << "no parent";
  EXPECT_FALSE(Root->RelativeHeight());
}

// Side 0 is the top and side 2 the bottom. Collapsing with a child needs no border or padding on
// that side, while collapsing with a sibling ignores them. Border and padding are measured
// differently: a border of 0.25 already separates margins, but padding of 0.4 counts as none. Auto
// margins, borders and padding are set on the top alone, so the bottom stays collapsible in those
// rows.
TEST_F(Containers, MarginCollapsing) {
  struct Case {
    const char* Name;
    TDisplayStyle Display;
    TFloat Float;
    bool AutoMargin;
    float Border, Padding;  // on the top side
    bool Collapsible, Sibling, Bottom;
  } const cases[] = {
      {"plain block", dsBlock, fNone, false, 0, 0, true, true, true},
      {"list item", dsListItem, fNone, false, 0, 0, true, true, true},
      {"table", dsTable, fNone, false, 0, 0, false, false, false},
      {"inline-block", dsInlineBlock, fNone, false, 0, 0, false, false, false},
      {"float", dsBlock, fLeft, false, 0, 0, false, false, false},
      {"auto margin", dsBlock, fNone, true, 0, 0, false, false, true},
      {"border", dsBlock, fNone, false, 0.25f, 0, false, true, true},
      {"padding under half a pixel", dsBlock, fNone, false, 0, 0.4f, true, true, true},
      {"padding", dsBlock, fNone, false, 0, 1, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TBaseElementStyle& style = P.Style();
    style.fDisplay = c.Display;
    style.Float = c.Float;
    style.Margin[0].SetAuto(c.AutoMargin);
    THtBorderStyle& top = style.CreateBorder().B[0];
    top.LineStyle = lsSolid;
    top.Width.SetFPixels(c.Border);
    style.Padding[0].SetFPixels(c.Padding);
    EXPECT_EQ(P.MarginCollapsible(0), c.Collapsible);
    EXPECT_EQ(P.MarginCollapsibleSibling(0), c.Sibling);
    EXPECT_EQ(P.MarginCollapsible(2), c.Bottom);
  }
  P.TextNode = true;
  EXPECT_FALSE(P.MarginCollapsible(0));
  // The side is checked before the node is, so a bad index throws even for text, which would
  // otherwise simply answer false.
  EXPECT_THROW(P.MarginCollapsible(4), rtl::ERangeError);
}

// root (a fixed, transformed block with a background) > top (an inline-block with a background)
// > 100,000 inline elements, each contained by its parent: every search from the leaf walks the
// whole chain.
struct DeepChain : ::testing::Test {
  // Deep enough that a search calling itself for each ancestor would be likely to exhaust the
  // stack.
  static constexpr int32_t kDepth = 100000;
  TTestStyledNode Root;
  TTestStyledNode* Top = Root.Add(u"div");
  TTestStyledNode* Leaf = Top;

  DeepChain() {
    // A root is its own container, which is also where walks along container links must stop.
    Root.Container = &Root;
    Root.Style().fDisplay = dsBlock;
    Root.Style().fPosition = epFixed;
    Root.Style().CreateTransform().Items.emplace_back();
    Root.Style().SetBackgroundColor(0xFF000001);
    Top->Container = &Root;
    Top->Style().fDisplay = dsInlineBlock;
    Top->Style().SetBackgroundColor(0xFF000002);
    for (int32_t i = 0; i < kDepth; ++i) {
      TTestStyledNode* child = Leaf->Add(u"span");
      child->Container = Leaf;
      Leaf = child;
    }
  }
};

TEST_F(DeepChain, SearchesFromTheLeafAreLoops) {
  EXPECT_TRUE(Leaf->IsRunning());
  EXPECT_TRUE(Leaf->IsTransformed());
  EXPECT_TRUE(Leaf->RelativeWidth()) << "the inline-block at the top shrinks to fit";
  // Top's colour and not the root's: the inline-block ends the search before the root is reached.
  EXPECT_EQ(Leaf->BackgroundColor(), 0xFF000002u);
  EXPECT_EQ(Leaf->BlockContainer(), Top);
  // The mark spreads up the container links, beyond the block container Top and as far as the
  // root.
  Leaf->GrowtoContainer();
  EXPECT_TRUE(Top->SizeFlags.Contains(sfGrowToContainer));
  EXPECT_TRUE(Root.SizeFlags.Contains(sfGrowToContainer));
  // Comes last because it replaces the leaf's link to its parent with one straight to Top, after
  // which walks from the leaf would skip the long chain.
  Leaf->FindContainer();
  EXPECT_EQ(Leaf->Container, Top);
}

}  // namespace
}  // namespace vexo::tests
