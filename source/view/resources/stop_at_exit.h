// The services' threads stop at process exit while the main-thread queue they post to still
// exists: static destructors, which run before the view's finalization, would free it first.
#pragma once

namespace vexo::detail {

// Registers Stop to run at exit, once however often it is asked; the queue is made first, so Stop
// runs before its destructor.
void StopAtExit(void (*Stop)());

}  // namespace vexo::detail
