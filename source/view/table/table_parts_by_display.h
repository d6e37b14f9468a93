// Generic elements whose display makes them a table, a row or a cell.
#pragma once

namespace vexo {

class TElement;

// Each generic element below Top whose display is a table, a row or a cell is replaced in place by
// an element of that part's class, with the same tag, attributes and children, so that it lays out
// as that part; one shown as a table part that cannot be one becomes a block. True when any was
// replaced: the new elements still need their style.
bool GiveTablePartsTheirClass(TElement& Top);

// Table parts of generic elements that stand where their part cannot, and content in a generic
// table, row group or row that is none of its parts, get the boxes they miss around them: stray
// rows, row groups and cells a table, a row's other content a cell, a table's or row group's
// other content a row. Blank text between parts is dropped. True when any box was made: the new
// boxes still need their style.
bool WrapMisparentedTableParts(TElement& Top);

// A caption by its tag or its declared display; it lays out as a block.
bool IsTableCaption(const TElement& E);

}  // namespace vexo
