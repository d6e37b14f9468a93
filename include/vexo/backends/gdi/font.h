// THtFontGDI: a logical font at the device size, its metrics in document units, and its own cache
// of measured widths.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "vexo/backends/width_cache/width_rec.h"
#include "vexo/core/base/string_dictionaries.h"
#include "vexo/gdi/fonts.h"
#include "vexo/gdi/objects.h"
#include "vexo/style/draw/font.h"
#include "vexo/view/export.h"

namespace vexo {

// The logical font is asked for at Scale x Height device units; the metrics are read at that size
// and divided by Scale.
class VEXO_VIEW_API THtFontGDI : public THtFont {
  VEXO_CLASS_META(THtFontGDI, THtFontClass)

 public:
  // Cached fonts outlive the canvas classes that asked for them: the font keeps no class.
  explicit THtFontGDI(const THtCanvasClass* ACanvasClass);

  // Bold or normal weight, italic and strike-out from the style (never underline; light and
  // ultra-light have no counterpart); the metrics read and the font brought to Scale.
  void SetFont(const String& NewFamily, float NewHeight, THtFontStyles NewStyle, float AScale) override;
  // A new colour also becomes the logical font's colour.
  void SetColor(uint32_t NewColor, float NewOpacity, uint32_t NewTextDecorationColor) override;

  // Asks for the font at x times Height and reads the metrics again, unless it is already there.
  // Any x but 1 clears Fixed.
  void ScaleTo(float x);
  // The metrics of the logical font on the thread's memory context, in document units.
  void ReadMetrics();

  const gdi::TLogFont& LogFont() const { return fLogFont; }
  // The font made from LogFont(); made again by every change of size or face.
  const std::shared_ptr<const gdi::TFont>& GDIFont() const { return fFont; }
  // 0x00BBGGRR, kept beside the logical font, which has no colour.
  uint32_t FontColor() const { return fFontColor; }

  // As THtFontGP::CachedWidth: the widths' lock is held only to look up and to store.
  float CachedWidth(const String& Text, float Scale, const std::function<float()>& Measure) const;
  mutable THtObjectDictionary Widths;

 private:
  void SetDeviceHeight(int32_t DeviceHeight);
  // The fallback when the text metrics cannot be read.
  void GuessMetrics();

  gdi::TLogFont fLogFont;
  std::shared_ptr<const gdi::TFont> fFont;
  uint32_t fFontColor = 0;
  mutable std::mutex fWidthsLock;
};

}  // namespace vexo
