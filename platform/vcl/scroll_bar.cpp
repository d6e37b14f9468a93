/*
 * Holds a scroll bar's range, page size and position, and keeps them consistent. The range setters
 * check the new combination before storing it, then pass the current position through SetPosition,
 * which clamps it and reports a change. A rejected value therefore leaves the old range in place.
 */
#include "vexo/vcl/scroll_bar.h"

#include <algorithm>

#include "vexo/rtl/exceptions.h"
#include "vexo/win/system.h"

namespace vexo::vcl {
namespace {

constexpr int32_t kDefaultLength = 121;

}  // namespace

VEXO_IMPLEMENT_CLASS(TScrollBar, TWinControl)

TScrollBar::TScrollBar(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, kDefaultLength, win::GetSystemMetrics(win::SM_CYHSCROLL));
  ClearMoveLog();
}

void TScrollBar::SetKind(TScrollBarKind Value) {
  if (Value == fKind) return;
  fKind = Value;
  // The longer side is taken as the length, so it survives the turn while the thickness comes from
  // the system.
  const int32_t length = std::max(Width(), Height());
  if (fKind == sbVertical)
    SetBounds(Left(), Top(), win::GetSystemMetrics(win::SM_CXVSCROLL), length);
  else
    SetBounds(Left(), Top(), length, win::GetSystemMetrics(win::SM_CYHSCROLL));
}

void TScrollBar::CheckRange(int32_t AMin, int32_t AMax, int32_t APageSize) const {
  // Widened to 64 bits because AMax - AMin + 1 can overflow 32 bits for a wide range.
  if (AMax < AMin || AMax < APageSize || int64_t{APageSize} > int64_t{AMax} - AMin + 1)
    throw rtl::EInvalidOperation("Scroll bar property out of range");
}

void TScrollBar::SetMin(int32_t Value) {
  CheckRange(Value, fMax, fPageSize);
  fMin = Value;
  SetPosition(fPosition);
}

void TScrollBar::SetMax(int32_t Value) {
  CheckRange(fMin, Value, fPageSize);
  fMax = Value;
  SetPosition(fPosition);
}

void TScrollBar::SetPageSize(int32_t Value) {
  CheckRange(fMin, fMax, Value);
  fPageSize = Value;
  SetPosition(fPosition);
}

int32_t TScrollBar::LastPosition() const {
  // The last page must end at fMax: with a maximum of 100 and a page of 10, the last position is
  // 91.
  const int64_t last = int64_t{fMax} - std::max(fPageSize - 1, 0);
  return static_cast<int32_t>(std::max<int64_t>(fMin, last));
}

void TScrollBar::SetPosition(int32_t Value) {
  const int32_t clamped = std::clamp(Value, fMin, LastPosition());
  if (clamped == fPosition) return;
  fPosition = clamped;
  if (OnChange) OnChange(this);
}

}  // namespace vexo::vcl
