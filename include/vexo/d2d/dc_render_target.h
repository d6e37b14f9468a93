// The render target that draws into a GDI device context's bitmap.
#pragma once

#include "vexo/d2d/export.h"
#include "vexo/d2d/render_target.h"
#include "vexo/gdi/forward.h"
#include "vexo/rtl/types.h"

namespace vexo::d2d {

class VEXO_D2D_API TDCRenderTarget : public TRenderTarget {
 public:
  explicit TDCRenderTarget(const D2D1_RENDER_TARGET_PROPERTIES& properties);
  const D2D1_RENDER_TARGET_PROPERTIES& Properties() const { return fProperties; }

  // Draws straight into `dc`'s bitmap inside `rect` (device pixels), the target's origin at its
  // corner; the context's own transform and clip are not applied. An empty rectangle or a context
  // without pixels binds and draws nothing. The context's bitmap must stay until the next bind.
  HRESULT BindDC(gdi::TDC& dc, const rtl::TRect& rect);

 private:
  D2D1_RENDER_TARGET_PROPERTIES fProperties;
};

}  // namespace vexo::d2d
