// What the controls whose captions are HTML share in sizing and drawing a caption document.
#pragma once

#include "vexo/gfx/bitmap32.h"
#include "vexo/rtl/types.h"
#include "vexo/vcl/font.h"
#include "vexo/view/document/forward.h"
#include "vexo/view/export.h"

namespace vexo {

// |Size × 96 / 72|: the font's points as document pixels, whatever the sign of its size.
VEXO_VIEW_API float HtFontPixels(const vcl::TFont& Font);

// Draws Doc with ViewPort as its viewport into Target, cut to Clip, over what Target holds there:
// where the document has no background of its own Target shows through (a document's own drawing
// replaces the pixels of its viewport). The document keeps no paint target afterwards.
VEXO_VIEW_API void HtDrawOver(THtDocument& Doc, gfx::TBitmap32& Target, const rtl::TRect& ViewPort,
                              const rtl::TRect& Clip);

}  // namespace vexo
