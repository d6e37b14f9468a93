// Walking a function's arguments on a value cursor: the function token is followed by its own "("
// token, and arguments may hold functions of their own.
#pragma once

#include "vexo/style/css/css_token_sequence.h"

namespace vexo {

// From a function token to the ")" that closes it, nested parentheses included; false when the
// value ends first (the cursor is then past the end).
inline bool CSSSkipFunction(TCSSTokenSequence& TS) {
  int32_t depth = 0;
  while (TS.Next()) {
    if (TS.T->CType == ctOpenPar) {
      ++depth;
    } else if (TS.T->CType == ctClosePar && --depth <= 0) {
      return true;
    }
  }
  return false;
}

// From a function token past its "(" to the first argument; false when the value ends first.
inline bool CSSEnterFunction(TCSSTokenSequence& TS) {
  if (!TS.Next()) return false;
  if (TS.T->CType == ctOpenPar) return TS.Next();
  return true;
}

inline bool CSSIsLength(const TCSSToken& T) {
  return T.CType == ctNumber || T.CType == ctPercentage || T.CType == ctDimension;
}

}  // namespace vexo
