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
// needs no decoding again. Pixels are 96 per inch times the converting style's zoom.
//
// A measure carries no pointers: one of a style's own lengths finds its style from its place in
// the style, and a TBoundMeasure, for lengths that live outside the style's length group, carries
// its style and percentage base beside it. A loose measure converts at zoom 1 and has no base.
struct VEXO_CORE_API TMeasure {
  float fValue = 0;
  TMeasureUnit fMUnit = muPX;
  // Where the measure lives: its index among its style's lengths, or one of the two kinds below.
  // Set when the measure is made, never by a copy or an assignment.
  uint8_t fHome = kLoose;
  TMeasureFlags Flags;

  static constexpr uint8_t kLoose = 0xFF;
  static constexpr uint8_t kBound = 0xFE;

  TMeasure() = default;
  // A copy is loose: it keeps the value, unit and flags, never the home of the original.
  TMeasure(const TMeasure& M) : fValue(M.fValue), fMUnit(M.fMUnit), Flags(M.Flags) {}
  // A measure never moves to another style: assignment keeps the target's home.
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
  // Value, unit and flags; a bound measure also takes the base of a source that has one.
  void Assign(const TMeasure& M);
  // "inherit" resolved: From is the parent's computed value. A length relative to the parent's
  // font comes in its pixels; a percentage stays one, of this measure's own base.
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

  // The style the measure converts with (zoom, font size, element); null for a loose measure.
  TBaseElementStyle* OwnerStyle() const;
  // The live value a percentage refers to; null when there is none.
  const float* PercentBase() const;
  // True for the FontSize of the owning style, which resolves em against the parent's font size.
  bool IsFontSize() const;
  // The measure's index among its style's own lengths; -1 for a loose or bound measure.
  int32_t GroupIndex() const { return fHome < kBound ? fHome : -1; }

 protected:
  explicit TMeasure(uint8_t Home) : fHome(Home) {}

 private:
  // Pixels before rounding; HalfEven tells GetPixels to round halves to even.
  double RawPixels(const TBaseElementStyle* S, bool Whole, bool& HalfEven) const;
  double EmFontSizePixels(const TBaseElementStyle& S, bool Whole, bool& HalfEven) const;
  double RemPixels(const TBaseElementStyle* S) const;
  double ViewportPixels(const TBaseElementStyle* S) const;
};

static_assert(sizeof(TMeasure) == 8, "a style holds many measures and a page thousands of styles");

// A length outside a style's own group (borders, backgrounds, shadows, transforms, ...): it names
// its style and its percentage base itself.
struct VEXO_CORE_API TBoundMeasure : TMeasure {
  // The style that owns the measure; not owned. Without one the measure converts at zoom 1.
  TBaseElementStyle* Style = nullptr;
  // The base a percentage refers to, bound by the style into live geometry; not owned.
  const float* Parent = nullptr;

  TBoundMeasure() : TMeasure(kBound) {}
  explicit TBoundMeasure(TBaseElementStyle* AStyle) : TMeasure(kBound), Style(AStyle) {}
  TBoundMeasure(const TBoundMeasure& M) : TMeasure(kBound), Style(M.Style), Parent(M.Parent) { Assign(M); }
  // Keeps the target's Style; takes the value, unit, flags and base.
  TBoundMeasure& operator=(const TBoundMeasure& M) {
    Assign(M);
    Parent = M.Parent;
    return *this;
  }
  TBoundMeasure& operator=(const TMeasure& M) {
    Assign(M);
    return *this;
  }
};

// Top, right, bottom, left.
using THtMeasureRect = std::array<TMeasure, 4>;
using THtBoundMeasureRect = std::array<TBoundMeasure, 4>;

}  // namespace vexo
