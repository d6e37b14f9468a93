// Hints: THintWindow, a small top-most pop-up with a text shown without taking the focus, and
// TCustomHint/TBalloonHint, a title and description shown below a point in a TCustomHintWindow
// that the hint sizes (SetHintSize) and paints (PaintHint).
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/rtl/types.h"
#include "vexo/vcl/component.h"
#include "vexo/vcl/custom_control.h"
#include "vexo/vcl/export.h"
#include "vexo/vcl/image_list.h"

namespace vexo::vcl {

class TCustomHint;

class VEXO_VCL_API THintWindow : public TCustomControl {
  VEXO_CLASS(THintWindow)

 public:
  // Info background.
  explicit THintWindow(TComponent* AOwner);

  const String& Caption() const { return fCaption; }
  // Takes Text, moves to Rect (screen coordinates) and shows without activation.
  virtual void ActivateHint(const rtl::TRect& Rect, const String& Text);
  // Hides the window.
  void ReleaseHandle();

 protected:
  // WS_POPUP | WS_BORDER, a top-most tool window that the pointer passes through.
  void CreateParams(TCreateParams& Params) override;
  // The colour, then the caption from 2 pixels in.
  void Paint() override;

 private:
  String fCaption;
};

// The window of a TCustomHint, which sizes and paints it.
class VEXO_VCL_API TCustomHintWindow : public THintWindow {
  VEXO_CLASS(TCustomHintWindow)

 public:
  TCustomHintWindow(TComponent* AOwner, TCustomHint& AHint);

  TCustomHint& HintParent() const { return fHint; }
  // Placed above the point because below it the window would leave the screen.
  bool PopAbove() const { return fPopAbove; }
  void SetPopAbove(bool Value) { fPopAbove = Value; }

 protected:
  // Layered and borderless: the new painting style keys out lime and frames its own shape.
  void CreateParams(TCreateParams& Params) override;
  // The hint's PaintHint.
  void Paint() override;

 private:
  TCustomHint& fHint;
  bool fPopAbove = false;
};

enum TBalloonHintStyle : uint8_t { bhsBalloon, bhsStandard };

class VEXO_VCL_API TCustomHint : public TComponent {
  VEXO_CLASS(TCustomHint)

 public:
  explicit TCustomHint(TComponent* AOwner);
  ~TCustomHint() override;

  const String& Title() const { return fTitle; }
  void SetTitle(const String& Value) { fTitle = Value; }
  const String& Description() const { return fDescription; }
  void SetDescription(const String& Value) { fDescription = Value; }
  // Forgotten when freed.
  TCustomImageList* Images() const { return fImages; }
  void SetImages(TCustomImageList* Value);
  int32_t ImageIndex() const { return fImageIndex; }
  void SetImageIndex(int32_t Value) { fImageIndex = Value; }
  TBalloonHintStyle Style() const { return fStyle; }
  void SetStyle(TBalloonHintStyle Value) { fStyle = Value; }

  // Sizes the window through SetHintSize and shows it below Point (screen coordinates), centred on
  // it, above it (PopAbove) when below it would leave the screen's bottom, and moved inside the
  // screen across; the window is layered with lime as its colour key.
  void ShowHint(rtl::TPoint Point);
  // Below the middle of Control's bottom edge.
  void ShowHint(TControl* Control);
  void HideHint();
  // The window is shown.
  bool Showing() const;
  // The window the hint shows in; null before the first ShowHint.
  TCustomHintWindow* HintWindow() const { return fWindow.get(); }

  // The window's size: the title and description as lines of text, + 8 each way; an image of
  // Images beside them, + 4.
  virtual void SetHintSize(TCustomHintWindow& HintWindow);
  // Info background, a black frame, the image, then the title and description lines.
  virtual void PaintHint(TCustomHintWindow& HintWindow);

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  // The title and description, one line each when given.
  String Text() const;
  const gfx::TBitmap32* Image() const;

  String fTitle;
  String fDescription;
  TCustomImageList* fImages = nullptr;
  int32_t fImageIndex = -1;
  TBalloonHintStyle fStyle = bhsBalloon;
  std::unique_ptr<TCustomHintWindow> fWindow;
};

class VEXO_VCL_API TBalloonHint : public TCustomHint {
  VEXO_CLASS(TBalloonHint)

 public:
  using TCustomHint::TCustomHint;
};

}  // namespace vexo::vcl
