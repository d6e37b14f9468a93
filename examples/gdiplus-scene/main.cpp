// vexo-scene OUT.png [IMAGE]: draws a small scene through the default canvas and writes it as a PNG.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

#include <vexo/view.h>

#include "vexo/gfx/pixels.h"
#include "vexo/gfx/png.h"

namespace {

using namespace vexo;

constexpr int32_t kWidth = 320;
constexpr int32_t kHeight = 200;

// A path that cannot be opened yields an empty array rather than an error, because the iterator
// over an unopened stream starts at its end.
rtl::TBytes ReadFile(const char* Path) {
  std::ifstream file(Path, std::ios::binary);
  return rtl::TBytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void DrawShapes(THtCanvas& Canvas, const THtCanvasClass& Meta) {
  const std::unique_ptr<THtBrush> background(Meta.BrushClass()->Create(0xFFF4F4F0));
  Canvas.FillRectangle(*background, 0, 0, kWidth, kHeight);

  const std::unique_ptr<THtBrush> teal(Meta.BrushClass()->Create(0xFF20A0A0));
  Canvas.FillEllipse(*teal, 16, 16, 60, 40);
  const std::unique_ptr<THtPen> outline(Meta.PenClass()->Create(0xFF303030, 2));
  Canvas.DrawRectangle(*outline, 90, 16, 60, 40);
  const std::unique_ptr<THtPen> dashed(Meta.PenClass()->Create(0xFFC03030, 2));
  dashed->SetPenStyle(hpsDash);
  Canvas.DrawRectangle(*dashed, 164, 16, 60, 40);

  // The gradient's box is given by its edges, while FillRectangle takes a corner and a size: 16 +
  // 130 = 146 and 72 + 40 = 112, so both cover the same area.
  const std::unique_ptr<THtBrush> linear(
      Meta.BrushClass()->CreateGradient({16, 72, 146, 112}, 0xFF2050C0, 0xFFF0C020, 90));
  Canvas.FillRectangle(*linear, 16, 72, 130, 40);
  // The point 200, 92 is the middle of the rectangle filled below: 164 + 72 / 2 and 72 + 40 / 2.
  const std::unique_ptr<THtBrush> radial(
      Meta.BrushClass()->CreateRadialGradient(0, 0, 200, 92, 200, 92, 30, nullptr));
  // Offsets and colours pair up by index, white at 0 and purple at 1.
  radial->SetGradientColors({0, 1}, {0xFFFFFFFF, 0xFF8030A0});
  Canvas.FillRectangle(*radial, 164, 72, 72, 40);
}

// A white card casting a soft shadow down and to the right.
void DrawCard(THtCanvas& Canvas, const THtCanvasClass& Meta) {
  const rtl::TRectF card{244, 16, 300, 56};
  const std::unique_ptr<THtPath> outline(Meta.PathClass()->Create(false));
  outline->AddRectangle(card.Left + 0.5f, card.Top + 0.5f, card.Right - card.Left, card.Bottom - card.Top);
  // The shadow goes first so that the white fill of the same path covers the part beneath the
  // card.
  Canvas.DrawShadow(*outline, CreateShadowProps(card, 0, true, 5, 5, 4, 0xFF000000, 160, false));
  const std::unique_ptr<THtBrush> white(Meta.BrushClass()->Create(0xFFFFFFFF));
  Canvas.FillPath(*white, *outline);
}

void DrawText(THtCanvas& Canvas, const THtCanvasClass& Meta) {
  // The fonts are held by plain pointers and not deleted here, unlike the brushes and pens, which
  // this code owns.
  THtFont* sans = Meta.GetFont(u"Arial", 16, {}, 1);
  Canvas.DrawString(u"Tarnwick draws text", {16, 124, 300, 148}, *sans, 1, -1, false, false);
  THtFont* mono = Meta.GetFont(u"Courier New", 14, THtFontStyles{hfsUnderline}, 1);
  Canvas.DrawString(u"fixed pitch", {16, 150, 300, 172}, *mono, 1, -1, false, false);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: vexo-scene OUT.png [IMAGE]\n");
    return 2;
  }
  // Naming the view library keeps it linked; its load made the GDI+-shaped canvas the default.
  InitializeView();
  const THtCanvasClass& meta = *HtDefaultCanvasClass.load();
  gfx::TBitmap32 target(kWidth, kHeight);
  {
    // The canvas draws into target, so target is declared outside this block and outlives it; the
    // canvas is gone before the pixels are encoded.
    const std::unique_ptr<THtCanvas> canvas(meta.CreateFromCanvas(&target));
    canvas->BeginScene({0, 0, kWidth, kHeight}, {0, 0, kWidth, kHeight}, 0, 0, 1);
    DrawShapes(*canvas, meta);
    DrawCard(*canvas, meta);
    DrawText(*canvas, meta);
    if (argc > 2) {
      const rtl::TRefPtr<THtImage> image = meta.ImageClass()->Create(ReadFile(argv[2]));
      canvas->DrawImage(*image, {250, 130, 300, 160}, 1);
    }
    // The scene is closed after the last drawing call and before target is read.
    canvas->EndScene();
  }
  const rtl::TBytes png = gfx::EncodePng(gfx::ImageOfBitmap(target));
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // One test covers both a failed open and a failed write, since either leaves the stream in a
  // failed state.
  if (!out) {
    std::fprintf(stderr, "vexo-scene: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
