// A page of inline SVG on the GDI+-shaped canvas, painted into a bitmap, for the SVG tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "vexo/backends/gdiplus/canvas.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/document/document.h"
#include "vexo/view/svg/svg_style.h"

namespace vexo::tests {

// A page on the GDI+-shaped canvas, its body without margins, painted into a bitmap.
class TSvgPage {
 public:
  TSvgPage() : Doc(std::make_unique<THtDocument>(&THtCanvasGP::StaticClass())) {
    Doc->DoubleBuffered = false;
  }

  void Load(const String& Body, int32_t Width = 400) {
    Doc->SetInnerHTML(u"<body style=\"margin:0\">" + Body + u"</body>");
    Doc->CalcSize(Width, 0);
  }
  void Paint(int32_t Width = 400, int32_t Height = 300, float OffsetY = 0) {
    Target = std::make_unique<gfx::TBitmap32>(Width, Height);
    Doc->Draw(Target.get(), {0, 0, Width, Height}, {0, 0, Width, Height}, 0, OffsetY);
  }
  bool Green(int32_t X, int32_t Y) const { return (Target->Pixel(X, Y) & 0xFFFFFF) == 0x00FF00; }
  // Green fills [Left, Right) x [Top, Bottom): in both inner corners, not 3 pixels out of any side.
  void ExpectGreenBox(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) const {
    const int32_t x = (Left + Right) / 2, y = (Top + Bottom) / 2;
    EXPECT_TRUE(Green(Left + 2, Top + 2) && Green(Right - 2, Bottom - 2))
        << "inside " << Left << " " << Top << " " << Right << " " << Bottom;
    EXPECT_FALSE(Green(Left - 3, y) || Green(Right + 2, y) || Green(x, Top - 3) || Green(x, Bottom + 2))
        << "around " << Left << " " << Top << " " << Right << " " << Bottom;
  }
  template <class T = TElement>
  T& Element(const String& Id) const {
    TElement* found = Doc->GetElementbyId(Id);
    if (!found) throw std::runtime_error("no element " + rtl::UTF8Encode(Id));
    return dynamic_cast<T&>(*found);
  }
  TSVGElementStyle& SvgStyle(const String& Id) const {
    return dynamic_cast<TSVGElementStyle&>(*Element(Id).Style());
  }

  std::unique_ptr<THtDocument> Doc;
  std::unique_ptr<gfx::TBitmap32> Target;
};

}  // namespace vexo::tests
