/*
 * Tests how keyframe rules are filed by name and percentage, how a frame is looked up, and how an
 * animation's clock steps through its frames. Text goes through the parser into a map of frame
 * lists, by the helper here or by a whole style sheet, and is read back as percentages and
 * declarations. The clock tests set the animation's fields directly and parse nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vexo/rtl/unicode.h"
#include "vexo/style/values/css_animation.h"
#include "vexo/style/css/css_keyframes.h"
#include "vexo/style/css/css_parser.h"
#include "vexo/style/css/css_style_sheet.h"

namespace vexo {
namespace {

// Files every frame rule of the text under the parser's block name, as a sheet does.
void ParseKeyFrames(const String& Css, TCSSKeyFrameMap& Map) {
  TCSSParser parser(Css, true);
  // Moving the section out hands it to the map before the next call replaces it. Rules outside
  // @keyframes have no frame name and are skipped.
  while (parser.NextSection())
    if (!parser.KeyFrameName.empty()) Map.AddSection(parser.KeyFrameName, std::move(parser.Section));
}

std::vector<int32_t> Percents(const TCSSKeyFrameList& List) {
  std::vector<int32_t> out;
  for (int32_t i = 0; i < List.Count(); ++i)
    out.push_back(List.Get(i));
  return out;
}

// A missing section reads as "none", so a failed lookup shows as a text mismatch and not as a null
// access.
std::string FrameText(const TCSSSection* S) {
  return S ? rtl::UTF8Encode(S->AsInlineString()) : "none";
}

TEST(CSSKeyFrames, FramesByPercentage) {
  struct Case {
    const char16_t* css;
    std::vector<int32_t> percents;
  };
  // Percentages come out sorted, however they are written. Unknown names and values outside 0 to
  // 100 file nothing, and halves round to even: 12.5 gives 12, 13.5 gives 14.
  const Case cases[] = {
      {u"@keyframes k{from{a:0} 50%{a:5} to{a:10}}", {0, 50, 100}},
      {u"@keyframes k{to{a:10} FROM{a:0}}", {0, 100}},
      {u"@keyframes k{x{a:1} 50%{a:5} 150%{a:9} -1%{a:8}}", {50}},
      {u"@keyframes k{12.5%{a:1} 13.5%{a:2} 33.3%{a:3}}", {12, 14, 33}},
      {u"@keyframes k{0%, 100%{a:1} 40%{a:2}}", {0, 40, 100}},
      {u"@keyframes k{from{a:1}} @keyframes k{to{a:2}}", {0, 100}},
  };
  for (const Case& c : cases) {
    TCSSKeyFrameMap map;
    ParseKeyFrames(c.css, map);
    const TCSSKeyFrameList* list = map.GetKeyFrameList(u"k");
    ASSERT_NE(list, nullptr) << rtl::UTF8Encode(c.css);
    EXPECT_EQ(Percents(*list), c.percents) << rtl::UTF8Encode(c.css);
  }
  TCSSKeyFrameMap map;
  // The name is filed although its one frame is dropped, so an empty list and the null of an
  // unknown name are different results.
  ParseKeyFrames(u"@keyframes k{nothing{a:1}}", map);
  ASSERT_NE(map.GetKeyFrameList(u"k"), nullptr);
  EXPECT_EQ(map.GetKeyFrameList(u"k")->Count(), 0) << "a frame without a percentage is freed";
  EXPECT_EQ(map.GetKeyFrameList(u"other"), nullptr);
}

// A sheet files a text's frames in one batch; the order must be the one filing each frame after
// its equals gives, within a block, across blocks and across texts.
TEST(CSSKeyFrames, EqualPercentagesKeepTheirFilingOrder) {
  TCSSStyleSheet sheet;
  sheet.Parse(u"@keyframes k{50%{a:1} 10%{a:2} 50%{a:3} from{a:4}} @keyframes k{50%{a:5} 10%{a:6}}");
  // The second text adds to the list of the first. "from" and "0%" are equals, so a:8 lands after
  // a:4.
  sheet.Parse(u"@keyframes k{50%{a:7} 0%{a:8}}");
  const TCSSKeyFrameList* list = sheet.KeyFrames->GetKeyFrameList(u"k");
  ASSERT_NE(list, nullptr);
  std::vector<std::string> frames;
  for (int32_t i = 0; i < list->Count(); ++i)
    frames.push_back(std::to_string(list->Get(i)) + " " + FrameText(list->GetSection(i)));
  const std::vector<std::string> expected = {"0 a:4;",  "0 a:8;",  "10 a:2;", "10 a:6;",
                                             "50 a:1;", "50 a:3;", "50 a:5;", "50 a:7;"};
  EXPECT_EQ(frames, expected);
}

TEST(CSSKeyFrames, FindSectionCountsFromTheSecondFrame) {
  TCSSKeyFrameMap map;
  ParseKeyFrames(u"@keyframes k{20%{a:1} 50%{a:2} 80%{a:3}}", map);
  const TCSSKeyFrameList& list = *map.GetKeyFrameList(u"k");
  // The percentage is rounded before the search: 49.4 still takes the 20% frame, 49.5 takes the
  // one at 50. A position before the first frame gets the first.
  const std::pair<double, const char*> rows[] = {
      {0, "a:1;"},  {10, "a:1;"}, {49.4, "a:1;"}, {49.5, "a:2;"}, {50.5, "a:2;"},
      {51, "a:2;"}, {80, "a:3;"}, {100, "a:3;"},  {250, "a:3;"},
  };
  for (const auto& [percent, text] : rows)
    EXPECT_EQ(FrameText(list.FindSection(percent)), text) << percent;

  TCSSKeyFrameList empty(u"e");
  EXPECT_EQ(empty.FindSection(50), nullptr);
}

TEST(CSSAnimation, StepAdvancesThroughFrames) {
  struct Case {
    const char* what;
    int32_t time, delay, passed;
    std::vector<int32_t> steps;
    int32_t step;
    bool begins;
    int32_t transition, passedAfter, delayAfter;
  };
  // A step of 60 against a delay of 100 leaves 40 and no time passed; 120 leaves -20 and passes
  // the whole 120. In the last row 100000000 times 30 exceeds 32 bits.
  const Case cases[] = {
      {"first frame begins", 1000, 0, 0, {0, 30, 100}, 100, true, 300, 100, 0},
      {"next frame begins", 1000, 0, 200, {0, 30, 100}, 200, true, 300, 400, 0},
      {"inside the last span", 1000, 0, 400, {0, 30, 100}, 100, false, -1, 500, 0},
      {"halves round to even", 1000, 0, 10, {0, 2, 100}, 15, false, -1, 25, 0},
      {"delay not yet over", 1000, 100, 0, {0, 30, 100}, 60, false, -1, 0, 40},
      {"delay over", 1000, 100, 0, {0, 30, 100}, 120, true, 300, 120, -20},
      {"without a frame after the position", 1000, 0, 600, {0, 50}, 100, false, -1, 700, 0},
      {"without frames", 1000, 0, 0, {}, 100, false, -1, 100, 0},
      {"without a duration", 0, 0, 0, {0, 100}, 100, false, -1, 0, 0},
      {"long durations in 64 bits", 100000000, 0, 0, {0, 30, 100}, 2000000, true, 30000000, 2000000, 0},
  };
  for (const Case& c : cases) {
    TCSSAnimation a;
    a.Time = c.time;
    a.Delay = c.delay;
    a.TimePassed = c.passed;
    a.Steps = c.steps;
    // The marker -1 shows whether Step wrote a transition time, which it does in the rows where a
    // frame begins.
    a.TransitionTime = -1;
    a.IterationCount = 3;
    EXPECT_EQ(a.Step(c.step), c.begins) << c.what;
    EXPECT_EQ(a.TransitionTime, c.transition) << c.what;
    EXPECT_EQ(a.TimePassed, c.passedAfter) << c.what;
    EXPECT_EQ(a.Delay, c.delayAfter) << c.what;
    EXPECT_EQ(a.IterationCount, 3) << c.what;
  }
}

TEST(CSSAnimation, IterationWrapsPastTheDuration) {
  TCSSAnimation a;
  a.Time = 1000;
  a.Steps = {0, 100};
  a.IterationCount = 2;
  a.TimePassed = 950;
  a.Step(50);
  EXPECT_EQ(a.TimePassed, 1000) << "reaching the duration is not past it";
  EXPECT_EQ(a.IterationCount, 2);
  // 1010 is past 1000, so the clock restarts at 0, without the extra 10, and one iteration is used
  // up.
  a.Step(10);
  EXPECT_EQ(a.TimePassed, 0);
  EXPECT_EQ(a.IterationCount, 1);
}

}  // namespace
}  // namespace vexo
