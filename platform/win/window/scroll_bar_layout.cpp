/*
 * Splits a bar into two arrows with the track between them, and places the thumb in proportion to
 * the scroll range. PositionAtThumbOffset is the inverse of that placement and has to change
 * together with it, or a dragged thumb would slip from the pointer.
 */
#include "scroll_bar_layout.h"

#include <algorithm>

#include "rect_math.h"

namespace vexo::win::detail {
namespace {

constexpr int32_t kMinThumb = 8;

// A rectangle of the bar from `start` to `end` along its axis.
rtl::TRect Span(const rtl::TRect& bar, bool vertical, int32_t start, int32_t end) {
  if (vertical) return {bar.Left, start, bar.Right, end};
  return {start, bar.Top, end, bar.Bottom};
}

}  // namespace

TBarPart TBarLayout::PartAt(rtl::TPoint point) const {
  if (Contains(FirstArrow, point)) return TBarPart::FirstArrow;
  if (Contains(SecondArrow, point)) return TBarPart::SecondArrow;
  if (Contains(Thumb, point)) return TBarPart::Thumb;
  // Without a thumb the track has no before or after, so pressing it does nothing.
  if (!Contains(Track, point) || IsEmpty(Thumb)) return TBarPart::None;
  const int32_t along = Vertical ? point.Y : point.X;
  return along < (Vertical ? Thumb.Top : Thumb.Left) ? TBarPart::PageBefore : TBarPart::PageAfter;
}

int32_t TBarLayout::ThumbOffset() const {
  return Vertical ? Thumb.Top - Track.Top : Thumb.Left - Track.Left;
}

int32_t TBarLayout::ThumbRoom() const {
  return Vertical ? Height(Track) - Height(Thumb) : Width(Track) - Width(Thumb);
}

TBarLayout LayOutBar(const rtl::TRect& bar, bool vertical, const TScrollBarState& state) {
  TBarLayout layout;
  layout.Vertical = vertical;
  const int32_t start = vertical ? bar.Top : bar.Left;
  const int32_t end = vertical ? bar.Bottom : bar.Right;
  const int32_t thickness = vertical ? Width(bar) : Height(bar);
  // A bar too short for two square arrows halves its length: 20 long and 17 thick gives arrows of
  // 10 and no track.
  const int32_t arrow = std::min(thickness, (end - start) / 2);
  layout.FirstArrow = Span(bar, vertical, start, start + arrow);
  layout.SecondArrow = Span(bar, vertical, end - arrow, end);
  layout.Track = Span(bar, vertical, start + arrow, end - arrow);
  const int32_t track = end - start - 2 * arrow;
  // Widened to 64 bits, since a full 32-bit range would overflow.
  const int64_t span = int64_t{state.Max} - state.Min + 1;
  const int32_t thumb =
      state.Page == 0
          ? thickness
          : std::max<int32_t>(static_cast<int32_t>(track * int64_t{state.Page} / span), kMinThumb);
  if (thumb > track || state.Max <= state.Min) return layout;
  const int64_t positions = int64_t{state.MaxPos()} - state.Min;
  const int32_t pos = state.Clamp(state.Tracking ? state.TrackPos : state.Pos);
  // With 50 positions above Min and 75 pixels of room, position 20 lies at 20 * 75 / 50 = 30.
  const int32_t offset =
      positions > 0 ? static_cast<int32_t>((int64_t{pos} - state.Min) * (track - thumb) / positions) : 0;
  layout.Thumb = Span(bar, vertical, start + arrow + offset, start + arrow + offset + thumb);
  return layout;
}

int32_t PositionAtThumbOffset(const TBarLayout& layout, const TScrollBarState& state, int32_t offset) {
  const int32_t room = layout.ThumbRoom();
  // Also keeps the division below from a zero divisor.
  if (room <= 0) return state.Min;
  const int64_t positions = int64_t{state.MaxPos()} - state.Min;
  const int64_t clamped = std::clamp(offset, 0, room);
  // Adding half the room rounds to the nearest position: in the same bar, offset 31 gives (1550 +
  // 37) / 75 = 21.
  return state.Clamp(static_cast<int32_t>(state.Min + (clamped * positions + room / 2) / room));
}

}  // namespace vexo::win::detail
