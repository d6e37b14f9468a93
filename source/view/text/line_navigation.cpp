// Reading order across nested flows: a container's flow holds a block per child box and each
// child's own flow the blocks inside it. Caret movement, word walks and line queries go through
// the nesting as if it were one chain. Every walk here is a loop.
#include <cmath>
#include <vector>

#include "vexo/view/element/element.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "view/layout/layout_elements.h"
#include "view/text/block_chars.h"

namespace vexo {
namespace {

// The first and last blocks of E's own flow; null without one or when its chain is empty.
THtLineBlock* OwnFirstBlock(const TElement& E) {
  return E.SelfFlow ? E.SelfFlow->FirstBlock : nullptr;
}

THtLineBlock* OwnLastBlock(const TElement& E) {
  return E.SelfFlow ? E.SelfFlow->LastBlock : nullptr;
}

// The block that stands for container C in the flow around it: the last of its blocks.
THtLineBlock* LastBlockOf(const TElement& C) {
  const int32_t count = C.LineBlocks.Count();
  return count > 0 ? C.LineBlocks.GetBlock(count - 1) : nullptr;
}

// The container above C; null at the root, which is its own container.
TElement* OuterContainer(const TElement& C) {
  return C.IsOwnContainer() ? nullptr : ContainerOf(C);
}

// A block a caret stands on, as the visible walks from a block of Origin see it.
bool StandsOnLine(const THtLineBlock& B, const TElement* Origin) {
  return !B.Flags.Contains(trfHidden) && B.IsLineElement() && (B.InFlow() || B.E == Origin) &&
         (!B.IsText() || B.IsLineBreak() || B.Count > 0);
}

// No line in a container's numbering: a container that is not an inline-level box lies between.
constexpr int32_t kNoLine = -1;

// A block's line as numbered in one of the containers above it.
struct TContainerLine {
  const TElement* Container;
  int32_t Line;
};

// The line of B in its container's flow, then in each flow further out: a box laid out as one
// inline-level box of the outer flow (inline-block, inline-table, inline-flex) puts all its inner
// lines on the line of its own block there; any other container leaves them on no outer line.
std::vector<TContainerLine> ContainerLines(const THtLineBlock& B) {
  std::vector<TContainerLine> lines;
  int32_t line = B.Line;
  for (const TElement* c = B.E ? ContainerOf(*B.E) : nullptr; c; c = OuterContainer(*c)) {
    lines.push_back({c, line});
    const THtLineBlock* box = LastBlockOf(*c);
    line = line != kNoLine && box && IsInlineLevelBox(StyleOf(*c).Display()) ? box->Line : kNoLine;
  }
  return lines;
}

}  // namespace

THtLineBlock* THtLineBlock::Next() const {
  if (THtLineBlock* inner = OwnFirstBlock(*E)) return inner;
  if (fNextBlock) return fNextBlock;
  // A container without blocks of its own ends nothing: the climb goes on above it.
  for (TElement* c = ContainerOf(*E); c; c = OuterContainer(*c))
    if (const THtLineBlock* box = LastBlockOf(*c); box && box->NextBlock()) return box->NextBlock();
  return nullptr;
}

THtLineBlock* THtLineBlock::Previous() const {
  if (fPreviousBlock) return fPreviousBlock->Last();
  for (TElement* c = ContainerOf(*E); c; c = OuterContainer(*c))
    if (const THtLineBlock* box = c->FirstRun(); box && box->PreviousBlock())
      return box->PreviousBlock()->Last();
  return nullptr;
}

THtLineBlock* THtLineBlock::Last() {
  // A box whose own flow laid out nothing is itself the last thing to read.
  THtLineBlock* last = this;
  while (THtLineBlock* inner = OwnLastBlock(*last->E))
    last = inner;
  return last;
}

THtLineBlock* THtLineBlock::NextVisible() const {
  THtLineBlock* B = Next();
  while (B && !StandsOnLine(*B, E))
    B = B->Next();
  return B;
}

THtLineBlock* THtLineBlock::PreviousVisible() const {
  THtLineBlock* B = Previous();
  while (B && !StandsOnLine(*B, E))
    B = B->Previous();
  return B;
}

THtLineBlock* THtLineBlock::LineStart() {
  THtLineBlock* start = this;
  for (THtLineBlock* B = PreviousVisible(); B && !B->IsLineBreak() && B->SameLine(*this);
       B = B->PreviousVisible())
    start = B;
  return start;
}

THtLineBlock* THtLineBlock::LineEnd() {
  THtLineBlock* last = this;
  THtLineBlock* B = NextVisible();
  for (; B && !B->IsLineBreak() && B->SameLine(*this); B = B->NextVisible())
    last = B;
  // A line that ends in a box and a line break ends at the break, so the caret can stand after
  // the box.
  if (B && B->IsLineBreak() && !last->IsText()) return B;
  return last;
}

bool THtLineBlock::SameBlock(const THtLineBlock& B) const {
  return E->Container == B.E->Container;
}

bool THtLineBlock::SameLine(const THtLineBlock& B) const {
  if (SameBlock(B)) return Line == B.Line;
  // Compared in the nearest container the two share.
  const std::vector<TContainerLine> mine = ContainerLines(*this);
  for (const TContainerLine& theirs : ContainerLines(B))
    for (const TContainerLine& own : mine)
      if (own.Container == theirs.Container) return own.Line != kNoLine && own.Line == theirs.Line;
  return false;
}

THtLineBlock* THtLineBlock::Nearestto(float x) {
  const THtLineBlocks& blocks = E->LineBlocks;
  THtLineBlock* first = blocks.GetBlock(0);
  x -= E->GetRealLeft();
  const bool rightToLeft = StyleOf(*E).Direction == cdRTL;
  if (rightToLeft ? x > first->Left : x < first->Left) return first;
  for (int32_t i = 0; i < blocks.Count(); ++i) {
    THtLineBlock* B = blocks.GetBlock(i);
    if (std::trunc(B->Left) <= x && x <= std::ceil(B->Left + B->Width)) return B;
  }
  return blocks.GetBlock(blocks.Count() - 1);
}

bool THtLineBlock::IsLineElement() const {
  return IsText() || E->IsLineElement();
}

bool THtLineBlock::IsLetters() const {
  return IsText() && Start > 0 && IsLetterAt(BlockElementText(*this), Start);
}

String THtLineBlock::FullLineText() {
  THtLineBlock* const last = LineEnd();
  String text;
  for (THtLineBlock* B = LineStart(); B; B = B->NextVisible()) {
    text += B->Text();
    if (B == last) break;
  }
  return text;
}

}  // namespace vexo
