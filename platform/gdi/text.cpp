#include "vexo/gdi/text.h"

#include <cairo.h>

#include <cmath>
#include <string>
#include <vector>

#include "device_context.h"
#include "painter.h"
#include "vexo/gdi/fonts.h"
#include "vexo/gfx/line_painter.h"
#include "vexo/gfx/scaled_line.h"

namespace vexo::gdi {
namespace {

constexpr std::u16string_view kEllipsis = u"...";

const TFont& SelectedFont(const TDC& dc) {
  const std::shared_ptr<const TFont>& font = dc.Font();
  return font ? *font : DefaultFont();
}

// "&&" stands for "&"; any other "&" marks the character after it and is not drawn.
std::u16string WithoutPrefixes(std::u16string_view text) {
  std::u16string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'&' && ++i == text.size()) break;
    result += text[i];
  }
  return result;
}

std::vector<std::u16string_view> LinesOf(std::u16string_view text, bool singleLine) {
  std::vector<std::u16string_view> lines;
  if (singleLine) return {text};
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

// How large a logical unit is on the device; 0 when the transform is singular or not finite, and
// then text covers nothing.
double DeviceScale(const TXForm& xf) {
  const double scale = std::sqrt(std::abs(double(xf.eM11) * xf.eM22 - double(xf.eM12) * xf.eM21));
  return std::isfinite(scale) && std::isfinite(xf.eDx) && std::isfinite(xf.eDy) ? scale : 0;
}

void FillBand(cairo_t* cr, double left, double top, double width, double height) {
  cairo_new_path(cr);
  cairo_rectangle(cr, left, top, width, height);
  cairo_fill(cr);
}

}  // namespace

int32_t DrawText(TDC& dc, std::u16string_view text, const rtl::TRect& rect, TDrawTextFlags flags) {
  const TFont& font = SelectedFont(dc);
  const TTextMetric& metric = font.Metric();
  const std::u16string shown =
      flags.Contains(TDrawTextFlag::NoPrefix) ? std::u16string(text) : WithoutPrefixes(text);
  const std::vector<std::u16string_view> lines = LinesOf(shown, flags.Contains(TDrawTextFlag::SingleLine));
  const int32_t height = metric.Height * static_cast<int32_t>(lines.size());
  TDeviceContext& context = Internals(dc);
  const double scale = DeviceScale(context.State.Transform);
  if (!context.Surface() || !font.Face() || !(scale > 0) || context.Recording()) return height;
  const TCairoPainter painter(context);
  cairo_t* cr = painter.get();
  const TXForm& xf = context.State.Transform;
  cairo_matrix_t world;
  cairo_matrix_init(&world, xf.eM11, xf.eM12, xf.eM21, xf.eM22, xf.eDx, xf.eDy);
  cairo_transform(cr, &world);
  if (!flags.Contains(TDrawTextFlag::NoClip)) {
    cairo_rectangle(cr, rect.Left, rect.Top, double(rect.Right) - rect.Left, double(rect.Bottom) - rect.Top);
    cairo_clip(cr);
  }
  const gfx::TFontMetrics& metrics = font.Face()->Metrics();
  const gfx::TLineStroke underline = gfx::UnderlineStroke(metrics, font.Em(), scale);
  const gfx::TLineStroke strikeout = gfx::StrikeoutStroke(metrics, font.Em(), scale);
  const bool rightToLeft = flags.Contains(TDrawTextFlag::RtlReading);
  const std::u16string_view ellipsis =
      flags.Contains(TDrawTextFlag::EndEllipsis) ? kEllipsis : std::u16string_view();
  double top = rect.Top;
  for (const std::u16string_view text : lines) {
    const gfx::TScaledLine line = gfx::ShapeLine(font.Face(), font.Em(), text, rightToLeft, scale, ellipsis,
                                                 double(rect.Right) - rect.Left);
    const double baseline = top + metric.Ascent;
    if (context.State.BkMode == TBackgroundMode::Opaque) {
      SetSourceColor(cr, context.State.BkColor);
      FillBand(cr, rect.Left, top, line.Width(), metric.Height);
    }
    SetSourceColor(cr, context.State.TextColor);
    gfx::PaintLine(cr, line, rect.Left, baseline, {.Hinted = true});
    if (font.LogFont().Underline)
      FillBand(cr, rect.Left, baseline + underline.Offset, line.Width(), underline.Thickness);
    if (font.LogFont().StrikeOut)
      FillBand(cr, rect.Left, baseline + strikeout.Offset, line.Width(), strikeout.Thickness);
    top += metric.Height;
  }
  return height;
}

bool GetTextExtentPoint32(const TDC& dc, std::u16string_view text, TSize& size) {
  const TFont& font = SelectedFont(dc);
  if (!font.Face()) return false;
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
