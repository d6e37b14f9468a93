// TLayoutLockGuard: holds a document's layout lock for a scope.
//
// Locks are always taken in this order: the animation thread's document lock, then a document's
// layout lock, then its animation lock. Nothing registers with the animation thread while a
// document lock is held: a subscription asked for inside the layout lock runs when the outermost
// guard releases it.
#pragma once

#include "vexo/view/document/forward.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API TLayoutLockGuard {
 public:
  explicit TLayoutLockGuard(THtDocument& Document);
  ~TLayoutLockGuard();
  TLayoutLockGuard(const TLayoutLockGuard&) = delete;
  TLayoutLockGuard& operator=(const TLayoutLockGuard&) = delete;

 private:
  THtDocument& fDocument;
};

}  // namespace vexo
