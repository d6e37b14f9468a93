/*
 * Sets up a Cairo context to stroke as a Direct2D stroke style asks. Apply clears the old dash
 * pattern and takes the cap from the start cap; ApplyDashes then scales the style's pattern by the
 * line width and may replace that cap. It has to run last, and its early returns rely on the
 * dashes being cleared already.
 */
#include "vexo/d2d/stroke_style.h"

#include <cairo.h>

#include <algorithm>

namespace vexo::d2d {
namespace {

cairo_line_cap_t CairoCap(D2D1_CAP_STYLE cap) {
  switch (cap) {
    case D2D1_CAP_STYLE::SQUARE:
      return CAIRO_LINE_CAP_SQUARE;
    case D2D1_CAP_STYLE::ROUND:
      return CAIRO_LINE_CAP_ROUND;
    default:
      return CAIRO_LINE_CAP_BUTT;
  }
}

cairo_line_join_t CairoJoin(D2D1_LINE_JOIN join) {
  switch (join) {
    case D2D1_LINE_JOIN::BEVEL:
      return CAIRO_LINE_JOIN_BEVEL;
    case D2D1_LINE_JOIN::ROUND:
      return CAIRO_LINE_JOIN_ROUND;
    default:
      return CAIRO_LINE_JOIN_MITER;
  }
}

// Dash runs in device lengths. Square dash caps on a line with flat caps become longer runs with
// butt caps, so the line's own ends stay flat.
void ApplyDashes(const TStrokeStyle& style, float width, cairo_t* cr) {
  std::vector<float> dashes = style.GetDashes();
  if (dashes.empty()) return;
  const bool growRuns =
      style.GetDashCap() == D2D1_CAP_STYLE::SQUARE && style.GetStartCap() == D2D1_CAP_STYLE::FLAT;
  std::vector<double> lengths;
  for (size_t i = 0; i < dashes.size(); ++i) {
    double length = std::max(0.0f, dashes[i]) * double(width);
    // A square cap adds half the width at both ends of a dash: {2, 2} at width 4 is 8 on and 8
    // off, and becomes 12 on and 4 off. A gap shorter than the width closes to 0.
    if (growRuns) length = i % 2 == 0 ? length + width : std::max(0.0, length - width);
    lengths.push_back(length);
  }
  double offset = double(style.GetDashesOffset()) * width;
  // Starts half a width into the first grown run, which cuts off the part that would stand for its
  // leading cap.
  if (growRuns) offset += width / 2.0;
  // Cairo refuses a pattern without length; D2D draws such a stroke solid.
  if (std::all_of(lengths.begin(), lengths.end(), [](double d) { return d == 0; })) return;
  cairo_set_dash(cr, lengths.data(), int(lengths.size()), offset);
  // Cairo has one cap for dashes and line ends alike, so a dash cap that is not flat replaces the
  // start cap.
  if (growRuns)
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  else if (style.GetDashCap() != D2D1_CAP_STYLE::FLAT)
    cairo_set_line_cap(cr, CairoCap(style.GetDashCap()));
}

}  // namespace

TStrokeStyle::TStrokeStyle(const D2D1_STROKE_STYLE_PROPERTIES& properties, std::vector<float> dashes)
    : fProperties(properties), fDashes(std::move(dashes)) {}

// Lengths alternate between dash and gap, in multiples of the line width. A dash of 0 is a dot
// made by its caps alone.
std::vector<float> TStrokeStyle::GetDashes() const {
  switch (fProperties.dashStyle) {
    case D2D1_DASH_STYLE::SOLID:
      return {};
    case D2D1_DASH_STYLE::DASH:
      return {2, 2};
    case D2D1_DASH_STYLE::DOT:
      return {0, 2};
    case D2D1_DASH_STYLE::DASH_DOT:
      return {2, 2, 0, 2};
    case D2D1_DASH_STYLE::DASH_DOT_DOT:
      return {2, 2, 0, 2, 0, 2};
    case D2D1_DASH_STYLE::CUSTOM:
      return fDashes;
  }
  return {};
}

void TStrokeStyle::Apply(const TStrokeStyle* style, float width, cairo_t* cr) {
  cairo_set_line_width(cr, width);
  cairo_set_dash(cr, nullptr, 0, 0);
  if (!style) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    // The same halving as for a given style: a limit of 10 becomes 5.
    cairo_set_miter_limit(cr, 10 / 2.0);
    return;
  }
  cairo_set_line_cap(cr, CairoCap(style->GetStartCap()));
  cairo_set_line_join(cr, CairoJoin(style->GetLineJoin()));
  // Ours measures the miter against half the width, Cairo's against the whole.
  cairo_set_miter_limit(cr, std::max(1.0f, style->GetMiterLimit()) / 2.0);
  ApplyDashes(*style, width, cr);
}

}  // namespace vexo::d2d
