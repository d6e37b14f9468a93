// Character and line geometry of a text element: character positions in its line blocks, caret
// points, the character under a point, the element's rectangle on a line, and its neighbours.
// Character indexes are 1-based into the display text; block rectangles are in the container's
// content box.
#include <algorithm>

#include "vexo/core/base/geometry.h"
#include "vexo/core/html/char_bidi.h"
#include "vexo/rtl/characters.h"
#include "vexo/style/draw/font.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/text/text_element.h"
#include "view/element/hit_reach.h"
#include "view/text/first_line_look.h"

namespace vexo {

namespace {

bool Hidden(const THtLineBlock& Block) {
  return Block.Flags.Contains(trfHidden);
}

// The end is exclusive: a block with Start 5 and Count 3 holds characters 5 to 7 and ends at 8.
int32_t EndOf(const THtLineBlock& Block) {
  return Block.Start + Block.Count;
}

TDisplayStyle DisplayStyleOf(const TElement& E) {
  const TElementStyle* style = E.Style();
  // An element without a style counts as inline.
  return style ? style->Display() : dsInline;
}

}  // namespace

THtLineBlock* TTextElement::FirstRun() {
  // Without blocks the base class answers, whereas LastRun gives null.
  return LineBlocks.Count() > 0 ? LineBlocks.GetBlock(0) : TElement::FirstRun();
}

THtLineBlock* TTextElement::LastRun() {
  const int32_t count = LineBlocks.Count();
  return count > 0 ? LineBlocks.GetBlock(count - 1) : nullptr;
}

int32_t TTextElement::FirstChar() const {
  // Characters count from 1, so 0 can stand for a text without line blocks.
  return LineBlocks.Count() > 0 ? LineBlocks.GetBlock(0)->Start : 0;
}

int32_t TTextElement::LastChar() {
  const THtLineBlock* last = LastRun();
  return last ? last->LastChar() : 0;
}

int32_t TTextElement::LastVisibleChar() const {
  int32_t i = LineBlocks.Count() - 1;
  if (i < 0) return 0;
  // The first block is taken even when it is hidden, so a text with blocks gets an answer.
  while (i > 0 && Hidden(*LineBlocks.GetBlock(i)))
    --i;
  return LineBlocks.GetBlock(i)->LastChar();
}

int32_t TTextElement::BlockIndexAt(int32_t CharIndex) const {
  // Blocks follow one another through the text: the last one starting at or before CharIndex.
  int32_t low = 0;
  int32_t high = LineBlocks.Count();
  // The search ends with low as the number of blocks starting at or before CharIndex. With starts
  // 1, 6 and 12, character 8 gives low = 2 and so block 1. An index before the first block gives
  // 0, and so does an empty list, which is why callers test the count first.
  while (low < high) {
    const int32_t middle = low + (high - low) / 2;
    if (LineBlocks.GetBlock(middle)->Start <= CharIndex)
      low = middle + 1;
    else
      high = middle;
  }
  return std::max(low - 1, 0);
}

// The block may be a hidden one; CharBlockIndex is the lookup that steps back to a shown one.
THtLineBlock* TTextElement::CharBlock(int32_t CharIndex) const {
  if (LineBlocks.Count() == 0) return nullptr;
  return LineBlocks.GetBlock(BlockIndexAt(CharIndex));
}

int32_t TTextElement::CharBlockIndex(int32_t n) const {
  if (LineBlocks.Count() == 0) return -1;
  int32_t i = BlockIndexAt(n);
  while (i > 0 && Hidden(*LineBlocks.GetBlock(i)))
    --i;
  return i;
}

int32_t TTextElement::VisibleLength() const {
  int32_t length = 0;
  for (int32_t i = 0, count = LineBlocks.Count(); i < count; ++i)
    length += LineBlocks.GetBlock(i)->VisibleLength();
  return length;
}

String TTextElement::VisibleText() const {
  String text;
  for (int32_t i = 0, count = LineBlocks.Count(); i < count; ++i)
    if (const THtLineBlock& block = *LineBlocks.GetBlock(i); !Hidden(block)) text += block.DisplayText();
  return text;
}

// Maps a character index to its 1-based place among the characters that are not hidden. With
// blocks 1 to 3 shown, 4 to 5 hidden and 6 to 9 shown, character 7 gives 3 + 1 + 1 = 5. A hidden
// character gives the place of the next shown one, and an index past the end gives one more than
// the shown count.
int32_t TTextElement::VisibleCharIndex(int32_t ACharIndex) const {
  int32_t before = 0;
  for (int32_t i = 0, count = LineBlocks.Count(); i < count; ++i) {
    const THtLineBlock& block = *LineBlocks.GetBlock(i);
    if (Hidden(block)) continue;
    if (ACharIndex < EndOf(block)) return before + std::max(ACharIndex - block.Start, 0) + 1;
    before += block.Count;
  }
  return before + 1;
}

// The way back from VisibleCharIndex: with the same blocks, place 5 gives 6 + 2 - 1 = 7. A place
// below 1 is held to the first shown character, one past the end to the last.
int32_t TTextElement::VisualPostoCharPos(int32_t Pos) const {
  int32_t before = 0;
  for (int32_t i = 0, count = LineBlocks.Count(); i < count; ++i) {
    const THtLineBlock& block = *LineBlocks.GetBlock(i);
    if (Hidden(block)) continue;
    if (Pos <= before + block.Count) return block.Start + std::max(Pos - before, 1) - 1;
    before += block.Count;
  }
  return LastVisibleChar();
}

int32_t TTextElement::AbsoluteCharPosition(int32_t CharIndex) const {
  int32_t position = AbsoluteLinePosition();
  if (LineBlocks.Count() == 0) return position;
  const int32_t holder = BlockIndexAt(CharIndex);
  // Blocks before the holder count by their visible length, so hidden text there need not take up
  // positions.
  for (int32_t i = 0; i < holder; ++i)
    position += LineBlocks.GetBlock(i)->VisibleLength();
  return position + CharIndex - LineBlocks.GetBlock(holder)->Start;
}

rtl::TPointF TTextElement::CharPoint(int32_t CharIndex, bool AfterPrevious) {
  if (Empty) return {OuterRect.Left, OuterRect.Top};
  if (LineBlocks.Count() == 0) {
    const rtl::TRectF inner = InnerRect();
    return {inner.Left, inner.Top};
  }
  // A caret may stand one past the last character. The size is capped before the 1 is added, so
  // the sum cannot overflow.
  const int32_t last = static_cast<int32_t>(std::min<size_t>(Text().size(), INT32_MAX - 1)) + 1;
  const int32_t index = std::max(std::min(CharIndex, last), LineBlocks.GetBlock(0)->Start);
  int32_t i = CharBlockIndex(index);
  // Where a line wraps, one index names both the end of a line and the start of the next;
  // AfterPrevious picks the former.
  if (AfterPrevious && i > 0 && index == LineBlocks.GetBlock(i)->Start) {
    // The caret stays at the end of the previous line.
    --i;
    while (i > 0 && Hidden(*LineBlocks.GetBlock(i)))
      --i;
  }
  const THtLineBlock& block = *LineBlocks.GetBlock(i);
  const rtl::TRectF r = block.RealRect();
  // Past its last character the caret stands at the block's trailing edge, which is the left one
  // in right-to-left text.
  if (index >= EndOf(block)) return {block.IsRTL() ? r.Left : r.Right, r.Top};
  // Measuring needs the first-line font and spacing when the block is on such a line; look puts
  // them on the text and its destructor takes them off again.
  const TLineLook look(*this, block);
  const float width = PrefixWidth(block, index - block.Start);
  return {block.IsRTL() ? r.Right - width : r.Left + width, r.Top};
}

int32_t TTextElement::NearestSpace(float X, THtLineBlock* LB) {
  if (Empty || !LB) return static_cast<int32_t>(OuterRect.Left);
  const TLineLook look(*this, *LB);
  // X comes in with the container's offset included, unlike in CharAtPoint, so it is taken off
  // before comparing with the block.
  const float x = X - GetRealLeft();
  const float minChar = Font ? Font->MinCharWidth : 0;
  const bool rightToLeft = LB->IsRTL();
  // Near either edge the answer is the block's end on that side; in right-to-left text the left
  // edge is the end of the characters.
  if (x < LB->Left + minChar / 2) return rightToLeft ? EndOf(*LB) : LB->Start;
  if (x >= LB->Left + LB->Width - minChar / 3) return rightToLeft ? LB->Start : EndOf(*LB);
  // The distance into the block from where its text starts.
  const float into = rightToLeft ? LB->Left + LB->Width - x : x - LB->Left;
  int32_t low = 0;  // the widest prefix not past `into`
  int32_t high = LB->Count;
  // Halving relies on prefix widths growing with their length, and stops when low and high are
  // neighbours around the point.
  while (high - low > 1) {
    const int32_t middle = low + (high - low) / 2;
    if (PrefixWidth(*LB, middle) <= into)
      low = middle;
    else
      high = middle;
  }
  const float before = PrefixWidth(*LB, low);
  const float after = PrefixWidth(*LB, high);
  // The nearer edge of the character wins: with prefixes 10 and 18 wide, 13 falls back to low and
  // 14 goes on to high.
  int32_t index = LB->Start + (into - before >= (after - before) / 2 ? high : low);
  // Never inside a surrogate pair or before a combining mark.
  const auto size = static_cast<int32_t>(std::min<size_t>(Text().size(), INT32_MAX));
  // Index counts from 1, so Text()[index - 2] is the character before the caret and Text()[index -
  // 1] the one after it. The caret moves forward, at most to the block's end.
  while (index <= size && index < EndOf(*LB) &&
         ((index > 1 && rtl::IsHighSurrogate(Text()[index - 2])) || IsCharModifier(Text()[index - 1])))
    ++index;
  return index;
}

THtLineBlock* TTextElement::BlockUnder(int32_t Line, float X) const {
  THtLineBlock* nearest = nullptr;
  float distance = 0;
  for (int32_t i = 0, count = LineBlocks.Count(); i < count; ++i) {
    THtLineBlock* block = LineBlocks.GetBlock(i);
    if (block->Line != Line || Hidden(*block)) continue;
    // The distance is 0 inside a block; on a tie the earlier block stays, as only a smaller
    // distance replaces it.
    const float d = X < block->Left ? block->Left - X : std::max(X - (block->Left + block->Width), 0.0f);
    if (!nearest || d < distance) {
      nearest = block;
      distance = d;
    }
  }
  return nearest;
}

int32_t TTextElement::CharAtPoint(float X, float Y) {
  const int32_t line = LineAt(X, Y);
  if (line < 0) return 0;
  // LineAt counts from this text's first line, while blocks carry the container's line number, so
  // StartLine is added back.
  const THtLineBlock* block = BlockUnder(StartLine() + line, X);
  if (!block) return 0;
  const TLineLook look(*this, *block);
  // The first character whose prefix reaches X.
  const float into = X - block->Left;
  int32_t low = 0;
  int32_t high = block->Count;
  // With prefixes 10, 18 and 25 wide and X 13 into the block, high ends at 2, which is the block's
  // second character. The max below keeps an empty block at its Start.
  while (high - low > 1) {
    const int32_t middle = low + (high - low) / 2;
    if (PrefixWidth(*block, middle) >= into)
      high = middle;
    else
      low = middle;
  }
  return block->Start + std::max(high, 1) - 1;
}

int32_t TTextElement::LineAt(float X, float Y) {
  if (LineBlocks.Count() == 0) return -1;
  const int32_t first = StartLine();
  for (int32_t line = first, last = EndLine(); line <= last; ++line)
    if (RContains(Rects(line), rtl::TPointF{X, Y})) return line - first;
  return -1;
}

rtl::TRectF TTextElement::Rects(int32_t Line) {
  const int32_t count = LineBlocks.Count();
  int32_t i = 0;
  while (i < count && LineBlocks.GetBlock(i)->Line != Line)
    ++i;
  if (i == count) return {};
  rtl::TRectF r = LineBlocks.GetBlock(i)->R();
  // Blocks of one line stand together in the list, so the union ends at the first block of another
  // line. A line without blocks gives an empty rectangle.
  for (++i; i < count && LineBlocks.GetBlock(i)->Line == Line; ++i)
    r = RUnion(r, LineBlocks.GetBlock(i)->R());
  return r;
}

bool TTextElement::Visible() {
  if (Empty && TextFlags.Contains(tfNearBlock)) return false;
  if (const TElement* parent = Parent(); parent && !parent->Flags.Contains(efVisible)) return false;
  // Text with several blocks, or with none yet, counts as visible; only a single block is looked
  // at closer.
  if (LineBlocks.Count() != 1) return true;
  // A lone space shows nothing; a line break does.
  const THtTextRunFlags flags = LineBlocks.GetBlock(0)->Flags;
  return !flags.Contains(trfBlank) || flags.Contains(trfLineBreak);
}

bool TTextElement::IsLineStart() {
  TElement* previous = PreviousElement();
  // Passes over invisible elements and inline ones that are not text, since an inline wrapper
  // alone puts nothing before this text.
  while (previous && !(previous->Visible() && (previous->IsText() || DisplayStyleOf(*previous) != dsInline)))
    previous = previous->PreviousElement();
  // Nothing before it, another container or a line break means the text opens its line; otherwise
  // the line numbers decide.
  if (!previous || previous->Container != Container || previous->IsLineBreak()) return true;
  return previous->EndLine() < StartLine();
}

bool TTextElement::IsLineEnd() {
  TElement* next = NextVisibleElement();
  if (!next || next->Container != Container || next->IsLineBreak()) return true;
  return EndLine() < next->StartLine();
}

TTextElement* TTextElement::NextTextElement() const {
  for (TElement* e = NextElement(); e; e = e->NextElement())
    if (e->IsText() && e->Visible()) return static_cast<TTextElement*>(e);
  return nullptr;
}

TTextElement* TTextElement::PreviousTextElement() const {
  for (TElement* e = PreviousElement(); e; e = e->PreviousElement())
    if (e->IsText() && e->Visible()) return static_cast<TTextElement*>(e);
  return nullptr;
}

char16_t TTextElement::CharBefore() const {
  TTextElement* previous = PreviousTextElement();
  // Only text directly before this one in the same container can share a word with it; 0 stands
  // for no such character.
  if (!previous || previous->Container != Container || !IsNext(previous)) return 0;
  const String& text = previous->NodeText();
  return text.empty() ? 0 : text.back();
}

// Walks forward from TE to this text, passing invisible elements and inline wrappers. A visible
// element that is not inline, or another text with line blocks, breaks the link. If TE comes after
// this text, the walk runs to the document's end and gives false.
bool TTextElement::IsNext(TTextElement* TE) const {
  if (!TE) return false;
  for (TElement* e = TE->NextElement(); e; e = e->NextElement()) {
    if (e == this) return true;
    if (!e->Visible()) continue;
    if (DisplayStyleOf(*e) != dsInline || (e->IsText() && e->LineBlocks.Count() > 0)) return false;
  }
  return false;
}

float TTextElement::GetSurfaceLeft() const {
  const auto* container = AsElement(Container);
  // The recursion climbs from container to container; an element that is its own container would
  // never end it, hence the second test.
  if (!container || container == this) return 0;
  return container->GetSurfaceLeft() + container->OuterRect.Left + container->LeftDelta;
}

float TTextElement::GetSurfaceTop() const {
  const auto* container = AsElement(Container);
  if (!container || container == this) return 0;
  return container->GetSurfaceTop() + container->InnerRect().Top + container->VDelta;
}

// Text has no children: asked about itself only, it answers as asked about all it holds, so the
// elements at a point list it. Clipped away, it is never hit.
bool TTextElement::InternalHitTest(float X, float Y, float OffsetX, float OffsetY, bool /*SelfOnly*/,
                                   bool Outside) {
  if (Outside || DisplayStyleOf(*this) == dsNone || !Flags.Contains(efDrawn)) return false;
  const int32_t count = LineBlocks.Count();
  if (count == 0) return false;
  const rtl::TPointF p{X - OffsetX, Y - OffsetY};
  // A point above the first block or below the last is turned away before the blocks are tried one
  // by one.
  if (p.Y < LineBlocks.GetBlock(0)->Top || p.Y >= LineBlocks.GetBlock(count - 1)->R().Bottom) return false;
  for (int32_t i = 0; i < count; ++i)
    if (RContains(LineBlocks.GetBlock(i)->R(), p)) return true;
  return false;
}

rtl::TRectF TTextElement::OwnHitReach() {
  rtl::TRectF reach = kReachNowhere;
  for (int32_t i = 0; i < LineBlocks.Count(); ++i)
    reach = RUnion(reach, LineBlocks.GetBlock(i)->R());
  // The blocks' rectangles are relative to the container, so their union is moved by the text's
  // real position.
  ROffset(reach, GetRealLeft(), GetRealTop());
  return reach;
}

}  // namespace vexo
