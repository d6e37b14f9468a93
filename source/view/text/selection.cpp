#include "vexo/view/text/selection.h"

#include <utility>

#include "vexo/view/document/document.h"

namespace vexo {

void TDocSelection::Clear() {
  if (!Empty()) {
    fDocument->NeedRepaint = true;
    fDocument->fCacheReady = false;
  }
  fStartElement = nullptr;
  fEndElement = nullptr;
  StartPos = 0;
  EndPos = 0;
}

bool TDocSelection::Empty() const {
  return !fStartElement || !fEndElement || (fStartElement == fEndElement && StartPos == EndPos);
}

bool TDocSelection::Inverted() const {
  if (Empty()) return false;
  if (fStartElement == fEndElement) return EndPos < StartPos;
  return fEndElement->Index < fStartElement->Index;
}

void TDocSelection::Invert() {
  std::swap(fStartElement, fEndElement);
  std::swap(StartPos, EndPos);
}

}  // namespace vexo
