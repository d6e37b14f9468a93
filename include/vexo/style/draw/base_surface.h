// TBaseSurface: what the style engine and layout know of the surface a document is drawn on.
#pragma once

#include <cstdint>

#include "vexo/core/export.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"
#include "vexo/style/draw/forward.h"

namespace vexo {

class VEXO_CORE_API TBaseSurface : public rtl::TObject {
  VEXO_CLASS(TBaseSurface)

 public:
  bool fClearType = false;
  bool fPaged = false;
  // Document pixels to device pixels.
  float fScaleFactor = 1;
  float fPageWidthMM = 0;
  float fPageHeightMM = 0;
  int32_t DPI = 96;
  // Device pixels. Right negative and equal to Left marks an unset clip, which shows everything.
  rtl::TRect ClipRect{};
  int32_t PageWidthPixels = 0;
  int32_t PageHeightPixels = 0;

  bool ClearType() const { return fClearType; }
  bool Paged() const { return fPaged; }
  float ScaleFactor() const { return fScaleFactor; }

  // The ScaleFactor writer: the engine's surface rescales what it caches.
  virtual void SetScale(float Value) = 0;
  // Each side rounded halves to even, saturating.
  virtual void SetClipRect(float x1, float y1, float x2, float y2);
  virtual bool InView(const rtl::TRect& R) const;
  // Paged: whether R meets the page's height. Otherwise whether R meets the clip; touching edges
  // and comparisons with NaN count as visible.
  virtual bool InView(const rtl::TRectF& R) const;
  // FontUrl is a resolved file name.
  virtual void RegisterCustomFont(const String& FontName, const String& FontUrl) = 0;
  // Frees what the surface caches between paints.
  virtual void ClearCache() = 0;

  bool ClipUnset() const { return ClipRect.Right < 0 && ClipRect.Right == ClipRect.Left; }
};

}  // namespace vexo
