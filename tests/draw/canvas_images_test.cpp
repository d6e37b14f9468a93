#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "logging_canvas.h"

namespace vexo {
namespace {

using drawtest::MetaImage;
using drawtest::Numbers;
using drawtest::TLogRec;
using Log = std::vector<std::string>;

rtl::TRefPtr<THtMetaList> ListOf(std::unique_ptr<THtMetaCanvasRec> rec) {
  rtl::TRefPtr<THtMetaList> list(new THtMetaList);
  list->Add(std::move(rec));
  return list;
}

class TThrowingRec : public THtMetaCanvasRec {
 public:
  void Draw(THtCanvas&) const override { throw rtl::Exception("replay failed"); }
};

TEST(DrawCanvasImages, RecordedImagesReplayInTheirBox) {
  auto canvas = drawtest::NewLogCanvas();
  auto image = MetaImage(50, 20, ListOf(std::make_unique<TLogRec>("a")));
  canvas->DrawImage(*image, {10, 20, 110, 60}, 1);
  canvas->DrawImage(*image, {0, 0, 50.4f, 20}, 1);
  const Log expected = {
      "SaveState",
      "IntersectClip " + Numbers({10, 20, 110, 60}),
      "MatrixTransform add " + Numbers({1, 0, 0, 1, 10, 20}),
      "MatrixTransform add " + Numbers({2, 0, 0, 2, 0, 0}),
      "Rec a",
      "RestoreState",
      "SaveState",
      "IntersectClip " + Numbers({0, 0, 50.4f, 20}),
      "Rec a",
      "RestoreState",
  };
  EXPECT_EQ(canvas->Log, expected);
}

TEST(DrawCanvasImages, ImagesTheBaseDoesNotDraw) {
  auto canvas = drawtest::NewLogCanvas();
  auto plain = THtImage::StaticClass().Create(rtl::TBytes{});
  plain->Width = 10;
  canvas->DrawImage(*plain, {0, 0, 10, 10}, 1);
  auto empty = MetaImage(0, 10, ListOf(std::make_unique<TLogRec>("a")));
  canvas->DrawImage(*empty, {0, 0, 10, 10}, 1);
  EXPECT_TRUE(canvas->Log.empty());

  auto failing = MetaImage(10, 10, ListOf(std::make_unique<TThrowingRec>()));
  EXPECT_THROW(canvas->DrawImage(*failing, {0, 0, 10, 10}, 1), rtl::Exception);
  EXPECT_EQ(canvas->Log.back(), "RestoreState");
}

TEST(DrawCanvasImages, NestingIsCapped) {
  auto canvas = drawtest::NewLogCanvas();
  auto looping = MetaImage(10, 10, nullptr);
  looping->SetMeta(ListOf(std::make_unique<TLogRec>("self", looping)));
  canvas->DrawImage(*looping, {0, 0, 10, 1}, 1);
  EXPECT_EQ(std::count(canvas->Log.begin(), canvas->Log.end(), "Rec self"), 32);
  looping->SetMeta(nullptr);

  // A long chain stops at the same depth; freed from its head so that no release recurses.
  std::vector<rtl::TRefPtr<THtImage>> chain(100000);
  for (std::size_t i = chain.size(); i-- > 0;) {
    rtl::TRefPtr<THtImage> next = i + 1 < chain.size() ? chain[i + 1] : nullptr;
    chain[i] = MetaImage(10, 10, ListOf(std::make_unique<TLogRec>("link", next)));
  }
  auto chained = drawtest::NewLogCanvas();
  chained->DrawImage(*chain[0], {0, 0, 10, 1}, 1);
  EXPECT_EQ(chained->Log.size(), 32u * 4);
  for (auto& link : chain)
    link = nullptr;
}

Log Tiles(std::initializer_list<rtl::TRectF> rects) {
  Log log;
  for (const auto& r : rects)
    log.push_back("DrawImage " + Numbers({r.Left, r.Top, r.Right, r.Bottom, 0.5}));
  return log;
}

TEST(DrawCanvasImages, Tiling) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    float tw, th;
    rtl::TRectF r;
    rtl::TPointF origin;
    bool repeatX, repeatY;
    Log expected;
  };
  const Case cases[] = {
      {"origin -5 starts 15 px left",
       20,
       10,
       {0, 0, 40, 10},
       {-5, 0},
       true,
       false,
       Tiles({{-15, 0, 5, 10}, {5, 0, 25, 10}, {25, 0, 45, 10}})},
      {"rows outer",
       20,
       10,
       {0, 0, 20, 10},
       {0, 0},
       true,
       true,
       Tiles({{0, 0, 20, 10}, {20, 0, 40, 10}, {0, 10, 20, 20}, {20, 10, 40, 20}})},
      {"phase beyond one tile",
       20,
       10,
       {100, 50, 110, 60},
       {45, 12},
       false,
       false,
       Tiles({{95, 48, 115, 58}})},
      {"zero tile", 0, 10, {0, 0, 40, 10}, {0, 0}, true, true, {}},
      {"negative tile", 20, -1, {0, 0, 40, 10}, {0, 0}, true, true, {}},
      {"not a number", nan, 10, {0, 0, 40, 10}, {0, 0}, true, true, {}},
      {"infinite tile", inf, 10, {0, 0, 40, 10}, {0, 0}, true, true, {}},
      {"infinite origin", 20, 10, {0, 0, 40, 10}, {inf, 0}, true, true, {}},
      {"tiny tile", 1e-6f, 1e-6f, {0, 0, 100, 100}, {0, 0}, true, true, {}},
      {"huge box", 1, 1, {0, 0, 1e30f, 1}, {0, 0}, true, false, {}},
  };
  for (const Case& c : cases) {
    auto canvas = drawtest::NewLogCanvas();
    canvas->LogImages = true;
    auto image = MetaImage(20, 10, nullptr);
    canvas->DoFillImage(*image, c.tw, c.th, c.r, c.origin, c.repeatX, c.repeatY, 0.5f, 3);
    EXPECT_EQ(canvas->Log, c.expected) << c.name;
  }
}

}  // namespace
}  // namespace vexo
