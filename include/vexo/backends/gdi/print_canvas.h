// The GDI back-end's print canvases: pages recorded as display lists, measured by the GDI canvas
// class the screen used, and printed by replaying each page on a THtCanvasGDI over the printer's
// page with GDI+ off. They write no PDF of their own: their pages do, one page each.
//
// Their page count goes in bare ("3"): THtMetaCanvas's rule. The GDI+ print canvas pads it to five
// characters instead; both are on purpose, each back-end's pages being laid out for its own rule.
#pragma once

#include <memory>

#include "vexo/rtl/streams.h"
#include "vexo/style/draw/meta_canvas.h"
#include "vexo/style/draw/page_meta.h"
#include "vexo/vcl/forward.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API THtMetaCanvasGDIClass : public THtMetaCanvasClass {
 public:
  using THtMetaCanvasClass::THtMetaCanvasClass;

  // THtCanvasGDI's class.
  const THtCanvasClass* RefCanvas() const override;
  // THtPageGDI.
  const THtPageClass* PageClass() const override;
  bool CanSavetoPDF() const override { return false; }
};

class VEXO_VIEW_API THtMetaCanvasGDI : public THtMetaCanvas {
  VEXO_CLASS_META(THtMetaCanvasGDI, THtMetaCanvasGDIClass)

 public:
  using THtMetaCanvas::THtMetaCanvas;

  // rtl::Exception "PDF export not enabled in this build".
  void SavetoPDFStream(rtl::TStream& Stream) override;
  // PrintPages(*this, ...).
  bool Print(rtl::TObject* PrintDialog, const String& Title) override;

  // The GDI print of any display-list print canvas, through HtPrintPageJobs: each page on a PDF
  // page of its own size, replayed on a THtCanvasGDI at 600 units an inch with GDI+ off, scaled by
  // one factor, the printer page's width over the page's. THtMetaCanvasGDI::Print and the
  // Direct2D print canvas call it.
  static bool PrintPages(THtMetaCanvas& Pages, rtl::TObject* PrintDialog, const String& Title);
};

class VEXO_VIEW_API THtMetaCanvasGDIVClass : public THtMetaCanvasGDIClass {
 public:
  using THtMetaCanvasGDIClass::THtMetaCanvasGDIClass;

  // THtCanvasGDIV's class.
  const THtCanvasClass* RefCanvas() const override;
};

class VEXO_VIEW_API THtMetaCanvasGDIV : public THtMetaCanvasGDI {
  VEXO_CLASS_META(THtMetaCanvasGDIV, THtMetaCanvasGDIVClass)

 public:
  using THtMetaCanvasGDI::THtMetaCanvasGDI;
};

// A page of the GDI print canvases. Its metafile is a one-page PDF of the page, made on the first
// AsMetaFile or AsMetaFileBytes (or by CreateMetaFile) and kept until the page goes; asked before
// paging ends it shows the page as recorded so far.
class VEXO_VIEW_API THtPageGDI : public THtPageMeta {
  VEXO_CLASS_META(THtPageGDI, THtPageClass)

 public:
  using THtPageMeta::THtPageMeta;
  ~THtPageGDI() override;

  // The metafile's bytes, as its SaveToStream writes them.
  rtl::TBytes AsMetaFileBytes() override;
  // The vcl::TMetafile, still the page's.
  rtl::TObject* AsMetaFile() override;

  // Makes the metafile anew: the list played on a THtCanvasGDIV (GDI+ allowed) over a PDF page
  // with one device unit per page pixel, at scale 1.
  void CreateMetaFile();

 private:
  std::unique_ptr<vcl::TMetafile> fMetaFile;
};

}  // namespace vexo
