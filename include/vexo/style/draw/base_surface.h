// TBaseSurface: what the style engine and layout know of the surface a document is drawn on.
#pragma once

#include <cstdint>

#include "vexo/core/export.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"
#include "vexo/style/draw/forward.h"

namespace vexo {

class VEXO_CORE_API TBaseSurface : public rtl::TObject {
 public:
  bool fClearType = false;
  bool fPaged = false;
  // Document pixels to device pixels.
  float fScaleFactor = 1;
  float fPageWidthMM = 0;
  float fPageHeightMM = 0;
  int32_t DPI = 96;
  rtl::TRect ClipRect{};  // device pixels
  int32_t PageWidthPixels = 0;
  int32_t PageHeightPixels = 0;

  bool ClearType() const { return fClearType; }
  bool Paged() const { return fPaged; }
  float ScaleFactor() const { return fScaleFactor; }
  // The engine's surface rescales what it caches.
  virtual void SetScaleFactor(float Value) = 0;
};

}  // namespace vexo
