// TScrollBar: a scroll bar control with the platform's range rules.
#pragma once

#include <cstdint>

#include "vexo/rtl/uitypes.h"
#include "vexo/vcl/export.h"
#include "vexo/vcl/win_control.h"

namespace vexo::vcl {

enum TScrollBarKind : uint8_t { sbHorizontal, sbVertical };

class VEXO_VCL_API TScrollBar : public TWinControl {
  VEXO_CLASS(TScrollBar)

 public:
  // A horizontal bar, as high as the system's horizontal scroll bars.
  explicit TScrollBar(TComponent* AOwner);

  TScrollBarKind Kind() const { return fKind; }
  // A vertical bar is as wide as the system's vertical scroll bars (SM_CXVSCROLL), a horizontal one
  // as high as its horizontal ones (SM_CYHSCROLL); the length is kept.
  void SetKind(TScrollBarKind Value);

  // The range rules: Max below Min or below PageSize, and PageSize above Max - Min + 1, raise
  // rtl::EInvalidOperation "Scroll bar property out of range" and change nothing. A change that
  // holds brings Position back into its range.
  int32_t Min() const { return fMin; }
  void SetMin(int32_t Value);
  int32_t Max() const { return fMax; }
  void SetMax(int32_t Value);
  int32_t PageSize() const { return fPageSize; }
  void SetPageSize(int32_t Value);
  int32_t LargeChange() const { return fLargeChange; }
  void SetLargeChange(int32_t Value) { fLargeChange = Value; }
  int32_t SmallChange() const { return fSmallChange; }
  void SetSmallChange(int32_t Value) { fSmallChange = Value; }

  // Clamped to Min .. the last position that still shows a whole page (Max - PageSize + 1, Max
  // without a page size); OnChange runs once when the position changes.
  int32_t Position() const { return fPosition; }
  void SetPosition(int32_t Value);

  rtl::TNotifyEvent OnChange;

 private:
  void CheckRange(int32_t AMin, int32_t AMax, int32_t APageSize) const;
  int32_t LastPosition() const;

  TScrollBarKind fKind = sbHorizontal;
  int32_t fMin = 0;
  int32_t fMax = 100;
  int32_t fPageSize = 0;
  int32_t fLargeChange = 1;
  int32_t fSmallChange = 1;
  int32_t fPosition = 0;
};

}  // namespace vexo::vcl
