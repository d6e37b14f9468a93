// TFont: the font of a control, its size in points at PixelsPerInch; a change is announced through
// OnChange so that the control can fit itself to it.
#pragma once

#include <cstdint>

#include "vexo/rtl/set.h"
#include "vexo/rtl/types.h"
#include "vexo/rtl/uitypes.h"
#include "vexo/vcl/export.h"
#include "vexo/vcl/graphics.h"

namespace vexo::vcl {

enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = rtl::TSet<TFontStyle, 4, uint8_t>;

class VEXO_VCL_API TFont {
 public:
  static constexpr int32_t kDefaultPixelsPerInch = 96;

  const String& Name() const { return fName; }
  void SetName(const String& Value);
  // Points.
  int32_t Size() const { return fSize; }
  void SetSize(int32_t Value);
  int32_t PixelsPerInch() const { return fPixelsPerInch; }
  // The size in points stays; a height set exactly stays too, its size in points following.
  void SetPixelsPerInch(int32_t Value);
  TColor Color() const { return fColor; }
  void SetColor(TColor Value);
  TFontStyles Style() const { return fStyle; }
  void SetStyle(TFontStyles Value);
  // The size in pixels: as set by SetHeight, else the size at PixelsPerInch, rounded.
  int32_t Height() const;
  // An exact pixel size; the size in points follows, rounded. SetSize drops it.
  void SetHeight(int32_t Value);

  // Takes Source's name, size, height, PixelsPerInch, colour and style, not its OnChange; one change.
  void Assign(const TFont& Source);

  // Called with a null sender after every change.
  rtl::TNotifyEvent OnChange;

 private:
  void Changed();

  String fName = u"Tahoma";
  int32_t fSize = 8;
  // 0 while the height follows the size.
  int32_t fHeight = 0;
  int32_t fPixelsPerInch = kDefaultPixelsPerInch;
  TColor fColor = 0;
  TFontStyles fStyle;
};

// Whether the face fontconfig matches for Name is scalable and sfnt (TrueType or CFF outlines).
VEXO_VCL_API bool IsTrueTypeFont(const String& Name);

}  // namespace vexo::vcl
