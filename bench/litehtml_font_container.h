// A litehtml container that measures text through our default canvas class, so that litehtml's
// layout pays for the same fonts and measuring as ours.
#pragma once

#include <litehtml.h>

#include <memory>

#include "litehtml_container.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/font.h"

// Gives litehtml fonts from a canvas class and measures its words with that same class.
// create_font hands out the THtFont pointer itself as litehtml's font handle, and text_width casts
// it back. delete_font stays the base's empty one, so nothing here frees a font. The canvas class
// is held by reference and has to outlive the container and the documents made with it. Drawing is
// left to the base, which draws nothing.
class BenchLitehtmlFontContainer : public BenchLitehtmlContainer {
 public:
  // Canvas is the document's canvas class; not owned.
  explicit BenchLitehtmlFontContainer(const vexo::THtCanvasClass& Canvas) : fCanvas(Canvas) {}

  litehtml::uint_ptr create_font(const litehtml::tchar_t* FaceName, int Size, int Weight,
                                 litehtml::font_style Italic, unsigned int,
                                 litehtml::font_metrics* Metrics) override {
    vexo::THtFontStyles style;
    // The numeric weight is reduced to a single bold flag: 500 stays regular, 600 and 700 are both
    // bold.
    if (Weight >= 600) style.Include(vexo::hfsBold);
    if (Italic == litehtml::fontStyleItalic) style.Include(vexo::hfsItalic);
    vexo::THtFont* font = fCanvas.GetFont(vexo::rtl::UTF8Decode(FaceName), Size, style, 1);
    // Without a font, Metrics is left untouched and the handle is 0, which text_width answers with
    // width 0.
    if (font && Metrics) {
      // The casts cut fractions off, so an ascent of 14.8 becomes 14. The height comes from the
      // font's own line height, not from ascent plus descent.
      Metrics->ascent = static_cast<int>(font->Ascent);
      Metrics->descent = static_cast<int>(font->Descent);
      Metrics->height = static_cast<int>(font->LineHeight);
      Metrics->x_height = static_cast<int>(font->Ascent / 2);
    }
    return reinterpret_cast<litehtml::uint_ptr>(font);
  }
  int text_width(const litehtml::tchar_t* Text, litehtml::uint_ptr Font) override {
    const auto* font = reinterpret_cast<const vexo::THtFont*>(Font);
    if (!font) return 0;
    const vexo::String text = vexo::rtl::UTF8Decode(Text);
    // The length is that of the decoded string; the byte count of Text would be too large for
    // anything beyond ASCII. The width is cut to whole pixels, as litehtml works in integers.
    return static_cast<int>(fCanvas.MeasureString(text, *font, 1, 1, static_cast<int32_t>(text.size())));
  }
  void get_client_rect(litehtml::position& Client) const override { Client = {0, 0, 800, 600}; }

 private:
  const vexo::THtCanvasClass& fCanvas;
};
