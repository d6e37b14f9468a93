/*
 * Guard objects count how deeply layout is nested on the current thread, each undoing its own
 * share.
 */
#include "vexo/view/element/element_depth.h"

namespace vexo {
namespace {

thread_local int32_t tLayoutDepth = 0;

}  // namespace

TLayoutDepthGuard::TLayoutDepthGuard() {
  ++tLayoutDepth;
}

TLayoutDepthGuard::TLayoutDepthGuard(int32_t Levels) : fLevels(Levels) {
  tLayoutDepth += Levels;
}

TLayoutDepthGuard::~TLayoutDepthGuard() {
  tLayoutDepth -= fLevels;
}

bool TLayoutDepthGuard::Exceeded() const {
  // A depth equal to HtMaxLayoutDepth still passes.
  return tLayoutDepth > HtMaxLayoutDepth;
}

int32_t TLayoutDepthGuard::Level() {
  return tLayoutDepth;
}

}  // namespace vexo
