// Layout settings of a drawn or measured string.
#pragma once

#include <cstdint>
#include <vector>

#include "vexo/gdiplus/export.h"
#include "vexo/rtl/set.h"

namespace vexo::gdip {

enum class TStringFormatFlag {
  DirectionRightToLeft,
  NoFitBlackBox,
  NoWrap,
  NoClip,
  MeasureTrailingSpaces,
};
using TStringFormatFlags = rtl::TSet<TStringFormatFlag>;

enum class TStringTrimming { None, EllipsisCharacter };

enum class TStringAlignment { Near };

// A run of UTF-16 positions, counted from 0.
struct TCharacterRange {
  int32_t First = 0;
  int32_t Length = 0;
};

class VEXO_GDIPLUS_API TStringFormat {
 public:
  // No padding around the text and no extra leading: text measures as its advances.
  static TStringFormat GenericTypographic() { return TStringFormat(); }

  TStringFormat Clone() const { return *this; }

  TStringFormatFlags FormatFlags() const { return fFlags; }
  void SetFormatFlags(TStringFormatFlags flags) { fFlags = flags; }
  TStringTrimming Trimming() const { return fTrimming; }
  void SetTrimming(TStringTrimming trimming) { fTrimming = trimming; }
  TStringAlignment Alignment() const { return fAlignment; }
  void SetAlignment(TStringAlignment alignment) { fAlignment = alignment; }

  const std::vector<TCharacterRange>& MeasurableCharacterRanges() const { return fRanges; }
  void SetMeasurableCharacterRanges(std::vector<TCharacterRange> ranges) { fRanges = std::move(ranges); }

 private:
  TStringFormatFlags fFlags;
  TStringTrimming fTrimming = TStringTrimming::None;
  TStringAlignment fAlignment = TStringAlignment::Near;
  std::vector<TCharacterRange> fRanges;
};

}  // namespace vexo::gdip
