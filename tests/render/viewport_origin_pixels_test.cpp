// A document drawn into a viewport away from the canvas origin, as list boxes, hints and hosts
// draw it into a part of their target: the same pixels as at the origin, moved, and nothing
// outside the viewport.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "vexo/backends/gdiplus/canvas.h"
#include "vexo/core/base/geometry.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/gfx/pixels.h"
#include "vexo/view/document/document.h"
#include "vexo/view/initialization.h"

namespace vexo::tests {
namespace {

constexpr int32_t kCanvasWidth = 320;
constexpr int32_t kCanvasHeight = 240;
constexpr int32_t kViewWidth = 200;
constexpr int32_t kViewHeight = 120;
constexpr uint32_t kBackdrop = 0xFF808080;

// Blocks in each corner of the viewport and a line of text between them.
constexpr const char16_t* kPage =
    u"<body style=\"margin: 0; font: 16px 'Liberation Sans'; color: #000\">"
    u"<div style=\"height: 20px; width: 60px; background: #c03030\"></div>"
    u"<div style=\"position: absolute; right: 0; top: 0; width: 40px; height: 30px; background: "
    u"#3030c0\"></div>"
    u"<p style=\"margin: 10px 8px\">A line of text</p>"
    u"<div style=\"margin-left: 150px; height: 60px; width: 50px; background: #30a030\"></div>";

rtl::TRect Moved(rtl::TRect R, const rtl::TPoint& By) {
  ROffset(R, By.X, By.Y);
  return R;
}

struct TViewportCase {
  const char* Name;
  rtl::TPoint Origin;
  // Relative to the viewport; the short form of Draw when empty.
  rtl::TRect Clip;
  float OffsetY;
};

// Repainted: drawn, wiped, and painted again as a repaint does it, from what the draw left.
std::unique_ptr<gfx::TBitmap32> Drawn(const TViewportCase& Case, const rtl::TPoint& Origin, bool Repainted) {
  THtDocument doc(&THtCanvasGP::StaticClass());
  doc.SetInnerHTML(kPage);
  auto target = std::make_unique<gfx::TBitmap32>(kCanvasWidth, kCanvasHeight);
  gfx::Fill(*target, {0, 0, kCanvasWidth, kCanvasHeight}, kBackdrop);
  const rtl::TRect viewport = Moved({0, 0, kViewWidth, kViewHeight}, Origin);
  if (Case.Clip.Right == 0)
    doc.Draw(target.get(), viewport);
  else
    doc.Draw(target.get(), viewport, Moved(Case.Clip, Origin), 0, Case.OffsetY);
  if (Repainted) {
    gfx::Fill(*target, {0, 0, kCanvasWidth, kCanvasHeight}, kBackdrop);
    doc.Repaint();
  }
  return target;
}

struct TMovedDrawing {
  int32_t Ink = 0;
  int32_t Differing = 0;
  rtl::TPoint FirstDifference{};
};

// Moved against AtOrigin: the shown part of the viewport moved by Origin, the backdrop elsewhere.
TMovedDrawing Compare(const gfx::TBitmap32& AtOrigin, const gfx::TBitmap32& Moved, const rtl::TPoint& Origin,
                      const rtl::TRect& Shown) {
  TMovedDrawing d;
  for (int32_t y = 0; y < kCanvasHeight; ++y)
    for (int32_t x = 0; x < kCanvasWidth; ++x) {
      const bool inside = RContains(Shown, {x - Origin.X, y - Origin.Y});
      const uint32_t expected = inside ? AtOrigin.Pixel(x - Origin.X, y - Origin.Y) : kBackdrop;
      if (inside && expected != kBackdrop) ++d.Ink;
      if (Moved.Pixel(x, y) != expected && d.Differing++ == 0) d.FirstDifference = {x, y};
    }
  return d;
}

TEST(ViewportOriginPixels, ADocumentDrawnAwayFromTheOriginIsTheSameDrawingMoved) {
  InitializeView();
  const TViewportCase cases[] = {
      {"whole viewport", {37, 53}, {}, 0},
      {"scrolled down", {37, 53}, {0, 0, kViewWidth, kViewHeight}, -15},
      {"part of the viewport repainted", {37, 53}, {12, 8, 150, 90}, 0},
      {"partly off the canvas", {-30, -20}, {}, 0},
  };
  for (const TViewportCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::unique_ptr<gfx::TBitmap32> atOrigin = Drawn(c, {0, 0}, false);
    const rtl::TRect shown = c.Clip.Right == 0 ? rtl::TRect{0, 0, kViewWidth, kViewHeight} : c.Clip;
    for (const bool repainted : {false, true}) {
      SCOPED_TRACE(repainted ? "repainted" : "drawn");
      const TMovedDrawing d = Compare(*atOrigin, *Drawn(c, c.Origin, repainted), c.Origin, shown);
      EXPECT_GT(d.Ink, 500) << "the page was drawn";
      EXPECT_EQ(d.Differing, 0) << "first at (" << d.FirstDifference.X << ", " << d.FirstDifference.Y << ")";
    }
  }
}

}  // namespace
}  // namespace vexo::tests
