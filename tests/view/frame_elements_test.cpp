// Framesets and frames: the tracks read from "rows" and "cols", their sizes in pixels, the frames'
// places among them, the space a resize moves to the next track, and the direction frames resize in.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "input_page.h"
#include "input_support.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/forms/frame_elements.h"
#include "vexo/view/initialization.h"

namespace vexo::tests {
namespace {

std::unique_ptr<TFrameSetElement> NewFrameSet() {
  InitializeView();
  return std::unique_ptr<TFrameSetElement>(
      static_cast<TFrameSetElement*>(TFrameSetElement::StaticClass().CreateElement()));
}

TEST(FrameSet, TrackSizes) {
  struct TCase {
    const char16_t* Tracks;
    bool Rows;
    float Extent;
    std::vector<int32_t> Sizes;
  };
  const TCase cases[] = {
      {u"100,30%,70%", true, 600, {100, 150, 350}},
      // Overfull pixel tracks shrink together to fill the frameset; a percentage track, with nothing
      // left to share, keeps its own share of the whole.
      {u"300, 500,10%", true, 400, {150, 250, 40}},
      // Empty items are skipped.
      {u"100,,50%", false, 300, {100, 200}},
      // Percentages share the whole extent in proportion.
      {u"40%,40%", false, 100, {50, 50}},
      {u"100,30%", true, 0, {0, 0}},
      // What reads as no length counts as nothing.
      {u"*,100", true, 300, {0, 100}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.Tracks));
    const std::unique_ptr<TFrameSetElement> frameset = NewFrameSet();
    frameset->DecodeRows(c.Tracks, c.Rows);
    EXPECT_EQ(frameset->IsRows, c.Rows);
    (c.Rows ? frameset->InnerHeight : frameset->InnerWidth) = c.Extent;
    frameset->CalcSizes();
    EXPECT_EQ(frameset->Sizes, c.Sizes);
  }
}

class FrameSetPage : public ::testing::Test {
 protected:
  void Load(const String& Html) {
    InitializeView();
    fDoc.SetInnerHTML(Html);
    fDoc.CalcSize(600, 600);
  }
  TFrameSetElement& FrameSet() { return dynamic_cast<TFrameSetElement&>(*fDoc.GetElementbyId(u"f")); }
  TElement& Frame(const String& Id) { return *fDoc.GetElementbyId(Id); }

  THtDocument fDoc;
};

TEST_F(FrameSetPage, FramesFindTheirTracks) {
  Load(
      u"<frameset id=f rows='100,30%,70%'><frame id=a src=a.html><div id=d></div><frame id=b>"
      u"<frame id=c></frameset>");
  TFrameSetElement& frameset = FrameSet();
  frameset.Sizes = {100, 150, 350};
  EXPECT_EQ(Frame(u"a").Content(), u"a.html");
  EXPECT_EQ(frameset.FrameIndex(&Frame(u"b")), 1);
  EXPECT_EQ(frameset.FrameIndex(&Frame(u"d")), -1);
  EXPECT_EQ(frameset.FrameIndex(&frameset), -1);
  EXPECT_EQ(frameset.FrameSize(&Frame(u"c")), 350);
  EXPECT_EQ(frameset.FrameSize(&Frame(u"d")), 0);
  EXPECT_EQ(frameset.FrameLeft(&Frame(u"a")), 0);
  EXPECT_EQ(frameset.FrameLeft(&Frame(u"c")), 250);
  frameset.Sizes = {100};
  EXPECT_EQ(frameset.FrameSize(&Frame(u"b")), 0);
  EXPECT_EQ(frameset.FrameLeft(&Frame(u"c")), 100);
}

// A resize moves space between a frame's track and the next; their sum holds.
TEST_F(FrameSetPage, ResizeMovesSpaceToTheNextTrack) {
  Load(u"<frameset id=f cols='100,200,300'><frame id=a><frame id=b><frame id=c></frameset>");
  TFrameSetElement& frameset = FrameSet();
  frameset.Sizes = {100, 200, 300};
  frameset.UpdateSize(&Frame(u"a"), 150, 0);
  EXPECT_EQ(frameset.Sizes, (std::vector<int32_t>{150, 150, 300}));
  frameset.UpdateSize(&Frame(u"b"), 1000, 0);
  EXPECT_EQ(frameset.Sizes, (std::vector<int32_t>{150, 450, 0}));
  frameset.UpdateSize(&Frame(u"a"), -5, 0);
  EXPECT_EQ(frameset.Sizes, (std::vector<int32_t>{0, 600, 0}));
  // Nothing for the last frame, for a width of 0, or for a height across columns.
  frameset.UpdateSize(&Frame(u"c"), 10, 0);
  frameset.UpdateSize(&Frame(u"b"), 0, 0);
  frameset.UpdateSize(&Frame(u"b"), 0, 40);
  EXPECT_EQ(frameset.Sizes, (std::vector<int32_t>{0, 600, 0}));
  // A track beyond the frames belongs to no following frame.
  frameset.Sizes.push_back(50);
  frameset.UpdateSize(&Frame(u"c"), 10, 0);
  EXPECT_EQ(frameset.Sizes, (std::vector<int32_t>{0, 600, 0, 50}));
}

// The user drags the bottom edge of the first row to 120 pixels: the next row gives up the 20.
TEST(FrameSetInput, DraggingAFrameEdgeMovesSpaceToTheNextTrack) {
  TInputPage page(
      u"<body style='margin:0'><frameset id=f rows='100,100'><frame id=a style='height:100px'>"
      u"<frame id=b style='height:100px'></frameset></body>");
  auto& frameset = dynamic_cast<TFrameSetElement&>(page.ById(u"f"));
  frameset.CalcSizes();
  ASSERT_EQ(frameset.Sizes, (std::vector<int32_t>{100, 100}));
  THtDocument& doc = page.Doc();
  Move(doc, 50, 99);
  ASSERT_EQ(doc.SizingElement, &page.ById(u"a"));
  Press(doc, 50, 99);
  Move(doc, 50, 120, {rtl::ssLeft});
  Release(doc, 50, 120);
  EXPECT_EQ(frameset.Sizes, (std::vector<int32_t>{120, 80}));
}

TEST_F(FrameSetPage, FramesResizeAlongTheTracks) {
  Load(
      u"<frameset id=f rows='50%,50%'><frame id=a></frameset><frameset id=g cols='1,2'><frame id=b>"
      u"</frameset><frame id=c>");
  EXPECT_EQ(Frame(u"a").Style()->Resize, erVertical);
  EXPECT_EQ(Frame(u"b").Style()->Resize, erHorizontal);
  EXPECT_EQ(Frame(u"c").Style()->Resize, erNone);
}

}  // namespace
}  // namespace vexo::tests
