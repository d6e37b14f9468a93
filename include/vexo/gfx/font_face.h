// One font face (a file and face index, or font data in memory) with its metrics.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vexo/gfx/export.h"
#include "vexo/rtl/syncobjs.h"
#include "vexo/rtl/types.h"

struct FT_FaceRec_;
struct hb_font_t;
struct _cairo_font_face;

namespace vexo::gfx {

// Design metrics in font units (y up, so descents and the underline position below the baseline
// are reported as the tables store them):
//   CellAscent  = OS/2 usWinAscent, or hhea ascender without an OS/2 table
//   CellDescent = OS/2 usWinDescent, or -hhea descender without an OS/2 table
//   LineSpacing = max(usWinAscent + usWinDescent, hhea ascender - hhea descender + hhea lineGap)
//   Underline   = post underlinePosition and underlineThickness
//   Strikeout   = OS/2 yStrikeoutPosition and yStrikeoutSize
//   Ascender, Descender, LineGap = the face's ascender, its descender (positive) and the gap its
//                 height leaves below them, as FreeType reads them (hhea, or OS/2's typographic
//                 values when the font asks for them); text layout in browsers spaces lines by these
// A bitmap font without these tables reports its first strike's pixel metrics with one unit per
// pixel.
struct TFontMetrics {
  int32_t UnitsPerEm = 0;
  int32_t CellAscent = 0;
  int32_t CellDescent = 0;
  int32_t LineSpacing = 0;
  int32_t UnderlinePosition = 0;
  int32_t UnderlineThickness = 0;
  int32_t StrikeoutPosition = 0;
  int32_t StrikeoutThickness = 0;
  int32_t Ascender = 0;
  int32_t Descender = 0;
  int32_t LineGap = 0;
  bool FixedPitch = false;  // every glyph has one advance (FreeType's fixed-width flag)
  bool Scalable = false;    // outlines rather than bitmaps only
  bool IsSfnt = false;      // TrueType or CFF-flavoured OpenType: what the platform calls "TrueType"

  // Font height in pixels: LineSpacing x emPixels / UnitsPerEm; the cell parts likewise.
  double HeightPixels(double emPixels) const { return Scale(LineSpacing, emPixels); }
  double AscentPixels(double emPixels) const { return Scale(CellAscent, emPixels); }
  double DescentPixels(double emPixels) const { return Scale(CellDescent, emPixels); }
  // The ascender and the descender rounded to whole pixels: the extents of an inline box's content
  // area above and below its baseline.
  double ContentAscentPixels(double emPixels) const { return std::round(Scale(Ascender, emPixels)); }
  double ContentDescentPixels(double emPixels) const { return std::round(Scale(Descender, emPixels)); }
  // The height of a line at line-height "normal": ascender, descender and gap, each rounded to
  // whole pixels, added.
  double NormalLineHeightPixels(double emPixels) const {
    return ContentAscentPixels(emPixels) + ContentDescentPixels(emPixels) +
           std::round(Scale(LineGap, emPixels));
  }
  double Scale(int32_t units, double emPixels) const {
    return UnitsPerEm ? units * emPixels / UnitsPerEm : 0;
  }
};

// One glyph's coverage as FreeType draws it, one byte a pixel: its top-left pixel lies `Left`
// pixels right of the pen's whole pixel and `Top` pixels above the baseline.
struct TGlyphCoverage {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<uint8_t> Alpha;
};

// How a glyph is drawn: the pen's fraction of a pixel (0 <= PenShift < 1), light vertical grid
// fitting, and the synthetic slant.
struct TGlyphDrawing {
  double PenShift = 0;
  bool Hinted = false;
  bool Slanted = false;
};

// FreeType faces, HarfBuzz fonts on them and the fontconfig configuration are not safe for
// concurrent use: every call of this layer that touches them holds this re-entrant lock, and so must
// a caller that uses HarfBuzzFontAt directly.
VEXO_GFX_API rtl::TCriticalSection& FontLock();

// A FreeType face. Faces are shared (the match cache, private collections and glyph runs hold them)
// and never change after loading; every use of the underlying FreeType and HarfBuzz objects holds
// the layer's font lock.
class VEXO_GFX_API TFontFace {
 public:
  // Null when the file or data holds no font face at `index`.
  static std::shared_ptr<TFontFace> FromFile(const std::string& path, int32_t index);
  static std::shared_ptr<TFontFace> FromMemory(std::shared_ptr<const rtl::TBytes> data, int32_t index);
  ~TFontFace();
  TFontFace(const TFontFace&) = delete;
  TFontFace& operator=(const TFontFace&) = delete;

  const TFontMetrics& Metrics() const { return fMetrics; }
  // The family name as fontconfig reports it (the English name, else the first).
  const String& Family() const { return fFamily; }
  bool Bold() const { return fBold; }
  bool Italic() const { return fItalic; }
  int32_t FaceCount() const { return fFaceCount; }  // faces in the file or data this face came from

  // Whether the face maps the code point to a glyph.
  bool HasGlyph(char32_t codePoint) const;

  // A Cairo font face over its own FreeType face (Cairo locks that one itself). Owned by the face;
  // reference it to keep it beyond the face's life.
  _cairo_font_face* CairoFontFace() const;

  // Under FontLock(): the HarfBuzz font with the FreeType face set to emPixels
  // (the nearest strike for a bitmap font), hinted, positions in 26.6 pixels.
  hb_font_t* HarfBuzzFontAt(double emPixels) const;
  // The HarfBuzz font at the design size (positions in font units, exact at any size), for layouts
  // that place glyphs at fractional positions; safe from any thread.
  hb_font_t* DesignUnitsFont() const { return fDesignFont; }

  // Whether glyphs are outlines that RenderGlyph draws (not bitmaps, not colour glyphs).
  bool DrawsOutlines() const;
  // Under FontLock(): the glyph's coverage at emPixels; false when the face cannot draw it.
  bool RenderGlyph(uint32_t glyph, double emPixels, const TGlyphDrawing& drawing, TGlyphCoverage& out) const;

 private:
  TFontFace() = default;
  static std::shared_ptr<TFontFace> Load(FT_FaceRec_* face, std::string path,
                                         std::shared_ptr<const rtl::TBytes> data, int32_t index);
  FT_FaceRec_* OpenSibling() const;
  void SetSize(double emPixels) const;

  FT_FaceRec_* fFace = nullptr;
  hb_font_t* fHbFont = nullptr;
  hb_font_t* fDesignFont = nullptr;
  mutable _cairo_font_face* fCairoFace = nullptr;
  std::string fPath;
  std::shared_ptr<const rtl::TBytes> fData;  // kept alive while FreeType reads from it
  int32_t fIndex = 0;
  int32_t fFaceCount = 0;
  mutable double fSizedEm = 0;  // the size the FreeType face is set to
  TFontMetrics fMetrics;
  String fFamily;
  bool fBold = false;
  bool fItalic = false;
};

}  // namespace vexo::gfx
