// Window messages and the loop that delivers what other threads post to controls.
#pragma once

#include <cstdint>

#include "vexo/vcl/export.h"
#include "vexo/win/messages.h"

namespace vexo::vcl {

struct TMessage {
  uint32_t Msg = 0;
  intptr_t WParam = 0;
  intptr_t LParam = 0;
  intptr_t Result = 0;
};

// The first message number free for a program's own use.
using win::WM_USER;

// The control layer's own messages, sent to a control by Perform.
constexpr uint32_t CM_FONTCHANGED = 0xB008;
constexpr uint32_t CM_VISIBLECHANGED = 0xB009;  // WParam: the new Visible
constexpr uint32_t CM_COLORCHANGED = 0xB00B;
constexpr uint32_t CM_CURSORCHANGED = 0xB00D;
// The pointer came over the control, or left it; graphic controls hear these from their parent.
constexpr uint32_t CM_MOUSEENTER = 0xB013;
constexpr uint32_t CM_MOUSELEAVE = 0xB014;
constexpr uint32_t CM_SYSCOLORCHANGE = 0xB019;
// A data-aware control answers its TDataLink in Result; others leave it 0.
constexpr uint32_t CM_GETDATALINK = 0xB031;

// On the UI thread: dispatches what its queue holds and what is due (posted messages and the
// invalidations requested from any thread in the order they came, including those queued while
// delivering; paints and timers), waiting for nothing; answers how many.
VEXO_VCL_API int32_t ProcessMessages();

}  // namespace vexo::vcl
