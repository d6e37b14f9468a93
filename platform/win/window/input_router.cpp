/*
 * Turns raw pointer and keyboard events into window messages, with all state in the one TInput. An
 * event first updates the cursor or the key table, then goes to a sizing loop or a held scroll bar
 * if there is one, and otherwise to the capture holder or the window under the cursor. Mouse, key
 * and gesture messages are queued through PostInput, while hit tests, activation, focus changes
 * and scroll codes are delivered directly, so their handlers run in the middle of these functions.
 * Such a handler may destroy windows or change the state, hence the fresh lookups and IsWindow
 * checks after a delivery.
 */
#include "input_router.h"

#include <atomic>
#include <cstdlib>

#include "clock.h"
#include "rect_math.h"
#include "scroll_bar_layout.h"
#include "ui_thread.h"
#include "vexo/win/messages.h"
#include "vexo/win/scroll_bars.h"
#include "window_backend.h"
#include "window_ops.h"
#include "window_table.h"

namespace vexo::win::detail {
namespace {

constexpr uint32_t kRepeatDelayMs = 400;
constexpr uint32_t kRepeatIntervalMs = 50;
// Compared with the distance on each axis separately, so a second press 2 pixels away still counts
// and one 3 pixels away does not.
constexpr int32_t kDoubleClickReach = 2;  // half the 4 x 4 square

struct TLastPress {
  HWND Window{};
  headless::TMouseButton Button = headless::TMouseButton::Left;
  uint64_t Time = 0;
  rtl::TPoint Point;
};

// A press on a scroll bar, held until the button goes up.
struct TBarPress {
  HWND Window{};
  int32_t Bar = SB_VERT;
  TBarPart Part = TBarPart::None;
  uint32_t Code = SB_ENDSCROLL;
  uint64_t NextRepeat = 0;
  int32_t GrabOffset = 0;  // where the thumb was taken, from its start
};

// The layer's own loop of sizing a window by its edges.
struct TSizing {
  HWND Window{};
  int32_t Edge = HTNOWHERE;
  rtl::TPoint Start;
  rtl::TRect StartRect;  // in the coordinates of Rect
};

struct TInput {
  rtl::TPoint Cursor;
  TKeyState Keys;
  HWND Capture{};
  HWND Focus{};
  HWND Hover{};
  TLastPress LastPress;
  std::optional<TBarPress> BarPress;
  std::optional<TSizing> Sizing;
  uint32_t DoubleClickMs = 500;
  intptr_t NextGesture = 1;
};

// Allocated on first use and not freed, so the state stays valid for code that runs during process
// exit.
TInput& Input() {
  static auto* input = new TInput;
  return *input;
}

// The cursor for messages posted from any thread: both halves in one word.
std::atomic<uint64_t> gPostedCursor{0};

void MoveCursor(rtl::TPoint screen) {
  Input().Cursor = screen;
  // Both halves pass through uint32_t so that a negative Y does not spread its sign bits over X:
  // (-1, 5) is stored as 0xFFFFFFFF00000005. Relaxed order is enough because the word stands alone
  // and publishes no other data.
  gPostedCursor.store(uint64_t{static_cast<uint32_t>(screen.X)} << 32 | static_cast<uint32_t>(screen.Y),
                      std::memory_order_relaxed);
}

int32_t ButtonKey(headless::TMouseButton button) {
  switch (button) {
    case headless::TMouseButton::Left:
      return VK_LBUTTON;
    case headless::TMouseButton::Right:
      return VK_RBUTTON;
    case headless::TMouseButton::Middle:
      return VK_MBUTTON;
  }
  return VK_LBUTTON;
}

uint32_t ButtonMessage(headless::TMouseButton button, bool down, bool twice) {
  const uint32_t base = button == headless::TMouseButton::Left    ? WM_LBUTTONDOWN
                        : button == headless::TMouseButton::Right ? WM_RBUTTONDOWN
                                                                  : WM_MBUTTONDOWN;
  // Relies on the message numbers of a button being consecutive: down, up, double click. For the
  // left button these are 0x201, 0x202 and 0x203.
  return twice ? base + 2 : down ? base : base + 1;
}

uintptr_t MouseKeys() {
  const std::bitset<256>& down = Input().Keys.Down;
  uintptr_t keys = 0;
  if (down[VK_LBUTTON]) keys |= MK_LBUTTON;
  if (down[VK_RBUTTON]) keys |= MK_RBUTTON;
  if (down[VK_MBUTTON]) keys |= MK_MBUTTON;
  if (down[VK_SHIFT]) keys |= MK_SHIFT;
  if (down[VK_CONTROL]) keys |= MK_CONTROL;
  return keys;
}

// Stamps the message with the time, the cursor and a copy of the key table as they are now, so a
// handler that runs later sees the keys of the moment of input. Input for a window that is no
// longer in the table is dropped.
void PostInput(HWND hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam,
               std::optional<TGestureInfo> gesture = std::nullopt) {
  const std::shared_ptr<TWindow> window = TWindowTable::Instance().Find(hwnd);
  if (!window) return;
  TQueuedMessage queued;
  queued.Msg = {hwnd, message, wParam, lParam, NowMs(), Input().Cursor};
  queued.Keys = Input().Keys;
  queued.Gesture = gesture;
  window->Queue->Push(std::move(queued));
}

// Client coordinates packed as two 16-bit halves. They can be negative while a capture holds the
// mouse and the cursor lies left of or above the client area.
intptr_t ClientPoint(const TWindow& window, rtl::TPoint screen) {
  const rtl::TPoint origin = ClientOriginOnScreen(window);
  return MakeLong(screen.X - origin.X, screen.Y - origin.Y);
}

bool OverClient(const TWindow& window, rtl::TPoint screen) {
  const rtl::TPoint origin = ClientOriginOnScreen(window);
  const rtl::TRect client = window.ClientArea();
  return Contains({0, 0, Width(client), Height(client)}, {screen.X - origin.X, screen.Y - origin.Y});
}

// The window whose client area the mouse messages at the cursor reach.
std::shared_ptr<TWindow> MouseTarget() {
  TInput& input = Input();
  // The capture holder is chosen without a client area test, so it keeps getting moves from
  // anywhere on the screen.
  if (input.Capture != HWND{}) return TWindowTable::Instance().Find(input.Capture);
  std::shared_ptr<TWindow> under = TWindowTable::Instance().Find(WindowAtPoint(input.Cursor));
  return under && OverClient(*under, input.Cursor) ? under : nullptr;
}

// The pointer left the window it was over: WM_MOUSELEAVE, unless a capture holds it.
void UpdateHover(HWND now) {
  TInput& input = Input();
  // While a capture is held Hover keeps its old value, so the leave is only postponed:
  // SetCaptureHolder calls here again once the capture is released.
  if (input.Capture != HWND{} || now == input.Hover) return;
  if (input.Hover != HWND{}) PostInput(input.Hover, WM_MOUSELEAVE, 0, 0);
  input.Hover = now;
}

TBarLayout BarLayoutOf(const TWindow& window, int32_t bar) {
  return LayOutBar(window.BarRect(bar), bar == SB_VERT, window.Bars[bar]);
}

rtl::TPoint InWindow(const TWindow& window, rtl::TPoint screen) {
  const rtl::TRect rect = WindowRectOnScreen(window);
  return {screen.X - rect.Left, screen.Y - rect.Top};
}

// Looks the window up by handle on each call, because the handler of an earlier scroll message may
// have destroyed it.
void SendScroll(const TBarPress& press, uint32_t code, int32_t pos) {
  const std::shared_ptr<TWindow> window = TWindowTable::Instance().Find(press.Window);
  if (!window) return;
  Deliver(window, press.Bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MakeLong(static_cast<int32_t>(code), pos),
          0);
}

// Serves both bars, since the horizontal codes have the same values as the vertical ones
// (SB_LINELEFT equals SB_LINEUP). The default case is reached for the thumb.
uint32_t CodeOfPart(TBarPart part) {
  switch (part) {
    case TBarPart::FirstArrow:
      return SB_LINEUP;
    case TBarPart::SecondArrow:
      return SB_LINEDOWN;
    case TBarPart::PageBefore:
      return SB_PAGEUP;
    case TBarPart::PageAfter:
      return SB_PAGEDOWN;
    default:
      return SB_THUMBTRACK;
  }
}

// An arrow or the track scrolls one step at once and repeats after kRepeatDelayMs through
// RunInputDeadline. The thumb sends nothing yet; it only switches the layout to TrackPos, which
// starts at the current position so that the thumb does not jump.
void StartBarPress(TWindow& window, int32_t bar) {
  const TBarLayout layout = BarLayoutOf(window, bar);
  const rtl::TPoint point = InWindow(window, Input().Cursor);
  const TBarPart part = layout.PartAt(point);
  if (part == TBarPart::None) return;
  TBarPress press{window.Id, bar, part, CodeOfPart(part), NowMs() + kRepeatDelayMs, 0};
  if (part == TBarPart::Thumb) {
    TScrollBarState& state = window.Bars[bar];
    state.Tracking = true;
    state.TrackPos = state.Pos;
    // A thumb whose top is at 40, taken at 45, gives 5. DragThumb subtracts it again, so the
    // grabbed pixel stays under the pointer.
    press.GrabOffset = (layout.Vertical ? point.Y - layout.Thumb.Top : point.X - layout.Thumb.Left);
  } else {
    SendScroll(press, press.Code, window.Bars[bar].Pos);
  }
  Input().BarPress = press;
}

void DragThumb(const TBarPress& press) {
  const std::shared_ptr<TWindow> window = TWindowTable::Instance().Find(press.Window);
  if (!window) return;
  TScrollBarState& state = window->Bars[press.Bar];
  const TBarLayout layout = BarLayoutOf(*window, press.Bar);
  const rtl::TPoint point = InWindow(*window, Input().Cursor);
  // Measured from the track's start, as PositionAtThumbOffset expects, not from the bar's start.
  const int32_t along = layout.Vertical ? point.Y - layout.Track.Top : point.X - layout.Track.Left;
  const int32_t pos = PositionAtThumbOffset(layout, state, along - press.GrabOffset);
  // Several pixels can stand for the same position, so the window hears of a move only when the
  // position changes.
  if (pos == state.TrackPos) return;
  state.TrackPos = pos;
  window->FrameDirty = true;
  SendScroll(press, SB_THUMBTRACK, pos);
}

void EndBarPress() {
  // A copy, because the reset on the next line destroys the stored press. Resetting before any
  // delivery means that handlers find no bar held.
  const TBarPress press = *Input().BarPress;
  Input().BarPress.reset();
  const std::shared_ptr<TWindow> window = TWindowTable::Instance().Find(press.Window);
  if (!window) return;
  TScrollBarState& state = window->Bars[press.Bar];
  if (press.Part == TBarPart::Thumb) {
    // Read before the delivery, as the handler of SB_THUMBPOSITION may change the bar. Tracking is
    // already off by then, so the layout follows Pos again: the thumb stays where it was dropped
    // only if Pos has been moved there.
    const int32_t pos = state.TrackPos;
    state.Tracking = false;
    SendScroll(press, SB_THUMBPOSITION, pos);
    if (!IsWindow(press.Window)) return;
    window->FrameDirty = true;
  }
  SendScroll(press, SB_ENDSCROLL, 0);
}

bool IsSizingEdge(intptr_t hit) {
  // The eight edge and corner codes are contiguous, from HTLEFT (10) to HTBOTTOMRIGHT (17).
  return hit >= HTLEFT && hit <= HTBOTTOMRIGHT;
}

void StartSizing(TWindow& window, int32_t edge) {
  // Keeps the starting cursor and rectangle for ContinueSizing. The pointer grab lasts until
  // EndSizing releases it.
  Input().Sizing = TSizing{window.Id, edge, Input().Cursor, window.Rect};
  Backend().GrabPointer(true);
}

// Works from the starting rectangle on every move instead of adding small steps, so no error
// builds up and the edge returns when the pointer does. A corner moves two sides. The moving side
// stops at the opposite one: with Left 100, Right 300 and dx 250, HTLEFT gives min(350, 300) =
// 300, a width of 0 and not a negative one.
void ContinueSizing(const TSizing& sizing) {
  const int32_t dx = Input().Cursor.X - sizing.Start.X;
  const int32_t dy = Input().Cursor.Y - sizing.Start.Y;
  rtl::TRect r = sizing.StartRect;
  const int32_t edge = sizing.Edge;
  if (edge == HTLEFT || edge == HTTOPLEFT || edge == HTBOTTOMLEFT) r.Left = std::min(r.Left + dx, r.Right);
  if (edge == HTRIGHT || edge == HTTOPRIGHT || edge == HTBOTTOMRIGHT)
    r.Right = std::max(r.Right + dx, r.Left);
  if (edge == HTTOP || edge == HTTOPLEFT || edge == HTTOPRIGHT) r.Top = std::min(r.Top + dy, r.Bottom);
  if (edge == HTBOTTOM || edge == HTBOTTOMLEFT || edge == HTBOTTOMRIGHT)
    r.Bottom = std::max(r.Bottom + dy, r.Top);
  SetWindowPos(sizing.Window, HWND_TOP, r.Left, r.Top, Width(r), Height(r), SWP_NOZORDER | SWP_NOACTIVATE);
}

void EndSizing() {
  Input().Sizing.reset();
  Backend().GrabPointer(false);
}

// Needs a class with CS_DBLCLKS and the same window and button as the last press. With 500 ms
// allowed, a press at (10, 10) and another at (12, 9) 400 ms later make a double click.
bool IsDoubleClick(const TWindow& window, headless::TMouseButton button, uint64_t now) {
  const TLastPress& last = Input().LastPress;
  const rtl::TPoint p = Input().Cursor;
  return (window.ClassStyle & CS_DBLCLKS) && last.Window == window.Id && last.Button == button &&
         now - last.Time <= Input().DoubleClickMs && std::abs(p.X - last.Point.X) <= kDoubleClickReach &&
         std::abs(p.Y - last.Point.Y) <= kDoubleClickReach;
}

// A press outside any capture: WM_NCHITTEST, activation, then the bars, the sizing edges or the
// client area. Answers whether the press stays with the client area.
bool PressOnWindow(const std::shared_ptr<TWindow>& window, headless::TMouseButton button) {
  const intptr_t hit = Deliver(window, WM_NCHITTEST, 0, MakeLong(Input().Cursor.X, Input().Cursor.Y));
  // The WM_NCHITTEST handler may have destroyed the window; the same check follows
  // WM_MOUSEACTIVATE below.
  if (!IsWindow(window->Id)) return false;
  const std::shared_ptr<TWindow> top = TopLevelOf(window);
  // The wParam names the top-level window; the lParam holds the hit code in its low half and the
  // button message in its high half.
  const intptr_t activate =
      Deliver(window, WM_MOUSEACTIVATE, static_cast<uintptr_t>(top ? top->Id : window->Id),
              MakeLong(static_cast<int32_t>(hit), static_cast<int32_t>(ButtonMessage(button, true, false))));
  if (!IsWindow(window->Id)) return false;
  const bool noActivate = activate == MA_NOACTIVATE || (window->ExStyle & WS_EX_NOACTIVATE) ||
                          (top && (top->ExStyle & WS_EX_NOACTIVATE));
  if (!noActivate) Activate(window->Id);
  // Only the left button works the edges and the bars. Other buttons have activated the window by
  // now and go on only over the client area.
  if (button != headless::TMouseButton::Left) return hit == HTCLIENT;
  if (IsSizingEdge(hit)) {
    StartSizing(*window, static_cast<int32_t>(hit));
    return false;
  }
  if (hit == HTVSCROLL || hit == HTHSCROLL) {
    StartBarPress(*window, hit == HTVSCROLL ? SB_VERT : SB_HORZ);
    return false;
  }
  return hit == HTCLIENT;
}

}  // namespace

void InputMouseMove(rtl::TPoint screen) {
  TInput& input = Input();
  MoveCursor(screen);
  // Sizing and a held bar consume the move, so no WM_MOUSEMOVE is posted. For an arrow or the
  // track the stored cursor is all that is needed, because RunInputDeadline reads it.
  if (input.Sizing) return ContinueSizing(*input.Sizing);
  if (input.BarPress) {
    if (input.BarPress->Part == TBarPart::Thumb) DragThumb(*input.BarPress);
    return;
  }
  const std::shared_ptr<TWindow> target = MouseTarget();
  // Comes before the move is posted, so the leave for the old window is queued ahead of the new
  // window's first move.
  UpdateHover(target ? target->Id : HWND{});
  if (target) PostInput(target->Id, WM_MOUSEMOVE, MouseKeys(), ClientPoint(*target, screen));
}

void InputButton(headless::TMouseButton button, bool down) {
  TInput& input = Input();
  // Updated first, so MouseKeys includes the button in its own down message and leaves it out of
  // the up message.
  input.Keys.Down[ButtonKey(button)] = down;
  if (!down && input.Sizing) return EndSizing();
  if (!down && input.BarPress) return EndBarPress();
  // Further presses are swallowed while an edge or a bar is held.
  if (input.Sizing || input.BarPress) return;
  std::shared_ptr<TWindow> target;
  if (input.Capture != HWND{}) {
    target = TWindowTable::Instance().Find(input.Capture);
  } else {
    target = TWindowTable::Instance().Find(WindowAtPoint(input.Cursor));
    if (target && down && !PressOnWindow(target, button)) return;
    // Stops a release over the frame, and also a press whose handlers have moved the window away
    // from the cursor.
    if (target && !OverClient(*target, input.Cursor)) return;
  }
  if (!target) return;
  const uint64_t now = NowMs();
  bool twice = false;
  if (down) {
    twice = IsDoubleClick(*target, button, now);
    // A double click clears the record, so a quick third press counts as a single one and starts a
    // new pair.
    input.LastPress = twice ? TLastPress{} : TLastPress{target->Id, button, now, input.Cursor};
  }
  PostInput(target->Id, ButtonMessage(button, down, twice), MouseKeys(), ClientPoint(*target, input.Cursor));
}

// Unlike moves, the wheel also reaches a window from its frame, and its lParam holds screen
// coordinates. The delta travels in the high half of wParam, the keys in the low half.
void InputWheel(int32_t delta) {
  TInput& input = Input();
  const HWND target = input.Capture != HWND{} ? input.Capture : WindowAtPoint(input.Cursor);
  if (target == HWND{}) return;
  PostInput(target, WM_MOUSEWHEEL, MakeLong(static_cast<int32_t>(MouseKeys()), delta),
            MakeLong(input.Cursor.X, input.Cursor.Y));
}

void InputKey(int32_t virtualKey, bool down) {
  TInput& input = Input();
  const size_t key = static_cast<size_t>(virtualKey) & 0xFF;
  // A down for a key already down is auto-repeat. It must not flip the toggle again, or holding
  // Caps Lock would switch it back and forth. The lParam is then 0x40000001, against 1 for a first
  // press and 0xC0000001 for a release.
  const bool repeat = down && input.Keys.Down[key];
  if (down && !repeat) input.Keys.Toggled.flip(key);
  input.Keys.Down[key] = down;
  if (input.Focus == HWND{}) return;
  // lParam: the repeat count 1, bit 30 while it was down before, bit 31 on release.
  const uint32_t flags = 1u | (repeat || !down ? 0x40000000u : 0u) | (down ? 0u : 0x80000000u);
  PostInput(input.Focus, down ? WM_KEYDOWN : WM_KEYUP, key, static_cast<intptr_t>(flags));
}

void InputChar(char16_t unit) {
  if (Input().Focus != HWND{}) PostInput(Input().Focus, WM_CHAR, unit, 1);
}

void InputGesture(const TGestureInfo& info) {
  TInput& input = Input();
  const HWND target = input.Capture != HWND{} ? input.Capture : WindowAtPoint(info.ptsLocation);
  if (target == HWND{}) return;
  TGestureInfo routed = info;
  routed.hwndTarget = target;
  // The number passed as lParam grows with each gesture and starts at 1, so it tells gestures
  // apart and is not zero.
  PostInput(target, WM_GESTURE, info.dwID, input.NextGesture++, routed);
}

void ForgetWindow(HWND hwnd) {
  TInput& input = Input();
  if (input.Capture == hwnd) input.Capture = HWND{};
  // Plain assignment instead of SetFocusHolder, so no WM_KILLFOCUS is delivered to the window that
  // is going.
  if (input.Focus == hwnd) input.Focus = HWND{};
  if (input.Hover == hwnd) input.Hover = HWND{};
  if (input.LastPress.Window == hwnd) input.LastPress = {};
  if (input.BarPress && input.BarPress->Window == hwnd) input.BarPress.reset();
  // Goes through EndSizing because the pointer grab has to be released as well.
  if (input.Sizing && input.Sizing->Window == hwnd) EndSizing();
}

void Activate(HWND hwnd) {
  const std::shared_ptr<TWindow> top = TopLevelOf(TWindowTable::Instance().Find(hwnd));
  if (!top) return;
  TWindowTable::Instance().Raise(top->Id);
  Backend().Place(*top);
  const std::shared_ptr<TWindow> focusTop = TopLevelOf(TWindowTable::Instance().Find(Input().Focus));
  // When the focus is already inside this top-level window, on a child for example, it stays
  // there.
  if (focusTop != top) SetFocusHolder(top->Id);
}

HWND CaptureHolder() {
  return Input().Capture;
}

HWND SetCaptureHolder(HWND hwnd) {
  TInput& input = Input();
  const HWND previous = input.Capture;
  input.Capture = hwnd;
  // The capture must be stored before the hover update below, which does nothing while a capture
  // is set.
  Backend().GrabPointer(hwnd != HWND{});
  if (hwnd == HWND{}) {
    // The leave that waited for the capture to go.
    const std::shared_ptr<TWindow> under = MouseTarget();
    UpdateHover(under ? under->Id : HWND{});
  }
  return previous;
}

HWND FocusHolder() {
  return Input().Focus;
}

HWND SetFocusHolder(HWND hwnd) {
  TInput& input = Input();
  const HWND previous = input.Focus;
  if (previous == hwnd) return previous;
  // Stored before the deliveries, so a handler that asks for the focus gets the new holder. A
  // WM_KILLFOCUS handler may move the focus elsewhere; the check of input.Focus then keeps a late
  // WM_SETFOCUS from a window that no longer has it.
  input.Focus = hwnd;
  if (const std::shared_ptr<TWindow> old = TWindowTable::Instance().Find(previous))
    Deliver(old, WM_KILLFOCUS, static_cast<uintptr_t>(hwnd), 0);
  if (const std::shared_ptr<TWindow> now = TWindowTable::Instance().Find(hwnd); now && input.Focus == hwnd)
    Deliver(now, WM_SETFOCUS, static_cast<uintptr_t>(previous), 0);
  return previous;
}

rtl::TPoint CursorPos() {
  const uint64_t packed = gPostedCursor.load(std::memory_order_relaxed);
  return {static_cast<int32_t>(static_cast<uint32_t>(packed >> 32)),
          static_cast<int32_t>(static_cast<uint32_t>(packed))};
}

uint32_t DoubleClickTime() {
  return Input().DoubleClickMs;
}

void SetDoubleClickTime(uint32_t ms) {
  Input().DoubleClickMs = ms;
}

std::optional<uint64_t> NextInputDeadline() {
  const std::optional<TBarPress>& press = Input().BarPress;
  // A held thumb moves only with the pointer, so it needs no timer.
  if (!press || press->Part == TBarPart::Thumb) return std::nullopt;
  return press->NextRepeat;
}

void RunInputDeadline(uint64_t now) {
  std::optional<TBarPress>& press = Input().BarPress;
  const std::shared_ptr<TWindow> window = press ? TWindowTable::Instance().Find(press->Window) : nullptr;
  if (!window) return;
  // Moved on even when no scroll is sent, so the deadline does not stay in the past, and repeating
  // resumes once the pointer is back on the pressed part.
  press->NextRepeat = now + kRepeatIntervalMs;
  // The track repeats only while the pointer stays on the same side of the thumb.
  if (BarLayoutOf(*window, press->Bar).PartAt(InWindow(*window, Input().Cursor)) != press->Part) return;
  SendScroll(*press, press->Code, window->Bars[press->Bar].Pos);
}

}  // namespace vexo::win::detail
