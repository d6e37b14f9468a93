// The device context: a render target whose target is set by the caller (a bitmap or a command
// list), with image drawing and primitive blends.
#pragma once

#include <concepts>
#include <cstdint>

#include "vexo/d2d/bitmap.h"
#include "vexo/d2d/command_list.h"
#include "vexo/d2d/devices.h"
#include "vexo/d2d/effects.h"
#include "vexo/d2d/export.h"
#include "vexo/d2d/render_target.h"

namespace vexo::d2d {

enum class D2D1_DEVICE_CONTEXT_OPTIONS : uint32_t { NONE, ENABLE_MULTITHREADED_OPTIMIZATIONS };
// Copy replaces what lies under each primitive, inside its shape only.
enum class D2D1_PRIMITIVE_BLEND : uint32_t { SOURCE_OVER, COPY };
enum class D2D1_INTERPOLATION_MODE : uint32_t { NEAREST_NEIGHBOR, LINEAR };

class VEXO_D2D_API TDeviceContext : public TRenderTarget {
 public:
  TDeviceContext();

  using TRenderTarget::CreateBitmap;
  // A bitmap of its own pixels (transparent when `data` is null).
  HRESULT CreateBitmap(D2D_SIZE_U size, const void* data, uint32_t pitch,
                       const TD2D1_BITMAP_PROPERTIES1& properties, rtl::TRefPtr<TBitmap1>& out);
  // A bitmap on the surface's pixels (a swap chain's back buffer).
  HRESULT CreateBitmapFromDxgiSurface(TDXGISurface& surface, const TD2D1_BITMAP_PROPERTIES1* properties,
                                      rtl::TRefPtr<TBitmap1>& out);
  HRESULT CreateCommandList(rtl::TRefPtr<TCommandList>& out);
  // A blur, shadow or composite effect with no inputs yet.
  template <class Effect>
  requires std::derived_from<Effect, TEffect> HRESULT CreateEffect(rtl::TRefPtr<Effect>& out) {
    out = new Effect;
    return S_OK;
  }

  // A bitmap, an open command list, or nothing (drawing then draws nothing). A closed command
  // list is refused: D2DERR_WRONG_STATE, and the target stays.
  void SetTarget(TImage* image);
  void GetTarget(rtl::TRefPtr<TImage>& out) const { out = fTarget; }

  void SetPrimitiveBlend(D2D1_PRIMITIVE_BLEND blend) { fBlend = blend; }
  D2D1_PRIMITIVE_BLEND GetPrimitiveBlend() const { return fBlend; }

  // Draws a bitmap, an effect's output or a closed command list with its origin at `offset` (the
  // origin when null), cut to `imageRect` (in the image's coordinates; whole when null). An open
  // command list or an effect that cannot be computed draws nothing and records its error.
  void DrawImage(TImage& image, const TD2D_POINT_2F* offset = nullptr, const TD2D_RECT_F* imageRect = nullptr,
                 D2D1_INTERPOLATION_MODE mode = D2D1_INTERPOLATION_MODE::LINEAR,
                 TCompositeMode compositeMode = TCompositeMode::SourceOver);

 protected:
  bool CopiesPrimitives() const override { return fBlend == D2D1_PRIMITIVE_BLEND::COPY; }

 private:
  rtl::TRefPtr<TImage> fTarget;
  D2D1_PRIMITIVE_BLEND fBlend = D2D1_PRIMITIVE_BLEND::SOURCE_OVER;
};

}  // namespace vexo::d2d
