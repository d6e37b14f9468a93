// The blocks that brackets open in CSS text. Each "(", "[" or "{" is closed by its own closer
// alone: any other closer inside it is a plain token, so a stray "}" inside brackets ends no rule.
#pragma once

#include <vector>

#include "vexo/style/css/css_token.h"

namespace vexo {

class TCSSBlockNesting {
 public:
  // Takes in the next token's kind.
  void Step(TCSSTokenType Kind) {
    if (!fClosers.empty() && Kind == fClosers.back()) {
      fClosers.pop_back();
      return;
    }
    if (Kind == ctOpenPar) fClosers.push_back(ctClosePar);
    if (Kind == ctOpenBr) fClosers.push_back(ctCloseBr);
    if (Kind == ctBlockStart) fClosers.push_back(ctBlockEnd);
  }
  bool Inside() const { return !fClosers.empty(); }

 private:
  std::vector<TCSSTokenType> fClosers;
};

}  // namespace vexo
