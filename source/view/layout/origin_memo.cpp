#include "view/layout/origin_memo.h"

namespace vexo {
namespace {

thread_local TOriginMemo* tActiveMemo = nullptr;

}  // namespace

TOriginMemo::TOriginMemo() : fOuter(tActiveMemo) {
  tActiveMemo = this;
}

TOriginMemo::~TOriginMemo() {
  tActiveMemo = fOuter;
}

TOriginMemo* TOriginMemo::Active() {
  return tActiveMemo;
}

}  // namespace vexo
