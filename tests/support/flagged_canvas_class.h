// A canvas class that declares one capability more than its base, for tests of the paths a
// capability turns on.
#pragma once

#include "vexo/style/draw/canvas.h"

namespace vexo::tests {

template <class TBaseClass, THtCanvasFlag Flag>
class TFlaggedCanvasClass : public TBaseClass {
 public:
  using TBaseClass::TBaseClass;
  THtCanvasFlags GetFlags() const override {
    THtCanvasFlags flags = TBaseClass::GetFlags();
    flags.Include(Flag);
    return flags;
  }
};

}  // namespace vexo::tests
