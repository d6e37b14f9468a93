// What a control sends itself to have an owner-drawn part measured or drawn: CN_MEASUREITEM and
// CN_DRAWITEM, their LParam pointing at the records below.
#pragma once

#include <cstdint>

#include "vexo/rtl/types.h"
#include "vexo/vcl/forward.h"

namespace vexo::vcl {

constexpr uint32_t CN_DRAWITEM = 0xBC2B;
constexpr uint32_t CN_MEASUREITEM = 0xBC2C;

// The kind of control drawn.
constexpr uint32_t ODT_LISTBOX = 2;
constexpr uint32_t ODT_COMBOBOX = 3;
constexpr uint32_t ODT_BUTTON = 4;
// What the drawing is for: all of it, a change of selection or of focus.
constexpr uint32_t ODA_DRAWENTIRE = 0x1;
constexpr uint32_t ODA_SELECT = 0x2;
constexpr uint32_t ODA_FOCUS = 0x4;
// The state of the part drawn.
constexpr uint32_t ODS_SELECTED = 0x1;
constexpr uint32_t ODS_DISABLED = 0x4;
constexpr uint32_t ODS_CHECKED = 0x8;
constexpr uint32_t ODS_FOCUS = 0x10;
// The part of a combo box that is its edit line, not an item of its list.
constexpr uint32_t ODS_COMBOBOXEDIT = 0x1000;

struct TDrawItemStruct {
  uint32_t CtlType = 0;
  // The item drawn; 0 for a button, -1 for an empty list's focus.
  int32_t itemID = 0;
  uint32_t itemAction = ODA_DRAWENTIRE;
  uint32_t itemState = 0;
  // Bound to the paint in hand, at the control's client origin.
  TCanvas* Canvas = nullptr;
  rtl::TRect rcItem;
};

struct TMeasureItemStruct {
  uint32_t CtlType = 0;
  // The item measured; -1 for a combo box's edit line.
  int32_t itemID = 0;
  int32_t itemWidth = 0;
  int32_t itemHeight = 0;
};

}  // namespace vexo::vcl
