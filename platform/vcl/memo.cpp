#include "vexo/vcl/memo.h"

namespace vexo::vcl {
namespace {

constexpr int32_t kMemoWidth = 185;
constexpr int32_t kMemoHeight = 89;

}  // namespace

VEXO_IMPLEMENT_CLASS(TMemo, TWinControl)

TMemo::TMemo(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, kMemoWidth, kMemoHeight);
  ClearMoveLog();
}

}  // namespace vexo::vcl
