#include "vexo/view/surface/color_helpers.h"

#include "vexo/core/base/colors.h"
#include "vexo/vcl/graphics.h"
#include "vexo/vcl/style_services.h"
#include "vexo/win/system.h"

namespace vexo {

uint32_t ColorRefToARGB(uint32_t c) {
  return 0xFF000000u | Color2Win(c);
}

uint32_t ControlColortoARGB(const rtl::TObject* /*Control*/, int32_t Color) {
  const uint32_t resolved = Color < 0 ? win::GetSysColor(Color & 0xFF) : uint32_t(Color);
  const auto style = vcl::StyleServices();
  if (!style->Enabled() || style->IsSystemStyle()) return ColorRefToARGB(resolved);
  // The style takes the colour with red and blue exchanged and answers 0x00BBGGRR.
  const uint32_t styled = style->GetSystemColor(Color2Win(resolved));
  return ColorRefToARGB(styled != uint32_t(vcl::clNone) ? styled : resolved);
}

}  // namespace vexo
