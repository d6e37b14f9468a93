// TButton, TBitBtn, TCheckBox and TRadioButton: push and toggle buttons with a caption. A click (a left press
// and release over the button, or Space pressed and released while it has the focus) runs Click:
// the toggle, then OnClick; a check box toggles, a radio button becomes checked and its sibling
// radio buttons unchecked. An owner-drawn button (BS_OWNERDRAW, from CreateParams or BM_SETSTYLE)
// is painted by CN_DRAWITEM sent to itself; the others draw their classic look.
#pragma once

#include <cstdint>

#include "vexo/rtl/types.h"
#include "vexo/rtl/uitypes.h"
#include "vexo/vcl/export.h"
#include "vexo/vcl/graphic.h"
#include "vexo/vcl/modal_result.h"
#include "vexo/vcl/owner_draw.h"
#include "vexo/vcl/win_control.h"

namespace vexo::vcl {

// Button window styles: the kind in the low four bits.
constexpr uint32_t BS_PUSHBUTTON = 0x0;
constexpr uint32_t BS_AUTOCHECKBOX = 0x3;
constexpr uint32_t BS_AUTORADIOBUTTON = 0x9;
constexpr uint32_t BS_OWNERDRAW = 0xB;
constexpr uint32_t BS_TYPEMASK = 0xF;
// WParam: the new kind; the button is painted again.
constexpr uint32_t BM_SETSTYLE = 0x00F4;

class VEXO_VCL_API TButtonControl : public TWinControl {
  VEXO_CLASS(TButtonControl)

 public:
  // Takes the focus on a click and with Tab; holds the mouse while pressed.
  explicit TButtonControl(TComponent* AOwner);

  const String& Caption() const { return fCaption; }
  void SetCaption(const String& Value);
  bool Checked() const { return fChecked; }
  virtual void SetChecked(bool Value);
  // The user's click: the toggle, then OnClick; nothing while disabled.
  virtual void Click();
  // The kind of button: BS_ bits of the style its window was made with, or BM_SETSTYLE set.
  uint32_t ButtonStyle() const { return fButtonStyle; }
  // Pressed by the mouse or Space and not released yet.
  bool Pressed() const { return fPressed; }

  rtl::TNotifyEvent OnClick;

 protected:
  // What a click does to Checked; nothing for a push button.
  virtual void Toggle() {}
  // Adds the kind of button to the window's style: BS_PUSHBUTTON here.
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  // BM_SETSTYLE, CN_DRAWITEM (DrawButton for a button that is not owner-drawn by a descendant),
  // the release of Space.
  void WndProc(TMessage& Message) override;
  void MouseDown(vcl::TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(rtl::TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(vcl::TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) override;
  void KeyDown(uint16_t& Key, rtl::TShiftState Shift) override;
  // Owner-drawn: CN_DRAWITEM with the state; else DrawButton.
  void PaintWindow(TCanvas& Canvas) override;
  // The classic look in Rect of Canvas, State of ODS_ bits.
  virtual void DrawButton(TCanvas& Canvas, const rtl::TRect& Rect, uint32_t State) = 0;
  // The ODS_ bits of the button now.
  uint32_t DrawState();

 private:
  void SetPressed(bool Value);

  String fCaption;
  bool fChecked = false;
  bool fPressed = false;
  uint32_t fButtonStyle = BS_PUSHBUTTON;
};

class VEXO_VCL_API TButton : public TButtonControl {
  VEXO_CLASS(TButton)

 public:
  // 75 x 25.
  explicit TButton(TComponent* AOwner);

  // Given to the button's form by a click, before OnClick: a modal form closes with it.
  TModalResult ModalResult() const { return fModalResult; }
  void SetModalResult(TModalResult Value) { fModalResult = Value; }
  void Click() override;

 protected:
  // A raised face, sunk while pressed, the caption centred.
  void DrawButton(TCanvas& Canvas, const rtl::TRect& Rect, uint32_t State) override;
  // The face in Rect, raised or sunk by State; answers where its content goes (a pixel down and
  // right while sunk).
  rtl::TRect DrawFace(TCanvas& Canvas, const rtl::TRect& Rect, uint32_t State);
  // The focus frame inside Rect when State has ODS_FOCUS.
  void DrawFocus(TCanvas& Canvas, const rtl::TRect& Rect, uint32_t State);

 private:
  TModalResult fModalResult = mrNone;
};

// The standard kinds of bitmap button: each but bkCustom names its caption.
enum TBitBtnKind : uint8_t {
  bkCustom,
  bkOK,
  bkCancel,
  bkHelp,
  bkYes,
  bkNo,
  bkClose,
  bkAbort,
  bkRetry,
  bkIgnore,
  bkAll
};

// Where a bit button's glyph stands against its caption.
enum TButtonLayout : uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// A push button showing a glyph beside its caption, always owner-drawn: its own CN_DRAWITEM
// paints it unless a descendant takes the message.
class VEXO_VCL_API TBitBtn : public TButton {
  VEXO_CLASS(TBitBtn)

 public:
  // The glyph is drawn Transparent (by its bottom-left pixel unless given a colour).
  explicit TBitBtn(TComponent* AOwner);

  // Drawn at its size, or a strip of NumGlyphs cells; Invalidate after changing its pixels.
  TBitmap& Glyph() { return fGlyph; }
  TBitBtnKind Kind() const { return fKind; }
  // A kind other than bkCustom gives the button its caption ("OK", "Cancel", "&Help", ...), its
  // stock glyph (one cell) and its ModalResult (none for bkHelp and bkClose; bkClose closes the
  // form on a click).
  void SetKind(TBitBtnKind Value);
  TButtonLayout Layout() const { return fLayout; }
  void SetLayout(TButtonLayout Value);
  // The cells of Glyph, side by side: up, disabled, down; missing ones are drawn from the up
  // cell, greyed while disabled.
  int32_t NumGlyphs() const { return fNumGlyphs; }
  // 1 to 4.
  void SetNumGlyphs(int32_t Value);
  void Click() override;
  // Pixels from the edge the glyph stands at (the left for blGlyphLeft) to the glyph, or to the
  // caption when the glyph is on the far side; -1 centres the glyph and caption together.
  int32_t Margin() const { return fMargin; }
  void SetMargin(int32_t Value);
  // Pixels between the glyph and the caption; -1 centres the caption in the room beyond the glyph.
  int32_t Spacing() const { return fSpacing; }
  void SetSpacing(int32_t Value);
  // Where the glyph (one cell) and the caption go in Rect (the caption's rectangle is as large as
  // the text).
  void GlyphAndCaptionRects(TCanvas& Canvas, const rtl::TRect& Rect, rtl::TRect& GlyphRect,
                            rtl::TRect& CaptionRect);

 protected:
  // BS_OWNERDRAW.
  void CreateParams(TCreateParams& Params) override;
  // The face, the glyph and caption placed by GlyphAndCaptionRects, the focus frame.
  void DrawButton(TCanvas& Canvas, const rtl::TRect& Rect, uint32_t State) override;

 private:
  // The cell for State: disabled, then down, else up.
  void DrawGlyph(TCanvas& Canvas, rtl::TPoint At, uint32_t State) const;

  TBitmap fGlyph;
  TBitBtnKind fKind = bkCustom;
  TButtonLayout fLayout = blGlyphLeft;
  int32_t fNumGlyphs = 1;
  int32_t fMargin = -1;
  int32_t fSpacing = 4;
};

// The box and caption of a check box and radio button.
class VEXO_VCL_API TToggleButton : public TButtonControl {
  VEXO_CLASS(TToggleButton)

 public:
  // 97 x 17, button face.
  explicit TToggleButton(TComponent* AOwner);

 protected:
  // A 13-pixel box at the left, centred down the button, marked while checked; the caption right
  // of it.
  void DrawButton(TCanvas& Canvas, const rtl::TRect& Rect, uint32_t State) override;
};

class VEXO_VCL_API TCheckBox : public TToggleButton {
  VEXO_CLASS(TCheckBox)

 public:
  using TToggleButton::TToggleButton;

 protected:
  void Toggle() override { SetChecked(!Checked()); }
  void CreateParams(TCreateParams& Params) override;
};

class VEXO_VCL_API TRadioButton : public TToggleButton {
  VEXO_CLASS(TRadioButton)

 public:
  using TToggleButton::TToggleButton;
  // Checking one unchecks the radio buttons beside it under the same parent.
  void SetChecked(bool Value) override;

 protected:
  void Toggle() override { SetChecked(true); }
  void CreateParams(TCreateParams& Params) override;
};

}  // namespace vexo::vcl
