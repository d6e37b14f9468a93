/*
 * Measures text widths on a one-pixel bitmap that is never drawn to. Measure sets the scale, marks
 * the whole text as one character range and takes the width of that range's region. The graphics
 * and the string format are kept between calls, so each call must set both the scale and the range
 * anew.
 */
#include "vexo/backends/gdiplus/measure.h"

namespace vexo {

namespace {

constexpr float kMeasureBoxSide = 10000;

gdip::TStringFormat MeasuringFormat() {
  gdip::TStringFormat format = gdip::TStringFormat::GenericTypographic();
  format.SetTrimming(gdip::TStringTrimming::None);
  format.SetAlignment(gdip::TStringAlignment::Near);
  // Without wrapping the text stays one line, and trailing spaces count towards its width.
  format.SetFormatFlags({gdip::TStringFormatFlag::NoClip, gdip::TStringFormatFlag::NoWrap,
                         gdip::TStringFormatFlag::MeasureTrailingSpaces,
                         gdip::TStringFormatFlag::NoFitBlackBox});
  return format;
}

}  // namespace

TGPMeasureClass::TGPMeasureClass() : B(1, 1), G(B), SF(MeasuringFormat()) {
  G.SetSmoothingMode(gdip::TSmoothingMode::AntiAlias);
}

void TGPMeasureClass::SetScale(float Value) {
  // Zero keeps the scale last set, since a zero transform would flatten all text.
  if (Value == 0 || Value == fScale) return;
  fScale = Value;
  G.ResetTransform();
  G.ScaleTransform(Value, Value, gdip::TMatrixOrder::Append);
}

float TGPMeasureClass::Measure(std::u16string_view Text, const gdip::TFont& Font, float Scale) {
  if (Text.empty()) return 0;
  SetScale(Scale);
  SF.SetMeasurableCharacterRanges({{0, static_cast<int32_t>(Text.size())}});
  const std::vector<gdip::TRegion> regions =
      G.MeasureCharacterRanges(Text, Font, {0, 0, kMeasureBoxSide, kMeasureBoxSide}, SF);
  if (regions.empty()) return 0;
  const rtl::TRectF bounds = regions.front().GetBounds();
  return bounds.Right - bounds.Left;
}

}  // namespace vexo
