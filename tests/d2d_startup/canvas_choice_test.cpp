// Choosing the default canvas class at start-up, and the Direct2D support probe behind it.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "backends/d2d/startup.h"
#include "debug_output_capture.h"
#include "vexo/d2d/support.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view.h"

namespace vexo::canvas_choice_test {
namespace {

// Each test starts from a program whose default is the GDI+ canvas and whose probe has not run,
// and gives back the default it found.
class CanvasChoice : public ::testing::Test {
 protected:
  // The exchange stores the GDI+ class and returns the former default in one step, for TearDown to
  // put back.
  void SetUp() override {
    fDefault = HtDefaultCanvasClass.exchange(&THtCanvasGP::StaticClass());
    SetMachine(true);
  }
  // Leaves a working machine with its probe not run, since the thread test at the end uses no
  // fixture and expects support.
  void TearDown() override {
    SetMachine(true);
    HtDefaultCanvasClass = fDefault;
  }
  // A machine where the device layer can (or cannot) be made, the probe not run yet.
  static void SetMachine(bool Direct2D) {
    // The device layer goes first, so that nothing made under the old setting answers for the new
    // one.
    FinalizeDeviceLayer();
    d2d::SetSupport({.HardwareDevice = Direct2D, .SoftwareDevice = Direct2D});
    d2dcanvas::ResetProbeForTesting();
  }
  // Whether the probe has run: once run, it keeps its answer when the machine changes.
  static bool ProbeRan(bool Direct2D) {
    // Turns the machine into its opposite without resetting the probe. A probe that ran on a
    // working machine still answers true; one that had not run does so now and answers false. The
    // question itself runs the probe, so it can be asked once per SetMachine.
    FinalizeDeviceLayer();
    d2d::SetSupport({.HardwareDevice = !Direct2D, .SoftwareDevice = !Direct2D});
    return THtCanvasDX::IsDirectXSupported() == Direct2D;
  }

 private:
  const THtCanvasClass* fDefault = nullptr;
};

TEST_F(CanvasChoice, OnlyD2DInAProgramWithAWorkingProbeChangesTheDefault) {
  const THtCanvasClass* gdiplus = &THtCanvasGP::StaticClass();
  const THtCanvasClass* d2d = &THtCanvasDX::StaticClass();
  const struct {
    const char* Choice;
    bool Library;
    bool Direct2D;
    const THtCanvasClass* Default;
    bool Probed;
    // Whether the choice is reported as unknown, in one debug line that quotes it.
    bool Named;
  } cases[] = {
      {"", false, true, gdiplus, false, false},        {"gdiplus", false, true, gdiplus, false, false},
      {"GDIPlus", false, true, gdiplus, false, false}, {"d2d", false, true, d2d, true, false},
      {"D2D", false, true, d2d, true, false},          {"d2d", false, false, gdiplus, true, false},
      {"d2d", true, true, gdiplus, false, false},      {"D2D", true, false, gdiplus, false, false},
      {"", true, true, gdiplus, false, false},         {"vulkan", false, true, gdiplus, false, true},
      {"vulkan", true, true, gdiplus, false, true},    {"d2d ", false, true, gdiplus, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.Choice + "\" library " + std::to_string(c.Library) + " Direct2D " +
                 std::to_string(c.Direct2D));
    // A row that chose Direct2D leaves its class here, and a default other than GDI+ would count
    // as the host's own and stay.
    HtDefaultCanvasClass = gdiplus;
    SetMachine(c.Direct2D);
    tests::DebugOutputCapture debug;
    d2dcanvas::ChooseDefaultCanvasClass(c.Choice, c.Library);
    EXPECT_EQ(HtDefaultCanvasClass.load(), c.Default);
    const auto lines = debug.Lines();
    // Fatal on a mismatch, because the next check reads lines[0].
    ASSERT_EQ(lines.size(), c.Named ? 1u : 0u);
    if (c.Named)
      EXPECT_EQ(rtl::UTF8Encode(lines[0]),
                std::string("VEXO_CANVAS=\"") + c.Choice + "\" is not a back-end: \"d2d\" or \"gdiplus\"");
    // Comes last, as it changes the machine and runs the probe.
    EXPECT_EQ(ProbeRan(c.Direct2D), c.Probed);
  }
}

TEST_F(CanvasChoice, AClassSetByTheHostStays) {
  HtDefaultCanvasClass = &THtCanvasGDI::StaticClass();
  d2dcanvas::ChooseDefaultCanvasClass("d2d", false);
  EXPECT_EQ(HtDefaultCanvasClass.load(), &THtCanvasGDI::StaticClass());
}

TEST_F(CanvasChoice, ALibraryHostKeepsGDIPlusAfterTheProbePassed) {
  d2dcanvas::ChooseDefaultCanvasClass("d2d", true);
  // Asking for support later must not move the default either.
  EXPECT_TRUE(THtCanvasDX::IsDirectXSupported());
  EXPECT_EQ(HtDefaultCanvasClass.load(), &THtCanvasGP::StaticClass());
}

TEST_F(CanvasChoice, AFailedProbeIsNotRunAgainWhenTheMachineRecovers) {
  SetMachine(false);
  EXPECT_FALSE(THtCanvasDX::IsDirectXSupported());
  // Done by hand because SetMachine would also reset the probe, and the kept failure is the point
  // here.
  FinalizeDeviceLayer();
  d2d::SetSupport({});
  EXPECT_FALSE(THtCanvasDX::IsDirectXSupported());
  d2dcanvas::ChooseDefaultCanvasClass("d2d", false);
  EXPECT_EQ(HtDefaultCanvasClass.load(), &THtCanvasGP::StaticClass());
}

TEST_F(CanvasChoice, ShutDownLetsGoOfTheGlobalsAndTheBackEndWorksAgain) {
  ASSERT_TRUE(THtCanvasDX::IsDirectXSupported());
  THtCanvasDX::StaticClass().GetFont(u"Arial", 12, {}, 1);
  d2dcanvas::FinalizeGlobals();
  EXPECT_TRUE(THtCanvasDX::IsDirectXSupported());
  // The font is asked for again after the shut-down; the pointer from before is not reused.
  THtFont* font = THtCanvasDX::StaticClass().GetFont(u"Arial", 12, {}, 1);
  EXPECT_GT(THtCanvasDX::StaticClass().MeasureString(u"again", *font, 1, 1, -1), 0);
}

// Two threads asking at once get one probe's answer.
TEST(CanvasChoiceThreads, TwoThreadsAskingAtOnceShareOneProbe) {
  // With the probe reset, both threads may arrive at its first run together.
  FinalizeDeviceLayer();
  d2dcanvas::ResetProbeForTesting();
  bool first = false, second = false;
  std::thread a([&first] { first = THtCanvasDX::IsDirectXSupported(); });
  std::thread b([&second] { second = THtCanvasDX::IsDirectXSupported(); });
  // The joins order the threads' writes before the reads below, so plain bools are enough.
  a.join();
  b.join();
  EXPECT_TRUE(first);
  EXPECT_TRUE(second);
}

}  // namespace
}  // namespace vexo::canvas_choice_test
