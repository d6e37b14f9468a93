// Colours and companion objects the Direct2D canvas tests draw with.
#pragma once

#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "vexo/d2d/support.h"
#include "vexo/gfx/bitmap32.h"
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

// A test on a machine with every part of Direct2D and no failures to come, whose device layer is
// made anew, as it leaves it.
class TFreshDeviceLayer : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    FinalizeDeviceLayer();
    d2d::ClearFaults();
    d2d::SetSupport({});
  }
};

// A canvas of either back-end drawing one white scene on a bitmap of its own.
class TScene {
 public:
  TScene(const THtCanvasClass& Class, int32_t Width, int32_t Height, float Scale = 1)
      : Target(std::make_unique<gfx::TBitmap32>(Width, Height)),
        Canvas(Class.CreateFromCanvas(Target.get())) {
    Canvas->AfterConstruction();
    Canvas->BeginScene({0, 0, Width, Height}, {0, 0, Width, Height}, 0, 0, Scale);
    Canvas->SetSmoothingMode(false);
    Canvas->FillRectangle(*Solid(Class, kWhite), 0, 0, float(Width), float(Height));
  }
  // Ends the scene and hands over the pixels.
  std::unique_ptr<gfx::TBitmap32> End() {
    Canvas->EndScene();
    return std::move(Target);
  }

  std::unique_ptr<gfx::TBitmap32> Target;
  std::unique_ptr<THtCanvas> Canvas;
};

}  // namespace vexo::tests
