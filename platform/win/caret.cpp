/*
 * Draws a blinking caret by inverting pixels in the window's buffer, so a second inversion
 * restores what was underneath. The state is one TCaret per UI thread: Lit is the blink phase,
 * HideLevel counts nested hides and Drawn records whether the pixels are inverted now. Drawing
 * goes through SetDrawn, which inverts when the wanted state differs from Drawn. Code that moves,
 * replaces or drops the caret must first undraw it at its old rectangle.
 */
#include "vexo/win/caret.h"

#include "vexo/gfx/rgba.h"
#include "window/caret_blink.h"
#include "window/clock.h"
#include "window/rect_math.h"
#include "window/ui_thread.h"
#include "window/window_ops.h"
#include "window/window_table.h"

namespace vexo::win {
namespace {

using detail::TCaret;

constexpr uint32_t kCaretBlinkMs = 530;

// Inverts the caret's pixels in its window's buffer and shows them.
void InvertCaret(TCaret& caret, bool present) {
  const std::shared_ptr<detail::TWindow> window = detail::TWindowTable::Instance().Find(caret.Window);
  if (!window) return;
  gfx::TBitmap32& buffer = *window->Client;
  const rtl::TRect area = detail::Intersect(caret.Rect, {0, 0, buffer.Width(), buffer.Height()});
  for (int32_t y = area.Top; y < area.Bottom; ++y) {
    gfx::TRGBA* row = buffer.ScanLine(y);
    // Subtracting from alpha keeps a premultiplied channel within 0..alpha and is its own inverse:
    // with alpha 255, 200 becomes 55 and then 200 again.
    for (int32_t x = area.Left; x < area.Right; ++x)
      row[x] = {uint8_t(row[x].a - row[x].b), uint8_t(row[x].a - row[x].g), uint8_t(row[x].a - row[x].r),
                row[x].a};
  }
  // Flipped even when the clipped area is empty, so that Drawn keeps pace with the calls.
  caret.Drawn = !caret.Drawn;
  if (present) detail::PresentClientArea(*window, area);
}

void SetDrawn(TCaret& caret, bool drawn, bool present) {
  if (caret.Drawn != drawn) InvertCaret(caret, present);
}

bool Shown(const TCaret& caret) {
  return caret.Window != HWND{} && caret.HideLevel == 0;
}

// The caret restarts its blink lit.
void Relight(TCaret& caret) {
  caret.Lit = true;
  caret.NextBlink = detail::NowMs() + kCaretBlinkMs;
  // Shown rather than true, so that moving a hidden caret leaves it undrawn.
  SetDrawn(caret, Shown(caret), true);
}

// A null hwnd accepts the caret whatever its window is; a handle of a different window gives null.
TCaret* CaretOfOwnWindow(HWND hwnd) {
  TCaret& caret = detail::ThisUiThread().Caret;
  if (caret.Window == HWND{} || (hwnd != HWND{} && hwnd != caret.Window)) return nullptr;
  return detail::TWindowTable::Instance().Own(caret.Window) ? &caret : nullptr;
}

}  // namespace

namespace detail {

void BlinkCaretIfDue(uint64_t now) {
  TCaret& caret = ThisUiThread().Caret;
  if (!Shown(caret) || now < caret.NextBlink) return;
  caret.Lit = !caret.Lit;
  // Counted from now, not from the missed deadline: a blink due at 1000 but handled at 1700 flips
  // once and is next due at 2230.
  caret.NextBlink = now + kCaretBlinkMs;
  SetDrawn(caret, caret.Lit, true);
}

std::optional<uint64_t> NextCaretBlink() {
  const TCaret& caret = ThisUiThread().Caret;
  return Shown(caret) ? std::optional<uint64_t>(caret.NextBlink) : std::nullopt;
}

void LiftCaret(HWND hwnd) {
  TCaret& caret = ThisUiThread().Caret;
  if (caret.Window == hwnd) SetDrawn(caret, false, false);
}

void LowerCaret(HWND hwnd) {
  TCaret& caret = ThisUiThread().Caret;
  // Lit is checked as well, so a caret in its dark phase stays dark.
  if (caret.Window == hwnd) SetDrawn(caret, Shown(caret) && caret.Lit, false);
}

}  // namespace detail

bool CreateCaret(HWND hwnd, int32_t width, int32_t height) {
  if (!detail::TWindowTable::Instance().Own(hwnd)) return false;
  // The old caret's pixels must be restored while its window and rectangle are still known.
  DestroyCaret();
  TCaret& caret = detail::ThisUiThread().Caret;
  caret = TCaret{hwnd, {0, 0, std::max(width, 1), std::max(height, 1)}};
  return true;
}

bool SetCaretPos(int32_t x, int32_t y) {
  TCaret* caret = CaretOfOwnWindow(HWND{});
  if (!caret) return false;
  // Undrawn before Rect changes; afterwards the inversion would hit the new place and leave a mark
  // at the old one.
  SetDrawn(*caret, false, true);
  caret->Rect = detail::Offset(caret->Rect, x - caret->Rect.Left, y - caret->Rect.Top);
  Relight(*caret);
  return true;
}

bool ShowCaret(HWND hwnd) {
  TCaret* caret = CaretOfOwnWindow(hwnd);
  if (!caret || caret->HideLevel == 0) return false;
  // Hides nest: after two HideCaret calls on a shown caret, the first ShowCaret just lowers the
  // level to 1 and the second one draws.
  if (--caret->HideLevel == 0) Relight(*caret);
  return true;
}

bool HideCaret(HWND hwnd) {
  TCaret* caret = CaretOfOwnWindow(hwnd);
  if (!caret) return false;
  ++caret->HideLevel;
  SetDrawn(*caret, false, true);
  return true;
}

bool DestroyCaret() {
  TCaret& caret = detail::ThisUiThread().Caret;
  if (caret.Window == HWND{}) return false;
  if (detail::TWindowTable::Instance().Own(caret.Window)) SetDrawn(caret, false, true);
  caret = TCaret{};
  return true;
}

uint32_t GetCaretBlinkTime() {
  return kCaretBlinkMs;
}

}  // namespace vexo::win
