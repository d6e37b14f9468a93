// The page of the scene benchmarks: 2,000 text runs and 200 box shadows on a 1280 x 4000 target,
// the page's drawing coordinates shrinking with the scale so that it fills the target at any scale;
// drawn through a canvas class, or straight with Cairo, shaping each run with HarfBuzz and blurring
// each shadow with the plain separable blur.
#pragma once

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <hb.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../tests/support/blur_reference.h"
#include "bench_fonts.h"
#include "vexo/core/base/blur.h"
#include "vexo/gfx/pixels.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view.h"

namespace vexo::bench {

// Two loops time the same scene, whose geometry TPage works out once from the scale before timing
// starts. DrawScenePage hands drawing coordinates to a canvas and lets BeginScene apply the scale,
// while DrawCairoScenePage and CairoShadow multiply by the scale themselves and work in device
// pixels. Both cover the target with white at the start of a pass, then draw the shadows, then the
// text, and flush the surface last. A change to the order or geometry of one side has to be made
// on the other, or the timings no longer compare.
inline constexpr int32_t kTargetWidth = 1280;
inline constexpr int32_t kTargetHeight = 4000;
inline constexpr int kRuns = 2000;
inline constexpr int kShadows = 200;
inline constexpr float kFontHeight = 14;
inline constexpr float kBlur = 6;
inline constexpr float kShadowOffset = 4;
inline constexpr uint32_t kShadowColor = 0xFF000000;
inline constexpr uint8_t kShadowOpacity = 128;
inline constexpr char kFamily[] = "Liberation Sans";

struct TRun {
  String Text;
  // The Cairo side reads only Left and Top, while the canvas gets the whole rectangle.
  rtl::TRectF R;
};

// Runs in rows of four columns and shadowed boxes down the page's right side, in drawing
// coordinates of a page 1280 / scale wide.
struct TPage {
  std::vector<TRun> Runs;
  std::vector<rtl::TRectF> Boxes;

  explicit TPage(float scale) {
    const float width = kTargetWidth / scale, height = kTargetHeight / scale;
    // At scale 1 a column is 1280 * 0.7 / 4 = 224 wide and a row 3980 / 500 = 7.96 high, less than
    // the font height of 14, so neighbouring rows overlap.
    const float column = (width * 0.7f) / 4, row = (height - 20) / (kRuns / 4);
    for (int i = 0; i < kRuns; ++i) {
      const float x = 10 + static_cast<float>(i % 4) * column, y = 10 + static_cast<float>(i / 4) * row;
      // The number makes each run's text different within a pass.
      Runs.push_back({u"Run " + rtl::IntToStr(i) + u" of the page's text", {x, y, x + column - 4, y + row}});
    }
    const float boxHeight = (height - 20) / kShadows;
    for (int i = 0; i < kShadows; ++i) {
      const float top = 10 + static_cast<float>(i) * boxHeight;
      // At scale 1 a box spans 960 to 1216, clear of the text, which ends at 902. It is 11.94 high
      // in a slot of 19.9.
      Boxes.push_back({width * 0.75f, top, width * 0.75f + width * 0.2f, top + boxHeight * 0.6f});
    }
  }
};

// The page through a canvas of the class.
inline void DrawScenePage(benchmark::State& state, const THtCanvasClass& meta, float scale) {
  const TPage page(scale);
  gfx::TBitmap32 target(kTargetWidth, kTargetHeight);
  const std::unique_ptr<THtCanvas> canvas(meta.CreateFromCanvas(&target));
  THtFont* font = meta.GetFont(rtl::UTF8Decode(kFamily), static_cast<int32_t>(kFontHeight), {}, scale);
  std::vector<std::unique_ptr<THtPath>> outlines;
  // The outlines are built before the loop, so a pass pays for drawing the shadows but not for
  // making their paths.
  for (const rtl::TRectF& box : page.Boxes) {
    outlines.emplace_back(meta.PathClass()->Create(false));
    outlines.back()->AddRectangle(box.Left + 0.5f, box.Top + 0.5f, box.Right - box.Left,
                                  box.Bottom - box.Top);
  }
  const std::unique_ptr<THtBrush> paper(meta.BrushClass()->Create(0xFFFFFFFF));
  for (auto _ : state) {
    canvas->BeginScene({0, 0, kTargetWidth, kTargetHeight}, {0, 0, kTargetWidth, kTargetHeight}, 0, 0, scale);
    // Without this fill the half-transparent shadows would build up from pass to pass.
    canvas->FillRectangle(*paper, 0, 0, kTargetWidth, kTargetHeight);
    for (size_t i = 0; i < page.Boxes.size(); ++i)
      canvas->DrawShadow(*outlines[i], CreateShadowProps(page.Boxes[i], 0, true, kShadowOffset, kShadowOffset,
                                                         kBlur, kShadowColor, kShadowOpacity, false));
    for (const TRun& run : page.Runs)
      canvas->DrawString(run.Text, run.R, *font, 1, -1, false, false);
    canvas->EndScene();
    cairo_surface_flush(target.Surface());
  }
}

// One shadow in device pixels: the moved box filled into a surface grown by the blur's reach,
// blurred, the casting box cut out, painted with the opacity.
inline void CairoShadow(cairo_t* cr, const rtl::TRectF& box, float scale, const TKernel& K) {
  // At scale 1 the reach is 12, so a box 256 x 11.94 gets a surface of 280 x 36 placed at x = 960
  // + 4 - 12 = 952.
  const double reach = 2 * kBlur * scale;
  const double left = std::floor((box.Left + kShadowOffset) * scale - reach);
  const double top = std::floor((box.Top + kShadowOffset) * scale - reach);
  const int width = static_cast<int>(std::ceil((box.Right - box.Left) * scale + 2 * reach));
  const int height = static_cast<int>(std::ceil((box.Bottom - box.Top) * scale + 2 * reach));
  cairo_surface_t* shadow = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* s = cairo_create(shadow);
  cairo_set_source_rgba(s, 0, 0, 0, 1);
  cairo_rectangle(s, reach, reach, (box.Right - box.Left) * scale, (box.Bottom - box.Top) * scale);
  cairo_fill(s);
  // The blur writes to the pixels behind Cairo's back, so pending drawing is flushed before it and
  // the surface marked dirty after it.
  cairo_surface_flush(shadow);
  tests::BlurImageReference(reinterpret_cast<TRGBA*>(cairo_image_surface_get_data(shadow)), width, height,
                            cairo_image_surface_get_stride(shadow) / 4, K);
  cairo_surface_mark_dirty(shadow);
  // The hole is cut after the blur, which would otherwise smear its edges. The surface's origin
  // already includes the shadow offset, so the casting box lies that much back: at 12 - 4 = 8 for
  // scale 1.
  cairo_set_operator(s, CAIRO_OPERATOR_CLEAR);
  cairo_rectangle(s, reach - kShadowOffset * scale, reach - kShadowOffset * scale,
                  (box.Right - box.Left) * scale, (box.Bottom - box.Top) * scale);
  cairo_fill(s);
  cairo_destroy(s);
  cairo_set_source_surface(cr, shadow, left, top);
  cairo_paint_with_alpha(cr, kShadowOpacity / 255.0);
  // The source pattern set on cr holds its own reference to the surface until another source
  // replaces it.
  cairo_surface_destroy(shadow);
}

// The page straight with Cairo, HarfBuzz and the plain separable blur.
inline void DrawCairoScenePage(benchmark::State& state, float scale) {
  const TPage page(scale);
  gfx::TBitmap32 target(kTargetWidth, kTargetHeight);
  cairo_t* cr = cairo_create(target.Surface());
  hb_blob_t* blob = hb_blob_create_from_file(FontFileOf(kFamily).c_str());
  hb_face_t* face = hb_face_create(blob, 0);
  hb_font_t* hbFont = hb_font_create(face);
  const double em = kFontHeight * scale;
  // With 64 units to the pixel, positions come back in 64ths, hence the divisions by 64 below.
  hb_font_set_scale(hbFont, static_cast<int>(em * 64), static_cast<int>(em * 64));
  hb_buffer_t* buffer = hb_buffer_create();
  const gdip::TFont font(gdip::TFontFamily(rtl::UTF8Decode(kFamily)), kFontHeight, {});
  TKernel K;
  MakeGaussianKernel(K, kBlur * scale, 255, 1);
  std::vector<cairo_glyph_t> glyphs;
  for (auto _ : state) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    for (const rtl::TRectF& box : page.Boxes)
      CairoShadow(cr, box, scale, K);
    // HarfBuzz returns glyph indices, which mean the same glyphs here only if this face comes from
    // the same font file that was shaped.
    cairo_set_font_face(cr, font.Face()->CairoFontFace());
    cairo_set_font_size(cr, em);
    // CairoShadow leaves its surface as the source of cr, so black has to be set after the
    // shadows.
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (const TRun& run : page.Runs) {
      // Called for the shaped glyphs it leaves in the buffer; the returned sum is not used.
      HarfBuzzAdvance(hbFont, buffer, run.Text);
      unsigned count = 0;
      const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
      const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
      glyphs.clear();
      // The baseline is rounded to a whole pixel: the first run's at scale 1 is 10 + 14 = 24.
      double x = run.R.Left * scale, y = std::round((run.R.Top + kFontHeight) * scale);
      for (unsigned i = 0; i < count; ++i) {
        // HarfBuzz's y axis points up and Cairo's down, so the y offset is subtracted.
        glyphs.push_back(
            {infos[i].codepoint, x + positions[i].x_offset / 64.0, y - positions[i].y_offset / 64.0});
        x += positions[i].x_advance / 64.0;
      }
      cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
    }
    cairo_surface_flush(target.Surface());
  }
  hb_buffer_destroy(buffer);
  hb_font_destroy(hbFont);
  hb_face_destroy(face);
  hb_blob_destroy(blob);
  cairo_destroy(cr);
}

}  // namespace vexo::bench
