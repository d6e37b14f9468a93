// Documents for the layout tests: parsed and styled on the default canvas class with the root's
// width bound as a layout run binds it, and the box building step of layout.
#pragma once

#include <memory>

#include "vexo/rtl/types.h"
#include "vexo/view/document/document.h"

namespace vexo::tests {

// Html parsed into a new document and styled; the document is its own container, Width wide.
std::unique_ptr<THtDocument> ParseAndStyle(const String& Html, float Width);
// The root's subtree's boxes into the document's flow, then the marks cleared for a layout pass.
void BuildBoxes(THtDocument& Doc);

}  // namespace vexo::tests
