// The drawing contract against cairo: font-cache hits, matrix arithmetic and a rectangle filled
// through a path. Targets: a cache hit within 1.5x of cairo_toy_font_face_create, Multiply and
// TransformPoint within 2x of cairo's matrix routines, FillRectangle on a canvas that keeps the
// path's points within 2x of cairo_rectangle + cairo_copy_path.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <memory>
#include <vector>

#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/font_cache.h"

namespace vexo {
namespace {

// A path that keeps its points, as a back-end's path would before handing them to the device.
class TBenchPath : public THtPath {
  VEXO_CLASS_META(TBenchPath, THtPathClass)

 public:
  using THtPath::THtPath;
  void Clear() override { Points.clear(); }
  THtPath* Clone() const override { return nullptr; }
  void AddArc(float, float, float, float, float, float, float) override {}
  void AddPath(const THtPath&) override {}
  void GetBounds(rtl::TRectF& R, const THtMatrix*) const override { R = {}; }
  void Transform(const THtMatrix&) override {}
  void MoveTo(float x, float y) override { Points.push_back({x, y}); }
  void LineTo(float x, float y) override { Points.push_back({x, y}); }

  std::vector<rtl::TPointF> Points;
};
VEXO_IMPLEMENT_CLASS_OF(TBenchPath, THtPath, THtPathClass)

class TBenchCanvasClass : public THtCanvasClass {
 public:
  using THtCanvasClass::THtCanvasClass;
  const THtMatrixClass* MatrixClass() const override { return &THtCustomMatrix::StaticClass(); }
  const THtPathClass* PathClass() const override { return &TBenchPath::StaticClass(); }
};

// Draws nothing: measures what the base class does around the path.
class TBenchCanvas : public THtCanvas {
  VEXO_CLASS_META(TBenchCanvas, TBenchCanvasClass)

 public:
  using THtCanvas::THtCanvas;
  void DrawPath(const THtPen&, const THtPath& Path) override { benchmark::DoNotOptimize(&Path); }
  void FillPath(const THtBrush&, const THtPath& Path) override {
    benchmark::DoNotOptimize(static_cast<const TBenchPath&>(Path).Points.data());
  }
  void DrawString(const String&, const rtl::TRectF&, THtFont&, int32_t, int32_t, bool, bool) override {}
  bool Print(rtl::TObject*, const String&) override { return false; }
};
VEXO_IMPLEMENT_CLASS_OF(TBenchCanvas, THtCanvas, TBenchCanvasClass)

void BM_FontCacheHit(benchmark::State& state) {
  THtFontCache cache(&TBenchCanvas::StaticClass());
  cache.GetFont(u"Arial", 12, THtFontStyles{hfsBold}, 1);
  for (auto _ : state)
    benchmark::DoNotOptimize(cache.GetFont(u"Arial", 12, THtFontStyles{hfsBold}, 1));
}
BENCHMARK(BM_FontCacheHit);

// cairo keeps its toy font faces in a locked hash table: a hit is a lookup plus a reference.
void BM_CairoToyFontFace(benchmark::State& state) {
  cairo_font_face_t* held =
      cairo_toy_font_face_create("Arial", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  for (auto _ : state) {
    cairo_font_face_t* face =
        cairo_toy_font_face_create("Arial", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    benchmark::DoNotOptimize(face);
    cairo_font_face_destroy(face);
  }
  cairo_font_face_destroy(held);
}
BENCHMARK(BM_CairoToyFontFace);

void BM_MatrixMultiply(benchmark::State& state) {
  THtCustomMatrix m(1, 0, 0, 1, 0, 0);
  const THtCustomMatrix step(0.999f, 0.001f, -0.001f, 0.999f, 0.5f, 0.25f);
  for (auto _ : state) {
    m.Multiply(step);
    benchmark::DoNotOptimize(m.Matrix);
  }
}
BENCHMARK(BM_MatrixMultiply);

void BM_CairoMatrixMultiply(benchmark::State& state) {
  cairo_matrix_t m;
  cairo_matrix_init_identity(&m);
  cairo_matrix_t step;
  cairo_matrix_init(&step, 0.999, 0.001, -0.001, 0.999, 0.5, 0.25);
  for (auto _ : state) {
    cairo_matrix_multiply(&m, &step, &m);
    benchmark::DoNotOptimize(m);
  }
}
BENCHMARK(BM_CairoMatrixMultiply);

void BM_MatrixTransformPoint(benchmark::State& state) {
  const THtCustomMatrix m(0.9f, 0.1f, -0.1f, 0.9f, 3, 4);
  rtl::TPointF p{1, 2};
  for (auto _ : state) {
    p = m.TransformPoint(p);
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_MatrixTransformPoint);

void BM_CairoMatrixTransformPoint(benchmark::State& state) {
  cairo_matrix_t m;
  cairo_matrix_init(&m, 0.9, 0.1, -0.1, 0.9, 3, 4);
  double x = 1;
  double y = 2;
  for (auto _ : state) {
    cairo_matrix_transform_point(&m, &x, &y);
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(y);
  }
}
BENCHMARK(BM_CairoMatrixTransformPoint);

void BM_FillRectangle(benchmark::State& state) {
  std::unique_ptr<THtCanvas> canvas(TBenchCanvas::StaticClass().CreateFromCanvas(nullptr));
  std::unique_ptr<THtBrush> brush(THtBrush::StaticClass().Create(0xFF00FF00));
  for (auto _ : state)
    canvas->FillRectangle(*brush, 1, 2, 30, 40);
}
BENCHMARK(BM_FillRectangle);

void BM_CairoRectanglePath(benchmark::State& state) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(surface);
  for (auto _ : state) {
    cairo_new_path(cr);
    cairo_rectangle(cr, 1, 2, 30, 40);
    cairo_path_t* path = cairo_copy_path(cr);
    benchmark::DoNotOptimize(path);
    cairo_path_destroy(path);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_CairoRectanglePath);

}  // namespace
}  // namespace vexo
