// The caret inside the loop and around painting: it blinks by inverting its pixels in the client
// buffer, and steps out of the buffer while anything else draws there.
#pragma once

#include <cstdint>
#include <optional>

#include "vexo/win/window.h"

namespace vexo::win::detail {

void BlinkCaretIfDue(uint64_t now);
std::optional<uint64_t> NextCaretBlink();

// Takes the caret's pixels out of the window's buffer before it is painted or scrolled, and puts
// them back after (without presenting them: the painting presents).
void LiftCaret(HWND hwnd);
void LowerCaret(HWND hwnd);

}  // namespace vexo::win::detail
