/*
 * Provides the probe canvas class and turns an element tree into one line of text, so tests can
 * compare trees as strings.
 */
#include "document_fixture.h"

namespace vexo::tests {

VEXO_IMPLEMENT_CLASS_OF(TDocProbeCanvas, THtCanvas, TDocProbeCanvasClass)

const TDocProbeCanvasClass& ProbeCanvasClass() {
  return TDocProbeCanvas::StaticClass();
}

std::string Utf8(const String& s) {
  return rtl::UTF8Encode(s);
}

std::string Outline(const TElement& E) {
  std::string out = E.fTag.empty() ? "#" : Utf8(E.fTag);
  // Leaves get no brackets: "p(#,#)".
  if (E.GetCount() == 0) return out;
  out += "(";
  for (int32_t i = 0; i < E.GetCount(); ++i) {
    if (i > 0) out += ",";
    out += Outline(*static_cast<const TElement*>(E.GetNode(i)));
  }
  return out + ")";
}

}  // namespace vexo::tests
