// vexo-controls works its form headless: each control's event, in order, and the close ending it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#ifdef VEXO_CONTROLS_EXAMPLE

namespace vexo {
namespace {

TEST(ControlsExample, DrivesItsFormThroughEveryControlAndCloses) {
  // The pipe carries the program's standard output only.
  FILE* program = ::popen((std::string(VEXO_CONTROLS_EXAMPLE) + " --drive").c_str(), "r");
  ASSERT_NE(program, nullptr);
  std::string said;
  char chunk[256];
  // Reads until fread returns 0 at the end of the output, so the program cannot block on a full
  // pipe while pclose waits for it.
  while (const size_t n = std::fread(chunk, 1, sizeof chunk, program))
    said.append(chunk, n);
  // Zero means the program ended normally with exit code 0.
  EXPECT_EQ(::pclose(program), 0);
  // Compared whole, so a missing, extra or reordered line fails.
  EXPECT_EQ(said,
            "hint: Hello\n"
            "menu: Word &wrap checked\n"
            "menu: &Large checked\n"
            "remember: on\n"
            "fruit: Apple\n"
            "html item: 2\n"
            "html link: #two\n"
            "html check: on\n"
            "html radio: B\n"
            "db record: 2 Pear\n"
            "db record: 3 Plum\n"
            "color combo: #FF0000\n"
            "ticks: 1\n"
            "closed\n");
}

}  // namespace
}  // namespace vexo

#endif
