// The HTML balloon hint: its size from the description's document, the document's life, and the
// classic and themed looks drawn on the hint window.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "vexo/controls/hints/balloon_hint.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/gfx/pixels.h"
#include "vexo/vcl/image_list.h"
#include "vexo/vcl/messages.h"
#include "vexo/vcl/style_services.h"
#include "vexo/view/document/document.h"
#include "vexo/view/initialization.h"
#include "vexo/win/headless.h"
#include "vexo/win/paint.h"

namespace vexo::tests {
namespace {

constexpr uint32_t kLime = 0xFF00FF00;
// A description of known size: a 100 x 20 block, which the hint's own rule puts 8 pixels in; the
// document's width ends at the block's right edge.
constexpr char16_t kBlock[] = u"<div style=\"width:100px;height:20px\"></div>";

class BalloonHint : public ::testing::Test {
 protected:
  BalloonHint() {
    InitializeView();
    win::headless::SetScreenSize(800, 600);
  }
  ~BalloonHint() override {
    vcl::SetStyleServices(nullptr);
    vcl::ProcessMessages();
  }

  // The window's pixels after the hint showed at Point.
  std::unique_ptr<gfx::TBitmap32> Shown(THtBalloonHint& Hint, rtl::TPoint Point) {
    Hint.ShowHint(Point);
    vcl::ProcessMessages();
    std::unique_ptr<gfx::TBitmap32> shot = win::CaptureWindow(Hint.HintWindow()->Handle());
    EXPECT_EQ(shot->Width(), Hint.HintWindow()->ClientWidth()) << "no window border round the shape";
    return shot;
  }

  static rtl::TPoint SizeOf(const THtBalloonHint& Hint) {
    return {Hint.HintWindow()->Width(), Hint.HintWindow()->Height()};
  }
};

uint8_t Channel(uint32_t Color, int Shift) {
  return uint8_t(Color >> Shift);
}

bool Near(uint32_t A, uint32_t B, int Tolerance) {
  for (int shift : {0, 8, 16, 24})
    if (std::abs(Channel(A, shift) - Channel(B, shift)) > Tolerance) return false;
  return true;
}

// The document's extents at the hint's scale, + 5 and + 2, + 4 round them, the image's allowance
// beside and the stem's strip below or above.
TEST_F(BalloonHint, SizeIsTheDocumentsPlusTheImageAndTheStem) {
  struct TCase {
    int32_t DPI;
    int32_t ImageHeight;  // 0: no image
    vcl::TBalloonHintStyle Style;
    rtl::TPoint Size;
  } const cases[] = {
      {96, 0, vcl::bhsBalloon, {117, 52}},    // (100 + 8) + 5 + 4, (20 + 16) + 2 + 4 + 10
      {96, 0, vcl::bhsStandard, {117, 42}},   // no stem
      {192, 0, vcl::bhsBalloon, {225, 88}},   // 108 x 2 + 5 + 4, 36 x 2 + 2 + 4 + 10
      {96, 30, vcl::bhsBalloon, {141, 52}},   // + 20 + 4 beside; 34 is lower than the text
      {96, 60, vcl::bhsStandard, {141, 64}},  // the image's 60 + 4 is the height
      {192, 60, vcl::bhsBalloon, {249, 88}},  // the image keeps its pixels
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.DPI << " dpi, image " << c.ImageHeight << ", style " << int(c.Style));
    THtBalloonHint hint(nullptr);
    std::unique_ptr<vcl::TImageList> images;
    if (c.ImageHeight) {
      images = std::make_unique<vcl::TImageList>(20, c.ImageHeight);
      images->Add(gfx::TBitmap32(20, c.ImageHeight));
      hint.SetImages(images.get());
      hint.SetImageIndex(0);
    }
    hint.CurrentDPI = c.DPI;
    hint.SetStyle(c.Style);
    hint.SetDescription(kBlock);
    hint.ShowHint({400, 100});
    EXPECT_EQ(SizeOf(hint), c.Size);
    hint.HideHint();
  }
}

TEST_F(BalloonHint, TheDocumentLastsUntilTheDescriptionOrTheStylesChange) {
  THtBalloonHint hint(nullptr);
  hint.SetDescription(kBlock);
  hint.ShowHint({400, 100});
  const THtDocument* first = hint.Doc();
  hint.ShowHint({300, 100});
  EXPECT_EQ(hint.Doc(), first) << "same description, same document";

  hint.Styles().Add(u".hint { margin: 0 }");
  hint.ShowHint({400, 100});
  EXPECT_EQ(SizeOf(hint), (rtl::TPoint{109, 36})) << "new styles apply at the next show";

  hint.SetDescription(u"<div style=\"width:50px;height:20px\"></div>");
  hint.ShowHint({400, 100});
  EXPECT_EQ(SizeOf(hint), (rtl::TPoint{59, 36})) << "a new description, a new document";
}

// Below its point the balloon's stem points up out of a lime strip; above it, down. The shape is
// framed in grey, filled with a white-to-blue-grey gradient, and the text is dark grey.
TEST_F(BalloonHint, ClassicLookIsAFramedGradientBalloon) {
  THtBalloonHint hint(nullptr);
  hint.SetDescription(u"<span style=\"font: 14px 'Liberation Sans'\">Balloon text</span>");
  for (const bool above : {false, true}) {
    SCOPED_TRACE(above ? "above its point" : "below its point");
    const std::unique_ptr<gfx::TBitmap32> shot = Shown(hint, {400, above ? 595 : 100});
    ASSERT_EQ(hint.HintWindow()->PopAbove(), above);
    const int32_t w = shot->Width(), h = shot->Height();
    const int32_t stemY = above ? h - 4 : 3;
    const int32_t top = above ? 0 : 10, bottom = above ? h - 10 : h;
    EXPECT_EQ(shot->Pixel(2, stemY), kLime) << "the strip beside the stem is keyed out";
    EXPECT_NE(shot->Pixel(w / 2, stemY), kLime) << "the stem";
    EXPECT_EQ(shot->Pixel(0, (top + bottom) / 2), 0xFF767676u) << "the frame";
    EXPECT_TRUE(Near(shot->Pixel(2, top + 3), 0xFFFFFFFF, 8)) << std::hex << shot->Pixel(2, top + 3);
    EXPECT_TRUE(Near(shot->Pixel(2, bottom - 3), 0xFFE3E4EF, 8)) << std::hex << shot->Pixel(2, bottom - 3);
    uint32_t darkest = 0xFFFFFFFF;
    for (int32_t y = top + 2; y < bottom - 2; ++y)
      for (int32_t x = 2; x < w - 2; ++x)
        if (Channel(shot->Pixel(x, y), 8) < Channel(darkest, 8)) darkest = shot->Pixel(x, y);
    EXPECT_TRUE(Near(darkest, 0xFF575757, 24)) << "the classic text colour, " << std::hex << darkest;
  }
}

// A style's tooltip parts, each in a colour of its own.
class TToolTipStyle : public vcl::TCustomStyleServices {
 public:
  static uint32_t ColorOf(vcl::TThemedToolTip Part) { return 0xFF203000 + Part; }
  uint32_t GetSystemColor(uint32_t Color) const override { return Color; }
  void DrawElement(gfx::TBitmap32& Bitmap, vcl::TThemedToolTip Part, const rtl::TRect& R) const override {
    if (Part == vcl::tttFrame) {
      gfx::Fill(Bitmap, {R.Left, R.Top, R.Right, R.Top + 1}, ColorOf(Part));
      return;
    }
    gfx::Fill(Bitmap, {(R.Left + R.Right) / 2 - 1, R.Top, (R.Left + R.Right) / 2 + 1, R.Bottom},
              ColorOf(Part));
  }
};

// Under a style the content is filled with the document's own background, the style frames it and
// draws the stem; an image stands left of the document, which starts after it.
TEST_F(BalloonHint, ThemedLookTakesTheStylesPartsAndTheDocumentsBackground) {
  vcl::SetStyleServices(std::make_shared<TToolTipStyle>());
  auto images = std::make_unique<vcl::TImageList>(16, 16);
  gfx::TBitmap32 red(16, 16);
  gfx::Fill(red, {0, 0, 16, 16}, 0xFFFF0000);
  images->Add(red);
  THtBalloonHint hint(nullptr);
  hint.SetImages(images.get());
  hint.SetImageIndex(0);
  hint.Styles().Add(u"body { background: #0000ff }");
  hint.SetDescription(u"<div style=\"width:60px;height:30px;background:#008000\"></div>");
  const std::unique_ptr<gfx::TBitmap32> shot = Shown(hint, {400, 100});
  const int32_t w = shot->Width();
  EXPECT_EQ(shot->Pixel(w / 2, 2), TToolTipStyle::ColorOf(vcl::tttBalloonStemUp));
  EXPECT_EQ(shot->Pixel(5, 10), TToolTipStyle::ColorOf(vcl::tttFrame));
  EXPECT_EQ(shot->Pixel(10, 30), 0xFFFF0000u) << "the image, centred in its strip";
  EXPECT_EQ(shot->Pixel(w - 3, 12), 0xFF0000FFu) << "the document's background";
  // The document: 8 pixels of margin after the 2-pixel inset and the image's 20 pixels.
  EXPECT_EQ(shot->Pixel(20 + 2 + 8, 30), 0xFF008000u);
  EXPECT_NE(shot->Pixel(20 + 2 + 7, 30), 0xFF008000u);
}

}  // namespace
}  // namespace vexo::tests
