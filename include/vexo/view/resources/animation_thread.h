// The documents' animation clock. The clock thread only counts time into each document and asks
// for a pass; the animations and animated images are stepped on the UI thread (Animate), where
// styles and images are read while laying out and painting.
#pragma once

#include <memory>

#include "vexo/style/animation/animation_clock.h"
#include "vexo/style/animation/animation_thread.h"
#include "vexo/view/document/forward.h"
#include "vexo/view/export.h"

namespace vexo {

// The repaint message posted to a document's control in a library host.
inline constexpr uint32_t kHtAnimationRepaintMessage = 1025;

class VEXO_VIEW_API TAnimationThread : public TBaseAnimationThread {
 public:
  explicit TAnimationThread(std::unique_ptr<TAnimationClock> Clock = MakeSteadyAnimationClock());
  ~TAnimationThread() override;

 protected:
  // Clock thread: touches no element. An invisible document is kept; else the step waits in the
  // document and a pass is asked for. False (unsubscribed) once nothing is left to animate.
  bool AnimateDoc(rtl::TObject* Doc, int32_t StepTime, bool& NeedRepaint) override;
  // In a program (main thread): the waiting time animated, then restyle, layout and repaint as
  // needed. In a library host (clock thread): kHtAnimationRepaintMessage posted to the control.
  void RepaintDoc(rtl::TObject* Doc) override;
};

// The process-wide clock, made and started on first use (UI thread).
VEXO_VIEW_API TAnimationThread& HtAnimationThread();
// Makes the process-wide clock with Clock when there is none yet; answers the one that runs.
VEXO_VIEW_API TAnimationThread& HtStartAnimationThread(std::unique_ptr<TAnimationClock> Clock);
// The clock when one runs; null otherwise.
VEXO_VIEW_API TAnimationThread* HtExistingAnimationThread();
// Terminates the clock, waits for it and frees it, when it exists.
VEXO_VIEW_API void HtDestroyAnimationThread();

}  // namespace vexo
