// A surface that only keeps its scale factor, for the style tests that read sizes through it.
#pragma once

#include "vexo/style/draw/base_surface.h"

namespace vexo::tests {

class TScaleOnlySurface : public TBaseSurface {
 public:
  void SetScale(float Value) override { fScaleFactor = Value; }
  void RegisterCustomFont(const String&, const String&) override {}
  void ClearCache() override {}
};

}  // namespace vexo::tests
