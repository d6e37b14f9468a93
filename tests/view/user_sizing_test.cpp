// The user's resizing of elements: the width and height each handle gives from the pointer, the
// guard against slips, proportional sizes for images and on request, cursors and layouts asked
// for, and a resize by the right edge through the document's mouse entry points.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "input_page.h"
#include "input_support.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/input/hit_test.h"

namespace vexo::tests {
namespace {

// The box's border box spans 100..214 by 100..164 with 10 pixels of padding on each axis; the
// image's spans 300..400 by 100..150.
const char16_t* const kSizingPage =
    u"<style>body { margin: 0 }</style>"
    u"<div id=box style='position: absolute; left: 100px; top: 100px; width: 100px; height: 50px;"
    u" padding: 5px; border: 2px solid black; margin: 0; resize: both; overflow: hidden'></div>"
    u"<img id=img style='position: absolute; left: 300px; top: 100px; width: 100px; height: 50px;"
    u" margin: 0; padding: 0; border: 0; resize: both'>";

class UserSizing : public ::testing::Test {
 protected:
  void SetUp() override {
    Page = std::make_unique<TInputPage>(kSizingPage, 600, 400);
    Doc = &Page->Doc();
  }
  // Starts a resize of the element by Handle on the axes it moves, with a user size before it.
  TElement& Begin(const String& Id, TSizingPointType Handle, float UserWidth = 0, float UserHeight = 0) {
    TElement& E = Page->ById(Id);
    Doc->SizingElement = &E;
    Doc->SizingHandle = Handle;
    if (HandleSizesWidth(Handle)) E.Flags.Include(efHSizeTracking);
    if (HandleSizesHeight(Handle)) E.Flags.Include(efVSizeTracking);
    E.SetUserWidth(UserWidth);
    E.SetUserHeight(UserHeight);
    Doc->SetNeedRecalc(false);
    return E;
  }

  std::unique_ptr<TInputPage> Page;
  THtDocument* Doc = nullptr;
};

// Left and top handles measure from the far edge, the others from the near one; the padding is
// not part of the user size, and no size falls below one pixel.
TEST_F(UserSizing, EachHandleMeasuresTheUserSizeFromTheEdgeItDoesNotMove) {
  struct TCase {
    TSizingPointType Handle;
    int32_t X, Y;
    float Width, Height;
  };
  const TCase cases[] = {
      {spRM, 250, 0, 140, 0},    {spLM, 60, 0, 164, 0},   {spMB, 0, 200, 0, 90},    {spMT, 0, 80, 0, 94},
      {spRB, 250, 200, 140, 90}, {spLT, 60, 80, 164, 94}, {spRT, 250, 80, 140, 94}, {spLB, 60, 200, 164, 90},
      {spRM, 0, 0, 1, 0},        {spMB, 0, -5000, 0, 1},
  };
  for (const TCase& c : cases) {
    SetUp();
    TElement& box = Begin(u"box", c.Handle);
    box.ProcessSizing(c.X, c.Y, {});
    EXPECT_EQ(box.UserWidth(), c.Width) << c.Handle << " " << c.X << "," << c.Y;
    EXPECT_EQ(box.UserHeight(), c.Height) << c.Handle << " " << c.X << "," << c.Y;
    EXPECT_EQ(Doc->Cursor, HandleSizesHeight(c.Handle) ? rtl::crSizeNS : rtl::crSizeWE) << c.Handle;
    EXPECT_TRUE(Doc->NeedRepaint);
  }
  // A pointer far away gives a huge size, not an error.
  SetUp();
  TElement& box = Begin(u"box", spRB);
  EXPECT_NO_THROW(box.ProcessSizing(2147483647, 2147483647, {}));
  EXPECT_GT(box.UserWidth(), 2.1e9f);
  EXPECT_GT(box.UserHeight(), 2.1e9f);
}

// A width under 10 pixels dragged from a user width more than 20 pixels wider is a slip: the user
// width stays.
TEST_F(UserSizing, ANarrowSlipKeepsAMuchWiderUserWidth) {
  struct TCase {
    float Before;
    int32_t X;
    float After;
  };
  const TCase cases[] = {{100, 115, 100}, {20, 115, 5}, {0, 115, 5},
                         {26, 115, 26},   {25, 115, 5}, {100, 120, 10}};
  for (const TCase& c : cases) {
    SetUp();
    TElement& box = Begin(u"box", spRM, c.Before);
    box.ProcessSizing(c.X, 0, {});
    EXPECT_EQ(box.UserWidth(), c.After) << c.Before << " " << c.X;
  }
}

// With proportional resizing on, a width sets the height of any element in its box's proportion;
// a height follows the width only for images, and always for an image's corners. An image without
// a user width keeps the height it was given.
TEST_F(UserSizing, ProportionalSizesFollowTheWidthInTheBoxsProportion) {
  struct TCase {
    const char16_t* Id;
    TSizingPointType Handle;
    bool Proportional;
    int32_t X, Y;
    float UserWidthBefore;
    float Width, Height;
  };
  const TCase cases[] = {
      {u"box", spRM, true, 250, 0, 0, 140, 79},    // 64 × 140 / 114
      {u"box", spRM, false, 250, 0, 0, 140, 0},    //
      {u"box", spMB, true, 0, 200, 140, 140, 90},  // not an image
      {u"img", spMB, true, 0, 170, 60, 60, 30},    // 50 × 60 / 100
      {u"img", spRB, false, 380, 170, 0, 80, 40},  // a corner
      {u"img", spMB, false, 0, 170, 60, 60, 70},   //
      {u"img", spMB, true, 0, 170, 0, 0, 70},      // no width to follow
  };
  for (const TCase& c : cases) {
    SetUp();
    Doc->SetProportionalImageResize(c.Proportional);
    TElement& E = Begin(c.Id, c.Handle, c.UserWidthBefore);
    E.ProcessSizing(c.X, c.Y, {});
    EXPECT_EQ(E.UserWidth(), c.Width) << rtl::UTF8Encode(c.Id) << " " << c.Handle << " " << c.Proportional;
    EXPECT_EQ(E.UserHeight(), c.Height) << rtl::UTF8Encode(c.Id) << " " << c.Handle << " " << c.Proportional;
  }
}

// A designer-selected image resized in width, and any designer-selected element resized in
// height, is redrawn without a new layout.
TEST_F(UserSizing, DesignerSelectedResizesAskForNoLayoutWhereTheyNeedNone) {
  struct TCase {
    const char16_t* Id;
    bool Selected;
    TSizingPointType Handle;
    bool Recalc;
  };
  const TCase cases[] = {{u"img", true, spRM, false},
                         {u"img", false, spRM, true},
                         {u"box", true, spRM, true},
                         {u"box", true, spMB, false},
                         {u"box", false, spMB, true}};
  for (const TCase& c : cases) {
    SetUp();
    TElement& E = Begin(c.Id, c.Handle);
    if (c.Selected) E.Flags.Include(efDesignerSelected);
    E.ProcessSizing(250, 200, {});
    EXPECT_EQ(Doc->NeedRecalc(), c.Recalc) << rtl::UTF8Encode(c.Id) << " " << c.Selected << " " << c.Handle;
  }
}

// The pointer rests on the right edge, presses, drags 36 pixels right and releases: the host hears
// of the end, and the width written is the user width with the padding.
TEST_F(UserSizing, ADragOfTheRightEdgeEndsWithTheWidthApplied) {
  TRecordingControl control;
  Doc->SetControl(&control);
  THostEventRecorder host(*Doc);
  TElement& box = Page->ById(u"box");
  Move(*Doc, 212, 130);
  EXPECT_EQ(Doc->SizingElement, &box);
  Press(*Doc, 212, 130);
  Move(*Doc, 250, 130, {rtl::ssLeft});
  EXPECT_EQ(box.UserWidth(), 140);
  Release(*Doc, 250, 130);
  EXPECT_EQ(Doc->SizingElement, nullptr);
  EXPECT_EQ(box.UserWidth(), 0);
  EXPECT_FALSE(box.Flags.Contains(efHSizeTracking));
  EXPECT_NE(std::find(host.Events.begin(), host.Events.end(), "OnElementResizeEnd box"), host.Events.end());
  Page->Paint();
  EXPECT_EQ(box.Style()->Width.GetPixels(), 150);
}

}  // namespace
}  // namespace vexo::tests
