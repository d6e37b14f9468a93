/*
 * Saves and restores template contexts on a stack that owns them through raw pointers. Push hands
 * over the caller's object and leaves a copy to work on; Pop destroys that working object and
 * returns the saved one.
 */
#include "vexo/core/template/template_context.h"

namespace vexo {

THtContextStack::~THtContextStack() {
  Clear();
}

void THtContextStack::Push(std::unique_ptr<THtContext>& CT) {
  auto Copy = std::make_unique<THtContext>(*CT);
  // Ownership is released only after Add returns, so if Add throws, the caller still owns the
  // context.
  Add(CT.get());
  CT.release();
  CT = std::move(Copy);
}

void THtContextStack::Pop(std::unique_ptr<THtContext>& CT) {
  if (Count() == 0) throw EHtTemplate("Pop from empty stack");
  CT.reset(Last());
  Delete(Count() - 1);
}

THtContext* THtContextStack::Saved(int32_t Level) const {
  // Level 1 is the newest entry; valid levels run from 1 to Count().
  return static_cast<THtContext*>(Get(Count() - Level));
}

void THtContextStack::Clear() {
  for (int32_t i = Count() - 1; i >= 0; --i)
    delete static_cast<THtContext*>(Get(i));
  rtl::TList::Clear();
}

}  // namespace vexo
