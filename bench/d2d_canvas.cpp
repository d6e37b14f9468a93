// One fixed scene through the Direct2D canvas, through the GDI+ canvas and written straight in
// Cairo, on 1280 x 800; and the begin and end of a scene on a headless window of that size (its swap
// chain) against cairo_create and a full-frame copy. bench/ratios.py pairs the sides of each group.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bench_headless_window.h"
#include "vexo/gfx/pixels.h"
#include "vexo/gfx/png.h"
#include "vexo/view.h"

namespace {

using namespace vexo;

// Times one deterministic list of shapes on three renderers. The list comes from a fixed seed and
// is shared by the scene benchmarks, so they draw the same geometry in the same order and step
// through the same four colours. Both canvas sides run through one function that takes the canvas
// class, while the Cairo side spells out the same steps by hand, so a change to one scene has to
// be made in the other too. Targets and canvases are made ahead of the loops, and an iteration
// covers a scene from begin to end. Separate pairs time an empty scene and a tiled fill.
constexpr int32_t kWidth = 1280;
constexpr int32_t kHeight = 800;
constexpr int kRectangles = 10000;
constexpr int kDashedLines = 2000;
constexpr int kPathFills = 1000;
constexpr int kClips = 500;
// Alpha sits in the top byte, as SetColor unpacks it. The Cairo scene indexes this table with a
// literal 4, so a change to the number of entries has to be made there as well.
constexpr uint32_t kColors[] = {0xFFE04030, 0xFF3070D0, 0xFF30A050, 0xFFF0C020};

// A fixed pseudo-random sequence, the same for every side.
class TSequence {
 public:
  float Next(float Limit) {
    // Unsigned arithmetic wraps modulo 2^32, which is the modulus of this generator. The first
    // step turns 12345 into 87628868, and with a limit of 1280 that gives about 26.12.
    fState = fState * 1664525u + 1013904223u;
    // The low 8 bits, the least random of such a generator, are dropped. The 24 left fit a float
    // exactly, so the quotient stays below 1 and the result below Limit.
    return float(fState >> 8) / float(1u << 24) * Limit;
  }

 private:
  uint32_t fState = 12345;
};

struct TShape {
  float X, Y, W, H;
};

// The scene's geometry, made once.
struct TSceneData {
  std::vector<TShape> Rectangles, Lines, Triangles, Clips;
  // One sequence runs through all four lists, so changing a count or the order of the calls moves
  // every shape made after it.
  TSceneData() {
    TSequence s;
    // Braced initialisers are evaluated left to right, so X, Y, W and H draw from the sequence in
    // a fixed order. The added 4 keeps shapes from vanishing: rectangles measure from 4 to about
    // 44 a side.
    const auto shapes = [&s](int Count, float Size) {
      std::vector<TShape> list;
      for (int i = 0; i < Count; ++i)
        list.push_back({s.Next(kWidth), s.Next(kHeight), 4 + s.Next(Size), 4 + s.Next(Size)});
      return list;
    };
    Rectangles = shapes(kRectangles, 40);
    Lines = shapes(kDashedLines, 200);
    Triangles = shapes(kPathFills, 60);
    Clips = shapes(kClips, 100);
  }
};

const TSceneData& Data() {
  // Built on the first call and shared from then on.
  static const TSceneData data;
  return data;
}

// The scene through a canvas of Class; paths, pens and brushes made before the timing.
void CanvasScene(benchmark::State& state, const THtCanvasClass& Class) {
  gfx::TBitmap32 target(kWidth, kHeight);
  const std::unique_ptr<THtCanvas> canvas(Class.CreateFromCanvas(&target));
  std::vector<std::unique_ptr<THtBrush>> brushes;
  for (const uint32_t color : kColors)
    brushes.emplace_back(Class.BrushClass()->Create(color));
  const std::unique_ptr<THtPen> dashed(Class.PenClass()->Create(0xFF202020, 1));
  dashed->SetPenStyle(hpsDash);
  std::vector<std::unique_ptr<THtPath>> triangles;
  for (const TShape& t : Data().Triangles) {
    std::unique_ptr<THtPath> path(Class.PathClass()->Create(false));
    path->MoveTo(t.X, t.Y);
    path->LineTo(t.X + t.W, t.Y + t.H / 2);
    path->LineTo(t.X, t.Y + t.H);
    path->CloseFigure();
    path->EndPath();
    triangles.push_back(std::move(path));
  }
  for (auto _ : state) {
    canvas->BeginScene({0, 0, kWidth, kHeight}, {0, 0, kWidth, kHeight}, 0, 0, 1);
    // The index runs on through rectangles, triangles and clips. As 10000 and 1000 both divide by
    // 4, each group starts again at the first colour.
    size_t i = 0;
    for (const TShape& r : Data().Rectangles)
      canvas->FillRectangle(*brushes[i++ % brushes.size()], r.X, r.Y, r.W, r.H);
    for (const TShape& l : Data().Lines)
      canvas->DrawLine(*dashed, l.X, l.Y, l.X + l.W, l.Y + l.H);
    for (const std::unique_ptr<THtPath>& path : triangles)
      canvas->FillPath(*brushes[i++ % brushes.size()], *path);
    for (const TShape& c : Data().Clips) {
      canvas->SaveState();
      // The clip takes right and bottom edges, whereas FillRectangle takes a width and a height.
      // The fill reaches 10 pixels past the clip on each side, so the clip really cuts it.
      canvas->IntersectClip(rtl::TRectF{c.X, c.Y, c.X + c.W, c.Y + c.H});
      canvas->FillRectangle(*brushes[i++ % brushes.size()], c.X - 10, c.Y - 10, c.W + 20, c.H + 20);
      // Without this the clips would intersect one another and soon leave nothing to draw.
      canvas->RestoreState();
    }
    canvas->EndScene();
    benchmark::DoNotOptimize(target.Pixel(0, 0));
  }
}

// Splits 0xAARRGGBB into Cairo's 0 to 1 channels: 0xFF3070D0 gives red 48/255, green 112/255, blue
// 208/255 and alpha 1.
void SetColor(cairo_t* cr, uint32_t Color) {
  cairo_set_source_rgba(cr, ((Color >> 16) & 0xFF) / 255.0, ((Color >> 8) & 0xFF) / 255.0,
                        (Color & 0xFF) / 255.0, (Color >> 24) / 255.0);
}

void CairoScene(benchmark::State& state) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  const double dashes[] = {2, 2};
  for (auto _ : state) {
    cairo_t* cr = cairo_create(surface);
    size_t i = 0;
    for (const TShape& r : Data().Rectangles) {
      SetColor(cr, kColors[i++ % 4]);
      cairo_rectangle(cr, r.X, r.Y, r.W, r.H);
      cairo_fill(cr);
    }
    SetColor(cr, 0xFF202020);
    cairo_set_line_width(cr, 1);
    cairo_set_dash(cr, dashes, 2, 0);
    for (const TShape& l : Data().Lines) {
      cairo_move_to(cr, l.X, l.Y);
      cairo_line_to(cr, l.X + l.W, l.Y + l.H);
      cairo_stroke(cr);
    }
    for (const TShape& t : Data().Triangles) {
      SetColor(cr, kColors[i++ % 4]);
      cairo_move_to(cr, t.X, t.Y);
      cairo_line_to(cr, t.X + t.W, t.Y + t.H / 2);
      cairo_line_to(cr, t.X, t.Y + t.H);
      cairo_close_path(cr);
      cairo_fill(cr);
    }
    for (const TShape& c : Data().Clips) {
      cairo_save(cr);
      cairo_rectangle(cr, c.X, c.Y, c.W, c.H);
      // cairo_clip consumes the path, so the fill below sees only its own rectangle. A Cairo clip
      // can only shrink, hence the save and restore around it.
      cairo_clip(cr);
      SetColor(cr, kColors[i++ % 4]);
      cairo_rectangle(cr, c.X - 10, c.Y - 10, c.W + 20, c.H + 20);
      cairo_fill(cr);
      cairo_restore(cr);
    }
    cairo_destroy(cr);
    // Cairo asks for a flush before the pixels of a surface are read directly.
    cairo_surface_flush(surface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface)[0]);
  }
  cairo_surface_destroy(surface);
}

void SceneOurs(benchmark::State& state) {
  CanvasScene(state, THtCanvasDX::StaticClass());
}
void SceneGdiPlus(benchmark::State& state) {
  CanvasScene(state, THtCanvasGP::StaticClass());
}

// An empty scene on a headless window: the swap chain is made once, then each scene draws into it
// and presents it.
void WindowSceneOurs(benchmark::State& state) {
  const THeadlessWindow window(kWidth, kHeight);
  const std::unique_ptr<THtCanvas> canvas(THtCanvasDX::StaticClass().CreateFromCanvas(window.Buffer()));
  for (auto _ : state) {
    canvas->BeginScene({0, 0, kWidth, kHeight}, {0, 0, kWidth, kHeight}, 0, 0, 1);
    canvas->EndScene();
  }
}

void WindowSceneCairo(benchmark::State& state) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  // 1280 x 800 x 4 is 4,096,000 bytes. An ARGB32 row of this width has no padding, so one memcpy
  // of that size takes the whole surface.
  std::vector<unsigned char> frame(size_t(kWidth) * kHeight * 4);
  for (auto _ : state) {
    cairo_t* cr = cairo_create(surface);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    std::memcpy(frame.data(), cairo_image_surface_get_data(surface), frame.size());
    benchmark::DoNotOptimize(frame.data());
  }
  cairo_surface_destroy(surface);
}

// A 16 x 16 tile repeated over 1024 x 4000, or along its top row only.
void Tiles(benchmark::State& state, const THtCanvasClass& Class, TBackgroundRepeat Repeat) {
  gfx::TBitmap32 tile(16, 16);
  gfx::Fill(tile, {0, 0, 16, 16}, kColors[0]);
  gfx::Fill(tile, {0, 0, 8, 8}, kColors[1]);
  gfx::Fill(tile, {8, 8, 16, 16}, kColors[2]);
  const rtl::TRefPtr<THtImage> image = Class.ImageClass()->Create(gfx::EncodePng(gfx::ImageOfBitmap(tile)));
  TElementBackground background;
  // Only this differs between the cases: repeating both ways lays 64 x 250 = 16,000 tiles, along x
  // only 64.
  background.BgRepeat = Repeat;
  gfx::TBitmap32 target(1024, 4000);
  const std::unique_ptr<THtCanvas> canvas(Class.CreateFromCanvas(&target));
  for (auto _ : state) {
    canvas->BeginScene({0, 0, 1024, 4000}, {0, 0, 1024, 4000}, 0, 0, 1);
    canvas->FillImage({0, 0, 1024, 4000}, *image, 0, 0, background, 1, 0);
    canvas->EndScene();
    benchmark::DoNotOptimize(target.Pixel(0, 0));
  }
}

BENCHMARK_CAPTURE(Tiles, ours_repeat, THtCanvasDX::StaticClass(), brRepeat)
    ->Name("D2DTiles/ours/repeat")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Tiles, gdiplus_repeat, THtCanvasGP::StaticClass(), brRepeat)
    ->Name("D2DTiles/gdiplus/repeat")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Tiles, ours_repeat_x, THtCanvasDX::StaticClass(), brRepeatX)
    ->Name("D2DTiles/ours/repeat-x")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Tiles, gdiplus_repeat_x, THtCanvasGP::StaticClass(), brRepeatX)
    ->Name("D2DTiles/gdiplus/repeat-x")
    ->Unit(benchmark::kMillisecond);

BENCHMARK(SceneOurs)->Name("D2DCanvasScene/ours/mixed")->Unit(benchmark::kMillisecond);
BENCHMARK(SceneGdiPlus)->Name("D2DCanvasScene/gdiplus/mixed")->Unit(benchmark::kMillisecond);
BENCHMARK(CairoScene)->Name("D2DCanvasScene/cairo/mixed")->Unit(benchmark::kMillisecond);
BENCHMARK(WindowSceneOurs)->Name("D2DWindowScene/ours/begin-end")->Unit(benchmark::kMicrosecond);
BENCHMARK(WindowSceneCairo)->Name("D2DWindowScene/cairo/begin-end")->Unit(benchmark::kMicrosecond);

}  // namespace
