/*
 * Opens a font from a file or from memory and wraps it as one FreeType face with its metrics, its
 * family name and two HarfBuzz fonts. The factories take the font lock, open the face and hand it
 * to Load, which fills in the rest. The FreeType face carries a current size, so sizing, shaping
 * at a size and rendering share mutable state; those methods take no lock, and their caller must
 * hold it. Cairo gets a second FreeType face, opened on first demand. The lock has to be
 * re-entrant: FallbackFace, for one, holds it while calling HasGlyph.
 */
#include "vexo/gfx/font_face.h"

#include <cairo-ft.h>
#include <hb-ft.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "font_library.h"
#include "vexo/rtl/unicode.h"
#include FT_OUTLINE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H

namespace vexo::gfx {
namespace {

TFontMetrics SfntMetrics(FT_Face face) {
  TFontMetrics m;
  m.UnitsPerEm = face->units_per_EM;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
  const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST));
  const int32_t hheaAscent = hhea ? hhea->Ascender : face->ascender;
  const int32_t hheaDescent = hhea ? hhea->Descender : face->descender;
  const int32_t hheaGap = hhea ? hhea->Line_Gap : 0;
  // FreeType marks an absent OS/2 table with version 0xFFFF, so a non-null pointer alone does not
  // prove there is one.
  const bool hasOs2 = os2 && os2->version != 0xFFFF;
  m.CellAscent = hasOs2 ? os2->usWinAscent : hheaAscent;
  // usWinDescent counts downwards as a positive number while the hhea descender is negative below
  // the baseline, hence the sign change.
  m.CellDescent = hasOs2 ? os2->usWinDescent : -hheaDescent;
  // The larger of the two heights wins: ascent 1854, descent 434 and gap 67 in both tables give
  // max(2288, 2355) = 2355.
  m.LineSpacing = std::max(m.CellAscent + m.CellDescent, hheaAscent - hheaDescent + hheaGap);
  m.UnderlinePosition = post ? post->underlinePosition : -m.UnitsPerEm / 10;
  m.UnderlineThickness = post ? post->underlineThickness : std::max(m.UnitsPerEm / 20, 1);
  m.StrikeoutPosition = hasOs2 ? os2->yStrikeoutPosition : m.UnitsPerEm / 4;
  m.StrikeoutThickness = hasOs2 ? os2->yStrikeoutSize : m.UnderlineThickness;
  m.Ascender = face->ascender;
  m.Descender = -face->descender;
  // Clamped at zero because a font may declare a height smaller than its ascender and descender
  // together.
  m.LineGap = std::max(face->height - (face->ascender - face->descender), 0);
  return m;
}

// Fonts of bitmaps only: the first strike, one unit per pixel.
TFontMetrics StrikeMetrics(FT_Face face) {
  TFontMetrics m;
  if (face->num_fixed_sizes > 0) FT_Select_Size(face, 0);
  const FT_Size_Metrics& px = face->size->metrics;
  m.UnitsPerEm = std::max<int32_t>(px.y_ppem, 1);
  m.CellAscent = int32_t(px.ascender >> 6);
  // FreeType's pixel metrics are in 1/64 pixel. The minus applies before the shift, so a descender
  // of -200 becomes 200 >> 6 = 3.
  m.CellDescent = int32_t(-px.descender >> 6);
  m.LineSpacing = std::max<int32_t>(m.CellAscent + m.CellDescent, int32_t(px.height >> 6));
  m.UnderlinePosition = -std::max(m.CellDescent / 2, 1);
  m.UnderlineThickness = 1;
  m.StrikeoutPosition = m.CellAscent / 3;
  m.StrikeoutThickness = 1;
  m.Ascender = m.CellAscent;
  m.Descender = m.CellDescent;
  // Cannot be negative, since LineSpacing is at least the sum of ascent and descent.
  m.LineGap = m.LineSpacing - m.CellAscent - m.CellDescent;
  return m;
}

bool IsAsciiSpace(unsigned char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// Whether a style name of the face, from FreeType or the name table, may start with white space.
// One-byte names are read as they are and UTF-16 ones by their first character.
bool StyleNameMayLeadWithSpace(FT_Face face) {
  if (face->style_name && IsAsciiSpace(static_cast<unsigned char>(face->style_name[0]))) return true;
  const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
  for (FT_UInt i = 0; i < count; ++i) {
    FT_SfntName name{};
    if (FT_Get_Sfnt_Name(face, i, &name) != 0) continue;
    if (name.name_id != TT_NAME_ID_FONT_SUBFAMILY && name.name_id != TT_NAME_ID_TYPOGRAPHIC_SUBFAMILY &&
        name.name_id != TT_NAME_ID_WWS_SUBFAMILY)
      continue;
    // A leading zero byte marks a UTF-16 big-endian name, whose character is in the second byte:
    // 00 20 is read as a space. The length tests keep empty names from being read.
    const FT_UInt first = name.string_len >= 2 && name.string[0] == 0 ? 1 : 0;
    if (name.string_len > first && IsAsciiSpace(name.string[first])) return true;
  }
  return false;
}

// The family as fontconfig names it, so that added faces match the system's names. fontconfig
// strips a style name's leading white space with an overlapping memcpy (undefined behaviour that
// also garbles the style) when it composes the full name of a face without one: such faces, which
// only malformed fonts have, keep FreeType's family name.
String FontConfigFamily(FT_Face face, const std::string& path, int32_t index) {
  // An empty result makes Load fall back to FreeType's family name.
  if (StyleNameMayLeadWithSpace(face)) return {};
  FcPattern* pattern =
      FcFreeTypeQueryFace(face, reinterpret_cast<const FcChar8*>(path.c_str()), unsigned(index), nullptr);
  if (!pattern) return {};
  String family = detail::FamilyOfPattern(pattern);
  FcPatternDestroy(pattern);
  return family;
}

// Cairo calls this when the last reference to its font face goes. That can happen inside
// ~TFontFace, which already holds the lock.
void DoneCairoFreeTypeFace(void* face) {
  std::lock_guard guard(FontLock());
  FT_Done_Face(static_cast<FT_Face>(face));
}

// Only its address matters, as the key of the user data.
const cairo_user_data_key_t kCairoFreeTypeFaceKey{};

}  // namespace

std::shared_ptr<TFontFace> TFontFace::FromFile(const std::string& path, int32_t index) {
  std::lock_guard guard(FontLock());
  FT_Face face = nullptr;
  if (FT_New_Face(detail::FreeTypeLibrary(), path.c_str(), index, &face) != 0) return nullptr;
  return Load(face, path, nullptr, index);
}

std::shared_ptr<TFontFace> TFontFace::FromMemory(std::shared_ptr<const rtl::TBytes> data, int32_t index) {
  if (!data || data->empty()) return nullptr;
  std::lock_guard guard(FontLock());
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(detail::FreeTypeLibrary(), data->data(), FT_Long(data->size()), index, &face) != 0)
    return nullptr;
  return Load(face, {}, std::move(data), index);
}

// Takes ownership of `face`; the caller holds the font lock. `data` is null for a face from a
// file, and that choice later decides how the bytes are reopened.
std::shared_ptr<TFontFace> TFontFace::Load(FT_Face face, std::string path,
                                           std::shared_ptr<const rtl::TBytes> data, int32_t index) {
  std::shared_ptr<TFontFace> result(new TFontFace());
  result->fFace = face;
  result->fPath = std::move(path);
  // FreeType and the HarfBuzz blob below read these bytes in place, so they must live as long as
  // the faces do.
  result->fData = std::move(data);
  result->fIndex = index;
  result->fFaceCount = int32_t(face->num_faces);
  result->fMetrics = FT_IS_SFNT(face) ? SfntMetrics(face) : StrikeMetrics(face);
  result->fMetrics.FixedPitch = FT_IS_FIXED_WIDTH(face);
  result->fMetrics.Scalable = FT_IS_SCALABLE(face);
  result->fMetrics.IsSfnt = FT_IS_SFNT(face);
  result->fBold = face->style_flags & FT_STYLE_FLAG_BOLD;
  result->fItalic = face->style_flags & FT_STYLE_FLAG_ITALIC;
  result->fFamily = FontConfigFamily(face, result->fPath, index);
  if (result->fFamily.empty() && face->family_name) result->fFamily = rtl::UTF8Decode(face->family_name);
  // HarfBuzz takes its own reference to the face, so the destructor has to release both the font
  // and the face.
  result->fHbFont = hb_ft_font_create_referenced(face);
  hb_ft_font_set_load_flags(result->fHbFont, FT_LOAD_NO_HINTING);  // unhinted: fractional advances
  // HarfBuzz's own OpenType functions at the default scale of one unit per font unit, on a face
  // of its own reading the same bytes (not through FreeType); immutable, so threads shape with it
  // at once.
  hb_blob_t* blob = result->fData ? hb_blob_create(reinterpret_cast<const char*>(result->fData->data()),
                                                   unsigned(result->fData->size()), HB_MEMORY_MODE_READONLY,
                                                   nullptr, nullptr)
                                  : hb_blob_create_from_file(result->fPath.c_str());
  hb_face_t* designFace = hb_face_create(blob, unsigned(index));
  hb_blob_destroy(blob);
  result->fDesignFont = hb_font_create(designFace);
  hb_face_destroy(designFace);
  hb_font_make_immutable(result->fDesignFont);
  return result;
}

TFontFace::~TFontFace() {
  std::lock_guard guard(FontLock());
  if (fCairoFace) cairo_font_face_destroy(fCairoFace);
  hb_font_destroy(fDesignFont);
  hb_font_destroy(fHbFont);
  FT_Done_Face(fFace);
}

bool TFontFace::HasGlyph(char32_t codePoint) const {
  std::lock_guard guard(FontLock());
  return FT_Get_Char_Index(fFace, codePoint) != 0;
}

// Does nothing when the size is unchanged. fSizedEm records the size asked for, not that of the
// strike chosen.
void TFontFace::SetSize(double emPixels) const {
  if (emPixels == fSizedEm) return;
  if (FT_IS_SCALABLE(fFace)) {
    // At 72 dots per inch a point is a pixel, and sizes are in 1/64: 12.3 gives 787.2 + 0.5, cut
    // to 787.
    FT_Set_Char_Size(fFace, 0, FT_F26Dot6(emPixels * 64 + 0.5), 72, 72);
  } else if (fFace->num_fixed_sizes > 0) {
    // The nearest strike wins and a tie keeps the earlier one: with strikes of 12 and 16, a
    // request for 14 selects 12.
    int best = 0;
    for (int i = 1; i < fFace->num_fixed_sizes; ++i)
      if (std::abs(fFace->available_sizes[i].y_ppem / 64.0 - emPixels) <
          std::abs(fFace->available_sizes[best].y_ppem / 64.0 - emPixels))
        best = i;
    FT_Select_Size(fFace, best);
  }
  // HarfBuzz keeps a scale taken from the face and must be told that it changed, or advances would
  // stay at the old size.
  hb_ft_font_changed(fHbFont);
  fSizedEm = emPixels;
}

// The font returned is shared: a later call with another size, or a RenderGlyph at one, rescales
// it.
hb_font_t* TFontFace::HarfBuzzFontAt(double emPixels) const {
  SetSize(emPixels);
  return fHbFont;
}

bool TFontFace::DrawsOutlines() const {
  return FT_IS_SCALABLE(fFace) && !FT_HAS_COLOR(fFace);
}

// On false, `out` is left as it was.
bool TFontFace::RenderGlyph(uint32_t glyph, double emPixels, const TGlyphDrawing& drawing,
                            TGlyphCoverage& out) const {
  if (!DrawsOutlines()) return false;
  SetSize(emPixels);
  const FT_Int32 hinting = drawing.Hinted ? FT_LOAD_TARGET_LIGHT : FT_LOAD_NO_HINTING;
  // Embedded bitmaps are refused, because the slant and the shift below need an outline.
  if (FT_Load_Glyph(fFace, glyph, hinting | FT_LOAD_NO_BITMAP) != 0) return false;
  FT_GlyphSlot slot = fFace->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return false;
  if (drawing.Slanted) {
    // Tops lean right by the slant fontconfig prescribes (y grows upwards here).
    FT_Matrix slant{0x10000, FT_Fixed(0x10000 * 0.2), 0, 0x10000};
    // x grows by 0.2 of y, so a point 10 pixels above the baseline moves 2 pixels right.
    FT_Outline_Transform(&slot->outline, &slant);
  }
  // The shift is in pixels and becomes 1/64 units, 0.25 giving 16. It must come before rendering,
  // which replaces the outline with a bitmap.
  FT_Outline_Translate(&slot->outline, FT_Pos(std::lround(drawing.PenShift * 64)), 0);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return false;
  out.Left = slot->bitmap_left;
  out.Top = slot->bitmap_top;
  out.Width = int32_t(bitmap.width);
  out.Height = int32_t(bitmap.rows);
  out.Alpha.resize(size_t(out.Width) * size_t(out.Height));
  // Rows are copied one by one because FreeType's pitch may differ from the width, while Alpha is
  // packed tightly. A bitmap without rows leaves Alpha empty and still succeeds.
  for (int32_t row = 0; row < out.Height; ++row)
    std::copy_n(bitmap.buffer + ptrdiff_t(row) * bitmap.pitch, out.Width,
                out.Alpha.begin() + ptrdiff_t(row) * out.Width);
  return true;
}

// A separate face on the same bytes, so that cairo's sizing does not disturb fSizedEm. The caller
// holds the lock and must close the result.
FT_Face TFontFace::OpenSibling() const {
  FT_Face face = nullptr;
  const FT_Error error = fData ? FT_New_Memory_Face(detail::FreeTypeLibrary(), fData->data(),
                                                    FT_Long(fData->size()), fIndex, &face)
                               : FT_New_Face(detail::FreeTypeLibrary(), fPath.c_str(), fIndex, &face);
  return error == 0 ? face : nullptr;
}

// The pointer returned is borrowed; this object keeps the reference. A failure is not remembered,
// so the next call tries again.
cairo_font_face_t* TFontFace::CairoFontFace() const {
  std::lock_guard guard(FontLock());
  if (fCairoFace) return fCairoFace;
  FT_Face sibling = OpenSibling();
  if (!sibling) return nullptr;
  cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(sibling, 0);
  // Once attached, the sibling is closed by cairo's callback. If attaching fails no callback will
  // run, so both are released here, the cairo face first as it refers to the other.
  if (cairo_font_face_set_user_data(cairoFace, &kCairoFreeTypeFaceKey, sibling, DoneCairoFreeTypeFace) !=
      CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(cairoFace);
    FT_Done_Face(sibling);
    return nullptr;
  }
  fCairoFace = cairoFace;
  return fCairoFace;
}

}  // namespace vexo::gfx
