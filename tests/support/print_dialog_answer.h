// The host's answer to the print dialog, as the printing tests give it.
#pragma once

#include <cstdint>

#include "vexo/vcl/printers.h"

namespace vexo::tests {

// Dialog, when shown, prints the pages From..To; ShownMax (when given) gets the last page offered.
inline void AnswerPageRange(vcl::TPrintDialog& Dialog, int32_t From, int32_t To,
                            int32_t* ShownMax = nullptr) {
  Dialog.OnExecute = [From, To, ShownMax](vcl::TPrintDialog& D) {
    if (ShownMax) *ShownMax = D.MaxPage();
    D.SetPrintRange(vcl::prPageNums);
    D.SetFromPage(From);
    D.SetToPage(To);
    return true;
  };
}

}  // namespace vexo::tests
