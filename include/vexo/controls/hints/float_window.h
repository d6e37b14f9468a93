// THtFloatWindow: a floating, non-activating window holding a viewer panel, for an element's
// "floathint". It shows after a delay, fades in, can be resized by its border and hides once the
// pointer has left it. THtFloatForm is its borderless-looking window.
#pragma once

#include <cstdint>

#include "vexo/rtl/types.h"
#include "vexo/vcl/component.h"
#include "vexo/vcl/form.h"
#include "vexo/vcl/timer.h"
#include "vexo/view/document/document_events.h"
#include "vexo/view/document/forward.h"
#include "vexo/view/export.h"

namespace vexo {

class THtPanel;

enum TFloatWindowState : uint8_t { fwsHidden, fwsShowing, fwsVisible, fwsHiding };

// A pop-up that never takes the focus; its edges resize it.
class VEXO_VIEW_API THtFloatForm : public vcl::TCustomForm {
  VEXO_CLASS(THtFloatForm)

 public:
  using vcl::TCustomForm::TCustomForm;

 protected:
  void CreateParams(vcl::TCreateParams& Params) override;
  // Clicks do not activate it; a 7-pixel band along its bounds sizes it.
  void WndProc(vcl::TMessage& Message) override;
};

class VEXO_VIEW_API THtFloatWindow : public vcl::TComponent {
  VEXO_CLASS(THtFloatWindow)

 public:
  explicit THtFloatWindow(vcl::TComponent* AOwner);
  ~THtFloatWindow() override;

  // Shows HTML in a Width x Height window at (X, Y) on the screen (the size is the document's with
  // Autosize); MainDoc lends its image handlers. Animated: shown after a delay and faded in.
  void Show(int32_t X, int32_t Y, int32_t Width, int32_t Height, const String& HTML, THtDocument* MainDoc,
            bool Animated);
  // Forced: the window goes at once. Otherwise it goes after a delay, unless the pointer is near it:
  // then it goes once the pointer leaves.
  void Hide(bool Force);

  // Shown or about to show.
  bool Showing() const { return fState == fwsShowing || fState == fwsVisible; }
  TFloatWindowState State() const { return fState; }
  // The panel's page; empty while hidden.
  String HTML() const;
  // A new page for the shown window, which follows the pointer.
  void SetHTML(const String& Value);
  // The panel on the window; null while hidden.
  THtPanel* Panel() const { return P; }
  THtFloatForm* Form() const { return F; }
  bool Autosize() const { return fAutoSize; }
  void SetAutosize(bool Value) { fAutoSize = Value; }
  // What the last Show asked: its place and size, and the document it lent handlers from.
  rtl::TRect ShownBounds() const { return {UserX, UserY, UserX + UserWidth, UserY + UserHeight}; }
  THtDocument* MainDoc() const { return fMainDoc; }

  // http and https resources of the shown HTML may be downloaded.
  bool WebLoading = true;
  bool BackgroundImageLoading = true;
  bool AllowFocus = true;
  // The window hides when the pointer leaves it.
  bool HideOnLeave = true;
  TElementNotifyEvent OnUrlClick;

 protected:
  // The form goes with its owner too: then everything of it is forgotten.
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;

 private:
  void ShowTimer();
  void FadeTimer();
  void MouseMonitor();
  void PanelMouseEnter();
  void PanelMouseLeave();
  // The pointer is in the form's client area.
  bool MouseInside() const;
  // The same, grown by 30 pixels each way unless Exact.
  bool MouseInWindow(bool Exact) const;
  void AdjustSize(bool FollowCursor);
  void PanelResize();
  // The panel's document reports its size changes to PanelResize.
  void BindPanelResize();
  void SetAlpha(int32_t Value);
  void Forget();

  THtFloatForm* F = nullptr;
  THtPanel* P = nullptr;
  vcl::TTimer* ST;
  vcl::TTimer* Ani;
  vcl::TTimer* MouseMon;
  TFloatWindowState fState = fwsHidden;
  THtDocument* fMainDoc = nullptr;
  int32_t UserX = 0, UserY = 0, UserWidth = 0, UserHeight = 0;
  String fHTML;
  int32_t fAlpha = 0;
  bool fAutoSize = true;
  bool fLastInWindow = false;
};

}  // namespace vexo
