// The core library's one initialization routine.
//
// It runs when the library is loaded, so a program finds every table ready; calling it again
// does nothing. FinalizeCore runs when the library is unloaded.
#pragma once

namespace vexo {

void InitializeCore();
void FinalizeCore();

}  // namespace vexo
