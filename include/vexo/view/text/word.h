// THtWord, a word as a run of adjacent line blocks of one flow, and the block tests the word walks
// share.
#pragma once

#include <cstdint>

#include "vexo/rtl/types.h"
#include "vexo/view/export.h"
#include "vexo/view/layout/forward.h"

namespace vexo {

// The blocks between StartBlock and EndBlock in chain order (NextBlock) are text pieces of the word
// and inline markers; both ends belong to the word. Neither is owned.
struct VEXO_VIEW_API THtWord {
  THtLineBlock* StartBlock = nullptr;
  THtLineBlock* EndBlock = nullptr;

  // The texts of the blocks from StartBlock through EndBlock, joined; a marker adds nothing.
  String Text() const;
  // The caret positions of the document before the word's first and last characters; 0 without
  // a word.
  int32_t AbsoluteStart() const;
  int32_t AbsoluteEnd() const;
  // The element of some block of the word is in the document's selection.
  bool InSelection() const;
  // The document's selection made the word: from StartBlock's start to after EndBlock's last
  // character.
  void Select() const;
};

// The characters double-click word selection stops at: line feed, carriage return, space,
// no-break space and the punctuation + - , . : ; / \ = [ ] ( ) ! ~ ` < > " ' | ? * and U+2026.
VEXO_VIEW_API bool IsWordDelimiter(Char c);
// Text that is none of hidden, blank, a space or a line break.
VEXO_VIEW_API bool IsWordBlock(const THtLineBlock& B);
// A word block that starts with a letter.
VEXO_VIEW_API bool IsLetterBlock(const THtLineBlock& B);
// The start or end marker of an inline element.
VEXO_VIEW_API bool IsInlineMarker(const THtLineBlock& B);
// A text block starting with an ideograph: the splitter cuts one block per ideograph, and each is a
// word of its own.
VEXO_VIEW_API bool IsIdeographBlock(const THtLineBlock& B);

}  // namespace vexo
