// The recorded text call of a display list.
#pragma once

#include <cstdint>

#include "vexo/core/export.h"
#include "vexo/rtl/types.h"
#include "vexo/style/draw/display_list.h"
#include "vexo/style/draw/forward.h"

namespace vexo {

// The drawn characters with the colours the font had when they were drawn.
class VEXO_CORE_API THtMetaTextRec : public THtMetaCanvasRec {
  VEXO_CLASS(THtMetaTextRec)

 public:
  // Sets the recorded colours on the font, then draws the whole text with it when it is of the
  // target's font class, else with the target's font of the same name, height, style and scale.
  void Draw(THtCanvas& Canvas) const override;

  // No-break spaces are stored as spaces.
  String Text;
  // Shared: owned by the recording back-end's font cache.
  THtFont* Font = nullptr;
  bool RTL = false;
  bool Ellipsis = false;
  rtl::TRectF R;
  uint32_t Color = 0;
  uint32_t UnderlineColor = 0;
  float Opacity = 0;
};

}  // namespace vexo
