// Bidirectional ordering in a flow: the levels of each paragraph of the chain, resolved over all of
// its inline content at once, and the visual order of the blocks of each line.
#include <algorithm>
#include <string_view>
#include <vector>

#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/text/text_element.h"
#include "view/layout/layout_elements.h"
#include "view/layout/paragraph_bidi.h"
#include "view/text/bidi_controls.h"

namespace vexo {

namespace {

// A block child ends one paragraph of inline content and starts the next.
bool IsParagraphBreak(const THtLineBlock& B) {
  return B.Flags.Contains(trfBlock) && B.InFlow();
}

bool OpensRightToLeft(const TElement& E) {
  return StyleOf(E).Direction == cdRTL;
}

// The characters of a text block as shown.
std::u16string_view ShownText(const THtLineBlock& B) {
  const auto* text = AsTextElement(B.E);
  if (!text || B.Count <= 0 || B.Start < 1) return {};
  const std::u16string_view all = text->Text();
  const auto start = static_cast<size_t>(B.Start - 1);
  if (start >= all.size()) return {};
  return all.substr(start, static_cast<size_t>(B.Count));
}

// Adds B to the paragraph. Answers the offset whose level B takes, or -1 when B takes the
// embedding level around it (set into B already).
int32_t AddToParagraph(TParagraphBidi& Paragraph, THtLineBlock& B) {
  const bool marker = B.IsInlineMarker();
  if (B.Flags.Contains(trfInlineStart)) Paragraph.Open(StyleOf(*B.E).UnicodeBidi, OpensRightToLeft(*B.E));
  if (marker || !B.InFlow() || B.Flags.Contains(trfHidden)) {
    B.BidiLevel = Paragraph.CurrentLevel();
    if (B.Flags.Contains(trfInlineEnd) && StyleOf(*B.E).UnicodeBidi != ubNormal) Paragraph.Close();
    return -1;
  }
  if (!B.IsText()) return Paragraph.AddObject();
  // Collapsed white space shows as one space, whatever line feeds the source held there.
  if (B.Flags.Contains(trfCollapsible)) return Paragraph.AddText(u" ");
  const std::u16string_view text = ShownText(B);
  if (text.empty()) {
    B.BidiLevel = Paragraph.CurrentLevel();
    return -1;
  }
  return Paragraph.AddText(text);
}

// White space at the end of a line, and the empty markers and out-of-flow boxes among it.
bool EndsLineQuietly(const THtLineBlock& B) {
  if (B.Flags.Contains(trfBlank)) return true;
  return !B.InFlow() || (B.IsInlineMarker() && B.Width == 0);
}

// The levels over the paragraph's whole inline content by the bidi algorithm, the owner's direction
// its base; the block child that ends the paragraph takes the paragraph's level.
void ResolveLevelsByAlgorithm(THtLineBlock* First, bool RightToLeft) {
  TParagraphBidi paragraph(RightToLeft);
  std::vector<std::pair<THtLineBlock*, int32_t>> offsets;
  THtLineBlock* b = First;
  for (; b && !IsParagraphBreak(*b); b = b->NextBlock()) {
    const int32_t offset = AddToParagraph(paragraph, *b);
    if (offset >= 0) offsets.emplace_back(b, offset);
  }
  paragraph.Resolve();
  for (const auto& [block, offset] : offsets)
    block->BidiLevel = paragraph.LevelAt(offset);
  if (b) b->BidiLevel = paragraph.ParagraphLevel();
}

// Whether B may take a level other than 0: right-to-left text, or an inline that opens an
// embedding, override or isolate.
bool MayNeedAlgorithm(const THtLineBlock& B) {
  if (B.Flags.Contains(trfInlineStart)) return StyleOf(*B.E).UnicodeBidi != ubNormal;
  if (!B.IsText()) return false;
  // A text element's blocks follow each other: its whole text is scanned at the first of them.
  const THtLineBlock* before = B.PreviousBlock();
  if (before && before->E == B.E) return false;
  const auto* text = AsTextElement(B.E);
  return text && bidi::HoldsRightToLeft(text->Text());
}

}  // namespace

void TFlow::NoteBidiOf(THtLineBlock& Block) {
  if (fMayNeedBidi) return;
  fMayNeedBidi = MayNeedAlgorithm(Block);
  if (!fMayNeedBidi) Block.BidiLevel = 0;
}

void TFlow::ResolveParagraphBidi(THtLineBlock* From) {
  if (!From) return;
  const bool rightToLeft = StyleOf(*Owner).Direction == cdRTL;
  // Levels an owner reading right to left gave stay until the algorithm runs again.
  if (rightToLeft) fMayNeedBidi = true;
  const bool shortcuts = !Owner->Document || Owner->Document->FastWalks;
  // Every block joined at level 0, the level the algorithm gives each of them here.
  if (shortcuts && !fMayNeedBidi) return;
  THtLineBlock* b = From;
  while (b->PreviousBlock() && !IsParagraphBreak(*b->PreviousBlock()))
    b = b->PreviousBlock();
  ResolveLevelsByAlgorithm(b, rightToLeft);
}

void TFlow::ResolveBidiAfter(const THtLineBlock& Block) {
  if (IsParagraphBreak(Block)) ResolveParagraphBidi(Block.NextBlock());
}

// White space that ends the line reads at the paragraph's level; each text block then reads in the
// direction of its level.
void TFlow::ProcessBiDi(THtLineBlock* First, THtLineBlock* Last) {
  const uint8_t paragraph = StyleOf(*Owner).Direction == cdRTL ? 1 : 0;
  for (THtLineBlock* b = Last; b && EndsLineQuietly(*b); b = b->PreviousBlock()) {
    b->BidiLevel = paragraph;
    if (b == First) break;
  }
  for (THtLineBlock* b = First; b; b = b->NextBlock()) {
    if (b->IsText()) b->Bidi = (b->BidiLevel & 1) != 0 ? bdRTL : bdLTR;
    if (b == Last) break;
  }
}

namespace {

// The content blocks in the visual order of their levels, then each inline element's start marker
// (its left edges) before the leftmost piece of its content on the line and its end marker (its
// right edges) after the rightmost, outer elements around inner ones. Entries index Blocks.
std::vector<int32_t> VisualBlockOrder(const std::vector<THtLineBlock*>& Blocks) {
  const auto count = static_cast<int32_t>(Blocks.size());
  std::vector<int32_t> content;
  std::vector<uint8_t> levels;
  // Each element's start and end marker on the line: -1 before the line, count after it.
  std::vector<std::pair<int32_t, int32_t>> elements;
  std::vector<size_t> open;
  for (int32_t i = 0; i < count; ++i) {
    const THtLineBlock& b = *Blocks[static_cast<size_t>(i)];
    if (b.Flags.Contains(trfInlineStart)) {
      open.push_back(elements.size());
      elements.emplace_back(i, count);
    } else if (b.Flags.Contains(trfInlineEnd)) {
      if (!open.empty() && Blocks[static_cast<size_t>(elements[open.back()].first)]->E == b.E) {
        elements[open.back()].second = i;
        open.pop_back();
      } else {
        elements.emplace_back(-1, i);
      }
    } else {
      content.push_back(i);
      levels.push_back(b.BidiLevel);
    }
  }
  std::vector<int32_t> order;
  for (const int32_t i : VisualOrder(levels))
    order.push_back(content[static_cast<size_t>(i)]);
  const auto inside = [](int32_t Index, const std::pair<int32_t, int32_t>& E) {
    return Index > E.first && Index < E.second;
  };
  // Outer elements open first and close last.
  std::stable_sort(elements.begin(), elements.end(),
                   [](const auto& A, const auto& B) { return A.first < B.first; });
  for (const auto& e : elements) {
    if (e.first < 0) continue;
    auto at = std::find_if(order.begin(), order.end(), [&](int32_t i) { return inside(i, e); });
    // An element without content on the line stays after what precedes it in reading order.
    if (at == order.end())
      at = std::find_if(order.begin(), order.end(), [&](int32_t i) { return i > e.first; });
    order.insert(at, e.first);
  }
  std::stable_sort(elements.begin(), elements.end(),
                   [](const auto& A, const auto& B) { return A.second < B.second; });
  for (const auto& e : elements) {
    if (e.second >= count) continue;
    const auto last =
        std::find_if(order.rbegin(), order.rend(), [&](int32_t i) { return inside(i, e) || i == e.first; });
    order.insert(last == order.rend() ? order.begin() : last.base(), e.second);
  }
  return order;
}

}  // namespace

// Lays the in-flow blocks of the line side by side in visual order: from X rightwards on a
// left-to-right line, each block's Left its left edge; from X leftwards on a right-to-left one,
// each block's Left its right edge. Out-of-flow blocks keep their place.
void TFlow::OrderVisually(THtLineBlock* First, THtLineBlock* Last, float X, bool RTL) {
  const uint8_t paragraph = RTL ? 1 : 0;
  std::vector<THtLineBlock*> blocks;
  bool mixed = false;
  for (THtLineBlock* b = First; b; b = b->NextBlock()) {
    if (b->InFlow()) {
      blocks.push_back(b);
      mixed = mixed || (!b->IsInlineMarker() && b->BidiLevel != paragraph);
    }
    if (b == Last) break;
  }
  // At the paragraph's level throughout, reading order is the order the line was laid in.
  if (!mixed) return;
  const std::vector<int32_t> order = VisualBlockOrder(blocks);
  const auto place = [&](int32_t Index) {
    THtLineBlock& b = *blocks[static_cast<size_t>(Index)];
    b.Left = X;
    X += RTL ? -b.Width : b.Width;
  };
  if (RTL) {
    for (auto i = order.rbegin(); i != order.rend(); ++i)
      place(*i);
  } else {
    for (const int32_t i : order)
      place(i);
  }
}

}  // namespace vexo
