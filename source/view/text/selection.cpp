/*
 * Keeps a document's selection as two ends, each an element with a position, and answers which
 * elements lie between them, how much text they show and whether a point is near either end.
 * Positions count from 1 and the end position is exclusive, so equal ends select nothing. The ends
 * stay as they were set, so the end may precede the start in the document; range queries therefore
 * read them through the RealStart and RealEnd accessors and compare elements by Index. A cell
 * selection within a single table is answered by cell range instead.
 */
#include "vexo/view/text/selection.h"

#include <cmath>
#include <set>
#include <utility>

#include "selection_order.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view/document/document.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/surface/surface.h"
#include "vexo/view/table/table_element.h"

namespace vexo {

using namespace selection_order;

namespace {

// The tags an editor's whole-element formatting looks through to the text they hold alone.
bool IsClimbTag(const String& Tag) {
  return Tag == u"b" || Tag == u"i" || Tag == u"u" || Tag == u"s" || Tag == u"span" || Tag == u"li" ||
         Tag == u"a";
}

// Adds the tags that count when they are the text's own parent but that the climb in FullSelected
// does not pass through.
bool IsWholeElementTag(const String& Tag) {
  return IsClimbTag(Tag) || Tag == u"p" || Tag == u"blockquote" || Tag == u"div";
}

int32_t LastCharOf(TElement* E) {
  return E->LastChar();
}

// The first non-empty child of its parent.
bool FirstNonEmpty(const TElement& E) {
  return E.PreviousNonEmptySibling() == nullptr;
}

// The handle tolerance in document pixels: 50 at 100 %, smaller when zoomed in.
int32_t HandleTolerance(float Scale) {
  // Written as a negated comparison so that NaN also falls back to 1. A scale of 4 gives 50 / 2 =
  // 25, a scale of 0.25 gives 100.
  if (!(Scale > 0) || !std::isfinite(Scale)) Scale = 1;
  return rtl::SaturatedRound(50 / std::sqrt(static_cast<double>(Scale)));
}

}  // namespace

void TDocSelection::SetStartElement(TElement* Value) {
  fStartElement = Value;
  UpdateSelection();
}

void TDocSelection::SetEndElement(TElement* Value) {
  fEndElement = Value;
  UpdateSelection();
}

bool TDocSelection::Empty() const {
  if (!fStartElement || !fEndElement) return true;
  // One selected cell has both ends on the same element, possibly at the same position, and still
  // counts as a selection.
  if (fCellMode && fSingleTable) return false;
  return fStartElement == fEndElement && StartPos == EndPos;
}

bool TDocSelection::Inverted() const {
  if (Empty()) return false;
  if (fStartElement == fEndElement) return EndPos < StartPos;
  return fEndElement->Index < fStartElement->Index;
}

bool TDocSelection::InSelection(TElement* E) const {
  if (Empty() || !E) return false;
  if (fCellMode && fSingleTable) return InCellRange(E);
  TElement* first = RealStartElement();
  TElement* last = RealEndElement();
  if (E->Index < first->Index) return false;
  // A selection starting after an image or control leaves it out.
  if (E == first && E->IsReplacedElement() && RealStartPos() == 1) return false;
  if (E->Index <= last->Index) return E != last || !E->IsText() || RealEndPos() >= FirstCharOf(E);
  // The contents of the last cell have a higher Index than the cell itself, so the range test
  // above misses them.
  return fCellMode && Inside(E, *last);
}

bool TDocSelection::PartiallyInSelection(TElement* E) const {
  if (Empty() || !E) return false;
  const bool selected = InSelection(E);
  if (selected || E->IsText()) return selected;
  if (fCellMode) {
    const TElement* table = E->Tag() == u"table" ? E
                            : E->Tag() == u"col" ? static_cast<TElement*>(E->UpTo(u"table"))
                                                 : nullptr;
    const auto* startCell = dynamic_cast<const TTableCell*>(fStartElement);
    const auto* endCell = dynamic_cast<const TTableCell*>(fEndElement);
    if (table && ((startCell && startCell->Table() == table) || (endCell && endCell->Table() == table)))
      return true;
  }
  // An element that holds an end may begin before the selection and so fail InSelection: a div
  // around two paragraphs, with the selection starting in the second, is caught here.
  return Inside(RealStartElement(), *E) || Inside(RealEndElement(), *E);
}

bool TDocSelection::FullSelected(TElement* E) const {
  if (Empty() || !E) return false;
  TElement* first = RealStartElement();
  TElement* last = RealEndElement();
  const int32_t firstPos = RealStartPos();
  const int32_t lastPos = RealEndPos();
  if (E == last && E->Tag() == u"img") return true;
  if (fCellMode) {
    if (fSingleTable) return InSelection(E);
    const auto* firstCell = dynamic_cast<const TTableCell*>(first);
    if (E->Tag() == u"table" && firstCell && firstCell->Table() == E) {
      if (!Inside(last, *E)) return true;
      const auto* lastCell = dynamic_cast<const TTableCell*>(last);
      if (lastCell && lastCell->Table() == E && !lastCell->NextCell()) return true;
    }
    if ((E->Index >= first->Index && E->Index <= last->Index) || (E->Index > last->Index && Inside(E, *last)))
      return true;
  }
  if (E->IsText() && E == first && firstPos > FirstCharOf(E)) return false;
  // E normally has to begin at or after the first selected element. An ancestor of the first text
  // has a lower Index, so the key is lowered to E's own when the selection starts at the very
  // beginning of E. With p at 4, b at 5 and the text at 6, asking about p lowers the key from 6 to
  // 4.
  int64_t startKey = first->Index;
  if (first->IsText() && first != E && Inside(first, *E) && FirstNonEmpty(*first) &&
      firstPos <= FirstCharOf(first)) {
    TElement* node = first->Parent();
    // Climbs only through inline wrappers and list items whose sole child is the node below, so
    // nothing beside the text is passed over.
    while (node && node != E && node->Parent() && IsClimbTag(node->Parent()->Tag()) &&
           node->Parent()->Count() == 1)
      node = node->Parent();
    const bool reached = node == E && IsWholeElementTag(node->Tag());
    // Outside cell mode, text starting in a first cell does not make its row, or a first row its
    // parent, count as begun.
    const bool firstChild = node && node->Parent() == E && FirstNonEmpty(*node) &&
                            (fCellMode || (node->Tag() != u"td" && node->Tag() != u"tr"));
    if (reached || firstChild) startKey = E->Index;
  }
  if (E->Index < startKey) return false;
  // The end position is exclusive: if the last text ends at character 5, an end at 6 covers it and
  // an end at 5 does not.
  TElement* end = LastDescendant(*E);
  return end->Index < last->Index || (end == last && lastPos > LastCharOf(last));
}

bool TDocSelection::AtPoint(float x, float y, bool& Left) const {
  Left = false;
  if (Empty()) return false;
  const int32_t t = HandleTolerance(fDocument->Surface ? fDocument->Surface->ScaleFactor() : 1);
  const int32_t px = rtl::SaturatedRound(x);
  const int32_t py = rtl::SaturatedRound(y);
  const int32_t lx = rtl::SaturatedRound(LeftPoint.X);
  const int32_t ly = rtl::SaturatedRound(LeftPoint.Y);
  const int32_t rx = rtl::SaturatedRound(RightPoint.X);
  const int32_t ry = rtl::SaturatedRound(RightPoint.Y);
  // Rounded coordinates can saturate at the int32_t limits, so the difference is taken in 64 bits
  // to avoid overflow.
  const auto within = [t](int32_t a, int32_t b) { return std::abs(int64_t{a} - b) <= t; };
  // Between two ends at the same height the nearer one is reported, however far along the line the
  // point is; a tie goes to the right.
  if (px >= std::min(lx, rx) && px <= std::max(lx, rx) && ly == ry) {
    if (!within(py, ly)) return false;
    Left = std::abs(int64_t{px} - lx) < std::abs(int64_t{px} - rx);
    return true;
  }
  // The right end is tested first, so it wins where both are within reach.
  if (within(px, rx) && within(py, ry)) return true;
  if (within(px, lx) && within(py, ly)) {
    Left = true;
    return true;
  }
  return false;
}

bool TDocSelection::GetAllSelected() const {
  if (Empty()) return false;
  TElement* lastNode = LastDescendant(*fDocument);
  return fStartElement == fDocument->NextElement() && StartPos == 1 && fEndElement == lastNode &&
         EndPos >= LastCharOf(lastNode);
}

TElement* TDocSelection::LastSelected() const {
  TElement* last = RealEndElement();
  // An end at or before the text's first character takes nothing of that text, so the last element
  // selected is the one before it.
  if (last && last->IsText() && FirstCharOf(last) >= RealEndPos()) return last->PreviousLineElement();
  return last;
}

TElement* TDocSelection::TopElement() const {
  TElement* first = RealStartElement();
  TElement* last = RealEndElement();
  // A text cannot contain the other end, so the climb starts at its parent and stops at the first
  // ancestor holding the last element; the document is the fallback.
  TElement* node = first && first->IsText() ? first->Parent() : first;
  while (node && !Inside(last, *node))
    node = node->Parent();
  return node ? node : fDocument;
}

int32_t TDocSelection::SelectedFontCount() const {
  TElement* first = RealStartElement();
  TElement* last = RealEndElement();
  if (!first || !last) return 0;
  std::set<String> families;
  for (TElement* E = first; E && E->Index <= last->Index; E = E->NextElement())
    if (const TTextElement* text = AsText(E); text && text->Font)
      families.insert(rtl::UpperCase(text->Font->Family()));
  return static_cast<int32_t>(families.size());
}

int32_t TDocSelection::VisibleLength() const {
  if (Empty()) return 0;
  TElement* first = RealStartElement();
  TElement* last = RealEndElement();
  int32_t length = 0;
  THtLineBlock* startBlock = first->FirstRun();
  if (first->IsReplacedElement()) {
    length += 1;
  } else if (TTextElement* text = AsText(first); text && startBlock) {
    startBlock = text->CharBlock(RealStartPos());
    // The start character is included: in a block whose last character is 10, a start at 8 adds 3.
    length += startBlock->LastChar() - RealStartPos() + 1;
  }
  THtLineBlock* endBlock = last->FirstRun();
  if (last->IsReplacedElement()) {
    length += 1;
  } else if (TTextElement* text = AsText(last); text && endBlock) {
    endBlock = text->CharBlock(RealEndPos());
    // The end character is excluded: in a block starting at 5, an end at 8 adds 3.
    length += RealEndPos() - endBlock->Start;
  }
  // An end without blocks (hidden, not laid out) has nothing between it and the other.
  if (!startBlock || !endBlock || startBlock == endBlock) return length;
  for (THtLineBlock* B = startBlock->NextVisible(); B && B != endBlock; B = B->NextVisible())
    length += B->VisibleLength();
  return length;
}

void TDocSelection::Clear() {
  // Has to run before the fields are reset: Empty reads them, and the document is told while the
  // old ends still stand. An empty selection sends no notice.
  if (!Empty()) fDocument->SelectionChanged();
  fStartElement = nullptr;
  fEndElement = nullptr;
  StartPos = 0;
  EndPos = 0;
  fCellMode = false;
  fSingleTable = false;
}

void TDocSelection::Invert() {
  // Element and position must swap together, since a position has meaning only within its own
  // element.
  std::swap(fStartElement, fEndElement);
  std::swap(StartPos, EndPos);
}

void TDocSelection::SelectAll() {
  TElement* lastNode = LastDescendant(*fDocument);
  SetStartElement(fDocument->NextVisibleElement());
  StartPos = 1;
  SetEndElement(lastNode);
  EndPos = lastNode->IsText() ? LastCharOf(lastNode) + 1 : 1;
}

void TDocSelection::ShrinktoText() {
  if (Empty() || fCellMode) return;
  // With both ends on the body neither walk below could move, as each stops at the other end; the
  // end is first sent to the last descendant.
  if (fStartElement == fDocument->BodyElement && fEndElement == fDocument->BodyElement)
    SetEndElement(LastDescendant(*fDocument));
  TElement* start = fStartElement;
  TElement* end = fEndElement;
  if (Inverted()) {
    // Here the start lies later in the document, so it walks backwards and the end forwards,
    // towards each other.
    if (!start->IsLineElement()) {
      while (start != end && !start->IsLineElement() && start->PreviousElement())
        start = start->PreviousElement();
      StartPos = LastCharOf(start);
    }
    while (end != start && !end->IsLineElement() && end->NextElement())
      end = end->NextElement();
  } else {
    // A start past the last character selects nothing of that text. With a last character of 5, a
    // start at 6 becomes position 1 of the next line element, but only within the same container.
    if (start != end && start->IsText() && StartPos > LastCharOf(start)) {
      TElement* next = start->NextLineElement();
      if (next && next->Container == start->Container) {
        start = next;
        StartPos = 1;
      }
    }
    while (start != end && !start->IsLineElement() && start->NextElement())
      start = start->NextElement();
    // An end that already stands on a line element keeps its position; one that had to move is set
    // just past the last character of its new element.
    if (!end->IsLineElement()) {
      while (end != start && !end->IsLineElement() && end->PreviousElement())
        end = end->PreviousElement();
      EndPos = LastCharOf(end) + 1;
    }
  }
  // Both fields are written directly so that UpdateSelection runs once, on the finished pair.
  fStartElement = start;
  fEndElement = end;
  UpdateSelection();
}

String TDocSelection::GetText() const {
  return fDocument->GetSelectedText();
}

bool TDocSelection::SetText(const String& s, bool ARefresh) {
  if (fCellMode || Empty()) return false;
  if (Inverted()) Invert();
  // An end at position 0 of the element right after the start takes nothing from it, so it is
  // pulled back to just past the start element's last character. This lets the single-text check
  // below pass.
  if (EndPos == 0 && fEndElement->PreviousElement() == fStartElement) {
    fEndElement = fStartElement;
    EndPos = LastCharOf(fStartElement) + 1;
  }
  TTextElement* text = AsText(fStartElement);
  if (!text || fStartElement != fEndElement) return false;
  String content = text->Content();
  // Turns the 1-based start into an offset, clamped because erase and insert throw beyond the end.
  // In "abcdef", a start of 3 and an end of 5 give offset 2 and count 2, so "cd" is replaced.
  const auto from =
      static_cast<size_t>(std::clamp<int32_t>(StartPos - 1, 0, static_cast<int32_t>(content.size())));
  const auto count = static_cast<size_t>(std::max(EndPos - StartPos, 0));
  content.erase(from, count);
  content.insert(from, s);
  text->SetAndPrepareContent(content);
  if (ARefresh)
    fDocument->Refresh();
  else
    text->PrepareText();
  return true;
}

}  // namespace vexo
