// Shaped lines kept for the next draw or measurement of the same text.
#pragma once

#include <memory>
#include <string_view>

#include "vexo/gfx/font_face.h"
#include "vexo/gfx/text_shaper.h"

namespace vexo::gdip {

// gfx::Shape, answered from a process-wide cache of the most recently used lines (by face, size,
// direction and text) when the same line was shaped before: documents draw the same runs on every
// paint.
std::shared_ptr<const gfx::TShapedText> ShapeCached(const std::shared_ptr<gfx::TFontFace>& face,
                                                    double emPixels, std::u16string_view text,
                                                    bool rightToLeft);

}  // namespace vexo::gdip
