// TApplication: the one application of the process. It owns the forms made with it as owner, runs
// the message loop and keeps the application window, on which timers and deferred frees run.
#pragma once

#include <cstdint>
#include <functional>

#include "vexo/rtl/types.h"
#include "vexo/vcl/component.h"
#include "vexo/vcl/export.h"
#include "vexo/vcl/forward.h"
#include "vexo/vcl/graphics.h"
#include "vexo/win/window.h"

namespace vexo::vcl {

class THintWindow;

// What the application's hint is about to show, for OnShowHint to change.
struct VEXO_VCL_API THintInfo {
  TControl* HintControl = nullptr;
  // The window's top-left corner on the screen.
  rtl::TPoint HintPos;
  // The widest the text may lay out.
  int32_t HintMaxWidth = 0;
  // Where the pointer rests and the area it may move in without the hint changing, in the
  // control's client coordinates.
  rtl::TPoint CursorPos;
  rtl::TRect CursorRect;
  String HintStr;
  // Milliseconds the hint shows for.
  int32_t HideTimeout = 0;
};

// CanShow false keeps the hint hidden; HintStr is the text shown.
using TShowHintEvent = std::function<void(String& HintStr, bool& CanShow, THintInfo& HintInfo)>;

class VEXO_VCL_API TApplication : public TComponent {
  VEXO_CLASS(TApplication)

 public:
  TApplication();

  // The layer's application window.
  win::HWND Handle() const;
  // The first form made with the application as owner; null once freed.
  TCustomForm* MainForm() const { return fMainForm; }
  bool Terminated() const { return fTerminated; }
  // Dispatches messages until Terminate (or WM_QUIT).
  void Run();
  // Ends Run.
  void Terminate();

  // Hints: when the pointer has rested HintPause milliseconds on a control whose ShowHint is set
  // and whose Hint is not empty, OnShowHint may change or cancel it, then the hint window shows the
  // text below the pointer (above it where below would leave the screen) for HintHidePause
  // milliseconds. Moving to another control, leaving the control or a press hides it.
  bool ShowHint() const { return fShowHint; }
  // False hides a shown hint.
  void SetShowHint(bool Value);
  int32_t HintPause() const { return fHintPause; }
  void SetHintPause(int32_t Value) { fHintPause = Value; }
  int32_t HintHidePause() const { return fHintHidePause; }
  void SetHintHidePause(int32_t Value) { fHintHidePause = Value; }
  // The pause instead of HintPause when the pointer goes from a control whose hint showed straight
  // to another with a hint; a press, a control without a hint or the hide pause ending starts
  // over with HintPause.
  int32_t HintShortPause() const { return fHintShortPause; }
  void SetHintShortPause(int32_t Value) { fHintShortPause = Value; }
  // The hint window's background (clInfoBk), given to it at each hint.
  TColor HintColor() const { return fHintColor; }
  void SetHintColor(TColor Value) { fHintColor = Value; }
  // The window hints show in; null before the first hint.
  THintWindow* HintWindow() const { return fHintWindow; }
  // The pointer is at CursorPos (screen) over Control.
  void HintMouseMessage(TControl* Control, rtl::TPoint CursorPos);
  // The pointer left Control.
  void HintLeft(TControl* Control);
  // Hides the hint and forgets its control; the next hint waits HintPause.
  void CancelHint();

  TShowHintEvent OnShowHint;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  friend class TCustomForm;
  // The hint of the control under the pointer, after its pause.
  void ActivateHint();
  void HideHint();
  // Hides the hint and forgets its control.
  void ForgetHintControl();

  TCustomForm* fMainForm = nullptr;
  bool fTerminated = false;
  bool fShowHint = true;
  int32_t fHintPause = 500;
  int32_t fHintHidePause = 2500;
  int32_t fHintShortPause = 50;
  TColor fHintColor = clInfoBk;
  // A hint showed and the pointer went on from control to control with hints since.
  bool fHintActive = false;
  TControl* fHintControl = nullptr;
  rtl::TPoint fHintCursor;
  THintWindow* fHintWindow = nullptr;
  uintptr_t fHintTimer = 0;
};

// The application; made on the first call, on the UI thread.
VEXO_VCL_API TApplication& Application();

// Frees Control once the message in hand returns (a control may free itself from its own
// handler); nothing happens when it is freed before, by its owner or anyone.
VEXO_VCL_API void ReleaseControl(TControl* Control);

}  // namespace vexo::vcl
