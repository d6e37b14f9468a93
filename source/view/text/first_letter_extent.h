// Where a text's first letter lies: the characters a ::first-letter element shows.
#pragma once

#include <cstddef>
#include <string_view>

namespace vexo {

// 0-based [Start, End) of the node text; empty (Start == End) when the text holds no letter.
struct TFirstLetterExtent {
  size_t Start = 0;
  size_t End = 0;

  bool Empty() const { return Start == End; }
};

// The leading white space is passed over; the letter is the first character that is neither
// white space nor punctuation, with its combining marks, and with the punctuation right before
// and right after it.
TFirstLetterExtent FirstLetterExtent(std::u16string_view Text);

}  // namespace vexo
