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
#include "vexo/view/text/selection.h"
#include "vexo/view/text/text_element.h"
#include "vexo/view/text/word.h"
#include "view/text/block_chars.h"
#include "view/text/word_walk.h"

namespace vexo {
namespace {

const THtTextRunFlags kNoWord{trfHidden, trfBlank, trfSpace, trfLineBreak};
const THtTextRunFlags kMarkers{trfInlineStart, trfInlineEnd};

bool Marks(const THtLineBlock& B) {
  return !(B.Flags * kMarkers).Empty();
}

bool Words(const THtLineBlock& B) {
  return B.IsText() && (B.Flags * kNoWord).Empty();
}

// What a block is to the word walks, read once per block: its flags and first character.
struct TWordBlock {
  bool Marker = false;
  bool Word = false;
  bool Letter = false;
  bool Ideograph = false;

  explicit TWordBlock(const THtLineBlock& B) {
    Marker = Marks(B);
    Word = Words(B);
    if (!Word || B.Start <= 0) return;
    const String& text = BlockElementText(B);
    Letter = IsLetterAt(text, B.Start);
    Ideograph = IsChinese(CharAt(text, B.Start));
  }

  // Counts as a word start: a word block, or a letter block with LettersOnly.
  bool Counts(bool LettersOnly) const { return LettersOnly ? Letter : Word; }
  // A word that starts at an ideograph block grows over inline markers only; any other over
  // markers and the blocks that count and are no ideographs.
  bool Extends(bool LettersOnly, bool FromIdeograph) const {
    return Marker || (!FromIdeograph && Counts(LettersOnly) && !Ideograph);
  }
};

// The document's selection, through the element of a block; null without one.
TDocSelection* SelectionOf(const THtLineBlock* B) {
  return B && B->E && B->E->Document ? B->E->Document->Selection.get() : nullptr;
}

}  // namespace

bool WordFrom(THtLineBlock* From, bool LettersOnly, TBlockStep Skip, TBlockStep Extend, THtWord& W) {
  THtLineBlock* B = From;
  while (B && !TWordBlock(*B).Counts(LettersOnly))
    B = (B->*Skip)();
  if (!B) return false;
  const bool ideograph = TWordBlock(*B).Ideograph;
  W.StartBlock = W.EndBlock = B;
  for (THtLineBlock* next = (B->*Extend)(); next; next = (next->*Extend)()) {
    const TWordBlock block(*next);
    if (!block.Extends(LettersOnly, ideograph)) break;
    if (!block.Marker) W.EndBlock = next;
  }
  return true;
}

const String& BlockElementText(const THtLineBlock& B) {
  // Text nodes are text elements: the only elements that answer IsText.
  if (B.IsText() && B.E->IsText()) return static_cast<const TTextElement*>(B.E)->Text();
  return B.E->Content();
}

Char CharAt(const String& s, int32_t Pos) {
  return Pos >= 1 && static_cast<size_t>(Pos) <= s.size() ? s[Pos - 1] : Char{0};
}

bool IsLetterAt(const String& s, int32_t Pos) {
  const Char c = CharAt(s, Pos);
  if (c < 0x80) return (c | 0x20) >= u'a' && (c | 0x20) <= u'z';
  const Char low = CharAt(s, Pos + 1);
  if (rtl::IsHighSurrogate(c) && rtl::IsLowSurrogate(low)) return u_isalpha(U16_GET_SUPPLEMENTARY(c, low));
  return IsLetter(c);
}

bool IsWordBlock(const THtLineBlock& B) {
  return Words(B);
}

bool IsLetterBlock(const THtLineBlock& B) {
  return IsWordBlock(B) && B.IsLetters();
}

bool IsInlineMarker(const THtLineBlock& B) {
  return Marks(B);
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

bool THtWord::InSelection() const {
  const TDocSelection* selection = SelectionOf(StartBlock);
  if (!selection || selection->Empty()) return false;
  for (const THtLineBlock* B = StartBlock; B; B = B->NextBlock()) {
    if (selection->InSelection(B->E)) return true;
    if (B == EndBlock) break;
  }
  return false;
}

void THtWord::Select() const {
  TDocSelection* selection = SelectionOf(StartBlock);
  if (!selection || !EndBlock) return;
  selection->SetStartElement(StartBlock->E);
  selection->StartPos = StartBlock->Start;
  selection->SetEndElement(EndBlock->E);
  selection->EndPos = EndBlock->LastChar() + 1;
}

bool THtLineBlock::GetWord(THtWord& W) {
  const TWordBlock self(*this);
  if (!self.Word) return false;
  W.StartBlock = W.EndBlock = this;
  while (W.StartBlock->PreviousBlock() &&
         TWordBlock(*W.StartBlock->PreviousBlock()).Extends(true, self.Ideograph))
    W.StartBlock = W.StartBlock->PreviousBlock();
  while (W.EndBlock->NextBlock() && TWordBlock(*W.EndBlock->NextBlock()).Extends(true, self.Ideograph))
    W.EndBlock = W.EndBlock->NextBlock();
  return true;
}

bool TElement::GetFirstWord(THtWord& W) {
  W = THtWord{};
  return GetNextSiblingWord(W, true);
}

bool TElement::GetNextSiblingWord(THtWord& W, bool LettersOnly) {
  if (!SelfFlow) return false;
  THtLineBlock* from =
      W.StartBlock ? (W.EndBlock ? W.EndBlock : W.StartBlock)->NextBlock() : SelfFlow->FirstBlock;
  return WordFrom(from, LettersOnly, &THtLineBlock::NextBlock, &THtLineBlock::NextBlock, W);
}

void TElement::ProcessSpellcheck() {
  Flags.Include(efSpellChecked);
  if (!Document || !Document->OnSpellCheck) return;
  THtWord W;
  // The words of this element's own flow: the document answers GetFirstWord for the whole
  // document, whose first flow would be asked about twice.
  for (bool found = TElement::GetFirstWord(W); found; found = GetNextSiblingWord(W, true)) {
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
