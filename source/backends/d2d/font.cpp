/*
 * Turns a family name, pixel height and style into a text format and the metrics that go with it.
 * SetFont chooses the family, preferring registered fonts to installed ones, builds the format and
 * drops cached widths the new format makes stale. SetMetrics then scales the face's design units
 * to pixels and lays out a sample letter for the line height and the least character width.
 */
#include "vexo/backends/d2d/font.h"

#include <algorithm>
#include <cmath>

#include "backends/d2d/globals.h"
#include "vexo/backends/d2d/canvas.h"
#include "vexo/backends/d2d/custom_fonts.h"
#include "vexo/core/base/name_offset.h"
#include "vexo/d2d/text_layout.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtFontDX, THtFont, THtFontClass)

namespace {

// FreeType's 26.6 sizes and HarfBuzz's integer scale end not far above this.
constexpr float kMaxFormatSize = 16384;
d2d::DWRITE_FONT_STYLE SlantOf(const THtFontStyles& Style) {
  return Style.Contains(hfsItalic) ? d2d::DWRITE_FONT_STYLE::ITALIC : d2d::DWRITE_FONT_STYLE::NORMAL;
}

// Keeps the size in 1 to 16384: 0 and -5 give 1, 20000 gives 16384. The finite test comes first
// because clamp would let a NaN through.
float FormatSize(float NewHeight) {
  return std::isfinite(NewHeight) ? std::clamp(NewHeight, 1.0f, kMaxFormatSize) : 1.0f;
}

// The installed family a name that is none stands in for.
String StandIn(const String& Family) {
  if (rtl::SameText(Family, u"Helvetica")) return u"Arial";
  if (rtl::SameText(Family, u"serif")) return u"Times New Roman";
  if (rtl::SameText(Family, u"monospace")) return u"Courier New";
  return u"Arial";
}

struct TFamilyChoice {
  String Name;
  rtl::TRefPtr<d2d::TFontCollection> Collection;
  bool Custom = false;
};

// A registered name stands for the faces of its own data; any other name is looked up among the
// installed families.
TFamilyChoice ChooseFamily(const String& Family, d2d::TDWriteFactory& Factory) {
  {
    // The lock covers both the lookup and the fetch of the collection, so the registered fonts
    // can't change in between. It is released before the installed families are searched.
    const std::lock_guard lock(d2dcanvas::TextLock());
    if (TDXCustomFonts* fonts = d2dcanvas::ExistingCustomFonts(); fonts && fonts->HasFont(Family))
      return {Family, fonts->GetFontCollection(Factory), true};
  }
  TFamilyChoice choice{Family, nullptr, false};
  d2d::Check(Factory.GetSystemFontCollection(choice.Collection));
  uint32_t index = 0;
  bool exists = false;
  d2d::Check(choice.Collection->FindFamilyName(Family, index, exists));
  if (!exists) choice.Name = StandIn(Family);
  return choice;
}

// Compares what text widths depend on. The collection counts too, since a registered family may
// bear the name of an installed one.
bool SameFormat(const d2d::TTextFormat& a, const d2d::TTextFormat& b) {
  return a.GetFontFamilyName() == b.GetFontFamilyName() && a.GetFontCollection() == b.GetFontCollection() &&
         a.GetFontWeight() == b.GetFontWeight() && a.GetFontStyle() == b.GetFontStyle() &&
         a.GetFontSize() == b.GetFontSize();
}

}  // namespace

THtFontDX::THtFontDX(const THtCanvasClass* ACanvasClass)
    : THtFont(ACanvasClass), Widths(kHtWidthTableCapacity, true, HtClassFieldOffset(&TWidthRec::s)) {
  CanvasClass = nullptr;
}

float THtFontDX::CachedWidth(const String& Text, const std::function<float()>& Measure) const {
  return HtCachedWidth(Widths, fWidthsLock, Text, 0, Measure);
}

void THtFontDX::SetFont(const String& NewFamily, float NewHeight, THtFontStyles NewStyle, float AScale) {
  THtFont::SetFont(NewFamily, NewHeight, NewStyle, AScale);
  const rtl::TRefPtr<d2d::TDWriteFactory> factory = d2dcanvas::TextFactory();
  const TFamilyChoice family = ChooseFamily(NewFamily, *factory);
  const float size = FormatSize(NewHeight);
  rtl::TRefPtr<d2d::TTextFormat> format;
  d2d::Check(factory->CreateTextFormat(family.Name, family.Collection.Get(),
                                       d2dcanvas::FontWeightOf(NewStyle), SlantOf(NewStyle),
                                       d2d::DWRITE_FONT_STRETCH::NORMAL, size, u"en-us", format));
  d2d::Check(format->SetWordWrapping(d2d::DWRITE_WORD_WRAPPING::NO_WRAP));
  // Cached widths belong to the old format. Setting the same font again keeps them; going from 12
  // to 14 pixels clears them.
  if (!Font || !SameFormat(*Font, *format)) {
    const std::lock_guard lock(fWidthsLock);
    Widths.Clear(kHtWidthTableCapacity);
  }
  Font = format;
  Custom = family.Custom;
  RealName = family.Name;
  // Size is in points at 96 pixels per inch, Height in pixels: 16 pixels give a Size of 12.
  Size = size * 72 / 96;
  Height = size;
  // Reads Font, Size and Height, so it must come after they are set.
  SetMetrics(*factory);
  // A height of 0 was built as size 1, because a format needs a positive size. The zeros go in
  // last, or SetMetrics would overwrite them.
  if (NewHeight == 0) Size = Height = SpaceWidth = Ascent = Descent = 0;
}

// Returns early, leaving the metrics as they were, when the family or a matching face is not found
// or the face gives no em size.
void THtFontDX::SetMetrics(d2d::TDWriteFactory& Factory) {
  const rtl::TRefPtr<d2d::TFontCollection>& collection = Font->GetFontCollection();
  uint32_t index = 0;
  bool exists = false;
  d2d::Check(collection->FindFamilyName(Font->GetFontFamilyName(), index, exists));
  if (!exists) return;
  rtl::TRefPtr<d2d::TFontFamily> family;
  d2d::Check(collection->GetFontFamily(index, family));
  rtl::TRefPtr<d2d::TFont> face;
  if (!d2d::Succeeded(family->GetFirstMatchingFont(Font->GetFontWeight(), d2d::DWRITE_FONT_STRETCH::NORMAL,
                                                   Font->GetFontStyle(), face)))
    return;
  d2d::DWRITE_FONT_METRICS metrics;
  face->GetMetrics(metrics);
  if (metrics.designUnitsPerEm == 0) return;
  const double upem = metrics.designUnitsPerEm;
  // Turns points back into pixels per em: a Size of 12 gives 16.
  const double factor = double(Size) * 96 / 72;
  Fixed = false;
  // Font positions count upwards from the baseline, so the sign is turned. With 2048 units per em,
  // position -200, thickness 100 and 16 pixels: (200 - 50) / 2048 * 16, about 1.17.
  Underline = float((-metrics.underlinePosition - metrics.underlineThickness / 2.0) / upem * factor);
  // Truncated to whole pixels but at least 1, so a thin line stays visible: 100 / 2048 * 16 is
  // 0.78, which becomes 0 and then 1.
  UnderlineHeight = std::max(int32_t(std::trunc(metrics.underlineThickness / upem * factor)), 1);
  Strike = float(metrics.strikethroughPosition / upem * factor);
  Ascent = float(metrics.ascent / upem * Height);
  Descent = float(metrics.descent / upem * Height);
  FaceAscent = Ascent;
  FaceDescent = Descent;
  const gfx::TFontMetrics& faceMetrics = face->Face()->Metrics();
  NormalLineHeight = float(faceMetrics.NormalLineHeightPixels(Height));
  ContentAscent = float(faceMetrics.ContentAscentPixels(Height));
  ContentDescent = float(faceMetrics.ContentDescentPixels(Height));

  rtl::TRefPtr<d2d::TTextLayout> layout;
  d2d::Check(Factory.CreateTextLayout(u"i", *Font, d2dcanvas::kUnboundedExtent, d2dcanvas::kUnboundedExtent,
                                      layout));
  d2d::DWRITE_TEXT_METRICS text;
  d2d::Check(layout->GetMetrics(text));
  d2d::DWRITE_LINE_METRICS line;
  uint32_t lines = 0;
  d2d::Check(layout->GetLineMetrics(&line, 1, lines));
  LineSpacing = layout->Paragraph().LineSpacing;
  LineHeight = line.height + LineSpacing;
  MinCharWidth = text.widthIncludingTrailingWhitespace;
  SpaceWidth = THtCanvasDX::StaticClass().MeasureString(u" ", *this, 1, 1, -1);
}

}  // namespace vexo
