// TMeasure, a CSS length with its unit, and its conversion to device-independent pixels.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "vexo/core/export.h"
#include "vexo/rtl/set.h"
#include "vexo/rtl/types.h"
#include "vexo/style/computed/forward.h"
#include "vexo/style/css/css_enums.h"

namespace vexo {

struct TCSSTokenSequence;

enum TMeasureFlag : uint8_t {
  mfNotAuto,  // the measure has a value; clear = auto
  mfInherit,
  mfInitial,
  mfLeft,  // mfLeft..mfBottom: the keyword a position was given by
  mfRight,
  mfCenter,
  mfTop,
  mfBottom,
  mfChanged,
  mfZero,   // the value was last set to 0
  mfNormal  // line-height "normal": the font's own spacing; the value is its stand-in without a font
};
using TMeasureFlags = rtl::TSet<TMeasureFlag, 11, uint16_t>;

// Keeps its unit and converts on each request, so a change of zoom, font size or container size
// needs no decoding again. Pixels are 96 per inch times the owning style's zoom.
struct VEXO_CORE_API TMeasure {
  float fValue = 0;
  TMeasureUnit fMUnit = muPX;
  TMeasureFlags Flags;
  // The style that owns the measure (zoom, font size, element); not owned. Without one the
  // measure converts at zoom 1.
  TBaseElementStyle* Style = nullptr;
  // The base a percentage refers to, bound by the style into live geometry; not owned.
  const float* Parent = nullptr;

  TMeasure() = default;
  explicit TMeasure(TBaseElementStyle* AStyle) : Style(AStyle) {}
  TMeasure(const TMeasure&) = default;
  // A measure never points at another style: assignment keeps the target's Style.
  TMeasure& operator=(const TMeasure& M) {
    Assign(M);
    return *this;
  }

  bool GetAuto() const { return !Flags.Contains(mfNotAuto); }
  void SetAuto(bool Value);
  float Value() const { return fValue; }
  // The current value again changes nothing, not even an auto measure's state.
  void SetValue(float x);
  TMeasureUnit MUnit() const { return fMUnit; }
  void SetMUnit(TMeasureUnit Unit) { fMUnit = Unit; }
  void SetPixels(int32_t n);
  void SetFPixels(float x);
  // Value, unit, flags and Parent.
  void Assign(const TMeasure& M);
  // "inherit" resolved: From is the parent's computed value. A length relative to the parent's
  // font comes in its pixels; a percentage stays one, of this measure's own base (Parent stays).
  void TakeInherited(const TMeasure& From);
  // Percent or auto.
  bool Relative() const { return fMUnit == muPercent || GetAuto(); }
  void Reset() {}

  // The cursor's current token; the cursor does not move. Keywords and token kinds that name no
  // length leave the measure unchanged.
  void Decode(const TCSSTokenSequence& TS);
  // The text of an HTML attribute: a number with an optional unit. Text that reads no number
  // leaves the measure as it was.
  void Parse(std::u16string_view s);
  String AsString() const;

  // Never Inf or NaN: saturates to the 32-bit range, as whole pixels do.
  float GetFPixels() const;
  // Saturates to the 32-bit range.
  int32_t GetPixels() const;

  // True for the FontSize of the owning style, which resolves em against the parent's font size.
  bool IsFontSize() const;

 private:
  // Pixels before rounding; HalfEven tells GetPixels to round halves to even.
  double RawPixels(bool Whole, bool& HalfEven) const;
  double EmFontSizePixels(bool Whole, bool& HalfEven) const;
  double RemPixels() const;
  double ViewportPixels() const;
};

static_assert(sizeof(TMeasure) == 24, "a style holds many measures and a page thousands of styles");

// Top, right, bottom, left.
using THtMeasureRect = std::array<TMeasure, 4>;

}  // namespace vexo
