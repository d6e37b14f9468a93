// Documents for the document tests: a probe canvas class that records what it is asked, and
// helpers that read a document's tree as text.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vexo/rtl/unicode.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/view/document/document.h"

namespace vexo::tests {

// A canvas class whose flags and custom fonts are the test's: it records every font it is asked to
// register.
class TDocProbeCanvasClass : public THtCanvasClass {
 public:
  using THtCanvasClass::THtCanvasClass;

  THtCanvasFlags GetFlags() const override { return Flags; }
  void RegisterCustomFont(const String& FontName, const String& FontFile) const override {
    Fonts.push_back(rtl::UTF8Encode(FontName) + " " + rtl::UTF8Encode(FontFile));
  }

  // Metaclasses are constant: the test's settings are not part of the class.
  mutable THtCanvasFlags Flags;
  mutable std::vector<std::string> Fonts;
};

class TDocProbeCanvas : public THtCanvas {
  VEXO_CLASS_META(TDocProbeCanvas, TDocProbeCanvasClass)

 public:
  using THtCanvas::THtCanvas;
  void AfterConstruction() override {}
  void DrawPath(const THtPen&, const THtPath&) override {}
  void FillPath(const THtBrush&, const THtPath&) override {}
  bool Print(rtl::TObject*, const String&) override { return false; }
};

// The probe canvas's class; tests set its flags and clear its fonts.
const TDocProbeCanvasClass& ProbeCanvasClass();

// The subtree below E as "tag(child,child)" with text nodes as "#"; the document's own tag first.
std::string Outline(const TElement& E);
std::string Utf8(const String& s);

}  // namespace vexo::tests
