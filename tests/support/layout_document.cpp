#include "layout_document.h"

#include <algorithm>
#include <cmath>

#include "vexo/view/document/layout_lock.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"

namespace vexo::tests {

std::unique_ptr<THtDocument> ParseAndStyle(const String& Html, float Width) {
  auto doc = std::make_unique<THtDocument>();
  doc->SetInnerHTML(Html);
  doc->CalcStyle(doc->Styles.get());
  doc->Container = doc.get();
  doc->OuterRect = {0, 0, Width, 0};
  doc->InnerWidth = Width - doc->OuterDeltaX() - doc->InnerDeltaX();
  return doc;
}

void BuildBoxes(THtDocument& Doc) {
  // The root stands in no container's flow: its own box goes nowhere.
  Doc.CalcBoxes(nullptr);
  Doc.BeforeCalcLayout();
}

void LayOut(THtDocument& Doc, float Width) {
  Doc.CalcSize(static_cast<int32_t>(Width), 0);
}

rtl::TRectF DocRect(const TStyledHTMLNode& E) {
  const float x = E.GetRealLeft(), y = E.GetRealTop();
  const rtl::TRectF& r = E.BorderRect;
  return {r.Left + x, r.Top + y, r.Right + x, r.Bottom + y};
}

}  // namespace vexo::tests
