// TSpeedButton: a graphic button with a glyph and a caption. Alone it springs back after a click;
// in a group (GroupIndex > 0) among the speed buttons of its parent it stays down, one of the group
// at a time, and comes up on a second click only with AllowAllUp.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/rtl/types.h"
#include "vexo/vcl/export.h"
#include "vexo/vcl/graphic.h"
#include "vexo/vcl/graphic_control.h"

namespace vexo::vcl {

// bsExclusive: down as the group's one.
enum TButtonState : uint8_t { bsUp, bsDisabled, bsDown, bsExclusive };

class VEXO_VCL_API TSpeedButton : public TGraphicControl {
  VEXO_CLASS(TSpeedButton)

 public:
  // 23 x 22, button face; holds the mouse while pressed.
  explicit TSpeedButton(TComponent* AOwner);
  ~TSpeedButton() override;

  const String& Caption() const { return fCaption; }
  void SetCaption(const String& Value);
  bool Down() const { return fDown; }
  // Only in a group; going down brings the group's other one up.
  void SetDown(bool Value);
  int32_t GroupIndex() const { return fGroupIndex; }
  void SetGroupIndex(int32_t Value);
  bool AllowAllUp() const { return fAllowAllUp; }
  void SetAllowAllUp(bool Value) { fAllowAllUp = Value; }
  // A frame only while the pointer is over the button or it is down.
  bool Flat() const { return fFlat; }
  void SetFlat(bool Value);
  bool Transparent() const { return fTransparent; }
  void SetTransparent(bool Value);
  // Drawn left of the caption; empty without one.
  TBitmap& Glyph() { return *fGlyph; }
  TButtonState State() const { return fState; }
  bool MouseInControl() const { return fMouseInControl; }

  // OnClick.
  virtual void Click();

  rtl::TNotifyEvent OnClick;

 protected:
  // The face (unless Transparent), the frame, the glyph and the caption centred together.
  void Paint() override;
  // The button's face in R: through the active style's tool button when a style handles the
  // controls, else the classic edges. Answers where the glyph and caption go.
  rtl::TRect PaintFace(TCanvas& Canvas, const rtl::TRect& R);
  void MouseDown(vcl::TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(rtl::TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(vcl::TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseEnter() override;
  void MouseLeave() override;

 private:
  void SetState(TButtonState Value);
  // The state at rest: down (exclusive) or up, disabled when not enabled.
  TButtonState RestState() const;

  String fCaption;
  bool fDown = false;
  int32_t fGroupIndex = 0;
  bool fAllowAllUp = false;
  bool fFlat = false;
  bool fTransparent = false;
  bool fMouseInControl = false;
  bool fDragging = false;
  TButtonState fState = bsUp;
  std::unique_ptr<TBitmap> fGlyph;
};

}  // namespace vexo::vcl
