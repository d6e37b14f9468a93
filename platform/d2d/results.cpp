/*
 * Turns a failing HRESULT into an rtl::EOSError that carries the code.
 */
#include "vexo/d2d/results.h"

#include "vexo/rtl/exceptions.h"

namespace vexo::d2d {

void Check(HRESULT result) {
  if (Failed(result)) throw rtl::EOSError(u"A system call failed", result);
}

}  // namespace vexo::d2d
