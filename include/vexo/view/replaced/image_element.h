// TImageElement, the "img" element: its content is an image from the document's image cache,
// drawn at the size its style and the image give.
#pragma once

#include <cstdint>

#include "vexo/rtl/refcount.h"
#include "vexo/rtl/types.h"
#include "vexo/style/draw/forward.h"
#include "vexo/view/element/element.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API TImageElement : public TElement {
  VEXO_CLASS_META(TImageElement, TElementClass)

 public:
  TImageElement();
  ~TImageElement() override;

  const String& Url() const { return fUrl; }
  // Also writes the "src" attribute.
  void SetUrl(const String& Value);
  // The URL is a "data:" URL.
  bool Embedded() const;

  // Binds the image of Url (or of the content when Url is empty) from the document's cache.
  virtual void LoadImage();
  // ContentWidth and ContentHeight from the image, the zoom and the CSS sizes.
  virtual void CalcImageSize();
  // A dashed outline with both diagonals, where no image could be had.
  virtual void DrawPlaceholder(const rtl::TRectF& R);
  // The image at R's top left (document coordinates) at the element's content size.
  virtual void DrawImage(const rtl::TRectF& R);
  virtual bool Loaded();

  // The image at half opacity in the rectangle the user is resizing the element to.
  void DrawSizingImage();
  // The image's next animation frame when it is loaded.
  bool NextFrame(int32_t StepTime);

  void ParseAttribute(const String& Param, const String& Value) override;
  bool IsReplacedElement() override { return true; }
  bool LaysOutInlineAsBlock() const override { return true; }
  bool HasIntrinsicSize(float& Width, float& Height, bool& Proportional) override;
  // Under a CSS maximum the size CalcImageSize draws at, which keeps the image's ratio.
  void FitIntrinsicSize(float& Width, float& Height) override;
  void DrawInnerElements(TFlow* Flow, int32_t ZIndex) override;
  void DrawInline(TFlow* Flow, int32_t ZIndex) override;
  void DrawBlock(TFlow* Flow, int32_t ZIndex) override;
  // Only while the gate is open: the element draws its border over the image itself.
  void DrawBorder() override;
  int32_t AbsolutePositionDelta() override { return 1; }
  int32_t LastChar() override { return 1; }
  void ApplyUserSize() override;
  void CanvasClassChanged() override;
  String GetRawInnerText() const override { return u" "; }

  // The image from the cache: the cache owns it, the reference keeps it valid while bound.
  rtl::TRefPtr<THtImage> HI;

 protected:
  // The image's drawing rectangle on the surface for R, or false when it is out of view.
  bool PlaceImage(const rtl::TRectF& R, rtl::TRectF& Placed);
  // The image keeps inside the background region when the element has a border or a rounded
  // first corner.
  bool ClipsToBackground() const;
  void ClipToBackground(THtCanvas& G);
  // The selection overlay and the sizing image, after the content.
  void DrawOverlays(THtCanvas& G, const rtl::TRectF& Placed);
  // An image is bound and loaded (a frame's Loaded answers for its page instead).
  bool ImageLoaded() const;

 private:
  template <class Drawing>
  void DrawWithBorderOnTop(int32_t ZIndex, Drawing&& InheritedDrawing);
  void FitToPage();

  String fUrl;
  bool fBorderGate = true;
};

}  // namespace vexo
