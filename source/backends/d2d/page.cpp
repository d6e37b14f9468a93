/*
 * Offers a page as an image backed by a Direct2D command list. AsImage falls back to the base
 * class when there is no DirectX support or device context.
 */
#include "vexo/backends/d2d/page.h"

#include "backends/d2d/page_recording.h"
#include "vexo/backends/d2d/device_layer.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtPageDX, THtPageMeta, THtPageClass)

THtPageDX::~THtPageDX() = default;

rtl::TRefPtr<THtImage> THtPageDX::AsImage(int32_t AWidth, int32_t DPI) {
  if (!THtCanvasDX::IsDirectXSupported() || !D2DHelper().DeviceContext())
    return THtPageMeta::AsImage(AWidth, DPI);
  const int32_t resolution = DPI == 0 ? 96 : DPI;
  // Made once in page pixels and shared: images asked for at 96 and 300 DPI differ in their stated
  // size but use the same recording.
  if (!fRecording) fRecording = new TDXPageRecording(Meta(), WidthPx, HeightPx);
  return rtl::TRefPtr<THtImage>(new THtImageCommands(fRecording, HtMMToPixels(WidthMM, resolution),
                                                     HtMMToPixels(HeightMM, resolution)));
}

THtImageCommands::THtImageCommands(rtl::TRefPtr<TDXPageRecording> Recording, int32_t AWidth, int32_t AHeight)
    : fRecording(std::move(Recording)) {
  Width = AWidth;
  Height = AHeight;
  // Marked loaded by hand, as the content comes from the recording and not from image data.
  FLoaded = true;
  FIsMeta = true;
  FExternalMeta = true;
  SetMeta(fRecording->List());
}

THtImageCommands::~THtImageCommands() = default;

rtl::TRefPtr<d2d::TCommandList> THtImageCommands::GetList() const {
  return fRecording->CommandList();
}

}  // namespace vexo
