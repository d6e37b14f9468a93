/*
 * Draws shapes, control glyphs, wavy lines and shadowed text on a canvas that logs its primitives
 * as text, then compares the log with expected strings. Small helpers build those strings from the
 * numbers of the path operations, which are joined by "; " within one path. Where a whole log is
 * compared, the order and number of primitives count as much as their coordinates. Fail flags on
 * the canvas make a text or fill primitive throw, which shows what the drawing methods restore or
 * free on the way out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "logging_canvas.h"

namespace vexo {
namespace {

using drawtest::Numbers;
using drawtest::TLogCanvas;
using drawtest::TLogPath;
using Log = std::vector<std::string>;

// The default pen text is what a pen created with 0xFF000000 and width 1 logs, so cases with
// another pen have to pass their own.
std::string Stroke(const std::string& path, const std::string& pen = "FF000000 1.0000") {
  return "DrawPath " + pen + " | shape; " + path;
}
std::string Arc(double x, double y, double w, double h, double start, double sweep) {
  return "A " + Numbers({x, y, w, h, start, sweep, 1});
}
std::string Move(double x, double y) {
  return "M " + Numbers({x, y});
}
std::string Line(double x, double y) {
  return "L " + Numbers({x, y});
}
std::string Segment(double x1, double y1, double x2, double y2) {
  return Move(x1, y1) + "; " + Line(x2, y2);
}

TEST(DrawCanvasShapes, EachShapeIsOnePathPrimitive) {
  auto canvas = drawtest::NewLogCanvas();
  std::unique_ptr<THtPen> pen(THtPen::StaticClass().Create(0xFF000000, 1));
  std::unique_ptr<THtBrush> brush(THtBrush::StaticClass().Create(0xFF00FF00));
  // Origin (1, 2) with width 3 and height 4 gives the far corner (4, 6). The outline returns to
  // its start with a fourth line and logs no Close.
  const std::string rectangle =
      Move(1, 2) + "; " + Line(4, 2) + "; " + Line(4, 6) + "; " + Line(1, 6) + "; " + Line(1, 2);
  canvas->DrawLine(*pen, 1, 2, 3, 4);
  canvas->DrawArc(*pen, 1, 2, 3, 4, 10, 20);
  canvas->FillEllipse(*brush, 1, 2, 3, 4);
  canvas->DrawEllipse(*pen, 1, 2, 3, 4);
  canvas->FillRectangle(*brush, 1, 2, 3, 4);
  canvas->DrawRectangle(*pen, 1, 2, 3, 4);
  // The rectangle forms stay reachable through the derived type.
  canvas->FillRectangle(*brush, rtl::TRectF{1, 2, 4, 6});
  canvas->DrawRectangle(*pen, rtl::TRectF{1, 2, 4, 6});
  // The filled form moves the box half a pixel up and left, so 0..10 becomes -0.5..9.5. With radii
  // 2 and 3 the top edge runs from -0.5 + 2 = 1.5 to 9.5 - 2 = 7.5, and the corner arcs are 4 wide
  // and 6 high.
  canvas->FillRoundRect(*brush, {0, 0, 10, 10}, 2, 3);
  // A filled ellipse sweeps 359.9 degrees and a stroked one the full 360; both end with Close.
  const Log expected = {
      Stroke(Segment(1, 2, 3, 4)),
      Stroke(Arc(1, 2, 3, 4, 10, 20)),
      "FillPath FF00FF00 | shape; " + Arc(1, 2, 3, 4, 0, 359.9f) + "; Close",
      Stroke(Arc(1, 2, 3, 4, 0, 360) + "; Close"),
      "FillPath FF00FF00 | shape; " + rectangle,
      Stroke(rectangle),
      "FillPath FF00FF00 | shape; " + rectangle,
      Stroke(rectangle),
      "FillPath FF00FF00 | shape; " + Segment(1.5, -0.5, 7.5, -0.5) + "; " + Arc(5.5, -0.5, 4, 6, 270, 90) +
          "; " + Line(9.5, 6.5) + "; " + Arc(5.5, 3.5, 4, 6, 360, 90) + "; " + Line(1.5, 9.5) + "; " +
          Arc(-0.5, 3.5, 4, 6, 90, 90) + "; " + Line(-0.5, 6.5) + "; " + Arc(-0.5, -0.5, 4, 6, 180, 90),
  };
  EXPECT_EQ(canvas->Log, expected);
}

// An outline is normally eight separate strokes: arc and edge in turn, clockwise from the top left
// corner. When the doubled radii cover the box left inside the pen (20 by 10 against 19 by 9), a
// single closed ellipse over the full rectangle replaces them.
TEST(DrawCanvasShapes, RoundRect) {
  struct Case {
    const char* name;
    rtl::TRectF r;
    float rx, ry, pw;
    Log expected;
  };
  const std::string pen1 = "FF000000 1.0000";
  const std::string pen2 = "FF000000 2.0000";
  // The box is inset by half the pen width, and the arcs start one degree early per unit of pen
  // width and overrun by the same amount: width 1 gives 179 and 92, width 2 gives 178 and 94. In
  // the clamped case the top edge would run backwards from 10.5 to 9.5, so both its ends become
  // 10, while the bottom edge keeps 9.5 and 10.5.
  const Case cases[] = {
      {"plain",
       {0, 0, 100, 50},
       10,
       5,
       1,
       {Stroke(Arc(0.5, 0.5, 20, 10, 179, 92)), Stroke(Segment(10.5, 0.5, 89.5, 0.5)),
        Stroke(Arc(79.5, 0.5, 20, 10, 269, 92)), Stroke(Segment(99.5, 5.5, 99.5, 44.5)),
        Stroke(Arc(79.5, 39.5, 20, 10, 359, 92)), Stroke(Segment(89.5, 49.5, 10.5, 49.5)),
        Stroke(Arc(0.5, 39.5, 20, 10, 89, 92)), Stroke(Segment(0.5, 5.5, 0.5, 44.5))}},
      {"radii cover the inner box",
       {0, 0, 20, 10},
       10,
       5,
       1,
       {Stroke(Arc(0, 0, 20, 10, 0, 360) + "; Close")}},
      {"wide radius, short vertical one: clamped to the middle",
       {0, 0, 20, 10},
       10,
       1,
       1,
       {Stroke(Arc(0.5, 0.5, 20, 2, 179, 92)), Stroke(Segment(10, 0.5, 10, 0.5)),
        Stroke(Arc(-0.5, 0.5, 20, 2, 269, 92)), Stroke(Segment(19.5, 1.5, 19.5, 8.5)),
        Stroke(Arc(-0.5, 7.5, 20, 2, 359, 92)), Stroke(Segment(9.5, 9.5, 10.5, 9.5)),
        Stroke(Arc(0.5, 7.5, 20, 2, 89, 92)), Stroke(Segment(0.5, 1.5, 0.5, 8.5))}},
      {"pen width 2",
       {0, 0, 100, 50},
       10,
       5,
       2,
       {Stroke(Arc(1, 1, 20, 10, 178, 94), pen2), Stroke(Segment(11, 1, 89, 1), pen2),
        Stroke(Arc(79, 1, 20, 10, 268, 94), pen2), Stroke(Segment(99, 6, 99, 44), pen2),
        Stroke(Arc(79, 39, 20, 10, 358, 94), pen2), Stroke(Segment(89, 49, 11, 49), pen2),
        Stroke(Arc(1, 39, 20, 10, 88, 94), pen2), Stroke(Segment(1, 6, 1, 44), pen2)}},
  };
  for (const Case& c : cases) {
    auto canvas = drawtest::NewLogCanvas();
    std::unique_ptr<THtPen> pen(THtPen::StaticClass().Create(0xFF000000, c.pw));
    canvas->RoundRect(*pen, c.r, c.rx, c.ry);
    EXPECT_EQ(canvas->Log, c.expected) << c.name;
  }
}

// The first flag adds the tick or the dot, and the last one turns the outline to AAAAAA. The dot
// stays black even then.
TEST(DrawCanvasShapes, ControlGlyphs) {
  auto canvas = drawtest::NewLogCanvas();
  canvas->DrawCheck({0, 0, 13, 13}, true, false, true, false);
  canvas->DrawCheck({0, 0, 13, 13}, false, false, true, true);
  canvas->DrawRadio({0, 0, 13, 13}, true, false, false, true);
  canvas->DrawRadio({0, 0, 13, 13}, false, false, false, false);
  const std::string box =
      Move(1, 1) + "; " + Line(12, 1) + "; " + Line(12, 12) + "; " + Line(1, 12) + "; " + Line(1, 1);
  const Log expected = {
      Stroke(box, "FF000050 1.0000"),
      Stroke(Segment(4, 5, 6, 8), "FF000050 2.0000"),
      Stroke(Segment(6, 8, 11, 3), "FF000050 2.0000"),
      Stroke(box, "FFAAAAAA 1.0000"),
      Stroke(Arc(0, 0, 10, 10, 0, 360) + "; Close", "FFAAAAAA 1.0000"),
      "FillPath FF000000 | shape; " + Arc(3, 3, 4, 4, 0, 359.9f) + "; Close",
      Stroke(Arc(0, 0, 10, 10, 0, 360) + "; Close"),
  };
  EXPECT_EQ(canvas->Log, expected);

  struct ButtonCase {
    bool active, hover;
    std::string stops, pen;
  };
  // Two stops share position 0.5, which gives two flat halves with a hard edge instead of a blend.
  // Hover changes the upper colour from EEEEEE to E3F9FF; the active state darkens the lower half
  // and the outline.
  const ButtonCase buttons[] = {
      {true, true, " 0.0000:FFE3F9FF 0.5000:FFE3F9FF 0.5000:FFA5D0E5 1.0000:FFA5D0E5", "FF505090"},
      {false, true, " 0.0000:FFE3F9FF 0.5000:FFE3F9FF 0.5000:FFBADFF0 1.0000:FFBADFF0", "FF909090"},
      {false, false, " 0.0000:FFEEEEEE 0.5000:FFEEEEEE 0.5000:FFDDDDDD 1.0000:FFDDDDDD", "FF909090"},
  };
  for (const ButtonCase& b : buttons) {
    auto button = drawtest::NewLogCanvas();
    button->DrawButton({0, 0, 40, 20}, false, b.active, b.hover, false);
    ASSERT_EQ(button->Log.size(), 9u) << "one fill and the eight strokes of the outline";
    // Only the part before " |" is compared, that is the brush and its stops; the path of the fill
    // is left open.
    EXPECT_EQ(button->Log[0].substr(0, button->Log[0].find(" |")), "FillPath 00000000" + b.stops);
    EXPECT_EQ(button->Log[1], Stroke(Arc(0.5, 0.5, 10, 10, 179, 92), b.pen + " 1.0000"));
  }
}

TEST(DrawCanvasShapes, WavyLine) {
  std::unique_ptr<THtPen> pen(THtPen::StaticClass().Create(0xFF0000FF, 1));
  auto canvas = drawtest::NewLogCanvas();
  canvas->DrawWavyLine(0, 10, 7, 99, *pen);
  canvas->DrawWavyLine(5, 10, 5, 99, *pen);
  // Points are 3 apart in x and alternate between y + 1 and y - 1, with the last one cut to the
  // end: 0, 3, 6, 7. The second y, 99, has no effect, and a line of no length leaves just the
  // starting Move.
  const Log expected = {
      Stroke(Move(0, 11) + "; " + Line(3, 9) + "; " + Line(6, 11) + "; " + Line(7, 9), "FF0000FF 1.0000"),
      Stroke(Move(5, 11), "FF0000FF 1.0000"),
  };
  EXPECT_EQ(canvas->Log, expected);

  // Past 2^26 a float x no longer advances by 3: the line still ends.
  struct Recorder : TLogCanvas {
    using TLogCanvas::TLogCanvas;
    void DrawPath(const THtPen&, const THtPath& Path) override {
      // Stores the operation count alone, since the log text of a million points would be of no
      // use here. The cast holds because the canvas creates its paths through its own class.
      Points.push_back(static_cast<const TLogPath&>(Path).Ops.size());
    }
    std::vector<std::size_t> Points;
  } recorder(nullptr);
  // The recorder is a plain local object, so its post-construction step is called by hand before
  // it draws.
  recorder.AfterConstruction();
  recorder.DrawWavyLine(1e8f, 0, 1e8f + 32, 0, *pen);
  recorder.DrawWavyLine(0, 0, 1e30f, 0, *pen);
  recorder.DrawWavyLine(0, 0, std::numeric_limits<float>::infinity(), 0, *pen);
  recorder.DrawWavyLine(std::numeric_limits<float>::quiet_NaN(), 0, 10, 0, *pen);
  // Floats near 1e8 are 8 apart, so adding 3 changes nothing and a loop on x would not end. The
  // number of lines follows from the length instead: 32 / 3 rounds up to 11, plus the Move. A huge
  // length is capped at 2^20 lines, and infinite or NaN ends draw nothing, hence two entries for
  // four calls.
  EXPECT_EQ(recorder.Points, (std::vector<std::size_t>{1 + 11, 1 + (1u << 20)}));
}

TEST(DrawCanvasShapes, TextShadowRestoresTheFontColour) {
  auto canvas = drawtest::NewLogCanvas();
  THtFont* font = TLogCanvas::StaticClass().GetFont(u"Shadow Test", 16, {}, 1);
  font->SetColor(0xFF112233, 0.5f, 0xFF445566);
  canvas->DrawTextShadow(u"ab", {0, 0, 10, 10}, *font, false, false, 2, 3, 4, 0xFF00FF00);
  // The shadow comes first so that the text covers it. It is moved by (2, 3) and uses the shadow
  // colour for both text and decoration, while the opacity stays that of the font.
  const Log expected = {
      "DrawString ab 2.0000 3.0000 12.0000 13.0000 FF00FF00 FF00FF00 0.5000 1 2",
      "DrawString ab 0.0000 0.0000 10.0000 10.0000 FF112233 FF445566 0.5000 1 2",
  };
  EXPECT_EQ(canvas->Log, expected);

  // The shadow pass changes the font itself, so its colours must come back even when DrawString
  // throws halfway.
  canvas->FailText = true;
  EXPECT_THROW(canvas->DrawTextShadow(u"ab", {0, 0, 10, 10}, *font, false, false, 2, 3, 4, 0xFF00FF00),
               rtl::Exception);
  EXPECT_EQ(font->Color, 0xFF112233u);
  EXPECT_EQ(font->TextDecorationColor, 0xFF445566u);
  EXPECT_EQ(font->Opacity, 0.5f);
}

TEST(DrawCanvasShapes, TransformThresholds) {
  auto canvas = drawtest::NewLogCanvas();
  // An offset this close to zero in both directions is dropped without a log entry. Scaling by 1
  // and rotating by 0 have no such shortcut and still reach the matrix.
  canvas->TranslateTransform(0.00005f, -0.00005f);
  EXPECT_TRUE(canvas->Log.empty());
  canvas->TranslateTransform(0.001f, 0);
  canvas->ScaleTransform(1, 1);
  canvas->RotateTransform(0);
  ASSERT_EQ(canvas->Log.size(), 3u);
  EXPECT_EQ(canvas->Log[0], "MatrixTransform add " + Numbers({1, 0, 0, 1, 0.001f, 0}));
  EXPECT_EQ(canvas->Log[1], "MatrixTransform add " + Numbers({1, 0, 0, 1, 0, 0}));
  EXPECT_EQ(canvas->Log[2].substr(0, 20), "MatrixTransform add ");
}

TEST(DrawCanvasShapes, TemporariesAreFreedWhenDrawingRaises) {
  auto canvas = drawtest::NewLogCanvas();
  std::unique_ptr<THtBrush> brush(THtBrush::StaticClass().Create(0xFF00FF00));
  canvas->FailFill = true;
  // The count of living paths is taken before the failing calls; an equal count afterwards means
  // the path of each interrupted fill was destroyed.
  const int live = TLogPath::Live;
  EXPECT_THROW(canvas->FillRectangle(*brush, 1, 2, 3, 4), rtl::Exception);
  EXPECT_THROW(canvas->FillRoundRect(*brush, {0, 0, 5, 5}, 1, 1), rtl::Exception);
  // The first flag has to be true: only the dot is filled, so without it nothing would throw.
  EXPECT_THROW(canvas->DrawRadio({0, 0, 13, 13}, true, false, false, false), rtl::Exception);
  EXPECT_EQ(TLogPath::Live, live);
}

}  // namespace
}  // namespace vexo
