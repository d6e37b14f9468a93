// THtFontGP: a facade font with the metrics the layout needs and its own cache of measured widths.
#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "vexo/backends/width_cache/width_rec.h"
#include "vexo/core/base/string_dictionaries.h"
#include "vexo/gdiplus/font.h"
#include "vexo/style/draw/font.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API THtFontGP : public THtFont {
  VEXO_CLASS_META(THtFontGP, THtFontClass)

 public:
  // Cached fonts outlive the canvas classes that asked for them: the font keeps no class.
  explicit THtFontGP(const THtCanvasClass* ACanvasClass);

  // Rebuilds the facade font only for a new family, height or style. A family registered with
  // RegisterCustomFont(Data) comes first (Custom); an installed family that is missing or not
  // scalable gives "Arial"; rtl::Exception "Invalid font parameter" when that fails too.
  void SetFont(const String& NewFamily, float NewHeight, THtFontStyles NewStyle, float AScale) override;
  // The text brush carries Round(opacity x the colour's own alpha); nothing when nothing changed.
  void SetColor(uint32_t NewColor, float NewOpacity, uint32_t NewTextDecorationColor) override;

  // From the faces the shaper takes for the characters the face lacks, at the font's em.
  TStandInExtents StandInExtents(std::u16string_view Text) const override;
  // Printable ASCII is taken as drawn: every face that passes for monospaced has it.
  bool DrawsAll(std::u16string_view Text) const override;

  const gdip::TFont* Font() const { return fFont.get(); }
  // The brush of underlines: the decoration colour's where one is set, else the text brush.
  const THtBrush& DecorationBrush() const { return fOwnDecorationColor ? *fDecorationBrush : *Brush; }
  // The width of the text at the scale from the measured widths, else Measure's answer, kept. The
  // widths have their own lock, held only to look up and to store: threads measure at once.
  float CachedWidth(const String& Text, float Scale, const std::function<float()>& Measure) const;
  // Measured widths by text, cleared whole when they grow past the measuring limit.
  mutable THtObjectDictionary Widths;

 private:
  void MakeFont(const String& Family, float NewHeight, THtFontStyles NewStyle);
  // RealName, LineHeight, NormalLineHeight, Ascent, Descent and SpaceWidth of the new facade font.
  void SetMetrics(float Em, float NewHeight);

  std::unique_ptr<gdip::TFont> fFont;
  // Kept for reuse; drawn with only while the decoration colour differs from the text's.
  std::unique_ptr<THtBrush> fDecorationBrush;
  bool fOwnDecorationColor = false;
  mutable std::mutex fWidthsLock;
};

}  // namespace vexo
