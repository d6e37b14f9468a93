// TComboBox: a drop-down list of items with a text line, free for typing unless the style is
// csDropDownList.
#pragma once

#include <cstdint>

#include "vexo/rtl/classes.h"
#include "vexo/rtl/types.h"
#include "vexo/rtl/uitypes.h"
#include "vexo/vcl/export.h"
#include "vexo/vcl/graphics.h"
#include "vexo/vcl/win_control.h"

namespace vexo::vcl {

enum TComboBoxStyle : uint8_t { csDropDown, csDropDownList };

class VEXO_VCL_API TComboBox : public TWinControl {
  VEXO_CLASS(TComboBox)

 public:
  explicit TComboBox(TComponent* AOwner);

  TComboBoxStyle Style() const { return fStyle; }
  void SetStyle(TComboBoxStyle Value) { fStyle = Value; }
  // How many items the open list shows.
  int32_t DropDownCount() const { return fDropDownCount; }
  void SetDropDownCount(int32_t Value) { fDropDownCount = Value; }
  rtl::TStringList& Items() { return fItems; }
  const rtl::TStringList& Items() const { return fItems; }
  // -1 for none; an index outside the items selects none. The text becomes the item's.
  int32_t ItemIndex() const { return fItemIndex; }
  void SetItemIndex(int32_t Value);
  const String& Text() const { return fText; }
  void SetText(const String& Value) { fText = Value; }
  TBevelKind BevelKind() const { return fBevelKind; }
  void SetBevelKind(TBevelKind Value) { fBevelKind = Value; }

  rtl::TNotifyEvent OnChange;

 protected:
  void FontChanged() override;

 private:
  TComboBoxStyle fStyle = csDropDown;
  int32_t fDropDownCount = 8;
  rtl::TStringList fItems;
  int32_t fItemIndex = -1;
  String fText;
  TBevelKind fBevelKind = bkNone;
};

}  // namespace vexo::vcl
