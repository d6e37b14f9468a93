// THtCanvasGPMeta: the default back-end's print canvas. Pages are recorded as display lists
// measured by the screen canvas, written as PDF by replaying each page on a THtCanvasGP over a PDF
// page, and printed as PDF jobs through the process-wide printer.
//
// Its page count is padded to five characters ("3" and four blanks), so a page laid out around
// the placeholder keeps its lines; the GDI print canvases put in the bare count. Both are on
// purpose: each back-end's pages were laid out for its own rule.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/rtl/streams.h"
#include "vexo/style/draw/meta_canvas.h"
#include "vexo/style/draw/page_meta.h"
#include "vexo/vcl/forward.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API THtCanvasGPMetaClass : public THtMetaCanvasClass {
 public:
  using THtMetaCanvasClass::THtMetaCanvasClass;

  // THtCanvasGP's class: pages are measured as the screen draws them.
  const THtCanvasClass* RefCanvas() const override;
  // THtPageGP.
  const THtPageClass* PageClass() const override;
  bool CanSavetoPDF() const override { return true; }
};

class VEXO_VIEW_API THtCanvasGPMeta : public THtMetaCanvas {
  VEXO_CLASS_META(THtCanvasGPMeta, THtCanvasGPMetaClass)

 public:
  using THtMetaCanvas::THtMetaCanvas;

  // Every "$$|$#" of every page's text becomes PaddedPageCount of the page count.
  void EndPaging() override;
  // Vector outlines in a pen of the class: black, grey 0xFFAAAAAA when Disabled, else 0xFF000050
  // when HOver; the box inside R, and when Checked a tick of width 2. Active is not used.
  void DrawCheck(const rtl::TRectF& R, bool Checked, bool Active, bool HOver, bool Disabled) override;
  // A PDF page per page, WidthMM x 72 / 25.4 by HeightMM x 72 / 25.4 points in the page's own
  // orientation, drawn at 72 / DPI; anchors become named destinations and links link areas (see
  // THtCanvasGP's DrawLink). Dashed boxes keep their dashes at every size. Stream errors propagate.
  void SavetoPDFStream(rtl::TStream& Stream) override;
  // Through HtPrintPageJobs: each job is the PDF of its pages, as SavetoPDFStream writes them.
  bool Print(rtl::TObject* PrintDialog, const String& Title) override;

  // Count in decimal, followed by blanks up to five characters; longer counts whole.
  static String PaddedPageCount(int32_t Count);

 private:
  // Pages First .. Last (0-based) as one PDF document.
  void WritePDF(rtl::TStream& Stream, int32_t First, int32_t Last);
};

// A page of THtCanvasGPMeta. Its metafile is a one-page PDF of the page, drawn as SavetoPDFStream
// draws it, made on the first AsMetaFile or AsMetaFileBytes and kept until the page goes; asked
// before paging ends it shows the page as recorded so far.
class VEXO_VIEW_API THtPageGP : public THtPageMeta {
  VEXO_CLASS_META(THtPageGP, THtPageClass)

 public:
  using THtPageMeta::THtPageMeta;
  ~THtPageGP() override;

  // A recorded image sharing the page's list, WidthPx x HeightPx whatever width and DPI are asked.
  rtl::TRefPtr<THtImage> AsImage(int32_t AWidth, int32_t DPI) override;
  // The metafile's bytes, as its SaveToStream writes them.
  rtl::TBytes AsMetaFileBytes() override;
  // The vcl::TMetafile, still the page's.
  rtl::TObject* AsMetaFile() override;

 private:
  vcl::TMetafile& MetaFile();

  std::unique_ptr<vcl::TMetafile> fMetaFile;
};

}  // namespace vexo
