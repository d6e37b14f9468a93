// What a Direct2D page and its images share: the page's display list and size, and the page
// recorded as a command list once an image asks for it.
#pragma once

#include <cstdint>

#include "vexo/d2d/command_list.h"
#include "vexo/rtl/refcount.h"
#include "vexo/style/draw/display_list.h"

namespace vexo {

class TDXPageRecording : public rtl::TInterfacedObject {
 public:
  TDXPageRecording(rtl::TRefPtr<THtMetaList> List, int32_t WidthPx, int32_t HeightPx);

  // The closed command list, recorded on the first call. A failure raises and keeps nothing, so
  // the next call records the whole page again.
  rtl::TRefPtr<d2d::TCommandList> CommandList();
  const rtl::TRefPtr<THtMetaList>& List() const { return fList; }

 private:
  // The list played on a THtCanvasDX drawing into a new command list of the device layer's device.
  rtl::TRefPtr<d2d::TCommandList> Record() const;

  rtl::TRefPtr<THtMetaList> fList;
  int32_t fWidthPx;
  int32_t fHeightPx;
  rtl::TRefPtr<d2d::TCommandList> fCommands;
};

}  // namespace vexo
