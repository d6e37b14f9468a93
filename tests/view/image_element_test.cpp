// The "img" element: its size from the image, the zoom and CSS, what it paints (image, clip,
// opacity, overlay, placeholder, border over the image), lazy loading, the user's resize and the
// reference kept through a failed load.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "chromium_reference.h"
#include "fixtures_dir.h"
#include "layout_document.h"
#include "replaced_fixture.h"
#include "style/node/box_values.h"
#include "vexo/core/base/text_files.h"
#include "vexo/view/element/element_registry.h"
#include "vexo/view/replaced/image_element.h"
#include "vexo/view/text/selection.h"

namespace vexo::tests {
namespace {

// Loads small HTML pages into a fixture document and checks the resulting image element: its size,
// its boxes, its saved HTML and the text log of its painting. Images are registered by name in
// page.Images before an element asks for them; Load then styles and lays out the page, Paint draws
// it and returns the log, and page.Asked counts image requests. Document switches such as lazy
// loading go before the step they affect, because layout and painting are what trigger the reads.
// The last test leaves the fixture and compares laid-out boxes with sizes recorded from Chromium.
class ImageElement : public ::testing::Test {
 protected:
  ImageElement() { page.Images["wide.png"] = SolidPng(400, 100, 0x336699); }
  // Looks the element up on each call, so it follows the current page after another Load. The page
  // needs an element with id i.
  TImageElement& Image() const { return page.Element<TImageElement>(u"i"); }

  TReplacedDocument page;
};

TEST_F(ImageElement, TheTagRegistryMakesImages) {
  EXPECT_EQ(HtGetElementClass(u"img"), &TImageElement::StaticClass());
  page.Load(u"<img id=i src=\"wide.png\">");
  EXPECT_EQ(Image().Style()->Display(), dsInlineBlock);
  EXPECT_EQ(Image().GetRawInnerText(), u" ");
}

TEST_F(ImageElement, DrawingSizeFromImageZoomAndCss) {
  const struct {
    const char* Name;
    const char16_t* Html;
    float ContentZoom;
    // The sizes expected after CalcImageSize, from a 4:1 image. Both zooms multiply the natural
    // size: 400 * 1.5 * 0.8 = 480. CSS lengths ignore the content zoom, so 300 by 60 stays as it
    // is at 0.8. A maximum shrinks both sides: width 200 gives height 50, and the cap of 30 brings
    // the width to 30 * 4 = 120. Without an image, 300 by 100 sets a 3:1 ratio, so a height of 50
    // gives 150.
    float Width, Height;
  } cases[] = {
      {"natural size", u"<img id=i src=wide.png>", 1, 400, 100},
      {"style zoom and content zoom", u"<img id=i src=wide.png style=\"zoom:1.5\">", 0.8f, 480, 120},
      {"width keeps the ratio", u"<img id=i src=wide.png style=\"width:200px\">", 1, 200, 50},
      {"height keeps the ratio", u"<img id=i src=wide.png style=\"height:50px\">", 1, 200, 50},
      {"both sizes win", u"<img id=i src=wide.png style=\"width:300px;height:60px\">", 0.8f, 300, 60},
      {"max-height after width", u"<img id=i src=wide.png style=\"width:200px;max-height:30px\">", 1, 120,
       30},
      // The style's zoom scales its own lengths too: max-width is 150 px.
      {"max-width after zoom", u"<img id=i src=wide.png style=\"zoom:1.5;max-width:100px\">", 0.8f, 150,
       37.5f},
      {"no image: both sizes give the ratio",
       u"<img id=i src=gone.png style=\"width:300px;height:100px;max-height:50px\">", 1, 150, 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    page.Load(c.Html);
    // Set after Load, which sized the image at the previous case's zoom; the direct CalcImageSize
    // call below measures again without a layout.
    page.Doc->ContentZoom = c.ContentZoom;
    Image().CalcImageSize();
    EXPECT_FLOAT_EQ(Image().ContentWidth, c.Width);
    EXPECT_FLOAT_EQ(Image().ContentHeight, c.Height);
  }
}

// The document's layout keeps the size the image is drawn at: under max-height the width CSS set
// follows the image's ratio.
TEST_F(ImageElement, LayoutKeepsTheRatioUnderAMaximum) {
  page.Load(u"<img id=i src=wide.png style=\"width:200px;max-height:30px\">");
  EXPECT_FLOAT_EQ(Image().ContentWidth, 120);
  EXPECT_FLOAT_EQ(Image().ContentHeight, 30);
  // With no border or padding the border box equals the content, so a box still 200 wide would
  // show that layout used the CSS width instead of the fitted one.
  EXPECT_FLOAT_EQ(Image().BorderRect.Right - Image().BorderRect.Left, 120);
  EXPECT_FLOAT_EQ(Image().BorderRect.Bottom - Image().BorderRect.Top, 30);
}

// Replaced content styled inline lays out as an inline block: the vertical spacing counts.
TEST_F(ImageElement, InlineDisplayBecomesInlineBlock) {
  page.Images["small.png"] = SolidPng(100, 50, 0x336699);
  page.Load(
      u"<img id=i src=small.png hspace=5 vspace=5 style=\"display:inline\"><control id=c "
      u"style=\"display:inline\"></control>");
  EXPECT_EQ(Image().Style()->Display(), dsInlineBlock);
  // 100 + 5 + 5 across and 50 + 5 + 5 down. The 60 is the telling number, since vertical margins
  // add nothing to the line for plain inline content.
  EXPECT_FLOAT_EQ(Image().OuterRect.Right - Image().OuterRect.Left, 110);
  EXPECT_FLOAT_EQ(Image().OuterRect.Bottom - Image().OuterRect.Top, 60);
  EXPECT_EQ(page.Element<TElement>(u"c").Style()->Display(), dsInlineBlock);
}

TEST_F(ImageElement, NoUrlNoContentHasNoSizeAndDrawsNothing) {
  page.Load(u"<img id=i>");
  float w = 0, h = 0;
  bool proportional = false;
  EXPECT_FALSE(Image().HasIntrinsicSize(w, h, proportional));
  EXPECT_EQ(page.Paint(), "");
  EXPECT_EQ(page.Asked, 0);
}

TEST_F(ImageElement, PaintRecords) {
  const struct {
    const char* Name;
    const char16_t* Style;
    // Rectangles are left, top, right, bottom. A width of 40 gives a height of 10 by the ratio; a
    // 2 px border shifts the image to 2..42 by 2..12, and the border path comes after RestoreState
    // so that the image's clip does not cut it.
    const char* Log;
  } cases[] = {
      {"plain", u"", "DrawImage 0.0000 0.0000 40.0000 10.0000 1.0000"},
      {"style opacity", u"opacity:0.5", "DrawImage 0.0000 0.0000 40.0000 10.0000 0.5000"},
      {"border: clipped to the background, the border drawn over the image", u"border:2px solid #ff0000",
       "SaveState\n"
       "IntersectClip\n"
       "DrawImage 2.0000 2.0000 42.0000 12.0000 1.0000\n"
       "RestoreState\n"
       "DrawPath FFFF0000 2.0000 inset"},
      {"a rounded corner without a border clips too", u"border-radius:4px",
       "SaveState\n"
       "IntersectClip\n"
       "DrawImage 0.0000 0.0000 40.0000 10.0000 1.0000\n"
       "RestoreState"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    page.Load(u"<img id=i src=wide.png style=\"display:block;width:40px;" + String(c.Style) + u"\">");
    EXPECT_EQ(page.Paint(), c.Log);
  }
}

TEST_F(ImageElement, DraggedImageIsFaintAndSelectedImageIsOverlaid) {
  page.Load(u"<img id=i src=wide.png style=\"display:block;width:40px\">");
  Image().Flags.Include(efDragMoved);
  EXPECT_EQ(page.Paint(), "DrawImage 0.0000 0.0000 40.0000 10.0000 0.2000");
  // Cleared before selecting, or the image would still be drawn at 0.2 and the opaque DrawImage
  // sought below would not appear.
  Image().Flags.Exclude(efDragMoved);
  page.Doc->Selection->SelectAll();
  const std::string log = page.Paint();
  // The overlay must directly follow the image to lie on top of it. Its colour has alpha 0x50, so
  // the image shows through. The rest of the log is left open.
  EXPECT_NE(log.find("DrawImage 0.0000 0.0000 40.0000 10.0000 1.0000\nFillPath 503030FF"), std::string::npos)
      << log;
}

TEST_F(ImageElement, PlaceholderOnlyWhereItCanShow) {
  const char* dashed =
      "DrawPath FFAAAAAA 1.0000 dash\n"
      "DrawPath FFAAAAAA 1.0000 dash\n"
      "DrawPath FFAAAAAA 1.0000 dash";
  page.Load(u"<img id=i src=gone.png style=\"display:block;width:30px;height:20px\">");
  EXPECT_EQ(page.Paint(), dashed);
  EXPECT_TRUE(Image().Url().empty());
  // The same page painted again: while images load in the background, a missing one leaves its
  // place empty instead of dashed.
  page.Doc->BackgroundImageLoading = true;
  EXPECT_EQ(page.Paint(), "");
  page.Doc->BackgroundImageLoading = false;
  page.Load(u"<img id=i src=gone.png style=\"display:block;width:30px;height:20px;opacity:0\">");
  EXPECT_EQ(page.Paint(), "");
  // With only a width and no image there is no ratio to give a height, so there is no area to
  // outline.
  page.Load(u"<img id=i src=gone.png style=\"display:block;width:30px\">");
  EXPECT_EQ(page.Paint(), "");
}

TEST_F(ImageElement, FailedLoadKeepsTheSourceForSaving) {
  page.Load(u"<img id=i src=\"gone%20away.png\">");
  EXPECT_TRUE(Image().Url().empty());
  // The source is written back as the page spelled it, with %20 still encoded, although Url() is
  // already empty.
  EXPECT_NE(Image().GetOuterHTML().find(u"src=\"gone%20away.png\""), String::npos);
}

TEST_F(ImageElement, LazyImagesLoadOnFirstPaint) {
  // Must precede Load, whose layout would otherwise request the image.
  page.Doc->LazyImageLoading = true;
  page.Load(u"<img id=i src=wide.png style=\"display:block;width:40px\">");
  EXPECT_EQ(page.Asked, 0);
  EXPECT_FALSE(page.Doc->NeedRecalc());
  page.Paint();
  EXPECT_EQ(page.Asked, 1);
  EXPECT_TRUE(Image().Loaded());
  // The height was unknown until this paint read the image, so the boxes laid out before it are
  // out of date.
  EXPECT_TRUE(page.Doc->NeedRecalc());
}

// An image read while the page is laid out is sized in that very pass: the page needs no second
// layout, and a second one puts every box where the first did.
TEST_F(ImageElement, ImagesReadDuringLayoutNeedNoSecondLayout) {
  page.Load(
      u"<p>before <img id=i src=wide.png> after</p><div style=\"float:left\"><img src=wide.png "
      u"style=\"width:50%\"></div><p>under</p>",
      300);
  // Two elements name the same file, yet it is requested once.
  EXPECT_EQ(page.Asked, 1);
  EXPECT_FALSE(page.Doc->NeedRecalc());
  // Position and outer rectangle of each element in document order, compared exactly, so a shift
  // in the text or the float shows up too.
  const auto boxes = [&] {
    std::vector<std::tuple<float, float, float, float, float, float>> all;
    for (TElement* e = page.Doc->NextElement(); e; e = e->NextElement())
      all.emplace_back(e->GetRealLeft(), e->GetRealTop(), e->OuterRect.Left, e->OuterRect.Top,
                       e->OuterRect.Right, e->OuterRect.Bottom);
    return all;
  };
  const auto first = boxes();
  page.Doc->Recalc();
  EXPECT_EQ(boxes(), first);
}

TEST_F(ImageElement, ChangedSourceUnbindsTheImage) {
  page.Images["other.png"] = SolidPng(10, 10, 0);
  page.Load(u"<img id=i src=wide.png>");
  ASSERT_TRUE(Image().Loaded());
  // Cleared so that the flag checked below can only come from the attribute change.
  page.Doc->SetNeedRecalc(false);
  Image().SetAttribute(u"src", u"other.png");
  // The old image is dropped at once; the new one is bound in the next CalcSize.
  EXPECT_FALSE(Image().HI);
  EXPECT_TRUE(page.Doc->NeedRecalc());
  page.Doc->CalcSize(400, 0);
  EXPECT_EQ(Image().HI->Width, 10);
}

TEST_F(ImageElement, SpacingAttributesBecomeMarginsUnlessTheyBreakOut) {
  page.Load(u"<img id=a src=wide.png hspace=5 vspace=7><img id=b src=wide.png hspace=\"5;color:red\">");
  const TElementStyle& a = *page.Element<TImageElement>(u"a").Style();
  EXPECT_EQ(a.Margin[bsLeft].GetPixels(), 5);
  EXPECT_EQ(a.Margin[bsRight].GetPixels(), 5);
  EXPECT_EQ(a.Margin[bsTop].GetPixels(), 7);
  EXPECT_EQ(a.Margin[bsBottom].GetPixels(), 7);
  const TElementStyle& b = *page.Element<TImageElement>(u"b").Style();
  // A value that would add a declaration of its own is refused whole: the leading 5 is not kept
  // either.
  EXPECT_EQ(b.Margin[bsLeft].GetPixels(), 0);
}

TEST_F(ImageElement, UserResizeWritesWholePixelStylesAndAttributes) {
  page.Load(u"<img id=i src=wide.png style=\"width:200px\">");
  // 150.6 is rounded to 151. The height stays at the 50 laid out for a width of 200, not the 37.75
  // that the ratio would give for 151.
  Image().SetUserWidth(150.6f);
  Image().ApplyUserSize();
  EXPECT_EQ(Image().GetAttribute(u"width"), u"151");
  // The height was auto: the laid-out height is written.
  EXPECT_EQ(Image().GetAttribute(u"height"), u"50");
  EXPECT_EQ(Image().GetAttribute(u"style"), u"width:151px;height:50px;");
  // Applying uses up the pending width, which goes back to 0.
  EXPECT_EQ(Image().UserWidth(), 0);
}

// Sizes against headless Chromium on a page of data: images (tools/chromium_rects.sh PAGE 600 wrote
// the reference): natural, width only, height only, both, with border and padding, as a block.
TEST(ImageElementChromium, BorderBoxSizesMatch) {
  const String path = rtl::UTF8Decode(vexo::tests::FixturesDir() + "/view/replaced/images.html");
  // The width of 600 has to match the one the reference was recorded at, since it is the space the
  // page is laid out in.
  auto doc = ParseAndStyle(FileToStr(path), 600);
  LayOut(*doc, 600);
  const std::vector<TChromiumRow> rows = ReadChromiumRows("replaced/images.json");
  // Without this an empty reference would pass, as the loop would compare nothing.
  ASSERT_FALSE(rows.empty());
  for (const TChromiumRow& row : rows) {
    if (row.Tag != "img") continue;
    SCOPED_TRACE(row.Id);
    const TElement& image = *doc->GetElementbyId(rtl::UTF8Decode(row.Id));
    // Box[2] and Box[3] are the width and height of the border box; half a pixel of difference is
    // accepted.
    EXPECT_NEAR(image.BorderRect.Right - image.BorderRect.Left, row.Box[2], 0.5);
    EXPECT_NEAR(image.BorderRect.Bottom - image.BorderRect.Top, row.Box[3], 0.5);
  }
}

}  // namespace
}  // namespace vexo::tests
