// One line of text shaped at the size it is seen on the device, measured in user units.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vexo/gfx/export.h"
#include "vexo/gfx/font_face.h"
#include "vexo/gfx/text_shaper.h"

namespace vexo::gfx {

struct VEXO_GFX_API TScaledLine {
  std::u16string Text;                        // what is drawn: the text, or its head and the ellipsis
  std::shared_ptr<const TShapedText> Shaped;  // at the device size; advances in device pixels
  double Scale = 1;                           // device pixels per user unit
  double Width() const { return Shaped->Width / Scale; }
};

// The text shaped at em x scale device pixels (`scale` is the square root of the user-to-device
// transform's determinant), so glyphs are hinted and spaced at the size they are seen. When
// `ellipsis` is not empty and the line is wider than `maxWidth` user units, whole clusters are
// dropped from its end until the rest and the ellipsis fit (the ellipsis alone when nothing does).
VEXO_GFX_API TScaledLine ShapeLine(const std::shared_ptr<TFontFace>& face, double em,
                                   std::u16string_view text, bool rightToLeft, double scale,
                                   std::u16string_view ellipsis = {}, double maxWidth = 0,
                                   TShapeOptions options = {});

// A horizontal stroke through or under a line: its top below the baseline (negative above it) and
// its thickness, in user units; never thinner than a device pixel.
struct TLineStroke {
  double Offset = 0;
  double Thickness = 0;
};
VEXO_GFX_API TLineStroke StrikeoutStroke(const TFontMetrics& metrics, double em, double scale);
VEXO_GFX_API TLineStroke UnderlineStroke(const TFontMetrics& metrics, double em, double scale);

// The logical starts of the shaped text's clusters, in order.
VEXO_GFX_API std::vector<uint32_t> ClusterStarts(const TShapedText& shaped);

}  // namespace vexo::gfx
