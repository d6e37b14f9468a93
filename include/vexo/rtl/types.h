// Basic value types shared by every layer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vexo/rtl/export.h"

namespace vexo::rtl {

using Char = char16_t;
using String = std::u16string;
using RawByteString = std::string;
using TBytes = std::vector<uint8_t>;

// Days since 1899-12-30; the fraction is the time of day.
using TDateTime = double;

struct VEXO_RTL_API TPoint {
  int32_t X = 0;
  int32_t Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct VEXO_RTL_API TPointF {
  float X = 0;
  float Y = 0;
  friend bool operator==(const TPointF&, const TPointF&) = default;
};

struct VEXO_RTL_API TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  friend bool operator==(const TRect&, const TRect&) = default;
};

struct VEXO_RTL_API TRectF {
  float Left = 0;
  float Top = 0;
  float Right = 0;
  float Bottom = 0;
  friend bool operator==(const TRectF&, const TRectF&) = default;
};

}  // namespace vexo::rtl

namespace vexo {
using rtl::Char;
using rtl::String;
}  // namespace vexo
