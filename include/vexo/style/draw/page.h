// Pages of paged output, made by the canvas through its PageClass.
#pragma once

#include <cstdint>

#include "vexo/core/export.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/refcount.h"
#include "vexo/rtl/types.h"
#include "vexo/style/draw/draw_class.h"
#include "vexo/style/draw/forward.h"
#include "vexo/style/draw/image.h"

namespace vexo {

// The orientation of a page, as CSS @page and the document ask for it.
enum TCSSOrientation : uint8_t { coPortrait, coLandscape, coDefault };

// Pixels of a length in millimetres at a resolution: round(DPI * mm / 25.4) in double, halves to
// even, saturating.
VEXO_CORE_API int32_t HtMMToPixels(float MM, int32_t DPI);

// The virtual constructor Create(AWidthMM, AHeightMM, ANumber, ADPI).
using THtPageClass = THtClassOf<THtPage, float, float, int32_t, int32_t>;

class VEXO_CORE_API THtPage : public rtl::TObject {
  VEXO_CLASS_META(THtPage, THtPageClass)

 public:
  THtPage(float AWidthMM, float AHeightMM, int32_t ANumber, int32_t ADPI);
  THtPage(const THtPage&) = delete;
  THtPage& operator=(const THtPage&) = delete;

  virtual void AfterConstruction() {}

  // The page as an image; the base has none.
  virtual rtl::TRefPtr<THtImage> AsImage(int32_t AWidth, int32_t DPI);
  // Both raise "Metafile is not implemented for class " and the class name in the base.
  virtual rtl::TBytes AsMetaFileBytes();
  virtual rtl::TObject* AsMetaFile();
  // Nothing in the base.
  void SavetoFile(const String& FileName, const String& FileFormat);

  int32_t Number;
  float WidthMM;
  float HeightMM;
  int32_t WidthPx;
  int32_t HeightPx;
  int32_t DPI;
  TCSSOrientation Orientation;
};

}  // namespace vexo
