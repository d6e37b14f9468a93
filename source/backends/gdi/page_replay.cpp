/*
 * Plays a page's recorded list onto a GDI device context, and wraps a page's PDF bytes in a
 * metafile that replays the same list when drawn.
 */
#include "backends/gdi/page_replay.h"

#include <utility>

#include "vexo/backends/gdi/canvas.h"
#include "vexo/rtl/scope_exit.h"

namespace vexo {

const THtMetaList* HtPageList(const THtPage& Page) {
  const auto* page = dynamic_cast<const THtPageMeta*>(&Page);
  return page ? page->Meta().Get() : nullptr;
}

void HtPlayOnDC(const THtMetaList& List, const THtCanvasGDIClass& Class, gdi::TDC& DC, const rtl::TRect& R,
                float Scale, bool AllowGDIP) {
  const std::unique_ptr<THtCanvas> canvas(Class.CreateFromCanvas(&DC));
  static_cast<THtCanvasGDI&>(*canvas).SetAllowGDIP(AllowGDIP);
  canvas->BeginScene(R, R, 0, 0, Scale);
  // Declared after the canvas, so the scene ends before the canvas is destroyed.
  const rtl::TScopeExit endScene([&canvas] { canvas->EndScene(); });
  List.Play(*canvas);
}

std::unique_ptr<vcl::TMetafile> HtPageMetafile(const THtPageMeta& Page, rtl::TBytes Pdf, THtPlayPage Play) {
  // Captures the list, the width and Play, but not Page itself. A rectangle 400 wide for a page of
  // 800 pixels plays at scale 0.5.
  auto replay = [List = Page.Meta(), WidthPx = Page.WidthPx, Play](gdi::TDC& DC, const rtl::TRect& R) {
    if (WidthPx > 0) Play(*List, DC, R, static_cast<float>(R.Right - R.Left) / static_cast<float>(WidthPx));
  };
  return std::make_unique<vcl::TMetafile>(std::move(Pdf), Page.WidthPx, Page.HeightPx, Page.WidthMM,
                                          Page.HeightMM, std::move(replay));
}

}  // namespace vexo
