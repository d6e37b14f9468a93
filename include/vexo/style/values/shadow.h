// Box and text shadows of a computed style, with the bitmap a shadow was last rendered into.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/core/export.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"
#include "vexo/style/computed/forward.h"
#include "vexo/style/values/measure.h"

namespace vexo {

struct TCSSTokenSequence;
class TElementShadow;

// A rendered shadow, kept until its shadow is copied over or freed.
class VEXO_CORE_API THtShadowCache {
 public:
  THtShadowCache() = default;
  virtual ~THtShadowCache();
  THtShadowCache(const THtShadowCache&) = delete;
  THtShadowCache& operator=(const THtShadowCache&) = delete;

  rtl::TRectF R;                     // the rectangle the shadow was rendered for
  std::unique_ptr<rtl::TObject> B;   // the rendered bitmap
  TElementShadow* Shadow = nullptr;  // not owned
};

class VEXO_CORE_API TElementShadow {
 public:
  explicit TElementShadow(TBaseElementStyle* Style = nullptr);
  virtual ~TElementShadow();
  TElementShadow(const TElementShadow&) = delete;
  TElementShadow& operator=(const TElementShadow&) = delete;

  TBoundMeasure HOffset;
  TBoundMeasure VOffset;
  TBoundMeasure Blur;
  uint32_t Color = 0;  // ARGB
  float Opacity = 0;   // 0: no shadow
  std::unique_ptr<THtShadowCache> ShadowCache;
  bool Inset = false;

  // A "box-shadow" value: [inset] h-offset v-offset blur [spread] [colour].
  void Parse(TCSSTokenSequence& TS);
  // A "text-shadow" value: [colour] h-offset v-offset blur [colour].
  void ParseTextShadow(TCSSTokenSequence& TS);
  // Nothing to draw: an offset or the blur auto, or opacity 0.
  bool NoShadow() const;
  bool Same(const TElementShadow& ES) const;
  // Offsets, blur, colour, opacity and inset; the rendered bitmap is dropped.
  void Assign(const TElementShadow& ES);
  // Offsets and blur auto, no colour, no opacity, not inset.
  void Reset();
};

}  // namespace vexo
