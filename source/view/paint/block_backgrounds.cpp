#include "block_backgrounds.h"

#include <optional>

#include "flow_walk.h"
#include "vexo/core/base/geometry.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/canvas_state_scope.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_depth.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "view/layout/layout_elements.h"
#include "view/paint/ancestor_canvas.h"
#include "view/paint/decoration_geometry.h"

namespace vexo {

namespace {

// A block container of the plain element class: other classes paint their content their own way.
bool PaintsBlocksAhead(const TElement& Container) {
  if (!Container.SelfFlow || Container.ClassType() != &TElement::StaticClass()) return false;
  switch (StyleOf(Container).Display()) {
    case dsBlock:
    case dsListItem:
    case dsInlineBlock:
      return true;
    default:
      return false;
  }
}

// An in-flow block of Container's layer: neither floating, positioned nor transformed (each paints
// as a whole), and of the plain element class.
bool JoinsContainerPaint(const TElement& Box, const TElement& Container) {
  if (Box.ClassType() != &TElement::StaticClass()) return false;
  const TBaseElementStyle& style = StyleOf(Box);
  const TDisplayStyle display = style.Display();
  return (display == dsBlock || display == dsListItem || display == dsFlex) && style.Float == fNone &&
         style.Position() == epStatic && !style.Transform && style.ZIndex == StyleOf(Container).ZIndex;
}

// Box is the block that a line of Flow holds, so the walk of Flow's lines finds it.
bool HoldsLineOf(TElement& Box, TFlow& Flow) {
  const THtLineBlock* run = Box.FirstRun();
  if (!run || run->Flow() != &Flow || run->Line < 0 || run->Line >= Flow.LineCount()) return false;
  return Flow.GetLine(run->Line)->Block == &Box;
}

// Box stands a level below its container, as in the content walk: past the depth limit neither
// walk paints it.
void PaintAhead(TElement& Box) {
  const TLayoutDepthGuard depth;
  THtCanvas* G = DecorationCanvas(Box);
  if (depth.Exceeded() || !G || StyleOf(Box).Visibility != cvVisible) return;
  const bool collapsed = ClipsToNothing(Box);
  PaintBoxUnderlay(Box, collapsed);
  if (collapsed) return;
  std::optional<THtCanvasStateScope> state;
  if (DrawsUnderOverflowClip(Box)) {
    state.emplace(*G);
    G->IntersectClip(OverflowClip(Box));
  }
  PaintBlockBackgroundsAhead(Box);
}

}  // namespace

bool PaintedAhead(TElement& Box, const TFlow* Flow) {
  if (!Flow || !Flow->Owner || !Box.Style() || !Box.Document || Box.Document->Paged) return false;
  TElement& container = *Flow->Owner;
  return PaintsBlocksAhead(container) && JoinsContainerPaint(Box, container) &&
         HoldsLineOf(Box, const_cast<TFlow&>(*Flow));
}

void PaintBlockBackgroundsAhead(TElement& Container) {
  if (!PaintsBlocksAhead(Container)) return;
  TFlow& flow = *Container.SelfFlow;
  // The content walk leaves such a flow out too.
  if (FlowOutOfView(Container, flow)) return;
  for (int32_t i = 0; i < flow.LineCount(); ++i)
    if (TElement* box = flow.GetLine(i)->Block; box && PaintedAhead(*box, &flow)) PaintAhead(*box);
}

void PaintBoxUnderlay(TElement& Box, bool Collapsed) {
  const TElementStyle& style = *Box.Style();
  const bool shown = Box.Flags.Contains(efDesignerSelected) || style.Display() == dsTableRow || Box.InView();
  if (!shown) return;
  // A row's and a cell's backgrounds are their table's to paint.
  if (!Collapsed && style.Display() != dsTableRow && style.Display() != dsTableCell) {
    if (style.BoxShadow) Box.DrawShadow();
    if (Box.Flags.Contains(efHasBackground)) Box.FillBackground();
  }
  // The border lies under the content: a child pulled over it by a negative margin shows.
  if (Box.Flags.Contains(efHasBorder)) Box.DrawBorder();
}

bool ClipsToNothing(TElement& Box) {
  return !Box.Document->Paged && DrawsUnderOverflowClip(Box) && RH(Box.BorderRect) == 0;
}

}  // namespace vexo
