/*
 * Draws, records and measures text in the selected font, or in the default font when none is
 * selected. DrawText removes prefixes, splits the text into lines and shapes each line for the
 * device scale. The lines are then painted through Cairo under the world transform or, while
 * recording, added to the path as outlines. The height it returns depends only on the font and the
 * number of lines, even when nothing can be drawn.
 */
#include "vexo/gdi/text.h"

#include <cairo.h>

#include <cmath>
#include <string>
#include <vector>

#include "device_context.h"
#include "drawing.h"
#include "painter.h"
#include "vexo/gdi/fonts.h"
#include "vexo/gfx/line_painter.h"
#include "vexo/gfx/scaled_line.h"

namespace vexo::gdi {
namespace {

constexpr std::u16string_view kEllipsis = u"...";

// The result is a plain reference without a share in ownership, so it should be used only while
// the font stays selected.
const TFont& SelectedFont(const TDC& dc) {
  const std::shared_ptr<const TFont>& font = dc.Font();
  return font ? *font : DefaultFont();
}

// The views point into `text`, whose storage must outlive them. There is at least one line: empty
// text gives one empty line, and a trailing break adds an empty last line.
std::vector<std::u16string_view> LinesOf(std::u16string_view text, bool singleLine) {
  std::vector<std::u16string_view> lines;
  if (singleLine) return {text};
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') continue;
    lines.push_back(text.substr(start, i - start));
    // A CR LF pair is one break; without this skip "a\r\nb" would give an empty line in the
    // middle.
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

// How large a logical unit is on the device; 0 when the transform is singular or not finite, and
// then text covers nothing.
double DeviceScale(const TXForm& xf) {
  // This is the geometric mean of the two axis scales: 2 across and 8 down give 4.
  const double scale = std::sqrt(std::abs(double(xf.eM11) * xf.eM22 - double(xf.eM12) * xf.eM21));
  return std::isfinite(scale) && std::isfinite(xf.eDx) && std::isfinite(xf.eDy) ? scale : 0;
}

void FillBand(cairo_t* cr, double left, double top, double width, double height) {
  // cairo_fill fills the whole current path, so anything left over from earlier calls has to be
  // dropped first.
  cairo_new_path(cr);
  cairo_rectangle(cr, left, top, width, height);
  cairo_fill(cr);
}

void ApplyWorldTransform(cairo_t* cr, const TXForm& xf) {
  cairo_matrix_t world;
  cairo_matrix_init(&world, xf.eM11, xf.eM12, xf.eM21, xf.eM22, xf.eDx, xf.eDy);
  // This multiplies onto the matrix already set on the context: points go through the world
  // transform first and then through that matrix.
  cairo_transform(cr, &world);
}

// One line with its cell's top at `top`: the background in the opaque mode, the glyphs in the text
// colour, then the font's underline and strike-out.
void PaintTextLine(cairo_t* cr, const TDCState& state, const TFont& font, const gfx::TScaledLine& line,
                   double left, double top) {
  const double baseline = top + font.Metric().Ascent;
  // The band must come before the glyphs or it would cover them. It is as high as the step between
  // lines in DrawText, so the bands of successive lines meet without gaps.
  if (state.BkMode == TBackgroundMode::Opaque) {
    SetSourceColor(cr, state.BkColor);
    FillBand(cr, left, top, line.Width(), font.Metric().Height);
  }
  SetSourceColor(cr, state.TextColor);
  gfx::PaintLine(cr, line, left, baseline, {.Hinted = true});
  const gfx::TFontMetrics& metrics = font.Face()->Metrics();
  for (const auto& [drawn, stroke] : {std::pair(font.LogFont().Underline, &gfx::UnderlineStroke),
                                      std::pair(font.LogFont().StrikeOut, &gfx::StrikeoutStroke)}) {
    // No colour is set for these bands; they rely on the text colour still being the source.
    if (!drawn) continue;
    const gfx::TLineStroke band = stroke(metrics, font.Em(), line.Scale);
    FillBand(cr, left, baseline + band.Offset, line.Width(), band.Thickness);
  }
}

// The glyph outlines of the line in logical units, as path figures: the design outlines, since a
// path is geometry, not pixels to fit.
TShape OutlinesOf(const gfx::TScaledLine& line, double left, double baseline) {
  // A Cairo context needs a target, but nothing is painted on this one, so a single pixel will do.
  // Its matrix is the identity, which keeps the copied points in logical units.
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(scratch);
  gfx::PaintLine(cr, line, left, baseline, {.Hinted = false, .FillWithSource = false});
  cairo_path_t* path = cairo_copy_path(cr);
  TShape shape;
  // An element is a header followed by its points, and header.length counts both: 2 for a move, 4
  // for a curve. The first point is therefore p[1].
  for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
    const cairo_path_data_t* p = &path->data[i];
    switch (p->header.type) {
      case CAIRO_PATH_MOVE_TO:
        shape.MoveTo({p[1].point.x, p[1].point.y});
        break;
      case CAIRO_PATH_LINE_TO:
        shape.LineTo({p[1].point.x, p[1].point.y});
        break;
      case CAIRO_PATH_CURVE_TO:
        shape.BezierTo({p[1].point.x, p[1].point.y}, {p[2].point.x, p[2].point.y},
                       {p[3].point.x, p[3].point.y});
        break;
      case CAIRO_PATH_CLOSE_PATH:
        shape.Close();
        break;
    }
  }
  cairo_path_destroy(path);
  cairo_destroy(cr);
  cairo_surface_destroy(scratch);
  return shape;
}

}  // namespace

std::u16string WithoutPrefixes(std::u16string_view text) {
  std::u16string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Skips the ampersand and copies the next character as it is, so "&File" gives "File" and
    // "a&&b" gives "a&b". An ampersand at the very end is dropped.
    if (text[i] == u'&' && ++i == text.size()) break;
    result += text[i];
  }
  return result;
}

int32_t DrawText(TDC& dc, std::u16string_view text, const rtl::TRect& rect, TDrawTextFlags flags) {
  const TFont& font = SelectedFont(dc);
  // `lines` holds views into this string, so it has to stay alive and unchanged until the last
  // line is drawn.
  const std::u16string shown =
      flags.Contains(TDrawTextFlag::NoPrefix) ? std::u16string(text) : WithoutPrefixes(text);
  const std::vector<std::u16string_view> lines = LinesOf(shown, flags.Contains(TDrawTextFlag::SingleLine));
  const int32_t height = font.Metric().Height * static_cast<int32_t>(lines.size());
  TDeviceContext& context = Internals(dc);
  const double scale = DeviceScale(context.State.Transform);
  if (!font.Face() || !(scale > 0) || !(context.Surface() || context.Recording())) return height;
  const std::u16string_view ellipsis =
      flags.Contains(TDrawTextFlag::EndEllipsis) ? kEllipsis : std::u16string_view();
  // The width is subtracted in double because the difference of two 32-bit edges may not fit in 32
  // bits: 2000000000 - (-2000000000) is 4000000000.
  const auto lineAt = [&](size_t i) {
    return gfx::ShapeLine(font.Face(), font.Em(), lines[i], flags.Contains(TDrawTextFlag::RtlReading), scale,
                          ellipsis, double(rect.Right) - rect.Left);
  };
  const auto topOf = [&](size_t i) { return rect.Top + double(font.Metric().Height) * double(i); };
  // This branch returns before the transform and the clip are applied, so the outlines are
  // recorded in logical units and are not cut to the rectangle.
  if (context.Recording()) {
    // In a path bracket the glyphs' outlines join the path.
    for (size_t i = 0; i < lines.size(); ++i)
      Record(context, OutlinesOf(lineAt(i), rect.Left, topOf(i) + font.Metric().Ascent), false);
    return height;
  }
  const TCairoPainter painter(context);
  cairo_t* cr = painter.get();
  ApplyWorldTransform(cr, context.State.Transform);
  // The clip is set after the world transform, so the rectangle is in logical units and turns with
  // the text.
  if (!flags.Contains(TDrawTextFlag::NoClip)) {
    cairo_rectangle(cr, rect.Left, rect.Top, double(rect.Right) - rect.Left, double(rect.Bottom) - rect.Top);
    cairo_clip(cr);
  }
  for (size_t i = 0; i < lines.size(); ++i)
    PaintTextLine(cr, context.State, font, lineAt(i), rect.Left, topOf(i));
  return height;
}

bool GetTextExtentPoint32(const TDC& dc, std::u16string_view text, TSize& size) {
  const TFont& font = SelectedFont(dc);
  if (!font.Face()) return false;
  // The text is measured as one run: prefixes and line breaks get no treatment here. On failure
  // `size` is left untouched.
  size = {gfx::IntegerExtent(font.Face(), font.Em(), text), font.Metric().Height};
  return true;
}

bool GetTextMetrics(const TDC& dc, TTextMetric& metric) {
  const TFont& font = SelectedFont(dc);
  if (!font.Face()) return false;
  metric = font.Metric();
  return true;
}

String GetTextFace(const TDC& dc) {
  const TFont& font = SelectedFont(dc);
  return font.Face() ? font.Face()->Family() : String();
}

}  // namespace vexo::gdi
