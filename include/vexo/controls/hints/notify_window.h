// THtNotifyWindow: a top-most, non-activating message window showing HTML, which fades in, stays
// ShowTime ms, fades out and (with FreeAfterHide) frees itself; and the HtNotify routines that show
// one. The fade runs on the animation clock's thread, which only computes the opacity and posts;
// every window call is made on the UI thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "vexo/rtl/classes.h"
#include "vexo/vcl/hints.h"
#include "vexo/view/document/forward.h"
#include "vexo/view/export.h"
#include "vexo/win/messages.h"

namespace vexo {

// Posted by the fade: free the window; repaint it at the new opacity.
inline constexpr uint32_t kHtNotifyFreeMessage = win::WM_USER + 1;
inline constexpr uint32_t kHtNotifyRepaintMessage = win::WM_USER + 2;

class VEXO_VIEW_API THtNotifyWindow : public vcl::THintWindow {
  VEXO_CLASS(THtNotifyWindow)

 public:
  // 600 x 150, a grey rounded box of white text; owned by the application window.
  explicit THtNotifyWindow(vcl::TComponent* AOwner);
  // Leaves the clock first, so no fade step reaches a window that is gone.
  ~THtNotifyWindow() override;

  // Shows the window at (ALeft, ATop), each centred on the screen when negative, and fades it in.
  void AnimatedShow(int32_t ALeft, int32_t ATop);
  // Fades the window out from full opacity.
  void AnimatedHide();

  // Style sheet text for the document, which is made at the first paint.
  rtl::TStringList& Styles() { return fStyles; }
  THtDocument* Doc() const { return fDoc.get(); }
  // Opacity now, 0..230.
  int32_t Alfa() const { return fAlfa.load(); }
  // Fading in or shown; false while fading out.
  bool Showing() const { return fShowing.load(); }

  int32_t CurrentDPI = 96;
  String HTML;
  // Milliseconds fully shown.
  int32_t ShowTime = 2000;
  // Milliseconds of one fade; read by the clock's thread.
  std::atomic<int32_t> AnimationTime{400};
  std::atomic<bool> FreeAfterHide{false};

 protected:
  void CreateParams(vcl::TCreateParams& Params) override;
  void Paint() override;
  void WndProc(vcl::TMessage& Message) override;

 private:
  // One step of the fade, on the clock's thread: the opacity, the marks and the posts.
  void Animate(int32_t Step);
  // The clock calls Animate from now on, once.
  void Subscribe();
  void BuildDoc();
  // On the UI thread: the opacity applied, the marks the fade left taken, the window repainted.
  void TakeFadeStep();

  rtl::TStringList fStyles;
  std::unique_ptr<THtDocument> fDoc;
  win::HWND fWindow{};
  std::atomic<int32_t> fAlfa{0};
  std::atomic<bool> fShowing{false};
  // A repaint message waits in the queue.
  std::atomic<bool> fRepaintPosted{false};
  // The fade in reached full opacity; the fade out reached none.
  std::atomic<bool> fShownMark{false};
  std::atomic<bool> fHiddenMark{false};
  bool fTimerRunning = false;
};

// Shows HTML for ShowTime ms in a Width x Height window (at 96 DPI) at (Left, Top), centred where
// negative, with CSS added to its styles; the window frees itself. Answers the window's handle, an
// id that stays safe to hold after the window went.
VEXO_VIEW_API win::HWND HtNotify(const String& HTML, int32_t ShowTime, int32_t Width, int32_t Height,
                                 int32_t Left, int32_t Top, const String& CSS);
// For two seconds in a 600 x 150 window centred on the screen.
VEXO_VIEW_API win::HWND HtNotify(const String& HTML, const String& CSS);
// Text (HTML) after the error, information or warning icon, on dark red, green or dark orange.
VEXO_VIEW_API win::HWND HtNotifyError(const String& Text);
VEXO_VIEW_API win::HWND HtNotifyInfo(const String& Text);
VEXO_VIEW_API win::HWND HtNotifyWarning(const String& Text);

}  // namespace vexo
