// Box shapes through the GDI canvas (GDI+ steps allowed) against the GDI+ canvas making the same
// calls and against the shapes drawn straight with Cairo, aliased where ours is aliased: 20,000
// rectangle fills (every other one translucent), 5,000 outlines of widths 1 to 3, 5,000 lines and
// 2,000 rounded rectangles filled and stroked, on a 1280 x 4000 bitmap at scales 1 and 2 (the
// drawing coordinates shrink with the scale, so both cover the target). Cases Group/side/scaleN.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "vexo/gfx/bitmap32.h"
#include "vexo/view.h"

namespace {

using namespace vexo;

// The target keeps this pixel size at both scales; only the drawing coordinates from Boxes change.
constexpr int32_t kWidth = 1280;
constexpr int32_t kHeight = 4000;
// The top byte is alpha, then red, green and blue: 0x80 in kTranslucent is 128/255, about half.
constexpr uint32_t kOpaque = 0xFF3060A0;
constexpr uint32_t kTranslucent = 0x80C04020;
constexpr float kRadius = 6;

// N boxes in rows across a page of 1280 x 4000 pixels at the scale, in drawing coordinates.
std::vector<rtl::TRectF> Boxes(int Count, float Scale) {
  const int columns = 40;
  // Rounds up so that a partly filled last row still gets its height. 2,000 boxes make 50 rows,
  // with cells of 32 x 80 units at scale 1 and 16 x 40 at scale 2, which is 32 x 80 pixels either
  // way.
  const int rows = (Count + columns - 1) / columns;
  const float cellWidth = kWidth / Scale / columns, cellHeight = kHeight / Scale / static_cast<float>(rows);
  std::vector<rtl::TRectF> boxes;
  for (int i = 0; i < Count; ++i) {
    const float x = static_cast<float>(i % columns) * cellWidth + 1.5f;
    const float y = static_cast<float>(i / columns) * cellHeight + 1.5f;
    // At 1.4 cells a box reaches over its right and lower neighbours, so translucent fills blend
    // over earlier boxes. The last column runs past the target: at scale 1 it ends at 1248 + 1.5 +
    // 44.8 = 1294.3, so clipping is exercised as well.
    boxes.push_back({x, y, x + cellWidth * 1.4f, y + cellHeight * 1.4f});
  }
  return boxes;
}

// The drawing-model calls, made on any canvas.
struct TCanvasCalls {
  static void Fill(THtCanvas& Canvas, const std::vector<rtl::TRectF>& Boxes) {
    // Brushes and pens are made by the classes that the canvas's own metaclass names, so the same
    // code serves both the GDI and the GDI+ canvas with objects of the matching kind.
    const auto& meta = *Canvas.ClassTypeAs<THtCanvasClass>();
    // Created once per pass rather than per box, so their cost is spread over the whole list.
    const std::unique_ptr<THtBrush> opaque(meta.BrushClass()->Create(kOpaque));
    const std::unique_ptr<THtBrush> translucent(meta.BrushClass()->Create(kTranslucent));
    for (size_t i = 0; i < Boxes.size(); ++i)
      Canvas.FillRectangle(i % 2 ? *translucent : *opaque, Boxes[i]);
  }
  static void Outline(THtCanvas& Canvas, const std::vector<rtl::TRectF>& Boxes) {
    const auto& meta = *Canvas.ClassTypeAs<THtCanvasClass>();
    // pens[0] has width 1, so box i is drawn with width i % 3 + 1, the same formula the Cairo
    // version uses.
    std::vector<std::unique_ptr<THtPen>> pens;
    for (int width = 1; width <= 3; ++width)
      pens.emplace_back(meta.PenClass()->Create(kOpaque, static_cast<float>(width)));
    for (size_t i = 0; i < Boxes.size(); ++i)
      Canvas.DrawRectangle(*pens[i % 3], Boxes[i]);
  }
  static void Lines(THtCanvas& Canvas, const std::vector<rtl::TRectF>& Boxes) {
    const auto& meta = *Canvas.ClassTypeAs<THtCanvasClass>();
    const std::unique_ptr<THtPen> pen(meta.PenClass()->Create(kOpaque, 1));
    for (size_t i = 0; i < Boxes.size(); ++i) {
      const rtl::TRectF& b = Boxes[i];
      // Odd boxes give their top edge and even ones their left edge, so horizontal and vertical
      // lines get equal shares.
      if (i % 2)
        Canvas.DrawLine(*pen, b.Left, b.Top, b.Right, b.Top);
      else
        Canvas.DrawLine(*pen, b.Left, b.Top, b.Left, b.Bottom);
    }
  }
  static void RoundRects(THtCanvas& Canvas, const std::vector<rtl::TRectF>& Boxes) {
    const auto& meta = *Canvas.ClassTypeAs<THtCanvasClass>();
    const std::unique_ptr<THtBrush> brush(meta.BrushClass()->Create(kTranslucent));
    const std::unique_ptr<THtPen> pen(meta.PenClass()->Create(kOpaque, 2));
    for (const rtl::TRectF& b : Boxes) {
      // Filled first, then stroked, so the opaque outline lies over the translucent fill; the
      // Cairo version keeps this order.
      Canvas.FillRoundRect(*brush, b, kRadius, kRadius);
      Canvas.RoundRect(*pen, b, kRadius, kRadius);
    }
  }
};

using TCanvasDraw = void (*)(THtCanvas&, const std::vector<rtl::TRectF>&);

void OnCanvas(benchmark::State& state, const THtCanvasClass* Class, TCanvasDraw Draw, int Count,
              float scale) {
  // The boxes, bitmap and canvas are made before the loop, so only the scene is timed. The target
  // is declared ahead of the canvas that draws on it and therefore outlives it.
  const std::vector<rtl::TRectF> boxes = Boxes(Count, scale);
  gfx::TBitmap32 target(kWidth, kHeight);
  const std::unique_ptr<THtCanvas> canvas(Class->CreateFromCanvas(&target));
  for (auto _ : state) {
    canvas->BeginScene({0, 0, kWidth, kHeight}, {0, 0, kWidth, kHeight}, 0, 0, scale);
    Draw(*canvas, boxes);
    // Ending the scene inside the loop counts any work the canvas completes there. The bitmap is
    // not cleared between iterations, so later passes draw over earlier ones.
    canvas->EndScene();
  }
  state.SetItemsProcessed(state.iterations() * Count);
}

// Splits the packed colour into fractions of 1 for Cairo, which expects colour not yet multiplied
// by alpha. 0x80C04020 becomes red 192/255, green 64/255, blue 32/255 and alpha 128/255.
void SetColor(cairo_t* cr, uint32_t Color) {
  cairo_set_source_rgba(cr, ((Color >> 16) & 0xFF) / 255.0, ((Color >> 8) & 0xFF) / 255.0,
                        (Color & 0xFF) / 255.0, (Color >> 24) / 255.0);
}

// The same shapes straight with Cairo.
struct TCairoCalls {
  static void Fill(cairo_t* cr, const std::vector<rtl::TRectF>& Boxes) {
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    for (size_t i = 0; i < Boxes.size(); ++i) {
      const rtl::TRectF& b = Boxes[i];
      SetColor(cr, i % 2 ? kTranslucent : kOpaque);
      cairo_rectangle(cr, b.Left, b.Top, b.Right - b.Left, b.Bottom - b.Top);
      // cairo_fill also clears the path, so the next rectangle starts from an empty one.
      cairo_fill(cr);
    }
  }
  static void Outline(cairo_t* cr, const std::vector<rtl::TRectF>& Boxes) {
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    SetColor(cr, kOpaque);
    for (size_t i = 0; i < Boxes.size(); ++i) {
      const rtl::TRectF& b = Boxes[i];
      const double w = static_cast<double>(i % 3 + 1);
      cairo_set_line_width(cr, w);
      // Cairo centres a stroke on its path, so the path is inset by half the width to keep the ink
      // inside the box. With w = 2, a side from 0 to 10 gets a path from 1 to 9 and ink from 0 to
      // 10.
      cairo_rectangle(cr, b.Left + w / 2, b.Top + w / 2, b.Right - b.Left - w, b.Bottom - b.Top - w);
      cairo_stroke(cr);
    }
  }
  static void Lines(cairo_t* cr, const std::vector<rtl::TRectF>& Boxes) {
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    SetColor(cr, kOpaque);
    cairo_set_line_width(cr, 1);
    for (size_t i = 0; i < Boxes.size(); ++i) {
      const rtl::TRectF& b = Boxes[i];
      // Half the line width is added so that a horizontal line covers Top to Top + 1 instead of
      // straddling Top; vertical lines shift from Left in the same way.
      cairo_move_to(cr, b.Left + 0.5, b.Top + 0.5);
      if (i % 2)
        cairo_line_to(cr, b.Right + 0.5, b.Top + 0.5);
      else
        cairo_line_to(cr, b.Left + 0.5, b.Bottom + 0.5);
      cairo_stroke(cr);
    }
  }
  static void RoundRects(cairo_t* cr, const std::vector<rtl::TRectF>& Boxes) {
    // Smoothed, unlike the other three shapes, because the curved corners are the case where the
    // canvases are not compared aliased.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    cairo_set_line_width(cr, 2);
    constexpr double quarter = std::numbers::pi / 2;
    for (const rtl::TRectF& b : Boxes) {
      // Drops the current point; otherwise the first arc would be joined to it by a line. The arcs
      // run clockwise on screen from the top right corner, each one linked to the next by a
      // straight side, and cairo_close_path adds the top side.
      cairo_new_sub_path(cr);
      cairo_arc(cr, b.Right - kRadius, b.Top + kRadius, kRadius, -quarter, 0);
      cairo_arc(cr, b.Right - kRadius, b.Bottom - kRadius, kRadius, 0, quarter);
      cairo_arc(cr, b.Left + kRadius, b.Bottom - kRadius, kRadius, quarter, 2 * quarter);
      cairo_arc(cr, b.Left + kRadius, b.Top + kRadius, kRadius, 2 * quarter, 3 * quarter);
      cairo_close_path(cr);
      SetColor(cr, kTranslucent);
      // Keeps the path for the stroke that follows, which then clears it for the next box.
      cairo_fill_preserve(cr);
      SetColor(cr, kOpaque);
      cairo_stroke(cr);
    }
  }
};

using TCairoDraw = void (*)(cairo_t*, const std::vector<rtl::TRectF>&);

void OnCairo(benchmark::State& state, TCairoDraw Draw, int Count, float scale) {
  const std::vector<rtl::TRectF> boxes = Boxes(Count, scale);
  gfx::TBitmap32 target(kWidth, kHeight);
  cairo_t* cr = cairo_create(target.Surface());
  // Set once, since the context keeps its transformation between iterations. Line widths scale
  // with it too: a width of 1 covers two pixels at scale 2.
  cairo_scale(cr, double{scale}, double{scale});
  for (auto _ : state) {
    Draw(cr, boxes);
    // Completes any drawing still pending on the surface, so that it is counted in this iteration.
    cairo_surface_flush(target.Surface());
  }
  cairo_destroy(cr);
  state.SetItemsProcessed(state.iterations() * Count);
}

// Pairs the two versions of one shape with a single count, so all sides of a group draw the same
// boxes.
struct TGroup {
  const char* Name;
  TCanvasDraw Canvas;
  TCairoDraw Cairo;
  int Count;
};

const TGroup kGroups[] = {
    {"Fill", &TCanvasCalls::Fill, &TCairoCalls::Fill, 20000},
    {"Outline", &TCanvasCalls::Outline, &TCairoCalls::Outline, 5000},
    {"Lines", &TCanvasCalls::Lines, &TCairoCalls::Lines, 5000},
    {"RoundRects", &TCanvasCalls::RoundRects, &TCairoCalls::RoundRects, 2000},
};

// The lambda runs while globals are initialised, before main, and so registers the cases in time
// for the benchmark run. It must stay below kGroups, which it reads. Four groups, two scales and
// three sides make 24 cases; the returned value only gives the constant something to hold.
const bool kRegistered = [] {
  for (const TGroup& group : kGroups) {
    for (const float scale : {1.0f, 2.0f}) {
      const std::string suffix = "/scale" + std::to_string(static_cast<int>(scale));
      // Builds names such as Fill/ours/scale2. The string behind c_str() is a temporary that lasts
      // until the end of the registering statement.
      const auto name = [&](const char* Side) { return group.Name + std::string("/") + Side + suffix; };
      benchmark::RegisterBenchmark(name("ours").c_str(), OnCanvas, &THtCanvasGDI::StaticClass(), group.Canvas,
                                   group.Count, scale)
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(name("gdiplus").c_str(), OnCanvas, &THtCanvasGP::StaticClass(),
                                   group.Canvas, group.Count, scale)
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(name("cairo").c_str(), OnCairo, group.Cairo, group.Count, scale)
          ->Unit(benchmark::kMillisecond);
    }
  }
  return true;
}();

}  // namespace
