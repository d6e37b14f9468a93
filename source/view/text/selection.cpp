#include "vexo/view/text/selection.h"

namespace vexo {

void TDocSelection::Clear() {
  fStartElement = nullptr;
  fEndElement = nullptr;
  StartPos = 0;
  EndPos = 0;
}

bool TDocSelection::Empty() const {
  return !fStartElement || !fEndElement || (fStartElement == fEndElement && StartPos == EndPos);
}

}  // namespace vexo
