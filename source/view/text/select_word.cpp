// Double-click word selection: from a character of a text block back and forth to the nearest
// word delimiters, continuing into the text blocks beside it on the same line.
//
// Scripts written without spaces (line-break class SA: Thai, Lao, Khmer, Myanmar) have no
// delimiter inside a run, so there the searches also end at a word boundary that ICU's word break
// iterator (root locale, over the block's text alone) finds between two such characters.
// Ideograph blocks are words by themselves: the searches never continue into or out of one.
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/text/selection.h"
#include "vexo/view/text/word.h"
#include "view/text/block_chars.h"

namespace vexo {
namespace {

constexpr std::u16string_view kWordDelimiters = u"\n\r \u00A0+-,.:;/\\=[]()!~`<>\"'|?\u2026*";

bool IsSpaceOrNoBreakSpace(Char c) {
  return c == u' ' || c == 0xA0;
}

bool IsComplexContext(UChar32 c) {
  return u_getIntPropertyValue(c, UCHAR_LINE_BREAK) == U_LB_COMPLEX_CONTEXT;
}

// The positions (of the element's text) inside a block where ICU's word break iterator puts a
// boundary between two characters of line-break class SA; none for a block without them.
class TComplexBoundaries {
 public:
  explicit TComplexBoundaries(const THtLineBlock& B) {
    const String& text = BlockElementText(B);
    if (B.Start < 1 || static_cast<size_t>(B.Start) > text.size()) return;
    const std::u16string_view block = std::u16string_view(text).substr(B.Start - 1, B.Count);
    if (std::ranges::none_of(block, [](Char c) { return IsComplexContext(c); })) return;
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UBreakIterator, decltype(&ubrk_close)> words(
        ubrk_open(UBRK_WORD, "", block.data(), static_cast<int32_t>(block.size()), &status), &ubrk_close);
    if (U_FAILURE(status)) return;
    const int32_t length = static_cast<int32_t>(block.size());
    for (int32_t k = ubrk_next(words.get()); k != UBRK_DONE && k < length; k = ubrk_next(words.get())) {
      UChar32 before = 0, after = 0;
      int32_t i = k;
      U16_PREV(block.data(), 0, i, before);
      i = k;
      U16_NEXT(block.data(), i, length, after);
      if (IsComplexContext(before) && IsComplexContext(after)) fPositions.push_back(B.Start + k);
    }
  }

  // A boundary lies between the characters at Pos - 1 and Pos.
  bool Before(int32_t Pos) const { return std::ranges::binary_search(fPositions, Pos); }

 private:
  std::vector<int32_t> fPositions;
};

// Where the word holding Pos starts inside B: after the last delimiter at or before Pos, or at an
// SA boundary; none when the word reaches back to B's first character.
std::optional<int32_t> WordStartIn(const THtLineBlock& B, int32_t Pos) {
  const String& text = BlockElementText(B);
  const TComplexBoundaries boundaries(B);
  for (int32_t i = std::min(Pos, B.LastChar()); i >= B.Start; --i) {
    if (IsWordDelimiter(CharAt(text, i))) return i + 1;
    if (i > B.Start && boundaries.Before(i)) return i;
  }
  return std::nullopt;
}

// Where the word holding Pos ends inside B: at the first delimiter at or after Pos, or at an SA
// boundary; none when the word reaches on past B's last character.
std::optional<int32_t> WordEndIn(const THtLineBlock& B, int32_t Pos) {
  const String& text = BlockElementText(B);
  const TComplexBoundaries boundaries(B);
  for (int32_t i = std::max(Pos, B.Start); i <= B.LastChar(); ++i) {
    if (IsWordDelimiter(CharAt(text, i))) return i;
    if (i < B.LastChar() && boundaries.Before(i + 1)) return i + 1;
  }
  return std::nullopt;
}

// The word goes on from B into Neighbour: a text block on the same line that is no line break,
// with no ideograph on either side.
bool WordContinues(const THtLineBlock& B, const THtLineBlock* Neighbour) {
  return Neighbour && Neighbour->IsText() && !Neighbour->IsLineBreak() && Neighbour->SameLine(B) &&
         !IsIdeographBlock(B) && !IsIdeographBlock(*Neighbour);
}

void SetStart(TDocSelection& Selection, TElement* E, int32_t Pos) {
  Selection.SetStartElement(E);
  Selection.StartPos = Pos;
}

void SetEnd(TDocSelection& Selection, TElement* E, int32_t Pos) {
  Selection.SetEndElement(E);
  Selection.EndPos = Pos;
}

void SearchStart(THtLineBlock* B, int32_t Pos, TDocSelection& Selection) {
  for (;;) {
    if (const std::optional<int32_t> start = WordStartIn(*B, Pos)) return SetStart(Selection, B->E, *start);
    THtLineBlock* previous = B->PreviousBlock();
    if (!WordContinues(*B, previous)) return SetStart(Selection, B->E, B->Start);
    B = previous;
    Pos = previous->LastChar();
  }
}

void SearchEnd(THtLineBlock* B, int32_t Pos, TDocSelection& Selection) {
  for (;;) {
    if (const std::optional<int32_t> end = WordEndIn(*B, Pos)) return SetEnd(Selection, B->E, *end);
    THtLineBlock* next = B->NextBlock();
    if (!WordContinues(*B, next)) return SetEnd(Selection, B->E, B->LastChar() + 1);
    B = next;
    Pos = next->Start;
  }
}

bool Holds(const THtLineBlock& B, int32_t CharPos) {
  return B.Count > 0 && B.LastChar() >= CharPos;
}

// The word cannot reach back before CharPos: a space before it, or the block starts a line or its
// container's content.
bool StartsAtPosition(const THtLineBlock& B, int32_t CharPos) {
  if (IsSpaceOrNoBreakSpace(CharAt(BlockElementText(B), CharPos - 1))) return true;
  if (CharPos != B.Start) return false;
  const THtLineBlock* previous = B.PreviousBlock();
  return !previous || previous->IsLineBreak() || !previous->SameBlock(B);
}

}  // namespace

bool IsWordDelimiter(Char c) {
  return kWordDelimiters.find(c) != std::u16string_view::npos;
}

void THtLineBlock::SelectWordAt(int32_t CharPos, bool Left, bool Right) {
  TDocSelection* selection = E->Document ? E->Document->Selection.get() : nullptr;
  if (!selection) return;
  const bool both = Left && Right;
  THtLineBlock* B = this;
  while (!Holds(*B, CharPos)) {
    THtLineBlock* next = B->NextBlock();
    if (!both || !next || !next->SameBlock(*B) || next->IsLineBreak()) return;
    B = next;
  }
  if (both) {
    if (IsSpaceOrNoBreakSpace(CharAt(BlockElementText(*B), CharPos))) return;
    // The word starts at CharPos itself; the start is set there so that no start of an earlier
    // selection is left standing.
    if (StartsAtPosition(*B, CharPos)) {
      SetStart(*selection, B->E, CharPos);
      Left = false;
    }
  }
  if (Left) SearchStart(B, CharPos, *selection);
  if (Right) SearchEnd(B, CharPos, *selection);
}

}  // namespace vexo
