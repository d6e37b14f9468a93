// TElementStyle: its surface binding, the font it asks of the canvas class, the background brush
// and the percentage bases of running elements.
#include <gtest/gtest.h>

#include <memory>

#include "document_fixture.h"
#include "vexo/style/draw/brush.h"
#include "vexo/style/draw/font.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/surface/surface.h"

namespace vexo::tests {
namespace {

// Checks what a style hands out once it is tied to a document: the surface it draws on, the font
// and brush built from its fields, and the lengths its percentages resolve to. All tests but one
// parse a small fragment into a THtDocument of their own and take the style from an element found
// by id. Where zoom or opacity matters, the test writes the field after Parse, then asks the style
// again. The exception makes a style from its class object alone, with no document behind it.
TEST(ElementStyle, ElementsAndTheDocumentHaveOne) {
  THtDocument doc;
  doc.Parse(u"<p id=p>x</p>");
  EXPECT_EQ(doc.GetStyle()->ClassType(), &TElementStyle::StaticClass());
  TElement& p = *doc.GetElementbyId(u"p");
  ASSERT_NE(p.GetStyle(), nullptr);
  EXPECT_EQ(p.GetStyle()->ClassType(), &TElementStyle::StaticClass());
  EXPECT_EQ(p.GetStyle()->GetElement(), &p);
  EXPECT_EQ(p.GetStyle()->GetSurface(), doc.Surface.get());
}

TEST(ElementStyle, AReplacedSurfaceIsSeenAtOnce) {
  THtDocument doc;
  doc.Parse(u"<p id=p>x</p>");
  TElementStyle& style = *doc.GetElementbyId(u"p")->GetStyle();
  doc.Surface.reset(TSurface::StaticClass().Create(doc.CanvasClass()));
  EXPECT_EQ(style.GetSurface(), doc.Surface.get());
  // The getter runs first, so this holds whether the field is updated by that call or earlier.
  EXPECT_EQ(style.fSurface, doc.Surface.get());
}

TEST(ElementStyle, GetFontScalesByZoomAndContentZoom) {
  const TDocProbeCanvasClass& probe = ProbeCanvasClass();
  THtDocument doc(&probe);
  doc.ContentZoom = 0.95f;
  // The surface scale travels in the font's own Scale and is not multiplied into Height, which
  // stays 23 and does not become 46.
  doc.Surface->SetScale(2);
  doc.Parse(u"<p id=p style='font-size:16px;font-family:Arial;color:#102030;font-weight:bold'>x</p>");
  TElementStyle& style = *doc.GetElementbyId(u"p")->GetStyle();
  style.Zoom = 1.5f;
  style.fOpacity = 0.25f;
  style.TextDecorationColor = 0xFF00FF00;
  const THtFont* font = style.GetFont();
  ASSERT_EQ(font, probe.Font.get());
  EXPECT_FLOAT_EQ(font->Height, 23) << "16 x 1.5 x 0.95 = 22.8";
  EXPECT_EQ(font->Family(), u"Arial");
  EXPECT_TRUE(font->Style.Contains(hfsBold));
  EXPECT_FLOAT_EQ(font->Scale, 2);
  EXPECT_EQ(font->Color, 0xFF102030u);
  EXPECT_FLOAT_EQ(font->Opacity, 0.25f);
  EXPECT_EQ(font->TextDecorationColor, 0xFF00FF00u);

  doc.DefaultColorOnly = true;
  doc.DefaultTextColor = 0xFF445566;
  // The font must be asked for again, since the colours are put in by GetFont. The document's
  // default now replaces both the text and the decoration colour, while opacity still comes from
  // the style.
  font = style.GetFont();
  EXPECT_EQ(font->Color, 0xFF445566u);
  EXPECT_EQ(font->TextDecorationColor, 0xFF445566u);
  EXPECT_FLOAT_EQ(font->Opacity, 0.25f);
}

TEST(ElementStyle, CreateBGColorBrushScalesTheAlphaByTheOpacity) {
  struct Case {
    float Opacity;
    uint32_t Color;
    uint32_t Expected;
  };
  const Case cases[] = {
      {1, 0x80123456, 0x80123456},    {0.5f, 0xFF123456, 0x80123456},  // 127.5 rounds half to even: 128
      {0.5f, 0x05123456, 0x02123456},                                  // 2.5 rounds half to even: 2
      {0, 0xFF123456, 0x00123456},    {2, 0xC0123456, 0xC0123456},     // an opacity past 1 counts 1
  };
  THtDocument doc;
  doc.Parse(u"<p id=p>x</p>");
  TElementStyle& style = *doc.GetElementbyId(u"p")->GetStyle();
  for (const Case& c : cases) {
    style.fOpacity = c.Opacity;
    // Only the top byte changes; red, green and blue survive even at alpha 0.
    EXPECT_EQ(style.CreateBGColorBrush(c.Color).GetColor(), c.Expected) << c.Opacity;
  }
}

TEST(ElementStyle, WithoutASurfaceThereIsNoFontAndNoBrush) {
  std::unique_ptr<TElementStyle> style(static_cast<TElementStyle*>(TElementStyle::StaticClass().Create()));
  EXPECT_EQ(style->GetSurface(), nullptr);
  EXPECT_EQ(style->GetFont(), nullptr);
  // Callers have to treat the two differently: a missing font is a null to test for, a missing
  // brush is an exception.
  EXPECT_THROW(style->CreateBGColorBrush(0xFF000000), rtl::Exception);
  EXPECT_EQ(style->ApplyTransitions(), 0);
}

TEST(ElementStyle, RunningElementsMeasureAgainstThePage) {
  THtDocument doc;
  doc.PageWidthPixels = 600;
  doc.Parse(
      u"<div><p id=r style='position:running(head);width:50%;left:10%'>x</p><p id=s "
      u"style='width:50%'>y</p></div>");
  TElement& running = *doc.GetElementbyId(u"r");
  running.FindContainer();
  // The container is looked up before the percentage bases are set. The base is the page width
  // field itself, so 50% of 600 gives 300 and 10% gives 60.
  running.GetStyle()->SetPointers();
  EXPECT_EQ(running.GetStyle()->Width.PercentBase(), &doc.PageWidthPixels);
  EXPECT_EQ(running.GetStyle()->Width.GetPixels(), 300);
  EXPECT_EQ(running.GetStyle()->Left.GetPixels(), 60);
  // The sibling is the counterexample: being in normal flow, it must not take the page width as
  // its base.
  TElement& still = *doc.GetElementbyId(u"s");
  still.FindContainer();
  EXPECT_NE(still.GetStyle()->Width.PercentBase(), &doc.PageWidthPixels);
}

}  // namespace
}  // namespace vexo::tests
