// The drop of an item of a "sortable" container: the item moves to the nearest place in the
// container under the pointer, and the items of both containers slide from their old places to
// their new ones through the transitions declared on left and top.
#include <cmath>
#include <cstdint>

#include "vexo/core/base/geometry.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/overflow_data.h"
#include "view/input/element_at_point.h"
#include "view/input/slide_places.h"
#include "view/layout/layout_elements.h"

namespace vexo {
namespace {

// The document point of the dragged element's drop corner: its place, its offsets and the drag.
rtl::TPointF DropCorner(const TElement& Dragged, const THtDocument& Doc) {
  const TBaseElementStyle& style = StyleOf(Dragged);
  return {Dragged.GetRealLeft() + Dragged.OuterRect.Left + static_cast<float>(style.Left.GetPixels()) +
              static_cast<float>(Doc.DragX),
          Dragged.GetRealTop() + Dragged.OuterRect.Top + static_cast<float>(style.Top.GetPixels()) +
              static_cast<float>(Doc.DragY)};
}

// The line of the flow nearest the height y: the first line unless a later one with a height is
// strictly nearer.
int32_t NearestLine(TFlow& Flow, float y) {
  int32_t nearest = 0;
  float distance = std::fabs(Flow.GetLine(0)->Y - y);
  for (int32_t i = 1; i < Flow.LineCount(); ++i) {
    const PLineInfo line = Flow.GetLine(i);
    if (line->Height > 0 && std::fabs(line->Y - y) < distance) {
      nearest = i;
      distance = std::fabs(line->Y - y);
    }
  }
  return nearest;
}

// The container's child on the line nearest the drop position (x, y) in its content; null when
// the container has no lines or none on that line.
TElement* ElementNearest(TElement& Container, float x, float y) {
  TFlow* flow = Container.SelfFlow.get();
  if (!flow || flow->LineCount() == 0) return nullptr;
  return flow->GetLineElement(NearestLine(*flow, y), x);
}

// Within one container the dragged element goes before E when E's right edge lies right of the
// dragged element's middle, both in document coordinates.
bool GoesBefore(const TElement& E, const TElement& Dragged, float DropLeft) {
  const float right = E.GetRealLeft() + E.OuterRect.Left + RW(E.OuterRect);
  return right > DropLeft + Dragged.CalcWidth() / 2;
}

int32_t PixelsOf(int64_t Value) {
  return rtl::SaturatedTrunc(static_cast<double>(Value));
}

// The items of K (its children with the dragged element's tag) are the ones that slide.
template <class TAction>
void ForEachItem(TElement& K, const TElement& Dragged, TAction Action) {
  for (int32_t i = 0; i < K.Count(); ++i) {
    TElement& item = *K.E_(i);
    if (item.Tag() == Dragged.Tag() && item.Style()) Action(item, *item.Style());
  }
}

// Each item's old place, where the dragged one was seen, in its Old snapshot's left and top.
void RecordPlaces(TElement& K, const TElement& Dragged, const THtDocument& Doc) {
  ForEachItem(K, Dragged, [&](TElement& item, TElementStyle& style) {
    if (!style.Old) item.SaveOldStyle();
    rtl::TPoint P = item.ClienttoDocument({0, 0});
    if (&item == &Dragged) {
      P.X = PixelsOf(int64_t{P.X} + Doc.DragX);
      P.Y = PixelsOf(int64_t{P.Y} + Doc.DragY);
    }
    style.Old->Left.SetPixels(P.X);
    style.Old->Top.SetPixels(P.Y);
  });
}

}  // namespace

void TElement::ProcessSortable(int32_t X, int32_t Y) {
  TElement* source = AsElement(Container);
  if (!Document || !source) return;
  THtDocument& doc = *Document;
  RecordPlaces(*source, *this, doc);

  // The lookup is in document coordinates, as the drop point is. A sortable element inside the
  // dragged one cannot take it.
  TElement* target = ElementAtPoint(doc, X, Y, u"", u"sortable");
  if (target && target != source && target != this && !target->HasAsParent(this))
    RecordPlaces(*target, *this, doc);
  else
    target = source;

  const rtl::TPointF drop = DropCorner(*this, doc);
  float x = drop.X - (target->GetRealLeft() + target->OuterRect.Left);
  float y = drop.Y - (target->GetRealTop() + target->OuterRect.Top);
  if (const TOverflowData* overflow = target->OverflowData()) {
    x += static_cast<float>(overflow->HOffset());
    y += static_cast<float>(overflow->VOffset());
  }

  TElement* E = ElementNearest(*target, x, y);
  if (E && E != this) {
    TElement& parent = *E->Parent();
    if (target != source || GoesBefore(*E, *this, drop.X))
      parent.InsertBefore(E, this);
    else
      parent.InsertAfter(E, this);
  } else if (!HasAsParent(target)) {
    target->Add(this);
  }

  doc.Recalc();
  SettleSlidePlaces(*source, Tag());
  if (target != source) SettleSlidePlaces(*target, Tag());
  doc.SetStyleCalculated(false);
  doc.CalcStyle(doc.Styles.get());
}

}  // namespace vexo
