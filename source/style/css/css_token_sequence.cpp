/*
 * Walks a list of CSS tokens and reads colours from it. Place moves the cursor, keeping Index, Eof
 * and T in step, and T is null outside the list. ReadColor decides by the kind of the current
 * token and hands functions to ReadColorFunction, which collects the arguments and packs them as
 * alpha, red, green and blue from the top byte down.
 */
#include "vexo/style/css/css_token_sequence.h"

#include <algorithm>
#include <cmath>

#include "vexo/core/html/color_text.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {
namespace {

constexpr uint32_t kSeqNoColor = 1;
constexpr int32_t kSeqMaxArguments = 4;

struct TSeqArgument {
  double Value = 0;
  bool Percent = false;
};

uint32_t SeqByte(double Value) {
  if (!(Value > 0)) return 0;  // NaN too
  return static_cast<uint32_t>(rtl::Round(std::min(Value, 255.0)));
}

// A channel of rgb(): a number 0..255 or a percentage.
uint32_t SeqChannel(const TSeqArgument& A) {
  return SeqByte(A.Percent ? A.Value * 255 / 100 : A.Value);
}

// Alpha as a plain number runs from 0 to 1: 0.5 gives 127.5, rounded to 128.
uint32_t SeqAlpha(const TSeqArgument& A) {
  return SeqByte(A.Percent ? A.Value * 255 / 100 : A.Value * 255);
}

double SeqHueToRGB(double M1, double M2, double H) {
  // Brings a hue shifted by a third of a turn back into 0..1.
  H -= std::floor(H);
  if (H * 6 < 1) return M1 + (M2 - M1) * H * 6;
  if (H * 2 < 1) return M2;
  if (H * 3 < 2) return M1 + (M2 - M1) * (2.0 / 3 - H) * 6;
  return M1;
}

// Hue in degrees; saturation and lightness in percent, with or without "%".
uint32_t SeqHSLToRGB(double Hue, double Saturation, double Lightness) {
  // Adding 360 between the two fmod calls folds negative hues too: -30 becomes 330, and 390
  // becomes 30.
  const double h = std::isfinite(Hue) ? std::fmod(std::fmod(Hue, 360) + 360, 360) / 360 : 0;
  const double s = std::clamp(Saturation / 100, 0.0, 1.0);
  const double l = std::clamp(Lightness / 100, 0.0, 1.0);
  const double m2 = l <= 0.5 ? l * (s + 1) : l + s - l * s;
  const double m1 = l * 2 - m2;
  return SeqByte(SeqHueToRGB(m1, m2, h + 1.0 / 3) * 255) << 16 | SeqByte(SeqHueToRGB(m1, m2, h) * 255) << 8 |
         SeqByte(SeqHueToRGB(m1, m2, h - 1.0 / 3) * 255);
}

}  // namespace

void TCSSTokenSequence::Init(const TCSSTokens& Tokens, THtColorConversionProc AConversion) {
  // Keeps only a pointer, so Tokens must outlive the sequence's use of it.
  fPTokens = &Tokens;
  Count = static_cast<int32_t>(Tokens.size());
  Conversion = AConversion;
  Place(0);
}

void TCSSTokenSequence::Place(int32_t AIndex) {
  Index = AIndex;
  Eof = Index >= Count;
  T = Index >= 0 && Index < Count ? &(*fPTokens)[static_cast<size_t>(Index)] : nullptr;
}

bool TCSSTokenSequence::Next(int32_t Step) {
  Place(Index + Step);
  return !Eof;
}

bool TCSSTokenSequence::ReadColor(uint32_t& Color) {
  bool result = false;
  if (T) {
    switch (T->CType) {
      case ctIdent: {
        if (rtl::SameText(T->Name, u"inherit")) break;
        result = true;
        const uint32_t color = T->ColorDecoded() ? T->Color() : htmlHextoColor(T->Name);
        if (color != kSeqNoColor) Color = color;
        break;
      }
      case ctHash:
        if (T->ColorDecoded()) Color = T->Color();
        result = true;
        break;
      case ctNumber: {
        const uint32_t color = htmlHextoColor(u"#" + T->Name);
        if (color != kSeqNoColor) Color = color;
        break;
      }
      case ctFunction:
        result = ReadColorFunction(Color);
        break;
      default:
        break;
    }
  }
  if (Conversion) Conversion(Color);
  return result;
}

// rgb(), rgba(), hsl() and hsla() with three or four values; other functions are no colour.
bool TCSSTokenSequence::ReadColorFunction(uint32_t& Color) {
  const String name = rtl::LowerCase(T->Name);
  const bool hsl = name == u"hsl" || name == u"hsla";
  if (!hsl && name != u"rgb" && name != u"rgba") return false;
  TSeqArgument args[kSeqMaxArguments];
  int32_t n = 0;
  int32_t i = Index + 1;
  for (; i < Count; ++i) {
    const TCSSToken& t = (*fPTokens)[static_cast<size_t>(i)];
    if (t.CType == ctClosePar) break;
    const bool hue = hsl && n == 0 && t.CType == ctDimension && t.MUnit == muDeg;
    // Separators and other tokens are passed over, and values after the fourth are ignored.
    if (n < kSeqMaxArguments && (t.CType == ctNumber || t.CType == ctPercentage || hue)) {
      args[n++] = {t.AsFloat(), t.CType == ctPercentage};
    }
  }
  // Leaves the cursor on the closing parenthesis, or on the last token if there is none, so that a
  // following Next goes on after the function. This happens even when too few values were found.
  Place(std::min(i, Count - 1));
  if (n < 3) return false;
  uint32_t rgb;
  if (hsl) {
    rgb = SeqHSLToRGB(args[0].Value, args[1].Value, args[2].Value);
  } else {
    rgb = SeqChannel(args[0]) << 16 | SeqChannel(args[1]) << 8 | SeqChannel(args[2]);
  }
  // rgb(255, 0, 0) gives 0xFFFF0000; without a fourth value the colour is opaque.
  Color = (n == 4 ? SeqAlpha(args[3]) : 0xFF) << 24 | rgb;
  return true;
}

}  // namespace vexo
