// TIFrameElement, the "iframe" element: a nested document read from the frame's URL, sized by CSS
// alone and drawn inside the frame's content box.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/view/document/forward.h"
#include "vexo/view/export.h"
#include "vexo/view/replaced/image_element.h"

namespace vexo {

// Frames nest at most this deep below the top document.
inline constexpr int32_t HtMaxFrameDepth = 8;

class VEXO_VIEW_API TIFrameElement : public TImageElement {
  VEXO_CLASS_META(TIFrameElement, TElementClass)

 public:
  TIFrameElement();
  ~TIFrameElement() override;

  // Reads the page Url names through the document and nests it, unless the page is the document
  // itself or one framing it, or the frames are nested too deep already.
  void LoadImage() override;
  // The CSS width and height in pixels: a frame without them is empty.
  void CalcImageSize() override;
  void DrawImage(const rtl::TRectF& R) override;
  // The nested document exists.
  bool Loaded() override { return FrameDocument != nullptr; }

  std::unique_ptr<THtDocument> FrameDocument;

 private:
  bool MayNest(const String& ResolvedUrl) const;
  // The label in place of the nested page: the frame's outline and its size.
  void DrawLabel(THtCanvas& G, const rtl::TRectF& Placed);
  // The nested page drawn live into Placed, mapped to the target's pixels.
  void DrawNested(THtCanvas& G, const rtl::TRectF& Placed);
  // The nested page recorded into an image the recording parent keeps.
  void DrawRecorded(THtCanvas& G, const rtl::TRectF& Placed);
};

}  // namespace vexo
