// The outline: a line around an element's border box, drawn over the element's content.
#pragma once

#include <vector>

#include "vexo/view/document/forward.h"
#include "vexo/view/element/forward.h"

namespace vexo {

// E's outline, its offset away from the border box (the first line's box for an inline element), in
// the outline's colour or else the text colour; nothing without an outline style and width. An
// outline lies over the content that follows E on its layer too: while a TLayerOutlines collects
// them, it waits for the layer's end unless an ancestor clips or transforms E.
void DrawOutline(TElement& E);

// The outlines of one painted layer, collected for its lifetime and drawn by Draw.
class TLayerOutlines {
 public:
  explicit TLayerOutlines(THtDocument& Doc);
  ~TLayerOutlines();
  TLayerOutlines(const TLayerOutlines&) = delete;
  TLayerOutlines& operator=(const TLayerOutlines&) = delete;
  // The collected outlines, in the order their elements painted.
  void Draw();

 private:
  THtDocument& fDoc;
  std::vector<TElement*> fPending;
};

}  // namespace vexo
