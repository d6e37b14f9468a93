// Words as runs of adjacent line blocks of one flow: the word around a block, the words of an
// element's own flow in order, and the spell-check pass that marks the rejected ones.
//
// Ideographs: the splitter cuts one block per ideograph, and each is a word by itself; a walk
// never joins it to a neighbouring letter block (dictionary grouping of ideographs is not used).
#include <unicode/uchar.h>

#include "vexo/core/base/char_classes.h"
#include "vexo/rtl/characters.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/text/text_element.h"
#include "vexo/view/text/word.h"
#include "view/text/block_chars.h"

namespace vexo {
namespace {

// What a word that starts at an ideograph block or at a letter block may grow over besides
// inline markers: nothing, or the blocks that pass Test and are no ideographs.
template <class TTest>
bool Extends(const THtLineBlock& B, bool Ideograph, TTest&& Test) {
  if (IsInlineMarker(B)) return true;
  return !Ideograph && Test(B) && !IsIdeographBlock(B);
}

}  // namespace

const String& BlockElementText(const THtLineBlock& B) {
  if (const auto* text = dynamic_cast<const TTextElement*>(B.E)) return text->Text();
  return B.E->Content();
}

Char CharAt(const String& s, int32_t Pos) {
  return Pos >= 1 && static_cast<size_t>(Pos) <= s.size() ? s[Pos - 1] : Char{0};
}

bool IsLetterAt(const String& s, int32_t Pos) {
  const Char c = CharAt(s, Pos);
  const Char low = CharAt(s, Pos + 1);
  if (rtl::IsHighSurrogate(c) && rtl::IsLowSurrogate(low)) return u_isalpha(U16_GET_SUPPLEMENTARY(c, low));
  return IsLetter(c);
}

bool IsWordBlock(const THtLineBlock& B) {
  static const THtTextRunFlags kNoWord{trfHidden, trfBlank, trfSpace, trfLineBreak};
  return B.IsText() && (B.Flags * kNoWord).Empty();
}

bool IsLetterBlock(const THtLineBlock& B) {
  return IsWordBlock(B) && B.IsLetters();
}

bool IsInlineMarker(const THtLineBlock& B) {
  return B.Flags.Contains(trfInlineStart) || B.Flags.Contains(trfInlineEnd);
}

bool IsIdeographBlock(const THtLineBlock& B) {
  return B.IsText() && IsChinese(CharAt(BlockElementText(B), B.Start));
}

String THtWord::Text() const {
  String text;
  for (const THtLineBlock* B = StartBlock; B; B = B->NextBlock()) {
    text += B->Text();
    if (B == EndBlock) break;
  }
  return text;
}

int32_t THtWord::AbsoluteStart() const {
  return StartBlock ? StartBlock->E->AbsoluteLinePosition() + StartBlock->Start : 0;
}

int32_t THtWord::AbsoluteEnd() const {
  return EndBlock ? EndBlock->E->AbsoluteLinePosition() + EndBlock->LastChar() : 0;
}

bool THtLineBlock::GetWord(THtWord& W) {
  if (!IsWordBlock(*this)) return false;
  const bool ideograph = IsIdeographBlock(*this);
  W.StartBlock = this;
  while (W.StartBlock->PreviousBlock() && Extends(*W.StartBlock->PreviousBlock(), ideograph, IsLetterBlock))
    W.StartBlock = W.StartBlock->PreviousBlock();
  W.EndBlock = this;
  while (W.EndBlock->NextBlock() && Extends(*W.EndBlock->NextBlock(), ideograph, IsLetterBlock))
    W.EndBlock = W.EndBlock->NextBlock();
  return true;
}

bool TElement::GetFirstWord(THtWord& W) {
  W = THtWord{};
  return GetNextSiblingWord(W, true);
}

bool TElement::GetNextSiblingWord(THtWord& W, bool LettersOnly) {
  if (!SelfFlow) return false;
  const auto counts = LettersOnly ? IsLetterBlock : IsWordBlock;
  THtLineBlock* B =
      W.StartBlock ? (W.EndBlock ? W.EndBlock : W.StartBlock)->NextBlock() : SelfFlow->FirstBlock;
  while (B && !counts(*B))
    B = B->NextBlock();
  if (!B) return false;
  const bool ideograph = IsIdeographBlock(*B);
  W.StartBlock = W.EndBlock = B;
  while (W.EndBlock->NextBlock() && Extends(*W.EndBlock->NextBlock(), ideograph, counts))
    W.EndBlock = W.EndBlock->NextBlock();
  while (IsInlineMarker(*W.EndBlock))
    W.EndBlock = W.EndBlock->PreviousBlock();
  return true;
}

void TElement::ProcessSpellcheck() {
  Flags.Include(efSpellChecked);
  if (!Document || !Document->OnSpellCheck) return;
  THtWord W;
  for (bool found = GetFirstWord(W); found; found = GetNextSiblingWord(W, true)) {
    const String text = W.Text();
    // Words of digits or punctuation are never asked about.
    if (!IsLetterAt(text, 1) || Document->OnSpellCheck(W.StartBlock->E, text)) continue;
    for (THtLineBlock* B = W.StartBlock; B; B = B->NextBlock()) {
      if (B->IsText()) B->Flags.Include(trfSpellIncorrect);
      if (B == W.EndBlock) break;
    }
  }
}

}  // namespace vexo
