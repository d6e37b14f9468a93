// The look of the application's controls: the system style until a host installs its own.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/gfx/bitmap32.h"
#include "vexo/rtl/types.h"
#include "vexo/vcl/export.h"
#include "vexo/vcl/graphics.h"

namespace vexo::vcl {

// The text colours a style gives the items of pop-up menus.
enum TStyleFont : uint8_t { sfPopupMenuItemTextNormal, sfPopupMenuItemTextHot, sfPopupMenuItemTextDisabled };

// A push button, check box or radio button in one of its states.
enum TThemedButton : uint8_t {
  tbPushButtonNormal,
  tbPushButtonHot,
  tbPushButtonPressed,
  tbPushButtonDisabled,
  tbCheckBoxUncheckedNormal,
  tbCheckBoxUncheckedHot,
  tbCheckBoxUncheckedPressed,
  tbCheckBoxUncheckedDisabled,
  tbCheckBoxCheckedNormal,
  tbCheckBoxCheckedHot,
  tbCheckBoxCheckedPressed,
  tbCheckBoxCheckedDisabled,
  tbRadioButtonUncheckedNormal,
  tbRadioButtonUncheckedHot,
  tbRadioButtonUncheckedPressed,
  tbRadioButtonUncheckedDisabled,
  tbRadioButtonCheckedNormal,
  tbRadioButtonCheckedHot,
  tbRadioButtonCheckedPressed,
  tbRadioButtonCheckedDisabled
};

// The kinds of button a themed element draws.
enum class TThemedButtonKind : uint8_t { PushButton, CheckBox, RadioButton };

// A part of a vertical scroll bar in one of its states (normal, hot, pressed, disabled).
enum TThemedScrollBar : uint8_t {
  tsArrowBtnUpNormal,
  tsArrowBtnUpHot,
  tsArrowBtnUpPressed,
  tsArrowBtnUpDisabled,
  tsArrowBtnDownNormal,
  tsArrowBtnDownHot,
  tsArrowBtnDownPressed,
  tsArrowBtnDownDisabled,
  tsThumbBtnVertNormal,
  tsThumbBtnVertHot,
  tsThumbBtnVertPressed,
  tsThumbBtnVertDisabled,
  tsUpperTrackVertNormal
};

// A style: how it maps colours. A host derives its style from this class and installs it with
// SetStyleServices; the style is shared by every thread that draws.
class VEXO_VCL_API TCustomStyleServices {
 public:
  virtual ~TCustomStyleServices();
  // The style's colour for the text of Font; the base answers the system's menu colours.
  virtual TColor GetStyleFontColor(TStyleFont Font) const;

  // False for the system style only: no style is active.
  virtual bool Enabled() const { return true; }
  // True for the platform's own look, which maps no colour.
  virtual bool IsSystemStyle() const { return false; }
  // The style's colour for Color, which arrives as 0x00RRGGBB; answers 0x00BBGGRR, or clNone when
  // the style does not map it.
  virtual uint32_t GetSystemColor(uint32_t Color) const = 0;
  // Draws the element in R (inclusive of its right and bottom edges' pixels as the caller sizes
  // it) into Bitmap, alpha included. The base draws nothing.
  virtual void DrawElement(gfx::TBitmap32& Bitmap, TThemedButton Element, const rtl::TRect& R) const;
  // The same for a part of a scroll bar. The base draws nothing.
  virtual void DrawElement(gfx::TBitmap32& Bitmap, TThemedScrollBar Element, const rtl::TRect& R) const;
};

// The element of a check box (or a push button) in the strongest of its states: disabled, then
// pressed, then hot, else normal.
VEXO_VCL_API TThemedButton ThemedButtonOf(bool CheckBox, bool Checked, bool Pressed, bool Hot, bool Disabled);
// The same for any kind; a push button has no checked elements.
VEXO_VCL_API TThemedButton ThemedButtonOf(TThemedButtonKind Kind, bool Checked, bool Pressed, bool Hot,
                                          bool Disabled);

// The active style of the process; the caller's reference keeps it alive while another is
// installed.
VEXO_VCL_API std::shared_ptr<const TCustomStyleServices> StyleServices();
// Makes Style the active style; null returns to the system style.
VEXO_VCL_API void SetStyleServices(std::shared_ptr<const TCustomStyleServices> Style);

}  // namespace vexo::vcl
