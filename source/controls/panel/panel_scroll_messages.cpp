// The messages of the panel's own scroll bars: the bar's state is read first, the view scrolls,
// and only the bar's position is written back.
#include <algorithm>

#include "vexo/controls/panel/panel.h"
#include "vexo/win/messages.h"
#include "vexo/win/scroll_bars.h"

namespace vexo {
namespace {

constexpr int32_t kLineStep = 5;

win::TScrollInfo ReadBar(win::HWND Window, int32_t Bar) {
  win::TScrollInfo info;
  info.fMask = win::SIF_ALL;
  win::GetScrollInfo(Window, Bar, info);
  return info;
}

void WritePosition(win::HWND Window, int32_t Bar, int32_t Position, bool Redraw) {
  win::TScrollInfo info;
  info.fMask = win::SIF_POS;
  info.nPos = Position;
  win::SetScrollInfo(Window, Bar, info, Redraw);
}

// The move of a page down or right: a page, less what would pass the range's end.
int32_t PageForward(const win::TScrollInfo& Info, int32_t Offset) {
  const auto page = static_cast<int32_t>(Info.nPage);
  if (Info.nMax - page < page + Offset) return Info.nMax - page - Offset;
  return page;
}

// What a code does to a bar: the view's move and the bar's new position; not Handled for a code the
// bar ignores.
struct TBarStep {
  int32_t Move = 0;
  int32_t Position = 0;
  bool Redraw = true;
  bool Handled = false;
};

TBarStep StepOf(uint32_t Code, const win::TScrollInfo& Info, int32_t Offset, int32_t MessagePosition,
                bool Vertical) {
  const auto page = static_cast<int32_t>(Info.nPage);
  switch (Code) {
    case win::SB_LINEUP:
      return {-kLineStep, std::max(0, Info.nPos - kLineStep), true, true};
    case win::SB_LINEDOWN:
      return {kLineStep, std::min(Info.nMax, Info.nPos + kLineStep), true, true};
    case win::SB_PAGEUP:
      return {-std::min(Offset, page), std::max(0, Info.nPos - page), true, true};
    case win::SB_PAGEDOWN: {
      const int32_t move = PageForward(Info, Offset);
      return {std::max(move, 0), std::min(Info.nMax, Info.nPos + move), true, true};
    }
    case win::SB_ENDSCROLL:
      return {};
    default: {
      // Vertical: the bar's own position and track position; horizontal: the message's 16-bit one.
      const bool unmoved =
          Vertical ? Info.nPos == Offset && Info.nTrackPos == Offset : MessagePosition == Offset;
      if (unmoved) return {};
      const int32_t target = Vertical ? Info.nTrackPos : MessagePosition;
      return {target - Offset, Info.nTrackPos, false, true};
    }
  }
}

}  // namespace

void THtPanel::WMVScroll(vcl::TMessage& Message) {
  if (!VBarVisible) return;
  const win::HWND window = Handle();
  const win::TScrollInfo info = ReadBar(window, win::SB_VERT);
  const auto code = static_cast<uint32_t>(Message.WParam & 0xFFFF);
  if (code == win::SB_BOTTOM) {
    ScrollY(1000000);
  } else {
    const TBarStep step = StepOf(code, info, OffsetY, 0, true);
    if (!step.Handled) return;
    if (step.Move != 0) ScrollY(step.Move);
    WritePosition(window, win::SB_VERT, step.Position, step.Redraw);
  }
  win::SendMessage(window, win::WM_NCPAINT, 0, 0);
}

void THtPanel::WMHScroll(vcl::TMessage& Message) {
  if (!HBarVisible) return;
  const win::HWND window = Handle();
  const win::TScrollInfo info = ReadBar(window, win::SB_HORZ);
  const auto code = static_cast<uint32_t>(Message.WParam & 0xFFFF);
  const auto position = static_cast<int32_t>(static_cast<uint16_t>(Message.WParam >> 16));
  // The bottom code takes the default row.
  const TBarStep step =
      StepOf(code == win::SB_BOTTOM ? win::SB_THUMBPOSITION : code, info, OffsetX, position, false);
  if (!step.Handled) return;
  if (step.Move != 0) ScrollX(step.Move);
  WritePosition(window, win::SB_HORZ, step.Position, step.Redraw);
}

}  // namespace vexo
