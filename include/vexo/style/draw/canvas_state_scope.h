// THtCanvasStateScope: a saved canvas state, restored when the scope ends however it ends.
#pragma once

#include "vexo/rtl/scope_exit.h"
#include "vexo/style/draw/canvas.h"

namespace vexo {

class THtCanvasStateScope {
 public:
  explicit THtCanvasStateScope(THtCanvas& Canvas) : fRestore(Saved(Canvas)) {}

 private:
  struct TRestore {
    THtCanvas* Canvas;
    void operator()() const { Canvas->RestoreState(); }
  };
  static TRestore Saved(THtCanvas& Canvas) {
    Canvas.SaveState();
    return {&Canvas};
  }

  rtl::TScopeExit<TRestore> fRestore;
};

}  // namespace vexo
