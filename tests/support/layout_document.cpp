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
  float x = 0, y = 0;
  for (const TStyledHTMLNode* node = &E; node->Container && node->Container != node; node = node->Container) {
    const TStyledHTMLNode& c = *node->Container;
    x += c.OuterRect.Left + c.LeftDelta;
    y += c.OuterRect.Top + c.TopDelta + c.VDelta;
  }
  rtl::TRectF r = E.BorderRect;
  r.Left += x;
  r.Right += x;
  r.Top += y;
  r.Bottom += y;
  return r;
}

}  // namespace vexo::tests
