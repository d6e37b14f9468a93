// Background images through the call-logging canvas: loading once per URL with no retry after a
// failure, the cache's images dropped safely, the cross-fade pair, fixed backgrounds and the
// percentage bases of one drawing; box shadows and the background blur.
#include <gtest/gtest.h>

#include "decoration_fixture.h"
#include "replaced_fixture.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/surface/images.h"

namespace vexo::tests {
namespace {

rtl::TRefPtr<THtImage> CachedImage(THtDocument& Doc, const String& Url, int32_t Width, int32_t Height) {
  rtl::TRefPtr<THtImage> image = THtImage::StaticClass().Create(rtl::TBytes{});
  image->Width = Width;
  image->Height = Height;
  Doc.Images().AddObject(Url, image.Get());
  return image;
}

// The box's colour inside half its 2-pixel border, and the padding box clipped and filled with the
// colour again before an image.
constexpr char kColourFill[] =
    "Smoothing off\nFillPath FF102030 | shape; M 11.0000 21.0000; L 109.0000 21.0000; L 109.0000 69.0000; L "
    "11.0000 69.0000; L 11.0000 21.0000\nSmoothing on";
constexpr char kImageClip[] =
    "SaveState\nIntersectClip | clip; M 12.0000 22.0000; L 108.0000 22.0000; L 108.0000 68.0000; L 12.0000 "
    "68.0000; L 12.0000 22.0000\nFillPath FF102030 | shape; M 12.0000 22.0000; L 108.0000 22.0000; L "
    "108.0000 "
    "68.0000; L 12.0000 68.0000; L 12.0000 22.0000\n";

class BackgroundImage : public ::testing::Test {
 protected:
  explicit BackgroundImage(
      const char16_t* Style = u"background:#102030 url(a.png); border:2px solid; margin:3px")
      : Doc(u"<div id=a style=\"" + String(Style) + u"\"></div>") {
    Doc.LogCanvas().LogFills = true;
    Doc.Place(u"a", {10, 20, 110, 70});
  }
  TElementBackground& Background() const { return Doc.Box(u"a").Style()->Background(); }

  TLoggedDecorations Doc;
};

TEST_F(BackgroundImage, DrawnInThePaddingBoxOverItsColour) {
  CachedImage(*Doc.Doc, u"a.png", 20, 10);
  const float* sizeBase = Background().SizeX.Parent;
  Doc.Box(u"a").FillBackground();
  // The colour inside half the border, then the image clipped to the padding box over the colour.
  EXPECT_EQ(Doc.Log(),
            std::string(kColourFill) + "\n" + kImageClip +
                "DoFillImage 20.0000 10.0000 in 12.0000 22.0000 108.0000 68.0000 from 0.0000 0.0000 x y "
                "1.0000 0.0000\nRestoreState");
  EXPECT_EQ(Background().SizeX.Parent, sizeBase);
  EXPECT_FALSE(Doc.Doc->NeedFullRepaint());
}

TEST_F(BackgroundImage, AFailedLoadIsNotAskedAgain) {
  Doc.Box(u"a").FillBackground();
  EXPECT_TRUE(Background().Image.empty());
  CachedImage(*Doc.Doc, u"a.png", 20, 10);
  Doc.Log();
  Doc.Box(u"a").FillBackground();
  EXPECT_EQ(Doc.Log(), kColourFill);
}

// Painted twice, a page whose host has no such image: asked once, and the URL stays known, so a
// host can tell which image failed.
TEST(BackgroundImageUrl, AFailedUrlIsRememberedAndNotAskedForAgain) {
  TReplacedDocument page;
  page.Load(u"<div id=a style=\"height:20px;background-image:url(nope.png)\"></div>");
  page.Paint();
  page.Paint();
  EXPECT_EQ(page.Asked, 1);
  const TElementBackground& background = page.Element<TElement>(u"a").Style()->Background();
  EXPECT_EQ(background.fImage, u"nope.png");
  EXPECT_TRUE(background.Image.empty());
  EXPECT_EQ(background.HI, nullptr);
}

// The cache lets go of its images (emptied, or made again for another canvas class): the background
// does not draw the image it still holds, it asks again.
TEST_F(BackgroundImage, AnImageTheCacheDroppedIsAskedForAgain) {
  CachedImage(*Doc.Doc, u"a.png", 20, 10);
  Doc.Box(u"a").FillBackground();
  Doc.Doc->Images().Clear();
  Doc.Log();
  Doc.Box(u"a").FillBackground();
  EXPECT_EQ(Doc.Log(), kColourFill);
  EXPECT_EQ(Background().HI, nullptr);
  EXPECT_TRUE(Background().Image.empty());
}

TEST_F(BackgroundImage, CrossFadeDrawsTheOldImageFirst) {
  CachedImage(*Doc.Doc, u"a.png", 20, 10);
  Background().OldHI = CachedImage(*Doc.Doc, u"old.png", 40, 40);
  Doc.Box(u"a").Style()->BGTransitionProgress = 0.25f;
  Doc.Box(u"a").FillBackground();
  EXPECT_EQ(Doc.Log(),
            std::string(kColourFill) + "\n" + kImageClip +
                "DoFillImage 40.0000 40.0000 in 12.0000 22.0000 108.0000 68.0000 from 0.0000 0.0000 x y "
                "0.7500 0.0000\nRestoreState\n" +
                kImageClip +
                "DoFillImage 20.0000 10.0000 in 12.0000 22.0000 108.0000 68.0000 from 0.0000 0.0000 x y "
                "0.2500 0.0000\nRestoreState");
}

TEST_F(BackgroundImage, FixedBackgroundsStayWhereTheViewIs) {
  CachedImage(*Doc.Doc, u"a.png", 20, 10);
  Background().Attachment = baFixed;
  Doc.LogCanvas().LogFills = false;
  Doc.LogCanvas().LogImages = true;
  Doc.Box(u"a").FillBackground();
  EXPECT_NE(Doc.Log().find("DrawImage 12.0000 22.0000 32.0000 32.0000"), std::string::npos);
  // Scrolled down 3 pixels: the rows move down 3 in the document (by 7 up, modulo the tile), so
  // that they stay where they were on screen.
  Doc.Doc->FDocOffsetY = -3;
  Doc.Box(u"a").FillBackground();
  EXPECT_NE(Doc.Log().find("DrawImage 12.0000 15.0000 32.0000 25.0000"), std::string::npos);
  EXPECT_TRUE(Doc.Doc->NeedFullRepaint());
}

TEST_F(BackgroundImage, AnimatedImagesMarkTheDocument) {
  CachedImage(*Doc.Doc, u"a.png", 20, 10)->Animated = true;
  Doc.Box(u"a").FillBackground();
  EXPECT_TRUE(Doc.Doc->Flags.Contains(efHasAnimatedImages));
}

TEST(BoxShadow, PropsAndLimits) {
  TLoggedDecorations doc(
      u"<div id=a style=\"box-shadow:3px 4px 5px rgba(0,0,0,0.5); opacity:0.5; border-radius:6px\"></div>"
      u"<div id=b style=\"box-shadow:inset 1px 1px 0 red\"></div>");
  doc.Place(u"a", {10, 20, 110, 70}).DrawShadow();
  doc.Place(u"b", {10, 20, 11, 70}).DrawShadow();
  // The shadow's opacity times the element's; the corners alike at the largest radius. Nothing for
  // a box 1 pixel wide.
  EXPECT_EQ(doc.Log(),
            "DrawShadow 10.0000 20.0000 110.0000 70.0000 6.0000 3.0000 4.0000 5.0000 80000000 128 one | "
            "shape; M 15.5000 19.5000; L 103.5000 19.5000; A 97.5000 19.5000 12.0000 12.0000 270.0000 "
            "90.0000 1.0000; L 109.5000 63.5000; A 97.5000 57.5000 12.0000 12.0000 360.0000 90.0000 1.0000; "
            "L 15.5000 69.5000; A 9.5000 57.5000 12.0000 12.0000 90.0000 90.0000 1.0000; L 9.5000 63.5000; A "
            "9.5000 19.5000 12.0000 12.0000 180.0000 90.0000 1.0000");
  doc.Place(u"b", {10, 20, 12, 70}).DrawShadow();
  EXPECT_EQ(
      doc.Log(),
      "DrawShadow 10.0000 20.0000 12.0000 70.0000 0.0000 1.0000 1.0000 0.0000 FFFF0000 255 one inset | "
      "shape; M 10.0000 20.0000; L 12.0000 20.0000; L 12.0000 70.0000; L 10.0000 70.0000; L 10.0000 20.0000");
}

TEST(BackgroundBlur, BlursThePaddingBoxInsideTheBorderPath) {
  TLoggedDecorations doc(
      u"<div id=a style=\"background:blur(4px); border:2px solid; padding:3px\"></div>"
      u"<div id=b style=\"background:red\"></div>");
  doc.Place(u"a", {10, 20, 110, 70}).BlurBackground();
  doc.Place(u"b", {10, 20, 110, 70}).BlurBackground();
  EXPECT_EQ(doc.Log(),
            "BlurRect 15.0000 25.0000 105.0000 65.0000 4.0000 | shape; M 15.0000 25.0000; L 105.0000 "
            "25.0000; L 105.0000 65.0000; L 15.0000 65.0000; L 15.0000 25.0000");
}

}  // namespace
}  // namespace vexo::tests
