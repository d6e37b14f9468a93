// What an HTML check box and an HTML radio button share: the caption's document beside the glyph,
// its sheets, its balloon of HTML hint text and the owner-drawn paint of the two.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "vexo/controls/hints/forward.h"
#include "vexo/controls/standard/html_toggle.h"
#include "vexo/rtl/classes.h"
#include "vexo/rtl/types.h"
#include "vexo/vcl/buttons.h"
#include "vexo/vcl/graphic.h"
#include "vexo/view/document/document_events.h"
#include "vexo/view/document/forward.h"

namespace vexo::detail {

// Round(X × Scale), rtl::ERangeError outside 32 bits.
int32_t ScaledPixels(float X, float Scale);

class TToggleCaption {
 public:
  TToggleCaption(vcl::TButtonControl& Control, THtToggleKind Kind);
  ~TToggleCaption();

  // A new document only when the caption changed or there is none.
  void CreateDoc();
  // The checked state as the caption's first element's pcChecked, restyled and repainted.
  void ApplyChecked(bool Checked);
  // The balloon with HTMLHint's text as it is now; nothing for an empty text.
  void ShowHTMLHint();
  // The pointer came: the balloon shows.
  void MouseEnter();
  // The pointer left: off every element, no balloon.
  void MouseLeave();
  // The pointer is over the control.
  bool Hover() const { return fHover; }
  // The paint of an owner-drawn item at Scale: the background, the caption at the left
  // Scaled(16), laid out Scaled(15) narrower than the control, and DrawGlyph, before the caption
  // when GlyphFirst; the focus frame from Scaled(15); copied to the item's rectangle.
  void Paint(const vcl::TDrawItemStruct& Item, float Scale, bool GlyphFirst,
             const std::function<void(vcl::TBitmap& Bitmap)>& DrawGlyph);
  THtBalloonHint* BHint() const { return fBHint.get(); }
  // The top of the caption in the last paint.
  int32_t CaptionTop() const { return fCaptionTop; }

  std::unique_ptr<THtDocument> Doc;
  rtl::TStringList Styles;
  rtl::TStringList HTMLHint;
  TGetUrlEvent OnGetURL;
  bool Transparent = false;

 private:
  void FillBackground(vcl::TBitmap& Bitmap);
  void DrawCaption(vcl::TBitmap& Bitmap, float Scale);

  vcl::TButtonControl& fControl;
  const THtToggleKind fKind;
  String LastCaption;
  std::unique_ptr<THtBalloonHint> fBHint;
  int32_t fCaptionTop = 0;
  bool fHover = false;
};

}  // namespace vexo::detail
