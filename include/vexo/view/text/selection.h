// TDocSelection: the document's selection, from a start element and position to an end element and
// position. The end may come before the start in document order. When both ends lie in table cells
// the selection switches to a cell mode whose ends are the cells.
#pragma once

#include <cstdint>

#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"
#include "vexo/view/document/forward.h"
#include "vexo/view/element/forward.h"
#include "vexo/view/export.h"
#include "vexo/view/table/forward.h"

namespace vexo {

class VEXO_VIEW_API TDocSelection : public rtl::TObject {
 public:
  explicit TDocSelection(THtDocument* ADocument) : fDocument(ADocument) {}
  TDocSelection(const TDocSelection&) = delete;
  TDocSelection& operator=(const TDocSelection&) = delete;

  THtDocument* Document() const { return fDocument; }
  // Where the selection began and where it was extended to; not owned. Setting either end
  // re-evaluates cell mode.
  TElement* StartElement() const { return fStartElement; }
  void SetStartElement(TElement* Value);
  TElement* EndElement() const { return fEndElement; }
  void SetEndElement(TElement* Value);
  // The ends are table cells; both of one table.
  bool CellMode() const { return fCellMode; }
  bool SingleTable() const { return fSingleTable; }

  // ---- Tests (selection.cpp).
  // No start or no end, or both at the same place; one cell at both ends of a single-table cell
  // selection is not empty.
  bool Empty() const;
  // The end comes before the start; never when empty.
  bool Inverted() const;
  bool InSelection(TElement* E) const;
  // E is selected or one of the ends lies inside it.
  bool PartiallyInSelection(TElement* E) const;
  // All of E's content is selected.
  bool FullSelected(TElement* E) const;
  // Whether the document point (x, y) is on one of the touch handles, and in Left which one.
  bool AtPoint(float x, float y, bool& Left) const;
  bool GetAllSelected() const;
  bool AllSelected() const { return GetAllSelected(); }

  // ---- Ends (selection.cpp). The earlier and the later end in document order.
  TElement* RealStartElement() const { return Inverted() ? fEndElement : fStartElement; }
  TElement* RealEndElement() const { return Inverted() ? fStartElement : fEndElement; }
  int32_t RealStartPos() const { return Inverted() ? EndPos : StartPos; }
  int32_t RealEndPos() const { return Inverted() ? StartPos : EndPos; }
  // The later end, or the line element before it when nothing of a text end is selected.
  TElement* LastSelected() const;
  // The innermost element holding both ends; the document when none does.
  TElement* TopElement() const;
  int32_t SelectedFontCount() const;
  // The visible characters covered.
  int32_t VisibleLength() const;

  // ---- Changes (selection.cpp).
  // Both ends null, both positions 0, cell mode off; a selection that was not empty asks for a
  // repaint.
  void Clear();
  // Swaps the two ends with their positions.
  void Invert();
  void SelectAll();
  // Moves the ends off elements a caret cannot stand in.
  void ShrinktoText();
  // The selected text: the document's GetSelectedText.
  String GetText() const;
  String Text() const { return GetText(); }
  // Replaces the selected characters when both ends lie in one text element; else nothing. True
  // when it replaced them. ARefresh lays the document out again; without it the element's text is
  // prepared at once, so that edits in a row search and replace the new text, and the caller
  // refreshes the document once they are done.
  bool SetText(const String& s, bool ARefresh);
  bool SetText(const String& s) { return SetText(s, true); }

  // ---- Cells (selection_cells.cpp).
  bool IsTopSelectedCell(TElement* E) const;
  TTableCell* FirstCell() const;
  TTableCell* LastCell() const;
  // Single-table cell mode only: the table, its selected rows and columns; else null and 0.
  TTableElement* SelectedTable() const;
  int32_t SelectedRows() const;
  int32_t SelectedCols() const;

  // ---- Absolute caret positions across re-parsing (selection_positions.cpp).
  int32_t GetAbsoluteStart() const;
  int32_t GetAbsoluteEnd() const;
  int32_t AbsoluteStart() const { return GetAbsoluteStart(); }
  int32_t AbsoluteEnd() const { return GetAbsoluteEnd(); }
  void SetAbsoluteStart(int32_t a);
  void SetAbsoluteEnd(int32_t a);
  void SaveSelection();
  void RestoreSelection();

  int32_t StartPos = 0;
  int32_t EndPos = 0;
  // Where the touch handles were last drawn, in document coordinates.
  rtl::TPointF LeftPoint;
  rtl::TPointF RightPoint;

 private:
  // Cell mode from the ends, after every change of an end element.
  void UpdateSelection();
  // The neighbour of the end's cell is wholly selected.
  bool NeighbourCellSelected(const TTableCell& Cell) const;
  bool InCellRange(TElement* E) const;

  THtDocument* fDocument;  // not owned
  TElement* fStartElement = nullptr;
  TElement* fEndElement = nullptr;
  bool fCellMode = false;
  bool fSingleTable = false;
  int32_t fSavedStart = -1;
  int32_t fSavedEnd = -1;
};

}  // namespace vexo
