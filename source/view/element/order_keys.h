// Order keys: every element's Index grows in document order, so comparing two keys tells which
// element comes first. One unit is kKeyUnit; RecalcIndexes gives whole units, insertions key the
// inserted nodes in place, between their neighbours.
#pragma once

#include <cstdint>

#include "vexo/view/element/element.h"

namespace vexo {

inline constexpr int64_t kKeyUnit = 10000;

// Keys the subtrees of Parent's children First..Last, in pre-order, spread evenly between the key
// P of the element before child First and the key N of the first element after child Last's
// subtree (P plus whole units when nothing follows). Without room for them the whole tree is
// renumbered.
void KeyChildrenInPlace(TElement& Parent, int32_t First, int32_t Last);

// Span * I / Parts rounded half to even, without overflow.
int64_t KeyShare(int64_t Span, int64_t I, int64_t Parts);

}  // namespace vexo
