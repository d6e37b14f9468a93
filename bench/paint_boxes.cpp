// Box decorations of a laid-out page painted on the GDI+-shaped canvas, against the same
// rectangles, trapezoids, rounded rectangles and shadows drawn straight with Cairo (no anti-aliasing
// for the square boxes; shadows blurred with the plain separable blur the shadow tests share).
//
//   bench/ratios.py build/bin/bench_paint_boxes
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../tests/support/blur_reference.h"
#include "vexo/backends/gdiplus/canvas.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_registry.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/surface/surface.h"

namespace vexo {

// An element placed by the benchmark: its rectangles are in surface coordinates.
class TBenchBox : public TElement {
  VEXO_CLASS_META(TBenchBox, TElementClass)

 public:
  float GetSurfaceLeft() const override { return 0; }
  float GetSurfaceTop() const override { return 0; }
};
VEXO_IMPLEMENT_CLASS_OF(TBenchBox, TElement, TElementClass)

}  // namespace vexo

namespace {

using vexo::rtl::TRectF;

constexpr int32_t kPageWidth = 1280;
// Tall enough for every group. The square boxes go 26 to a row, so 2000 need 77 rows and end at y
// = 8 + 76 * 28 + 20 = 2156; the rounded ones go 11 to a row and end at 30 + 27 * 70 + 40 = 1960.
constexpr int32_t kPageHeight = 4000;

struct TBoxGroup {
  // Read by the vexo side alone. The Cairo painters repeat the colours, border widths, radius and
  // shadow offset as literals, so a change here needs the same change in the matching Paint
  // method.
  const char* Style;
  int32_t Count;
  // Size of the whole border box and the space between boxes, in pixels. The style gives no size,
  // since BoxRect sets every rectangle.
  float Width, Height, Gap;
};

const TBoxGroup kSquare{"border:1px solid #204080; background:#F0F0E0", 2000, 40, 20, 8};
const TBoxGroup kSides{"border:3px solid; border-color:#E02020 #20A020 #2020E0 #202020; background:#FFFFFF",
                       2000, 40, 20, 8};
const TBoxGroup kRounded{"border-radius:8px; box-shadow:0 4px 10px #404040; background:#4080F0", 300, 80, 40,
                         30};

// The place of box i of a group, row by row across the page.
TRectF BoxRect(const TBoxGroup& g, int32_t i) {
  // The cast drops the fraction: (1280 - 8) / (40 + 8) = 26.5 gives 26 boxes a row. A box wider
  // than the page would give 0 and make the divisions by perRow below invalid.
  const auto perRow = static_cast<int32_t>((kPageWidth - g.Gap) / (g.Width + g.Gap));
  // With 26 a row, box 27 is column 1 of row 1: left = 8 + 48 = 56 and top = 8 + 28 = 36.
  const float left = g.Gap + static_cast<float>(i % perRow) * (g.Width + g.Gap);
  const float top = g.Gap + static_cast<float>(i / perRow) * (g.Height + g.Gap);
  return {left, top, left + g.Width, top + g.Height};
}

// The group's page parsed, styled and its boxes placed, painting on the GDI+-shaped canvas.
class TPaintedPage {
 public:
  explicit TPaintedPage(const TBoxGroup& g) : Target(kPageWidth, kPageHeight) {
    std::string html = "<body style=\"margin:0\">";
    for (int32_t i = 0; i < g.Count; ++i)
      html += std::string("<div style=\"") + g.Style + "\"></div>";
    html += "</body>";
    // Must come before SetInnerHTML, so that the divs are created as TBenchBox; the second
    // registration below puts TElement back for documents parsed later.
    vexo::HtRegisterElementClass(u"div", &vexo::TBenchBox::StaticClass());
    Doc = std::make_unique<vexo::THtDocument>(&vexo::THtCanvasGP::StaticClass());
    // Widens the text char by char, which is right only while the markup and the group styles stay
    // ASCII.
    Doc->SetInnerHTML(vexo::String(html.begin(), html.end()));
    vexo::HtRegisterElementClass(u"div", &vexo::TElement::StaticClass());
    Doc->CalcStyle(Doc->Styles.get());
    // No layout is run on this page, so the document's own rectangles are set by hand, as those of
    // the boxes are below.
    Doc->OuterRect = Doc->BorderRect = {0, 0, kPageWidth, kPageHeight};
    Doc->ViewPort = Doc->OuterRect;
    Doc->Surface->SetCanvas(&Target);
    int32_t i = 0;
    for (vexo::TElement* e = Doc->Body()->NextElement(); e; e = e->NextElement())
      if (e->Tag() == u"div") {
        // The counter moves on only for a div, so the n-th div takes cell n, the same cell the
        // Cairo side gives its n-th shape. Outer and border rectangles are equal because the boxes
        // have no margin.
        e->BorderRect = e->OuterRect = BoxRect(g, i++);
        Boxes.push_back(e);
      }
  }

  void Paint() {
    vexo::THtCanvas& G = *Doc->Surface->G;
    G.BeginScene({0, 0, kPageWidth, kPageHeight}, {0, 0, kPageWidth, kPageHeight}, 0, 0, 1);
    for (vexo::TElement* e : Boxes) {
      // The order matters: the background has to cover the part of the shadow under the box, and
      // the border goes on top of both.
      e->DrawShadow();
      e->FillBackground();
      e->DrawBorder();
    }
    G.EndScene();
  }

  // Declared before Doc, so it is destroyed after it: the document's surface holds this bitmap's
  // address.
  vexo::gfx::TBitmap32 Target;
  std::unique_ptr<vexo::THtDocument> Doc;
  // Plain pointers to elements reached through Doc; nothing here deletes them, and they are of use
  // only while Doc lives.
  std::vector<vexo::TElement*> Boxes;
};

// Splits 0xAARRGGBB into Cairo's 0 to 1 channels: 0xFF204080 gives red 32/255, green 64/255, blue
// 128/255 and alpha 1.
void SetSource(cairo_t* cr, uint32_t Argb) {
  cairo_set_source_rgba(cr, ((Argb >> 16) & 0xFF) / 255.0, ((Argb >> 8) & 0xFF) / 255.0,
                        (Argb & 0xFF) / 255.0, (Argb >> 24) / 255.0);
}

// Goes clockwise from the top right corner. cairo_arc joins the current point to the start of each
// arc by a line, which draws the straight sides; the new sub-path keeps an earlier point from
// being joined to the first arc. The radius must be at most half of the shorter side, as 8 is for
// 80 x 40.
void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// Fills one closed polygon from its corners in drawing order. cairo_fill also clears the path, so
// the next call starts with none.
void Trapezoid(cairo_t* cr, std::initializer_list<std::pair<double, double>> Points, uint32_t Color) {
  bool first = true;
  for (const auto& [x, y] : Points) {
    if (first)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
    first = false;
  }
  cairo_close_path(cr);
  SetSource(cr, Color);
  cairo_fill(cr);
}

// The same shapes straight on a Cairo image surface of the page's size.
class TCairoPage {
 public:
  explicit TCairoPage(const TBoxGroup& g)
      : Group(g), Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPageWidth, kPageHeight)) {
    // Built once, outside the timed loop. The 10 has to follow the blur length in kRounded's
    // box-shadow.
    vexo::MakeGaussianKernel(Kernel, 10, 255, 1);
  }
  ~TCairoPage() { cairo_surface_destroy(Surface); }

  void PaintSquare(cairo_t* cr) const {
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, 1);
    for (int32_t i = 0; i < Group.Count; ++i) {
      const TRectF r = BoxRect(Group, i);
      // Insetting by half a pixel centres the 1-pixel line on the outermost pixels: box 0 spans 8
      // to 48, its path runs from 8.5 to 47.5, and the stroke covers 8 to 9 and 47 to 48.
      cairo_rectangle(cr, r.Left + 0.5, r.Top + 0.5, r.Right - r.Left - 1, r.Bottom - r.Top - 1);
      SetSource(cr, 0xFFF0F0E0);
      // Keeps the path, which the stroke below uses again.
      cairo_fill_preserve(cr);
      SetSource(cr, 0xFF204080);
      cairo_stroke(cr);
    }
  }

  void PaintSides(cairo_t* cr) const {
    const double w = 3;
    for (int32_t i = 0; i < Group.Count; ++i) {
      const TRectF r = BoxRect(Group, i);
      const double L = r.Left, T = r.Top, R = r.Right, B = r.Bottom;
      cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
      // The fill ends under the middle of the 3-pixel border: for box 0 it runs from 9.5 to 46.5
      // across, while the border's inner edges lie at 11 and 45. The trapezoids drawn next cover
      // its rim.
      cairo_rectangle(cr, L + 1.5, T + 1.5, R - L - 3, B - T - 3);
      SetSource(cr, 0xFFFFFFFF);
      cairo_fill(cr);
      // The trapezoids meet along diagonals, so they are smoothed. The setting stays on the
      // context, which is why each round of the loop turns it off again for the fill.
      cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
      // Top, right, bottom, left, the order of the colours in kSides. The sides share the corner
      // diagonals: the top of box 0 is (8,8), (48,8), (45,11), (11,11).
      Trapezoid(cr, {{L, T}, {R, T}, {R - w, T + w}, {L + w, T + w}}, 0xFFE02020);
      Trapezoid(cr, {{R, T}, {R, B}, {R - w, B - w}, {R - w, T + w}}, 0xFF20A020);
      Trapezoid(cr, {{L, B}, {L + w, B - w}, {R - w, B - w}, {R, B}}, 0xFF2020E0);
      Trapezoid(cr, {{L, T}, {L + w, T + w}, {L + w, B - w}, {L, B}}, 0xFF202020);
    }
  }

  void PaintRounded(cairo_t* cr) const {
    // Room on each side of the shape for the blur to spread within the scratch image.
    const int32_t margin = Kernel.Size + 1;
    for (int32_t i = 0; i < Group.Count; ++i) {
      const TRectF r = BoxRect(Group, i);
      const int32_t w = static_cast<int32_t>(Group.Width) + 2 * margin;
      const int32_t h = static_cast<int32_t>(Group.Height) + 2 * margin;
      cairo_surface_t* shadow = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
      cairo_t* sc = cairo_create(shadow);
      RoundedRectPath(sc, margin, margin, Group.Width, Group.Height, 8);
      SetSource(sc, 0xFF404040);
      cairo_fill(sc);
      cairo_destroy(sc);
      // Cairo requires a flush before its pixels are touched directly, and the mark_dirty call
      // after the blur tells it that they changed.
      cairo_surface_flush(shadow);
      vexo::tests::BlurImageReference(reinterpret_cast<vexo::TRGBA*>(cairo_image_surface_get_data(shadow)), w,
                                      h, cairo_image_surface_get_stride(shadow) / 4, Kernel);
      cairo_surface_mark_dirty(shadow);
      // Taking the margin off puts the shape inside the image back at the box's corner; the 4 is
      // the shadow's vertical offset from kRounded.
      cairo_set_source_surface(cr, shadow, r.Left - margin, r.Top + 4 - margin);
      cairo_paint(cr);
      cairo_surface_destroy(shadow);
      RoundedRectPath(cr, r.Left, r.Top, Group.Width, Group.Height, 8);
      SetSource(cr, 0xFF4080F0);
      cairo_fill(cr);
    }
  }

  void Paint(void (TCairoPage::*Shapes)(cairo_t*) const) {
    // A context of its own for each call, so antialiasing and line width set by one run don't
    // reach the next.
    cairo_t* cr = cairo_create(Surface);
    (this->*Shapes)(cr);
    cairo_destroy(cr);
    cairo_surface_flush(Surface);
  }

  // A reference, so the group must outlive the page; the groups used here are constants of the
  // file.
  const TBoxGroup& Group;
  cairo_surface_t* Surface;
  vexo::TKernel Kernel;
};

void BM_Ours(benchmark::State& state, const TBoxGroup* Group) {
  // Parsing, styling and placing happen here, before the loop, so only Paint is timed.
  TPaintedPage page(*Group);
  for (auto _ : state) {
    page.Paint();
    benchmark::ClobberMemory();
  }
  // Makes the reported rate boxes per second, which allows groups of different counts to be
  // compared.
  state.SetItemsProcessed(state.iterations() * Group->Count);
}

void BM_Cairo(benchmark::State& state, const TBoxGroup* Group, void (TCairoPage::*Shapes)(cairo_t*) const) {
  TCairoPage page(*Group);
  for (auto _ : state) {
    page.Paint(Shapes);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * Group->Count);
}

BENCHMARK_CAPTURE(BM_Ours, square, &kSquare)->Name("PaintBoxes/ours/square_1px_2000");
BENCHMARK_CAPTURE(BM_Cairo, square, &kSquare, &TCairoPage::PaintSquare)
    ->Name("PaintBoxes/cairo/square_1px_2000");
BENCHMARK_CAPTURE(BM_Ours, sides, &kSides)->Name("PaintBoxes/ours/sides_3px_2000");
BENCHMARK_CAPTURE(BM_Cairo, sides, &kSides, &TCairoPage::PaintSides)->Name("PaintBoxes/cairo/sides_3px_2000");
BENCHMARK_CAPTURE(BM_Ours, rounded, &kRounded)->Name("PaintBoxes/ours/rounded_shadow_300");
BENCHMARK_CAPTURE(BM_Cairo, rounded, &kRounded, &TCairoPage::PaintRounded)
    ->Name("PaintBoxes/cairo/rounded_shadow_300");

}  // namespace
