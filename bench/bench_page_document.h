// Our side of the page benchmarks: a page parsed into a document, a page with a file reading the
// sheets and images beside it.
#pragma once

#include "bench_pages.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/document/document.h"

inline void ParseBenchPage(vexo::THtDocument& Doc, const TBenchPage& Page) {
  if (!Page.File.empty()) Doc.SetCurrentFile(vexo::rtl::UTF8Decode(Page.File.string()));
  Doc.Parse(vexo::rtl::UTF8Decode(Page.Bytes), vexo::heUTF8, 0);
}
