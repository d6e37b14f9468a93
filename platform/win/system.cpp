#include "vexo/win/system.h"

#include <atomic>
#include <cstdlib>

#include "window/window_backend.h"

namespace vexo::win {
namespace {

std::atomic<uint32_t>* SysColors() {
  static std::atomic<uint32_t> colors[kSysColorCount] = {
      0x00C8C8C8,  // scroll bar
      0x00000000,  // background
      0x00D1B499,  // active caption
      0x00DBCDBF,  // inactive caption
      0x00F0F0F0,  // menu
      0x00FFFFFF,  // window
      0x00646464,  // window frame
      0x00000000,  // menu text
      0x00000000,  // window text
      0x00000000,  // caption text
      0x00B4B4B4,  // active border
      0x00FCF7F4,  // inactive border
      0x00ABABAB,  // app workspace
      0x00D77800,  // highlight
      0x00FFFFFF,  // highlight text
      0x00F0F0F0,  // button face
      0x00A0A0A0,  // button shadow
      0x006D6D6D,  // grey text
      0x00000000,  // button text
      0x00000000,  // inactive caption text
      0x00FFFFFF,  // button highlight
      0x00696969,  // 3D dark shadow
      0x00E3E3E3,  // 3D light
      0x00000000,  // info text
      0x00E1FFFF,  // info background
      0x00000000,  // (unused index 25)
      0x00CC6600,  // hot light
      0x00EAD1B9,  // gradient active caption
      0x00F2E4D7,  // gradient inactive caption
      0x00FF9933,  // menu highlight
      0x00F0F0F0,  // menu bar
  };
  return colors;
}

std::atomic<int32_t>* SettableMetric(int32_t index) {
  static std::atomic<int32_t> verticalWidth{17};
  static std::atomic<int32_t> horizontalHeight{17};
  static std::atomic<int32_t> digitizer{0};
  if (index == SM_CXVSCROLL) return &verticalWidth;
  if (index == SM_CYHSCROLL) return &horizontalHeight;
  if (index == SM_DIGITIZER) return &digitizer;
  return nullptr;
}

}  // namespace

int32_t GetSystemMetrics(int32_t index) {
  if (index == SM_CXSCREEN) return detail::Backend().ScreenSize().X;
  if (index == SM_CYSCREEN) return detail::Backend().ScreenSize().Y;
  const std::atomic<int32_t>* metric = SettableMetric(index);
  return metric ? metric->load(std::memory_order_relaxed) : 0;
}

void SetSystemMetrics(int32_t index, int32_t value) {
  if (std::atomic<int32_t>* metric = SettableMetric(index)) metric->store(value, std::memory_order_relaxed);
}

uint32_t GetSysColor(int32_t index) {
  if (index < 0 || index >= kSysColorCount) return 0;
  return SysColors()[index].load(std::memory_order_relaxed);
}

uint32_t GetSysColorArgb(int32_t index) {
  const uint32_t c = GetSysColor(index);
  return 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
}

void SetSysColor(int32_t index, uint32_t color) {
  if (index < 0 || index >= kSysColorCount) return;
  SysColors()[index].store(color & 0x00FFFFFF, std::memory_order_relaxed);
}

int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  const int64_t product = static_cast<int64_t>(a) * b;
  const int64_t half = std::llabs(static_cast<int64_t>(c)) / 2;
  // Round half away from zero: bias the magnitude by half the divisor.
  const bool negative = (product < 0) != (c < 0);
  const int64_t magnitude = (std::llabs(product) + half) / std::llabs(static_cast<int64_t>(c));
  const int64_t result = negative ? -magnitude : magnitude;
  if (result > INT32_MAX || result < INT32_MIN) return -1;
  return static_cast<int32_t>(result);
}

}  // namespace vexo::win
