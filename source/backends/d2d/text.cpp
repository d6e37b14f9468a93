// The Direct2D canvas's fonts, measuring and text drawing.
#include <algorithm>
#include <memory>
#include <vector>

#include "backends/d2d/colors.h"
#include "backends/d2d/globals.h"
#include "vexo/backends/d2d/canvas.h"
#include "vexo/backends/d2d/custom_fonts.h"
#include "vexo/backends/d2d/font.h"
#include "vexo/backends/d2d/text_object.h"
#include "vexo/d2d/text_layout.h"
#include "vexo/rtl/scope_exit.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {
namespace {

// A range over the whole layout, counted in UTF-16 units as DirectWrite does.
d2d::DWRITE_TEXT_RANGE WholeText(size_t Length) {
  return {0, uint32_t(Length)};
}

// The width of the text with its trailing blanks, kerning off, as one unbounded line.
float MeasureLayout(const String& Text, const d2d::TTextFormat& Format) {
  rtl::TRefPtr<d2d::TTextLayout> layout;
  d2d::Check(d2dcanvas::TextFactory()->CreateTextLayout(Text, Format, d2dcanvas::kUnboundedExtent,
                                                        d2dcanvas::kUnboundedExtent, layout));
  d2d::Check(layout->SetWordWrapping(d2d::DWRITE_WORD_WRAPPING::NO_WRAP));
  d2d::Check(layout->SetTypography(d2dcanvas::NoKerningTypography().Get(), WholeText(Text.size())));
  d2d::DWRITE_TEXT_METRICS metrics;
  d2d::Check(layout->GetMetrics(metrics));
  return metrics.widthIncludingTrailingWhitespace;
}

// A one-line layout of the text in R's box with kerning off, baseline at the font's ascent; null
// when the box is refused (negative or not finite).
rtl::TRefPtr<d2d::TTextLayout> LineLayout(std::u16string_view Text, const THtFontDX& Font,
                                          const rtl::TRectF& R, bool RTL) {
  rtl::TRefPtr<d2d::TTextLayout> layout;
  // A refused box is an ordinary outcome here and answers null, where MeasureLayout raises on any
  // failure.
  if (!d2d::Succeeded(d2dcanvas::TextFactory()->CreateTextLayout(String(Text), *Font.Font, R.Right - R.Left,
                                                                 R.Bottom - R.Top, layout)))
    return nullptr;
  layout->SetTypography(d2dcanvas::NoKerningTypography().Get(), WholeText(Text.size()));
  if (RTL) layout->SetReadingDirection(d2d::DWRITE_READING_DIRECTION::RIGHT_TO_LEFT);
  layout->SetWordWrapping(d2d::DWRITE_WORD_WRAPPING::NO_WRAP);
  // Uniform spacing puts the baseline Font.Ascent below the layout's top, whatever glyphs the line
  // holds. The drawing methods rely on it when they subtract the ascent from the baseline to get
  // the origin.
  layout->SetLineSpacing(d2d::DWRITE_LINE_SPACING_METHOD::UNIFORM, 0, Font.Ascent);
  return layout;
}

// True for an empty text as well. Only U+0020 counts, so a tab or a no-break space is still laid
// out and drawn.
bool OnlyBlanks(std::u16string_view Text) {
  return std::all_of(Text.begin(), Text.end(), [](char16_t c) { return c == u' '; });
}

// Colour glyphs are drawn in colour.
d2d::D2D1_DRAW_TEXT_OPTIONS TextOptions() {
  return d2dcanvas::SceneGlobals().Windows8 ? d2d::D2D1_DRAW_TEXT_OPTIONS::ENABLE_COLOR_FONT
                                            : d2d::D2D1_DRAW_TEXT_OPTIONS::NONE;
}

}  // namespace

// Class operations

const THtFontClass* THtCanvasDXClass::FontClass() const {
  return &THtFontDX::StaticClass();
}

THtFont* THtCanvasDXClass::GetFont(const String& FontName, int32_t Size, THtFontStyles Style,
                                   float ScaleFactor) const {
  return d2dcanvas::FontCache(*this).GetFont(FontName, Size, Style, ScaleFactor);
}

THtFont* THtCanvasDXClass::GetInternedFont(const TInternedString& FontName, int32_t Size, THtFontStyles Style,
                                           float ScaleFactor) const {
  return d2dcanvas::FontCache(*this).GetInternedFont(FontName, Size, Style, ScaleFactor);
}

bool THtCanvasDXClass::HasFont(const String& FontName) const {
  // The cache may be null, and then no font is known and the answer is false.
  THtFontCache* cache = d2dcanvas::ExistingFontCache();
  return cache && cache->HasFont(FontName);
}

// Appends to List without clearing it, one name per family of the system collection; custom fonts
// are not looked at.
void THtCanvasDXClass::GetFonts(rtl::TStrings& List) const {
  rtl::TRefPtr<d2d::TFontCollection> collection;
  d2d::Check(d2dcanvas::TextFactory()->GetSystemFontCollection(collection));
  for (uint32_t i = 0; i < collection->GetFontFamilyCount(); ++i) {
    rtl::TRefPtr<d2d::TFontFamily> family;
    d2d::Check(collection->GetFontFamily(i, family));
    rtl::TRefPtr<d2d::TLocalizedStrings> names;
    d2d::Check(family->GetFamilyNames(names));
    // The English name is preferred. A family without one is listed under its first name, which is
    // why exists is checked and not just the result code.
    uint32_t index = 0;
    bool exists = false;
    d2d::Check(names->FindLocaleName(u"en-us", index, exists));
    String name;
    d2d::Check(names->GetString(exists ? index : 0, name));
    List.Add(name);
  }
}

void THtCanvasDXClass::RegisterCustomFontData(const String& FontName, rtl::TStream& FontStream) const {
  // Without the back-end the stream is left unread.
  if (!THtCanvasDX::IsDirectXSupported()) return;
  // Held for the whole of AddFontStream, so registrations from several threads go one after the
  // other.
  const std::lock_guard lock(d2dcanvas::TextLock());
  d2dcanvas::CustomFonts().AddFontStream(FontName, FontStream);
}

float THtCanvasDXClass::MeasureString(const String& s, const THtFont& Font, float /*Scale*/,
                                      int32_t AFirstChar, int32_t ALength) const {
  if (!THtCanvasDX::IsDirectXSupported() || ALength == 0) return 0;
  const std::u16string_view range = HtTextRange(s, AFirstChar, ALength);
  // A cast to a reference: a font of another back-end raises std::bad_cast instead of being
  // measured wrongly.
  const auto& font = dynamic_cast<const THtFontDX&>(Font);
  if (range.empty() || !font.Font) return 0;
  // Runs are mostly whole strings without a carriage return: those are looked up without a copy.
  String copy;
  const bool asGiven = range.size() == s.size() && range.find(u'\r') == std::u16string_view::npos;
  // A part of the string needs a copy of its own, and a carriage return is measured as a blank:
  // "a\rb" is looked up as "a b".
  if (!asGiven) {
    copy.assign(range);
    std::replace(copy.begin(), copy.end(), u'\r', u' ');
  }
  const String& text = asGiven ? s : copy;
  // MeasureLayout goes in as a callback, which leaves it to the cache whether a layout has to be
  // made.
  return font.CachedWidth(text, [&] { return MeasureLayout(text, *font.Font); });
}

// Text

void THtCanvasDX::DrawString(const String& s, const rtl::TRectF& R, THtFont& Font, int32_t AFirstChar,
                             int32_t ALength, bool RTL, bool /*Ellipsis*/) {
  const auto& font = dynamic_cast<const THtFontDX&>(Font);
  const std::u16string_view text = HtTextRange(s, AFirstChar, ALength);
  if (!FContext || !FSolidBrush || !font.Font || text.empty()) return;
  FSolidBrush->SetColor(d2dcanvas::ColorValue(Font.Color));
  if (Font.Opacity != 1) FSolidBrush->SetOpacity(Font.Opacity);
  // The brush is shared by the canvas's drawing, so its opacity goes back to 1 on every way out,
  // the early return below included.
  const rtl::TScopeExit fullOpacity([this] { FSolidBrush->SetOpacity(1); });
  // The baseline is rounded to a whole pixel and the origin worked back from it. R.Top 10.3 with
  // ascent 12 gives 22.3, so the baseline is 22 and the layout is drawn at 10.
  const auto baseline = float(rtl::SaturatedRound(R.Top + Font.Ascent));
  // Blanks leave no ink, so they skip the layout, but an underline below them is still drawn.
  if (!OnlyBlanks(text)) {
    const rtl::TRefPtr<d2d::TTextLayout> layout = LineLayout(text, font, R, RTL);
    if (!layout) return;
    if (Font.Style.Contains(hfsStrikeOut)) layout->SetStrikethrough(true, WholeText(text.size()));
    FContext->DrawTextLayout({R.Left - 0.5f, baseline - Font.Ascent}, *layout, *FSolidBrush, TextOptions());
  }
  if (Font.Style.Contains(hfsUnderline)) {
    FSolidBrush->SetColor(d2dcanvas::ColorValue(Font.TextDecorationColor));
    // The half pixel centres a pen of height 1 on one row: a rounded 23 becomes 23.5 and covers 23
    // to 24.
    const float y = float(rtl::SaturatedRound(baseline + font.Underline)) + 0.5f;
    FContext->DrawLine({R.Left, y}, {R.Right, y}, *FSolidBrush, float(font.UnderlineHeight));
  }
}

std::unique_ptr<THtTextObject> THtCanvasDX::CreateTextObject(const String& s, const THtFont& Font,
                                                             const rtl::TRectF& R, int32_t AFirstChar,
                                                             int32_t ALength, bool RTL, bool /*Ellipsis*/) {
  auto object = std::make_unique<THtTextObjectDX>(this);
  const auto& font = dynamic_cast<const THtFontDX&>(Font);
  // A font without a format, or a refused box, leaves Layout null. The object is returned all the
  // same, and its setters and DrawTextObject then do nothing.
  if (font.Font) object->Layout = LineLayout(HtTextRange(s, AFirstChar, ALength), font, R, RTL);
  return object;
}

// R only places the text; the layout keeps the width and height it was given in CreateTextObject.
// Underlines are drawn first and the text over them.
void THtCanvasDX::DrawTextObject(const THtTextObject& TextObject, const rtl::TRectF& R, const THtFont& Font) {
  const auto* object = dynamic_cast<const THtTextObjectDX*>(&TextObject);
  // The negated comparison also turns away an opacity that is NaN.
  if (!FContext || !FSolidBrush || !(Font.Opacity > 0) || !object || !object->Layout) return;
  const auto& font = dynamic_cast<const THtFontDX&>(Font);
  d2d::TTextLayout& layout = *object->Layout;
  if (Font.Opacity != 1) FSolidBrush->SetOpacity(Font.Opacity);
  const rtl::TScopeExit fullOpacity([this] { FSolidBrush->SetOpacity(1); });
  const auto baseline = float(rtl::SaturatedRound(R.Top + Font.Ascent));
  // A pen of odd width is centred on a half pixel to cover whole rows.
  const float y =
      float(rtl::SaturatedRound(baseline + font.Underline)) + (font.UnderlineHeight % 2 ? 0.5f : 0);
  for (const THtTextObjectDX::TUnderline& underline : object->Underlines) {
    uint32_t count = 0;
    // Stored starts count from 1 and the layout from 0, so ustart 3 becomes 2. Negative values are
    // raised to 0 before the unsigned cast, which would make them huge.
    const uint32_t start = uint32_t(std::max(underline.ustart - 1, 0));
    const uint32_t length = uint32_t(std::max(underline.ulength, 0));
    // Asked without a buffer, DirectWrite reports failure but fills in the number of boxes, so the
    // result is ignored here and checked on the second call.
    layout.HitTestTextRange(start, length, R.Left, R.Top, nullptr, 0, count);
    if (count == 0) continue;
    std::vector<d2d::DWRITE_HIT_TEST_METRICS> boxes(count);
    if (!d2d::Succeeded(layout.HitTestTextRange(start, length, R.Left, R.Top, boxes.data(), count, count)))
      continue;
    FSolidBrush->SetColor(d2dcanvas::ColorValue(underline.ucolor));
    FContext->DrawLine({boxes[0].left, y}, {boxes[0].left + boxes[0].width, y}, *FSolidBrush,
                       float(font.UnderlineHeight));
  }
  // The underlines have left their own colours in the brush, so the text colour must be set after
  // them. Ranges coloured through SetColor keep their own brush.
  FSolidBrush->SetColor(d2dcanvas::ColorValue(Font.Color));
  FContext->DrawTextLayout({R.Left - 0.5f, baseline - Font.Ascent}, layout, *FSolidBrush, TextOptions());
}

}  // namespace vexo
