// Link areas and anchor targets recorded for paged output, one rectangle per line of the element.
#include "vexo/style/draw/canvas.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "view/paint/decoration_geometry.h"

namespace vexo {

namespace {

// Each line rectangle of E in surface coordinates, recorded with Target.
void RecordLines(TElement& E, const String& Target, bool IsAnchor) {
  THtCanvas* G = DecorationCanvas(E);
  if (!G) return;
  const int32_t lines = E.EndLine() - E.StartLine();
  for (int32_t i = 0; i <= lines; ++i)
    if (HasBoxOnLine(E, i)) G->DrawLink(ToSurface(E, E.Rects(i)), Target, IsAnchor);
}

}  // namespace

void TElement::DrawLinks() {
  if (!Document || !Document->Paged) return;
  // Which schemes become links of the exported file is the exporter's decision.
  RecordLines(*this, GetAttribute(u"href"), false);
}

void TElement::DrawAnchor() {
  const String id = GetId();
  if (!id.empty()) RecordLines(*this, id, true);
}

}  // namespace vexo
