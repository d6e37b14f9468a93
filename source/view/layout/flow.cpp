/*
 * Keeps the doubly linked chain of line blocks that make up one element's content and works out,
 * while the chain is built, how narrow and how wide that content can be. Reset empties the chain
 * and seeds the measures with the first line's indent, AddBlock appends each block and adds to the
 * open line's minimum and maximum, and UpdateMinMax must follow the last block to fold the still
 * open line into the totals. Each change to the chain also drops what the document has cached
 * about it.
 */
#include "vexo/view/layout/flow.h"

#include <algorithm>
#include <cmath>

#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/text/text_element.h"
#include "view/layout/baseline_rise.h"
#include "view/layout/layout_elements.h"
#include "view/layout/list_marker_box.h"
#include "view/layout/whole_pixels.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS(TFlow, rtl::TObject)

namespace {

const THtTextRunFlags kOutofFlowAndMarkers{trfOutofFlow, trfInlineStart, trfInlineEnd};
const THtTextRunFlags kOutofFlowAndStart{trfOutofFlow, trfInlineStart};
const THtTextRunFlags kInlineMarkers{trfInlineStart, trfInlineEnd};

bool HasAny(const THtLineBlock& Block, const THtTextRunFlags& Set) {
  return !(Block.Flags * Set).Empty();
}

// From Block backwards, the first block that has none of Skipped.
THtLineBlock* SkipBack(THtLineBlock* Block, const THtTextRunFlags& Skipped) {
  // Null comes back when the chain runs out before a block without these flags is found.
  while (Block && HasAny(*Block, Skipped))
    Block = Block->PreviousBlock();
  return Block;
}

bool Floats(const TBaseElementStyle& Style) {
  return Style.Float != fNone;
}

// A box that lays itself out and so brings its own intrinsic widths.
bool IsAtomicBox(const THtLineBlock& Block, TDisplayStyle Display) {
  return !Block.IsText() && (Display == dsInlineBlock || Display == dsTable || Display == dsInlineFlex ||
                             Display == dsInlineTable);
}

// Long words may break anywhere, so the block adds nothing to the minimum width.
bool BreaksAnywhere(const TBaseElementStyle& Style) {
  return Style.WordWrap == wwBreakWord && WrapsAround(Style.WhiteSpace);
}

// No line break may fall between Previous and Block.
bool NoBreakBetween(const THtLineBlock* Previous, const THtLineBlock& Block) {
  // A break needs an opportunity from one side that the other side does not prohibit. With no
  // Previous, only Block's own trfBreakBefore can allow one.
  const bool notBefore =
      !Block.Flags.Contains(trfBreakBefore) || (Previous && Previous->Flags.Contains(trfProhibitRightBreak));
  const bool notAfter =
      Block.Flags.Contains(trfProhibitLeftBreak) || !Previous || !Previous->Flags.Contains(trfBreakAfter);
  return notBefore && notAfter;
}

// A percentage is of the container's own content width, where its lines are laid.
int32_t TextIndentPixels(const TElement& Owner) {
  const TMeasure& indent = StyleOf(Owner).TextIndent;
  // Of a 400 pixel wide container, 10% gives 40 pixels.
  if (indent.MUnit() != muPercent || indent.GetAuto()) return indent.GetPixels();
  return RoundPixels(Owner.InnerWidth * indent.Value() / 100);
}

}  // namespace

int32_t FirstLineIndent(const TElement& Owner) {
  return rtl::SaturatedSum({TextIndentPixels(Owner), RoundPixels(InsideMarkerAdvance(Owner))});
}

// One line exists from the start, so GetLine(0) works before anything is broken into lines; the
// flex layout writes its single line there.
TFlow::TFlow(TElement* AContainer) : Owner(AContainer) {
  fLines.resize(1);
}

TFlow::~TFlow() {
  // The blocks are not deleted here and stay linked to one another; only their pointer back to
  // this flow is cleared, which would dangle otherwise.
  ChainChanged();
  for (THtLineBlock* block = FirstBlock; block; block = block->NextBlock())
    block->fFlow = nullptr;
}

void TFlow::Reset() {
  Line = 0;
  // Resizing keeps an entry that is already there, so the first line is cleared separately.
  fLines.resize(1);
  fLines[0] = TLineInfo{};
  const int32_t indent = Owner ? FirstLineIndent(*Owner) : 0;
  if (const TElementStyle* style = Owner ? Owner->Style() : nullptr) {
    TLineInfo& first = fLines[0];
    first.Height = static_cast<float>(style->LineHeight.GetPixels());
    // Even a line height of 0 asks for the edges over a span of one pixel.
    const int32_t span = std::max(rtl::SaturatedRound(first.Height), 1);
    first.LeftOffset = rtl::SaturatedSum({Owner->GetLeft(0, span), indent});
    first.RightOffset = Owner->GetRight(0, span);
  }
  fContentHeight = 0;
  StartY = 0;
  // The indent counts in the first line only, since later lines start from 0. With an indent of 20
  // and breakable words of 50 and 30, the first line needs 70 and the second 30: the minimum ends
  // at 70 and the maximum at 100.
  MinWidth = MaxContentWidth = fLineMinWidth = fLineMaxWidth = static_cast<float>(indent);
  fFloatWidth = 0;
  UnlinkChain();
  CurX = static_cast<float>(indent);
  CurY = static_cast<float>(StartY) + (Owner ? Owner->VDelta : 0);
  ContentWidth = rtl::SaturatedRound(MinWidth);
  ContentRect = {};
}

void TFlow::ChainChanged() const {
  if (!Owner || !Owner->Document) return;
  Owner->Document->ForgetLayerMembers();
  Owner->Document->ForgetHitBounds();
}

void TFlow::UnlinkChain() {
  ChainChanged();
  fLastContentKnown = false;
  fMayNeedBidi = false;
  THtLineBlock* block = FirstBlock;
  // The print marks point into the chain too: left set, they would outlive the blocks they name.
  FirstBlock = LastBlock = FirstBlocktoPrint = LastBlocktoPrint = FirstNonPrintedBlock = nullptr;
  while (block) {
    // The next block is read before the links are cleared, else the walk would stop at the first
    // block.
    THtLineBlock* const next = block->fNextBlock;
    block->fNextBlock = block->fPreviousBlock = nullptr;
    block->fFlow = nullptr;
    block = next;
  }
}

// Moves the flow's marks off a block that is leaving. It reads the block's neighbours, so it must
// run while the links still stand, and it leaves the links themselves alone. For the only block in
// the chain the marks become null.
void TFlow::Forget(const THtLineBlock& Block) {
  ChainChanged();
  fLastContentKnown = false;
  THtLineBlock* const next = Block.NextBlock();
  for (THtLineBlock** mark : {&FirstBlock, &FirstBlocktoPrint, &LastBlocktoPrint, &FirstNonPrintedBlock})
    if (*mark == &Block) *mark = next;
  if (LastBlock == &Block) LastBlock = Block.PreviousBlock();
}

// Takes back the width AddBlock gave the open line: a word of 40 and a space of 5 go from 45 to
// 40. Block.Width must still hold that width, so callers may zero it only afterwards.
void TFlow::HideCollapsible(THtLineBlock& Block) {
  fLineMinWidth -= Block.Width;
  fLineMaxWidth -= Block.Width;
  Block.Flags.Include(trfHidden);
}

THtLineBlock* TFlow::LastContentBlock() {
  // Flags are set before a block joins the chain; a known block whose flags changed is looked for
  // again.
  if (!fLastContentKnown || (fLastContentBlock && HasAny(*fLastContentBlock, kOutofFlowAndMarkers)))
    fLastContentBlock = SkipBack(LastBlock, kOutofFlowAndMarkers);
  fLastContentKnown = true;
  return fLastContentBlock;
}

// Returns false only for white space that is hidden and kept out of the chain; otherwise the block
// has become LastBlock.
bool TFlow::AddBlock(THtLineBlock* Block) {
  THtLineBlock& b = *Block;
  THtLineBlock* previous = LastContentBlock();

  // Collapsible white space after nothing, after more of it or after a block takes no room, and
  // vanishes unless it brings a break opportunity the block before it lacks.
  if (b.Flags.Contains(trfCollapsible) &&
      (!previous || previous->Flags.Contains(trfCollapsible) || previous->Flags.Contains(trfBlock))) {
    b.Width = 0;
    if (!(b.Flags.Contains(trfBreakBefore) || b.Flags.Contains(trfBreakAfter)) || !previous ||
        previous->Flags.Contains(trfBreakAfter)) {
      b.NaturalWidth = 0;
      b.Flags.Include(trfHidden);
      return false;
    }
  }
  // Unbroken, the block stands where the line's widest measure has reached.
  if (b.AdvancesToTabStop()) b.Width = AsTextElement(b.E)->TabbedWidth(b, b.Count, fLineMaxWidth, *Owner);
  b.NaturalWidth = b.Width;
  b.Rise = Owner ? BaselineRise(b, *Owner) : 0;

  const bool blockLevel = b.Flags.Contains(trfBlock);
  if (blockLevel && b.InFlow()) {
    // Trailing white space of the line before a block child goes.
    while (previous && previous->Flags.Contains(trfCollapsible)) {
      HideCollapsible(*previous);
      // Read before the removal, which takes the block out of the chain. The search that follows
      // stops at an inline end marker, unlike the one in LastContentBlock.
      THtLineBlock* const before = previous->PreviousBlock();
      previous->RemoveFromFlow();
      previous = SkipBack(before, kOutofFlowAndStart);
    }
  }

  // The block leaves its old place before LastBlock is read; were it still the last block here, it
  // would be linked to itself.
  b.RemoveFromFlow();
  ChainChanged();
  if (LastBlock) {
    LastBlock->SetNextBlock(Block);
  } else {
    FirstBlock = Block;
  }
  LastBlock = Block;
  b.fFlow = this;
  b.fReadyPass = 0;
  NoteBidiOf(b);
  // A marker or out-of-flow block leaves the known block the last one.
  if (!HasAny(b, kOutofFlowAndMarkers)) {
    fLastContentBlock = Block;
    fLastContentKnown = true;
  }

  if (b.IsLineBreak()) {
    // A forced break closes the open line: its measures go into the totals by maximum, so lines of
    // 30 and 80 give 80, not 110.
    MinWidth = std::max(fLineMinWidth, MinWidth);
    MaxContentWidth = std::max(fLineMaxWidth, MaxContentWidth);
    fLineMinWidth = fLineMaxWidth = fFloatWidth = 0;
    // The break's own room (a caret's width) belongs to no line: the next one starts empty.
    return true;
  }

  TElement& element = *b.E;
  const TBaseElementStyle& style = StyleOf(element);
  const bool isFloat = !b.InFlow() && Floats(style);
  const float delta = static_cast<float>(rtl::SaturatedSum({element.InnerDeltaX(), element.OuterDeltaX()}));
  if (blockLevel && !isFloat) {
    // Out-of-flow boxes that do not float ask no width of their container.
    if (!b.InFlow()) return true;
    // A block child has a line to itself, so it closes the open one and competes with it. An open
    // line of 40 against a child with a content minimum of 100 and a delta of 20 leaves MinWidth
    // at 120 or more.
    MinWidth = std::max(std::max(MinContentContribution(element) + delta, fLineMinWidth), MinWidth);
    MaxContentWidth = std::max(
        std::max(std::max(delta + element.MaxContentWidth, fLineMaxWidth), fFloatWidth), MaxContentWidth);
    fLineMinWidth = fLineMaxWidth = fFloatWidth = 0;
    return true;
  }

  float min = b.Width;
  float max = b.Width;
  if (IsAtomicBox(b, style.Display())) {
    // A max-width caps what the box asks of its line, whatever its content's widest word.
    min = delta + MinContentContribution(element);
    // The maximum never falls below the minimum: with a delta of 10, a minimum contribution of 200
    // and a MaxContentWidth of 150, both are 210.
    max = std::max(delta + element.MaxContentWidth, min);
  } else if (BreaksAnywhere(style)) {
    min = 0;
  }
  if (isFloat) {
    // Floats are also summed apart from the line, each at the larger of its content's and its
    // block's width; UpdateMinMax takes the sum as a lower bound for the last line.
    fFloatWidth += std::max(static_cast<float>(element.InnerDeltaX()) + element.MaxContentWidth +
                                static_cast<float>(element.OuterDeltaX()),
                            b.Width);
  }
  fLineMaxWidth += max;
  // A float widens the maximum measure only and takes no part in the unbreakable runs summed
  // below.
  if (isFloat) return true;

  AccumulateMinWidth(previous, b, min);
  return true;
}

// Only links the block in; the width measures stay as they were. Block must leave its old place
// before next is read: if it already followed Previous, next would be Block itself.
void TFlow::InsertBlockAfter(THtLineBlock* Previous, THtLineBlock* Block) {
  Block->RemoveFromFlow();
  ChainChanged();
  fLastContentKnown = false;
  THtLineBlock* const next = Previous->NextBlock();
  Previous->SetNextBlock(Block);
  if (next) Block->SetNextBlock(next);
  if (LastBlock == Previous) LastBlock = Block;
  Block->fFlow = this;
  Block->fReadyPass = 0;
  NoteBidiOf(*Block);
}

// fLineMinWidth is the width of the current unbreakable run. Pieces of 30 and 20 with no break
// between them make 50; a piece of 45 after a break opportunity stores 50 in MinWidth and starts a
// new run at 45.
void TFlow::AccumulateMinWidth(const THtLineBlock* Previous, const THtLineBlock& Block, float Min) {
  const TElementStyle* ownerStyle = Owner ? Owner->Style() : nullptr;
  const bool ownerKeepsLines =
      ownerStyle && (ownerStyle->WhiteSpace == wsNowrap || ownerStyle->WhiteSpace == wsPre);
  if (ownerKeepsLines || NoBreakBetween(Previous, Block)) {
    fLineMinWidth += Min;
  } else {
    MinWidth = std::max(fLineMinWidth, MinWidth);
    fLineMinWidth = Min;
  }
}

void TFlow::UpdateMinMax() {
  // Trailing white space is hidden from the end backwards, past inline markers and out-of-flow
  // blocks, up to the first real content. These blocks stay in the chain at zero width, so a
  // second call subtracts nothing more for them.
  for (THtLineBlock* block = LastBlock; block && block != FirstBlock; block = block->PreviousBlock()) {
    if (!block->InFlow()) continue;
    if (block->Flags.Contains(trfCollapsible)) {
      HideCollapsible(*block);
      block->Width = 0;
      block->NaturalWidth = 0;
      continue;
    }
    if (!HasAny(*block, kInlineMarkers)) break;
  }
  MinWidth = std::max(fLineMinWidth, MinWidth);
  fLineMaxWidth = std::max(fFloatWidth, fLineMaxWidth);
  MaxContentWidth = std::max(fLineMaxWidth, MaxContentWidth);
  // A float whose own width is not relative asks for no more than that: 350 of content in a 200
  // pixel float gives 200.
  const TElementStyle* ownerStyle = Owner ? Owner->Style() : nullptr;
  if (ownerStyle && Floats(*ownerStyle) && !ownerStyle->Width.Relative())
    MaxContentWidth = std::min(static_cast<float>(ownerStyle->Width.GetPixels()), MaxContentWidth);
}

// The rectangle only grows, in whole pixels: a right edge of 20.2 counts as 21.
void TFlow::UpdateContentRect(const rtl::TRectF& R) {
  ContentRect.Left = std::min(ContentRect.Left, std::trunc(R.Left));
  ContentRect.Top = std::min(ContentRect.Top, std::trunc(R.Top));
  ContentRect.Right = std::max(ContentRect.Right, std::ceil(R.Right));
  ContentRect.Bottom = std::max(ContentRect.Bottom, std::ceil(R.Bottom));
}

// Finds the child on the line that is horizontally nearest to x, the earlier one on a tie. For
// children at 0 to 50 and 80 to 120, x = 60 is 10 and 20 away, so the first wins. A distance of 0
// ends the search, and null means no child is nearer than 10000. Owner must be set.
TElement* TFlow::GetLineElement(int32_t Line, float x) {
  TElement* nearest = nullptr;
  float bound = 10000;
  for (int32_t i = 0, count = Owner->Count(); i < count && bound > 0; ++i) {
    TElement& child = *Owner->E_(i);
    const TElementPosition position = StyleOf(child).Position();
    if (!child.Visible() || position == epAbsolute || position == epFixed || position == epRunning) continue;
    const int32_t startLine = child.StartLine();
    if (Line < startLine || Line > child.EndLine()) continue;
    // Rects counts from the child's own first line, not from the flow's.
    const rtl::TRectF r = child.Rects(Line - startLine);
    const float distance = x < r.Left ? r.Left - x : (x > r.Right ? x - r.Right : 0);
    if (distance < bound) {
      bound = distance;
      nearest = &child;
    }
  }
  return nearest;
}

PLineInfo TFlow::GetLine(int32_t Index) {
  // A bad index throws instead of giving null. The result points into fLines, so it should not be
  // kept across a change in the number of lines.
  if (Index < 0 || Index >= LineCount()) throw rtl::Exception("flow line index out of range");
  return &fLines[static_cast<uint32_t>(Index)];
}

}  // namespace vexo
