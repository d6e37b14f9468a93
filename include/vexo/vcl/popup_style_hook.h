// TSysPopupStyleHook: paints the items of an open pop-up menu in the active style. Registered (with
// RegisterStyleHook) for TPopupMenu or a descendant, it serves the menus of that class while a style
// other than the system's is active; under the system style the classic look runs.
#pragma once

#include <cstdint>
#include <vector>

#include "vexo/rtl/set.h"
#include "vexo/rtl/types.h"
#include "vexo/vcl/canvas.h"
#include "vexo/vcl/export.h"
#include "vexo/vcl/forward.h"
#include "vexo/vcl/style_hooks.h"

namespace vexo::vcl {

enum TSysPopupItemStateItem : uint8_t { isHot, isDisabled, isChecked, isDefault };
using TSysPopupItemState = rtl::TSet<TSysPopupItemStateItem, 4, uint8_t>;
enum TSysPopupItemStyle : uint8_t { isNormal, isSeparator, isDropDown };

class VEXO_VCL_API TSysPopupStyleHook : public TStyleHook {
 public:
  using TStyleHook::TStyleHook;

  // The item drawn at Index of the open level; null outside it.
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
