/*
 * Supplies small button pictures and cuts single cells out of glyph strips. LoadStockGlyph finds
 * the character picture for a button kind through PictureOf and paints it pixel by pixel, with
 * InkOf turning each character into a colour. GlyphCell works on any strip, stock or not, and can
 * grey the cell for a disabled look. Both leave the background marked by a transparent colour
 * rather than by clearing pixels.
 */
#include "stock_glyphs.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "vexo/vcl/canvas.h"

namespace vexo::vcl {
namespace {

// Both the row count and the row length. The array type fixes only the number of rows, so each
// string must itself be 13 characters long, because LoadStockGlyph reads that many without
// checking.
constexpr int32_t kStockSize = 13;
// The ground, left out when drawn: a colour none of the pictures uses.
constexpr TColor kGround = 0xFF00FF;

using TGlyphRows = std::array<const char*, kStockSize>;

// A green tick (OK, Yes).
constexpr TGlyphRows kTick = {".............", "...........G.", "..........GG.", ".........GG..",
                              "........GG...", ".G.....GG....", ".GG...GG.....", "..GG.GG......",
                              "...GGG.......", "....G........", ".............", ".............",
                              "............."};
constexpr TGlyphRows kCross = {".............", ".............", ".RR.......RR.", "..RR.....RR..",
                               "...RR...RR...", "....RR.RR....", ".....RRR.....", "....RR.RR....",
                               "...RR...RR...", "..RR.....RR..", ".RR.......RR.", ".............",
                               "............."};
constexpr TGlyphRows kQuestion = {".............", "....BBBBB....", "...BB...BB...", "...BB...BB...",
                                  "........BB...", ".......BB....", "......BB.....", "......BB.....",
                                  ".............", "......BB.....", "......BB.....", ".............",
                                  "............."};
constexpr TGlyphRows kForbidden = {".............", "....RRRRR....", "..RR.....RR..", "..R.....RRR..",
                                   ".R.....RR..R.", ".R....RR...R.", ".R...RR....R.", ".R..RR.....R.",
                                   "..RRR.....R..", "..RR.....RR..", "....RRRRR....", ".............",
                                   "............."};
constexpr TGlyphRows kDoor = {".............", "...OOOOOOO...", "...O.....O...", "...O.....O...",
                              "...O.....O...", "...O.....O...", "...O...Y.O...", "...O.....O...",
                              "...O.....O...", "...O.....O...", "...OOOOOOO...", ".............",
                              "............."};
constexpr TGlyphRows kStop = {".............", "....RRRRR....", "..RRRRRRRRR..", "..RWRRRRRWR..",
                              ".RRRWRRRWRRR.", ".RRRRWRWRRRR.", ".RRRRRWRRRRR.", ".RRRRWRWRRRR.",
                              ".RRRWRRRWRRR.", "..RWRRRRRWR..", "..RRRRRRRRR..", "....RRRRR....",
                              "............."};
constexpr TGlyphRows kRound = {".............", "....GGGGG.G..", "...GG...GGG..", "..GG....GGG..",
                               "..G....GGGG..", "..G..........", "..G..........", "..G.......G..",
                               "..GG.....GG..", "...GG...GG...", "....GGGGG....", ".............",
                               "............."};
constexpr TGlyphRows kFigure = {".............", ".....KKK.....", ".....KKK.....", "......K......",
                                "....KKKKK....", "......K......", "......K......", ".....K.K.....",
                                "....K...K....", "...K.....K...", ".............", ".............",
                                "............."};
constexpr TGlyphRows kTicks = {".............", ".............", "......G....G.", ".....GG...GG.",
                               "....GG...GG..", "G..GG...GG...", "GGGG.G.GG....", ".GG..GGG.....",
                               "......G......", ".............", ".............", ".............",
                               "............."};

// Colours hold blue in the high byte and red in the low one, so 0x0000C0 is a red and 0x800000 a
// blue. A character without a case counts as ground, which is how the dots become background.
TColor InkOf(char Ink) {
  switch (Ink) {
    case 'G':
      return 0x008000;
    case 'R':
      return 0x0000C0;
    case 'B':
      return 0x800000;
    case 'O':
      return 0x008080;
    case 'Y':
      return 0x00FFFF;
    case 'W':
      return clWhite;
    case 'K':
      return clBlack;
    default:
      return kGround;
  }
}

// Kinds may share a picture, as OK and Yes do. A null result means there is no stock picture, as
// for bkCustom.
const TGlyphRows* PictureOf(TBitBtnKind Kind) {
  switch (Kind) {
    case bkOK:
    case bkYes:
      return &kTick;
    case bkCancel:
      return &kCross;
    case bkHelp:
      return &kQuestion;
    case bkNo:
      return &kForbidden;
    case bkClose:
      return &kDoor;
    case bkAbort:
      return &kStop;
    case bkRetry:
      return &kRound;
    case bkIgnore:
      return &kFigure;
    case bkAll:
      return &kTicks;
    case bkCustom:
      break;
  }
  return nullptr;
}

}  // namespace

void LoadStockGlyph(TBitBtnKind Kind, TBitmap& Glyph) {
  const TGlyphRows* picture = PictureOf(Kind);
  if (!picture) {
    // Emptying the bitmap removes a picture left from an earlier kind.
    Glyph.SetSize(0, 0);
    return;
  }
  Glyph.SetSize(kStockSize, kStockSize);
  TCanvas& canvas = Glyph.Canvas();
  // Row y of the picture is row y of the bitmap, and each character fills a one pixel square. The
  // bottom-left character must stay a dot, since that corner decides the transparent colour.
  for (int32_t y = 0; y < kStockSize; ++y)
    for (int32_t x = 0; x < kStockSize; ++x) {
      canvas.Brush().SetColor(InkOf((*picture)[y][x]));
      canvas.FillRect({x, y, x + 1, y + 1});
    }
  // The ground at the bottom-left corner is what the glyph leaves out.
  Glyph.SetTransparentColor(clDefault);
}

// Returns a new bitmap that the caller owns, and leaves the strip untouched. Index counts from
// zero and must be below NumGlyphs, as it is not checked here.
std::unique_ptr<TBitmap> GlyphCell(const TBitmap& Glyph, int32_t NumGlyphs, int32_t Index, bool Greyed) {
  const gfx::TBitmap32& strip = Glyph.Bitmap32();
  // A count of zero or less is treated as one, which avoids dividing by zero. A 52 pixel strip of
  // 4 gives cells 13 wide, and any remainder at the right end is ignored.
  const int32_t width = strip.Width() / std::max(NumGlyphs, 1);
  auto cell = std::make_unique<TBitmap>(width, strip.Height());
  cell->SetTransparent(Glyph.Transparent());
  const TColor key = Glyph.TransparentColor();
  // The cell takes the strip's colour explicitly, so it need not depend on what lies in its own
  // corner.
  cell->SetTransparentColor(key);
  // A strip narrower than its glyph count gives a width of zero, leaving no pixels to copy.
  if (width == 0) return cell;
  // Zero stands for no key: a pixel with that value has zero alpha, and the alpha test below
  // already skips it.
  const uint32_t keyArgb = key == clNone ? 0 : ColorToArgb(key);
  const uint32_t shadow = ColorToArgb(clBtnShadow);
  gfx::TBitmap32& pixels = cell->Bitmap32();
  for (int32_t y = 0; y < strip.Height(); ++y) {
    // The offset counts pixels, not bytes: for cell 2 at width 13, copying starts at column 26.
    std::memcpy(pixels.ScanLine(y), strip.ScanLine(y) + Index * width, size_t(width) * sizeof(gfx::TRGBA));
    if (!Greyed) continue;
    gfx::TRGBA* row = pixels.ScanLine(y);
    for (int32_t x = 0; x < width; ++x)
      if (row[x].a != 0 && strip.Pixel(Index * width + x, y) != keyArgb)
        row[x] = {uint8_t(shadow), uint8_t(shadow >> 8), uint8_t(shadow >> 16), 0xFF};
  }
  return cell;
}

}  // namespace vexo::vcl
