/*
 * Represents a page by a metafile list and hands that list to an image, so that asking for an
 * image renders nothing here.
 */
#include "vexo/style/draw/page_meta.h"

#include "vexo/style/draw/image.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtPageMeta, THtPage, THtPageClass)

THtPageMeta::THtPageMeta(float AWidthMM, float AHeightMM, int32_t ANumber, int32_t ADPI)
    : THtPage(AWidthMM, AHeightMM, ANumber, ADPI), fMeta(new THtMetaList) {}

rtl::TRefPtr<THtImage> THtPageMeta::AsImage(int32_t /*AWidth*/, int32_t DPI) {
  // The pixel size is worked out anew from the millimetres, so it can differ from WidthPx and
  // HeightPx.
  const int32_t Resolution = DPI == 0 ? 96 : DPI;
  rtl::TRefPtr<THtImage> Image = THtImage::StaticClass().Create(rtl::TBytes{});
  Image->FIsMeta = true;
  Image->FExternalMeta = true;
  Image->SetMeta(fMeta);
  Image->FLoaded = true;
  Image->Width = HtMMToPixels(WidthMM, Resolution);
  Image->Height = HtMMToPixels(HeightMM, Resolution);
  return Image;
}

}  // namespace vexo
