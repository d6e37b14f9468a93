/*
 * Measures text at scale 1 whatever scale the caller passes, and draws it with the font set to
 * scale 1 as well, so that widths and glyphs belong to the same unscaled font. Drawing prepares
 * the text first, then scales the font, draws the text and finally adds the underline.
 */
#include "vexo/backends/gdi/canvas_gdiv.h"

#include "backends/gdi/support.h"
#include "vexo/backends/gdi/font.h"
#include "vexo/backends/gdi/print_canvas.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtCanvasGDIV, THtCanvasGDI, THtCanvasGDIVClass)

const THtCanvasClass* THtCanvasGDIVClass::PrintCanvasClass() const {
  return &THtMetaCanvasGDIV::StaticClass();
}

float THtCanvasGDIVClass::MeasureString(const String& s, const THtFont& Font, float, int32_t AFirstChar,
                                        int32_t ALength) const {
  return THtCanvasGDIClass::MeasureString(s, Font, 1, AFirstChar, ALength);
}

void THtCanvasGDIV::DrawString(const String& s, const rtl::TRectF& R, THtFont& Font, int32_t AFirstChar,
                               int32_t ALength, bool RTL, bool Ellipsis) {
  auto* font = dynamic_cast<THtFontGDI*>(&Font);
  if (!font) return;
  const std::optional<std::u16string_view> text = PrepareText(s, *font, AFirstChar, ALength);
  // Without prepared text there is no underline either.
  if (!text) return;
  font->ScaleTo(1);
  DrawTextIn(*font, *text, gdicanvas::RoundedRect(R), RTL, Ellipsis);
  DrawUnderline(Font, R);
}

}  // namespace vexo
