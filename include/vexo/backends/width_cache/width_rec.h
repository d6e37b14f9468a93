// The measured text widths a back-end's font keeps, by text.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>

#include "vexo/core/base/string_dictionaries.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"
#include "vexo/view/export.h"

namespace vexo {

// One measured width of one text at one scale.
class VEXO_VIEW_API TWidthRec : public rtl::TObject {
 public:
  TWidthRec(String AText, float AWidth, float AScale) : s(std::move(AText)), width(AWidth), scale(AScale) {}

  String s;
  float width;
  float scale;
};

// The initial size of a font's owning table of TWidthRec by text.
inline constexpr int32_t kHtWidthTableCapacity = 16;

// The width of Text at Scale from Widths, else Measure's answer, stored with that scale. Lock is
// held only to look up and to store, so threads measure at once. The table is cleared whole when it
// grows past the measuring limit.
VEXO_VIEW_API float HtCachedWidth(THtObjectDictionary& Widths, std::mutex& Lock, const String& Text,
                                  float Scale, const std::function<float()>& Measure);

}  // namespace vexo
