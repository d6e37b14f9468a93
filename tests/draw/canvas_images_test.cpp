/*
 * Tests how the base canvas draws images: replaying recorded ones, tiling them, and placing them
 * as CSS backgrounds. A logging canvas writes its calls down as text, and the tests compare those
 * lines instead of pixels. FillImage works out size and position, then either draws one tile with
 * DrawImage or hands over to DoFillImage, which calls DrawImage for each tile. Setting LogImages
 * logs the DrawImage calls, and setting LogFills as well stops the trace at DoFillImage, so a test
 * picks the level it looks at.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "logging_canvas.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/css/css_parser.h"
#include "vexo/style/css/css_token_sequence.h"
#include "vexo/style/values/background.h"

namespace vexo {
namespace {

using drawtest::MetaImage;
using drawtest::Numbers;
using drawtest::TLogRec;
using Log = std::vector<std::string>;

// The list takes over the record, and the returned reference keeps the list alive until an image
// holds it.
rtl::TRefPtr<THtMetaList> ListOf(std::unique_ptr<THtMetaCanvasRec> rec) {
  rtl::TRefPtr<THtMetaList> list(new THtMetaList);
  list->Add(std::move(rec));
  return list;
}

// Makes a replay fail halfway, after the canvas has saved its state.
class TThrowingRec : public THtMetaCanvasRec {
 public:
  void Draw(THtCanvas&) const override { throw rtl::Exception("replay failed"); }
};

TEST(DrawCanvasImages, RecordedImagesReplayInTheirBox) {
  auto canvas = drawtest::NewLogCanvas();
  auto image = MetaImage(50, 20, ListOf(std::make_unique<TLogRec>("a")));
  // A 50 x 20 image in a 100 x 40 box: clip to the box, move to its corner, then scale by 2.
  canvas->DrawImage(*image, {10, 20, 110, 60}, 1);
  // At the origin and 0.4 px wider than the image, the box adds neither a move nor a scale.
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
  // An image with no recorded list set on it leaves no trace in the log, not even a saved state.
  auto plain = THtImage::StaticClass().Create(rtl::TBytes{});
  plain->Width = 10;
  canvas->DrawImage(*plain, {0, 0, 10, 10}, 1);
  // With a width of 0 there is nothing to scale from, so the list is not replayed although it
  // holds a record.
  auto empty = MetaImage(0, 10, ListOf(std::make_unique<TLogRec>("a")));
  canvas->DrawImage(*empty, {0, 0, 10, 10}, 1);
  EXPECT_TRUE(canvas->Log.empty());

  // Each failed replay restores its state and leaves its nesting level: more failures than the
  // nesting cap still leave a later image drawn.
  auto failing = MetaImage(10, 10, ListOf(std::make_unique<TThrowingRec>()));
  // Forty is past the cap of 32 that the next test counts, so a level lost on each failure would
  // block the later image.
  for (int i = 0; i < 40; ++i) {
    EXPECT_THROW(canvas->DrawImage(*failing, {0, 0, 10, 10}, 1), rtl::Exception);
    // The exception reaches the caller, but the state has been restored by then.
    EXPECT_EQ(canvas->Log.back(), "RestoreState");
  }
  EXPECT_EQ(std::count(canvas->Log.begin(), canvas->Log.end(), "SaveState"),
            std::count(canvas->Log.begin(), canvas->Log.end(), "RestoreState"));
  auto later = MetaImage(10, 10, ListOf(std::make_unique<TLogRec>("later")));
  canvas->DrawImage(*later, {0, 0, 10, 10}, 1);
  // The last line is RestoreState, so the record's line is the one before it.
  EXPECT_EQ(canvas->Log.end()[-2], "Rec later");
}

TEST(DrawCanvasImages, NestingIsCapped) {
  auto canvas = drawtest::NewLogCanvas();
  // Made without a list, because the record needs the image to exist before it can point back to
  // it.
  auto looping = MetaImage(10, 10, nullptr);
  looping->SetMeta(ListOf(std::make_unique<TLogRec>("self", looping)));
  canvas->DrawImage(*looping, {0, 0, 10, 1}, 1);
  EXPECT_EQ(std::count(canvas->Log.begin(), canvas->Log.end(), "Rec self"), 32);
  // Image, list and record hold one another in a ring that reference counting alone would never
  // free; dropping the list opens it.
  looping->SetMeta(nullptr);

  // A long chain stops at the same depth; freed from its head so that no release recurses.
  std::vector<rtl::TRefPtr<THtImage>> chain(100000);
  // Built from the tail, so that the next link exists when a record needs it. The test comes
  // before the decrement, so the unsigned index runs from 99999 down to 0 without wrapping.
  for (std::size_t i = chain.size(); i-- > 0;) {
    rtl::TRefPtr<THtImage> next = i + 1 < chain.size() ? chain[i + 1] : nullptr;
    chain[i] = MetaImage(10, 10, ListOf(std::make_unique<TLogRec>("link", next)));
  }
  auto chained = drawtest::NewLogCanvas();
  chained->DrawImage(*chain[0], {0, 0, 10, 1}, 1);
  // Four lines a level: SaveState, IntersectClip, Rec and RestoreState. No scale is logged, though
  // the box is 1 high for an image of 10, because the box is as wide as the image.
  EXPECT_EQ(chained->Log.size(), 32u * 4);
  // While the vector still holds the next link, letting go of one frees that image alone. Released
  // from the other end, the first link would take the whole chain down in nested destructors.
  for (auto& link : chain)
    link = nullptr;
}

// The expected log of a tiled fill. The closing 0.5 is the value the tiling tests pass along, so a
// test that uses another cannot compare with this.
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
    // An offset into the tile, taken modulo the tile's size and subtracted from the box's corner.
    // With 20 px tiles, -5 becomes 15, so tiling from 0 starts at -15; 45 becomes 5, so tiling
    // from 100 starts at 95.
    rtl::TPointF origin;
    bool repeatX, repeatY;
    Log expected;
  };
  // Rows are the outer loop, and a tile that starts exactly on the far edge is still drawn: a 20 x
  // 10 box gets four tiles of its own size. Sizes or origins that are zero, negative or not
  // finite, and tile counts too great to draw, give no tiles at all.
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

// A background as the shorthand Text sets it, with SizeX/SizeY/PositionX as attribute lengths
// ("" for none) and percentages of a 300 x 200 inner box.
struct TBackgroundCase {
  const char16_t* text;
  const char16_t* sizeX = u"";
  const char16_t* sizeY = u"";
  const char16_t* positionX = u"";
  TBackgroundSize size = bsAuto;
};

class TPlacedBackground {
 public:
  // The measures keep pointers to the inner sizes in this same object, so it has to stay where it
  // was built for as long as Background is used. Percentages resolve against those sizes.
  explicit TPlacedBackground(const TBackgroundCase& C) {
    for (TBoundMeasure* m : {&Background.SizeX, &Background.PositionX})
      m->Parent = &fInnerWidth;
    for (TBoundMeasure* m : {&Background.SizeY, &Background.PositionY})
      m->Parent = &fInnerHeight;
    // Wrapped in a rule so that the real parser reads it; the added url gives the declaration a
    // value even when the case has no words of its own.
    TCSSParser parser(String(u"p{background:") + C.text + u" url(x)}", true);
    if (parser.NextSection()) {
      TCSSTokenSequence ts;
      ts.Init(parser.Section->Values.at(0).Value);
      Background.Parse(ts);
    }
    // Parsed after the shorthand, so a length given here is laid over what the shorthand set.
    Background.SizeX.Parse(C.sizeX);
    Background.SizeY.Parse(C.sizeY);
    Background.PositionX.Parse(C.positionX);
    Background.BackgroundSize = C.size;
  }

  TElementBackground Background;

 private:
  float fInnerWidth = 300;
  float fInnerHeight = 200;
};

TEST(DrawCanvasImages, FillImagePlacesTheBackground) {
  // The box is 300 x 200, like the inner box the percentages refer to, and starts at 10, 20, so
  // every expected position includes that corner.
  const rtl::TRectF box{10, 20, 310, 220};
  struct Case {
    TBackgroundCase background;
    std::string call;
  };
  // Centring the 100 x 50 image leaves 200 px across and 150 down, so it starts at 10 + 100 and 20
  // + 75. On a repeating axis the placement comes off the phase: "right bottom" gives -5 - 200 and
  // 3 - 150. Contain scales by 3, the smaller ratio, to 300 x 150; cover scales by 4 to 400 x 200,
  // and centring that starts it at 10 - 50.
  const Case cases[] = {
      {{u""},
       "DoFillImage 100.0000 50.0000 in 10.0000 20.0000 310.0000 220.0000 from -5.0000 3.0000 x y 0.5000 "
       "4.0000"},
      {{u"repeat-x"},
       "DoFillImage 100.0000 50.0000 in 10.0000 20.0000 310.0000 220.0000 from -5.0000 3.0000 x 0.5000 "
       "4.0000"},
      {{u"repeat-y"},
       "DoFillImage 100.0000 50.0000 in 10.0000 20.0000 310.0000 220.0000 from -5.0000 3.0000 y 0.5000 "
       "4.0000"},
      // "inherit" repeats on neither axis, yet tiles from the phase like the others.
      {{u"inherit"},
       "DoFillImage 100.0000 50.0000 in 10.0000 20.0000 310.0000 220.0000 from -5.0000 3.0000 0.5000 4.0000"},
      {{u"no-repeat"}, "DrawImage 10.0000 20.0000 110.0000 70.0000 0.5000"},
      {{u"no-repeat left top"}, "DrawImage 10.0000 20.0000 110.0000 70.0000 0.5000"},
      {{u"no-repeat center"}, "DrawImage 110.0000 20.0000 210.0000 70.0000 0.5000"},
      {{u"no-repeat center middle"}, "DrawImage 110.0000 95.0000 210.0000 145.0000 0.5000"},
      {{u"no-repeat right bottom"}, "DrawImage 210.0000 170.0000 310.0000 220.0000 0.5000"},
      {{u"no-repeat 5px 7px"}, "DrawImage 15.0000 27.0000 115.0000 77.0000 0.5000"},
      // A percentage adds its pixels of the inner box.
      {{u"no-repeat", u"", u"", u"50%"}, "DrawImage 160.0000 20.0000 260.0000 70.0000 0.5000"},
      // A repeating axis tiles back from the placed tile to the box's edge, the placement its phase;
      // an axis that does not repeat starts at the placed tile.
      {{u"right bottom"},
       "DoFillImage 100.0000 50.0000 in 10.0000 20.0000 310.0000 220.0000 from -205.0000 -147.0000 x y "
       "0.5000 4.0000"},
      {{u"repeat-x 5px 7px"},
       "DoFillImage 100.0000 50.0000 in 10.0000 27.0000 310.0000 220.0000 from -10.0000 3.0000 x 0.5000 "
       "4.0000"},
      // A size on one axis leaves the other at the image's own.
      {{u"no-repeat", u"40px"}, "DrawImage 10.0000 20.0000 50.0000 70.0000 0.5000"},
      {{u"no-repeat", u"", u"10%"}, "DrawImage 10.0000 20.0000 110.0000 40.0000 0.5000"},
      {{u"", u"40px", u"25px", u"", bsSize},
       "DoFillImage 40.0000 25.0000 in 10.0000 20.0000 310.0000 220.0000 from -5.0000 3.0000 x y 0.5000 "
       "4.0000"},
      // Cover and contain draw once whatever the repeat, then placed like any tile.
      {{u"repeat", u"", u"", u"", bsContain}, "DrawImage 10.0000 20.0000 310.0000 170.0000 0.5000"},
      {{u"repeat", u"", u"", u"", bsCover}, "DrawImage 10.0000 20.0000 410.0000 220.0000 0.5000"},
      {{u"center middle", u"", u"", u"", bsCover}, "DrawImage -40.0000 20.0000 360.0000 220.0000 0.5000"},
      // Tiles of no usable size draw nothing.
      {{u"", u"0px"}, ""},
      {{u"no-repeat", u"", u"-5px"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.background.text) + " " + rtl::UTF8Encode(c.background.sizeX) + " " +
                 rtl::UTF8Encode(c.background.sizeY) + " " + rtl::UTF8Encode(c.background.positionX));
    auto canvas = drawtest::NewLogCanvas();
    canvas->LogImages = true;
    canvas->LogFills = true;
    auto image = MetaImage(100, 50, nullptr);
    const TPlacedBackground placed(c.background);
    canvas->FillImage(box, *image, -5, 3, placed.Background, 0.5f, 4);
    EXPECT_EQ(canvas->Log, c.call.empty() ? Log{} : Log{c.call});
  }
}

// A 100 x 100 image in a 200 x 100 box: contain keeps it whole, cover fills the box.
TEST(DrawCanvasImages, FillImageCoverAndContain) {
  const struct {
    TBackgroundSize size;
    const char* tile;
  } cases[] = {{bsContain, "DrawImage 0.0000 0.0000 100.0000 100.0000 1.0000"},
               {bsCover, "DrawImage 0.0000 0.0000 200.0000 200.0000 1.0000"}};
  for (const auto& c : cases) {
    auto canvas = drawtest::NewLogCanvas();
    canvas->LogImages = true;
    auto image = MetaImage(100, 100, nullptr);
    TElementBackground background;
    background.BackgroundSize = c.size;
    canvas->FillImage({0, 0, 200, 100}, *image, 0, 0, background, 1, 0);
    EXPECT_EQ(canvas->Log, Log{c.tile});
  }
}

TEST(DrawCanvasImages, FillImageOfNoSizeDrawsNothing) {
  // One zero side is enough to draw nothing, whichever side it is.
  for (const auto& size : {std::pair{0, 10}, std::pair{10, 0}}) {
    auto canvas = drawtest::NewLogCanvas();
    canvas->LogImages = true;
    auto image = MetaImage(size.first, size.second, nullptr);
    TElementBackground background;
    canvas->FillImage({0, 0, 50, 50}, *image, 0, 0, background, 1, 0);
    EXPECT_TRUE(canvas->Log.empty());
  }
  // Tiled through the base: the tiles land where the phase puts them.
  auto canvas = drawtest::NewLogCanvas();
  // LogFills stays off here, so DoFillImage really runs and its tiles reach the log.
  canvas->LogImages = true;
  auto image = MetaImage(20, 10, nullptr);
  TElementBackground background;
  background.BgRepeat = brRepeatX;
  // The phase of -5 starts the tiles at -15, and the one at 25 is the last to begin within the 30
  // px box.
  canvas->FillImage({0, 0, 30, 10}, *image, -5, 0, background, 0.5f, 0);
  EXPECT_EQ(canvas->Log, Tiles({{-15, 0, 5, 10}, {5, 0, 25, 10}, {25, 0, 45, 10}}));
}

TEST(DrawImages, DrawingImagesAreBackgroundImages) {
  EXPECT_EQ(THtImage::StaticClass().ClassParent(), &TBaseHtImage::StaticClass());
  rtl::TRefPtr<TBaseHtImage> base = MetaImage(7, 3, nullptr);
  EXPECT_EQ(base->Width, 7);
  // The caller holds the sole reference: neither making the image nor converting the pointer to
  // the base class leaves another behind.
  EXPECT_EQ(base->RefCount(), 1);
}

}  // namespace
}  // namespace vexo
