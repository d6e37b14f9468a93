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
// A whole layout pass at Width under the document's layout lock, as the document's own sizing runs
// it: boxes built, the root's box at (0, 0), the root laid out, the out-of-flow elements placed,
// and the root grown to its content.
void LayOut(THtDocument& Doc, float Width);
// E's border box in document coordinates, moved by the origin of its container's content.
rtl::TRectF DocRect(const TStyledHTMLNode& E);

}  // namespace vexo::tests
