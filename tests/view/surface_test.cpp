/*
 * Checks TSurface against a probe canvas that draws nothing. The probe and its class append a line
 * of text per call to gCalls, and the tests compare that log with the calls they expect, in order
 * and with the arguments. Drawing and paging reach the probe once SetCanvas has bound a target,
 * while measuring and font registration go through the canvas class and need no target. The
 * fixture empties the log before a test and afterwards expects the count of live probes to be back
 * at zero.
 */
#include "vexo/view/surface/surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "vexo/rtl/unicode.h"

namespace vexo {
namespace {

// What the probe canvas and its class were asked, in order.
std::vector<std::string> gCalls;
// Raised in the probe's constructor and lowered in its destructor, so a canvas that is replaced
// but not freed shows as a count of two.
int gLiveCanvases = 0;

std::string Text(const String& s) {
  return rtl::UTF8Encode(s);
}

// Joins the values with blanks. %g drops trailing zeros and turns to exponents from a million on,
// so 210.0 reads "210" and -1000000 reads "-1e+06" in the expected logs.
std::string Numbers(std::initializer_list<double> values) {
  std::string out;
  for (double v : values) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s%g", out.empty() ? "" : " ", v);
    out += buffer;
  }
  return out;
}

class TProbeCanvasClass : public THtCanvasClass {
 public:
  using THtCanvasClass::THtCanvasClass;

  // The fixed answer lets a test see that TextWidth hands the class's result on unchanged,
  // whatever the scale.
  float MeasureString(const String& s, const THtFont&, float Scale, int32_t AFirstChar,
                      int32_t ALength) const override {
    gCalls.push_back("MeasureString " + Text(s) + " " +
                     Numbers({Scale, double(AFirstChar), double(ALength)}));
    return 7.5f;
  }
  void RegisterCustomFont(const String& FontName, const String& FontFile) const override {
    gCalls.push_back("RegisterCustomFont " + Text(FontName) + " " + Text(FontFile));
  }
};

class TProbeCanvas : public THtCanvas {
  // Makes TProbeCanvasClass the class object of the probe, which is how class-level calls such as
  // MeasureString end up in the log.
  VEXO_CLASS_META(TProbeCanvas, TProbeCanvasClass)

 public:
  explicit TProbeCanvas(const rtl::TObject* ACanvas) : THtCanvas(ACanvas) { ++gLiveCanvases; }
  ~TProbeCanvas() override { --gLiveCanvases; }

  void AfterConstruction() override {}  // no root matrix: nothing is drawn through one
  void DrawPath(const THtPen&, const THtPath&) override {}
  void FillPath(const THtBrush&, const THtPath&) override {}
  bool Print(rtl::TObject*, const String&) override { return false; }
  // Goes on to the base after logging, because the paging test reads the page size in pixels back
  // from the canvas.
  void BeginPaging(float APageWidthMM, float APageHeightMM, int32_t ADPI) override {
    gCalls.push_back("BeginPaging " + Numbers({APageWidthMM, APageHeightMM, double(ADPI)}));
    THtCanvas::BeginPaging(APageWidthMM, APageHeightMM, ADPI);
  }
  // Logs left, top, right and bottom, then the first character, the length and the two flags as 0
  // or 1.
  void DrawString(const String& s, const rtl::TRectF& R, THtFont&, int32_t AFirstChar, int32_t ALength,
                  bool RTL, bool Ellipsis) override {
    gCalls.push_back("DrawString [" + Text(s) + "] " +
                     Numbers({R.Left, R.Top, R.Right, R.Bottom, double(AFirstChar), double(ALength),
                              double(RTL), double(Ellipsis)}));
  }
};

VEXO_IMPLEMENT_CLASS_OF(TProbeCanvas, THtCanvas, TProbeCanvasClass)

class Surface : public ::testing::Test {
 protected:
  void SetUp() override { gCalls.clear(); }
  // Runs after the test body, when its local surface is already destroyed, so this also checks
  // that the destructor frees the canvas.
  void TearDown() override { EXPECT_EQ(gLiveCanvases, 0); }

  std::unique_ptr<TSurface> NewSurface() {
    return std::unique_ptr<TSurface>(TSurface::StaticClass().Create(&TProbeCanvas::StaticClass()));
  }

  // Plain objects do as targets, since the probe draws on nothing; there are two so that a change
  // of target can be told from binding the same one again.
  rtl::TObject fTarget;
  rtl::TObject fOtherTarget;
};

TEST_F(Surface, CreateSetsTheClassAndUnitScales) {
  const auto surface = NewSurface();
  EXPECT_EQ(surface->CanvasClass(), &TProbeCanvas::StaticClass());
  EXPECT_EQ(surface->ScaleFactor(), 1.0f);
  EXPECT_EQ(surface->ScreenScale, 1.0f);
  EXPECT_EQ(surface->G, nullptr);
  EXPECT_TRUE(surface->ClassType()->InheritsFrom(&TBaseSurface::StaticClass()));
}

TEST_F(Surface, SetCanvasBindsAndReplacesTheBackEndCanvas) {
  const auto surface = NewSurface();
  surface->SetCanvas(&fTarget);
  THtCanvas* first = surface->G.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->ClassType(), &TProbeCanvas::StaticClass());
  // Binding the same target again keeps the canvas object, so a pointer to it stays valid.
  surface->SetCanvas(&fTarget);
  EXPECT_EQ(surface->G.get(), first);
  EXPECT_EQ(gLiveCanvases, 1);

  // With another target the count stays at one: the earlier canvas does not live on beside the new
  // one.
  surface->SetCanvas(&fOtherTarget);
  EXPECT_EQ(surface->Canvas(), &fOtherTarget);
  EXPECT_EQ(gLiveCanvases, 1);
  surface->SetCanvas(nullptr);
  EXPECT_EQ(surface->G, nullptr);
  EXPECT_EQ(gLiveCanvases, 0);

  // Without a canvas class no canvas is made.
  surface->SetCanvasClass(nullptr);
  surface->SetCanvas(&fTarget);
  EXPECT_EQ(surface->G, nullptr);
  EXPECT_EQ(surface->Canvas(), &fTarget);
  // The destructor frees G but leaves the target alone.
  surface->SetCanvasClass(&TProbeCanvas::StaticClass());
  surface->SetCanvas(&fOtherTarget);
  EXPECT_EQ(gLiveCanvases, 1);
}

TEST_F(Surface, PagingReachesTheCanvasWithTheStoredSizes) {
  const auto surface = NewSurface();
  // Set before BeginPaging, which works out the page size in pixels from the millimetres and this
  // value.
  surface->DPI = 150;
  surface->BeginPaging(210, 297);
  EXPECT_TRUE(surface->Paged());
  EXPECT_EQ(surface->PageWidthPixels, HtMMToPixels(210, 150));
  // Paging began without a canvas, so binding one has to pass it on, in millimetres and not in
  // pixels.
  surface->SetCanvas(&fTarget);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"BeginPaging 210 297 150"}));

  surface->BeginPaging(100, 50);
  EXPECT_EQ(surface->PageWidthPixels, surface->G->PageWidthPixels());
  EXPECT_EQ(surface->PageHeightPixels, surface->G->PageHeightPixels());
  // The page was set as 100 wide and 50 high; portrait swaps the sides to 50 by 100.
  surface->NewPage(coPortrait);
  EXPECT_EQ(surface->PageWidthPixels, HtMMToPixels(50, 150));
  EXPECT_EQ(surface->PageHeightPixels, HtMMToPixels(100, 150));
}

TEST_F(Surface, CachedPenAndBrush) {
  const auto surface = NewSurface();
  THtPen& pen = surface->GetPen(0xFF112233);
  EXPECT_EQ(pen.Color(), 0xFF112233u);
  EXPECT_EQ(pen.Width(), 1.0f);
  // Changes style and width so that the next GetPen has something to reset.
  pen.SetPenStyle(hpsDash);
  pen.SetWidth(4);
  THtPen& again = surface->GetPen(0xFF445566);
  // There is one cached pen, so a reference from an earlier GetPen sees its colour, style and
  // width change with the next call.
  EXPECT_EQ(&again, &pen);
  EXPECT_EQ(again.Style(), hpsSolid);
  EXPECT_EQ(again.Width(), 1.0f);
  EXPECT_EQ(again.Color(), 0xFF445566u);

  THtBrush& brush = surface->GetBrush(0xFF000001);
  EXPECT_EQ(&surface->GetBrush(0xFF000002), &brush);
  EXPECT_EQ(brush.Color(), 0xFF000002u);

  surface->ClearCache();
  EXPECT_EQ(surface->fPen, nullptr);
  EXPECT_EQ(surface->fBrush, nullptr);
  surface->GetPen(0);
  surface->GetBrush(0);
  surface->SetCanvas(&fTarget);
  // This is the class already in use, and still the canvas is gone afterwards, along with the pen
  // and brush cached above.
  surface->SetCanvasClass(&TProbeCanvas::StaticClass());
  EXPECT_EQ(surface->fPen, nullptr);
  EXPECT_EQ(surface->fBrush, nullptr);
  EXPECT_EQ(surface->G, nullptr);
}

TEST_F(Surface, TextWidthAndFontsGoThroughTheClass) {
  const auto surface = NewSurface();
  THtFont font(nullptr);
  EXPECT_EQ(surface->TextWidth(u"", font, 0), 0.0f);
  EXPECT_TRUE(gCalls.empty());
  surface->SetScale(2);
  // The class is asked with the scale 2, a first character of 1, as characters count from one, and
  // the length 2 given here.
  EXPECT_EQ(surface->TextWidth(u"abc", font, 2), 7.5f);
  surface->RegisterCustomFont(u"Face", u"/fonts/face.ttf");
  EXPECT_EQ(gCalls,
            (std::vector<std::string>{"MeasureString abc 2 1 2", "RegisterCustomFont Face /fonts/face.ttf"}));
}

TEST_F(Surface, DrawText) {
  const auto surface = NewSurface();
  THtFont plain(nullptr), underlined(nullptr), struck(nullptr);
  underlined.Style.Include(hfsUnderline);
  struck.Style.Include(hfsStrikeOut);
  // Without a canvas the call just has to return; the loop below clears the log before it looks at
  // it.
  surface->DrawText(u"no target", {0, 0, 10, 10}, plain, false, false);
  surface->SetCanvas(&fTarget);
  // Blank text is skipped unless an underline or strikeout would show on it. Far coordinates are
  // held at a million: -1e9 and -2e6 both arrive as -1e+06, while 10 and 20 pass unchanged.
  struct Case {
    String Text;
    THtFont* Font;
    rtl::TRectF R;
    std::string Drawn;  // empty: nothing drawn
  } cases[] = {
      {u"", &underlined, {0, 0, 10, 10}, ""},
      {u" \t\u0020", &plain, {0, 0, 10, 10}, ""},
      {u"  ", &underlined, {0, 0, 10, 10}, "DrawString [  ] 0 0 10 10 1 2 0 0"},
      {u" ", &struck, {0, 0, 10, 10}, "DrawString [ ] 0 0 10 10 1 1 0 0"},
      {u"Hi", &plain, {-1e9f, -2e6f, 10, 20}, "DrawString [Hi] -1e+06 -1e+06 10 20 1 2 0 0"},
  };
  for (const Case& c : cases) {
    gCalls.clear();
    surface->DrawText(c.Text, c.R, *c.Font, false, false);
    EXPECT_EQ(gCalls, c.Drawn.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Drawn})
        << Text(c.Text);
  }
  gCalls.clear();
  surface->DrawText(u"x", {1, 2, 3, 4}, plain, true, true);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"DrawString [x] 1 2 3 4 1 1 1 1"}));
}

TEST_F(Surface, InView) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  const auto surface = NewSurface();
  surface->SetClipRect(0, 0, 100, 100);
  // No target: no offset.
  EXPECT_TRUE(surface->InView(rtl::TRectF{100, 100, 120, 120}));
  EXPECT_FALSE(surface->InView(rtl::TRectF{-30, 0, -1, 10}));

  surface->SetCanvas(&fTarget);
  surface->G->RootOffset = {50, 0};
  // Edges that touch count as visible. With the offset of 50, a right edge at -50 lands on 0 and
  // shows, while -51 lands on -1 and does not. NaN compares false with any number, and such a
  // rectangle has to count as visible.
  struct Case {
    rtl::TRectF R;
    bool Visible;
  } cases[] = {
      {{-30, 0, -1, 10}, true},    // moved to 20..49
      {{-80, 0, -50, 10}, true},   // right edge touches the clip's left
      {{-80, 0, -51, 10}, false},  // one pixel short
      {{50, 0, 60, 10}, true},     // left touches the right edge after the move
      {{51, 0, 60, 10}, false},   {{0, 100, 10, 110}, true},
      {{0, 101, 10, 110}, false}, {{kNaN, 0, kNaN, 10}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(surface->InView(c.R), c.Visible) << c.R.Left << " " << c.R.Top << " " << c.R.Right;

  surface->SetClipRect(-1, -1, -1, -1);  // unset: everything shows
  EXPECT_TRUE(surface->InView(rtl::TRectF{5000, 5000, 6000, 6000}));

  surface->BeginPaging(100, 100);  // the page, without the offset
  const float page = float(surface->PageHeightPixels);
  // A top edge exactly at the page height still shows and one pixel further down does not; being
  // far to the right does not hide the rectangle.
  EXPECT_TRUE(surface->InView(rtl::TRectF{5000, page, 6000, page + 10}));
  EXPECT_FALSE(surface->InView(rtl::TRectF{0, page + 1, 10, page + 10}));
  EXPECT_FALSE(surface->InView(rtl::TRectF{0, -20, 10, -1}));
}

TEST_F(Surface, ScaleRoundsHalvesToEvenAndSaturates) {
  const auto surface = NewSurface();
  // Halves go to the even neighbour: 2 x 1.25 = 2.5 gives 2, and 1.5 x 3 = 4.5 gives 4. Products
  // beyond int32_t stop at its limits, even 1e20 x 1e20, which is too large for a float.
  struct Case {
    float Factor, x;
    int32_t Expected;
  } cases[] = {
      {1, 0.5f, 0},          {1, 1.5f, 2},           {1, 2.5f, 2},
      {1, -2.5f, -2},        {2, 1.25f, 2},          {1.5f, 3, 4},
      {1, 1e30f, INT32_MAX}, {1, -1e30f, INT32_MIN}, {1e20f, 1e20f, INT32_MAX},
  };
  for (const Case& c : cases) {
    surface->SetScale(c.Factor);
    EXPECT_EQ(surface->Scale(c.x), c.Expected) << c.Factor << " x " << c.x;
  }
}

}  // namespace
}  // namespace vexo
