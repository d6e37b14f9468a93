// Where the arrows, the track and the thumb of a scroll bar lie, and the position a thumb's place
// stands for.
#pragma once

#include "scroll_bar_state.h"
#include "vexo/rtl/types.h"

namespace vexo::win::detail {

enum class TBarPart { None, FirstArrow, SecondArrow, PageBefore, PageAfter, Thumb };

struct TBarLayout {
  bool Vertical = true;
  rtl::TRect FirstArrow;
  rtl::TRect SecondArrow;
  rtl::TRect Track;  // between the arrows
  rtl::TRect Thumb;  // empty when the track has no room for it

  TBarPart PartAt(rtl::TPoint point) const;
  // The thumb's offset from the track's start along the bar, and the room it moves in.
  int32_t ThumbOffset() const;
  int32_t ThumbRoom() const;
};

// The thumb follows TrackPos while it is dragged, Pos otherwise.
TBarLayout LayOutBar(const rtl::TRect& bar, bool vertical, const TScrollBarState& state);
// The position of a thumb `offset` pixels from the track's start.
int32_t PositionAtThumbOffset(const TBarLayout& layout, const TScrollBarState& state, int32_t offset);

}  // namespace vexo::win::detail
