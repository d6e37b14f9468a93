// Shaped lines kept for the next draw or measurement of the same text.
#pragma once

#include <memory>
#include <string_view>

#include "vexo/gfx/export.h"
#include "vexo/gfx/font_face.h"
#include "vexo/gfx/text_shaper.h"

namespace vexo::gfx {

// Shape, answered from a process-wide cache of the most recently used lines (by face, size,
// direction, options and text) when the same line was shaped before: documents draw the same runs
// on every paint.
VEXO_GFX_API std::shared_ptr<const TShapedText> ShapeCached(const std::shared_ptr<TFontFace>& face,
                                                            double emPixels, std::u16string_view text,
                                                            bool rightToLeft, TShapeOptions options = {});

}  // namespace vexo::gfx
