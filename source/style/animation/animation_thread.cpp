// The animation clock thread.
#include "vexo/style/animation/animation_thread.h"

#include <algorithm>
#include <mutex>

#include "vexo/rtl/debugoutput.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/libraryhost.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {

// Runs the animation loop on a thread of its own: each pass measures the time gone by, steps the
// registered documents, calls the subscribers and repaints if a document asked for it. Docs and
// Unr are guarded by fDocsLock, Procs by fProcsLock. Removal is only noted at first, in Unr or in
// an entry's Unsubscribed flag, and carried out at the start of the next pass, so lists do not
// shrink under a running loop through a callback.
TBaseAnimationThread::TBaseAnimationThread(std::unique_ptr<TAnimationClock> Clock)
    : fClock(std::move(Clock)) {}

TBaseAnimationThread::~TBaseAnimationThread() {
  Shutdown();
}

void TBaseAnimationThread::Shutdown() {
  Terminate();
  WaitFor();
  // Comes after the wait, when the thread can queue nothing more. A repaint left in the queue
  // would call into a destroyed object.
  RemoveQueuedEvents(this);
}

void TBaseAnimationThread::TerminatedSet() {
  // Ends the sleep between passes, so Execute sees the termination without waiting out a step.
  fClock->Interrupt();
}

void TBaseAnimationThread::SetStep(int32_t Value) {
  fStep.store(std::max(Value, 1), std::memory_order_relaxed);
}

void TBaseAnimationThread::RegisterDoc(rtl::TObject* Doc) {
  const std::lock_guard lock(fDocsLock);
  // Cancels a removal that has not been carried out yet; the document is then still in Docs and is
  // not added twice.
  std::erase(Unr, Doc);
  if (std::find(Docs.begin(), Docs.end(), Doc) == Docs.end()) Docs.push_back(Doc);
}

void TBaseAnimationThread::UnregisterDoc(rtl::TObject* Doc) {
  const std::lock_guard lock(fDocsLock);
  if (!IsUnregistered(Doc)) Unr.push_back(Doc);
}

bool TBaseAnimationThread::IsUnregistered(const rtl::TObject* Doc) const {
  return std::find(Unr.begin(), Unr.end(), Doc) != Unr.end();
}

void TBaseAnimationThread::Subscribe(THtAnimationProc Proc, const rtl::TObject* Obj) {
  if (!Proc) return;
  const std::lock_guard lock(fProcsLock);
  Procs.push_back(std::make_unique<TProcEntry>(TProcEntry{std::move(Proc), Obj}));
}

void TBaseAnimationThread::Unsubscribe(const rtl::TObject* Obj) {
  const std::lock_guard lock(fProcsLock);
  // Marks one live entry per call, so an owner that subscribed twice must unsubscribe twice.
  const auto entry = std::find_if(Procs.begin(), Procs.end(),
                                  [Obj](const auto& e) { return e->Owner == Obj && !e->Unsubscribed; });
  if (entry != Procs.end()) (*entry)->Unsubscribed = true;
}

void TBaseAnimationThread::Execute() {
  NameThreadForDebugging("HTAnimation");
  // Ticks per millisecond, at least 1 because RunPass divides by it.
  fQPFrequency.store(std::max<int64_t>(fClock->TicksPerSecond() / 1000, 1), std::memory_order_relaxed);
  int64_t last = fClock->Ticks();
  while (!Terminated()) {
    try {
      RunPass(last);
    } catch (...) {
      ReportFailure();
    }
    // Also after a failure: a document that fails on every pass must not keep a core busy.
    fClock->Sleep(Step());
  }
}

void TBaseAnimationThread::RunPass(int64_t& Last) {
  const int64_t now = fClock->Ticks();
  bool needRepaint = false;
  if (Disabled()) return;
  // With 1000000 ticks per millisecond, 16700000 ticks give 16. Documents then get at least 1,
  // subscribers at least a full step.
  const int32_t elapsed = rtl::SaturatedTrunc(static_cast<double>((now - Last) / QPFrequency()));
  AnimateDocs(std::max(elapsed, 1), needRepaint);
  CallSubscribers(std::max(elapsed, Step()));
  Last = now;
  if (!needRepaint) return;
  if (rtl::IsLibrary()) {
    Repaint();
  } else {
    QueueRepaint();
  }
}

void TBaseAnimationThread::AnimateDocs(int32_t Elapsed, bool& NeedRepaint) {
  const std::lock_guard lock(fDocsLock);
  std::erase_if(Docs, [this](const rtl::TObject* doc) { return IsUnregistered(doc); });
  Unr.clear();
  // By index: AnimateDoc may register or unregister documents on this thread.
  for (size_t i = 0; i < Docs.size();) {
    rtl::TObject* doc = Docs[i];
    if (IsUnregistered(doc) || AnimateDoc(doc, Elapsed, NeedRepaint)) {
      // A document unregistered during the loop is passed over here and erased in the next pass.
      ++i;
    } else {
      // AnimateDoc returned false, so the document leaves the list. The index stays, as the next
      // one has moved into its place.
      Docs.erase(Docs.begin() + static_cast<ptrdiff_t>(i));
    }
  }
}

void TBaseAnimationThread::CallSubscribers(int32_t Elapsed) {
  const std::lock_guard lock(fProcsLock);
  std::erase_if(Procs, [](const auto& entry) { return entry->Unsubscribed; });
  // Subscribers added during the calls are called from the next pass on; entries live on the heap,
  // so one stays put while Procs grows.
  const size_t count = Procs.size();
  for (size_t i = 0; i < count; ++i) {
    TProcEntry& entry = *Procs[i];
    if (entry.Unsubscribed) continue;
    try {
      entry.Proc(Elapsed);
    } catch (...) {
      ReportFailure();
      // A subscriber that throws is not called again; the others still get their turn.
      entry.Unsubscribed = true;
    }
  }
}

void TBaseAnimationThread::QueueRepaint() {
  // One waiting repaint is enough: it paints the state of when it runs.
  if (fRepaintQueued.exchange(true)) return;
  Queue(this, [this] {
    // Cleared before painting, so a change made while Repaint runs can queue another one.
    fRepaintQueued.store(false);
    Repaint();
  });
}

void TBaseAnimationThread::Repaint() {
  const std::lock_guard lock(fDocsLock);
  for (size_t i = 0; i < Docs.size() && !Terminated(); ++i) {
    if (IsUnregistered(Docs[i])) continue;
    try {
      RepaintDoc(Docs[i]);
    } catch (...) {
      ReportFailure();
    }
  }
}

void TBaseAnimationThread::ReportFailure() {
  rtl::OutputDebugString(u"HtAnimationThread: " + rtl::CurrentExceptionMessage());
}

}  // namespace vexo
