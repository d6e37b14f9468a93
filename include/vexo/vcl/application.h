// TApplication: the one application of the process. It owns the forms made with it as owner, runs
// the message loop and keeps the application window, on which timers and deferred frees run.
#pragma once

#include "vexo/vcl/component.h"
#include "vexo/vcl/export.h"
#include "vexo/vcl/forward.h"
#include "vexo/win/window.h"

namespace vexo::vcl {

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

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  friend class TCustomForm;
  TCustomForm* fMainForm = nullptr;
  bool fTerminated = false;
};

// The application; made on the first call, on the UI thread.
VEXO_VCL_API TApplication& Application();

// Frees Control once the message in hand returns (a control may free itself from its own
// handler); nothing happens when it is freed before, by its owner or anyone.
VEXO_VCL_API void ReleaseControl(TControl* Control);

}  // namespace vexo::vcl
