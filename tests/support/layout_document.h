// Documents for the layout tests: parsed and styled on the default canvas class with the root's
// width bound as a layout run binds it, and the box building step of layout.
#pragma once

#include <memory>

#include "vexo/rtl/types.h"
#include "vexo/view/document/document.h"

namespace vexo::tests {

// Liberation Mono's design advance at 20 px: 1229 of 2048 font units to the em, 12.002 px.
inline constexpr float kMonoCell = 20 * 1229 / 2048.0f;

// Html parsed into a new document and styled; the document is its own container, Width wide.
std::unique_ptr<THtDocument> ParseAndStyle(const String& Html, float Width);
// The root's subtree's boxes into the document's flow, then the marks cleared for a layout pass.
void BuildBoxes(THtDocument& Doc);
// The document laid out Width pixels wide by its own driver (CalcSize): boxes built, the root laid
// out, positioned elements placed, and the root grown to its content.
void LayOut(THtDocument& Doc, float Width);
// E's border box in document coordinates, moved by the origin of its container's content.
rtl::TRectF DocRect(const TStyledHTMLNode& E);

}  // namespace vexo::tests
