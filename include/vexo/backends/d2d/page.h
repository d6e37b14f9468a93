// The Direct2D print canvas's pages and the images they show as: a page keeps its display list and,
// once an image asks, the same page recorded as a Direct2D command list.
#pragma once

#include <cstdint>

#include "vexo/backends/d2d/canvas.h"
#include "vexo/d2d/command_list.h"
#include "vexo/rtl/refcount.h"
#include "vexo/style/draw/image.h"
#include "vexo/style/draw/page_meta.h"
#include "vexo/view/export.h"

namespace vexo {

class TDXPageRecording;

class VEXO_VIEW_API THtPageDX : public THtPageMeta {
  VEXO_CLASS_META(THtPageDX, THtPageClass)

 public:
  using THtPageMeta::THtPageMeta;
  ~THtPageDX() override;

  // Without a device context on the device layer, THtPageMeta's recorded image. Otherwise a
  // THtImageCommands of the page's size at DPI (96 when 0); AWidth is not used. Every image of the
  // page shares one recording, made by the first that is drawn from its command list.
  rtl::TRefPtr<THtImage> AsImage(int32_t AWidth, int32_t DPI) override;

 private:
  rtl::TRefPtr<TDXPageRecording> fRecording;
};

// A page shown as an image. It holds the page's recording, not the page: it outlives its print
// canvas. A canvas on a device context draws the command list; every other canvas replays the page's
// display list (the image IsMeta), with the same geometry. Either way the drawing is in page pixels,
// scaled by the width it is drawn at over Width.
class VEXO_VIEW_API THtImageCommands : public THtImage, public IHtImageCommandList {
 public:
  THtImageCommands(rtl::TRefPtr<TDXPageRecording> Recording, int32_t AWidth, int32_t AHeight);
  ~THtImageCommands() override;

  // The page's closed command list, recorded on the first call of any of the page's images; a
  // failure raises, and the next call records again.
  rtl::TRefPtr<d2d::TCommandList> GetList() const override;
  rtl::TRefPtr<d2d::TCommandList> CommandList() const { return GetList(); }

 private:
  rtl::TRefPtr<TDXPageRecording> fRecording;
};

}  // namespace vexo
