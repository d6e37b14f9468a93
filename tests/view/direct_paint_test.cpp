// A double-buffered document painted straight onto a bitmap target against the same page painted
// through its buffer: the target ends with the same pixels, whatever it showed before.
#include <gtest/gtest.h>

#include <memory>

#include "vexo/backends/gdiplus/canvas.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/gfx/pixels.h"
#include "vexo/view/document/document.h"

namespace vexo::tests {
namespace {

constexpr int32_t kTargetWidth = 240;
constexpr int32_t kTargetHeight = 160;

// Stripes of colours, so that what shows through a page is seen.
std::unique_ptr<gfx::TBitmap32> StripedTarget() {
  auto target = std::make_unique<gfx::TBitmap32>(kTargetWidth, kTargetHeight);
  for (int32_t x = 0; x < kTargetWidth; x += 16)
    gfx::Fill(*target, {x, 0, x + 8, kTargetHeight}, 0xFF000000 | static_cast<uint32_t>(x * 0x010307));
  return target;
}

constexpr rtl::TRect kWholeTarget{0, 0, kTargetWidth, kTargetHeight};

// A page, the part of the target it is drawn on, and where the document stands in its view.
struct TScene {
  String Html;
  rtl::TRect Clip = kWholeTarget;
  rtl::TRect View = kWholeTarget;
  float OffsetX = 0;
  float OffsetY = 0;
};

std::unique_ptr<gfx::TBitmap32> Painted(const TScene& Scene, bool Directly) {
  THtDocument doc(&THtCanvasGP::StaticClass());
  EXPECT_TRUE(doc.DoubleBuffered);
  doc.FastWalks = Directly;
  doc.SetInnerHTML(Scene.Html);
  doc.CalcSize(kTargetWidth, kTargetHeight);
  std::unique_ptr<gfx::TBitmap32> target = StripedTarget();
  doc.Draw(target.get(), Scene.View, Scene.Clip, Scene.OffsetX, Scene.OffsetY);
  return target;
}

TEST(DirectPaint, LeavesThePixelsOfThePaintThroughTheBuffer) {
  const String content =
      u"<body style='font:13px Arimo;margin:6px'><p>Some <b>bold</b> and <i>slanted</i> text that "
      u"wraps.</p><div style='border:3px dashed #c00;background:rgba(0,0,255,.3);border-radius:6px;"
      u"box-shadow:2px 2px 4px #333'>box</div><div style='float:right;width:40px;height:30px;"
      u"background:#0a0'></div><ul><li>item</ul></body>";
  const String opaque = u"<html style='background:#fafafa'>";
  const struct {
    const char* Name;
    TScene Scene;
  } cases[] = {
      {"an opaque root", {opaque + content}},
      {"a page of no background over the target", {content}},
      {"a translucent root", {u"<html style='background:rgba(0,128,0,.4)'>" + content}},
      {"an opaque root in a clip off the origin", {opaque + content, {13, 7, 190, 121}}},
      {"no background in a clip off the origin", {content, {29, 3, 200, 150}}},
      {"a clip beyond the target", {opaque + content, {0, 0, kTargetWidth + 30, kTargetHeight + 20}}},
      // The canvas's background leaves some of the target to what lies beneath it.
      {"a root with a dotted border",
       {u"<html style='background:#fafafa;border:5px dotted #c00'>" + content}},
      {"a root with round corners", {u"<html style='background:#fafafa;border-radius:30px'>" + content}},
      {"a root at half opacity", {u"<html style='background:#fafafa;opacity:.5'>" + content}},
      {"a scaled root", {u"<html style='background:#fafafa;transform:scale(.5)'>" + content}},
      {"a view smaller than the target", {opaque + content, kWholeTarget, {20, 10, 200, 120}}},
      {"a document moved into the view", {opaque + content, kWholeTarget, kWholeTarget, 12, 9}},
      {"a view scrolled past the document", {opaque + content, kWholeTarget, kWholeTarget, 0, -5000}},
      // The body's colour is the canvas's.
      {"an opaque body", {u"<body style='background:#ffe;font:13px Arimo'>text</body>"}},
      {"an opaque body scrolled",
       {u"<body style='background:#ffe'>text</body>", kWholeTarget, kWholeTarget, -3, -40}},
  };
  for (const auto& c : cases) {
    const std::unique_ptr<gfx::TBitmap32> buffered = Painted(c.Scene, false);
    const std::unique_ptr<gfx::TBitmap32> direct = Painted(c.Scene, true);
    int32_t differing = 0;
    for (int32_t y = 0; y < kTargetHeight; ++y)
      for (int32_t x = 0; x < kTargetWidth; ++x)
        if (direct->Pixel(x, y) != buffered->Pixel(x, y) && differing++ == 0)
          ADD_FAILURE() << c.Name << ": first at " << x << ", " << y << std::hex << ": "
                        << direct->Pixel(x, y) << " against " << buffered->Pixel(x, y);
    EXPECT_EQ(differing, 0) << c.Name;
  }
}

}  // namespace
}  // namespace vexo::tests
