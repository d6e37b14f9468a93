// The walk that finds the next word along a chain of line blocks, shared by the words of one flow
// and the words of a whole document in reading order.
#pragma once

#include "vexo/view/layout/line_block.h"
#include "vexo/view/text/word.h"

namespace vexo {

// A step from a block to the one after it: along one flow's chain, or in reading order.
using TBlockStep = THtLineBlock* (THtLineBlock::*)() const;

// The word that starts at the first block from From on (From included, moving by Skip) that is a
// word block, or a letter block with LettersOnly. Its end grows by Extend over such blocks and
// inline markers (only over markers after an ideograph, which is a word by itself) and stops before
// trailing markers. False, with W unchanged, when no word starts.
bool WordFrom(THtLineBlock* From, bool LettersOnly, TBlockStep Skip, TBlockStep Extend, THtWord& W);

}  // namespace vexo
