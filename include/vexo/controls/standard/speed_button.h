// THtSpeedButton: a speed button whose caption is HTML, centred in the button's face. The caption's
// image "glyph" is the button's own glyph, its top-left colour see-through.
#pragma once

#include <cstdint>

#include "vexo/rtl/types.h"
#include "vexo/vcl/image_list.h"
#include "vexo/vcl/speed_button.h"
#include "vexo/view/document/document_events.h"
#include "vexo/view/document/forward.h"
#include "vexo/view/element/forward.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API THtSpeedButton : public vcl::TSpeedButton {
  VEXO_CLASS(THtSpeedButton)

 public:
  explicit THtSpeedButton(vcl::TComponent* AOwner);

  // Numbers in image URLs name its items; forgotten when it is freed.
  vcl::TCustomImageList* Images() const { return fImageList; }
  void SetImages(vcl::TCustomImageList* Value);

  // OnGetImage when assigned, else DefaultGetImage.
  rtl::TBytes DoGetImage(THtDocument* Sender, const String& Url, TElement* Element);
  // "glyph" (any case) the glyph as PNG, else an image-list number, "/form/" and a TImage's name,
  // or a local file; empty on any error.
  rtl::TBytes DefaultGetImage(THtDocument* Sender, const String& Url, TElement* Element);

  TGetImageEvent OnGetImage;

 protected:
  // The face and the caption on a bitmap of the button's size, then the bitmap onto the button.
  void Paint() override;
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;

 private:
  // The state drawn: disabled when not enabled, down when up but down in its group.
  vcl::TButtonState DrawnState() const;
  // The face for State in the active style onto Face; answers where the caption goes.
  rtl::TRect PaintStyledFace(vcl::TBitmap& Face, vcl::TButtonState State);
  // The classic face: edges of a flat button, the push frame of another, the checked pattern.
  rtl::TRect PaintClassicFace(vcl::TBitmap& Face, vcl::TButtonState State);
  void DrawCaption(vcl::TBitmap& Face, const rtl::TRect& Content);

  vcl::TCustomImageList* fImageList = nullptr;
};

}  // namespace vexo
