// The Direct2D canvas unit's process-wide objects.
#pragma once

#include "vexo/d2d/imaging.h"
#include "vexo/rtl/refcount.h"

namespace vexo::d2dcanvas {

// The imaging factory, made on the first call; null when it cannot be made (images then stay not
// loaded). Safe from any thread.
rtl::TRefPtr<d2d::TImagingFactory> ImagingFactory();
// Drops the factory; the next ImagingFactory() makes a new one.
void ReleaseImagingFactory();

}  // namespace vexo::d2dcanvas
