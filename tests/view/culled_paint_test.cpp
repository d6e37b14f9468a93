// A repaint of part of the view, where the walk passes over the boxes the clip misses, against the
// same repaint by the plain walk: the same pixels.
#include <gtest/gtest.h>

#include <memory>

#include "vexo/backends/gdiplus/canvas.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/gfx/pixels.h"
#include "vexo/view/document/document.h"

namespace vexo::tests {
namespace {

constexpr int32_t kCulledViewWidth = 200;
constexpr int32_t kCulledViewHeight = 140;

// Rows of small floated boxes that overlap their neighbours, one with a shadow and an outline
// reaching past its box, one moved by its offsets, one in a rotated row, and inline blocks.
const char16_t kSwatchRows[] =
    u"<style>.row div{float:left;width:12px;height:12px;margin:-1px 2px;border:1px solid silver}"
    u".row{clear:both;padding:3px}</style>"
    u"<body style='margin:4px;font:12px Arimo'>"
    u"<div class=row><div id=a style='background:red'></div><div style='background:#0c0'></div>"
    u"<div style='background:blue;box-shadow:6px 6px 5px #000'></div><div style='outline:4px solid "
    u"orange'></div><div style='position:relative;left:9px;top:5px;background:teal'></div></div>"
    u"<div class=row style='transform:rotate(8deg)'><div style='background:#fc0'></div>"
    u"<div style='background:#c0f'></div><div style='background:#333'></div></div>"
    u"<div class=row><div style='background:navy;border-radius:4px'></div>text</div>"
    u"<p><span style='display:inline-block;width:20px;height:8px;background:maroon'></span> and "
    u"<span style='display:inline-block;width:20px;height:8px;background:olive'></span></p></body>";

struct TCulledRepaint {
  std::unique_ptr<THtDocument> Doc;
  std::unique_ptr<gfx::TBitmap32> Target;
};

// The page painted whole, then again within Clip over a target cleared to grey.
TCulledRepaint RepaintedWithin(const rtl::TRect& Clip, bool Culling) {
  TCulledRepaint painted{std::make_unique<THtDocument>(&THtCanvasGP::StaticClass()),
                         std::make_unique<gfx::TBitmap32>(kCulledViewWidth, kCulledViewHeight)};
  THtDocument& doc = *painted.Doc;
  doc.FastWalks = Culling;
  doc.SetInnerHTML(kSwatchRows);
  doc.CalcSize(kCulledViewWidth, kCulledViewHeight);
  const rtl::TRect all{0, 0, kCulledViewWidth, kCulledViewHeight};
  doc.Draw(painted.Target.get(), all, all, 0, 0);
  gfx::Fill(*painted.Target, all, 0xFF808080);
  doc.Draw(painted.Target.get(), all, Clip, 0, 0);
  return painted;
}

TEST(CulledPaint, RepaintsAPartAsThePlainWalkDoes) {
  const struct {
    const char* Name;
    rtl::TRect Clip;
  } cases[] = {
      {"one box", {6, 6, 20, 20}},
      {"between boxes, in the shadow's reach", {62, 10, 70, 30}},
      {"in the outline's reach", {58, 2, 62, 24}},
      {"where the moved box went", {100, 12, 112, 26}},
      {"across the rotated row", {0, 24, 80, 40}},
      {"the inline blocks", {0, 60, 90, 90}},
      {"a strip along the bottom", {0, 120, kCulledViewWidth, kCulledViewHeight}},
  };
  for (const auto& c : cases) {
    const TCulledRepaint plain = RepaintedWithin(c.Clip, false);
    const TCulledRepaint culled = RepaintedWithin(c.Clip, true);
    int32_t differing = 0;
    for (int32_t y = 0; y < kCulledViewHeight; ++y)
      for (int32_t x = 0; x < kCulledViewWidth; ++x)
        if (culled.Target->Pixel(x, y) != plain.Target->Pixel(x, y) && differing++ == 0)
          ADD_FAILURE() << c.Name << ": first at " << x << ", " << y << std::hex << ": "
                        << culled.Target->Pixel(x, y) << " against " << plain.Target->Pixel(x, y);
    EXPECT_EQ(differing, 0) << c.Name;
  }
}

}  // namespace
}  // namespace vexo::tests
