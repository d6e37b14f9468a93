// Colours and companion objects the Direct2D canvas tests draw with.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/view.h"

namespace vexo::tests {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;

inline const THtCanvasClass& DX() {
  return THtCanvasDX::StaticClass();
}

inline std::unique_ptr<THtBrush> Solid(const THtCanvasClass& Class, uint32_t Color) {
  return std::unique_ptr<THtBrush>(Class.BrushClass()->Create(Color));
}

inline std::unique_ptr<THtPen> Pen(const THtCanvasClass& Class, uint32_t Color, float Width) {
  return std::unique_ptr<THtPen>(Class.PenClass()->Create(Color, Width));
}

}  // namespace vexo::tests
