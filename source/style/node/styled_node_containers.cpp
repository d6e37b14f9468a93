// What kind of box a styled node makes, its containing block and its neighbours for margin
// collapsing and backgrounds. Every search is a loop over the Parent or Container links.
#include "style/node/box_values.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/node/styled_html_node.h"

namespace vexo {

// The ranges below rest on the order of TDisplayStyle.
static_assert(dsTable < dsTableRow && dsTableRow < dsTableRowGroup && dsTableRowGroup < dsTableCell &&
                  dsTableCell < dsListItem && dsListItem < dsFlex,
              "the table displays, list item and flex lie together, in this order");

namespace {

// Table, table row, row group, table cell, list item, flex.
bool IsTableThroughFlex(TDisplayStyle Display) {
  // A range test, valid only while the enum keeps the order asserted above.
  return Display >= dsTable && Display <= dsFlex;
}

// Table row, row group, table cell, list item, flex: the blocks whose margins collapse.
bool IsTableRowThroughFlex(TDisplayStyle Display) {
  return Display >= dsTableRow && Display <= dsFlex;
}

// A floated node holds its children in flow even when its display is inline.
bool ContainsInFlow(const TBaseElementStyle& Style) {
  return Style.Display() != dsInline || Style.Float != fNone;
}

// The nearest ancestor of Node that is a styled node and whose style Accept takes; null when none.
template <class AcceptProc>
TStyledHTMLNode* NearestStyledAncestor(const THtNode& Node, AcceptProc&& Accept) {
  // The search starts at the parent, so Node itself is never the result. Ancestors that are not
  // styled nodes are stepped over.
  for (THtNode* node = Node.Parent(); node; node = node->Parent()) {
    auto* styled = dynamic_cast<TStyledHTMLNode*>(node);
    if (styled && Accept(StyleOrDefault(styled))) return styled;
  }
  return nullptr;
}

// The three answers a step can give: decide for or against at this node, or hand the question to
// its container.
enum class TChainAnswer { No, Yes, AsContainer };

// Asks Step of Start and, while it answers AsContainer, of each node along the Container links.
// The node that answered Yes; null on No, or when the chain ends at a node that is its own
// container or has none.
template <class StepProc>
TStyledHTMLNode* DecideAlongContainers(TStyledHTMLNode* Start, StepProc&& Step) {
  for (TStyledHTMLNode* node = Start; node;) {
    switch (Step(*node)) {
      case TChainAnswer::Yes:
        return node;
      case TChainAnswer::No:
        return nullptr;
      case TChainAnswer::AsContainer:
        break;
    }
    // A node that is its own container would otherwise keep this loop running for ever.
    if (node->Container == node) return nullptr;
    node = node->Container;
  }
  return nullptr;
}

// Tells whether a width depends on content. A fixed length ends the search with No, and an auto
// width ends it with Yes when the box shrinks to fit. A percentage or an ordinary auto width
// depends on the container. A 50% block in an auto-width float therefore ends in Yes, and one in a
// 300px block ends in No.
TChainAnswer RelativeWidthStep(TStyledHTMLNode& Node) {
  if (!Node.Parent()) return TChainAnswer::No;
  const TBaseElementStyle& style = StyleOrDefault(&Node);
  if (style.Width.GetAuto()) {
    const bool shrinks =
        Node.OutofFlow() || style.Display() == dsInlineBlock || style.Display() == dsInlineTable;
    return shrinks ? TChainAnswer::Yes : TChainAnswer::AsContainer;
  }
  return style.Width.MUnit() == muPercent ? TChainAnswer::AsContainer : TChainAnswer::No;
}

// Unlike widths, an auto height settles the question at once, since it comes from the content. A
// height of 100% passes the question up: under an auto-height container the answer is Yes, under
// one of 200px it is No.
TChainAnswer RelativeHeightStep(TStyledHTMLNode& Node) {
  if (!Node.Parent()) return TChainAnswer::No;
  const TMeasure& height = StyleOrDefault(&Node).Height;
  if (height.GetAuto()) return TChainAnswer::Yes;
  return height.MUnit() == muPercent ? TChainAnswer::AsContainer : TChainAnswer::No;
}

// A text child counts when it is visible and not blank.
bool IsNonEmptyChild(THtNode* Child) {
  // Children that are not styled nodes do not count. Styled nodes other than text count even when
  // they are empty or hidden.
  auto* styled = dynamic_cast<TStyledHTMLNode*>(Child);
  return styled && (!styled->IsText() || (styled->Visible() && !rtl::Trim(styled->Content()).empty()));
}

// In flow, not text, and a block whose margins may collapse (tables keep theirs).
bool HasCollapsingMargins(TStyledHTMLNode& Node) {
  const TDisplayStyle display = StyleOrDefault(&Node).Display();
  return !Node.IsText() && (display == dsBlock || IsTableRowThroughFlex(display)) && Node.InFlow();
}

void CheckBoxSide(int32_t Side) {
  // The side indexes the four-entry margin, border and padding tables, so a wrong value has to
  // stop here.
  if (Side < 0 || Side >= 4) throw rtl::ERangeError("Box side index out of range");
}

}  // namespace

// Text is excluded first because its style may carry a display that does not describe the text
// itself.
bool TStyledHTMLNode::IsBlock() {
  const TDisplayStyle display = StyleOrDefault(this).Display();
  return !IsText() && (display == dsBlock || IsTableThroughFlex(display));
}

bool TStyledHTMLNode::IsBlockOrInlineBlock() {
  const TDisplayStyle display = StyleOrDefault(this).Display();
  return !IsText() && (display == dsBlock || display == dsInlineBlock || IsTableThroughFlex(display) ||
                       display == dsInlineTable);
}

// Decides whether the node bounds its content as a block of its own. A parentless node always
// does, and so do the listed displays. A plain block qualifies only through its position, a left
// or right float, an overflow other than visible, or being the body.
bool TStyledHTMLNode::IsBlockContainer() {
  if (IsText()) return false;
  if (!Parent()) return true;
  const TBaseElementStyle& style = StyleOrDefault(this);
  switch (style.Display()) {
    case dsInlineBlock:
    case dsTable:
    case dsTableRow:
    case dsTableCell:
    case dsFlex:
    case dsInlineFlex:
    case dsInlineTable:
      return true;
    default:
      break;
  }
  return IsOutOfFlowPosition(style.Position()) || style.Float == fLeft || style.Float == fRight ||
         style.OverflowX != eoVisible || style.OverflowY != eoVisible || Tag() == u"body";
}

// Tells whether out-of-flow descendants can be placed against this node. A transform object is
// enough here, even one without items, whereas IsTransformed asks for at least one item.
bool TStyledHTMLNode::IsAbsoluteContainer() {
  if (IsText()) return false;
  if (!Parent()) return true;
  const TBaseElementStyle& style = StyleOrDefault(this);
  return style.Position() == epRelative || IsOutOfFlowPosition(style.Position()) || style.Transform;
}

bool TStyledHTMLNode::OutofFlow() const {
  const TBaseElementStyle& style = StyleOrDefault(this);
  return IsOutOfFlowPosition(style.Position()) || style.Float != fNone;
}

// Follows the Container links from the node itself, so it is also true inside a fixed or running
// box. The cast only satisfies the helper's signature; the step merely reads the position.
bool TStyledHTMLNode::IsRunning() const {
  return DecideAlongContainers(const_cast<TStyledHTMLNode*>(this), [](TStyledHTMLNode& node) {
    return IsFixedOrRunning(StyleOrDefault(&node).Position()) ? TChainAnswer::Yes : TChainAnswer::AsContainer;
  });
}

// Climbs the Parent links rather than the Container links, so a transform on any ancestor counts,
// whether or not it is a containing block.
bool TStyledHTMLNode::IsTransformed() const {
  for (const THtNode* node = this; node; node = node->Parent()) {
    const TTransform* transform = StyleOrDefault(node).Transform.get();
    if (transform && !transform->Items.empty()) return true;
  }
  return false;
}

bool TStyledHTMLNode::SameLine(TStyledHTMLNode& E) {
  return Container == E.Container && StartLine() <= E.EndLine() && E.StartLine() <= EndLine();
}

void TStyledHTMLNode::FindContainer() {
  FindContainerWith(nullptr);
}

// KnownInFlowContainer spares the ancestor search when the caller already has the answer. It is
// ignored for an out-of-flow position, whose container comes from AbsoluteParent.
void TStyledHTMLNode::FindContainerWith(TStyledHTMLNode* KnownInFlowContainer) {
  TStyledHTMLNode* found;
  if (IsOutOfFlowPosition(StyleOrDefault(this).Position())) {
    found = AbsoluteParent();
  } else if (KnownInFlowContainer) {
    found = KnownInFlowContainer;
  } else {
    found = InFlowContainer();
  }
  // With the container unchanged, SetContainer is skipped and only the style's pointers are set
  // again.
  if (found == Container) {
    if (fStyle) fStyle->SetPointers();
    return;
  }
  Container = found;
  SetContainer(found);
}

bool TStyledHTMLNode::ContainsInFlowChildren() const {
  return ContainsInFlow(StyleOrDefault(this));
}

// When no ancestor accepts in-flow content, the root stands in, whatever its display. The result
// is null if the root is not a styled node.
TStyledHTMLNode* TStyledHTMLNode::InFlowContainer() const {
  if (TStyledHTMLNode* found = NearestStyledAncestor(*this, ContainsInFlow)) return found;
  return dynamic_cast<TStyledHTMLNode*>(Root());
}

// The search begins at Container, so a node that is itself a block container still gets the one
// around it.
TStyledHTMLNode* TStyledHTMLNode::BlockContainer() {
  return DecideAlongContainers(Container, [](TStyledHTMLNode& node) {
    return node.IsBlockContainer() ? TChainAnswer::Yes : TChainAnswer::AsContainer;
  });
}

// Unlike InFlowContainer, this passes over floated inline ancestors and has no root to fall back
// on, so it can return null.
TStyledHTMLNode* TStyledHTMLNode::NearestBlockParent() const {
  return NearestStyledAncestor(*this,
                               [](const TBaseElementStyle& style) { return style.Display() != dsInline; });
}

// Gives the previous sibling, or the parent for a first child. If that one node is not a styled
// node the result is null; no further node is tried.
TStyledHTMLNode* TStyledHTMLNode::PreviousMarginElement() const {
  THtNode* previous = PreviousSibling();
  return dynamic_cast<TStyledHTMLNode*>(previous ? previous : Parent());
}

TStyledHTMLNode* TStyledHTMLNode::FirstNonEmptyChild() const {
  for (int32_t i = 0; i < GetCount(); ++i)
    if (IsNonEmptyChild(GetNode(i))) return static_cast<TStyledHTMLNode*>(GetNode(i));
  return nullptr;
}

TStyledHTMLNode* TStyledHTMLNode::LastNonEmptyChild() const {
  for (int32_t i = GetCount() - 1; i >= 0; --i)
    if (IsNonEmptyChild(GetNode(i))) return static_cast<TStyledHTMLNode*>(GetNode(i));
  return nullptr;
}

// Looks through inline ancestors only. A span without a background takes the colour of the block
// around it, but the search ends at the first non-inline node, and 0 is returned if that node has
// none.
uint32_t TStyledHTMLNode::BackgroundColor() const {
  for (const THtNode* node = this; node; node = node->Parent()) {
    const TBaseElementStyle& style = StyleOrDefault(node);
    if (style.BackgroundPresent()) return style.fBackground->Color;
    if (style.Display() != dsInline) return 0;
  }
  return 0;
}

bool TStyledHTMLNode::RelativeWidth() {
  return DecideAlongContainers(this, RelativeWidthStep);
}

bool TStyledHTMLNode::RelativeHeight() {
  return DecideAlongContainers(this, RelativeHeightStep);
}

// A border or padding on this side lies between the node's margin and its children's margins, so
// either one keeps them apart. An auto margin does not collapse either.
bool TStyledHTMLNode::MarginCollapsible(int32_t Side) {
  CheckBoxSide(Side);
  const TBaseElementStyle& style = StyleOrDefault(this);
  return HasCollapsingMargins(*this) && !style.Margin[Side].GetAuto() && style.GetBorder(Side).W() == 0 &&
         style.Padding[Side].GetPixels() == 0;
}

// Border and padding are not asked about here, because they lie inside the margin and do not
// separate it from a sibling's.
bool TStyledHTMLNode::MarginCollapsibleSibling(int32_t Side) {
  CheckBoxSide(Side);
  return HasCollapsingMargins(*this) && !StyleOrDefault(this).Margin[Side].GetAuto();
}

}  // namespace vexo
