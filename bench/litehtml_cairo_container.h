// A litehtml container that draws: Pango measures and shows text, Cairo fills backgrounds, borders
// and list bullets, clips are Cairo clips. litehtml's drawing handle is the cairo_t the page is
// drawn on; images are skipped. The peer's side of the render and paint benchmarks.
#pragma once

#include <cairo.h>
#include <litehtml.h>
#include <pango/pangocairo.h>

#include <memory>
#include <string>

#include "litehtml_container.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/css/css_default_sheet.h"

// litehtml's context given our default style sheet, so both sides start from the same defaults.
inline void LoadOurDefaultSheet(litehtml::context& Context) {
  // The sheet belongs to the context, and createFromString reads it while it styles a page, so
  // this has to run before a document is made with Context. litehtml takes narrow text here, hence
  // the UTF-8 encoding.
  Context.load_master_stylesheet(vexo::rtl::UTF8Encode(vexo::HtDefaultCSS()).c_str());
}

// A font handle here is a PangoLayout that carries the font's description. text_width and
// draw_text both put their text into that one layout, so it holds only the last text given and
// each call sets its own again. Drawing goes to the handle passed in, while clips go to fCr,
// because the clip callbacks get no handle.
class BenchLitehtmlCairoContainer : public BenchLitehtmlContainer {
 public:
  // Clips go to Cr, which must be the handle litehtml's draw is given; not owned.
  BenchLitehtmlCairoContainer(cairo_t* Cr, int Width, int Height)
      : fCr(Cr),
        fWidth(Width),
        fHeight(Height),
        fContext(pango_font_map_create_context(pango_cairo_font_map_get_default())) {}
  // Layouts still alive keep their own reference to the context, so this only gives up ours.
  ~BenchLitehtmlCairoContainer() { g_object_unref(fContext); }
  // A copy would hold the same fContext and release its one reference twice.
  BenchLitehtmlCairoContainer(const BenchLitehtmlCairoContainer&) = delete;
  BenchLitehtmlCairoContainer& operator=(const BenchLitehtmlCairoContainer&) = delete;

  litehtml::uint_ptr create_font(const litehtml::tchar_t* FaceName, int Size, int Weight,
                                 litehtml::font_style Italic, unsigned int,
                                 litehtml::font_metrics* Metrics) override {
    std::string families(FaceName);
    // Pango takes a comma-separated list of bare names, so the CSS quotes have to go: 'DejaVu
    // Sans', serif becomes DejaVu Sans, serif.
    std::erase_if(families, [](char c) { return c == '\'' || c == '"'; });
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, families.c_str());
    // Size is in pixels. The absolute setter takes device units times PANGO_SCALE (1024), so 16 is
    // passed as 16384; the plain size setter would read points and scale them by the resolution.
    pango_font_description_set_absolute_size(description, Size * PANGO_SCALE);
    // Pango's weights use the CSS numbers, 400 for normal and 700 for bold, so the cast needs no
    // table.
    pango_font_description_set_weight(description, static_cast<PangoWeight>(Weight));
    pango_font_description_set_style(
        description, Italic == litehtml::fontStyleItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    PangoLayout* layout = pango_layout_new(fContext);
    // The layout copies the description, which is why ours can be freed below while the layout
    // lives on.
    pango_layout_set_font_description(layout, description);
    if (Metrics) {
      PangoFontMetrics* metrics = pango_context_get_metrics(fContext, description, nullptr);
      // PANGO_PIXELS rounds Pango units to the nearest pixel: 15000 units give 15.
      Metrics->ascent = PANGO_PIXELS(pango_font_metrics_get_ascent(metrics));
      Metrics->descent = PANGO_PIXELS(pango_font_metrics_get_descent(metrics));
      // Summed from the rounded parts, so ascent and descent fill the height exactly, with no
      // pixel left over.
      Metrics->height = Metrics->ascent + Metrics->descent;
      // An estimate, not read from the font: an ascent of 15 gives 7 in whole-number division.
      Metrics->x_height = Metrics->ascent / 2;
      pango_font_metrics_unref(metrics);
    }
    pango_font_description_free(description);
    // The layout's only reference goes out with the handle; delete_font drops it.
    return reinterpret_cast<litehtml::uint_ptr>(layout);
  }
  void delete_font(litehtml::uint_ptr Font) override { g_object_unref(LayoutOf(Font)); }
  int text_width(const litehtml::tchar_t* Text, litehtml::uint_ptr Font) override {
    PangoLayout* layout = LayoutOf(Font);
    // Length -1 means the text ends at its null byte. This replaces whatever the layout held
    // before.
    pango_layout_set_text(layout, Text, -1);
    int width = 0;
    // This is the logical size, which counts spaces that leave no ink; litehtml places words by
    // it.
    pango_layout_get_pixel_size(layout, &width, nullptr);
    return width;
  }
  void draw_text(litehtml::uint_ptr Hdc, const litehtml::tchar_t* Text, litehtml::uint_ptr Font,
                 litehtml::web_color Color, const litehtml::position& Pos) override {
    cairo_t* cr = CairoOf(Hdc);
    PangoLayout* layout = LayoutOf(Font);
    // The layout may still hold the last text measured or drawn in this font, so the text is set
    // again.
    pango_layout_set_text(layout, Text, -1);
    SetColor(cr, Color);
    // Pango puts the layout's top left corner at the current point, so Pos is used as it is, with
    // no ascent added to reach a baseline.
    cairo_move_to(cr, Pos.x, Pos.y);
    pango_cairo_show_layout(cr, layout);
  }
  void draw_list_marker(litehtml::uint_ptr Hdc, const litehtml::list_marker& Marker) override {
    cairo_t* cr = CairoOf(Hdc);
    SetColor(cr, Marker.color);
    const litehtml::position& p = Marker.pos;
    if (Marker.marker_type == litehtml::list_style_type_square) {
      cairo_rectangle(cr, p.x, p.y, p.width, p.height);
      cairo_fill(cr);
      return;
    }
    // A full turn (2 pi) around the middle of the box. Dividing by 2.0 keeps the half pixel: a
    // marker 5 wide at x 10 has its centre at 12.5 and a radius of 2.5. Only the width sets the
    // radius.
    cairo_arc(cr, p.x + p.width / 2.0, p.y + p.height / 2.0, p.width / 2.0, 0, 6.283185307179586);
    // A circle is outlined; every other type that is not a square ends as a filled disc.
    if (Marker.marker_type == litehtml::list_style_type_circle)
      cairo_stroke(cr);
    else
      cairo_fill(cr);
  }
  void draw_background(litehtml::uint_ptr Hdc, const litehtml::background_paint& Background) override {
    if (Background.color.alpha == 0) return;
    cairo_t* cr = CairoOf(Hdc);
    SetColor(cr, Background.color);
    const litehtml::position& box = Background.clip_box;
    cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    cairo_fill(cr);
  }
  // Each side is a plain filled bar inside Pos, so radii are ignored and dashed or dotted styles
  // come out solid. Left and right are painted last and run the full height, so their colours win
  // at the corners.
  void draw_borders(litehtml::uint_ptr Hdc, const litehtml::borders& Borders, const litehtml::position& Pos,
                    bool) override {
    cairo_t* cr = CairoOf(Hdc);
    FillSide(cr, Borders.top, Pos.x, Pos.y, Pos.width, Borders.top.width);
    // The far sides are set back by their own width: a box at y 10, 100 high, with a bottom border
    // of 2 gets its bar at y 108.
    FillSide(cr, Borders.bottom, Pos.x, Pos.bottom() - Borders.bottom.width, Pos.width, Borders.bottom.width);
    FillSide(cr, Borders.left, Pos.x, Pos.y, Borders.left.width, Pos.height);
    FillSide(cr, Borders.right, Pos.right() - Borders.right.width, Pos.y, Borders.right.width, Pos.height);
  }
  void set_clip(const litehtml::position& Pos, const litehtml::border_radiuses&, bool, bool) override {
    // The save is undone by the restore in del_clip, so the two must be called in pairs. A nested
    // clip can only narrow the one around it, and restoring brings the outer one back. Rounded
    // corners are clipped as a plain rectangle.
    cairo_save(fCr);
    cairo_rectangle(fCr, Pos.x, Pos.y, Pos.width, Pos.height);
    cairo_clip(fCr);
  }
  void del_clip() override { cairo_restore(fCr); }
  void get_client_rect(litehtml::position& Client) const override { Client = {0, 0, fWidth, fHeight}; }
  void get_media_features(litehtml::media_features& Media) const override {
    // The base fills in media type, colour depth and resolution. Its fixed size is then replaced,
    // so width queries see the same size that get_client_rect reports.
    BenchLitehtmlContainer::get_media_features(Media);
    Media.width = Media.device_width = fWidth;
    Media.height = Media.device_height = fHeight;
  }

 private:
  static cairo_t* CairoOf(litehtml::uint_ptr Hdc) { return reinterpret_cast<cairo_t*>(Hdc); }
  static PangoLayout* LayoutOf(litehtml::uint_ptr Font) { return reinterpret_cast<PangoLayout*>(Font); }
  // Turns 0 to 255 channels into Cairo's 0 to 1. The colour stays the source on Cr until the next
  // call, so each drawing method sets its own before it paints.
  static void SetColor(cairo_t* Cr, const litehtml::web_color& Color) {
    cairo_set_source_rgba(Cr, Color.red / 255.0, Color.green / 255.0, Color.blue / 255.0,
                          Color.alpha / 255.0);
  }
  static void FillSide(cairo_t* Cr, const litehtml::border& Side, int X, int Y, int Width, int Height) {
    // A side can carry a width and still be styled none or hidden, so both are checked.
    if (Side.width <= 0 || Side.style == litehtml::border_style_none ||
        Side.style == litehtml::border_style_hidden)
      return;
    SetColor(Cr, Side.color);
    cairo_rectangle(Cr, X, Y, Width, Height);
    cairo_fill(Cr);
  }

  cairo_t* fCr;
  int fWidth;
  int fHeight;
  // Owned: creating the context hands over a reference, while the font map it came from belongs to
  // Pango.
  PangoContext* fContext;
};
