// Trees of any depth and width, and random rearrangements: keys stay in document order, text shows
// its parent's style, and every walk finishes without a native frame per level.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "element_fixture.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/matrix.h"
#include "vexo/view/element/element_depth.h"

namespace vexo::tests {
namespace {

// Keys step by 10000, so the last element of a chain or row this long has the key 1,000,000,000.
constexpr int32_t kDeep = 100000;

// The chain is built in one document, walked both ways, flagged from either end, then moved to a
// second document and deleted there. The counter lives outside the inner block because the handler
// refers to it.
TEST(ElementDeepTree, AHundredThousandLevelsBuildWalkAndFree) {
  int deleted = 0;
  {
    THtDocument doc;
    TElement* leaf = &doc;
    // Even levels are text elements and odd ones plain, so the first child is a text element,
    // which the casts below rely on.
    for (int32_t i = 0; i < kDeep; ++i)
      leaf = i % 2 ? leaf->AddChild(&TElement::StaticClass()) : leaf->AddChild(&TTextElement::StaticClass());
    EXPECT_EQ(leaf->Index, int64_t{kDeep} * 10000);
    EXPECT_EQ(doc.E_(0)->BaseStyle(), doc.BaseStyle());
    int32_t count = 0;
    for (TElement* e = &doc; e; e = e->NextElement())
      ++count;
    EXPECT_EQ(count, kDeep + 1);
    // With one child per level, the element before the leaf in document order is its parent.
    EXPECT_EQ(leaf->PreviousElement(), leaf->Parent());
    doc.RecalcIndexes();
    EXPECT_EQ(leaf->Index, int64_t{kDeep} * 10000);
    doc.SetTextFlag(tfNearBlock, true, false, true, nullptr);
    EXPECT_TRUE(static_cast<TTextElement*>(doc.E_(0))->TextFlags.Contains(tfNearBlock));
    // The earlier call started at the root and worked downwards; this one starts at the leaf and
    // must climb all levels to clear the flag on the topmost text.
    leaf->SetTextFlag(tfNearBlock, false, true, false, nullptr);
    EXPECT_FALSE(static_cast<TTextElement*>(doc.E_(0))->TextFlags.Contains(tfNearBlock));
    // The leaf gets a matrix so that its loss proves the canvas change went all the way down.
    leaf->M.reset(doc.CanvasClass()->MatrixClass()->CreateIdentity());
    doc.CanvasClassChangedSubtree();
    EXPECT_EQ(leaf->M, nullptr);
    // A second document takes the whole chain.
    THtDocument other;
    other.Add(doc.E_(0));
    EXPECT_EQ(leaf->Document, &other);
    EXPECT_EQ(leaf->Index, int64_t{kDeep} * 10000);
    other.OnElementDeleted = [&deleted](TElement*) { ++deleted; };
    other.DeleteChild(other.E_(0));
  }
  EXPECT_EQ(deleted, kDeep);
}

TEST(ElementDeepTree, AHundredThousandSiblingsKeyAndWalkInLinearTime) {
  THtDocument doc;
  for (int32_t i = 0; i < kDeep; ++i)
    doc.AddChild(&TElement::StaticClass());
  EXPECT_EQ(doc.E_(kDeep - 1)->Index, int64_t{kDeep} * 10000);
  int64_t last = -1;
  int32_t count = 0;
  for (TElement* e = &doc; e; e = e->NextElement(), ++count) {
    ASSERT_GT(e->Index, last);
    last = e->Index;
  }
  EXPECT_EQ(count, kDeep + 1);
  // Inserting before the last one rekeys it alone.
  TElement* x = doc.InsertBefore(doc.E_(kDeep - 1), doc.E_(0));
  // The first child moves between keys 999,990,000 and 1,000,000,000 and takes the middle,
  // 999,995,000, so no neighbour needs a new key.
  EXPECT_EQ(x->Index, int64_t{kDeep} * 10000 - 5000);
  doc.RecalcIndexes();
  doc.SetTextFlag(tfNearBlock, true, true, true, nullptr);
  doc.CanvasClassChangedSubtree();
}

// Random inserts, moves and deletions; after each, keys strictly increase in document order and
// every text shows its parent's style.
TEST_F(ElementTreeTest, RandomRearrangementsKeepKeysInDocumentOrder) {
  // A fixed seed repeats the same sequence on each run, so a reported step number can be
  // reproduced.
  std::mt19937 random(4711);
  // The document is never deleted, so the list is never empty and pick has something to choose.
  std::vector<TElement*> live{&Doc};
  const auto pick = [&]() { return live[random() % live.size()]; };
  // Drops an element and everything below it from the list. It must run before the deletion,
  // because HasAsParent reads elements that the deletion frees.
  const auto forget = [&](TElement* gone) {
    std::erase_if(live, [gone](TElement* e) { return e == gone || e->HasAsParent(gone); });
  };
  for (int step = 0; step < 3000; ++step) {
    TElement* target = pick();
    TElement* moving = pick();
    const int32_t children = target->Count();
    TElement* reference = children > 0 ? target->E_(random() % children) : nullptr;
    try {
      switch (random() % 6) {
        case 0:
          live.push_back(target->AddChild(&TElement::StaticClass()));
          break;
        case 1:
          live.push_back(target->AddChild(&TTextElement::StaticClass()));
          break;
        case 2:
          target->Add(moving);
          break;
        case 3:
          // A null reference is passed on purpose about one time in four, and whenever the target
          // has no children.
          target->InsertAfter(random() % 4 ? reference : nullptr, moving);
          break;
        case 4:
          if (reference) {
            target->InsertBefore(reference, moving);
          }
          break;
        default:
          if (reference && random() % 2) {
            forget(reference);
            target->DeleteChild(reference);
          }
          break;
      }
    } catch (const rtl::Exception&) {
      // moving into its own subtree
    }
    ASSERT_TRUE(KeysIncrease()) << "step " << step;
    for (TElement* e = &Doc; e; e = e->NextElement()) {
      if (e->IsText()) {
        ASSERT_EQ(e->BaseStyle(), e->Parent()->BaseStyle()) << "step " << step;
      }
    }
  }
}

TEST(ElementDepthGuard, CountsTheLevelsOfOneThread) {
  EXPECT_EQ(TLayoutDepthGuard::Level(), 0);
  // Held by pointer so that all of them can be released while the later guard still lives.
  std::vector<std::unique_ptr<TLayoutDepthGuard>> guards;
  for (int32_t i = 0; i < HtMaxLayoutDepth; ++i)
    guards.push_back(std::make_unique<TLayoutDepthGuard>());
  // The limit itself is allowed: the guard that reaches HtMaxLayoutDepth is not over it, the next
  // one is.
  EXPECT_FALSE(guards.back()->Exceeded());
  TLayoutDepthGuard deeper;
  EXPECT_TRUE(deeper.Exceeded());
  guards.clear();
  // Only the last guard made is left, so the count is right even when guards end in another order
  // than the reverse of their making.
  EXPECT_EQ(TLayoutDepthGuard::Level(), 1);
}

}  // namespace
}  // namespace vexo::tests
