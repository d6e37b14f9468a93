// Documents for the document tests: a probe canvas class that records what it is asked, and
// helpers that read a document's tree as text.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "vexo/rtl/unicode.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/font.h"
#include "vexo/view/document/document.h"

namespace vexo::tests {

// A canvas class whose flags and custom fonts are the test's: it records every font it is asked to
// register, and answers every font asked of it with one font of its own, set as asked.
class TDocProbeCanvasClass : public THtCanvasClass {
 public:
  using THtCanvasClass::THtCanvasClass;

  THtCanvasFlags GetFlags() const override { return Flags; }
  void RegisterCustomFont(const String& FontName, const String& FontFile) const override {
    Fonts.push_back(rtl::UTF8Encode(FontName) + " " + rtl::UTF8Encode(FontFile));
  }

  THtFont* GetFont(const String& FontName, int32_t Size, THtFontStyles Style,
                   float ScaleFactor) const override {
    if (!Font) Font = std::make_unique<THtFont>(this);
    Font->SetFont(FontName, static_cast<float>(Size), Style, ScaleFactor);
    return Font.get();
  }

  // Metaclasses are constant: the test's settings are not part of the class.
  mutable THtCanvasFlags Flags;
  mutable std::vector<std::string> Fonts;
  mutable std::unique_ptr<THtFont> Font;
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
