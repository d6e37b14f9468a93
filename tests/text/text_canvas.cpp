/*
 * Each drawing override appends one entry to Log and does not call its base, so a test can compare
 * a painting as an ordered list of strings. Numbers go through Format and colours through
 * ColorText, which keeps entries comparable across calls. The metaclass works the other way: it
 * passes measuring on to the base and only counts it. Its settings and counter live on the one
 * object StaticClass returns, so they outlast any single canvas and a test has to set them itself.
 */
#include "text_canvas.h"

#include <cstdio>

#include "vexo/rtl/unicode.h"
#include "vexo/style/draw/brush.h"
#include "vexo/style/draw/font.h"
#include "vexo/style/draw/pen.h"

namespace vexo::tests {

VEXO_IMPLEMENT_CLASS_OF(TTextProbeCanvas, THtMetaCanvas, TTextProbeCanvasClass)

namespace {

// Lines longer than 511 characters are cut, so only numbers pass through here; drawn text of any
// length is joined on outside. With %g, 12.0 is written as 12, and six significant digits are
// kept.
std::string Format(const char* Format, auto... Values) {
  char line[512];
  std::snprintf(line, sizeof line, Format, Values...);
  return line;
}

std::string Rect(const rtl::TRectF& R) {
  return Format("%g,%g,%g,%g", R.Left, R.Top, R.Right, R.Bottom);
}

}  // namespace

// Zero padding keeps the width fixed: 0xFF0000 gives 00FF0000.
std::string ColorText(uint32_t Color) {
  return Format("%08X", Color);
}

const TTextProbeCanvasClass& TextProbeCanvasClass() {
  return TTextProbeCanvas::StaticClass();
}

THtCanvasFlags TTextProbeCanvasClass::GetFlags() const {
  // The flag is forced on or off whatever the base answers, so CachesTextWidths alone decides it.
  THtCanvasFlags flags = THtMetaCanvasClass::GetFlags();
  if (CachesTextWidths)
    flags.Include(hcfCacheTextWidth);
  else
    flags.Exclude(hcfCacheTextWidth);
  return flags;
}

float TTextProbeCanvasClass::MeasureString(const String& s, const THtFont& Font, float Scale,
                                           int32_t AFirstChar, int32_t ALength) const {
  // Counts calls, not characters; a call for an empty range counts too.
  ++Measured;
  return THtMetaCanvasClass::MeasureString(s, Font, Scale, AFirstChar, ALength);
}

void TTextProbeCanvas::IntersectClip(const rtl::TRectF& R) {
  Log.push_back("clip " + Rect(R));
}

void TTextProbeCanvas::FillRectangle(const THtBrush& Brush, float x, float y, float w, float h) {
  Log.push_back("fill " + Format("%g,%g %gx%g ", x, y, w, h) + ColorText(Brush.Color()));
}

void TTextProbeCanvas::FillEllipse(const THtBrush& Brush, float x, float y, float w, float h) {
  Log.push_back("ellipse " + Format("%g,%g %gx%g ", x, y, w, h) + ColorText(Brush.Color()));
}

void TTextProbeCanvas::DrawLine(const THtPen& Pen, float x1, float y1, float x2, float y2) {
  Log.push_back("line " + Format("%g,%g-%g,%g w%g ", x1, y1, x2, y2, Pen.Width()) + ColorText(Pen.Color()));
}

void TTextProbeCanvas::RoundRect(const THtPen& Pen, const rtl::TRectF& R, float RadiusX, float RadiusY) {
  Log.push_back("roundrect " + Rect(R) + Format(" r%g ", RadiusX) + ColorText(Pen.Color()));
}

void TTextProbeCanvas::FillRoundRect(const THtBrush& Brush, const rtl::TRectF& R, float RadiusX,
                                     float RadiusY) {
  Log.push_back("fillroundrect " + Rect(R) + Format(" r%g ", RadiusX) + ColorText(Brush.Color()));
}

// The style is logged as its enum's number, so reordering that enum changes expected logs.
void TTextProbeCanvas::DrawWavyLine(float x1, float y1, float x2, float y2, const THtPen& Pen) {
  Log.push_back("wavy " +
                Format("%g,%g-%g w%g style%d ", x1, y1, x2, Pen.Width(), static_cast<int>(Pen.Style())) +
                ColorText(Pen.Color()));
}

void TTextProbeCanvas::DrawString(const String& s, const rtl::TRectF& R, THtFont& Font, int32_t AFirstChar,
                                  int32_t ALength, bool RTL, bool Ellipsis) {
  // AFirstChar counts from 1: first 4, length 2 of "abcdef" logs "de". A negative length takes the
  // rest of the string, and a start beyond the end makes substr throw.
  Log.push_back(
      "text " + rtl::UTF8Encode(s.substr(static_cast<size_t>(AFirstChar - 1), static_cast<size_t>(ALength))) +
      " " + Rect(R) + (RTL ? " rtl" : "") + (Ellipsis ? " ellipsis" : "") + " " + ColorText(Font.Color));
}

void TTextProbeCanvas::DrawTextShadow(const String& s, const rtl::TRectF& R, THtFont& Font, bool RTL,
                                      bool Ellipsis, float HOffset, float VOffset, float Blur,
                                      uint32_t ShadowColor) {
  // There is no character range here, so the whole string is logged.
  Log.push_back("shadowtext " + rtl::UTF8Encode(s) + " " + Rect(R) + (RTL ? " rtl" : "") +
                Format(" %g,%g,%g ", HOffset, VOffset, Blur) + ColorText(ShadowColor));
}

// A shadow is identified in the log by its rectangle and colour alone.
void TTextProbeCanvas::DrawShadow(const THtPath& /*Path*/, const THtShadowProps& Props) {
  Log.push_back("shadow " + Rect(Props.R) + " " + ColorText(Props.Color));
}

void TTextProbeCanvas::CopyRect(const rtl::TRectF& RSource, const rtl::TRectF& RDest) {
  Log.push_back("copy " + Rect(RSource) + " to " + Rect(RDest));
}

}  // namespace vexo::tests
