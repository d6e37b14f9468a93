/*
 * Takes markup through the document's own steps to a finished layout. ParseAndStyle returns a
 * styled document bound to a width, BuildBoxes fills its flow, and LayOut binds the width again,
 * builds the boxes and places them. LayOut does no styling, so it needs a document that
 * ParseAndStyle or CalcStyle has already handled.
 */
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
  const TLayoutLockGuard lock(Doc);
  // ContentWidth is a floor for the right edge at the end, so a width left by an earlier pass must
  // not carry over.
  Doc.ContentWidth = Doc.ContentHeight = 0;
  Doc.Container = &Doc;
  Doc.OuterRect = {0, 0, Width, 0};
  Doc.CalcRects();
  Doc.InnerWidth = Width - Doc.OuterDeltaX() - Doc.InnerDeltaX();
  BuildBoxes(Doc);
  if (Doc.LineBlocks->Count() > 0) {
    THtLineBlock& first = *Doc.LineBlocks->GetBlock(0);
    first.Left = first.Top = 0;
  }
  Doc.CalcLayout();
  Doc.UpdateOutOfFlowPosition();
  float right = Doc.OuterRect.Right, bottom = Doc.OuterRect.Bottom;
  // The root grows to its flow's content, rounded up to whole pixels: 100.2 becomes 101. Without a
  // flow it keeps the extent the layout gave it.
  if (const TFlow* flow = Doc.SelfFlow.get()) {
    right = std::max(
        right, std::ceil(static_cast<float>(Doc.InnerDeltaX() + flow->ContentWidth + Doc.OuterDeltaX())));
    bottom = std::max(bottom, std::ceil(Doc.OuterDeltaY() + Doc.InnerDeltaY() + flow->ContentHeight()));
  }
  Doc.OuterRect = {0, 0, std::max(right, Doc.ContentWidth), bottom};
  Doc.CalcRects();
}

rtl::TRectF DocRect(const TStyledHTMLNode& E) {
  const float x = E.GetRealLeft(), y = E.GetRealTop();
  const rtl::TRectF& r = E.BorderRect;
  return {r.Left + x, r.Top + y, r.Right + x, r.Bottom + y};
}

}  // namespace vexo::tests
