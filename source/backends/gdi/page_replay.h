// Recorded pages replayed through the GDI canvas onto a device context: on paper, into a page's
// metafile, and when a page's metafile is drawn.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/gdi/dc.h"
#include "vexo/rtl/types.h"
#include "vexo/style/draw/display_list.h"
#include "vexo/style/draw/page.h"
#include "vexo/style/draw/page_meta.h"
#include "vexo/vcl/metafile.h"

namespace vexo {

class THtCanvasGDIClass;

// The list a page keeps; null for a page that keeps none.
const THtMetaList* HtPageList(const THtPage& Page);

// List played on a canvas of Class made over DC, in one scene whose view port and clip are R, with
// offsets 0 and Scale for both axes. The scene ends also when a record raises.
void HtPlayOnDC(const THtMetaList& List, const THtCanvasGDIClass& Class, gdi::TDC& DC, const rtl::TRect& R,
                float Scale, bool AllowGDIP);

// Plays a page's list into R of DC at Scale, on a canvas of the back-end that recorded it.
using THtPlayPage = void (*)(const THtMetaList& List, gdi::TDC& DC, const rtl::TRect& R, float Scale);

// Pdf as the metafile of Page: WidthPx x HeightPx pixels; drawn into a rectangle, the page's list
// plays through Play scaled by the rectangle's width over the page's.
std::unique_ptr<vcl::TMetafile> HtPageMetafile(const THtPageMeta& Page, rtl::TBytes Pdf, THtPlayPage Play);

}  // namespace vexo
