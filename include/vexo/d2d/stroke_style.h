// How lines are stroked: caps, joins and dashes.
//
// One departure from the drawing interface this layer follows: a miter join past the miter limit
// is beveled, not clipped at the limit.
#pragma once

#include <cstdint>
#include <vector>

#include "vexo/d2d/export.h"
#include "vexo/d2d/records.h"
#include "vexo/rtl/refcount.h"

struct _cairo;

namespace vexo::d2d {

class VEXO_D2D_API TStrokeStyle : public rtl::TInterfacedObject {
 public:
  // `dashes` are read only for the custom dash style, as lengths in stroke widths.
  TStrokeStyle(const D2D1_STROKE_STYLE_PROPERTIES& properties, std::vector<float> dashes);

  D2D1_CAP_STYLE GetStartCap() const { return fProperties.startCap; }
  D2D1_CAP_STYLE GetEndCap() const { return fProperties.endCap; }
  D2D1_CAP_STYLE GetDashCap() const { return fProperties.dashCap; }
  D2D1_LINE_JOIN GetLineJoin() const { return fProperties.lineJoin; }
  float GetMiterLimit() const { return fProperties.miterLimit; }
  D2D1_DASH_STYLE GetDashStyle() const { return fProperties.dashStyle; }
  float GetDashesOffset() const { return fProperties.dashOffset; }
  // The dash lengths in stroke widths: the style's standard ones, or the custom ones.
  std::vector<float> GetDashes() const;

  // Sets `cr`'s line width, caps, join, miter limit and dashes for a stroke `width` wide; a null
  // style strokes solid with flat caps and miter joins at limit 10.
  static void Apply(const TStrokeStyle* style, float width, _cairo* cr);

 private:
  D2D1_STROKE_STYLE_PROPERTIES fProperties;
  std::vector<float> fDashes;
};

}  // namespace vexo::d2d
