// Check boxes and push buttons drawn by the GDI canvas over what lies below them.
#include <gtest/gtest.h>

#include <memory>

#include "element_color_style.h"
#include "vexo/gfx/pixels.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/vcl/image_list.h"
#include "vexo/vcl/style_services.h"
#include "vexo/view.h"
#include "vexo/win/frame_control.h"

namespace vexo::gdi_controls_test {
namespace {

// Draws check boxes, push buttons and radio buttons through a GDI canvas onto a small bitmap and
// judges the result by its pixels. The fixture ties bitmap, device context and canvas together; a
// test paints a known backdrop, opens a scene, draws, ends the scene and only then reads the
// bitmap. Classic glyphs are compared with a reference drawn by the frame control, themed ones
// with the flat colours of a test style. The last test needs no fixture and compares the
// image-list answers of two canvas classes.
constexpr int kSide = 40;
constexpr uint32_t kBackdrop = 0xFF20A0E0;

using TTestStyle = tests::TElementColorStyle;

class GDIControlsTest : public ::testing::Test {
 protected:
  // The canvas is made from the DC, and the DC from the bitmap, so the fields below must stay in
  // this order: they are destroyed in reverse, canvas first.
  GDIControlsTest() : Target(kSide, kSide), DC(gdi::TDC::Bitmap(Target)) {
    Canvas.reset(THtCanvasGDI::StaticClass().CreateFromCanvas(DC.get()));
  }
  // Runs even when an ASSERT leaves a test early, so an installed style doesn't leak into the next
  // test.
  ~GDIControlsTest() override { vcl::SetStyleServices(nullptr); }
  // Repaints the whole bitmap before opening the scene, so nothing from an earlier scene survives.
  // The caller must call EndScene.
  void Begin() {
    gfx::Fill(Target, {0, 0, kSide, kSide}, kBackdrop);
    Canvas->BeginScene({0, 0, kSide, kSide}, {0, 0, kSide, kSide}, 0, 0, 1);
  }

  gfx::TBitmap32 Target;
  std::unique_ptr<gdi::TDC> DC;
  std::unique_ptr<THtCanvas> Canvas;
};

// The classic glyphs are the frame control's pixels over what was drawn there before, inside the
// rectangle less its last row and column for check boxes and buttons.
TEST_F(GDIControlsTest, ClassicGlyphsAreTheFrameControlsOverTheBackdrop) {
  using win::TFrameControlState;
  // The empty set comes first and stands for the plain, unchecked glyph.
  const win::TFrameControlStates states[] = {{},
                                             {TFrameControlState::Checked},
                                             {TFrameControlState::Pushed},
                                             {TFrameControlState::Inactive},
                                             {TFrameControlState::Checked, TFrameControlState::Hot}};
  for (const win::TFrameControlKind kind :
       {win::TFrameControlKind::CheckBox, win::TFrameControlKind::PushButton,
        win::TFrameControlKind::RadioButton}) {
    for (const win::TFrameControlStates& state : states) {
      SCOPED_TRACE(::testing::Message()
                   << "kind " << static_cast<int>(kind) << ", states " << &state - states);
      Begin();
      const bool checked = state.Contains(TFrameControlState::Checked);
      const bool pushed = state.Contains(TFrameControlState::Pushed);
      const bool hot = state.Contains(TFrameControlState::Hot);
      const bool inactive = state.Contains(TFrameControlState::Inactive);
      if (kind == win::TFrameControlKind::CheckBox) {
        // The fractional left edge is deliberate: 5.4 has to land on pixel 5, as in the reference
        // rectangle.
        Canvas->DrawCheck({5.4f, 6, 22, 21}, checked, pushed, hot, inactive);
      } else if (kind == win::TFrameControlKind::PushButton) {
        Canvas->DrawButton({5.4f, 6, 22, 21}, checked, pushed, hot, inactive);
      } else {
        Canvas->DrawRadio({5.4f, 6, 22, 21}, checked, pushed, hot, inactive);
      }
      Canvas->EndScene();
      gfx::TBitmap32 reference(kSide, kSide);
      gfx::Fill(reference, {0, 0, kSide, kSide}, kBackdrop);
      // The radio button alone fills the whole rectangle.
      const bool radio = kind == win::TFrameControlKind::RadioButton;
      // For a check box, {5.4, 6, 22, 21} becomes {5, 6, 21, 20}; a radio button keeps 22 and 21.
      win::DrawFrameControl(reference, {5, 6, radio ? 22 : 21, radio ? 21 : 20}, kind, state);
      // Compares the full bitmap, so a stray pixel outside the glyph fails too.
      for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
          ASSERT_EQ(Target.Pixel(x, y), reference.Pixel(x, y)) << x << "," << y;
    }
  }
}

TEST_F(GDIControlsTest, InstalledStyleDrawsUnpagedButNeverPaged) {
  vcl::SetStyleServices(std::make_shared<TTestStyle>());
  Begin();
  // The flags are checked, pushed, hot and inactive, so this asks for the checked hot element.
  Canvas->DrawCheck({5, 5, 20, 20}, true, false, true, false);
  Canvas->DrawButton({22, 5, 38, 20}, false, true, false, false);
  Canvas->EndScene();
  EXPECT_EQ(Target.Pixel(10, 10), TTestStyle::ColorOf(vcl::tbCheckBoxCheckedHot));
  // The box spans 5 to 20; without its last row and column the element ends at pixel 18.
  EXPECT_EQ(Target.Pixel(18, 18), TTestStyle::ColorOf(vcl::tbCheckBoxCheckedHot));
  EXPECT_EQ(Target.Pixel(19, 19), kBackdrop) << "the element's rectangle leaves the last row and column";
  EXPECT_EQ(Target.Pixel(30, 10), TTestStyle::ColorOf(vcl::tbPushButtonPressed));

  Canvas->BeginPaging(100, 100, 96);
  Begin();
  Canvas->DrawCheck({5, 5, 20, 20}, true, false, true, false);
  Canvas->EndScene();
  // Every pixel is searched, since a themed element at any position would be wrong while paging.
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      ASSERT_NE(Target.Pixel(x, y), TTestStyle::ColorOf(vcl::tbCheckBoxCheckedHot)) << x << "," << y;
  EXPECT_NE(Target.Pixel(10, 10), kBackdrop) << "the classic glyph instead";
}

// A themed radio button has one size: far from scale 1 the classic one is drawn.
TEST_F(GDIControlsTest, ThemedRadioButtonsOnlyNearScaleOne) {
  vcl::SetStyleServices(std::make_shared<TTestStyle>());
  const uint32_t themed = TTestStyle::ColorOf(vcl::tbRadioButtonCheckedNormal);
  // The two scales on either side of the 1.3 limit, 1.25 and 1.4, pin down where the theme gives
  // way.
  for (const float scale : {1.0f, 1.25f, 1.4f, 2.0f}) {
    SCOPED_TRACE(scale);
    gfx::Fill(Target, {0, 0, kSide, kSide}, kBackdrop);
    Canvas->BeginScene({0, 0, kSide, kSide}, {0, 0, kSide, kSide}, 0, 0, scale);
    Canvas->DrawRadio({4, 4, 16, 16}, true, false, false, false);
    Canvas->EndScene();
    // The probe moves with the scale: (10, 6) at 1 becomes (12, 7) at 1.25 and (20, 12) at 2.
    // Comparing two booleans checks both outcomes.
    EXPECT_EQ(Target.Pixel(static_cast<int>(10 * scale), static_cast<int>(6 * scale)) == themed,
              scale < 1.3f);
  }
}

// Under a rotation the pixels below cannot be read: the glyph goes on over them.
TEST_F(GDIControlsTest, RotatedGlyphGoesOnOverWhatLiesBelow) {
  Begin();
  Canvas->RotateTransform(20);
  EXPECT_NO_THROW(Canvas->DrawCheck({15, 5, 30, 20}, true, false, false, false));
  Canvas->EndScene();
  int drawn = 0;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      drawn += Target.Pixel(x, y) != kBackdrop ? 1 : 0;
  // The unrotated box covers 15 by 15, or 225 pixels, so 100 leaves room for edges and the trimmed
  // row and column.
  EXPECT_GT(drawn, 100);
  EXPECT_EQ(Target.Pixel(1, 38), kBackdrop);
}

// Reaching past the target's edge, the glyph goes on over what lies below the part inside it.
TEST_F(GDIControlsTest, GlyphPastTheEdgeGoesOnOverWhatLiesBelow) {
  Begin();
  EXPECT_NO_THROW(Canvas->DrawCheck({30, 30, 50, 50}, true, false, false, false));
  EXPECT_NO_THROW(Canvas->DrawButton({-10, 5, 10, 20}, false, false, false, false));
  // Lies wholly below the 40 rows of the target, so the call only has to return without throwing.
  EXPECT_NO_THROW(Canvas->DrawCheck({5, 100, 20, 115}, true, false, false, false));
  Canvas->EndScene();
  EXPECT_NE(Target.Pixel(32, 32), kBackdrop);
  EXPECT_NE(Target.Pixel(2, 10), kBackdrop);
  // Between the two visible parts, so neither glyph may have touched it.
  EXPECT_EQ(Target.Pixel(20, 20), kBackdrop);
}

// Image-list items are the GDI+ canvas's answers, for both kinds of list and for what is no list.
TEST(GDIImageListItems, AnswerAsTheGDIPlusCanvas) {
  for (const vcl::TDrawingStyle style : {vcl::dsTransparent, vcl::dsNormal}) {
    vcl::TImageList list(4, 4);
    list.SetDrawingStyle(style);
    gfx::TBitmap32 image(4, 3);
    gfx::Fill(image, {0, 0, 4, 3}, 0x80FF0000);
    list.Add(image);
    const THtCanvasClass& gdi = THtCanvasGDI::StaticClass();
    const THtCanvasClass& gdiplus = THtCanvasGP::StaticClass();
    // Guards the comparisons below, which two empty answers would also satisfy.
    EXPECT_FALSE(gdi.ImageListItemtoBytes(&list, 0).empty());
    EXPECT_EQ(gdi.ImageListItemtoBytes(&list, 0), gdiplus.ImageListItemtoBytes(&list, 0));
    EXPECT_EQ(gdi.ImageListItemtoString(&list, 0), gdiplus.ImageListItemtoString(&list, 0));
  }
  const rtl::TObject other;
  EXPECT_THROW(THtCanvasGDI::StaticClass().ImageListItemtoBytes(&other, 0), rtl::EInvalidCast);
}

}  // namespace
}  // namespace vexo::gdi_controls_test
