// TPanel: a custom control filled with its colour inside a bevel, with a caption in its middle.
#pragma once

#include <cstdint>

#include "vexo/rtl/types.h"
#include "vexo/vcl/custom_control.h"
#include "vexo/vcl/export.h"

namespace vexo::vcl {

enum TBevelCut : uint8_t { bvNone, bvLowered, bvRaised, bvSpace };

class VEXO_VCL_API TPanel : public TCustomControl {
  VEXO_CLASS(TPanel)

 public:
  // 185 x 41, button face, raised.
  explicit TPanel(TComponent* AOwner);

  const String& Caption() const { return fCaption; }
  void SetCaption(const String& Value);
  TBevelCut BevelOuter() const { return fBevelOuter; }
  void SetBevelOuter(TBevelCut Value);

 protected:
  // The colour, then a one-pixel bevel: raised is light above and left, dark below and right;
  // lowered the other way round; the caption centred in the panel.
  void Paint() override;

 private:
  void DrawCaption(TCanvas& Canvas, rtl::TRect R);

  String fCaption;
  TBevelCut fBevelOuter = bvRaised;
};

}  // namespace vexo::vcl
