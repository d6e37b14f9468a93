// Runs of text in a flex container as anonymous flex items of one line each: the blocks keep the
// widths the flow measured and share the line's baseline.
#include "view/layout/flex_text_items.h"

#include <algorithm>

#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"

namespace vexo {

namespace {

// Calls Visit for each block of the run that shows.
template <class TVisit>
void ForEachShownBlock(const TFlexSource& Run, TVisit&& Visit) {
  for (THtLineBlock* b = Run.FirstText; b; b = b->NextBlock()) {
    if (!b->Flags.Contains(trfHidden)) Visit(*b);
    if (b == Run.LastText) break;
  }
}

struct TRunLine {
  float Width = 0;
  float Height = 0;
  float Ascent = 0;
};

TRunLine LineOf(const TFlexSource& Run) {
  TRunLine line;
  ForEachShownBlock(Run, [&line](const THtLineBlock& B) {
    line.Width += B.Width;
    line.Ascent = std::max(line.Ascent, B.Ascent);
    line.Height = std::max(line.Height, B.Height);
  });
  return line;
}

}  // namespace

void FlexTextWidths(const TFlexSource& Run, float& Least, float& Most) {
  Least = 0;
  ForEachShownBlock(Run, [&Least](const THtLineBlock& B) { Least = std::max(Least, B.Width); });
  Most = LineOf(Run).Width;
}

TFlexItem MeasureFlexText(const TFlexSource& Run, const TFlexAxes& Axes, TFlexAlign Align) {
  const TRunLine line = LineOf(Run);
  float least = 0, most = 0;
  FlexTextWidths(Run, least, most);
  TFlexItem item;
  item.Align = Align;
  if (item.AlignsByBaseline() && !Axes.Row) item.Align = faFlexStart;
  item.CrossSizeAuto = false;
  item.Baseline = line.Ascent;
  if (Axes.Row) {
    item.BaseSize = most;
    item.MinMain = least;
    item.CrossSize = line.Height;
  } else {
    item.BaseSize = item.MinMain = line.Height;
    item.CrossSize = most;
  }
  return item;
}

void PlaceFlexText(const TFlexSource& Run, TFlow& Flow, float Left, float Top) {
  const TRunLine line = LineOf(Run);
  float x = Left;
  ForEachShownBlock(Run, [&](THtLineBlock& B) {
    B.Left = x;
    B.Top = Top + line.Ascent - B.Ascent;
    B.Line = 0;
    x += B.Width;
    Flow.UpdateContentRect(B.R());
  });
}

}  // namespace vexo
