// Dragging an element with the mouse: the drag starts past a threshold and follows the pointer;
// the drop keeps the new place, reorders a sortable container, or ungroups a table's column when
// a group tag lands on a header cell.
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "vexo/rtl/sysutils.h"
#include "vexo/view/document/document.h"
#include "vexo/view/document/mouse_event.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/table/table_cell.h"
#include "vexo/view/table/table_element.h"
#include "view/input/element_at_point.h"
#include "view/layout/layout_elements.h"
#include "view/paint/painted_area.h"

namespace vexo {
namespace {

// The pointer must leave this many pixels around the press on some axis before a drag moves.
constexpr int64_t kDragThreshold = 10;

// An inline declaration of a whole-pixel offset: "left: 12px;".
String PixelDeclaration(const String& Property, int64_t Pixels) {
  return Property + u": " + rtl::IntToStr(Pixels) + u"px;";
}

// A relative or absolute element keeps the place it was dragged to as inline declarations.
void KeepDraggedPlace(TElement& E, const THtDocument& Doc) {
  const TBaseElementStyle& style = StyleOf(E);
  E.AddCSS(PixelDeclaration(u"left", int64_t{style.Left.GetPixels()} + Doc.DragX), false, 0);
  E.AddCSS(PixelDeclaration(u"top", int64_t{style.Top.GetPixels()} + Doc.DragY), false, 0);
}

// "drop" on the element under the point and every ancestor; the event's target is that element,
// null when there is none.
void RaiseDrop(THtDocument& Doc, int32_t X, int32_t Y) {
  TElement* target = ElementAtPoint(Doc, X, Y, u"*", u"");
  Doc.Event->Target = target;
  for (TElement* E = target; E; E = E->Parent())
    E->RunEvent(u"drop", {});
}

// A group tag dropped on a header cell ungroups its column there and goes.
void DropGroupTag(TElement& Tag, THtDocument& Doc, int32_t X, int32_t Y) {
  auto* cell = dynamic_cast<TTableCell*>(ElementAtPoint(Doc, X, Y, u"th", u""));
  if (!cell) return;
  if (TTableElement* table = cell->Table()) {
    const bool kept =
        Doc.NotifyHost([&](TElement*) { table->Ungroup(Tag.GetAttribute(u"field"), cell->Col()); }, &Tag);
    if (!kept) return;
  }
  Tag.StyleChanged();
  Doc.SetNeedRecalc(true);
  if (TElement* parent = Tag.Parent()) parent->DeleteChild(&Tag);
}

}  // namespace

void TElement::ProcessDrag(int32_t X, int32_t Y, rtl::TShiftState Shift) {
  if (!Flags.Contains(efDrag) || X <= 0 || !Document) return;
  THtDocument& doc = *Document;
  const int64_t dx = int64_t{X} - doc.DragPoint.X;
  const int64_t dy = int64_t{Y} - doc.DragPoint.Y;
  if (!Flags.Contains(efDragMoved)) {
    if (std::abs(dx) <= kDragThreshold && std::abs(dy) <= kDragThreshold) return;
    RunEvent(u"dragstart", Shift);
  }
  // Only the dragged box moves: where it was drawn and where it goes are repainted.
  std::optional<rtl::TRectF> moved;
  const bool bounded = AddPaintedArea(*this, 0, moved);
  Flags.Include(efDragMoved);
  doc.DragX = rtl::SaturatedTrunc(static_cast<double>(dx));
  doc.DragY = rtl::SaturatedTrunc(static_cast<double>(dy));
  if (bounded && AddPaintedArea(*this, 0, moved))
    doc.RepaintPart(*moved);
  else
    doc.NeedRepaint = true;
  if (doc.OnElementDragMoved) doc.OnElementDragMoved(this, {X, Y});
}

// A drag that never moved only ends; a group tag is dropped once the input's events have run, so
// that the release walk and the handlers never meet a freed tag.
void TElement::EndDrag(int32_t X, int32_t Y) {
  const bool moved = Flags.Contains(efDragMoved);
  Flags.Exclude(efDrag);
  Flags.Exclude(efDragMoved);
  if (!Document) return;
  THtDocument& doc = *Document;
  if (moved) {
    TElement* container = AsElement(Container);
    if (container && container->HasClass(u"sortable"))
      ProcessSortable(X, Y);
    else if (doc.DragElementPosition != epStatic && StyleOf(*this).Position() != epStatic)
      KeepDraggedPlace(*this, doc);
    RaiseDrop(doc, X, Y);
    RunEvent(u"dragend", {});
  }
  if (TElementStyle* style = Style()) style->fPosition = doc.DragElementPosition;
  bool alive = true;
  if (moved && doc.OnElementDragEnd)
    alive = doc.NotifyHost([&](TElement* E) { doc.OnElementDragEnd(E, {X, Y}); }, this);
  doc.DragX = 0;
  doc.DragY = 0;
  if (alive && GetAttribute(u"class") == u"group-tag")
    doc.DeferUntilInputEnds(this, [this, &doc, X, Y] { DropGroupTag(*this, doc, X, Y); });
}

}  // namespace vexo
