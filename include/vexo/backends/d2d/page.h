// The Direct2D print canvas's pages.
#pragma once

#include "vexo/style/draw/page_meta.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API THtPageDX : public THtPageMeta {
  VEXO_CLASS_META(THtPageDX, THtPageClass)

 public:
  using THtPageMeta::THtPageMeta;
};

}  // namespace vexo
