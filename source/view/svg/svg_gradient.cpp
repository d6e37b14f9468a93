// The gradients a fill by URL names: "lineargradient" and "radialgradient" elements below the svg
// root, with their "stop" children or those of the gradient their href names.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "vexo/core/base/colors.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/brush.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/matrix.h"
#include "vexo/view/document/document.h"
#include "vexo/view/svg/svg_base.h"
#include "vexo/view/svg/svg_reference.h"
#include "vexo/view/svg/svg_root.h"
#include "vexo/view/svg/svg_style.h"
#include "view/svg/svg_elements.h"

namespace vexo {
namespace {

// A gradient coordinate's text: a percentage, a plain number, or a length in pixels (its number).
struct TGradientValue {
  float Number = 0;
  bool Percent = false;
  bool Plain = false;
};

TGradientValue ReadGradientValue(const String& Text) {
  const String text = rtl::Trim(Text);
  TGradientValue value;
  size_t end = 0;
  while (end < text.size() &&
         (std::u16string_view(u"+-.0123456789eE").find(text[end]) != std::u16string_view::npos))
    ++end;
  double number = 0;
  for (; end > 0; --end)
    if (rtl::TryStrToFloat(std::u16string_view(text).substr(0, end), number) && std::isfinite(number)) break;
  value.Number = static_cast<float>(number);
  value.Percent = end > 0 && end < text.size() && text[end] == u'%';
  value.Plain = end > 0 && end == text.size();
  return value;
}

// A radial length against Size: a percentage of it, a plain number a fraction of it (in user space
// a coordinate), else pixels.
float RadialLength(const TElement& Gradient, const char16_t* Name, float Size, bool UserSpace, float Absent) {
  const String text = Gradient.GetAttribute(Name);
  if (text.empty()) return Absent;
  const TGradientValue value = ReadGradientValue(text);
  if (value.Percent) return value.Number * Size / 100;
  if (value.Plain && !UserSpace) return value.Number * Size;
  return value.Number;
}

// A linear coordinate: a number, a percentage as its fraction of Size.
float LinearCoordinate(const TElement& Gradient, const char16_t* Name, float Size) {
  const TGradientValue value = ReadGradientValue(Gradient.GetAttribute(Name));
  return value.Percent ? value.Number / 100 * Size : value.Number;
}

// The "stop" children of the element the gradient's href names, else the gradient's own.
TElement& StopSource(TElement& Gradient) {
  const String href = Gradient.GetAttribute(u"xlink:href") + Gradient.GetAttribute(u"href");
  TElement* named =
      href.size() > 1 && Gradient.Document ? HtFindElementBelow(*Gradient.Document, href.substr(1)) : nullptr;
  return named ? *named : Gradient;
}

// Stop i of n at its offset (a pixel offset counts back from the end over Length), with its colour
// and opacity times FillOpacity; a stop without offset sits at 0.
void SetStops(THtBrush& Brush, TElement& Gradient, float Length, float FillOpacity) {
  TElement& source = StopSource(Gradient);
  std::vector<TElement*> stops;
  for (int32_t i = 0; i < source.Count(); ++i)
    if (TElement* child = source.E_(i); child->Tag() == u"stop") stops.push_back(child);
  const size_t n = stops.size();
  std::vector<float> positions(n, 0);
  std::vector<uint32_t> colors(n, 0);
  for (size_t i = 0; i < n; ++i) {
    const auto* style = dynamic_cast<const TSVGElementStyle*>(stops[i]->Style());
    if (!style) continue;
    colors[i] = AddOpacity(style->StopColor, style->StopOpacity * FillOpacity);
    const String offset = stops[i]->GetAttribute(u"offset");
    if (offset.empty()) continue;
    const TGradientValue value = ReadGradientValue(offset);
    if (value.Percent || value.Plain) {
      positions[i] = std::clamp(value.Percent ? value.Number / 100 : value.Number, 0.0f, 1.0f);
    } else {
      const float fromEnd = Length > 0 ? std::min(value.Number / Length, 1.0f) : 1.0f;
      positions[n - 1 - i] = std::clamp(1 - fromEnd, 0.0f, 1.0f);
    }
  }
  Brush.SetGradientColors(positions, colors);
}

// The user space a percentage refers to: the root's viewBox, else its content size.
rtl::TPointF UserSpaceSize(const TSVGElement& Root) {
  if (Root.ViewBox.Right > Root.ViewBox.Left)
    return {Root.ViewBox.Right - Root.ViewBox.Left, Root.ViewBox.Bottom - Root.ViewBox.Top};
  return {Root.ContentWidth, Root.ContentHeight};
}

float Normalized(float Degrees) {
  const float angle = std::fmod(Degrees, 360.0f);
  return angle < 0 ? angle + 360 : angle;
}

}  // namespace

// Sizes are the shape's bounds: the box the fill covers.
std::unique_ptr<THtBrush> TSVGBaseElement::CreateRadialBrush() {
  auto* root = dynamic_cast<TSVGElement*>(Container);
  const THtCanvasClass* canvasClass = Document ? Document->CanvasClass() : nullptr;
  const String& url = SvgStyle().FillUrl;
  if (!root || !canvasClass || url.size() < 2) return nullptr;
  TElement* gradient = HtFindElementBelow(*root, url.substr(1));
  if (!gradient) return nullptr;
  const rtl::TRectF& B = ShapeBounds;
  const float W = B.Right - B.Left, H = B.Bottom - B.Top;
  const bool userSpace = gradient->GetAttribute(u"gradientunits") == u"userSpaceOnUse";
  std::unique_ptr<THtMatrix> transform = CreateTransformMatrix(gradient->GetAttribute(u"gradienttransform"));
  std::unique_ptr<THtBrush> brush;
  float stopLength = 0;
  if (gradient->Tag() == u"radialgradient") {
    const rtl::TPointF size = userSpace ? UserSpaceSize(*root) : rtl::TPointF{W, H};
    const auto length = [&](const char16_t* Name, float Size, float Absent) {
      return RadialLength(*gradient, Name, Size, userSpace, Absent);
    };
    float cx = length(u"cx", size.X, 0), cy = length(u"cy", size.Y, 0);
    float fx = length(u"fx", size.X, cx), fy = length(u"fy", size.Y, cy);
    const float r = length(u"r", std::max(size.X, size.Y), 0);
    if (!userSpace) {
      cx += B.Left, fx += B.Left;
      cy += B.Top, fy += B.Top;
    }
    brush.reset(
        canvasClass->BrushClass()->CreateRadialGradient(0, 0, cx, cy, fx, fy, r, transform.release()));
    stopLength = r;
  } else {
    const rtl::TPointF space = userSpace ? UserSpaceSize(*root) : rtl::TPointF{1, 1};
    float x1 = LinearCoordinate(*gradient, u"x1", space.X), x2 = LinearCoordinate(*gradient, u"x2", space.X);
    float y1 = LinearCoordinate(*gradient, u"y1", space.Y), y2 = LinearCoordinate(*gradient, u"y2", space.Y);
    if (x1 == x2 && y1 == y2) {
      x1 = B.Left, y1 = B.Top, x2 = B.Right, y2 = B.Bottom;
    } else if (!userSpace) {
      x1 = B.Left + x1 * W, x2 = B.Left + x2 * W;
      y1 = B.Top + y1 * H, y2 = B.Top + y2 * H;
    }
    // A CSS angle over the box of the two points; a flat box spans the bounds across.
    const float angle = Normalized(std::atan2(y2 - y1, x2 - x1) * 180 / std::numbers::pi_v<float> + 90);
    rtl::TRectF R{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    if (R.Right == R.Left) R.Left = B.Left, R.Right = B.Right;
    if (R.Bottom == R.Top) R.Top = B.Top, R.Bottom = B.Bottom;
    brush.reset(canvasClass->BrushClass()->CreateGradient(R, 0, 0, angle));
    brush->Matrix = std::move(transform);
    stopLength = std::max(std::fabs(y2 - y1), std::fabs(x2 - x1));
  }
  SetStops(*brush, *gradient, stopLength, SvgStyle().FillOpacity);
  return brush;
}

}  // namespace vexo
