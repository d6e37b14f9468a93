// One scene of boxes, borders, translucent fills, lines, ellipses, rounded rectangles, a gradient
// and a clip path drawn on the GDI canvas (with and without GDI+, on a bitmap and on a PDF page)
// and on the GDI+ canvas: the pictures agree but for a few edge pixels.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "pixel_compare.h"
#include "run_tool.h"
#include "vexo/gdi/pdf_document.h"
#include "vexo/gfx/pixels.h"
#include "vexo/style/draw/meta_canvas.h"
#include "vexo/view.h"

namespace vexo::gdi_cross_test {
namespace {

// What the GDI print canvases record with: the GDI canvas's objects.
class TGDIRecorderClass : public THtMetaCanvasClass {
 public:
  using THtMetaCanvasClass::THtMetaCanvasClass;
  const THtCanvasClass* RefCanvas() const override { return &THtCanvasGDI::StaticClass(); }
};

class TGDIRecorder : public THtMetaCanvas {
  VEXO_CLASS_META(TGDIRecorder, TGDIRecorderClass)

 public:
  using THtMetaCanvas::THtMetaCanvas;
};

}  // namespace

VEXO_IMPLEMENT_CLASS_OF(TGDIRecorder, THtMetaCanvas, TGDIRecorderClass)

namespace {

namespace fs = std::filesystem;
using tests::RunTool;

constexpr int kSide = 200;
// At most 2 % of the pixels may differ.
constexpr int kAllowed = kSide * kSide / 50;

void DrawShapes(THtCanvas& Canvas) {
  const auto& meta = *Canvas.ClassTypeAs<THtCanvasClass>();
  const auto brush = [&](uint32_t Color) {
    return std::unique_ptr<THtBrush>(meta.BrushClass()->Create(Color));
  };
  const auto pen = [&](uint32_t Color, float Width) {
    return std::unique_ptr<THtPen>(meta.PenClass()->Create(Color, Width));
  };
  Canvas.FillRectangle(*brush(0xFFFFFFFF), 0, 0, kSide, kSide);
  // Boxes with borders of widths 1 to 5.
  for (int width = 1; width <= 5; ++width) {
    const auto x = static_cast<float>(8 + (width - 1) * 38);
    Canvas.FillRectangle(*brush(0xFFE0E8F0), x, 8, 30, 30);
    Canvas.DrawRectangle(*pen(0xFF203060, static_cast<float>(width)), x, 8, 30, 30);
  }
  // Translucent fills over each other and a translucent border.
  Canvas.FillRectangle(*brush(0x80FF0000), 10, 50, 60, 40);
  Canvas.FillRectangle(*brush(0x800000FF), 40, 70, 60, 40);
  Canvas.DrawRectangle(*pen(0x80008000, 2), 110, 50, 80, 60);
  // Lines.
  Canvas.DrawLine(*pen(0xFF000000, 1), 10, 120, 190, 120);
  Canvas.DrawLine(*pen(0xFF800000, 3), 10, 126, 190, 126);
  Canvas.DrawLine(*pen(0xFF000000, 1), 100, 130, 100, 150);
  // Ellipses and rounded rectangles.
  Canvas.FillEllipse(*brush(0xFF30A050), 10, 135, 50, 30);
  Canvas.DrawEllipse(*pen(0xFF102010, 1), 10, 135, 50, 30);
  Canvas.RoundRect(*pen(0xFF5020A0, 2), {110, 135, 190, 165}, 8, 8);
  // A gradient from left to right.
  const std::unique_ptr<THtBrush> gradient(meta.BrushClass()->CreateGradient({10, 170, 100, 195}, 0, 0, 90));
  gradient->SetGradientColors({0, 1}, {0xFFFF8000, 0xFF0040FF});
  Canvas.FillRectangle(*gradient, 10, 170, 90, 25);
  // A fill cut by a triangular clip path.
  Canvas.SaveState();
  const std::unique_ptr<THtPath> clip(meta.PathClass()->Create(true));
  clip->MoveTo(110, 170);
  clip->LineTo(190, 170);
  clip->LineTo(110, 196);
  clip->CloseFigure();
  Canvas.IntersectClip(*clip);
  Canvas.FillRectangle(*brush(0xFFC02020), 100, 165, 100, 35);
  Canvas.RestoreState();
}

// The shapes drawn in a scene, or the recorded list played there.
void DrawScene(THtCanvas& Canvas, const THtMetaList* Recorded = nullptr) {
  Canvas.BeginScene({0, 0, kSide, kSide}, {0, 0, kSide, kSide}, 0, 0, 1);
  if (Recorded) {
    Recorded->Play(Canvas);
  } else {
    DrawShapes(Canvas);
  }
  Canvas.EndScene();
}

std::unique_ptr<gfx::TBitmap32> SceneOn(const THtCanvasClass& Class, bool AllowGDIP = true,
                                        const THtMetaList* Recorded = nullptr) {
  auto bitmap = std::make_unique<gfx::TBitmap32>(kSide, kSide);
  std::unique_ptr<THtCanvas> canvas(Class.CreateFromCanvas(bitmap.get()));
  if (auto* gdi = dynamic_cast<THtCanvasGDI*>(canvas.get())) gdi->SetAllowGDIP(AllowGDIP);
  DrawScene(*canvas, Recorded);
  return bitmap;
}

// A picture of the differences beside the test's output, for looking at a failure.
void Keep(const gfx::TBitmap32& Ours, const gfx::TBitmap32& Reference, const std::string& Name) {
  tests::WritePng(*tests::MismatchImage(Ours, Reference),
                  (fs::temp_directory_path() / ("vexo-gdi-cross-" + Name + ".png")).string());
}

TEST(GDICrossBackEnd, SceneMatchesTheGDIPlusCanvas) {
  const std::unique_ptr<gfx::TBitmap32> reference = SceneOn(THtCanvasGP::StaticClass());
  for (const bool allowGDIP : {true, false}) {
    const std::unique_ptr<gfx::TBitmap32> ours = SceneOn(THtCanvasGDI::StaticClass(), allowGDIP);
    const int mismatched = tests::MismatchedPixels(*ours, *reference);
    EXPECT_LE(mismatched, kAllowed) << "GDI+ allowed: " << allowGDIP;
    if (mismatched > kAllowed) Keep(*ours, *reference, allowGDIP ? "gdiplus" : "gdi");
    // The scene is not blank: a white picture would be far off.
    gfx::TBitmap32 white(kSide, kSide);
    gfx::Fill(white, {0, 0, kSide, kSide}, 0xFFFFFFFF);
    EXPECT_GT(tests::MismatchedPixels(white, *ours), kSide * kSide / 5);
  }
}

// Print canvases replay their recorded pages on this canvas without GDI+: the same pixels as
// drawing directly, every one.
TEST(GDICrossBackEnd, RecordedSceneReplaysAsDrawnDirectly) {
  std::unique_ptr<THtMetaCanvas> recorder(
      static_cast<THtMetaCanvas*>(TGDIRecorder::StaticClass().CreateFromCanvas(nullptr)));
  DrawScene(*recorder);
  const rtl::TRefPtr<THtMetaList> recorded = recorder->Meta();
  recorder.reset();
  const std::unique_ptr<gfx::TBitmap32> direct = SceneOn(THtCanvasGDI::StaticClass(), false);
  const std::unique_ptr<gfx::TBitmap32> replayed =
      SceneOn(THtCanvasGDI::StaticClass(), false, recorded.Get());
  int differing = 0;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      differing += replayed->Pixel(x, y) != direct->Pixel(x, y) ? 1 : 0;
  EXPECT_EQ(differing, 0);
}

// Printing replays pages on the GDI canvas without GDI+: a PDF page shows the bitmap's scene.
TEST(GDICrossBackEnd, PdfPageMatchesTheBitmapScene) {
  if (RunTool("command -v pdftoppm").empty()) GTEST_SKIP() << "poppler-utils missing";
  const fs::path folder = fs::temp_directory_path() / ("vexo-gdi-canvas-pdf-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  rtl::TBytesStream stream;
  {
    gdi::TPdfDocument document(stream);
    gdi::TDC& page = document.BeginPage(kSide * 72.0 / 96, kSide * 72.0 / 96, 96);
    std::unique_ptr<THtCanvas> canvas(THtCanvasGDI::StaticClass().CreateFromCanvas(&page));
    static_cast<THtCanvasGDI&>(*canvas).SetAllowGDIP(false);
    DrawScene(*canvas);
    document.Finish();
  }
  const fs::path pdf = folder / "scene.pdf";
  std::ofstream(pdf, std::ios::binary)
      .write(reinterpret_cast<const char*>(stream.Bytes().data()),
             static_cast<std::streamsize>(stream.Size()));
  RunTool("pdftoppm -r 96 -png -singlefile " + pdf.string() + " " + (folder / "scene").string());
  const std::unique_ptr<gfx::TBitmap32> printed = tests::ReadPng((folder / "scene.png").string());
  fs::remove_all(folder);
  ASSERT_TRUE(printed);
  ASSERT_EQ(printed->Width(), kSide);
  const std::unique_ptr<gfx::TBitmap32> bitmap = SceneOn(THtCanvasGDI::StaticClass(), false);
  const int mismatched = tests::MismatchedPixels(*printed, *bitmap);
  EXPECT_LE(mismatched, kAllowed);
  if (mismatched > kAllowed) Keep(*printed, *bitmap, "pdf");
}

}  // namespace
}  // namespace vexo::gdi_cross_test
