// The "clip" rectangle of an absolutely positioned box: four offsets from its border box's top-left
// corner, each a length or auto.
#pragma once

#include "vexo/core/export.h"
#include "vexo/rtl/types.h"
#include "vexo/style/computed/forward.h"
#include "vexo/style/values/measure.h"

namespace vexo {

struct TCSSTokenSequence;

class VEXO_CORE_API TElementClip {
 public:
  explicit TElementClip(TBaseElementStyle* Style = nullptr);

  // Top, right, bottom, left; an auto side lies on the border box's own edge.
  THtBoundMeasureRect Edges;

  // "rect(top, right, bottom, left)" with lengths or auto, the commas optional. Anything else, and
  // a rectangle that does not read whole, leaves the clip as it was and answers false.
  bool Decode(TCSSTokenSequence& TS);
  void Assign(const TElementClip& Source);
  bool Same(const TElementClip& Other) const;
  // The rectangle that shows of a border box Width by Height, relative to its top-left corner.
  rtl::TRectF Resolve(float Width, float Height) const;
};

}  // namespace vexo
