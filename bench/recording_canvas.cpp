// The recording canvas against cairo's recording surface: 100k primitives (rectangles, paths,
// text, matrices, states) recorded over 50 pages, the page count put in, and every page replayed.
// Ours replays onto a canvas that draws nothing; cairo's recordings are painted onto a second
// recording surface. Target: within 2x of cairo.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <memory>
#include <vector>

#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/custom_path.h"
#include "vexo/style/draw/font_cache.h"
#include "vexo/style/draw/meta_canvas.h"
#include "vexo/style/draw/page_meta.h"

namespace vexo {
namespace {

// Times recording plus replay in two loops that mirror each other step by step. TNullCanvasClass
// and TNullCanvas give our side its matrices, paths, fonts and empty drawing calls, so the replay
// does no rasterising. BM_Recording_ours makes that class the global default, records the pages on
// a fresh THtMetaCanvas, ends the paging and then plays each page onto one shared target.
// BM_Recording_cairo keeps one recording surface per page and paints them once all are recorded.
constexpr int kPrimitives = 100000;
constexpr int kPages = 50;
// Each step of the stream draws this many primitives.
constexpr int kPerStep = 8;
// 100000 / 8 / 50 gives 250 steps a page, and 250 * 8 * 50 is 100000 again. The divisions are
// integer, so constants that do not divide evenly would record fewer primitives than
// SetItemsProcessed reports.
constexpr int kStepsPerPage = kPrimitives / kPerStep / kPages;

// Only matrices, paths and fonts are redirected here; brushes and pens still come from the
// inherited BrushClass and PenClass. GetFont is defined further down because it needs TNullCanvas,
// which is declared after this class.
class TNullCanvasClass : public THtCanvasClass {
 public:
  using THtCanvasClass::THtCanvasClass;
  const THtMatrixClass* MatrixClass() const override { return &THtCustomMatrix::StaticClass(); }
  const THtPathClass* PathClass() const override { return &THtCustomPath::StaticClass(); }
  THtFont* GetFont(const String& FontName, int32_t Size, THtFontStyles Style,
                   float ScaleFactor) const override;
};

// Draws nothing; keeps the arguments alive so the replay is not optimised away.
class TNullCanvas : public THtCanvas {
  VEXO_CLASS_META(TNullCanvas, TNullCanvasClass)

 public:
  using THtCanvas::THtCanvas;
  void DrawPath(const THtPen& Pen, const THtPath&) override { benchmark::DoNotOptimize(&Pen); }
  void FillPath(const THtBrush& Brush, const THtPath&) override { benchmark::DoNotOptimize(&Brush); }
  void FillRectangle(const THtBrush& Brush, float, float, float, float) override {
    benchmark::DoNotOptimize(&Brush);
  }
  void DrawRectangle(const THtPen& Pen, float, float, float, float) override {
    benchmark::DoNotOptimize(&Pen);
  }
  void DrawString(const String& s, const rtl::TRectF&, THtFont&, int32_t, int32_t, bool, bool) override {
    benchmark::DoNotOptimize(s.data());
  }
  void MatrixTransform(const THtMatrix& M, bool) override { benchmark::DoNotOptimize(&M); }
  bool Print(rtl::TObject*, const String&) override { return false; }
};
VEXO_IMPLEMENT_CLASS_OF(TNullCanvas, THtCanvas, TNullCanvasClass)

THtFont* TNullCanvasClass::GetFont(const String& FontName, int32_t Size, THtFontStyles Style,
                                   float ScaleFactor) const {
  // Built on the first call and kept until the program exits. The benchmark borrows its font from
  // here and so does not delete it, unlike the brush, pen, matrix and path it owns.
  static THtFontCache Cache(&TNullCanvas::StaticClass());
  return Cache.GetFont(FontName, Size, Style, ScaleFactor);
}

void BM_Recording_ours(benchmark::State& state) {
  // The default is global, so the old value is kept and put back after the loop; otherwise code
  // running later in this process would find the null canvas as its default.
  const THtCanvasClass* OldDefault = HtDefaultCanvasClass.exchange(&TNullCanvas::StaticClass());
  const THtCanvasClass& Ref = TNullCanvas::StaticClass();
  const std::unique_ptr<THtBrush> Brush(Ref.BrushClass()->Create(0xFF336699));
  const std::unique_ptr<THtPen> Pen(Ref.PenClass()->Create(0xFF000000, 1));
  const std::unique_ptr<THtMatrix> Skew(Ref.MatrixClass()->Create(1, 0.1f, 0, 1, 0, 0));
  const std::unique_ptr<THtPath> Path(Ref.PathClass()->Create(false));
  Path->MoveTo(0, 0);
  Path->LineTo(10, 0);
  Path->LineTo(10, 10);
  Path->LineTo(0, 10);
  Path->CloseFigure();
  THtFont& Font = *Ref.GetFont(u"Arial", 12, {}, 1);
  // 13 characters, matched by the 13 glyphs of the cairo side.
  const String Footer = u"Page of $$|$#";
  const std::unique_ptr<THtCanvas> Target(TNullCanvas::StaticClass().CreateFromCanvas(nullptr));
  for (auto _ : state) {
    // Created inside the loop, so building and freeing the recording count in the time.
    std::unique_ptr<THtMetaCanvas> Canvas(
        static_cast<THtMetaCanvas*>(THtMetaCanvas::StaticClass().CreateFromCanvas(nullptr)));
    Canvas->BeginPaging(210, 297, 96);
    for (int Page = 0; Page < kPages; ++Page) {
      if (Page > 0) Canvas->NewPage(coDefault);
      for (int Step = 0; Step < kStepsPerPage; ++Step) {
        const auto x = static_cast<float>(Step % 40);
        // The eight calls from here to RestoreState are the eight primitives of kPerStep; adding
        // or removing one means changing that constant and the cairo loop too. The save and
        // restore keep the offset and skew from piling up over the steps.
        Canvas->SaveState();
        Canvas->TranslateTransform(x, 1);
        Canvas->FillRectangle(*Brush, 0, 0, 20, 10);
        Canvas->DrawRectangle(*Pen, 0, 0, 20, 10);
        Canvas->FillPath(*Brush, *Path);
        Canvas->DrawString(Footer, {0, 0, 100, 14}, Font, 1, -1, false, false);
        Canvas->MatrixTransform(*Skew, true);
        Canvas->RestoreState();
      }
    }
    Canvas->EndPaging();
    for (int Page = 0; Page < Canvas->GetPageCount(); ++Page)
      static_cast<THtPageMeta&>(Canvas->GetPage(Page)).Meta()->Play(*Target);
  }
  HtDefaultCanvasClass = OldDefault;
  state.SetItemsProcessed(state.iterations() * kPrimitives);
}
BENCHMARK(BM_Recording_ours)->Name("Recording/ours/100k")->Unit(benchmark::kMillisecond);

void BM_Recording_cairo(benchmark::State& state) {
  // The same six numbers as our Skew: y becomes 0.1 * x + y, so (10, 0) maps to (10, 1).
  const cairo_matrix_t Skew{1, 0.1, 0, 1, 0, 0};
  cairo_glyph_t Glyphs[13];
  for (int i = 0; i < 13; ++i)
    Glyphs[i] = {static_cast<unsigned long>(36 + i), 7.0 * i, 12};
  for (auto _ : state) {
    std::vector<cairo_surface_t*> Pages;
    for (int Page = 0; Page < kPages; ++Page) {
      cairo_surface_t* Surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
      cairo_t* cr = cairo_create(Surface);
      cairo_select_font_face(cr, "Arial", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
      cairo_set_font_size(cr, 12);
      for (int Step = 0; Step < kStepsPerPage; ++Step) {
        cairo_save(cr);
        cairo_translate(cr, Step % 40, 1);
        // 0.2, 0.4 and 0.6 are 0x33, 0x66 and 0x99 over 255, our brush colour. A cairo context has
        // one current source, so the colour is set again at each switch between blue and black.
        cairo_set_source_rgb(cr, 0.2, 0.4, 0.6);
        cairo_rectangle(cr, 0, 0, 20, 10);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        // cairo_fill has cleared the path, so the stroke needs the rectangle built again.
        cairo_rectangle(cr, 0, 0, 20, 10);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.2, 0.4, 0.6);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 10, 0);
        cairo_line_to(cr, 10, 10);
        cairo_line_to(cr, 0, 10);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_show_glyphs(cr, Glyphs, 13);
        cairo_transform(cr, &Skew);
        cairo_restore(cr);
      }
      // Drops the context's reference only; the surface lives on through the one from its
      // creation, released in the replay loop.
      cairo_destroy(cr);
      Pages.push_back(Surface);
    }
    for (cairo_surface_t* Page : Pages) {
      cairo_surface_t* Replay = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
      cairo_t* cr = cairo_create(Replay);
      cairo_set_source_surface(cr, Page, 0, 0);
      cairo_paint(cr);
      cairo_destroy(cr);
      cairo_surface_finish(Replay);
      cairo_surface_destroy(Replay);
      cairo_surface_destroy(Page);
    }
  }
  state.SetItemsProcessed(state.iterations() * kPrimitives);
}
BENCHMARK(BM_Recording_cairo)->Name("Recording/cairo/100k")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vexo
