/*
 * Checks what the render targets draw: fills, clips, layers, strokes, brushes, bitmaps, compatible
 * targets and targets bound to a GDI device context. Where the result is hard to predict by hand,
 * the same scene is drawn with Cairo and the two images are compared within a tolerance; elsewhere
 * a few pixels next to the expected edges are probed. Drawing calls report nothing themselves, so
 * a scene runs from BeginDraw to EndDraw and its errors are read from EndDraw. Bitmap colours are
 * premultiplied, with alpha in the top byte and blue in the lowest.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "d2d_pixels.h"
#include "vexo/d2d/factory.h"
#include "vexo/d2d/helpers.h"
#include "vexo/d2d/support.h"
#include "vexo/gdi/dc.h"

namespace vexo::d2d {
namespace {

using namespace testkit;

// Cairo's rounded rectangle, radii already clamped.
void CairoRoundedRect(cairo_t* cr, double x, double y, double w, double h, double rx, double ry) {
  // Scaling by the radii turns each corner into a quarter of a unit circle, so both radii have to
  // be above zero. A 20 by 18 rectangle with radii 10 and 4 becomes 2 by 4.5 units, and the left
  // and right arcs then share the centre x = 1. Cairo transforms points as they are added, so the
  // restore keeps the path and drops only the scale.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, rx, ry);
  const double W = w / rx, H = h / ry;
  // Without a new sub-path Cairo would join the previous current point to the first arc with a
  // line.
  cairo_new_sub_path(cr);
  cairo_arc(cr, W - 1, 1, 1, -M_PI / 2, 0);
  cairo_arc(cr, W - 1, H - 1, 1, 0, M_PI / 2);
  cairo_arc(cr, 1, H - 1, 1, M_PI / 2, M_PI);
  cairo_arc(cr, 1, 1, 1, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
  cairo_restore(cr);
}

// Adds the outline as a unit circle under a scale and leaves the filling to the caller. The scale
// is undone first, as in CairoRoundedRect.
void CairoEllipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

TEST(D2DFills, ShapesUnderATransformMatchCairoInBothAntialiasModes) {
  for (D2D1_ANTIALIAS_MODE mode : {D2D1_ANTIALIAS_MODE::PER_PRIMITIVE, D2D1_ANTIALIAS_MODE::ALIASED}) {
    SCOPED_TRACE(int(mode));
    TCanvas canvas(60, 50);
    auto brush = canvas.Brush({0.2f, 0.6f, 1, 0.8f});
    canvas.Context->BeginDraw();
    canvas.Context->SetAntialiasMode(mode);
    // Points are first rotated about (30, 25) and then moved by 1.5.
    canvas.Context->SetTransform(
        Matrix3X2F_Multiply(Matrix3x2F_Rotation(20, {30, 25}), Matrix3x2F_Translation(1.5f, 0)));
    canvas.Context->FillRectangle({5.25f, 4.5f, 30.75f, 20}, *brush);
    canvas.Context->FillEllipse({{40, 32}, 12, 7}, *brush);
    canvas.Context->FillRoundedRectangle({{8, 28, 28, 46}, 30, 4}, *brush);  // rx clamps to 10
    ASSERT_EQ(canvas.Context->EndDraw(), S_OK);

    auto expected = CairoDrawing(60, 50, [mode](cairo_t* cr) {
      cairo_set_antialias(cr,
                          mode == D2D1_ANTIALIAS_MODE::ALIASED ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_GRAY);
      // Cairo applies the latest call to a point first, so the steps stand in reverse: the move
      // comes first, and the rotation is wrapped in translations to and from its centre.
      cairo_translate(cr, 1.5, 0);
      cairo_translate(cr, 30, 25);
      cairo_rotate(cr, 20 * M_PI / 180);
      cairo_translate(cr, -30, -25);
      cairo_set_source_rgba(cr, 0.2, 0.6, 1, 0.8);
      // Cairo takes a width and a height where Direct2D takes right and bottom: 30.75 - 5.25 =
      // 25.5 and 20 - 4.5 = 15.5.
      cairo_rectangle(cr, 5.25, 4.5, 25.5, 15.5);
      cairo_fill(cr);
      CairoEllipse(cr, 40, 32, 12, 7);
      cairo_fill(cr);
      CairoRoundedRect(cr, 8, 28, 20, 18, 10, 4);
      cairo_fill(cr);
    });
    // Curves are flattened alike but not identically: a few edge pixels may differ a little.
    EXPECT_EQ(DifferingPixels(canvas.Pixels(), *expected, 6), 0);
  }
}

// The clip is fixed in device space when it is pushed: scaled by 2, (1, 1, 5, 5) covers pixels 2
// to 9 on both axes. The later shift by 100 moves neither that clip nor the area Clear fills,
// which would otherwise lie off the canvas. Half opaque blue is stored premultiplied, so alpha and
// blue are both 0x80.
TEST(D2DFills, ClearFillsInsideTheClipsWhateverTheTransform) {
  TCanvas canvas(20, 20);
  canvas.Context->BeginDraw();
  canvas.Context->SetTransform(Matrix3x2F_Scale(2, 2));
  canvas.Context->PushAxisAlignedClip({1, 1, 5, 5}, D2D1_ANTIALIAS_MODE::ALIASED);
  canvas.Context->SetTransform(Matrix3x2F_Translation(100, 100));
  const TD3DCOLORVALUE half{0, 0, 1, 0.5f};
  canvas.Context->Clear(&half);
  canvas.Context->PopAxisAlignedClip();
  ASSERT_EQ(canvas.Context->EndDraw(), S_OK);
  EXPECT_EQ(canvas.Pixels().Pixel(2, 2), 0x80000080u);
  EXPECT_EQ(canvas.Pixels().Pixel(9, 9), 0x80000080u);
  EXPECT_EQ(canvas.Pixels().Pixel(10, 10), 0u);
  EXPECT_EQ(canvas.Pixels().Pixel(1, 1), 0u);
}

// Clips and layers share one stack in device space.
TEST(D2DClips, ARotatedClipIsTheDeviceBoundingBoxAndPopsKeepTheTransform) {
  TCanvas canvas(40, 40);
  auto brush = canvas.Brush(kRed);
  canvas.Context->BeginDraw();
  const TD2D_MATRIX_3X2_F turn = Matrix3x2F_Rotation(45, {20, 20});
  canvas.Context->SetTransform(turn);
  canvas.Context->PushAxisAlignedClip({15, 15, 25, 25}, D2D1_ANTIALIAS_MODE::ALIASED);
  // Changing the transform after the push must leave the clip where it is, so this fill of the
  // whole canvas shows the clip's exact shape.
  canvas.Context->SetTransform(IdentityMatrix());
  canvas.Context->FillRectangle({0, 0, 40, 40}, *brush);
  canvas.Context->SetTransform(turn);
  canvas.Context->PopAxisAlignedClip();
  TD2D_MATRIX_3X2_F after;
  canvas.Context->GetTransform(after);
  // The pop removes the clip alone; the transform set just before it has to stay in force.
  EXPECT_EQ(after, turn);
  ASSERT_EQ(canvas.Context->EndDraw(), S_OK);
  // The box of the turned square reaches 20 ± 7.07.
  const gfx::TBitmap32& p = canvas.Pixels();
  EXPECT_EQ(p.Pixel(13, 20), 0xFFFF0000u);  // outside the square, inside its box
  EXPECT_EQ(p.Pixel(13, 13), 0xFFFF0000u);
  EXPECT_EQ(p.Pixel(11, 20), 0u);
  EXPECT_EQ(p.Pixel(28, 20), 0u);
}

TEST(D2DClips, LayersCutToTheirMaskAndContentBounds) {
  rtl::TRefPtr<TFactory> factory;
  ASSERT_EQ(D2D1CreateFactory(D2D1_FACTORY_TYPE::SINGLE_THREADED, factory), S_OK);
  rtl::TRefPtr<TRoundedRectangleGeometry> mask;
  factory->CreateRoundedRectangleGeometry({{0, 0, 10, 10}, 5, 5}, mask);  // a circle
  TCanvas canvas(40, 40);
  auto brush = canvas.Brush(kBlue);
  rtl::TRefPtr<TLayer> layer;
  canvas.Context->CreateLayer(nullptr, layer);
  canvas.Context->BeginDraw();
  // The layer's geometry goes through this transform too. The mask circle around (5, 5) is doubled
  // to (10, 10) by its own matrix and then moved to (20, 20); the content bounds become (10, 10)
  // to (40, 20).
  canvas.Context->SetTransform(Matrix3x2F_Translation(10, 10));
  D2D1_LAYER_PARAMETERS parameters;
  parameters.geometricMask = mask.Get();
  parameters.maskTransform = Matrix3x2F_Scale(2, 2);  // a circle of radius 10 around (20, 20)
  parameters.contentBounds = {0, 0, 30, 10};          // its top half
  canvas.Context->PushLayer(parameters, layer.Get());
  // Resetting the transform after the push doesn't move the mask or the bounds, so the fill below
  // covers the canvas and is cut only by the layer.
  canvas.Context->SetTransform(IdentityMatrix());
  canvas.Context->FillRectangle({0, 0, 40, 40}, *brush);
  canvas.Context->PopLayer();
  canvas.Context->FillRectangle({0, 39, 1, 40}, *brush);  // after the pop, nothing cuts
  ASSERT_EQ(canvas.Context->EndDraw(), S_OK);
  const gfx::TBitmap32& p = canvas.Pixels();
  EXPECT_EQ(p.Pixel(20, 12), 0xFF0000FFu);
  EXPECT_EQ(p.Pixel(20, 25), 0u);  // in the circle, below the bounds
  // The centre (11.5, 11.5) is about 12 away from (20, 20), more than the radius of 10.
  EXPECT_EQ(p.Pixel(11, 11), 0u);  // in the bounds, outside the circle
  EXPECT_EQ(p.Pixel(0, 39), 0xFF0000FFu);
}

// Misuse is remembered during the scene and answered by EndDraw; an entry left on the stack has a
// code of its own. Each scene is followed by a plain one on the same context, which shows that
// neither the error nor the leftover clip is carried over.
TEST(D2DClips, EndDrawAnswersMisuseThenUnbalancedStacksAndUnwindsThem) {
  struct TCase {
    const char* Name;
    void (*Scene)(TDeviceContext&);
    HRESULT Expected;
  };
  const TCase cases[] = {
      {"balanced",
       [](TDeviceContext& dc) {
         dc.PushAxisAlignedClip({0, 0, 2, 2}, D2D1_ANTIALIAS_MODE::ALIASED);
         dc.PopAxisAlignedClip();
       },
       S_OK},
      {"clip left pushed",
       [](TDeviceContext& dc) {
         dc.PushAxisAlignedClip({0, 0, 2, 2}, D2D1_ANTIALIAS_MODE::ALIASED);
       },
       D2DERR_PUSH_POP_UNBALANCED},
      {"layer popped as a clip",
       [](TDeviceContext& dc) {
         // The wrong kind of pop leaves the layer in place, and the matching pop then removes it.
         // The stack ends balanced, yet the earlier mistake still decides the answer.
         dc.PushLayer({}, nullptr);
         dc.PopAxisAlignedClip();
         dc.PopLayer();
       },
       D2DERR_WRONG_STATE},
      {"pop of an empty stack", [](TDeviceContext& dc) { dc.PopLayer(); }, D2DERR_WRONG_STATE},
      {"translucent layer",
       [](TDeviceContext& dc) {
         // Opacity below 1 isn't supported for layers and is refused as an argument error; the pop
         // that follows must not replace that answer.
         D2D1_LAYER_PARAMETERS parameters;
         parameters.opacity = 0.5f;
         dc.PushLayer(parameters, nullptr);
         dc.PopLayer();
       },
       E_INVALIDARG},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TCanvas canvas(4, 4);
    auto brush = canvas.Brush(kRed);
    canvas.Context->BeginDraw();
    c.Scene(*canvas.Context);
    EXPECT_EQ(canvas.Context->EndDraw(), c.Expected);
    // The next scene starts with no clip.
    canvas.Context->BeginDraw();
    canvas.Context->FillRectangle({0, 0, 4, 4}, *brush);
    EXPECT_EQ(canvas.Context->EndDraw(), S_OK);
    // This pixel lies outside the 2 by 2 clip of the scenes above and would stay empty if such a
    // clip survived EndDraw.
    EXPECT_EQ(canvas.Pixels().Pixel(3, 3), 0xFFFF0000u);
  }
}

// Without BeginDraw a fill has no effect, and EndDraw itself is an error.
TEST(D2DClips, DrawingOutsideASceneDrawsNothingAndEndDrawCanBeFaulted) {
  TCanvas canvas(4, 4);
  auto brush = canvas.Brush(kRed);
  canvas.Context->FillRectangle({0, 0, 4, 4}, *brush);
  EXPECT_EQ(canvas.Context->EndDraw(), D2DERR_WRONG_STATE);
  EXPECT_EQ(canvas.Pixels().Pixel(1, 1), 0u);
  // The fault is used up by one EndDraw: the next scene reports it although nothing went wrong,
  // and the one after succeeds again.
  InjectFault(TFaultPoint::EndDraw, D2DERR_RECREATE_TARGET);
  canvas.Context->BeginDraw();
  EXPECT_EQ(canvas.Context->EndDraw(), D2DERR_RECREATE_TARGET);
  canvas.Context->BeginDraw();
  EXPECT_EQ(canvas.Context->EndDraw(), S_OK);
}

// The custom dashes 3 on, 1 off are passed for every style but may count only under CUSTOM; the
// SOLID and DASH_DOT comparisons below would fail if they leaked in. The factory is released on
// return, while the style lives on.
rtl::TRefPtr<TStrokeStyle> MakeStrokeStyle(const D2D1_STROKE_STYLE_PROPERTIES& properties) {
  rtl::TRefPtr<TFactory> factory;
  D2D1CreateFactory(D2D1_FACTORY_TYPE::SINGLE_THREADED, factory);
  rtl::TRefPtr<TStrokeStyle> style;
  const float custom[] = {3, 1};
  factory->CreateStrokeStyle(properties, custom, 2, style);
  return style;
}

// Square dash caps on a flat-capped line: longer butt runs, so the line's ends stay flat.
TEST(D2DStrokes, SquareCapDashRunsMatchCairoAtSeveralWidths) {
  D2D1_STROKE_STYLE_PROPERTIES properties;
  properties.dashCap = D2D1_CAP_STYLE::SQUARE;
  properties.dashStyle = D2D1_DASH_STYLE::DASH;
  const rtl::TRefPtr<TStrokeStyle> style = MakeStrokeStyle(properties);
  for (float width : {1.0f, 2.0f, 3.0f}) {
    SCOPED_TRACE(width);
    TCanvas canvas(80, 12);
    auto brush = canvas.Brush(kRed);
    canvas.Context->BeginDraw();
    canvas.Context->DrawLine({2, 6}, {70, 6}, *brush, width, style.Get());
    ASSERT_EQ(canvas.Context->EndDraw(), S_OK);
    auto expected = CairoDrawing(80, 12, [width](cairo_t* cr) {
      const double runs[] = {3 * width, 1 * width};  // on 2 + 1, off 2 - 1 widths
      // The offset skips the half width that the first cap would have added before the line. At
      // width 2 the runs are 6 and 2 and the offset is 1, so the line is painted from 2 to 7, left
      // out to 9 and painted again to 15.
      cairo_set_dash(cr, runs, 2, width / 2.0);
      cairo_set_line_width(cr, width);
      cairo_set_source_rgb(cr, 1, 0, 0);
      cairo_move_to(cr, 2, 6);
      cairo_line_to(cr, 70, 6);
      cairo_stroke(cr);
    });
    EXPECT_EQ(DifferingPixels(canvas.Pixels(), *expected), 0);
    // The line starts flat at x = 2: nothing before it.
    EXPECT_EQ(canvas.Pixels().Pixel(1, 6), 0u);
  }
}

// Direct2D measures the miter against half the stroke width and Cairo against the whole, so
// Cairo's limit is half as large: 10 becomes 5 and 3 becomes 1.5. The zigzag's first corner has a
// ratio of about 1.89 and the second about 1.35. A limit of 5 keeps both points, 1.5 cuts off only
// the first, and 0.5 cuts off both.
TEST(D2DStrokes, DashStylesAndMiterLimitsMatchCairo) {
  struct TCase {
    D2D1_DASH_STYLE Dash;
    D2D1_CAP_STYLE Cap;
    float MiterLimit;
    std::vector<double> CairoDashes;  // in widths
    double CairoMiter;
  };
  const TCase cases[] = {
      {D2D1_DASH_STYLE::SOLID, D2D1_CAP_STYLE::FLAT, 10, {}, 5},
      {D2D1_DASH_STYLE::DASH_DOT, D2D1_CAP_STYLE::SQUARE, 10, {2, 2, 0, 2}, 5},
      {D2D1_DASH_STYLE::CUSTOM, D2D1_CAP_STYLE::FLAT, 10, {3, 1}, 5},
      {D2D1_DASH_STYLE::SOLID, D2D1_CAP_STYLE::FLAT, 3, {}, 1.5},
      {D2D1_DASH_STYLE::SOLID, D2D1_CAP_STYLE::FLAT, 0.5f, {}, 0.5},  // below 1 counts as 1
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.Dash) << " miter " << c.MiterLimit);
    D2D1_STROKE_STYLE_PROPERTIES properties;
    // Cairo has a single cap setting for line ends and dashes, so all three caps are set alike to
    // make the drawings comparable.
    properties.startCap = properties.endCap = properties.dashCap = c.Cap;
    properties.dashStyle = c.Dash;
    properties.miterLimit = c.MiterLimit;
    const rtl::TRefPtr<TStrokeStyle> style = MakeStrokeStyle(properties);
    rtl::TRefPtr<TFactory> factory;
    D2D1CreateFactory(D2D1_FACTORY_TYPE::SINGLE_THREADED, factory);
    rtl::TRefPtr<TPathGeometry> zigzag;
    factory->CreatePathGeometry(zigzag);
    rtl::TRefPtr<TGeometrySink> sink;
    zigzag->Open(sink);
    // Hollow and open: the figure is only stroked, and no line runs back from its end to its
    // start.
    sink->BeginFigure({5, 40}, D2D1_FIGURE_BEGIN::HOLLOW);
    sink->AddLine({25, 8});
    sink->AddLine({45, 40});
    sink->AddLine({65, 30});
    sink->EndFigure(D2D1_FIGURE_END::OPEN);
    ASSERT_EQ(sink->Close(), S_OK);

    TCanvas canvas(80, 50);
    auto brush = canvas.Brush(kBlue);
    canvas.Context->BeginDraw();
    canvas.Context->DrawGeometry(*zigzag, *brush, 4, style.Get());
    ASSERT_EQ(canvas.Context->EndDraw(), S_OK);
    auto expected = CairoDrawing(80, 50, [&c](cairo_t* cr) {
      std::vector<double> dashes;
      // Cairo wants dash lengths in user units, so the multiples are scaled by the stroke width of
      // 4. An empty list turns dashing off.
      for (double d : c.CairoDashes)
        dashes.push_back(d * 4);
      cairo_set_dash(cr, dashes.data(), int(dashes.size()), 0);
      cairo_set_line_cap(cr, c.Cap == D2D1_CAP_STYLE::SQUARE ? CAIRO_LINE_CAP_SQUARE : CAIRO_LINE_CAP_BUTT);
      cairo_set_miter_limit(cr, c.CairoMiter);
      cairo_set_line_width(cr, 4);
      cairo_set_source_rgb(cr, 0, 0, 1);
      cairo_move_to(cr, 5, 40);
      cairo_line_to(cr, 25, 8);
      cairo_line_to(cr, 45, 40);
      cairo_line_to(cr, 65, 30);
      cairo_stroke(cr);
    });
    EXPECT_EQ(DifferingPixels(canvas.Pixels(), *expected), 0);
  }
}

TEST(D2DBrushes, GradientsMatchCairoAndAFocusOutsideTheEllipseMovesInside) {
  TCanvas canvas(60, 40);
  const D2D1_GRADIENT_STOP stops[] = {{1, kBlue}, {0, {1, 0, 0, 0.5f}}};  // given out of order
  rtl::TRefPtr<TGradientStopCollection> collection;
  ASSERT_EQ(canvas.Context->CreateGradientStopCollection(stops, 2, D2D1_GAMMA::GAMMA_2_2,
                                                         D2D1_EXTEND_MODE::CLAMP, collection),
            S_OK);
  rtl::TRefPtr<TRadialGradientBrush> radial;
  // Opacity and transform apply to the radial brush only. The alphas of its stops are halved, 0.5
  // to 0.25 and 1 to 0.5, and its centre moves from (20, 15) to (22, 16); the linear brush, made
  // without properties, keeps its stops as they are.
  const D2D1_BRUSH_PROPERTIES properties{0.5f, Matrix3x2F_Translation(2, 1)};
  ASSERT_EQ(canvas.Context->CreateRadialGradientBrush({{20, 15}, {30, 0}, 15, 10}, &properties,
                                                      collection.Get(), radial),
            S_OK);
  rtl::TRefPtr<TLinearGradientBrush> linear;
  ASSERT_EQ(canvas.Context->CreateLinearGradientBrush({{40, 0}, {60, 0}}, nullptr, collection.Get(), linear),
            S_OK);
  canvas.Context->BeginDraw();
  canvas.Context->FillRectangle({0, 0, 40, 40}, *radial);
  canvas.Context->FillRectangle({40, 0, 60, 40}, *linear);
  ASSERT_EQ(canvas.Context->EndDraw(), S_OK);

  auto expected = CairoDrawing(60, 40, [](cairo_t* cr) {
    // Works in the ellipse's unit circle. The focus offset of 30 is twice the radius of 15, so it
    // would sit at x = 2; it is pulled back along the same direction to just inside the rim, at
    // 0.999.
    cairo_pattern_t* radial = cairo_pattern_create_radial(0.999, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(radial, 0, 1, 0, 0, 0.25);
    cairo_pattern_add_color_stop_rgba(radial, 1, 0, 0, 1, 0.5);
    cairo_pattern_set_extend(radial, CAIRO_EXTEND_PAD);
    cairo_matrix_t m;
    // A pattern matrix leads from the canvas to the pattern, the inverse of placing the ellipse.
    // The translation added second is applied first, so (37, 16) becomes (15, 0) and then (1, 0),
    // a point on the rim.
    cairo_matrix_init_scale(&m, 1 / 15.0, 1 / 10.0);
    cairo_matrix_translate(&m, -22, -16);
    cairo_pattern_set_matrix(radial, &m);
    cairo_set_source(cr, radial);
    cairo_rectangle(cr, 0, 0, 40, 40);
    cairo_fill(cr);
    cairo_pattern_destroy(radial);
    cairo_pattern_t* linear = cairo_pattern_create_linear(40, 0, 60, 0);
    cairo_pattern_add_color_stop_rgba(linear, 0, 1, 0, 0, 0.5);
    cairo_pattern_add_color_stop_rgba(linear, 1, 0, 0, 1, 1);
    cairo_pattern_set_extend(linear, CAIRO_EXTEND_PAD);
    cairo_set_source(cr, linear);
    cairo_rectangle(cr, 40, 0, 20, 40);
    cairo_fill(cr);
    cairo_pattern_destroy(linear);
  });
  EXPECT_EQ(DifferingPixels(canvas.Pixels(), *expected, 2), 0);
}

TEST(D2DBitmaps, DrawBitmapScalesWithSharpEdgesAndCopyFromBitmapCutsNegativePoints) {
  TCanvas canvas(20, 20);
  const uint32_t source[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};  // 2x2
  rtl::TRefPtr<TBitmap> bitmap;
  ASSERT_EQ(canvas.Context->CreateBitmap(
                {2, 2}, source, 8, {{DXGI_FORMAT::B8G8R8A8_UNORM, D2D1_ALPHA_MODE::PREMULTIPLIED}}, bitmap),
            S_OK);
  canvas.Context->BeginDraw();
  // Eight pixels for two, so each source pixel is enlarged four times. Linear sampling that mixed
  // in transparency beyond the bitmap would weaken the corner pixels checked below.
  const TD2D_RECT_F dest{2, 2, 10, 10};
  canvas.Context->DrawBitmap(*bitmap, &dest, 1, D2D1_BITMAP_INTERPOLATION_MODE::LINEAR);
  ASSERT_EQ(canvas.Context->EndDraw(), S_OK);
  // The reference is taken once and read again after the copies further down, so it has to show
  // the target's live pixels.
  const gfx::TBitmap32& p = canvas.Pixels();
  // Pad sampling: the corners keep their own colour to the destination's edge.
  EXPECT_EQ(p.Pixel(2, 2), 0xFFFF0000u);
  EXPECT_EQ(p.Pixel(9, 2), 0xFF00FF00u);
  EXPECT_EQ(p.Pixel(9, 9), 0xFFFFFFFFu);
  EXPECT_EQ(p.Pixel(1, 1), 0u);
  EXPECT_EQ(p.Pixel(10, 10), 0u);

  // Copies replace (no blending) and only what lands inside is copied.
  rtl::TRefPtr<TBitmap> small;
  const uint32_t translucent[] = {0x80800000, 0x80800000, 0x80800000, 0x80800000};
  canvas.Context->CreateBitmap({2, 2}, translucent, 8,
                               {{DXGI_FORMAT::B8G8R8A8_UNORM, D2D1_ALPHA_MODE::PREMULTIPLIED}}, small);
  // The point's fields are unsigned, but these values have to be read as -1. Only the source pixel
  // (1, 1) then lands on the target, at (0, 0), and its neighbour (1, 0) stays empty.
  const TD2D_POINT_2U beforeTheCorner{uint32_t(-1), uint32_t(-1)};
  ASSERT_EQ(canvas.Target->CopyFromBitmap(&beforeTheCorner, *small, nullptr), S_OK);
  EXPECT_EQ(p.Pixel(0, 0), 0x80800000u);
  EXPECT_EQ(p.Pixel(1, 0), 0u);
  ASSERT_EQ(canvas.Target->CopyFromBitmapAt(8, 8, *small, nullptr), S_OK);
  EXPECT_EQ(p.Pixel(8, 8), 0x80800000u);  // over the opaque bitmap, replaced
  EXPECT_EQ(p.Pixel(9, 9), 0x80800000u);
  // At the far corner only the source's first pixel still fits on the 20 by 20 target; the other
  // three are cut off.
  ASSERT_EQ(canvas.Target->CopyFromBitmapAt(19, 19, *small, nullptr), S_OK);
  EXPECT_EQ(p.Pixel(19, 19), 0x80800000u);
  // Left is 2 and right is 1; a reversed source rectangle is refused instead of being swapped or
  // treated as empty.
  const TD2D_RECT_U inverted{2, 0, 1, 1};
  EXPECT_EQ(canvas.Target->CopyFromBitmap(nullptr, *small, &inverted), E_INVALIDARG);
}

// A whole bitmap is drawn from its own pixels; a part is cut out first. Both must sample alike: the
// same pixels drawn whole and as the inside of a framed copy, at whole and fractional places, scaled.
TEST(D2DBitmaps, AWholeBitmapDrawsAsThePartOfALargerOne) {
  constexpr uint32_t kSide = 6;
  // The frame around the copy is opaque yellow, so sampling even slightly beyond the part would
  // change the edge pixels visibly.
  std::vector<uint32_t> inside, framed((kSide + 2) * (kSide + 2), 0xFFFFFF00);
  for (uint32_t y = 0; y < kSide; ++y)
    for (uint32_t x = 0; x < kSide; ++x) {
      // Colours are fractions of alpha and never exceed it, as premultiplied pixels require. At x
      // = 2, y = 1 alpha is 0x40 + 0x60 = 160 and red is 160 * 2 / 6 = 53.
      const uint32_t alpha = 0x40 + 0x20 * ((x + y) % 6);
      inside.push_back(alpha << 24 | (alpha * x / kSide) << 16 | (alpha * y / kSide));
      // Shifted by one pixel on both axes to leave room for the frame: the first inner pixel goes
      // to index 1 * 8 + 0 + 1 = 9.
      framed[(y + 1) * (kSide + 2) + x + 1] = inside.back();
    }
  TCanvas canvas(40, 40);
  const D2D1_PIXEL_FORMAT format{DXGI_FORMAT::B8G8R8A8_UNORM, D2D1_ALPHA_MODE::PREMULTIPLIED};
  rtl::TRefPtr<TBitmap> whole, frame;
  ASSERT_EQ(canvas.Context->CreateBitmap({kSide, kSide}, inside.data(), kSide * 4, {format}, whole), S_OK);
  ASSERT_EQ(
      canvas.Context->CreateBitmap({kSide + 2, kSide + 2}, framed.data(), (kSide + 2) * 4, {format}, frame),
      S_OK);
  const TD2D_RECT_F part{1, 1, kSide + 1, kSide + 1};
  const TD2D_RECT_F places[] = {
      {3, 4, 9, 10}, {2.5f, 3.25f, 8.5f, 9.25f}, {1, 2, 31, 17}, {4.5f, 6, 13, 39.5f}};
  for (const TD2D_RECT_F& dest : places) {
    for (const auto mode :
         {D2D1_BITMAP_INTERPOLATION_MODE::LINEAR, D2D1_BITMAP_INTERPOLATION_MODE::NEAREST_NEIGHBOR}) {
      // The bitmaps were created by another context, so this also relies on contexts being able to
      // draw each other's bitmaps. Fresh canvases keep one place or mode from showing through in
      // the next.
      TCanvas fromWhole(40, 40), fromPart(40, 40);
      fromWhole.Context->BeginDraw();
      fromWhole.Context->DrawBitmap(*whole, &dest, 0.75f, mode);
      ASSERT_EQ(fromWhole.Context->EndDraw(), S_OK);
      fromPart.Context->BeginDraw();
      fromPart.Context->DrawBitmap(*frame, &dest, 0.75f, mode, &part);
      ASSERT_EQ(fromPart.Context->EndDraw(), S_OK);
      EXPECT_EQ(DifferingPixels(fromWhole.Pixels(), fromPart.Pixels(), 0), 0)
          << dest.left << "," << dest.top << " " << int(mode);
    }
  }
}

namespace {

// Where a bitmap brush samples along one axis: the pixel index for a brush coordinate.
int32_t Sampled(D2D1_EXTEND_MODE mode, int32_t at, int32_t size) {
  switch (mode) {
    case D2D1_EXTEND_MODE::CLAMP:
      return std::clamp(at, 0, size - 1);
    case D2D1_EXTEND_MODE::WRAP:
      // The remainder of a negative number is negative in C++, so the size is added and the
      // remainder taken again: for -5 and size 3 that gives -2, then 1.
      return ((at % size) + size) % size;
    case D2D1_EXTEND_MODE::MIRROR:
      break;
  }
  // A mirrored axis repeats after twice its size, forwards and then backwards. With size 3,
  // position 3 gives 2 and position 4 gives 1; position -1 becomes 5 in the period and gives 0.
  // The edge pixel therefore appears twice in a row.
  const int32_t period = ((at % (2 * size)) + 2 * size) % (2 * size);
  return period < size ? period : 2 * size - 1 - period;
}

}  // namespace

TEST(D2DBrushes, BitmapBrushesExtendEachAxisOnItsOwn) {
  // 3x2 pixels, each its own colour, so every sampled pixel is known.
  const uint32_t source[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF};
  using E = D2D1_EXTEND_MODE;
  const std::pair<E, E> pairs[] = {{E::WRAP, E::WRAP},  {E::CLAMP, E::CLAMP}, {E::MIRROR, E::MIRROR},
                                   {E::WRAP, E::CLAMP}, {E::CLAMP, E::WRAP},  {E::CLAMP, E::MIRROR}};
  for (const auto& [modeX, modeY] : pairs) {
    SCOPED_TRACE(testing::Message() << "extend x " << int(modeX) << ", y " << int(modeY));
    TCanvas canvas(16, 12);
    rtl::TRefPtr<TBitmap> bitmap;
    ASSERT_EQ(
        canvas.Context->CreateBitmap({3, 2}, source, 12,
                                     {{DXGI_FORMAT::B8G8R8A8_UNORM, D2D1_ALPHA_MODE::PREMULTIPLIED}}, bitmap),
        S_OK);
    const D2D1_BITMAP_BRUSH_PROPERTIES extend{modeX, modeY, D2D1_BITMAP_INTERPOLATION_MODE::NEAREST_NEIGHBOR};
    // Moving the brush to (5, 4) leaves canvas on all four sides of the bitmap. Brush coordinates
    // run from -5 to 10 across and from -4 to 7 down, so negative positions are tested as well.
    const D2D1_BRUSH_PROPERTIES origin{1, Matrix3x2F_Translation(5, 4)};
    rtl::TRefPtr<TBitmapBrush> brush;
    ASSERT_EQ(canvas.Context->CreateBitmapBrush(bitmap.Get(), &extend, &origin, brush), S_OK);
    canvas.Context->BeginDraw();
    canvas.Context->FillRectangle({0, 0, 16, 12}, *brush);
    ASSERT_EQ(canvas.Context->EndDraw(), S_OK);
    // Mismatches are counted so that a broken mode gives one failure and not up to 192.
    int32_t wrong = 0;
    for (int32_t y = 0; y < 12; ++y)
      for (int32_t x = 0; x < 16; ++x)
        wrong +=
            canvas.Pixels().Pixel(x, y) != source[Sampled(modeY, y - 4, 2) * 3 + Sampled(modeX, x - 5, 3)];
    EXPECT_EQ(wrong, 0);
  }
}

TEST(D2DBrushes, ABitmapBrushTakesItsOpacityAndPaintsNothingWithoutABitmap) {
  TCanvas canvas(8, 4);
  const uint32_t white = 0xFFFFFFFF;
  rtl::TRefPtr<TBitmap> bitmap;
  canvas.Context->CreateBitmap({1, 1}, &white, 4,
                               {{DXGI_FORMAT::B8G8R8A8_UNORM, D2D1_ALPHA_MODE::PREMULTIPLIED}}, bitmap);
  const D2D1_BITMAP_BRUSH_PROPERTIES wrap{D2D1_EXTEND_MODE::WRAP, D2D1_EXTEND_MODE::CLAMP};
  const D2D1_BRUSH_PROPERTIES half{0.5f, {}};
  rtl::TRefPtr<TBitmapBrush> translucent, empty;
  canvas.Context->CreateBitmapBrush(bitmap.Get(), &wrap, &half, translucent);
  // A brush without a bitmap is legal: filling with it leaves the canvas untouched, and EndDraw
  // still succeeds.
  canvas.Context->CreateBitmapBrush(nullptr, nullptr, nullptr, empty);
  canvas.Context->BeginDraw();
  canvas.Context->FillRectangle({0, 0, 4, 4}, *translucent);
  canvas.Context->FillRectangle({4, 0, 8, 4}, *empty);
  ASSERT_EQ(canvas.Context->EndDraw(), S_OK);
  // The bitmap is a single pixel, so reaching (3, 3) takes wrapping across and clamping down. Half
  // of 255 isn't a whole number, hence the tolerance of 1.
  EXPECT_NEAR(int(canvas.Pixels().Pixel(3, 3) >> 24), 0x80, 1);
  EXPECT_EQ(canvas.Pixels().Pixel(5, 1), 0u);
}

TEST(D2DBitmaps, CompatibleTargetsStartTransparentAndShareTheirPixels) {
  TCanvas canvas(10, 10);
  rtl::TRefPtr<TBitmapRenderTarget> compatible;
  ASSERT_EQ(canvas.Context->CreateCompatibleRenderTarget({4.5f, 3}, compatible), S_OK);
  // A fractional size is rounded up, so 4.5 gives 5 pixels and the last column is a real one.
  EXPECT_EQ(compatible->GetPixelSize(), (D2D_SIZE_U{5, 3}));
  rtl::TRefPtr<TBitmap> shared;
  // Taken before anything is drawn. The same object is read again after the scene, which works
  // only if it shares the target's pixels and isn't a copy.
  compatible->GetBitmap(shared);
  EXPECT_EQ(shared->Pixels()->Pixel(4, 2), 0u);
  rtl::TRefPtr<TSolidColorBrush> brush;
  compatible->CreateSolidColorBrush(kRed, nullptr, brush);
  compatible->BeginDraw();
  compatible->FillRectangle({0, 0, 5, 3}, *brush);
  ASSERT_EQ(compatible->EndDraw(), S_OK);
  EXPECT_EQ(shared->Pixels()->Pixel(4, 2), 0xFFFF0000u);
}

TEST(D2DDCTarget, BindDCDrawsInsideTheRectangleFromItsCorner) {
  gfx::TBitmap32 pixels(30, 20);
  std::unique_ptr<gdi::TDC> dc = gdi::TDC::Bitmap(pixels);
  gdi::TXForm shifted;
  shifted.eDx = 7;
  dc->SetGraphicsMode(gdi::TGraphicsMode::Advanced);
  dc->SetWorldTransform(shifted);  // not applied to the render target
  rtl::TRefPtr<TFactory> factory;
  D2D1CreateFactory(D2D1_FACTORY_TYPE::SINGLE_THREADED, factory);
  rtl::TRefPtr<TDCRenderTarget> target;
  ASSERT_EQ(factory->CreateDCRenderTarget({D2D1_RENDER_TARGET_TYPE::DEFAULT,
                                           {DXGI_FORMAT::B8G8R8A8_UNORM, D2D1_ALPHA_MODE::PREMULTIPLIED}},
                                          target),
            S_OK);
  rtl::TRefPtr<TSolidColorBrush> brush;
  target->CreateSolidColorBrush(kRed, nullptr, brush);

  // The rectangle starts at (20, 10) on a 30 by 20 bitmap, so only 10 by 10 of its 20 by 20 pixels
  // exist. The target still reports the full size, and drawing past the bitmap has to be cut off.
  ASSERT_EQ(target->BindDC(*dc, {20, 10, 40, 30}), S_OK);  // runs past the bitmap
  EXPECT_EQ(target->GetSize(), (TD2D_SIZE_F{20, 20}));
  target->BeginDraw();
  target->FillRectangle({0, 0, 2, 2}, *brush);
  // A bind within the scene is refused: the scene keeps drawing where it began.
  EXPECT_EQ(target->BindDC(*dc, {0, 0, 5, 5}), D2DERR_WRONG_STATE);
  // Reaches far beyond the bound area on all sides. The pixels left of and above the corner show
  // that it is clipped to the rectangle, and pixel (0, 0) that the refused bind had no effect.
  target->FillRectangle({-100, -100, 100, 100}, *brush);
  ASSERT_EQ(target->EndDraw(), S_OK);
  EXPECT_EQ(pixels.Pixel(0, 0), 0u);
  EXPECT_EQ(pixels.Pixel(20, 10), 0xFFFF0000u);
  EXPECT_EQ(pixels.Pixel(29, 19), 0xFFFF0000u);
  EXPECT_EQ(pixels.Pixel(19, 10), 0u);
  EXPECT_EQ(pixels.Pixel(20, 9), 0u);

  // An empty rectangle binds successfully and gives a scene that draws nothing, so callers need no
  // special case for a zero width or height.
  for (const rtl::TRect& nothing : {rtl::TRect{5, 5, 5, 9}, rtl::TRect{0, 0, 0, 0}}) {
    ASSERT_EQ(target->BindDC(*dc, nothing), S_OK);
    target->BeginDraw();
    target->FillRectangle({-100, -100, 100, 100}, *brush);
    EXPECT_EQ(target->EndDraw(), S_OK);
  }
  // This device context was never given the test's bitmap, so the scene must succeed and leave
  // `pixels` alone. Binding it also replaces the earlier bind, as the two checks at the end
  // confirm.
  std::unique_ptr<gdi::TDC> empty = gdi::TDC::CreateScreenCompatible();
  ASSERT_EQ(target->BindDC(*empty, {0, 0, 5, 5}), S_OK);
  target->BeginDraw();
  target->FillRectangle({0, 0, 5, 5}, *brush);
  EXPECT_EQ(target->EndDraw(), S_OK);
  EXPECT_EQ(pixels.Pixel(0, 0), 0u);
  EXPECT_EQ(pixels.Pixel(5, 5), 0u);
}

}  // namespace
}  // namespace vexo::d2d
