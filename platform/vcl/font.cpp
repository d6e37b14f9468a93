/*
 * Keeps a font's attributes and reports changes through one callback. Size in points and height in
 * pixels describe the same measure: while fHeight is 0 the height is computed from the size,
 * otherwise fHeight rules and the size is derived from it.
 */
#include "vexo/vcl/font.h"

#include <cmath>
#include <memory>

#include "vexo/gfx/font_match.h"

namespace vexo::vcl {
namespace {

constexpr double kPointsPerInch = 72;

}  // namespace

void TFont::SetName(const String& Value) {
  if (Value == fName) return;
  fName = Value;
  Changed();
}

void TFont::SetSize(int32_t Value) {
  // An equal size still goes through when a height is set, because the height must be cleared for
  // the size to rule again.
  if (Value == fSize && fHeight == 0) return;
  fSize = Value;
  fHeight = 0;
  Changed();
}

void TFont::SetHeight(int32_t Value) {
  if (Value == Height()) return;
  fSize = static_cast<int32_t>(std::lround(Value * kPointsPerInch / fPixelsPerInch));
  fHeight = Value;
  Changed();
}

void TFont::SetPixelsPerInch(int32_t Value) {
  if (Value == fPixelsPerInch || Value <= 0) return;
  fPixelsPerInch = Value;
  // A set height stays and the size follows: 16 pixels are 12 points at 96 pixels per inch but 6
  // at 192.
  if (fHeight != 0) fSize = static_cast<int32_t>(std::lround(fHeight * kPointsPerInch / fPixelsPerInch));
  Changed();
}

void TFont::SetColor(TColor Value) {
  if (Value == fColor) return;
  fColor = Value;
  Changed();
}

void TFont::SetStyle(TFontStyles Value) {
  if (Value == fStyle) return;
  fStyle = Value;
  Changed();
}

void TFont::Assign(const TFont& Source) {
  if (&Source == this) return;
  fName = Source.fName;
  fSize = Source.fSize;
  fHeight = Source.fHeight;
  fPixelsPerInch = Source.fPixelsPerInch;
  fColor = Source.fColor;
  fStyle = Source.fStyle;
  Changed();
}

int32_t TFont::Height() const {
  if (fHeight != 0) return fHeight;
  return static_cast<int32_t>(std::lround(fSize * fPixelsPerInch / kPointsPerInch));
}

void TFont::Changed() {
  if (OnChange) OnChange(nullptr);
}

bool IsTrueTypeFont(const String& Name) {
  const std::shared_ptr<gfx::TFontFace> face = gfx::MatchFace(Name, false, false);
  return face && face->Metrics().Scalable && face->Metrics().IsSfnt;
}

}  // namespace vexo::vcl
