/*
 * Converts the selection's ends to offsets counted through the whole document and back, so that
 * SaveSelection can keep a selection as two integers and RestoreSelection can find it again. The
 * setters walk the elements in document order, taking each one's AbsolutePositionDelta off the
 * offset until the rest falls within an element.
 */
#include <algorithm>

#include "selection_order.h"
#include "vexo/view/document/document.h"
#include "vexo/view/text/selection.h"

namespace vexo {

using namespace selection_order;

// The start leaves out the collapsed white space before a text's first visible character; the end
// keeps it. Restoring is exact while text elements have no such leading white space.
int32_t TDocSelection::GetAbsoluteStart() const {
  if (Empty()) return 0;
  TElement* first = RealStartElement();
  int32_t position = first->AbsoluteLinePosition() + RealStartPos();
  // A first visible character of 3 takes off 2; the max keeps a 0 from adding 1.
  if (first->IsText()) position -= std::max(1, FirstCharOf(first)) - 1;
  return position;
}

int32_t TDocSelection::GetAbsoluteEnd() const {
  if (Empty()) return 0;
  return RealEndElement()->AbsoluteLinePosition() + RealEndPos();
}

void TDocSelection::SetAbsoluteStart(int32_t a) {
  for (TElement* E = fDocument->NextElement(); E; E = E->NextElement()) {
    const int32_t d = E->AbsolutePositionDelta();
    if (a - d < 0 || (!fCellMode && a == d)) {
      SetStartElement(E);
      StartPos = E->IsText() ? std::max(a, FirstCharOf(E)) : a;
      return;
    }
    a -= d;
  }
}

void TDocSelection::SetAbsoluteEnd(int32_t a) {
  TElement* last = nullptr;
  for (TElement* E = fDocument->NextElement(); E; E = E->NextElement()) {
    const int32_t d = E->AbsolutePositionDelta();
    // An end may stand one past the last character: with d = 5 and a = 6 it stays here as EndPos
    // 6.
    if (a - d < 0 || (!fCellMode && a - d <= 1)) {
      SetEndElement(E);
      EndPos = a;
      return;
    }
    a -= d;
    last = E;
  }
  if (!last) return;
  SetEndElement(last);
  EndPos = last->LastChar();
}

void TDocSelection::SaveSelection() {
  fSavedStart = Empty() ? -1 : GetAbsoluteStart();
  fSavedEnd = Empty() ? -1 : GetAbsoluteEnd();
}

void TDocSelection::RestoreSelection() {
  if (fSavedStart < 0) return Clear();
  // The setters read fCellMode, so it is reset before they run.
  fCellMode = false;
  fSingleTable = false;
  SetAbsoluteStart(fSavedStart);
  SetAbsoluteEnd(fSavedEnd);
}

}  // namespace vexo
