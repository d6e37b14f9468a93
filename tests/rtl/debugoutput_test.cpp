/*
 * Checks that OutputDebugString hands its text to a capture object while one exists, and otherwise
 * writes it to stderr as UTF-8 with a line break.
 */
#include "vexo/rtl/debugoutput.h"

#include <gtest/gtest.h>

#include "debug_output_capture.h"

namespace vexo::rtl {
namespace {

TEST(RtlDebugOutput, GoesToTheHookAndBackToStderr) {
  {
    tests::DebugOutputCapture capture;
    OutputDebugString(u"caf\u00e9");
    EXPECT_EQ(capture.Lines(), std::vector<String>{u"caf\u00e9"});
  }
  ::testing::internal::CaptureStderr();
  OutputDebugString(u"caf\u00e9 \U0001F600");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "caf\xC3\xA9 \xF0\x9F\x98\x80\n");
}

}  // namespace
}  // namespace vexo::rtl
