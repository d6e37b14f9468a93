// How the Direct2D images report damaged data.
#pragma once

#include "vexo/d2d/results.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/vcl/graphic.h"

namespace vexo::d2dcanvas {

// A failing imaging call once the data was recognised: vcl::EInvalidGraphic with the code.
inline void CheckImage(d2d::HRESULT result) {
  if (!d2d::Succeeded(result)) throw vcl::EInvalidGraphic(u"Invalid image. Error " + rtl::IntToStr(result));
}

}  // namespace vexo::d2dcanvas
