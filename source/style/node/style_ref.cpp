#include "vexo/style/node/style_ref.h"

#include "vexo/style/node/styled_html_node.h"

namespace vexo {

TStyleRef::TStyleRef(const TStyledHTMLNode& Node) : fParent(Node.fParent) {}

// A chain of borrowing holders (text inside text) is followed in a loop, not by recursion.
TBaseElementStyle* TStyleRef::BorrowedStyle() const {
  const TStyleRef* holder = this;
  while (holder && holder->fBorrowed)
    holder = holder->ParentHolder();
  return holder ? holder->fOwned.get() : nullptr;
}

void TStyleRef::reset(TBaseElementStyle* Value) {
  fOwned.reset(Value);
  fBorrowed = false;
}

void TStyleRef::BorrowParent() {
  fOwned.reset();
  fBorrowed = true;
}

const TStyleRef* TStyleRef::ParentHolder() const {
  const THtNode* parent = fParent;
  if (parent != fCachedParent) {
    const auto* styled = dynamic_cast<const TStyledHTMLNode*>(parent);
    fCachedHolder = styled ? &styled->fStyle : nullptr;
    fCachedParent = parent;
  }
  return fCachedHolder;
}

}  // namespace vexo
