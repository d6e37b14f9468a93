// The font tests' fixture: the test fonts.conf and the pinned font files.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "fixtures_dir.h"
#include "gfx_fixtures.h"

namespace vexo::gfx::testing {

// Every font test runs under the test fonts.conf that CTest names; run by hand, the binary sets it.
class FontTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ::setenv("FONTCONFIG_FILE", VEXO_TEST_FONTS_CONF, 0); }
};

inline std::string FontFixturePath(const std::string& name) {
  return vexo::tests::FixturesDir() + "/fonts/" + name;
}

inline std::string Quoted(const std::string& text) {
  return "'" + text + "'";
}

// The file fontconfig picks for a family under the test configuration.
inline std::string FontFileOf(const std::string& family) {
  return CommandOutput("FONTCONFIG_FILE=" VEXO_TEST_FONTS_CONF " fc-match -f '%{file}' " + Quoted(family))
      .value_or("");
}

}  // namespace vexo::gfx::testing
