// Style hooks: while a style other than the system's is active, a windowed control whose class (or
// an ancestor's) has a hook registered hands its messages to its hook first. TScrollingStyleHook
// paints the vertical scroll bar of the window in the style's look after the window's own
// non-client paint.
#pragma once

#include <functional>
#include <memory>

#include "vexo/gfx/bitmap32.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"
#include "vexo/vcl/export.h"
#include "vexo/vcl/forward.h"
#include "vexo/vcl/messages.h"
#include "vexo/vcl/style_services.h"
#include "vexo/win/paint.h"

namespace vexo::vcl {

class VEXO_VCL_API TStyleHook {
 public:
  explicit TStyleHook(TWinControl* AControl) : fControl(AControl) {}
  virtual ~TStyleHook();
  TStyleHook(const TStyleHook&) = delete;
  TStyleHook& operator=(const TStyleHook&) = delete;

  TWinControl* Control() const { return fControl; }
  // The hook's part of a message before the control's; true when the control's handling is
  // done too.
  virtual bool HandleMessage(TMessage& Message) { return false; }

 private:
  TWinControl* fControl;  // owns the hook
};

class VEXO_VCL_API TScrollingStyleHook : public TStyleHook {
 public:
  using TStyleHook::TStyleHook;

  // The vertical bar and its parts in window coordinates; empty while the bar is hidden (the
  // thumb also while the track has no room for it).
  rtl::TRect VertScrollRect() const;
  rtl::TRect VertUpButtonRect() const;
  rtl::TRect VertDownButtonRect() const;
  rtl::TRect VertSliderRect() const;
  // The parts' states: disabled while the thumb has no height, the thumb pressed while dragged.
  TThemedScrollBar VertUpState() const;
  TThemedScrollBar VertDownState() const;
  TThemedScrollBar VertSliderState() const;

  // WM_NCPAINT: the control's own non-client paint, then DrawVertScroll on the window's pixels.
  bool HandleMessage(TMessage& Message) override;

 protected:
  // Draws the vertical bar into the window's pixels (GetWindowDC's): PaintVertScroll at its place.
  virtual void DrawVertScroll(const win::TWindowBuffer& DC);
  // The track over the whole bar, the thumb when it has a place, and both arrows, in the style's
  // look, into Target with the bar's top-left at Origin.
  void PaintVertScroll(gfx::TBitmap32& Target, rtl::TPoint Origin) const;
};

using TStyleHookFactory = std::function<std::unique_ptr<TStyleHook>(TWinControl* Control)>;

// Hooks by control class; a class without one takes its nearest ancestor's.
VEXO_VCL_API void RegisterStyleHook(rtl::TClass ControlClass, TStyleHookFactory Factory);
VEXO_VCL_API void UnRegisterStyleHook(rtl::TClass ControlClass);
// Empty when neither the class nor an ancestor has one.
VEXO_VCL_API TStyleHookFactory StyleHookFactoryOf(rtl::TClass ControlClass);

}  // namespace vexo::vcl
