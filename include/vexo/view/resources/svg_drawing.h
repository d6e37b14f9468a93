// An image recorded from SVG or XML bytes: the bytes laid out by a temporary document and drawn
// onto a recording canvas, whose display list becomes the image. UI thread only.
#pragma once

#include "vexo/rtl/types.h"
#include "vexo/style/draw/forward.h"
#include "vexo/view/document/forward.h"
#include "vexo/view/export.h"

namespace vexo {

// Bytes (UTF-8) parsed as HTML, laid out at no size limit and drawn into Image, which then holds the
// recording (IsMeta, Meta), the rounded content size (a zero side drawn at 1000) and is Loaded. The
// temporary document reads no local file.
VEXO_VIEW_API void HtDrawSvgImage(THtImage& Image, const rtl::TBytes& Bytes);

// Document, whose canvas class records (THtMetaCanvas or derived), drawn into the viewport
// Bounds of Image, which then holds the recording (IsMeta, Meta).
VEXO_VIEW_API void HtRecordDocument(THtDocument& Document, THtImage& Image, const rtl::TRect& Bounds);

// More than 5 bytes, "<" first, "?" or "s" second.
VEXO_VIEW_API bool HtLooksLikeSvg(const rtl::TBytes& Bytes);

}  // namespace vexo
