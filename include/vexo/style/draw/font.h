// Fonts as the canvas sees them: family, size, style, colour and the metrics a back-end fills.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string_view>

#include "vexo/core/export.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/set.h"
#include "vexo/rtl/types.h"
#include "vexo/style/draw/brush.h"
#include "vexo/style/draw/draw_class.h"
#include "vexo/style/draw/forward.h"

namespace vexo {

// hfsSmallCaps draws lowercase letters as smaller capitals.
enum THtFontStyle : uint8_t {
  hfsBold,
  hfsItalic,
  hfsUnderline,
  hfsStrikeOut,
  hfsLight,
  hfsUltraLight,
  hfsSmallCaps
};
using THtFontStyles = rtl::TSet<THtFontStyle, 8>;

// Bit n set for member n.
VEXO_CORE_API uint8_t HtFontStyleBits(const THtFontStyles& Style);

// The virtual constructor Create(ACanvasClass).
using THtFontClass = THtClassOf<THtFont, const THtCanvasClass*>;

class VEXO_CORE_API THtFont : public rtl::TObject {
  VEXO_CLASS_META(THtFont, THtFontClass)

 public:
  explicit THtFont(const THtCanvasClass* ACanvasClass) : CanvasClass(ACanvasClass) {}
  THtFont(const THtFont&) = delete;
  THtFont& operator=(const THtFont&) = delete;

  // Opaque black at opacity 1, through the class's own SetColor.
  virtual void AfterConstruction();

  // Size in points = NewHeight * 72 / 96; an AScale of 0 keeps the previous scale.
  virtual void SetFont(const String& NewFamily, float NewHeight, THtFontStyles NewStyle, float AScale);
  // A decoration colour of 0 follows the text colour.
  virtual void SetColor(uint32_t NewColor, float NewOpacity, uint32_t NewTextDecorationColor);

  // How far text reaches above and below its baseline where faces stand in for characters this font
  // lacks: the tallest such face's whole-pixel ascent and descent with its line gap shared out, as
  // line-height "normal" spaces that face; zero where no face stands in or the back-end cannot tell.
  struct TStandInExtents {
    float Above = 0;
    float Below = 0;
  };
  virtual TStandInExtents StandInExtents(std::u16string_view /*Text*/) const { return {}; }
  // Whether the font's own face draws every character of Text; true where the back-end cannot tell.
  virtual bool DrawsAll(std::u16string_view /*Text*/) const { return true; }

  const String& Family() const { return fFamily; }
  // How far below the top of the rectangle it is drawn in the glyphs' baseline falls.
  float DrawnAscent() const { return GlyphAscent > 0 ? GlyphAscent : Ascent; }
  // The ascent of a text's box on its line: the face's own ascent in whole pixels, as a line puts
  // the baseline of its text, else Ascent.
  float BoxAscent() const { return FaceAscent > 0 ? std::round(FaceAscent) : Ascent; }

  String fFontKey;
  String RealName;
  float Size = 0;
  float Height = 0;
  float Scale = 0;
  THtFontStyles Style;
  uint32_t Color = 0;
  uint32_t TextDecorationColor = 0;
  float Opacity = 0;
  float FixedCharWidth = 0;
  float MinCharWidth = 0;
  float SpaceWidth = 0;
  bool Custom = false;
  bool Fixed = false;
  float Ascent = 0;
  float Descent = 0;
  // How far below the top of the rectangle the canvas draws text in its glyphs' baseline falls:
  // Ascent before a fixed-pitch face rounds it up; 0 when it is Ascent itself.
  float GlyphAscent = 0;
  // The face's own ascent in pixels, before the line gap is shared out over Ascent and Descent; 0
  // when the back-end cannot tell.
  float FaceAscent = 0;
  // The face's own descent in pixels, beside FaceAscent; 0 when the back-end cannot tell.
  float FaceDescent = 0;
  float LineHeight = 0;
  // The line height line-height "normal" gives with this font; 0 when the back-end cannot tell.
  float NormalLineHeight = 0;
  // The whole-pixel extents above and below the baseline of an inline box's content area, which
  // its background and borders wrap; 0 when the back-end cannot tell.
  float ContentAscent = 0;
  float ContentDescent = 0;
  std::unique_ptr<THtBrush> Brush;
  const THtCanvasClass* CanvasClass;

  // The content area's extents: the face's whole pixels, else the cell's share of the line.
  float ContentAbove() const { return ContentAscent > 0 ? ContentAscent : Ascent; }
  float ContentBelow() const { return ContentAscent > 0 ? ContentDescent : LineHeight - Ascent; }

 protected:
  String fFamily;
};

}  // namespace vexo
