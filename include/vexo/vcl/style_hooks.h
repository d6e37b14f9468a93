// Style hooks: objects that take a control's window messages while a non-system style is active,
// to paint the control in the style. TStyleManager keeps which hook class serves which control
// class; a control of a class without one, or any control under the system style, keeps its
// classic handling.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "vexo/rtl/object.h"
#include "vexo/rtl/set.h"
#include "vexo/rtl/types.h"
#include "vexo/vcl/canvas.h"
#include "vexo/vcl/export.h"
#include "vexo/vcl/forward.h"
#include "vexo/vcl/style_services.h"
#include "vexo/win/scroll_bars.h"

namespace vexo::vcl {

class TStyleHook;
// The class of a hook: its virtual constructor takes the control it serves.
using TStyleHookClass = rtl::TClassOf<TStyleHook, TWinControl*>;

class VEXO_VCL_API TStyleHook : public rtl::TObject {
  VEXO_CLASS_META(TStyleHook, TStyleHookClass)

 public:
  explicit TStyleHook(TWinControl* AControl) : fControl(AControl) {}
  ~TStyleHook() override;
  TStyleHook(const TStyleHook&) = delete;
  TStyleHook& operator=(const TStyleHook&) = delete;

  TWinControl* Control() const { return fControl; }
  // Sees each message of the control's window first; answers whether it handled it, which keeps
  // the control's own handling from running. Nothing here.
  virtual bool HandleMessage(TMessage& Message);

 private:
  TWinControl* fControl;
};

class VEXO_VCL_API TStyleManager {
 public:
  // Hook serves the controls of ControlClass and of its descendants that have none of their own;
  // a later registration for the class replaces an earlier one.
  static void RegisterStyleHook(rtl::TClass ControlClass, const TStyleHookClass& Hook);
  static void UnRegisterStyleHook(rtl::TClass ControlClass, const TStyleHookClass& Hook);
  // The hook class for ControlClass or its nearest registered ancestor; null for none.
  static const TStyleHookClass* StyleHookClassOf(rtl::TClass ControlClass);
  // The hook for Key's class, kept in Hook (made again when the class changed), while the active
  // style handles messages; null, Hook emptied, otherwise.
  static TStyleHook* ActiveHook(std::unique_ptr<TStyleHook>& Hook, rtl::TClass Key, TWinControl* Control);
};

// Paints a window's vertical scroll bar in the style: after the window's own frame painting on
// WM_NCPAINT, DrawVertScroll over a canvas of the whole window.
class VEXO_VCL_API TScrollingStyleHook : public TStyleHook {
  VEXO_CLASS_META(TScrollingStyleHook, TStyleHookClass)

 public:
  using TStyleHook::TStyleHook;

  // The bar's parts in window coordinates; empty while the bar is hidden.
  rtl::TRect VertScrollRect() const { return VertParts().Bar; }
  rtl::TRect VertUpButtonRect() const { return VertParts().FirstArrow; }
  rtl::TRect VertDownButtonRect() const { return VertParts().SecondArrow; }
  rtl::TRect VertTrackRect() const { return VertParts().Track; }
  rtl::TRect VertSliderRect() const { return VertParts().Thumb; }
  // Normal, or disabled while the thumb has no room.
  TThemedScrollBar VertUpState() const;
  TThemedScrollBar VertDownState() const;
  TThemedScrollBar VertSliderState() const;

  bool HandleMessage(TMessage& Message) override;

 protected:
  // The track, the thumb when it shows and the two arrows, each through the style's DrawElement,
  // on Canvas in window coordinates.
  virtual void DrawVertScroll(TCanvas& Canvas);

 private:
  win::TScrollBarParts VertParts() const;
};

enum TSysPopupItemStateItem : uint8_t { isHot, isDisabled, isChecked, isDefault };
using TSysPopupItemState = rtl::TSet<TSysPopupItemStateItem, 4, uint8_t>;
enum TSysPopupItemStyle : uint8_t { isNormal, isSeparator, isDropDown };

// Paints the items of an open pop-up menu in the style. Registered for TPopupMenu (or a
// descendant), it serves the menus of that class.
class VEXO_VCL_API TSysPopupStyleHook : public TStyleHook {
  VEXO_CLASS_META(TSysPopupStyleHook, TStyleHookClass)

 public:
  using TStyleHook::TStyleHook;

  // The item drawn at Index of the level in hand; null outside it.
  TMenuItem* MenuItem(int32_t Index) const;
  // Draws the item at Index into ItemRect: an owner-drawn item through its OnDrawItem, otherwise a
  // separator's line, or the highlight when hot and the text in the style's popup item colour.
  virtual void DrawItem(TCanvas& Canvas, int32_t Index, const rtl::TRect& ItemRect, const String& ItemText,
                        TSysPopupItemState State, TSysPopupItemStyle Style);

 private:
  friend class TMenuWindow;
  std::vector<TMenuItem*> fItems;
  bool fOwnerDraw = false;
};

}  // namespace vexo::vcl
