/*
 * Checks the tooltip style sheet as text. One test splits the sheet into rules and compares them
 * with a fixture file, the other walks its characters. Both sources are brought into the same
 * trimmed form, so blanks around selectors and declarations do not matter, but the order of rules
 * and declarations does.
 */
#include "vexo/style/css/tooltip_css.h"
#include "fixtures_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"

namespace vexo {
namespace {

struct TooltipRule {
  std::string Selectors;
  std::vector<std::string> Declarations;
  friend bool operator==(const TooltipRule&, const TooltipRule&) = default;
};

std::string TooltipTrim(const std::string& s) {
  return rtl::UTF8Encode(rtl::Trim(rtl::UTF8Decode(s)));
}

// "selectors { a: b; c: d; }" rules, one after another.
std::vector<TooltipRule> TooltipRulesOfCss(const std::string& css) {
  std::vector<TooltipRule> rules;
  size_t start = 0;
  // Ends a rule at the next closing brace without counting depth. That is enough only while blocks
  // do not nest, which the brace test below asserts.
  for (size_t close = css.find('}'); close != std::string::npos; close = css.find('}', start)) {
    const std::string rule = css.substr(start, close - start);
    const size_t open = rule.find('{');
    TooltipRule parsed{TooltipTrim(rule.substr(0, open)), {}};
    std::stringstream declarations(rule.substr(open + 1));
    for (std::string d; std::getline(declarations, d, ';');) {
      // Drops the blank piece after the last semicolon.
      if (!TooltipTrim(d).empty()) parsed.Declarations.push_back(TooltipTrim(d));
    }
    rules.push_back(parsed);
    start = close + 1;
  }
  return rules;
}

// Paragraphs: the selector list, then one indented declaration per line.
std::vector<TooltipRule> TooltipRulesOfFixture(const std::string& path) {
  std::ifstream in(path);
  std::vector<TooltipRule> rules;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == ' ') {
      // An indented line belongs to the selector line before it, so a fixture must not begin with
      // one.
      rules.back().Declarations.push_back(TooltipTrim(line));
    } else {
      rules.push_back({line, {}});
    }
  }
  return rules;
}

TEST(TooltipCss, HoldsTheTooltipRulesInCascadeOrder) {
  const std::string css = rtl::UTF8Encode(HtTooltipCSS());
  const auto expected = TooltipRulesOfFixture(vexo::tests::FixturesDir() + "/css/tooltip/rules.txt");
  // A fixture that cannot be opened gives an empty list, which must not pass as a match.
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(TooltipRulesOfCss(css), expected);
}

TEST(TooltipCss, IsAsciiWithBalancedBraces) {
  int depth = 0;
  for (Char c : HtTooltipCSS()) {
    ASSERT_LT(static_cast<int>(c), 0x80);
    if (c == u'{') ++depth;
    if (c == u'}') --depth;
    ASSERT_GE(depth, 0);
    ASSERT_LE(depth, 1);
  }
  EXPECT_EQ(depth, 0);
}

}  // namespace
}  // namespace vexo
