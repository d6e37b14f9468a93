// A scene recorded through the recording canvas and replayed on the GDI+-shaped canvas gives the
// pixels of the same scene drawn there directly.
#include <gtest/gtest.h>

#include <memory>

#include "vexo/style/draw/meta_canvas.h"
#include "vexo/view.h"

namespace vexo {
namespace {

// Both bitmaps, the scene rectangles and the white background use this side, so the pixel loop
// covers the whole scene.
constexpr int32_t kSize = 64;

// The canvas's run-time class hands out its own brushes, pens and paths, which lets DrawScene
// serve the recorder and the GDI+ canvas unchanged.
const THtCanvasClass& ClassOf(const THtCanvas& Canvas) {
  return *Canvas.ClassTypeAs<THtCanvasClass>();
}

// Shapes, gradients, clips, transforms, states and text, with objects of the canvas's classes.
void DrawScene(THtCanvas& C) {
  const THtCanvasClass& K = ClassOf(C);
  const std::unique_ptr<THtBrush> White(K.BrushClass()->Create(0xFFFFFFFF));
  C.FillRectangle(*White, 0, 0, kSize, kSize);
  C.SaveState();
  // The clip comes before the translation, so its edges are in bitmap pixels and a white border
  // stays around the scene.
  C.IntersectClip(rtl::TRectF{2, 2, 60, 60});
  C.TranslateTransform(3, 4);
  const std::unique_ptr<THtBrush> Red(K.BrushClass()->Create(0xFFFF0000));
  C.FillRectangle(*Red, 0, 0, 20, 10);
  // The gradient's rectangle is the ellipse's box; the triangle filled with it later lies outside,
  // so the replay must match there too.
  const std::unique_ptr<THtBrush> Gradient(K.BrushClass()->CreateGradient({20, 0, 50, 30}, 0, 0, 90));
  Gradient->SetGradientColors({0, 1}, {0xFF0000FF, 0xFF00FF00});
  C.FillEllipse(*Gradient, 20, 0, 30, 30);
  const std::unique_ptr<THtPen> Pen(K.PenClass()->Create(0xFF008000, 2));
  C.DrawRectangle(*Pen, 2, 14, 16, 12);
  C.FillRoundRect(*Red, {30, 34, 56, 52}, 4, 4);
  const std::unique_ptr<THtPath> Triangle(K.PathClass()->Create(false));
  Triangle->MoveTo(0, 56);
  Triangle->LineTo(24, 56);
  Triangle->LineTo(12, 36);
  Triangle->CloseFigure();
  C.FillPath(*Gradient, *Triangle);
  C.DrawPath(*Pen, *Triangle);
  // Keeps the rotation to the one translucent rectangle; without it the text would be turned as
  // well.
  C.SaveState();
  C.RotateTransform(30);
  const std::unique_ptr<THtBrush> Translucent(K.BrushClass()->Create(0x8000A0A0));
  C.FillRectangle(*Translucent, 30, 0, 12, 6);
  C.RestoreState();
  THtFont& Font = *K.GetFont(u"Liberation Sans", 12, {}, 1);
  Font.SetColor(0xFF000000, 1, 0);
  C.DrawString(u"Ab\u00A0c", {0, 28, 40, 44}, Font, 1, -1, false, false);
  C.RestoreState();
}

// Both runs share the canvas class and scene rectangles; only the source of the drawing calls
// differs, and a null Replay draws directly.
void RenderScene(gfx::TBitmap32& Target, const THtMetaList* Replay) {
  std::unique_ptr<THtCanvas> Canvas(THtCanvasGP::StaticClass().CreateFromCanvas(&Target));
  Canvas->BeginScene({0, 0, kSize, kSize}, {0, 0, kSize, kSize}, 0, 0, 1);
  if (Replay) {
    Replay->Play(*Canvas);
  } else {
    DrawScene(*Canvas);
  }
  Canvas->EndScene();
}

TEST(GPRecordingReplay, ReplayGivesTheSamePixelsAsDrawingDirectly) {
  ASSERT_EQ(HtDefaultCanvasClass.load(), &THtCanvasGP::StaticClass());
  std::unique_ptr<THtMetaCanvas> Recorder(
      static_cast<THtMetaCanvas*>(THtMetaCanvas::StaticClass().CreateFromCanvas(nullptr)));
  Recorder->BeginScene({0, 0, kSize, kSize}, {0, 0, kSize, kSize}, 0, 0, 1);
  DrawScene(*Recorder);
  Recorder->EndScene();
  // The counted reference keeps the list alive once the recorder is gone, so the replay depends on
  // the list alone.
  const rtl::TRefPtr<THtMetaList> List = Recorder->Meta();
  Recorder.reset();

  gfx::TBitmap32 Direct(kSize, kSize);
  gfx::TBitmap32 Replayed(kSize, kSize);
  RenderScene(Direct, nullptr);
  RenderScene(Replayed, List.Get());
  // Counts pixels that are not white; more than 1024 of the 4096 must be inked.
  int32_t Inked = 0;
  for (int32_t y = 0; y < kSize; ++y) {
    for (int32_t x = 0; x < kSize; ++x) {
      ASSERT_EQ(Replayed.Pixel(x, y), Direct.Pixel(x, y)) << "at " << x << ", " << y;
      if (Direct.Pixel(x, y) != 0xFFFFFFFF) ++Inked;
    }
  }
  // The scene drew something: the comparison is not of two blank bitmaps.
  EXPECT_GT(Inked, kSize * kSize / 4);
}

}  // namespace
}  // namespace vexo
