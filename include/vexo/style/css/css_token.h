// One token of CSS text, as the tokenizer reads it and as declarations keep it.
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "vexo/rtl/types.h"
#include "vexo/style/css/css_enums.h"

namespace vexo {

enum TCSSTokenType : uint8_t {
  ctUnknown,
  ctIdent,
  ctAtKeyword,
  ctString,
  ctBlockStart,
  ctBlockEnd,
  ctHash,
  ctNumber,
  ctPercentage,
  ctDimension,
  ctURI,
  ctCDO,
  ctCDC,
  ctComment,
  ctFunction,
  ctColon,
  ctSemicolon,
  ctComma,
  ctOpenPar,
  ctClosePar,
  ctDelimiter,
  ctOpenBr,
  ctCloseBr,
  ctSpace
};

// Bits of TCSSToken::Flags.
inline constexpr uint32_t kCSSTokenSysColor = 1;      // an identifier naming a system colour
inline constexpr uint32_t kCSSTokenColorDecoded = 2;  // Color holds the colour of the token's text

struct TCSSToken {
  TCSSTokenType CType = ctUnknown;
  // The text as read: escapes resolved; no quotes, no "#" of a hash, no comment marks; an
  // at-keyword keeps its "@", a dimension its unit.
  String Name;
  // 1-based positions of the first and last character in the whole text.
  int32_t StartPos = 0;
  int32_t EndPos = 0;
  uint32_t Flags = 0;
  // One 32-bit slot read three ways: the number of a number, percentage or dimension; the ARGB
  // colour of a decoded colour token; the code of a pre-decoded keyword.
  uint32_t Slot = 0;
  TMeasureUnit MUnit = muNone;

  float AsFloat() const { return std::bit_cast<float>(Slot); }
  void SetAsFloat(float Value) { Slot = std::bit_cast<uint32_t>(Value); }
  uint32_t Color() const { return Slot; }
  void SetColor(uint32_t Value) { Slot = Value; }
  int32_t Code() const { return static_cast<int32_t>(Slot); }
  void SetCode(int32_t Value) { Slot = static_cast<uint32_t>(Value); }
  bool ColorDecoded() const { return (Flags & kCSSTokenColorDecoded) != 0; }
  // A name or hash that the parser read as a colour (a system colour is read again at each use).
  bool MarkedColor() const { return (Flags & (kCSSTokenColorDecoded | kCSSTokenSysColor)) != 0; }
};

using TCSSTokens = std::vector<TCSSToken>;

}  // namespace vexo
