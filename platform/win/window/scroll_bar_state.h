// The range, page and position of one of a window's scroll bars.
#pragma once

#include <algorithm>
#include <cstdint>

namespace vexo::win::detail {

struct TScrollBarState {
  bool Present = false;  // the window was made with the bar's style
  int32_t Min = 0;
  int32_t Max = 100;
  uint32_t Page = 0;
  int32_t Pos = 0;
  int32_t TrackPos = 0;
  bool Tracking = false;  // the thumb is being dragged

  // Shown while the page does not hold the whole range.
  bool Visible() const { return Present && int64_t{Page} <= int64_t{Max} - Min; }
  // The last position: the page's top when the page ends at Max.
  int32_t MaxPos() const {
    const int64_t last = int64_t{Max} - std::max<int64_t>(int64_t{Page} - 1, 0);
    return static_cast<int32_t>(std::max<int64_t>(last, Min));
  }
  int32_t Clamp(int32_t pos) const { return std::clamp(pos, Min, MaxPos()); }
};

}  // namespace vexo::win::detail
