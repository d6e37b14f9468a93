// The documents' animation clock and the process-wide instance.
#include "vexo/view/resources/animation_thread.h"

#include <mutex>

#include "vexo/rtl/libraryhost.h"
#include "vexo/vcl/control.h"
#include "vexo/view/document/document.h"
#include "view/resources/stop_at_exit.h"

namespace vexo {
namespace {

struct TClockInstance {
  std::mutex Lock;
  std::unique_ptr<TAnimationThread> Thread;
};

// Never destroyed by a static destructor: the view's finalization, which may run after those,
// still reaches it.
TClockInstance& ClockInstance() {
  static TClockInstance& instance = *new TClockInstance;
  return instance;
}

}  // namespace

TAnimationThread::TAnimationThread(std::unique_ptr<TAnimationClock> Clock)
    : TBaseAnimationThread(std::move(Clock)) {}

// Shutdown is called here and not left to the base class: by the time a base destructor runs, this
// class's part is gone, and AnimateDoc and RepaintDoc with it.
TAnimationThread::~TAnimationThread() {
  Shutdown();
}

// False ends the document's subscription, so its own flag is cleared along with it. A hidden
// document stays subscribed but gathers no time and asks for no repaint.
bool TAnimationThread::AnimateDoc(rtl::TObject* Doc, int32_t StepTime, bool& NeedRepaint) {
  auto& document = static_cast<THtDocument&>(*Doc);
  if (!document.Visible) return true;
  if (!document.HasAnimatedContent()) {
    document.SubscribedtoAnimation = false;
    return false;
  }
  document.AddPendingAnimationTime(StepTime);
  NeedRepaint = true;
  return true;
}

void TAnimationThread::RepaintDoc(rtl::TObject* Doc) {
  auto& document = static_cast<THtDocument&>(*Doc);
  if (rtl::IsLibrary()) {
    // In a library the document is not touched from here; its control gets a message instead, and
    // without a control nothing happens.
    if (vcl::TControl* control = document.Control()) control->PostMessage(kHtAnimationRepaintMessage, 0, 0);
    return;
  }
  // A document made on another thread takes its time when it is next drawn there.
  if (!document.OnUIThread()) return;
  document.ProcessBackgroundWork(false);
  if (!document.NeedRepaint) return;
  // The order matters: styles come first, and NeedRecalc is read only after them, so a layout they
  // call for is still done before the repaint.
  if (document.Changed()) document.CalcStyle(document.Styles.get());
  if (document.NeedRecalc()) document.Recalc();
  document.Repaint();
}

TAnimationThread& HtAnimationThread() {
  if (TAnimationThread* running = HtExistingAnimationThread()) return *running;
  return HtStartAnimationThread(MakeSteadyAnimationClock());
}

// Clock is used only if this call creates the thread; otherwise it is dropped and the running
// thread keeps its own. The test under the lock also settles two callers of HtAnimationThread who
// both found no thread.
TAnimationThread& HtStartAnimationThread(std::unique_ptr<TAnimationClock> Clock) {
  TClockInstance& instance = ClockInstance();
  const std::lock_guard lock(instance.Lock);
  if (!instance.Thread) {
    detail::StopAtExit(HtDestroyAnimationThread);
    instance.Thread = std::make_unique<TAnimationThread>(std::move(Clock));
    instance.Thread->Start();
  }
  return *instance.Thread;
}

TAnimationThread* HtExistingAnimationThread() {
  TClockInstance& instance = ClockInstance();
  const std::lock_guard lock(instance.Lock);
  return instance.Thread.get();
}

void HtDestroyAnimationThread() {
  // Declared before the lock and so destroyed after it is released: the thread is shut down while
  // others can still take the lock.
  std::unique_ptr<TAnimationThread> thread;
  TClockInstance& instance = ClockInstance();
  const std::lock_guard lock(instance.Lock);
  thread = std::move(instance.Thread);
}

}  // namespace vexo
