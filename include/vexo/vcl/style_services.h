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

// A button of a tool bar (a speed button) in one of its states; checked is down in its group.
enum TThemedToolBar : uint8_t {
  ttbButtonNormal,
  ttbButtonHot,
  ttbButtonPressed,
  ttbButtonDisabled,
  ttbButtonChecked,
  ttbButtonCheckedHot
};

// The parts of a tooltip window: its background, the frame round it, and a balloon's stem pointing
// up to a point above the balloon or down to one below it.
enum TThemedToolTip : uint8_t { tttBackground, tttFrame, tttBalloonStemUp, tttBalloonStemDown };

// The colours a style gives hints: the frame, the top and bottom of the background's gradient and
// the text.
enum TStyleHintColor : uint8_t { shcBorder, shcGradientFirst, shcGradientSecond, shcText };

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
  // A tool button; the base draws the classic face: raised, sunk while pressed or checked.
  virtual void DrawElement(gfx::TBitmap32& Bitmap, TThemedToolBar Element, const rtl::TRect& R) const;
  // Where a tool button's glyph and caption go in R: inside its edges, a pixel down and right while
  // sunk.
  virtual rtl::TRect GetElementContentRect(TThemedToolBar Element, const rtl::TRect& R) const;
  // A part of a tooltip; the base draws the classic look: info background, a black frame, and a
  // 10 x 10 stem centred across R with its tip on R's top (up) or bottom (down) edge.
  virtual void DrawElement(gfx::TBitmap32& Bitmap, TThemedToolTip Element, const rtl::TRect& R) const;
  // The style's colour for a part of a hint; clNone (the base) leaves the caller's own.
  virtual TColor GetStyleHintColor(TStyleHintColor Color) const;
};

// The element of a check box (or a push button) in the strongest of its states: disabled, then
// pressed, then hot, else normal.
VEXO_VCL_API TThemedButton ThemedButtonOf(bool CheckBox, bool Checked, bool Pressed, bool Hot, bool Disabled);
// The same for any kind; a push button has no checked elements.
VEXO_VCL_API TThemedButton ThemedButtonOf(TThemedButtonKind Kind, bool Checked, bool Pressed, bool Hot,
                                          bool Disabled);

// The element of a tool button in the strongest of its states: disabled, then pressed, then checked
// (hot or not), then hot, else normal.
VEXO_VCL_API TThemedToolBar ThemedToolButtonOf(bool Checked, bool Pressed, bool Hot, bool Disabled);

// The active style of the process; the caller's reference keeps it alive while another is
// installed.
VEXO_VCL_API std::shared_ptr<const TCustomStyleServices> StyleServices();
// A style other than the system style is active, so controls paint through it and its hooks.
VEXO_VCL_API bool StyleHandlesMessages();
// Makes Style the active style; null returns to the system style.
VEXO_VCL_API void SetStyleServices(std::shared_ptr<const TCustomStyleServices> Style);

}  // namespace vexo::vcl
