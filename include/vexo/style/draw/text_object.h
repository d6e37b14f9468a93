// A prepared text layout a back-end returns from CreateTextObject; positions are 1-based.
#pragma once

#include <cstdint>

#include "vexo/core/export.h"
#include "vexo/rtl/object.h"
#include "vexo/style/css/css_enums.h"
#include "vexo/style/draw/font.h"

namespace vexo {

class VEXO_CORE_API THtTextObject : public rtl::TObject {
 public:
  virtual void SetColor(uint32_t Color, int32_t FirstChar, int32_t Length) = 0;
  virtual void SetStyle(THtFontStyles Style, int32_t FirstChar, int32_t Length, uint32_t AUnderlineColor) = 0;
  virtual void SetAlignment(THAlign Align) = 0;
};

}  // namespace vexo
