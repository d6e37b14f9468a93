// One svg root of 10,000 generated shapes (paths, circles, rectangles, rectangles filled by linear
// and radial gradients) drawn into 1280 x 1024 on the GDI+-shaped canvas, against librsvg rendering
// the same file onto a Cairo image surface of that size, its handle made once. The culling case
// draws a view of a tenth of the rows against the whole view. Hit tests: a point asked of each
// path, moving between calls, against cairo_in_fill on the same geometry; and the same pixel asked
// again, which the path's last answer serves, against moving points.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <memory>
#include <string>
#include <vector>

#include "vexo/rtl/unicode.h"
#include "vexo/view.h"

namespace {

using namespace vexo;

constexpr int32_t kWidth = 1280;
constexpr int32_t kHeight = 1024;
constexpr int kColumns = 125;
constexpr int kRows = 80;  // kColumns x kRows = 10,000 shapes
constexpr float kCellWidth = static_cast<float>(kWidth) / kColumns;
constexpr float kCellHeight = static_cast<float>(kHeight) / kRows;
constexpr int kKinds = 5;  // path, circle, rectangle, linear and radial gradient

struct TCell {
  float X, Y;
};

TCell CellOf(int Index) {
  return {Index % kColumns * kCellWidth, Index / kColumns * kCellHeight};
}

std::string Number(float Value) {
  std::string text = std::to_string(Value);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

// A triangle in the cell at (X, Y): the geometry of the paths, here and for Cairo.
struct TTriangle {
  float X1, Y1, X2, Y2, X3, Y3;
};

TTriangle TriangleIn(TCell C) {
  return {C.X + 1, C.Y + 1, C.X + kCellWidth - 1, C.Y + 1, C.X + kCellWidth / 2, C.Y + kCellHeight - 1};
}

std::string Shape(int Index) {
  const TCell c = CellOf(Index);
  const std::string id = " id=\"s" + std::to_string(Index) + "\"";
  const std::string colour = Index % 2 ? "#3060c0" : "#e0a020";
  const std::string x = Number(c.X + 1), y = Number(c.Y + 1);
  const std::string w = Number(kCellWidth - 2), h = Number(kCellHeight - 2);
  switch (Index % kKinds) {
    case 0: {
      const TTriangle t = TriangleIn(c);
      return "<path" + id + " d=\"M" + Number(t.X1) + " " + Number(t.Y1) + " L" + Number(t.X2) + " " +
             Number(t.Y2) + " L" + Number(t.X3) + " " + Number(t.Y3) + " z\" fill=\"" + colour +
             "\" stroke=\"#000000\"/>";
    }
    case 1:
      return "<circle" + id + " cx=\"" + Number(c.X + kCellWidth / 2) + "\" cy=\"" +
             Number(c.Y + kCellHeight / 2) + "\" r=\"" + Number(kCellWidth / 2 - 1) + "\" fill=\"" + colour +
             "\"/>";
    case 2:
      return "<rect" + id + " x=\"" + x + "\" y=\"" + y + "\" width=\"" + w + "\" height=\"" + h +
             "\" fill=\"" + colour + "\" stroke=\"#000000\"/>";
    case 3:
      return "<rect" + id + " x=\"" + x + "\" y=\"" + y + "\" width=\"" + w + "\" height=\"" + h +
             "\" fill=\"url(#across)\"/>";
    default:
      return "<rect" + id + " x=\"" + x + "\" y=\"" + y + "\" width=\"" + w + "\" height=\"" + h +
             "\" fill=\"url(#round)\"/>";
  }
}

// The root with every shape; Standalone adds the namespace a file needs.
std::string Svg(bool Standalone) {
  std::string svg = "<svg ";
  if (Standalone) svg += "xmlns=\"http://www.w3.org/2000/svg\" ";
  svg += "width=\"" + std::to_string(kWidth) + "\" height=\"" + std::to_string(kHeight) + "\">";
  svg +=
      "<defs><linearGradient id=\"across\" x1=\"0\" x2=\"1\" y1=\"0\" y2=\"0\"><stop offset=\"0\" "
      "stop-color=\"#ff0000\"/><stop offset=\"1\" stop-color=\"#0000ff\"/></linearGradient>";
  svg +=
      "<radialGradient id=\"round\" cx=\"50%\" cy=\"50%\" r=\"50%\"><stop offset=\"0\" "
      "stop-color=\"#ffffff\"/><stop offset=\"1\" stop-color=\"#008000\"/></radialGradient></defs>";
  for (int i = 0; i < kColumns * kRows; ++i)
    svg += Shape(i);
  return svg + "</svg>";
}

// The document holding the root, laid out once.
std::unique_ptr<THtDocument> LaidOutDocument() {
  auto doc = std::make_unique<THtDocument>(&THtCanvasGP::StaticClass());
  doc->DoubleBuffered = false;
  doc->SetInnerHTML(u"<body style=\"margin:0;line-height:0\">" + rtl::UTF8Decode(Svg(false)) + u"</body>");
  doc->CalcSize(kWidth, 0);
  return doc;
}

// The document drawn into a view of ViewHeight pixels scrolled to the root's middle.
void DrawView(benchmark::State& state, int32_t ViewHeight) {
  const std::unique_ptr<THtDocument> doc = LaidOutDocument();
  gfx::TBitmap32 target(kWidth, ViewHeight);
  const float offset = -static_cast<float>(kHeight - ViewHeight) / 2;
  for (auto _ : state) {
    doc->Draw(&target, {0, 0, kWidth, ViewHeight}, {0, 0, kWidth, ViewHeight}, 0, offset);
    benchmark::DoNotOptimize(target.Pixel(0, 0));
  }
}

void BM_OursFullView(benchmark::State& state) {
  DrawView(state, kHeight);
}
BENCHMARK(BM_OursFullView)->Name("SvgPaint/ours/full view")->Unit(benchmark::kMillisecond);

void BM_LibrsvgFullView(benchmark::State& state) {
  const std::string svg = Svg(true);
  GError* error = nullptr;
  RsvgHandle* handle =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
  if (!handle) {
    state.SkipWithError("librsvg cannot read the file");
    g_clear_error(&error);
    return;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  const RsvgRectangle viewport{0, 0, kWidth, kHeight};
  for (auto _ : state) {
    rsvg_handle_render_document(handle, cr, &viewport, &error);
    g_clear_error(&error);
    cairo_surface_flush(surface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  g_object_unref(handle);
}
BENCHMARK(BM_LibrsvgFullView)->Name("SvgPaint/librsvg/full view")->Unit(benchmark::kMillisecond);

void BM_OursTenthView(benchmark::State& state) {
  DrawView(state, kHeight / 10);
}
BENCHMARK(BM_OursTenthView)->Name("SvgPaintCulling/ours/view")->Unit(benchmark::kMillisecond);

void BM_OursWholeView(benchmark::State& state) {
  DrawView(state, kHeight);
}
BENCHMARK(BM_OursWholeView)->Name("SvgPaintCulling/full view/view")->Unit(benchmark::kMillisecond);

// ---- Hit tests over the paths: every fifth shape.

constexpr int kPaths = kColumns * kRows / kKinds;

// A point inside path i's triangle; Shift moves it by a pixel, so that no call repeats the last.
TCell PointInPath(int Path, bool Shift) {
  const TTriangle t = TriangleIn(CellOf(Path * kKinds));
  const float shift = Shift ? 1.0f : 0;
  return {t.X3 + shift, (t.Y1 + t.Y3) / 2 + shift};
}

// The document painted once, with its paths in order.
struct THitPage {
  THitPage() : Doc(LaidOutDocument()), Target(kWidth, kHeight) {
    Doc->Draw(&Target, {0, 0, kWidth, kHeight}, {0, 0, kWidth, kHeight}, 0, 0);
    const TElement& root = *Doc->GetElementbyId(u"s0")->Parent();
    for (int32_t i = 0; i < root.Count(); ++i)
      if (TElement* shape = root.E_(i); shape->Tag() == u"path") Paths.push_back(shape);
  }
  std::unique_ptr<THtDocument> Doc;
  gfx::TBitmap32 Target;
  std::vector<TElement*> Paths;
};

// Two points per path, made before the timed loops: a point inside it, then the same point or,
// Moving, one shifted by a pixel.
std::vector<TCell> PointsInPaths(bool Moving) {
  std::vector<TCell> points;
  for (int i = 0; i < kPaths; ++i) {
    points.push_back(PointInPath(i, false));
    points.push_back(PointInPath(i, Moving));
  }
  return points;
}

// 10,000 hit tests, two per path.
void AskPaths(benchmark::State& state, bool Moving) {
  THitPage page;
  const std::vector<TCell> points = PointsInPaths(Moving);
  int64_t hits = 0;
  for (auto _ : state) {
    for (int i = 0; i < kPaths; ++i) {
      const TCell first = points[2 * i], second = points[2 * i + 1];
      hits += page.Paths[i]->HitTest(first.X, first.Y, false, false);
      hits += page.Paths[i]->HitTest(second.X, second.Y, false, false);
    }
  }
  if (hits != static_cast<int64_t>(state.iterations()) * 2 * kPaths)
    state.SkipWithError("a path was not hit");
}

void BM_OursPathHits(benchmark::State& state) {
  AskPaths(state, true);
}
BENCHMARK(BM_OursPathHits)->Name("SvgPathHits/ours/10000 points");

void BM_CairoPathHits(benchmark::State& state) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(surface);
  std::vector<cairo_path_t*> paths;
  for (int i = 0; i < kPaths; ++i) {
    const TTriangle t = TriangleIn(CellOf(i * kKinds));
    cairo_new_path(cr);
    cairo_move_to(cr, t.X1, t.Y1);
    cairo_line_to(cr, t.X2, t.Y2);
    cairo_line_to(cr, t.X3, t.Y3);
    cairo_close_path(cr);
    paths.push_back(cairo_copy_path(cr));
  }
  const std::vector<TCell> points = PointsInPaths(true);
  int64_t hits = 0;
  for (auto _ : state) {
    for (int i = 0; i < kPaths; ++i) {
      cairo_new_path(cr);
      cairo_append_path(cr, paths[i]);
      const TCell first = points[2 * i], second = points[2 * i + 1];
      hits += cairo_in_fill(cr, first.X, first.Y);
      hits += cairo_in_fill(cr, second.X, second.Y);
    }
  }
  benchmark::DoNotOptimize(hits);
  for (cairo_path_t* path : paths)
    cairo_path_destroy(path);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_CairoPathHits)->Name("SvgPathHits/cairo/10000 points");

void BM_OursRepeatedPixel(benchmark::State& state) {
  AskPaths(state, false);
}
BENCHMARK(BM_OursRepeatedPixel)->Name("SvgHitCache/ours/10000 points");

void BM_OursMovingPoints(benchmark::State& state) {
  AskPaths(state, true);
}
BENCHMARK(BM_OursMovingPoints)->Name("SvgHitCache/moving points/10000 points");

}  // namespace
