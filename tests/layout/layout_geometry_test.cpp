// Every layout fixture (tests/fixtures/view/layout/*.html) laid out at 800 pixels against what
// headless Chromium made of it: tools/chromium_rects.sh PAGE 800 wrote each reference beside its
// page. Border boxes agree within a pixel (Chromium's monospaced advance is 12.0078 px where ours
// is 12), line counts exactly; geometry_deviations.txt names the facts where the layout departs
// from CSS on purpose, with the value compared instead.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "chromium_reference.h"
#include "fixtures_dir.h"
#include "layout_document.h"
#include "vexo/core/base/text_files.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/element/element.h"
#include "vexo/view/layout/flow.h"

namespace vexo::tests {
namespace {

const std::string kLayoutFixtures = vexo::tests::FixturesDir() + "/view/layout";

// (fixture, id, field) -> the hand value.
using TDeviations = std::map<std::tuple<std::string, std::string, std::string>, float>;

TDeviations ReadDeviations() {
  TDeviations deviations;
  std::ifstream in(kLayoutFixtures + "/geometry_deviations.txt");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string fixture, id, field;
    float value = 0;
    if (fields >> fixture >> id >> field >> value) deviations[{fixture, id, field}] = value;
  }
  return deviations;
}

std::vector<std::string> Fixtures() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(kLayoutFixtures))
    if (entry.path().extension() == ".html") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

class LayoutGeometry : public ::testing::TestWithParam<std::string> {};

TEST_P(LayoutGeometry, AgreesWithChromium) {
  const std::string& fixture = GetParam();
  const TDeviations deviations = ReadDeviations();
  auto doc = ParseAndStyle(FileToStr(rtl::UTF8Decode(kLayoutFixtures + "/" + fixture + ".html")), 800);
  LayOut(*doc, 800);
  const std::vector<TChromiumRow> rows = ReadChromiumRows("layout/" + fixture + ".json");
  ASSERT_FALSE(rows.empty());
  const auto expect = [&](const std::string& Id, const std::string& Field, float Ours, float Chromium,
                          float Tolerance) {
    const auto deviation = deviations.find({fixture, Id, Field});
    if (deviation == deviations.end())
      EXPECT_NEAR(Ours, Chromium, Tolerance) << Id << " " << Field << ", as Chromium has it";
    else
      EXPECT_FLOAT_EQ(Ours, deviation->second) << Id << " " << Field << ", a listed departure";
  };
  for (const TChromiumRow& row : rows) {
    TElement* e = doc->GetElementbyId(rtl::UTF8Decode(row.Id));
    ASSERT_NE(e, nullptr) << row.Id;
    // Chromium gives a transformed box's mapped rectangle; the transform tests compare those.
    if (e->IsTransformed()) continue;
    const rtl::TRectF r = DocRect(*e);
    expect(row.Id, "left", r.Left, row.Box[0], 1);
    expect(row.Id, "top", r.Top, row.Box[1], 1);
    expect(row.Id, "width", r.Right - r.Left, row.Box[2], 1);
    expect(row.Id, "height", r.Bottom - r.Top, row.Box[3], 1);
    if (const std::string lines = row.DataValue("data-lines"); !lines.empty()) {
      ASSERT_NE(e->SelfFlow, nullptr) << row.Id;
      expect(row.Id, "lines", static_cast<float>(e->SelfFlow->LineCount()), std::stof(lines), 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LayoutGeometry, ::testing::ValuesIn(Fixtures()),
                         [](const auto& Info) { return Info.param; });

}  // namespace
}  // namespace vexo::tests
