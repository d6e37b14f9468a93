/*
 * Keeps a GDI font at the height it is seen at, while its metrics stay in unscaled units. Setting
 * the font fills the logical font and creates it at its plain height; scaling then recreates it
 * when the rounded device height changes. The metrics are read again through the thread's memory
 * DC and divided by the scale, or estimated from the height when the font gives none. The logical
 * font, the font made from it and the scale therefore have to change together.
 */
#include "vexo/backends/gdi/font.h"

#include <cmath>
#include <cstdlib>

#include "backends/gdi/selected_font.h"
#include "vexo/backends/gdi/globals.h"
#include "vexo/core/base/colors.h"
#include "vexo/core/base/name_offset.h"
#include "vexo/gdi/text.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtFontGDI, THtFont, THtFontClass)

namespace {

constexpr int32_t kBoldWeight = 700;
constexpr int32_t kNormalWeight = 400;
// Below this scale the metrics over it mean nothing.
constexpr float kMinScale = 0.01f;

// Pixels x 72 / 96 for Pixels >= 0, halves away from zero.
int32_t PointsOfPixels(int32_t Pixels) {
  // 48 is half the divisor and does the rounding: 14 pixels are 10.5 points and give 11. The
  // product is 64 bits wide, so it cannot overflow.
  return static_cast<int32_t>((int64_t{Pixels} * 72 + 48) / 96);
}

int32_t Extent(const gdi::TDC& DC, std::u16string_view Text) {
  gdi::TSize size;
  return gdi::GetTextExtentPoint32(DC, Text, size) ? size.cx : 0;
}

}  // namespace

THtFontGDI::THtFontGDI(const THtCanvasClass* ACanvasClass)
    : THtFont(ACanvasClass), Widths(kHtWidthTableCapacity, true, HtClassFieldOffset(&TWidthRec::s)) {
  CanvasClass = nullptr;
  Scale = 1;
}

void THtFontGDI::SetColor(uint32_t NewColor, float NewOpacity, uint32_t NewTextDecorationColor) {
  // Compares with the old Color, so this must come before the base class takes over the new one.
  if (NewColor != Color) fFontColor = Color2Win(NewColor);
  THtFont::SetColor(NewColor, NewOpacity, NewTextDecorationColor);
}

void THtFontGDI::SetFont(const String& NewFamily, float NewHeight, THtFontStyles NewStyle, float AScale) {
  THtFont::SetFont(NewFamily, NewHeight, NewStyle, AScale);
  fLogFont.FaceName = NewFamily;
  fLogFont.Weight = NewStyle.Contains(hfsBold) ? kBoldWeight : kNormalWeight;
  fLogFont.Italic = NewStyle.Contains(hfsItalic);
  fLogFont.StrikeOut = NewStyle.Contains(hfsStrikeOut);
  fLogFont.Underline = false;
  fFontColor = Color2Win(Color);
  const int32_t height = std::abs(rtl::SaturatedRound(NewHeight));
  SetDeviceHeight(height);
  Size = static_cast<float>(PointsOfPixels(height));
  Height = static_cast<float>(height);
  ReadMetrics();
  // The font was made at its plain height above; a Scale other than 1 remakes it here, a height of
  // 16 at 1.5 as 24.
  ScaleTo(Scale);
}

void THtFontGDI::ScaleTo(float x) {
  if (x != 1) Fixed = false;
  const int32_t height = rtl::SaturatedRound(double{x} * Height);
  // The rounded height decides: 16 at 1.01 is still 16, so the font stays and Scale keeps the
  // value its metrics were divided by.
  if (std::abs(fLogFont.Height) == height) return;
  SetDeviceHeight(height);
  // ReadMetrics divides by Scale, so it has to be set first.
  Scale = x;
  ReadMetrics();
}

void THtFontGDI::SetDeviceHeight(int32_t DeviceHeight) {
  fLogFont.Height = -DeviceHeight;
  fFont = gdi::CreateFontIndirect(fLogFont);
}

void THtFontGDI::ReadMetrics() {
  const gdicanvas::TSelectedFont selected(gdicanvas::MemoryDC(), fFont);
  const gdi::TDC& dc = selected.DC();
  RealName = gdi::GetTextFace(dc);
  if (fFont->Face()) {
    const gfx::TFontMetrics& metrics = fFont->Face()->Metrics();
    NormalLineHeight = static_cast<float>(metrics.NormalLineHeightPixels(Height));
    ContentAscent = static_cast<float>(metrics.ContentAscentPixels(Height));
    ContentDescent = static_cast<float>(metrics.ContentDescentPixels(Height));
  }
  gdi::TTextMetric metric;
  if (!gdi::GetTextMetrics(dc, metric) || !fFont->Face()) {
    GuessMetrics();
    return;
  }
  Fixed = metric.FixedPitch;
  if (Scale >= kMinScale) {
    const int32_t i = Extent(dc, u"i");
    Ascent = metric.Ascent / Scale;
    Descent = metric.Descent / Scale;
    LineHeight = (metric.Height + metric.ExternalLeading) / Scale;
    MinCharWidth = i / Scale;
    // A space is measured as the difference between two texts: extents of 4 and 11 at scale 1.5
    // leave 7 / 1.5, cut to 4.
    SpaceWidth = static_cast<float>(rtl::Trunc((Extent(dc, u"i ") - i) / Scale));
  } else {
    Ascent = Descent = LineHeight = MinCharWidth = 0;
  }
  if (Fixed) FixedCharWidth = SpaceWidth;
}

void THtFontGDI::GuessMetrics() {
  // The guesses are fixed shares of the height: 24 device pixels at scale 1.5 give Ascent 12.8 and
  // Descent 3.2, together the unscaled 16.
  const auto h = static_cast<float>(std::abs(fLogFont.Height));
  if (Scale >= kMinScale) {
    Ascent = 0.8f * h / Scale;
    Descent = 0.2f * h / Scale;
    LineHeight = 1.1f * h / Scale;
    MinCharWidth = h / Scale;
  } else {
    Ascent = Descent = LineHeight = MinCharWidth = 0;
  }
  SpaceWidth = MinCharWidth;
}

float THtFontGDI::CachedWidth(const String& Text, float Scale, const std::function<float()>& Measure) const {
  return HtCachedWidth(Widths, fWidthsLock, Text, Scale, Measure);
}

}  // namespace vexo
