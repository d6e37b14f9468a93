/*
 * Checks the cache that keeps a band of painted document stripes around the part shown on screen.
 * A derived cache replaces the hooks with ones that append a line to a shared log, so a test calls
 * Init, Update, ShiftStripes or PaintOnCanvas and compares the log with the exact calls expected,
 * in order. Stripes carry ids, which tell whether one was moved, kept or replaced. Take empties
 * the log as it returns it, so a comparison covers just the calls since the one before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "vexo/style/draw/stripe_cache.h"

namespace vexo {
namespace {

using Log = std::vector<std::string>;

// A stripe that names itself in the log when it is freed; it shares the log with its cache, as
// the base frees the stripes after the derived cache is gone.
class TLogStripe : public rtl::TObject {
 public:
  TLogStripe(int Id, std::shared_ptr<Log> Calls) : Id(Id), Calls(std::move(Calls)) {}
  ~TLogStripe() override { Calls->push_back("free #" + std::to_string(Id)); }

  const int Id;
  std::shared_ptr<Log> Calls;
};

// Both ends are inclusive, so a single stripe reads as "fill 3-3".
std::string Range(const char* name, int32_t a, int32_t b) {
  return std::string(name) + " " + std::to_string(a) + "-" + std::to_string(b);
}

// Logs every hook call with its arguments; stripes carry ids in order of creation.
class TLogStripeCache : public THtStripeCache {
 public:
  using THtStripeCache::ShiftStripes;
  using THtStripeCache::StripeDocRect;

  // NextId is advanced only in the return, so the logged id and the stripe's own id agree. Ids are
  // not reused: after #4 and #5 are freed, the next stripe is #6.
  std::unique_ptr<rtl::TObject> CreateStripe() override {
    Calls->push_back("create #" + std::to_string(NextId));
    return std::make_unique<TLogStripe>(NextId++, Calls);
  }
  void UpdateStripeSize(int32_t Index) override { Calls->push_back("size " + std::to_string(Index)); }
  void PaintStripe(int32_t StartIndex, int32_t EndIndex, const rtl::TObject*, float CanvasLeft,
                   float CanvasTop) override {
    Calls->push_back(Range("paint", StartIndex, EndIndex) + " at " +
                     std::to_string(static_cast<int>(CanvasLeft)) + "," +
                     std::to_string(static_cast<int>(CanvasTop)));
  }
  void FillStripes(const rtl::TObject*, int32_t StartIndex, int32_t EndIndex) override {
    Calls->push_back(Range("fill", StartIndex, EndIndex));
  }
  void CheckStripes(const rtl::TObject*, int32_t StartIndex, int32_t EndIndex) override {
    Calls->push_back(Range("check", StartIndex, EndIndex));
  }

  // The stripe ids, top to bottom.
  std::vector<int> Ids() const {
    std::vector<int> ids;
    // The cast holds because CreateStripe makes nothing but TLogStripe.
    for (const auto& stripe : Stripes)
      ids.push_back(static_cast<const TLogStripe&>(*stripe).Id);
    return ids;
  }
  // The calls since the last Take.
  Log Take() { return std::exchange(*Calls, {}); }

  std::shared_ptr<Log> Calls = std::make_shared<Log>();
  int NextId = 0;
};

TEST(StripeCache, InitSizesTheBand) {
  struct Case {
    int32_t screenWidth, screenHeight, stripeHeight, docWidth, docHeight;
    float scale;
    int32_t count, total, stripeWidth;
  };
  // The count is the lower of the screen height and the scaled document height, divided by the
  // stripe height and rounded up, plus one: 250 / 100 gives 3 + 1 = 4, and a document 100 high at
  // scale 2 gives 200 / 100 + 1 = 3. The width is the lower of the scaled document width and one
  // and a half screen widths: 800 gives 1200, but a document 500 wide at scale 2 gives 1000.
  const Case cases[] = {
      {800, 300, 100, 2000, 1000, 1, 4, 400, 1200},    {800, 300, 100, 500, 1000, 1, 4, 400, 500},
      {800, 300, 100, 500, 100, 2, 3, 300, 1000},      {800, 300, 100, 2000, 50, 1, 2, 200, 1200},
      {801, 300, 100, 2000, 1000, 1, 4, 400, 1202},  // 1201.5 rounds to even
      {803, 250, 100, 2000, 1000, 0.5f, 4, 400, 1000}, {800, 300, 100, 799, 1000, 1, 4, 400, 799},
  };
  for (const Case& c : cases) {
    TLogStripeCache cache;
    cache.Init(c.screenWidth, c.screenHeight, c.stripeHeight, c.docWidth, c.docHeight, c.scale);
    EXPECT_EQ(cache.StripeCount(), c.count) << c.docWidth << "x" << c.docHeight;
    EXPECT_EQ(cache.TotalStripeHeight, c.total);
    EXPECT_EQ(cache.StripeWidth, c.stripeWidth);
    EXPECT_EQ(cache.DocScale, c.scale);
    EXPECT_EQ(cache.StripeScale, c.scale);
    Log expected;
    for (int i = 0; i < c.count; ++i)
      expected.push_back("create #" + std::to_string(i));
    for (int i = 0; i < c.count; ++i)
      expected.push_back("size " + std::to_string(i));
    EXPECT_EQ(cache.Take(), expected) << "new stripes, then every stripe brought to the new size";
  }
}

TEST(StripeCache, GrowingCreatesAndShrinkingFreesOnlyTheStripesBeyond) {
  TLogStripeCache cache;
  cache.Init(800, 500, 100, 2000, 1000, 1);
  EXPECT_EQ(cache.StripeCount(), 6);
  cache.Take();
  cache.Init(800, 300, 100, 2000, 1000, 1);
  EXPECT_EQ(cache.Take(), (Log{"free #4", "free #5"})) << "the size did not change: the rest untouched";
  EXPECT_EQ(cache.Ids(), (std::vector<int>{0, 1, 2, 3}));
  // Five stripes are needed, so one is created. Size calls follow a change of the stripe size, and
  // 1200 x 100 still holds.
  cache.Init(800, 400, 100, 2000, 1000, 1);
  EXPECT_EQ(cache.Take(), (Log{"create #6"}));
  // Both sizes change here: the width to 900 * 1.5 = 1350 and the height to 50, which needs 400 /
  // 50 + 1 = 9 stripes. The four new ones are created before all nine are sized.
  cache.Init(900, 400, 50, 2000, 1000, 1);
  EXPECT_EQ(cache.StripeCount(), 9);
  EXPECT_EQ(cache.Take(), (Log{"create #7", "create #8", "create #9", "create #10", "size 0", "size 1",
                               "size 2", "size 3", "size 4", "size 5", "size 6", "size 7", "size 8"}));
}

TEST(StripeCache, ShiftStripesRotates) {
  struct Case {
    int32_t n;
    std::vector<int> ids;
  };
  // A negative shift moves stripes from the top to the bottom, a positive one from the bottom to
  // the top. Shifts wrap at the four stripes: 9 acts as 1 and -9 as -1. The lowest int32_t cannot
  // be negated without overflow; as a multiple of 4 it leaves the order alone.
  const Case cases[] = {
      {-1, {1, 2, 3, 0}}, {1, {3, 0, 1, 2}},  {-3, {3, 0, 1, 2}},
      {2, {2, 3, 0, 1}},  {0, {0, 1, 2, 3}},  {4, {0, 1, 2, 3}},
      {9, {3, 0, 1, 2}},  {-9, {1, 2, 3, 0}}, {std::numeric_limits<int32_t>::min(), {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    TLogStripeCache cache;
    cache.Init(800, 300, 100, 2000, 1000, 1);
    cache.ShiftStripes(c.n);
    EXPECT_EQ(cache.Ids(), c.ids) << c.n;
  }
  TLogStripeCache empty;
  // An empty band has no count to wrap by, so a remainder taken here would divide by zero.
  empty.ShiftStripes(-1);
  EXPECT_TRUE(empty.Stripes.empty());
}

// Screen 800 x 300, stripes 100 high, a document 1000 x 2000: four stripes.
void Show(TLogStripeCache& cache, float scale, float offsetX, float offsetY, int32_t docWidth = 1000) {
  // Offsets are negated document units: -100 puts document y 100 at the top of the screen. The
  // logging hooks ignore the object pointer, so null will do.
  cache.Update(nullptr, 800, 300, 100, docWidth, 2000, scale, offsetX, offsetY);
}

// One cache runs through the whole sequence, so each step starts from the band the last one left;
// adding or moving a step changes the ids and calls expected after it.
TEST(StripeCache, ScrollScript) {
  TLogStripeCache cache;
  Show(cache, 1, 0, 0);
  EXPECT_EQ(cache.Take(), (Log{"create #0", "create #1", "create #2", "create #3", "size 0", "size 1",
                               "size 2", "size 3", "fill 0-3"}));
  EXPECT_EQ(cache.StripeWidth, 1000);
  EXPECT_EQ(cache.StripesDocTop, 0);
  EXPECT_EQ(cache.StripesDocLeft, 0);

  // The band moves from 0-400 to 100-500. Stripe #0 leaves at the top and is reused at the bottom,
  // so only index 3 is filled.
  Show(cache, 1, 0, -100);  // down one stripe
  EXPECT_EQ(cache.Take(), (Log{"fill 3-3", "check 0-3"}));
  EXPECT_EQ(cache.Ids(), (std::vector<int>{1, 2, 3, 0}));
  EXPECT_EQ(cache.StripesDocTop, 100);

  // The screen shows 120-420, which the band 100-500 still covers.
  Show(cache, 1, 0, -120);  // within the band
  EXPECT_EQ(cache.Take(), (Log{"check 0-3"}));
  EXPECT_EQ(cache.StripesDocTop, 100);

  // The bands 100-500 and 400-800 share one stripe, which moves to index 0; the other three are
  // filled.
  Show(cache, 1, 0, -400);  // down three
  EXPECT_EQ(cache.Take(), (Log{"fill 1-3", "check 0-3"}));
  EXPECT_EQ(cache.Ids(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(cache.StripesDocTop, 400);

  // The band now spans 200-600. The stripes holding 400-600 move down to indexes 2-3 and the two
  // reused above them are filled.
  Show(cache, 1, 0, -200);  // up two
  EXPECT_EQ(cache.Take(), (Log{"fill 0-1", "check 0-3"}));
  EXPECT_EQ(cache.Ids(), (std::vector<int>{2, 3, 0, 1}));
  EXPECT_EQ(cache.StripesDocTop, 200);

  // At scale 2 the screen shows 300 / 2 = 150 units, 200-350, inside the band 200-600.
  Show(cache, 2, 0, -200);  // zoomed in: the stripes still cover the screen at their own scale
  EXPECT_EQ(cache.Take(), (Log{"check 0-3"}));
  EXPECT_EQ(cache.DocScale, 2);
  EXPECT_EQ(cache.StripeScale, 1);

  Show(cache, 2, 0, -300);  // scrolled at the new scale: painted again at it
  EXPECT_EQ(cache.Take(), (Log{"size 0", "size 1", "size 2", "size 3", "fill 0-3"}));
  EXPECT_EQ(cache.StripeScale, 2);
  EXPECT_EQ(cache.StripeWidth, 1200);
  EXPECT_EQ(cache.StripesDocTop, 300);
  EXPECT_EQ(cache.StripesDocLeft, 0);
  // A stripe of 100 pixels covers 50 document units at scale 2, so stripe 1 spans 350-400; its
  // width is 1200 / 2 = 600.
  EXPECT_EQ(cache.StripeDocRect(1), (rtl::TRectF{0, 350, 600, 400}));

  Show(cache, 2, 0, -300);
  EXPECT_EQ(cache.Take(), (Log{"check 0-3"}));
  cache.Reset();
  Show(cache, 2, 0, -300);
  EXPECT_EQ(cache.Take(), (Log{"fill 0-3"})) << "after Reset every stripe is painted again";
}

TEST(StripeCache, SpareWidthLiesOnTheSideScrolledTowards) {
  TLogStripeCache cache;
  Show(cache, 1, -1000, 0, 3000);
  EXPECT_EQ(cache.StripeWidth, 1200);
  EXPECT_EQ(cache.StripesDocLeft, 1000) << "scrolled right: the spare width on the right";
  // The screen shows 900-1700 and starts left of the band, so the band is placed to end at the
  // right screen edge: 1700 - 1200 = 500.
  Show(cache, 1, -900, 0, 3000);
  EXPECT_EQ(cache.StripesDocLeft, 500) << "scrolled left: the spare width on the left";
  // The limit is the document width less the stripe width, 3000 - 1200 = 1800.
  Show(cache, 1, -2500, 0, 3000);
  EXPECT_EQ(cache.StripesDocLeft, 1800) << "no further right than the document allows";
  // Ending at the right screen edge would give 800 - 1200 = -400, which is held at 0.
  Show(cache, 1, 0, 0, 3000);
  EXPECT_EQ(cache.StripesDocLeft, 0) << "never left of the document";
  Show(cache, 1, 100, 0, 3000);
  EXPECT_EQ(cache.StripesDocLeft, 0);
}

TEST(StripeCache, PaintOnCanvasPicksTheVisibleStripes) {
  TLogStripeCache cache;
  Show(cache, 1, 0, 0);
  cache.Take();
  struct Case {
    int32_t screenX, screenY;
    float offsetX, offsetY;
    Log calls;
  };
  // The canvas top is screen y plus offset plus the document top of the first painted stripe: 20 -
  // 250 + 200 = -30 for stripes 2-3. At offset 0 stripe 3 begins right at the lower edge, 300, and
  // is still painted. At -500 the screen starts below the band's end at 400.
  const Case cases[] = {
      {10, 20, 0, 0, {"paint 0-3 at 10,20"}},
      {10, 20, 0, -50, {"paint 0-3 at 10,-30"}},
      {10, 20, 0, -250, {"paint 2-3 at 10,-30"}},
      {10, 20, -5.5f, -250, {"paint 2-3 at 4,-30"}},  // 4.5 rounds to even
      {10, 20, 0, -500, {}},
  };
  for (const Case& c : cases) {
    cache.PaintOnCanvas(nullptr, c.screenX, c.screenY, c.offsetX, c.offsetY);
    EXPECT_EQ(cache.Take(), c.calls) << c.offsetY;
  }
}

TEST(StripeCache, FreedWithItsStripes) {
  // Declared outside the block, so the log outlives the cache and can be read after the
  // destructors have written to it.
  std::shared_ptr<Log> calls;
  {
    TLogStripeCache cache;
    Show(cache, 1, 0, 0);
    cache.Take();
    calls = cache.Calls;
  }
  EXPECT_EQ(*calls, (Log{"free #0", "free #1", "free #2", "free #3"}));
}

TEST(StripeCache, UnusableGeometryKeepsNoStripes) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    int32_t stripeHeight;
    float scale;
  };
  // NaN compares false with everything, so a test such as "scale <= 0" alone would let it through.
  const Case cases[] = {{0, 1}, {-5, 1}, {100, 0}, {100, -1}, {100, nan}, {100, inf}};
  for (const Case& c : cases) {
    TLogStripeCache cache;
    cache.Init(800, 300, c.stripeHeight, 1000, 2000, c.scale);
    EXPECT_TRUE(cache.Stripes.empty());
    cache.Update(nullptr, 800, 300, c.stripeHeight, 1000, 2000, c.scale, 0, -100);
    cache.Update(nullptr, 800, 300, c.stripeHeight, 1000, 2000, c.scale, 0, -250);
    cache.PaintOnCanvas(nullptr, 0, 0, 0, -100);
    EXPECT_EQ(cache.Take(), Log{}) << c.stripeHeight << " " << c.scale;
    EXPECT_EQ(cache.TotalStripeHeight, 0);

    // The invalid calls created no stripe, so the ids still start at 0.
    Show(cache, 1, 0, 0);  // valid values bring the band back
    EXPECT_EQ(cache.StripeCount(), 4);
    cache.Take();
    cache.Update(nullptr, 800, 300, c.stripeHeight, 1000, 2000, c.scale, 0, 0);
    EXPECT_EQ(cache.Take(), (Log{"free #0", "free #1", "free #2", "free #3"})) << "and invalid ones drop it";
  }
}

TEST(StripeCache, HugeSizesSaturate) {
  TLogStripeCache cache;
  // Both candidates for the width exceed int32_t, so it stops at the largest value. The count
  // comes from the screen height, 300 / 100 + 1.
  cache.Init(std::numeric_limits<int32_t>::max(), 300, 100, std::numeric_limits<int32_t>::max(), 1000, 1e30f);
  EXPECT_EQ(cache.StripeCount(), 4);
  EXPECT_EQ(cache.StripeWidth, std::numeric_limits<int32_t>::max());
  cache.Init(800, -300, 100, 2000, 1000, 1);
  EXPECT_TRUE(cache.Stripes.empty()) << "a negative screen height gives no stripes";
}

}  // namespace
}  // namespace vexo
