// The gradient of an element's background.
#pragma once

#include "vexo/rtl/types.h"
#include "vexo/style/draw/forward.h"
#include "vexo/style/values/gradient.h"
#include "vexo/view/element/forward.h"

namespace vexo {

// Paints Gradient, a layer of E's background, over R, the border box in surface coordinates; the
// gradient is laid out over the padding box.
void FillBackgroundGradient(TElement& E, THtCanvas& G, const rtl::TRectF& R, const TGradient& Gradient);

}  // namespace vexo
