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
// Sent to a control whose Cursor changed.
constexpr uint32_t CM_CURSORCHANGED = 0xB00D;

// On the UI thread: dispatches what its queue holds and what is due (posted messages and the
// invalidations requested from any thread in the order they came, including those queued while
// delivering; paints and timers), waiting for nothing; answers how many.
VEXO_VCL_API int32_t ProcessMessages();

}  // namespace vexo::vcl
