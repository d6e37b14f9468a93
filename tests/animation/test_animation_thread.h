// An animation thread whose documents answer what the test tells them, recording every call.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "vexo/style/animation/animation_thread.h"

namespace vexo::tests {

// Records each call under fMutex before handing it to the test's handler, so a call whose handler
// raises is still listed.
class TestAnimationThread : public TBaseAnimationThread {
 public:
  struct Call {
    rtl::TObject* Doc;
    int32_t StepTime;
    friend bool operator==(const Call&, const Call&) = default;
  };
  struct RepaintCall {
    rtl::TObject* Doc;
    std::thread::id Thread;
  };
  using AnimateHandler = std::function<bool(rtl::TObject* Doc, int32_t StepTime, bool& NeedRepaint)>;

  using TBaseAnimationThread::TBaseAnimationThread;
  // Shutdown has to run here and not be left to the base destructor: by then the handlers and
  // lists below are destroyed, and a running pass would still use them.
  ~TestAnimationThread() override { Shutdown(); }

  // Set before Start, or between passes of a ManualClock.
  AnimateHandler OnAnimate = [](rtl::TObject*, int32_t, bool&) { return true; };
  std::function<void(rtl::TObject* Doc)> OnRepaint = [](rtl::TObject*) {};

  // Returns a copy made under the lock, so the test can compare it while the thread goes on
  // recording.
  std::vector<Call> Calls() {
    const std::lock_guard lock(fMutex);
    return fCalls;
  }
  std::vector<RepaintCall> Repaints() {
    const std::lock_guard lock(fMutex);
    return fRepaints;
  }

 protected:
  bool AnimateDoc(rtl::TObject* Doc, int32_t StepTime, bool& NeedRepaint) override {
    {
      // The lock ends before OnAnimate runs, so a handler may block or call Calls() without a
      // deadlock.
      const std::lock_guard lock(fMutex);
      fCalls.push_back({Doc, StepTime});
    }
    return OnAnimate(Doc, StepTime, NeedRepaint);
  }
  void RepaintDoc(rtl::TObject* Doc) override {
    {
      const std::lock_guard lock(fMutex);
      fRepaints.push_back({Doc, std::this_thread::get_id()});
    }
    OnRepaint(Doc);
  }

 private:
  std::mutex fMutex;
  std::vector<Call> fCalls;
  std::vector<RepaintCall> fRepaints;
};

}  // namespace vexo::tests
