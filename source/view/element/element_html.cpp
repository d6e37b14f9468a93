// The HTML setters: the node layer's operation, keys for the new nodes, then the document marked
// for new layout and paint.
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "view/element/order_keys.h"

namespace vexo {

// An element outside any document has nothing to mark, so the setters can end with this call
// unconditionally.
void TElement::NoteLayoutChange() {
  if (!Document) return;
  Document->SetNeedRecalc(true);
  Document->NeedRepaint = true;
}

void TElement::SetInnerHTML(const String& Value) {
  FUserWidth = 0;
  FUserHeight = 0;
  // BuildSelfStyleSheet sets this flag again once the inline sheet has been rebuilt.
  Flags.Exclude(efSelfStyleProcessed);
  TStyledHTMLNode::SetInnerHTML(Value);
  // With no children left the range runs from 0 to -1 and is empty.
  KeyChildrenInPlace(*this, 0, GetCount() - 1);
  StyleChanged();
  NoteLayoutChange();
}

void TElement::SetOuterHTML(const String& Value) {
  FUserWidth = 0;
  FUserHeight = 0;
  Flags.Exclude(efSelfStyleProcessed);
  TStyledHTMLNode::SetOuterHTML(Value);
  KeyChildrenInPlace(*this, 0, GetCount() - 1);
  StyleChanged();
  NoteLayoutChange();
}

void TElement::SetInnerText(const String& Value) {
  TStyledHTMLNode::SetInnerText(Value);
  KeyChildrenInPlace(*this, 0, GetCount() - 1);
  NoteLayoutChange();
}

THtmlNode* TElement::AddHTML(const String& HTML) {
  // Taken before the append, so that only the new nodes get keys: with 3 children and 2 added, the
  // range is 3 to 4.
  const int32_t first = GetCount();
  THtmlNode* added = TStyledHTMLNode::AddHTML(HTML);
  KeyChildrenInPlace(*this, first, GetCount() - 1);
  if (Document) Document->RecalcStyles();
  return added;
}

}  // namespace vexo
