// The quote marks of generated content, which depend on every quote before them in the document.
#pragma once

#include "vexo/view/element/forward.h"

namespace vexo {

// Shows the quote marks of every ::before and ::after below Root in document order (a host's
// ::before, its children, then its ::after), counting the nesting depth from 0. Elements that
// display nothing take no part.
void ResolveGeneratedQuotes(TElement& Root);

}  // namespace vexo
