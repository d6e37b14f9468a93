// TLabel: a graphic control that shows its caption. With AutoSize it takes the size of its text
// (its width kept when the text wraps).
#pragma once

#include <cstdint>

#include "vexo/rtl/types.h"
#include "vexo/vcl/export.h"
#include "vexo/vcl/graphic_control.h"

namespace vexo::vcl {

class VEXO_VCL_API TLabel : public TGraphicControl {
  VEXO_CLASS(TLabel)

 public:
  // 65 x 17 until AutoSize fits it to a caption; button face.
  explicit TLabel(TComponent* AOwner);

  const String& Caption() const { return fCaption; }
  void SetCaption(const String& Value);
  bool AutoSize() const { return fAutoSize; }
  void SetAutoSize(bool Value);
  // Breaks the caption at spaces to the label's width.
  bool WordWrap() const { return fWordWrap; }
  void SetWordWrap(bool Value);
  // Leaves the parent's pixels under the text instead of filling with Color.
  bool Transparent() const { return fTransparent; }
  void SetTransparent(bool Value);

 protected:
  // Draws the caption into Rect on Canvas by Flags (DT_ flags); with DT_CALCRECT it measures
  // instead, an empty caption as one blank, and Rect takes the text's size.
  virtual void DoDrawText(rtl::TRect& Rect, uint32_t Flags);
  // With AutoSize: the size DoDrawText measures over the client rectangle, measured on a canvas
  // of its own.
  virtual void AdjustBounds();
  // The colour unless Transparent, then the caption from the top-left corner.
  void Paint() override;
  void FontChanged() override { AdjustBounds(); }

 private:
  uint32_t DrawFlags() const;

  String fCaption;
  bool fAutoSize = true;
  bool fWordWrap = false;
  bool fTransparent = false;
};

}  // namespace vexo::vcl
