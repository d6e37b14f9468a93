// Documents parsed and styled on several threads at once share the sheets of equal style
// attributes through the process-wide cache.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "vexo/rtl/sysutils.h"
#include "vexo/style/computed/element_style.h"
#include "vexo/view/document/document.h"

namespace vexo::tests {
namespace {

constexpr int kStylingThreads = 8;
constexpr int kStyledDocuments = 60;
constexpr int kSharedStyleTexts = 5;

// Restyles each document once more after its parse, so that every element drops its sheet and
// takes the cached one again while the other threads do the same.
TEST(StylePassThreads, EightThreadsStyleDocumentsSharingStyleAttributes) {
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kStylingThreads; ++t) {
    threads.emplace_back([&failures, t] {
      for (int d = 0; d < kStyledDocuments; ++d) {
        String html;
        for (int i = 0; i < kSharedStyleTexts; ++i)
          html += u"<p style='margin-top:" + rtl::IntToStr(i + 1) + u"px;color:#ff0000'>x</p>";
        html +=
            u"<p id=own style='margin-top:" + rtl::IntToStr(1000 + t * kStyledDocuments + d) + u"px'>y</p>";
        THtDocument doc;
        doc.Parse(html);
        doc.RecalcStyles();
        for (int i = 0; i < kSharedStyleTexts; ++i) {
          const TBaseElementStyle& style = *doc.BodyElement->E_(i)->BaseStyle();
          if (style.Margin[0].GetPixels() != i + 1 || style.fTextColor != 0xFFFF0000) ++failures;
        }
        if (doc.GetElementbyId(u"own")->BaseStyle()->Margin[0].GetPixels() != 1000 + t * kStyledDocuments + d)
          ++failures;
      }
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(failures.load(), 0);
}

}  // namespace
}  // namespace vexo::tests
