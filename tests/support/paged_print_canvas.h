// Print canvases paged by hand, as the print tests fill them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/meta_canvas.h"
#include "vexo/style/draw/page.h"

namespace vexo::tests {

using TPageText = std::function<String(int32_t Number)>;

inline String PageMarker(int32_t Number) {
  return u"Page" + rtl::IntToStr(Number);
}

// A print canvas of Class with a page per letter of Orientations ("p" portrait A4, "l" landscape
// A4) at 96 DPI, each showing Text of its 1-based number, paging ended.
inline std::unique_ptr<THtMetaCanvas> PagedCanvas(const THtCanvasClass& Class,
                                                  const std::string& Orientations,
                                                  const TPageText& Text = PageMarker) {
  std::unique_ptr<THtMetaCanvas> canvas(static_cast<THtMetaCanvas*>(Class.CreateFromCanvas(nullptr)));
  const bool landscape = Orientations.front() == 'l';
  canvas->BeginPaging(landscape ? 297 : 210, landscape ? 210 : 297, 96);
  THtFont* font = Class.GetFont(u"Arial", 12, {}, 1);
  for (size_t i = 0; i < Orientations.size(); ++i) {
    if (i > 0) canvas->NewPage(Orientations[i] == 'l' ? coLandscape : coPortrait);
    canvas->DrawString(Text(static_cast<int32_t>(i) + 1), {20, 20, 400, 40}, *font, 1, -1, false, false);
  }
  canvas->EndPaging();
  return canvas;
}

}  // namespace vexo::tests
