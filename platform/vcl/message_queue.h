// The headless back-end's queue of posted messages and asynchronous invalidations, locked so that
// any thread may add to it; the UI thread empties it in ProcessMessages.
#pragma once

#include "vexo/vcl/forward.h"
#include "vexo/vcl/messages.h"

namespace vexo::vcl::headless {

void PostMessage(TControl* Target, const TMessage& Message);
void PostInvalidate(TControl* Target);
// Drops what waits for Target, which is being freed.
void DiscardMessages(const TControl* Target);

}  // namespace vexo::vcl::headless
