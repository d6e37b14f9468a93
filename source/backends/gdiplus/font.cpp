/*
 * Builds a GDI+ font from a family name, height and style, derives the line and character metrics
 * that layout reads, and keeps brushes for text and decoration colours. SetFont is the entry
 * point: it rebuilds the face only when a request differs from the current one, then hands over to
 * the base class and SetColor. MakeFont looks for a registered family first, then an installed
 * one, then the fallback, and fills the metrics through SetMetrics. The remaining queries read the
 * finished face and tolerate a font that has not been built yet.
 */
#include "vexo/backends/gdiplus/font.h"

#include <unicode/utf16.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>

#include "backends/gdiplus/globals.h"
#include "vexo/backends/gdiplus/brush.h"
#include "vexo/core/base/name_offset.h"
#include "vexo/gfx/shape_cache.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtFontGP, THtFont, THtFontClass)

namespace {

constexpr char16_t kFallbackFamily[] = u"Arial";

gdip::TFontStyle GPFontStyleOf(const THtFontStyles& Style) {
  gdip::TFontStyle style;
  if (Style.Contains(hfsBold)) style.Include(gdip::TFontStyleFlag::Bold);
  if (Style.Contains(hfsItalic)) style.Include(gdip::TFontStyleFlag::Italic);
  if (Style.Contains(hfsStrikeOut)) style.Include(gdip::TFontStyleFlag::Strikeout);
  if (Style.Contains(hfsSmallCaps)) style.Include(gdip::TFontStyleFlag::SmallCaps);
  return style;
}

// A font of the family at em pixels, or null.
std::unique_ptr<gdip::TFont> FontOf(const gdip::TFontFamily& Family, float EmPixels,
                                    const THtFontStyles& Style) {
  auto font = std::make_unique<gdip::TFont>(Family, EmPixels, GPFontStyleOf(Style));
  // A failed construction shows in the status, so it is turned into null here and callers can move
  // on to the next family.
  if (font->GetLastStatus() != gdip::TStatus::Ok) return nullptr;
  return font;
}

// A scalable installed face of the family at em pixels, or null.
std::unique_ptr<gdip::TFont> ScalableFont(const String& Family, float EmPixels, const THtFontStyles& Style) {
  const gdip::TFontFamily family(Family);
  return family.IsAvailable() ? FontOf(family, EmPixels, Style) : nullptr;
}

// A font of the family registered under the name, or null when none is.
std::unique_ptr<gdip::TFont> RegisteredFont(const String& Name, float EmPixels, const THtFontStyles& Style) {
  std::optional<gdip::TFontFamily> family;
  {
    // The lock covers only the lookup. The family is kept in a local, so the font itself is built
    // after the lock is released.
    const std::lock_guard lock(gpcanvas::Lock());
    if (const TGPPrivateFonts* fonts = gpcanvas::ExistingPrivateFonts()) family = fonts->GetFont(Name);
  }
  return family ? FontOf(*family, EmPixels, Style) : nullptr;
}

// Colour with its alpha scaled by Opacity, rounded.
uint32_t ArgbWithOpacity(uint32_t Color, float Opacity) {
  // Opacity multiplies the alpha the colour already has: alpha 200 at opacity 0.5 gives 100. The
  // clamp keeps an opacity outside 0 to 1 from spilling over the top byte.
  const double alpha = std::clamp(Opacity * static_cast<double>(Color >> 24), 0.0, 255.0);
  return static_cast<uint32_t>(rtl::Round(alpha)) << 24 | (Color & 0xFFFFFF);
}

// Text is drawn in many colours in turn: the brush is kept and recoloured.
void Recolor(std::unique_ptr<THtBrush>& Brush, uint32_t Argb) {
  if (Brush)
    Brush->SetColor(Argb);
  else
    Brush = std::make_unique<THtBrushGP>(Argb);
}

}  // namespace

THtFontGP::THtFontGP(const THtCanvasClass* ACanvasClass)
    : THtFont(ACanvasClass), Widths(kHtWidthTableCapacity, true, HtClassFieldOffset(&TWidthRec::s)) {
  CanvasClass = nullptr;
}

void THtFontGP::SetColor(uint32_t NewColor, float NewOpacity, uint32_t NewTextDecorationColor) {
  // Equal colours are not enough to return early: without a brush, as on a new font, the first
  // call must go on and create one.
  if (Brush && NewColor == Color && NewOpacity == Opacity && NewTextDecorationColor == TextDecorationColor)
    return;
  Recolor(Brush, ArgbWithOpacity(NewColor, NewOpacity));
  // A decoration colour of 0, or one equal to the text colour, counts as none of its own. The
  // decoration brush then keeps its former colour, so the flag has to be checked before that brush
  // is used.
  fOwnDecorationColor = NewTextDecorationColor != 0 && NewTextDecorationColor != NewColor;
  if (fOwnDecorationColor) Recolor(fDecorationBrush, ArgbWithOpacity(NewTextDecorationColor, NewOpacity));
  THtFont::SetColor(NewColor, NewOpacity, NewTextDecorationColor);
}

void THtFontGP::MakeFont(const String& Family, float NewHeight, THtFontStyles NewStyle) {
  // A registered font takes the height unrounded and the name untrimmed, is never treated as fixed
  // pitch, and gets a third of its height as the minimum character width, 5 for a height of 15,
  // instead of a measured one.
  fFont = RegisteredFont(Family, NewHeight, NewStyle);
  if (fFont) {
    Custom = true;
    Fixed = false;
    SetMetrics(NewHeight, NewHeight);
    MinCharWidth = NewHeight / 3;
    return;
  }
  // The em, not the cell, is the pixel height asked for.
  const auto em = static_cast<float>(rtl::SaturatedRound(NewHeight));
  fFont = ScalableFont(rtl::Trim(Family), em, NewStyle);
  if (!fFont) fFont = ScalableFont(kFallbackFamily, em, NewStyle);
  // fFont is null when this throws, so a later SetFont with the same arguments tries again instead
  // of taking the font as current.
  if (!fFont) throw rtl::Exception("Invalid font parameter");
  Custom = false;
  // Must come after fFont is set and before the lines below, which use the Ascent and SpaceWidth
  // it computes.
  SetMetrics(em, NewHeight);
  // Small capitals are narrower than the face's pitch: their widths are measured.
  Fixed = fFont->Face()->Metrics().FixedPitch && !NewStyle.Contains(hfsSmallCaps);
  // GlyphAscent was copied before this rounding and keeps the fraction: 12.3 stays there while
  // Ascent becomes 13.
  if (Fixed) Ascent = std::ceil(Ascent);
  MinCharWidth = gpcanvas::MeasureContext().Measure(u"i", *fFont, 1);
  FixedCharWidth = SpaceWidth;
}

void THtFontGP::SetMetrics(float Em, float NewHeight) {
  const gfx::TFontMetrics& metrics = fFont->Face()->Metrics();
  RealName = fFont->Family().Name();
  LineHeight = fFont->GetHeight();
  NormalLineHeight = static_cast<float>(metrics.NormalLineHeightPixels(Em));
  ContentAscent = static_cast<float>(metrics.ContentAscentPixels(Em));
  ContentDescent = static_cast<float>(metrics.ContentDescentPixels(Em));
  const double ascent = metrics.AscentPixels(Em);
  const double descent = metrics.DescentPixels(Em);
  FaceAscent = static_cast<float>(ascent);
  FaceDescent = static_cast<float>(descent);
  if (ascent + descent != 0) {
    // The line height is shared out in the ratio of the face's ascent and descent, so both add up
    // to it: 12 and 4 in a line of 20 give 15 and 5. A face reporting zero for both would divide
    // by zero, hence the fixed split below.
    Ascent = static_cast<float>(ascent * LineHeight / (ascent + descent));
    Descent = static_cast<float>(LineHeight * descent / (ascent + descent));
  } else {
    Ascent = 0.8f * NewHeight;
    Descent = 0.2f * NewHeight;
  }
  GlyphAscent = Ascent;
  TGPMeasureClass& measure = gpcanvas::MeasureContext();
  // The space is measured between two letters and the letters are subtracted: 30 for the three
  // characters less 24 for the pair leaves 6.
  SpaceWidth = measure.Measure(u"Z Z", *fFont, 1) - measure.Measure(u"ZZ", *fFont, 1);
}

THtFont::TStandInExtents THtFontGP::StandInExtents(std::u16string_view Text) const {
  TStandInExtents extents;
  if (!fFont || Text.empty()) return extents;
  const double em = fFont->EmPixels();
  const std::shared_ptr<gfx::TFontFace>& face = fFont->Face();
  const std::shared_ptr<const gfx::TShapedText> shaped =
      gfx::ShapeCached(face, em, Text, false, {.GridFit = false});
  for (const gfx::TGlyphRun& run : shaped->Runs) {
    // Only runs shaped with another face matter; the font's own face is already covered by its
    // metrics.
    if (!run.Face || run.Face == face) continue;
    const gfx::TFontMetrics& metrics = run.Face->Metrics();
    const double height = metrics.NormalLineHeightPixels(em);
    const double content = metrics.ContentAscentPixels(em) + metrics.ContentDescentPixels(em);
    // Half the leading goes above the content, rounded down, and the rest falls below: height 20
    // with content 13 + 4 gives 13 + 1 = 14 above and 6 below.
    const double above = metrics.ContentAscentPixels(em) + std::floor((height - content) / 2);
    extents.Above = std::max(extents.Above, static_cast<float>(above));
    extents.Below = std::max(extents.Below, static_cast<float>(height - above));
  }
  return extents;
}

bool THtFontGP::DrawsAll(std::u16string_view Text) const {
  if (!fFont) return true;
  const gfx::TFontFace& face = *fFont->Face();
  const auto end = static_cast<int32_t>(std::min<size_t>(Text.size(), INT32_MAX));
  for (int32_t i = 0; i < end;) {
    UChar32 c = 0;
    // Advances i itself, by two units for a surrogate pair, which is why the loop header has no
    // step.
    U16_NEXT(Text.data(), i, end, c);
    // Printable ASCII is accepted without asking the face, so ordinary text costs no glyph
    // lookups.
    if ((c < 0x20 || c > 0x7E) && !face.HasGlyph(static_cast<char32_t>(c))) return false;
  }
  return true;
}

float THtFontGP::CachedWidth(const String& Text, float Scale, const std::function<float()>& Measure) const {
  return HtCachedWidth(Widths, fWidthsLock, Text, Scale, Measure);
}

void THtFontGP::SetFont(const String& NewFamily, float NewHeight, THtFontStyles NewStyle, float AScale) {
  const String family = NewFamily.empty() ? String(kFallbackFamily) : NewFamily;
  // The fallback name is substituted before comparing, so an empty family and the fallback's own
  // name count as the same request.
  if (!fFont || family != fFamily || NewHeight != Height || NewStyle != Style)
    MakeFont(family, NewHeight, NewStyle);
  THtFont::SetFont(family, NewHeight, NewStyle, AScale);
  // Passing the stored colours returns at once when a brush exists; on a new font it creates the
  // brush.
  SetColor(Color, Opacity, TextDecorationColor);
}

}  // namespace vexo
