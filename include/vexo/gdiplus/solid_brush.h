// A fill of one colour.
#pragma once

#include <cstdint>

#include "vexo/gdiplus/brush.h"
#include "vexo/gdiplus/export.h"

namespace vexo::gdip {

class VEXO_GDIPLUS_API TSolidBrush : public TBrush {
 public:
  // Straight 0xAARRGGBB.
  explicit TSolidBrush(uint32_t color) : fColor(color) {}

  uint32_t Color() const { return fColor; }
  void SetColor(uint32_t color) { fColor = color; }

  void Fill(TPaintTarget& target) const override;

 private:
  uint32_t fColor;
};

}  // namespace vexo::gdip
