// Which pages a running element shows on, and whether a page is the first its painting fell on.
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"

namespace vexo {

bool TElement::CheckPage() {
  const int32_t selector = Style() ? Style()->Page : 0;
  const int32_t page = Document ? Document->Page + 1 : 1;
  if (selector == 0 || selector == page) return true;
  switch (selector) {
    case kPageLast:
      return Document && Document->Flags.Contains(efCompletelyDrawn);
    case kPageAllButLast:
      return !Document || !Document->Flags.Contains(efCompletelyDrawn);
    case kPageOdd:
      return page % 2 != 0;
    case kPageEven:
      return page % 2 == 0;
    default:
      // From page -selector on.
      return selector < 0 && page >= -static_cast<int64_t>(selector);
  }
}

bool TElement::IsFirstPage() {
  return !Document || !Document->Paged || StartPage == -1 || StartPage >= Document->Page;
}

}  // namespace vexo
