// Text of the GDI canvas: one line drawn and measured with a font made at the size it is seen.
#include <cmath>
#include <cstdlib>
#include <memory>

#include "backends/gdi/selected_font.h"
#include "backends/gdi/support.h"
#include "vexo/backends/gdi/canvas.h"
#include "vexo/backends/gdi/font.h"
#include "vexo/backends/gdi/globals.h"
#include "vexo/core/base/colors.h"
#include "vexo/gdi/shapes.h"
#include "vexo/gdi/text.h"
#include "vexo/rtl/scope_exit.h"

namespace vexo {

using gdicanvas::Check;
using gdicanvas::Round;

namespace {

// Below this scale a measured extent means nothing.
constexpr float kMinMeasureScale = 0.01f;

// The font's logical font at Scale x its height; the font itself when it is already there.
std::shared_ptr<const gdi::TFont> FontAtScale(const THtFontGDI& Font, float Scale) {
  const int32_t height = Round(double{Scale} * Font.Height);
  // The stored height is negative, so its absolute value is compared; a match reuses the font at
  // hand instead of creating one.
  if (Font.GDIFont() && std::abs(Font.LogFont().Height) == height) return Font.GDIFont();
  // Works on a copy, so the font object keeps its own height. A negative height asks GDI for the
  // character height rather than that of the cell.
  gdi::TLogFont logFont = Font.LogFont();
  logFont.Height = -height;
  return gdi::CreateFontIndirect(logFont);
}

}  // namespace

// Measuring does not bring the font to Scale: other threads may measure with it at once.
float THtCanvasGDIClass::MeasureString(const String& s, const THtFont& Font, float Scale, int32_t AFirstChar,
                                       int32_t ALength) const {
  const std::u16string_view range = HtTextRange(s, AFirstChar, ALength);
  const auto* font = dynamic_cast<const THtFontGDI*>(&Font);
  if (range.empty() || !font) return 0;
  const String text(range);
  return font->CachedWidth(text, Scale, [&] {
    if (Scale < kMinMeasureScale) return 0.0f;
    const gdicanvas::TSelectedFont selected(gdicanvas::MemoryDC(), FontAtScale(*font, Scale));
    gdi::TSize extent;
    // If GDI cannot measure, each UTF-16 unit counts as one space: 5 units with a SpaceWidth of 4
    // give 20.
    if (!gdi::GetTextExtentPoint32(selected.DC(), text, extent))
      return static_cast<float>(text.size()) * Font.SpaceWidth;
    // Back to unscaled units: 150 pixels at scale 1.5 are 100.
    return static_cast<float>(extent.cx) / Scale;
  });
}

// Chooses the font size by scale and transform. At scale 1, and under rotation or skew, the font
// is used unscaled with the world transform left in place; otherwise it is made at the scaled size
// and drawn with the transform reset, so its glyphs are not stretched.
void THtCanvasGDI::DrawString(const String& s, const rtl::TRectF& R, THtFont& Font, int32_t AFirstChar,
                              int32_t ALength, bool RTL, bool Ellipsis) {
  auto* font = dynamic_cast<THtFontGDI*>(&Font);
  if (!font) return;
  // PrepareText also tests Canvas, so it must come before the call to GetWorldTransform.
  const std::optional<std::u16string_view> text = PrepareText(s, *font, AFirstChar, ALength);
  if (!text) return;
  rtl::TRect r = gdicanvas::RoundedRect(R);
  const gdi::TXForm m = Canvas->GetWorldTransform();
  if (FScale == 1) {
    font->ScaleTo(1);
    DrawTextIn(*font, *text, r, RTL, Ellipsis);
  } else if (m.eM12 != 0 || m.eM21 != 0) {
    // The font stays unscaled here while the box is widened by FScale and rounded up: a width of
    // 100 at 1.25 becomes 125.
    r.Right = r.Left + static_cast<int32_t>(std::ceil((r.Right - r.Left) * double{FScale}));
    font->ScaleTo(1);
    DrawTextIn(*font, *text, r, RTL, Ellipsis);
  } else {
    font->ScaleTo(FScale);
    // The guard brings the state back at the end of this branch, before DrawUnderline runs.
    SaveState();
    const rtl::TScopeExit restore([this] { RestoreState(); });
    ResetTransform();
    // With the transform reset, the corners are mapped to device pixels by hand. eM12 and eM21 are
    // 0 in this branch, so Left 10 with eM11 1.5 and eDx 4 lands on 19.
    const rtl::TRect device{Round(R.Left * m.eM11 + R.Top * m.eM21 + m.eDx),
                            Round(R.Left * m.eM12 + R.Top * m.eM22 + m.eDy),
                            Round(R.Right * m.eM11 + R.Top * m.eM21 + m.eDx),
                            Round(R.Right * m.eM12 + R.Bottom * m.eM22 + m.eDy)};
    DrawTextIn(*font, *text, device, RTL, Ellipsis);
  }
  // Takes R in untransformed coordinates, so it depends on the transform being in force again.
  DrawUnderline(Font, R);
}

// Returns no value when there is nothing to see, and otherwise leaves brush, background mode and
// text colour set for DrawTextIn. The view owns no characters, so the text behind it must stay
// alive while it is used.
std::optional<std::u16string_view> THtCanvasGDI::PrepareText(const String& s, const THtFontGDI& Font,
                                                             int32_t AFirstChar, int32_t ALength) {
  if (!Canvas || !gdicanvas::Visible(Font.Color) || Font.Opacity == 0 || ALength == 0) return std::nullopt;
  const std::u16string_view text = HtTextRange(s, AFirstChar, ALength);
  if (text.empty()) return std::nullopt;
  Canvas->SelectBrush(gdi::TBrush::Clear());
  // Otherwise GDI would paint a background box behind the glyphs.
  Canvas->SetBkMode(gdi::TBackgroundMode::Transparent);
  Canvas->SetTextColor(Color2Win(Font.Color));
  return text;
}

void THtCanvasGDI::DrawTextIn(const THtFontGDI& Font, std::u16string_view Text, const rtl::TRect& r, bool RTL,
                              bool Ellipsis) {
  // NoPrefix keeps an ampersand as a character, where DrawText would otherwise take it as a mark
  // to underline the next letter. NoClip lets text run past r.
  gdi::TDrawTextFlags flags{gdi::TDrawTextFlag::SingleLine, gdi::TDrawTextFlag::NoClip,
                            gdi::TDrawTextFlag::NoPrefix};
  if (RTL) flags.Include(gdi::TDrawTextFlag::RtlReading);
  if (Ellipsis) flags.Include(gdi::TDrawTextFlag::EndEllipsis);
  const gdicanvas::TSelectedFont selected(*Canvas, Font.GDIFont());
  gdi::DrawText(*Canvas, Text, r, flags);
}

void THtCanvasGDI::DrawUnderline(const THtFont& Font, const rtl::TRectF& R) {
  // SetFont keeps the underline out of the GDI font, so the line is drawn here in its own colour.
  if (!Font.Style.Contains(hfsUnderline)) return;
  Canvas->SelectPen(gdi::TPen(gdi::TPenStyle::Solid, 1, Color2Win(Font.TextDecorationColor)));
  // The last pixel row of the text: Top 10, Ascent 12 and Descent 3 give 24.
  const int32_t y = Round(R.Top + Font.Ascent + Font.Descent) - 1;
  Canvas->MoveToEx(Round(R.Left), y);
  Check(gdi::LineTo(*Canvas, Round(R.Right), y));
}

}  // namespace vexo
