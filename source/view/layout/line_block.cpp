/*
 * Represents runs of text and element boxes as blocks of a line layout, and keeps the list that
 * owns them. A block sits in two structures at once: the list holds it by index, while next and
 * previous links chain it to its neighbours. Reordering the list leaves the chain alone, but
 * destroying a block tells its flow and joins its neighbours. Questions about wrapping, blanks and
 * tabs combine the block's flags with its element's white-space rule, so the flags must be set
 * first.
 */
#include "vexo/view/layout/line_block.h"

#include <memory>
#include <string_view>

#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/text/text_element.h"
#include "view/layout/layout_elements.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtLineBlock, THtTextRun, THtTextRunClass)

namespace {

// A block linked to itself would make a walk along NextBlock endless, so both setters refuse it
// before changing anything.
void RaiseSelfLink() {
  throw rtl::EAssertionFailed("Assertion failure");
}

bool IsInlineLevel(TDisplayStyle Display) {
  return Display == dsInline || Display == dsInlineBlock || Display == dsInlineFlex ||
         Display == dsInlineTable;
}

}  // namespace

THtLineBlock::~THtLineBlock() {
  RemoveFromFlow();
}

// Keeps links mutual by detaching both old partners first. With chains A-B and C-D,
// A.SetNextBlock(D) leaves A-D, B without a previous block and C without a next one. Null just
// cuts the link.
void THtLineBlock::SetNextBlock(THtLineBlock* Value) {
  if (Value == this) RaiseSelfLink();
  if (Value == fNextBlock) return;
  if (fNextBlock && fNextBlock->fPreviousBlock == this) fNextBlock->fPreviousBlock = nullptr;
  if (Value && Value->fPreviousBlock && Value->fPreviousBlock->fNextBlock == Value)
    Value->fPreviousBlock->fNextBlock = nullptr;
  fNextBlock = Value;
  if (Value) Value->fPreviousBlock = this;
}

void THtLineBlock::SetPreviousBlock(THtLineBlock* Value) {
  if (Value == this) RaiseSelfLink();
  if (Value == fPreviousBlock) return;
  if (fPreviousBlock && fPreviousBlock->fNextBlock == this) fPreviousBlock->fNextBlock = nullptr;
  if (Value && Value->fNextBlock && Value->fNextBlock->fPreviousBlock == Value)
    Value->fNextBlock->fPreviousBlock = nullptr;
  fPreviousBlock = Value;
  if (Value) Value->fNextBlock = this;
}

void THtLineBlock::RemoveFromFlow() {
  // Both neighbours are read up front because Forget and the setters below may change this block's
  // own links.
  THtLineBlock* const next = fNextBlock;
  THtLineBlock* const previous = fPreviousBlock;
  if (fFlow) fFlow->Forget(*this);
  fFlow = nullptr;
  if (previous) {
    previous->SetNextBlock(next);
  } else if (next) {
    next->SetPreviousBlock(nullptr);
  }
  fNextBlock = nullptr;
  fPreviousBlock = nullptr;
}

rtl::TRectF THtLineBlock::R() const {
  return {Left, Top, Left + Width, Top + Height};
}

rtl::TRectF THtLineBlock::RealRect() const {
  rtl::TRectF r = R();
  const float dx = E->GetRealLeft();
  const float dy = E->GetRealTop();
  return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

// A replaced element counts as one character even when hidden; other hidden blocks count as none.
int32_t THtLineBlock::VisibleLength() const {
  if (E->IsReplacedElement()) return 1;
  return Flags.Contains(trfHidden) ? 0 : Count;
}

String THtLineBlock::Text() const {
  return rtl::Copy(E->Content(), Start, Count);
}

String THtLineBlock::DisplayText() const {
  if (const auto* text = AsTextElement(E)) return rtl::Copy(text->Text(), Start, Count);
  return Text();
}

// A block-level box that is not text answers nowrap whatever its style says, so its break flags
// have no effect in CanBreakBefore and CanBreakAfter.
TWhiteSpace THtLineBlock::WhiteSpace() const {
  if (E->IsLineBreak()) return wsPreLine;
  const TElementStyle* style = E->Style();
  if (!style) return wsNowrap;
  if (IsText() || IsInlineLevel(style->Display())) return style->WhiteSpace;
  return wsNowrap;
}

bool THtLineBlock::HangsAtLineEnd() const {
  if (!IsText() || !Flags.Contains(trfBlank) || IsLineBreak() || !CollapsesSpaces(WhiteSpace())) return false;
  // Looks along the rest of the same line for something that keeps this blank in place. In "a", "
  // ", "b", " " the first blank meets "b" and does not hang; the last one does.
  for (const THtLineBlock* b = NextBlock(); b && b->Line == Line; b = b->NextBlock())
    if (b->InFlow() && !b->IsInlineMarker() && !b->Flags.Contains(trfHidden) &&
        !(b->IsText() && b->Flags.Contains(trfBlank) && CollapsesSpaces(b->WhiteSpace())))
      return false;
  return true;
}

bool THtLineBlock::ShowsText() const {
  if (!IsText() || Flags.Contains(trfHidden)) return false;
  return !Flags.Contains(trfBlank) || IsLineBreak() || !CollapsesSpaces(WhiteSpace());
}

bool THtLineBlock::AdvancesToTabStop() const {
  if (!IsText() || !Flags.Contains(trfBlank) || IsLineBreak() || CollapsesSpaces(WhiteSpace())) return false;
  const auto* text = AsTextElement(E);
  if (!text) return false;
  const std::u16string_view all(text->Text());
  // Start counts from 1, so Start 3 with Count 2 reads indexes 2 and 3. A negative Count would
  // turn into a huge length when cast, and substr throws for a start beyond the end.
  if (Start < 1 || Count <= 0 || static_cast<size_t>(Start - 1) >= all.size()) return false;
  return all.substr(static_cast<size_t>(Start - 1), static_cast<size_t>(Count)).find(u'\t') !=
         std::u16string_view::npos;
}

bool THtLineBlock::CanBreakBefore() const {
  return Flags.Contains(trfBreakBefore) && WrapsAround(WhiteSpace());
}

bool THtLineBlock::CanBreakAfter() const {
  return Flags.Contains(trfBreakAfter) && WrapsAround(WhiteSpace());
}

void THtLineBlock::UpdateFlags() {
  // Drops every flag, including blank and break flags set elsewhere, so those have to be set after
  // this call.
  Flags = {};
  if (!E->IsBlock()) return;
  Flags.Include(trfBlock);
  if (E->OutofFlow()) Flags.Include(trfOutofFlow);
}

THtLineBlock* THtLineBlocks::CreateBlock(TElement* E) {
  auto block = std::make_unique<THtLineBlock>();
  block->E = E;
  if (const TElementStyle* style = E->Style()) block->VAlign = style->VAlign;
  // The list owns the block once it is added; the caller gets a borrowed pointer, taken before the
  // move empties the unique_ptr.
  THtLineBlock* const result = block.get();
  Add(std::move(block));
  result->UpdateFlags();
  return result;
}

void THtLineBlocks::Add(std::unique_ptr<THtLineBlock> Block) {
  rtl::AllocateOrRaise([&] { fBlocks.push_back(std::move(Block)); });
}

THtLineBlock* THtLineBlocks::GetBlock(int32_t Index) const {
  CheckIndex(Index);
  return fBlocks[static_cast<uint32_t>(Index)].get();
}

THtLineBlock* THtLineBlocks::GetLineBlock(int32_t Line) const {
  for (const std::unique_ptr<THtLineBlock>& block : fBlocks)
    if (block->Line == Line) return block.get();
  return nullptr;
}

// Ownership passes to the caller, and the block keeps its flow and its links until it is removed
// or destroyed.
std::unique_ptr<THtLineBlock> THtLineBlocks::Extract(int32_t Index) {
  CheckIndex(Index);
  std::unique_ptr<THtLineBlock> block = std::move(fBlocks[static_cast<uint32_t>(Index)]);
  fBlocks.erase(static_cast<uint32_t>(Index));
  return block;
}

// NewIndex is the block's final position, counted after its removal: Move(0, 2) turns A B C D into
// B C A D. Both indexes are checked before anything changes.
void THtLineBlocks::Move(int32_t CurIndex, int32_t NewIndex) {
  CheckIndex(CurIndex);
  CheckIndex(NewIndex);
  std::unique_ptr<THtLineBlock> block = std::move(fBlocks[static_cast<uint32_t>(CurIndex)]);
  fBlocks.erase(static_cast<uint32_t>(CurIndex));
  fBlocks.insert(static_cast<uint32_t>(NewIndex), std::move(block));
}

void THtLineBlocks::Clear() {
  // reset empties the slot before the block's destructor runs.
  for (std::unique_ptr<THtLineBlock>& block : fBlocks)
    block.reset();
  fBlocks.clear();
}

void THtLineBlocks::CheckIndex(int32_t Index) const {
  // The cast turns a negative index into a large number, -1 into 4294967295, so one comparison
  // covers both ends.
  if (static_cast<uint32_t>(Index) >= fBlocks.size())
    throw rtl::EListError(rtl::Format(u"List index out of bounds (%d)", {int64_t{Index}}));
}

}  // namespace vexo
