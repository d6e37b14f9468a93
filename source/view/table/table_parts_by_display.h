// Generic elements whose display makes them a table, a row or a cell.
#pragma once

namespace vexo {

class TElement;

// Each generic element below Top whose display is a table, a row or a cell is replaced in place by
// an element of that part's class, with the same tag, attributes and children, so that it lays out
// as that part; one shown as a table part that cannot be one becomes a block. True when any was
// replaced: the new elements still need their style.
bool GiveTablePartsTheirClass(TElement& Top);

}  // namespace vexo
