// The loader and the animation clock against documents that come and go: results and steps reach
// live documents only, and only on the main thread.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "../animation/manual_clock.h"
#include "image_test_data.h"
#include "vexo/rtl/libraryhost.h"
#include "vexo/rtl/threads.h"
#include "vexo/style/draw/image.h"
#include "vexo/vcl/control.h"
#include "vexo/vcl/messages.h"
#include "vexo/view/document/document.h"
#include "vexo/view/resources/animation_thread.h"
#include "vexo/view/resources/image_loader.h"
#include "vexo/view/surface/images.h"

namespace vexo::tests {
namespace {

using namespace std::chrono_literals;

// Runs the image loader and an animation thread while the main thread creates, reads and destroys
// documents, and counts the callbacks that arrive. GetImage starts a load, and its result waits
// until the main thread pumps rtl::CheckSynchronize, so the loader tests alternate pumping with
// short sleeps up to a deadline. In a library host a control is told instead, and
// ProcessBackgroundWork then takes the result. The clock tests advance a manual clock, run a pass
// and then pump or take the work. Both background threads are reached through global functions, so
// a test destroys the one it used before it ends.
String ImageUrl(int I) {
  // Every tenth one the host has no bytes for.
  return u"img" + rtl::UTF8Decode(std::to_string(I)) + (I % 10 == 0 ? u".none" : u".png");
}

bool NoBytesFor(const String& Url) {
  return Url.ends_with(u".none");
}

// thread_local gives each calling thread its own engine, since threads may not share one
// std::mt19937 without a lock. The pause is 0 to 199 microseconds, which varies the order in which
// loads finish.
void SleepAtRandom() {
  thread_local std::mt19937 random(std::random_device{}());
  std::this_thread::sleep_for(std::chrono::microseconds(random() % 200));
}

// What the main thread reads while the loader runs, as a paint would.
int32_t LoadedImages(THtDocument& Doc) {
  int32_t loaded = 0;
  for (int32_t i = 0; i < Doc.Images().Count(); ++i) {
    // An entry that is not a THtImage casts to null and is passed over.
    const auto* image = dynamic_cast<const THtImage*>(Doc.Images().GetObject(i));
    if (image && image->State == hisLoaded && image->Width > 0) ++loaded;
  }
  return loaded;
}

TEST(ImageLoaderThreads, ResultsReachLiveDocumentsOnTheMainThreadOnly) {
  constexpr int kDocs = 8;
  // ImageUrl gives a .none name to 0, 10, 20 and so on up to 190, so of 200 requests 20 fail and
  // 180 load in each document.
  constexpr int kImages = 200;
  const rtl::TBytes png = SolidPng(2, 2, 0x336699);
  struct TDocState {
    std::unique_ptr<THtDocument> Doc;
    bool Alive = true;
    int Loaded = 0;
    int Failed = 0;
  };
  // The handlers below hold references to these elements. A std::array does not move them, and a
  // state outlives the document it owned, so a late callback can still read Alive.
  std::array<TDocState, kDocs> docs;
  int lateCalls = 0;
  const auto request = [](THtDocument& Doc) {
    for (int i = 0; i < kImages; ++i)
      Doc.GetImage(ImageUrl(i), nullptr);
  };
  for (TDocState& state : docs) {
    state.Doc = std::make_unique<THtDocument>();
    THtDocument& doc = *state.Doc;
    doc.BackgroundImageLoading = true;
    doc.OnGetImage = [png](THtDocument*, const String& Url, TElement*) {
      SleepAtRandom();
      return NoBytesFor(Url) ? rtl::TBytes() : png;
    };
    doc.AfterImageLoaded = [&state, &lateCalls](THtImage*) {
      EXPECT_TRUE(rtl::IsMainThread());
      state.Alive ? ++state.Loaded : ++lateCalls;
    };
    doc.OnImageLoadedFailed = [&state, &lateCalls](THtImage*) {
      EXPECT_TRUE(rtl::IsMainThread());
      state.Alive ? ++state.Failed : ++lateCalls;
    };
    request(doc);
    // No result is taken over before the first CheckSynchronize, so this holds however fast the
    // loader is.
    EXPECT_FALSE(doc.AllImagesLoaded());
  }

  const auto deadline = std::chrono::steady_clock::now() + 60s;
  bool reset = false;
  for (int round = 0;; ++round) {
    rtl::CheckSynchronize();
    bool done = true;
    for (TDocState& state : docs) {
      if (!state.Alive) continue;
      // The count is dropped; the call is here to read image states on this thread while loads are
      // running.
      LoadedImages(*state.Doc);
      done = done && state.Doc->AllImagesLoaded();
    }
    if (round == 20) {
      // Midway: two documents go, one starts its images again.
      for (TDocState* state : {&docs[1], &docs[2]}) {
        // Cleared before the reset, so that a callback made during or after the destructor lands
        // in lateCalls.
        state->Alive = false;
        state->Doc.reset();
      }
      docs[0].Doc->ResetImageCache();
      // The counts restart with the cache, so the totals expected at the end, 180 loaded and 20
      // failed, are the same for this document as for the others.
      docs[0].Loaded = docs[0].Failed = 0;
      request(*docs[0].Doc);
      reset = true;
    }
    if (done && reset) break;
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "loads never finished";
    std::this_thread::sleep_for(1ms);
  }
  // Hand-overs still queued for the documents that went do nothing.
  std::this_thread::sleep_for(20ms);
  rtl::CheckSynchronize();
  EXPECT_EQ(lateCalls, 0);
  for (const TDocState& state : docs) {
    if (!state.Alive) continue;
    EXPECT_EQ(state.Loaded, kImages - kImages / 10);
    EXPECT_EQ(state.Failed, kImages / 10);
    EXPECT_EQ(LoadedImages(*state.Doc), kImages - kImages / 10);
  }
  HtDestroyImageThread();
}

// The host frees the document from its first AfterImageLoaded: the loads still in hand reach
// nothing of it.
TEST(ImageLoaderThreads, AHostThatFreesTheDocumentOnALoadEndsItsLoads) {
  const rtl::TBytes png = SolidPng(2, 2, 0x336699);
  auto* doc = new THtDocument();
  doc->BackgroundImageLoading = true;
  doc->OnGetImage = [png](THtDocument*, const String&, TElement*) { return png; };
  int calls = 0;
  doc->AfterImageLoaded = [&calls, &doc](THtImage*) {
    ++calls;
    // The delete also destroys this handler, a member of the document, so the count is taken
    // first. std::exchange nulls doc before the delete begins, which is what ends the wait loop
    // below.
    delete std::exchange(doc, nullptr);
  };
  // This OnGetImage ignores the name, so 10 and 20 get bytes too and 20 loads could succeed. A
  // count of 1 at the end shows that the other 19 reported nothing.
  for (int i = 1; i <= 20; ++i)
    doc->GetImage(ImageUrl(i), nullptr);
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (doc && std::chrono::steady_clock::now() < deadline) {
    rtl::CheckSynchronize();
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_EQ(doc, nullptr) << "no load finished";
  std::this_thread::sleep_for(20ms);
  rtl::CheckSynchronize();
  EXPECT_EQ(calls, 1);
  HtDestroyImageThread();
}

TEST(ImageLoaderThreads, WithoutHostEventsTheResolverAnswersAndNothingStaysLoading) {
  THtDocument doc;
  doc.BackgroundImageLoading = true;
  THtImage* image = doc.GetImage(u"https://example.com/a.png", nullptr);
  ASSERT_NE(image, nullptr);
  // Nothing has been pumped yet, so the image cannot have left the loading state.
  EXPECT_EQ(image->State, hisLoading);
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (image->State == hisLoading && std::chrono::steady_clock::now() < deadline) {
    rtl::CheckSynchronize();
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(image->State, hisFailed);
  EXPECT_TRUE(doc.AllImagesLoaded());
  HtDestroyImageThread();
}

// Records the messages posted to it.
class TMessageControl : public vcl::TControl {
 public:
  TMessageControl() : vcl::TControl(nullptr) {}
  std::vector<uint32_t> Messages;

 protected:
  // The base WndProc is not called, so a message is recorded and goes no further.
  void WndProc(vcl::TMessage& Message) override { Messages.push_back(Message.Msg); }
};

// A host that loaded the library as a plug-in pumps no main-thread queue.
class LibraryHost {
 public:
  LibraryHost() { rtl::SetIsLibrary(true); }
  // Sets the flag to false rather than to its earlier value, so the lifetimes of two of these must
  // not overlap.
  ~LibraryHost() { rtl::SetIsLibrary(false); }
};

TEST(ImageLoaderThreads, InALibraryHostTheControlIsInvalidatedAndTheNextDrawTakesTheResults) {
  const LibraryHost host;
  TMessageControl control;
  THtDocument doc;
  doc.SetControl(&control);
  doc.BackgroundImageLoading = true;
  const rtl::TBytes png = SolidPng(2, 2, 0x336699);
  doc.OnGetImage = [png](THtDocument*, const String&, TElement*) { return png; };
  THtImage* image = doc.GetImage(u"a.png", nullptr);
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (control.InvalidateCount() == 0 && std::chrono::steady_clock::now() < deadline) {
    vcl::ProcessMessages();
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(control.InvalidateCount(), 1);
  // Invalidating the control changes nothing in the document; the finished result waits for
  // ProcessBackgroundWork.
  EXPECT_EQ(image->State, hisLoading);
  doc.ProcessBackgroundWork(false);  // as the next Draw does
  EXPECT_EQ(image->State, hisLoaded);
  EXPECT_EQ(image->Width, 2);
  HtDestroyImageThread();
}

// Ends after Steps changes; records where it was stepped.
class TCountingAnimation : public TAbstractAnimation {
  VEXO_CLASS(TCountingAnimation)

 public:
  TCountingAnimation(TElement* E, int ASteps) : Steps(ASteps) { Element = E; }
  bool Active() const override { return Steps > 0; }
  bool NextStep(int32_t) override {
    EXPECT_TRUE(rtl::IsMainThread());
    // With Steps at 1 the call returns true and leaves 0; the next returns false, and the first
    // comparison keeps Steps from going below 0.
    return Steps > 0 && Steps-- > 0;
  }
  bool SameProperty(const TAbstractAnimation&) const override { return false; }
  bool Same(const TAbstractAnimation&) const override { return false; }
  bool IsProperty(const void*) const override { return false; }
  rtl::Variant TargetValue() const override { return rtl::Variant::Null(); }
  int Steps;
};
VEXO_IMPLEMENT_CLASS(TCountingAnimation, TAbstractAnimation)

class TAnimatedDoc : public THtDocument {
 public:
  void Animate(int32_t Step) override {
    EXPECT_TRUE(rtl::IsMainThread());
    ++Animates;
    THtDocument::Animate(Step);
  }
  int Animates = 0;
};

TEST(AnimationThreadDocs, StepsRunOnTheMainThreadAndNeverAfterADocumentGoes) {
  HtDestroyAnimationThread();
  auto owned = std::make_unique<ManualClock>();
  // Taken before the move below empties owned. The reference stays good until
  // HtDestroyAnimationThread ends the thread that owns the clock.
  ManualClock& clock = *owned;
  TAnimationThread& thread = HtStartAnimationThread(std::move(owned));
  thread.SetStep(1);
  clock.WaitForFirstPass();

  constexpr int kDocs = 4;
  struct TDocState {
    std::unique_ptr<TAnimatedDoc> Doc;
    bool Alive = true;
    int Ended = 0;
  };
  std::array<TDocState, kDocs> docs;
  int lateEnds = 0;
  int added = 0;
  for (TDocState& state : docs) {
    state.Doc = std::make_unique<TAnimatedDoc>();
    state.Doc->SetInnerHTML(u"<p id=p>x</p>");
    state.Doc->OnAnimationEnd = [&state, &lateEnds](THtDocument*, rtl::TObject*) {
      EXPECT_TRUE(rtl::IsMainThread());
      state.Alive ? ++state.Ended : ++lateEnds;
    };
  }
  std::mt19937 random(7);
  for (int pass = 0; pass < 300; ++pass) {
    TDocState& state = docs[random() % kDocs];
    // New animations stop at pass 200. The longest has 20 steps, so the remaining 100 passes are
    // enough for AnimationCount to reach 0 in the checks below.
    if (state.Alive && pass < 200) {
      TElement* p = state.Doc->GetElementbyId(u"p");
      if (random() % 4 == 0) {
        state.Doc->DeleteElementAnimations(p);
      } else {
        state.Doc->AddAnimation(std::make_unique<TCountingAnimation>(p, 1 + int(random() % 20)));
        ++added;
      }
    }
    if (pass == 100) {
      docs[3].Alive = false;
      docs[3].Doc.reset();
    }
    // The order matters: time moves on, the pass hands its work over, and CheckSynchronize runs
    // that work here. Pumping before the pass would leave its step for the next round.
    clock.Advance(1);
    clock.RunPass();
    rtl::CheckSynchronize();
  }
  EXPECT_EQ(lateEnds, 0);
  int animates = 0;
  int ended = 0;
  for (const TDocState& state : docs)
    if (state.Alive) {
      animates += state.Doc->Animates;
      ended += state.Ended;
      EXPECT_EQ(state.Doc->AnimationCount(), 0);
    }
  EXPECT_GT(animates, 0);
  EXPECT_GT(ended, 0);
  EXPECT_GT(added, 0);
  // With nothing left to animate, the documents leave the clock.
  clock.RunPass();
  for (const TDocState& state : docs)
    if (state.Alive) {
      EXPECT_FALSE(state.Doc->SubscribedtoAnimation);
    }
  HtDestroyAnimationThread();
}

// A document with a running animation in a library host, its clock moved by hand, shown by Control.
class LibraryClockThreads : public ::testing::Test {
 protected:
  LibraryClockThreads() {
    HtDestroyAnimationThread();
    auto owned = std::make_unique<ManualClock>();
    Clock = owned.get();
    HtStartAnimationThread(std::move(owned)).SetStep(1);
    Clock->WaitForFirstPass();
    Doc.SetControl(&Control);
    Doc.SetInnerHTML(u"<p id=p>x</p>");
    Doc.AddAnimation(std::make_unique<TCountingAnimation>(Doc.GetElementbyId(u"p"), 1000));
  }
  // The body runs before the members are destroyed, so the clock thread has ended by the time Doc
  // and Control go.
  ~LibraryClockThreads() override { HtDestroyAnimationThread(); }

  void RunPass() {
    Clock->Advance(1);
    Clock->RunPass();
  }

  // Declared first, so the library flag is set before the document exists and cleared after it is
  // gone.
  const LibraryHost Host;
  ManualClock* Clock = nullptr;
  TMessageControl Control;
  TAnimatedDoc Doc;
};

TEST_F(LibraryClockThreads, TheControlIsSentTheRepaintMessage) {
  RunPass();
  vcl::ProcessMessages();
  EXPECT_EQ(Control.Messages, std::vector<uint32_t>{kHtAnimationRepaintMessage});
  // The message alone steps nothing; the animation moves on when ProcessBackgroundWork is called.
  EXPECT_EQ(Doc.Animates, 0);
  Doc.ProcessBackgroundWork(false);  // as the control's handler does before it repaints
  EXPECT_EQ(Doc.Animates, 1);
}

// The host may hand the document to another control while the clock runs its passes: each pass
// reaches one of the two, and the clock reads the control under the document's lock (the
// ThreadSanitizer stage sees any unguarded read).
TEST_F(LibraryClockThreads, TheControlMaySwitchWhileTheClockRuns) {
  TMessageControl other;
  constexpr int kPasses = 200;
  std::atomic<bool> done{false};
  std::thread switcher([&] {
    for (bool toOther = true; !done.load(); toOther = !toOther)
      Doc.SetControl(toOther ? &other : &Control);
  });
  for (int pass = 0; pass < kPasses; ++pass)
    RunPass();
  done.store(true);
  switcher.join();
  vcl::ProcessMessages();
  // Passes are not merged, though no ProcessBackgroundWork runs between them: 200 passes give 200
  // messages, and one that was lost or sent to both controls would change the sum.
  EXPECT_EQ(Control.Messages.size() + other.Messages.size(), static_cast<size_t>(kPasses));
}

}  // namespace
}  // namespace vexo::tests
