// Tweens stepped on another thread, under the layout lock and then the animation lock, while the
// main thread restyles the document and starts new ones.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "vexo/view/document/document.h"
#include "vexo/view/document/layout_lock.h"

namespace vexo::tests {
namespace {

TEST(TransitionThreads, TweensStepWhileTheDocumentRestyles) {
  THtDocument doc;
  doc.Parse(u"<div id=e style='width:100px;opacity:1;transition:all 1s linear'>x</div>");
  TElement& e = *doc.GetElementbyId(u"e");
  std::atomic<bool> done{false};
  std::thread stepper([&] {
    while (!done.load()) {
      const TLayoutLockGuard lock(doc);
      doc.AnyAnimation([](TAbstractAnimation& A) {
        A.NextStep(10);
        return false;
      });
    }
  });
  const char16_t* styles[] = {u"width:200px;opacity:0.5;transition:all 1s linear",
                              u"width:100px;opacity:1;transition:all 1s linear"};
  for (int i = 0; i < 300; ++i) {
    e.Flags.Include(efDrawn);
    e.SetSelfStyle(styles[i % 2]);
    e.StyleChanged();
    doc.CalcStyle(doc.Styles.get());
  }
  done = true;
  stepper.join();
  EXPECT_GT(doc.AnimationCount(), 0);
}

}  // namespace
}  // namespace vexo::tests
