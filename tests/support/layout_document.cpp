#include "layout_document.h"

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

}  // namespace vexo::tests
