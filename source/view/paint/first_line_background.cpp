#include "first_line_background.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "decoration_geometry.h"
#include "vexo/style/draw/font.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/surface/surface.h"

namespace vexo {

namespace {

// Whether B shows on the first line's box: floats, boxes out of flow, hidden blocks and spaces
// hanging past the line's end stand outside it.
bool OnFirstLineBox(const THtLineBlock& B) {
  if (!B.InFlow() || B.Flags.Contains(trfHidden) || B.HangsAtLineEnd() || B.Width <= 0) return false;
  return B.IsText() || B.E->Style()->Float == fNone;
}

}  // namespace

void DrawFirstLineBackground(TElement& Block, TFlow& Flow) {
  THtCanvas* G = DecorationCanvas(Block);
  TElementStyle* lineStyle = Block.FirstLineStyle ? Block.FirstLineStyle->Style() : nullptr;
  if (!lineStyle || !lineStyle->BackgroundPresent() || !lineStyle->Background().ShowsColor()) return;
  const THtFont* font = Block.Style()->GetFont();
  if (!G || !font || !Flow.FirstBlock || Flow.LineCount() == 0) return;
  // A block child ahead of any text leaves the block no first line of its own.
  if (Flow.FirstBlock->Flags.Contains(trfBlock)) return;
  float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
  for (const THtLineBlock* b = Flow.FirstBlock; b && b->Line == 0; b = b->NextBlock()) {
    if (!OnFirstLineBox(*b)) continue;
    left = std::min(left, b->Left);
    right = std::max(right, b->Left + b->Width);
  }
  if (left >= right) return;
  const TLineInfo& line = *Flow.GetLine(0);
  const float baseline = Flow.CurY + line.Y + line.Ascent;
  const float descent = font->FaceDescent > 0 ? std::round(font->FaceDescent) : font->Descent;
  const rtl::TRectF R{Flow.CurX + left, baseline - font->BoxAscent(), Flow.CurX + right, baseline + descent};
  // Filled on whole pixels, as an inline's background is.
  const TSmoothingScope squareEdges(*G, false);
  G->FillRectangle(Block.Document->Surface->GetBrush(lineStyle->Background().Color), R);
}

}  // namespace vexo
