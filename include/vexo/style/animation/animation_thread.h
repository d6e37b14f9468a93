// The animation clock: one thread that steps every registered document and subscribed procedure
// with the measured elapsed time, sleeping Step milliseconds between passes.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "vexo/core/export.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/syncobjs.h"
#include "vexo/rtl/threads.h"
#include "vexo/style/animation/animation_clock.h"

namespace vexo {

// Called on the animation thread with the elapsed milliseconds (at least Step).
using THtAnimationProc = std::function<void(int32_t Step)>;

// Threads and locks:
// - Docs and the documents waiting for removal share one re-entrant lock, the subscribers and
//   those waiting for removal another. A pass holds the first around AnimateDoc and the second
//   around the subscriber calls, so once UnregisterDoc or Unsubscribe returns, that document or
//   subscriber is never called again. Both may be called from inside such a call.
// - Lock order: the Docs lock before any lock of a document. Nothing may call RegisterDoc or
//   UnregisterDoc while holding a document's animation lock: a document subscribes after
//   releasing it.
// - Subscribers run under the subscriber lock on this thread and must not wait for the main thread.
// - Repaints go through the main-thread queue, at most one waiting at a time; in a library host
//   (rtl::IsLibrary) they run on this thread.
// - Created suspended: the owner calls Start once the most-derived object is complete. The most-
//   derived destructor calls Shutdown before its members go; the base's own call is a last guard
//   only, as AnimateDoc is pure virtual here.
class VEXO_CORE_API TBaseAnimationThread : public rtl::TThread {
 public:
  explicit TBaseAnimationThread(std::unique_ptr<TAnimationClock> Clock = MakeSteadyAnimationClock());
  ~TBaseAnimationThread() override;

  // A document is listed once; registering again cancels a pending unregistration.
  void RegisterDoc(rtl::TObject* Doc);
  // The document is skipped from now on and leaves the list at the start of the next pass.
  void UnregisterDoc(rtl::TObject* Doc);
  void Subscribe(THtAnimationProc Proc, const rtl::TObject* Obj);
  // Removes the first subscription of Obj; it is not called again, even later in a running pass.
  void Unsubscribe(const rtl::TObject* Obj);

  // While disabled nothing is stepped and the clock keeps its last reading, so the first pass
  // afterwards passes the whole disabled time.
  bool Disabled() const { return fDisabled.load(std::memory_order_relaxed); }
  void SetDisabled(bool Value) { fDisabled.store(Value, std::memory_order_relaxed); }
  // Milliseconds slept after each pass (15); at least 1.
  int32_t Step() const { return fStep.load(std::memory_order_relaxed); }
  void SetStep(int32_t Value);
  // Clock ticks per millisecond, once running.
  int64_t QPFrequency() const { return fQPFrequency.load(std::memory_order_relaxed); }

 protected:
  // Steps the animations of Doc by StepTime ms and sets NeedRepaint when it changed; False when
  // nothing is left to animate, which drops the document.
  virtual bool AnimateDoc(rtl::TObject* Doc, int32_t StepTime, bool& NeedRepaint) = 0;
  virtual void RepaintDoc(rtl::TObject* Doc) = 0;

  // Terminates, waits for the thread and drops a queued repaint.
  void Shutdown();

  void Execute() override;
  void TerminatedSet() override;

 private:
  struct TProcEntry {
    THtAnimationProc Proc;
    const rtl::TObject* Owner;
    bool Unsubscribed = false;
  };

  void RunPass(int64_t& Last);
  void AnimateDocs(int32_t Elapsed, bool& NeedRepaint);
  void CallSubscribers(int32_t Elapsed);
  bool IsUnregistered(const rtl::TObject* Doc) const;
  void QueueRepaint();
  void Repaint();
  static void ReportFailure();

  std::unique_ptr<TAnimationClock> fClock;
  rtl::TCriticalSection fDocsLock;
  std::vector<rtl::TObject*> Docs;
  std::vector<rtl::TObject*> Unr;
  rtl::TCriticalSection fProcsLock;
  // Entries stay in place while a pass calls them; Unsubscribed marks those waiting for removal.
  std::vector<std::unique_ptr<TProcEntry>> Procs;
  std::atomic<bool> fDisabled{false};
  std::atomic<int32_t> fStep{15};
  std::atomic<int64_t> fQPFrequency{0};
  std::atomic<bool> fRepaintQueued{false};
};

}  // namespace vexo
