// The page of a recording canvas: a page that keeps the display list drawn on it.
#pragma once

#include <cstdint>

#include "vexo/core/export.h"
#include "vexo/rtl/refcount.h"
#include "vexo/rtl/types.h"
#include "vexo/style/draw/display_list.h"
#include "vexo/style/draw/page.h"

namespace vexo {

class VEXO_CORE_API THtPageMeta : public THtPage {
  VEXO_CLASS_META(THtPageMeta, THtPageClass)

 public:
  // Makes the page's list.
  THtPageMeta(float AWidthMM, float AHeightMM, int32_t ANumber, int32_t ADPI);

  // A recorded image of the page sharing its list, sized at DPI (96 when 0); AWidth is not used.
  rtl::TRefPtr<THtImage> AsImage(int32_t AWidth, int32_t DPI) override;
  // Empty: a recording has no metafile form.
  rtl::TBytes AsMetaFileBytes() override { return {}; }

  // Shared with the canvas while it records the page, and with the page's images.
  const rtl::TRefPtr<THtMetaList>& Meta() const { return fMeta; }

 private:
  rtl::TRefPtr<THtMetaList> fMeta;
};

}  // namespace vexo
