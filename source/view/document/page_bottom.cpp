// Where the current page's content ends, in document coordinates.
#include "vexo/view/document/document.h"

namespace vexo {

float THtDocument::PageBottom() const {
  const rtl::TRectF inner = InnerRect();
  if (!Paged) return inner.Bottom - FDocOffsetY;
  return PageHeightPixels - FDocOffsetY - static_cast<float>(PageMargins[2]) -
         static_cast<float>(PageMargins[0]) - (OuterRect.Bottom - inner.Bottom);
}

}  // namespace vexo
