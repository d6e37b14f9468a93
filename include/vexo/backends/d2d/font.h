// THtFontDX: a text format with the metrics the layout needs and its own cache of measured widths.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>

#include "vexo/backends/width_cache/width_rec.h"
#include "vexo/core/base/string_dictionaries.h"
#include "vexo/d2d/dwrite_factory.h"
#include "vexo/d2d/text_format.h"
#include "vexo/rtl/refcount.h"
#include "vexo/style/draw/font.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API THtFontDX : public THtFont {
  VEXO_CLASS_META(THtFontDX, THtFontClass)

 public:
  // Cached fonts outlive the canvas classes that asked for them: the font keeps no class.
  explicit THtFontDX(const THtCanvasClass* ACanvasClass);

  // A family registered with RegisterCustomFontData is used as given (Custom); an installed family
  // that is missing gives "Arial", "Times New Roman" for "serif" and "Courier New" for "monospace".
  // The height is taken as at least 1 and at most 16384 pixels (1 when not finite); a height of 0
  // leaves Size, Height, Ascent, Descent and SpaceWidth 0. The widths are forgotten when the
  // family, size or style changes.
  void SetFont(const String& NewFamily, float NewHeight, THtFontStyles NewStyle, float AScale) override;

  // The width of the text from the measured widths, else Measure's answer, kept.
  float CachedWidth(const String& Text, const std::function<float()>& Measure) const;

  rtl::TRefPtr<d2d::TTextFormat> Font;
  // Measured widths by text (scale 0), cleared whole when they grow past the measuring limit.
  mutable THtObjectDictionary Widths;
  // From the baseline down to the middle of the underline, in pixels.
  float Underline = 0;
  // From the baseline up to the strike-out line, in pixels.
  float Strike = 0;
  // The format's line spacing: 0 with default spacing.
  float LineSpacing = 0;
  // Whole pixels, at least 1.
  int32_t UnderlineHeight = 0;

 private:
  // The metrics of the face the format's collection matches for its family, weight and style;
  // nothing when the collection lacks the family.
  void SetMetrics(d2d::TDWriteFactory& Factory);

  mutable std::mutex fWidthsLock;
};

}  // namespace vexo
