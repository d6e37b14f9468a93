// Decorations painted on a recording canvas (print and PDF) replay as they draw on screen, less the
// background blur, which reads pixels a recording does not have.
#include <gtest/gtest.h>

#include <algorithm>

#include "decoration_fixture.h"
#include "vexo/style/draw/meta_canvas.h"

namespace vexo::tests {
namespace {

// The recording canvas measures and makes its paths through the default class: the logging one
// while the guard lives.
struct TLoggingDefaultCanvas {
  TLoggingDefaultCanvas() : fSaved(HtDefaultCanvasClass.exchange(&drawtest::TLogCanvas::StaticClass())) {}
  ~TLoggingDefaultCanvas() { HtDefaultCanvasClass.store(fSaved); }
  TLoggingDefaultCanvas(const TLoggingDefaultCanvas&) = delete;
  TLoggingDefaultCanvas& operator=(const TLoggingDefaultCanvas&) = delete;

 private:
  const THtCanvasClass* fSaved;
};

constexpr char16_t kPage[] =
    u"<div id=a style=\"border:4px solid red; border-right-color:blue; border-top-left-radius:10px;"
    u" background:linear-gradient(to right, red, blue 40px) blur(3px); box-shadow:2px 3px 4px black\">"
    u"</div>";

void Decorate(TBoxProbe& Box) {
  Box.DrawShadow();
  Box.FillBackground();
  Box.BlurBackground();
  Box.DrawBorder();
}

TEST(DecorationRecords, ReplayAsDrawnWithoutTheBlur) {
  const TLoggingDefaultCanvas logging;
  TLoggedDecorations direct(kPage);
  Decorate(direct.Place(u"a", {10, 20, 110, 70}));
  // Neither the blur nor smoothing switches are recorded.
  std::string expected;
  for (const std::string& line : direct.LogCanvas().Log)
    if (line.rfind("BlurRect", 0) != 0 && line.rfind("Smoothing", 0) != 0)
      expected += (expected.empty() ? "" : "\n") + line;
  ASSERT_NE(expected.find("inset"), std::string::npos);
  ASSERT_NE(expected.find("FillPath 00000000 0.0000:FFFF0000 0.4348:FF0000FF"), std::string::npos);
  ASSERT_EQ(direct.LogCanvas().Log.size(), std::count(expected.begin(), expected.end(), '\n') + 1 + 3);

  rtl::TObject target;
  TDecorationDocument recorded(kPage, THtMetaCanvas::StaticClass(), target, 400, 300);
  THtCanvas& recorder = recorded.Canvas();
  recorder.BeginScene({0, 0, 400, 300}, {0, 0, 400, 300}, 0, 0, 1);
  Decorate(recorded.Place(u"a", {10, 20, 110, 70}));
  recorder.EndScene();
  const std::unique_ptr<drawtest::TLogCanvas> replay = drawtest::NewLogCanvas();
  static_cast<THtMetaCanvas&>(recorder).Meta()->Play(*replay);
  std::string replayed;
  for (const std::string& line : replay->Log)
    replayed += (replayed.empty() ? "" : "\n") + line;
  EXPECT_EQ(replayed, expected);
}

}  // namespace
}  // namespace vexo::tests
