// TDocSelection: the document's selection, from a start element and position to an end element and
// position. The end may come before the start in document order.
#pragma once

#include <cstdint>

#include "vexo/rtl/object.h"
#include "vexo/view/document/forward.h"
#include "vexo/view/element/forward.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API TDocSelection : public rtl::TObject {
 public:
  explicit TDocSelection(THtDocument* ADocument) : fDocument(ADocument) {}
  TDocSelection(const TDocSelection&) = delete;
  TDocSelection& operator=(const TDocSelection&) = delete;

  THtDocument* Document() const { return fDocument; }
  // Where the selection began and where it was extended to; not owned.
  TElement* StartElement() const { return fStartElement; }
  void SetStartElement(TElement* Value) { fStartElement = Value; }
  TElement* EndElement() const { return fEndElement; }
  void SetEndElement(TElement* Value) { fEndElement = Value; }

  // Both ends null, both positions 0; a selection that was not empty asks for a repaint.
  void Clear();
  // No start or no end, or both at the same place.
  bool Empty() const;
  // The end comes before the start; never when empty.
  bool Inverted() const;
  // Swaps the two ends with their positions.
  void Invert();
  // Whether the document point (x, y) is on one of the touch handles, and in Left which one. None
  // are shown yet.
  bool AtPoint(int32_t x, int32_t y, bool& Left) const { return false; }
  // E lies wholly inside the selection. Never, until the selection covers ranges.
  bool FullSelected(const TElement* /*E*/) const { return false; }

  int32_t StartPos = 0;
  int32_t EndPos = 0;

 private:
  THtDocument* fDocument;  // not owned
  TElement* fStartElement = nullptr;
  TElement* fEndElement = nullptr;
};

}  // namespace vexo
