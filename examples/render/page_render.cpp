#include "page_render.h"

#include <algorithm>
#include <cmath>

#include <vexo/gfx/pixels.h>
#include <vexo/rtl/sysutils.h>
#include <vexo/style/draw/canvas.h>
#include <vexo/view/document/document.h>
#include <vexo/view/initialization.h>

namespace vexo::render {

std::optional<int32_t> ReadPageSide(std::string_view Text) {
  if (Text.empty() || Text.size() > 5) return std::nullopt;
  int32_t value = 0;
  for (const char c : Text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > kMaxPageSide) return std::nullopt;
  return value;
}

std::unique_ptr<THtDocument> LayOutPage(const String& File, int32_t Width, int32_t& Height,
                                        const THtCanvasClass* CanvasClass) {
  InitializeView();
  auto document = std::make_unique<THtDocument>(CanvasClass ? CanvasClass : HtDefaultCanvasClass.load());
  document->LoadfromFile(File);
  // A page of a given height is shown in a viewport of that size, as a browser window shows it:
  // boxes placed against the viewport (bottom offsets, fixed boxes) need its height.
  if (Height != 0) document->ViewPort = {0, 0, static_cast<float>(Width), static_cast<float>(Height)};
  document->CalcSize(Width, 0);
  if (Height == 0)
    Height =
        std::max(1, rtl::SaturatedTrunc(std::ceil(document->OuterRect.Bottom - document->OuterRect.Top)));
  return document;
}

std::unique_ptr<gfx::TBitmap32> RenderPage(const String& File, int32_t Width, int32_t Height,
                                           const THtCanvasClass* CanvasClass) {
  const std::unique_ptr<THtDocument> document = LayOutPage(File, Width, Height, CanvasClass);
  auto page = std::make_unique<gfx::TBitmap32>(Width, Height);
  gfx::Fill(*page, {0, 0, Width, Height}, 0xFFFFFFFF);
  document->Draw(page.get(), rtl::TRect{0, 0, Width, Height});
  return page;
}

}  // namespace vexo::render
