// A font: a family at an em size in pixels with a style.
#pragma once

#include <memory>

#include "vexo/gdiplus/export.h"
#include "vexo/gdiplus/font_family.h"
#include "vexo/gdiplus/status.h"
#include "vexo/gfx/font_face.h"
#include "vexo/rtl/set.h"

namespace vexo::gdip {

// SmallCaps: lowercase letters are drawn as smaller capitals.
enum class TFontStyleFlag { Bold, Italic, Strikeout, SmallCaps };
using TFontStyle = rtl::TSet<TFontStyleFlag>;

class VEXO_GDIPLUS_API TFont {
 public:
  TFont(const TFontFamily& family, float emPixels, TFontStyle style);

  // Ok, NotTrueTypeFont for a face without outlines, or GenericError when no face was found.
  TStatus GetLastStatus() const { return fStatus; }

  const TFontFamily& Family() const { return fFamily; }
  float EmPixels() const { return fEmPixels; }
  TFontStyle Style() const { return fStyle; }
  // Line spacing in pixels: LineSpacing x em / EmHeight.
  float GetHeight() const;

  const std::shared_ptr<gfx::TFontFace>& Face() const { return fFace; }
  // Bold or italic asked for but missing from the face: drawn emboldened or slanted.
  bool SyntheticBold() const { return fSyntheticBold; }
  bool SyntheticItalic() const { return fSyntheticItalic; }

 private:
  TFontFamily fFamily;
  float fEmPixels;
  TFontStyle fStyle;
  std::shared_ptr<gfx::TFontFace> fFace;
  TStatus fStatus = TStatus::Ok;
  bool fSyntheticBold = false;
  bool fSyntheticItalic = false;
};

}  // namespace vexo::gdip
