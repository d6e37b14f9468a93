/*
 * Checks path geometries from construction to use: how a sink takes figures, what a geometry
 * answers before and after its sink is closed, and the bounds, hit tests, streaming and filling
 * that follow. Most tests build their shape through Path, which opens a sink, hands it to a
 * callback and closes it; the geometry can be queried only once that close has happened. Expected
 * values are worked out by hand, except for arcs, which are compared pixel by pixel with images
 * from rsvg-convert. That last test writes files to the temporary folder and is skipped where the
 * tool isn't installed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "d2d_pixels.h"
#include "vexo/d2d/factory.h"
#include "vexo/d2d/helpers.h"
#include "vexo/gfx/png.h"

namespace vexo::d2d {
namespace {

using namespace testkit;

// Each call makes a new factory. In Path it is a temporary that is released before the path is
// opened, so the tests also rely on a geometry staying usable after its caller has let go of the
// factory.
rtl::TRefPtr<TFactory> Factory() {
  rtl::TRefPtr<TFactory> factory;
  D2D1CreateFactory(D2D1_FACTORY_TYPE::SINGLE_THREADED, factory);
  return factory;
}

// A path geometry built by `build` through its sink; `closed` receives Close's answer.
template <class Build>
rtl::TRefPtr<TPathGeometry> Path(Build build, HRESULT* closed = nullptr) {
  rtl::TRefPtr<TPathGeometry> path;
  Factory()->CreatePathGeometry(path);
  rtl::TRefPtr<TGeometrySink> sink;
  EXPECT_EQ(path->Open(sink), S_OK);
  build(*sink);
  const HRESULT result = sink->Close();
  // Without `closed` a failed Close fails the test here, so callers that expect an error have to
  // pass a pointer and check the result themselves.
  if (closed)
    *closed = result;
  else
    EXPECT_EQ(result, S_OK);
  return path;
}

// Each case first draws one valid figure and then misuses the sink. The error must appear only as
// Close's answer, and the valid figure must survive it. Figures is the number of figures kept: an
// ignored second BeginFigure still leaves the figure that was already begun, giving 2, while a
// figure that was never ended is dropped, giving 1.
TEST(D2DGeometry, SinkMisuseDoesNothingAndCloseAnswersWrongState) {
  struct TCase {
    const char* Name;
    void (*Misuse)(TGeometrySink&);
    size_t Figures;
  };
  const TCase cases[] = {
      {"line outside a figure",
       [](TGeometrySink& s) {
         s.AddLine({5, 5});
       },
       1},
      {"figure inside a figure",
       [](TGeometrySink& s) {
         s.BeginFigure({0, 0}, D2D1_FIGURE_BEGIN::FILLED);
         s.BeginFigure({1, 1}, D2D1_FIGURE_BEGIN::FILLED);  // ignored: the figure goes on from (0, 0)
         s.AddLine({2, 2});
         s.EndFigure(D2D1_FIGURE_END::CLOSED);
       },
       2},
      {"figure left open",
       [](TGeometrySink& s) {
         s.BeginFigure({0, 0}, D2D1_FIGURE_BEGIN::FILLED);
       },
       1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    HRESULT closed = S_OK;
    auto path = Path(
        [&c](TGeometrySink& s) {
          s.BeginFigure({0, 0}, D2D1_FIGURE_BEGIN::FILLED);
          s.AddLine({10, 0});
          s.AddLine({10, 10});
          s.EndFigure(D2D1_FIGURE_END::CLOSED);
          c.Misuse(s);
        },
        &closed);
    EXPECT_EQ(closed, D2DERR_WRONG_STATE);
    ASSERT_EQ(path->Figures().size(), c.Figures);
    // A stray AddLine after EndFigure would show up here as a third segment.
    EXPECT_EQ(path->Figures()[0].Segments.size(), 2u);
    // Had the nested BeginFigure been obeyed, the last figure would start at (1, 1).
    EXPECT_EQ(path->Figures().back().Start, (TD2D_POINT_2F{0, 0}));
  }
  // After Close the sink takes nothing and a second Close fails.
  rtl::TRefPtr<TPathGeometry> path;
  Factory()->CreatePathGeometry(path);
  rtl::TRefPtr<TGeometrySink> sink;
  path->Open(sink);
  // A path without any figure closes successfully, so the failure of the second Close below comes
  // from the sink being closed already and not from the path being empty.
  EXPECT_EQ(sink->Close(), S_OK);
  sink->BeginFigure({0, 0}, D2D1_FIGURE_BEGIN::FILLED);
  EXPECT_EQ(sink->Close(), D2DERR_WRONG_STATE);
  EXPECT_TRUE(path->Figures().empty());
  // A geometry can be opened once only; closing its sink doesn't make it writable again.
  EXPECT_EQ(path->Open(sink), D2DERR_WRONG_STATE);
}

// The figure itself is complete and only Close is left out. Filling returns nothing, so the error
// is kept by the context until EndDraw, whereas GetBounds answers it directly.
TEST(D2DGeometry, AGeometryWithAnOpenSinkDrawsNothingAndRecordsWrongState) {
  rtl::TRefPtr<TPathGeometry> path;
  Factory()->CreatePathGeometry(path);
  rtl::TRefPtr<TGeometrySink> sink;
  path->Open(sink);
  sink->BeginFigure({0, 0}, D2D1_FIGURE_BEGIN::FILLED);
  sink->AddLine({4, 0});
  sink->AddLine({4, 4});
  sink->EndFigure(D2D1_FIGURE_END::CLOSED);
  TCanvas canvas(4, 4);
  auto brush = canvas.Brush(kRed);
  canvas.Context->BeginDraw();
  canvas.Context->FillGeometry(*path, *brush);
  EXPECT_EQ(canvas.Context->EndDraw(), D2DERR_WRONG_STATE);
  // The centre (3.5, 1.5) lies inside the triangle, so this pixel would be red if the fill had
  // been carried out.
  EXPECT_EQ(canvas.Pixels().Pixel(3, 1), 0u);
  TD2D_RECT_F bounds;
  EXPECT_EQ(path->GetBounds(nullptr, bounds), D2DERR_WRONG_STATE);
}

TEST(D2DGeometry, BoundsAreTightAndTransformed) {
  auto arc = Path([](TGeometrySink& s) {
    s.BeginFigure({0, 10}, D2D1_FIGURE_BEGIN::FILLED);
    s.AddArc(
        {{20, 10}, {10, 10}, 0, D2D1_SWEEP_DIRECTION::CLOCKWISE, D2D1_ARC_SIZE::SMALL});  // the upper half
    s.EndFigure(D2D1_FIGURE_END::CLOSED);
  });
  rtl::TRefPtr<TRoundedRectangleGeometry> rounded;
  Factory()->CreateRoundedRectangleGeometry({{2, 3, 12, 9}, 2, 2}, rounded);
  // The product applies its left factor first: scale, then move. The arc's box (0, 0, 20, 10) thus
  // becomes (0*2+1, 0*3+1, 20*2+1, 10*3+1) = (1, 1, 41, 31).
  const TD2D_MATRIX_3X2_F scaled = Matrix3X2F_Multiply(Matrix3x2F_Scale(2, 3), Matrix3x2F_Translation(1, 1));
  struct TCase {
    const TGeometry* Geometry;
    const TD2D_MATRIX_3X2_F* Transform;
    TD2D_RECT_F Expected;
  };
  const TCase cases[] = {
      {arc.Get(), nullptr, {0, 0, 20, 10}},
      {arc.Get(), &scaled, {1, 1, 41, 31}},
      {rounded.Get(), nullptr, {2, 3, 12, 9}},
  };
  for (const TCase& c : cases) {
    TD2D_RECT_F bounds;
    ASSERT_EQ(c.Geometry->GetBounds(c.Transform, bounds), S_OK);
    // Curves are approximated, so the edges may be off by a quarter of a unit. A box around the
    // whole circle would have its bottom at 20 instead of 10 and still fail.
    EXPECT_NEAR(bounds.left, c.Expected.left, 0.25);
    EXPECT_NEAR(bounds.top, c.Expected.top, 0.25);
    EXPECT_NEAR(bounds.right, c.Expected.right, 0.25);
    EXPECT_NEAR(bounds.bottom, c.Expected.bottom, 0.25);
  }
}

TEST(D2DGeometry, FillContainsPointHonoursFillModeTransformAndTolerance) {
  // Two nested squares drawn the same way round: a hole under alternate, filled under winding.
  auto squares = [](D2D1_FILL_MODE mode) {
    return Path([mode](TGeometrySink& s) {
      s.SetFillMode(mode);
      for (float r : {10.0f, 5.0f}) {
        s.BeginFigure({-r, -r}, D2D1_FIGURE_BEGIN::FILLED);
        s.AddLine({r, -r});
        s.AddLine({r, r});
        s.AddLine({-r, r});
        s.EndFigure(D2D1_FIGURE_END::CLOSED);
      }
    });
  };
  auto alternate = squares(D2D1_FILL_MODE::ALTERNATE);
  auto winding = squares(D2D1_FILL_MODE::WINDING);
  const TD2D_MATRIX_3X2_F moved = Matrix3x2F_Translation(100, 0);
  struct TCase {
    const TGeometry* Geometry;
    TD2D_POINT_2F Point;
    const TD2D_MATRIX_3X2_F* Transform;
    float Tolerance;
    bool Inside;
  };
  const TCase cases[] = {
      {alternate.Get(), {0, 0}, nullptr, 0, false},        {winding.Get(), {0, 0}, nullptr, 0, true},
      {alternate.Get(), {7, 0}, nullptr, 0, true},         {alternate.Get(), {10.2f, 0}, nullptr, 0, false},
      {alternate.Get(), {10.2f, 0}, nullptr, 0.25f, true}, {alternate.Get(), {107, 0}, &moved, 0, true},
      {alternate.Get(), {7, 0}, &moved, 0, false},
  };
  for (const TCase& c : cases) {
    // Starts as the wrong answer, so a call that returns S_OK without writing its result is
    // caught.
    bool inside = !c.Inside;
    ASSERT_EQ(c.Geometry->FillContainsPoint(c.Point, c.Transform, c.Tolerance, inside), S_OK);
    EXPECT_EQ(inside, c.Inside) << c.Point.x << "," << c.Point.y << " tolerance " << c.Tolerance;
  }
}

// Records what a geometry streams into it.
class TRecordingSink : public rtl::TInterfacedObject, public TGeometrySink {
 public:
  void SetFillMode(D2D1_FILL_MODE mode) override { Log += mode == D2D1_FILL_MODE::WINDING ? "W " : "A "; }
  void BeginFigure(TD2D_POINT_2F p, D2D1_FIGURE_BEGIN) override { Log += "M" + Point(p); }
  void AddLine(TD2D_POINT_2F p) override { Log += "L" + Point(p); }
  // Only the end point is logged. The control points are approximations whose digits would make
  // the expected text fragile.
  void AddBezier(const D2D1_BEZIER_SEGMENT& b) override { Log += "C" + Point(b.point3); }
  void AddArc(const D2D1_ARC_SEGMENT&) override { Log += "arc "; }
  void EndFigure(D2D1_FIGURE_END end) override { Log += end == D2D1_FIGURE_END::CLOSED ? "Z " : "E "; }
  HRESULT Close() override {
    Log += "close";
    return S_OK;
  }
  static std::string Point(TD2D_POINT_2F p) {
    char text[32];
    std::snprintf(text, sizeof text, "%g,%g ", p.x, p.y);
    return text;
  }
  std::string Log;
};

// The half turn from (4, 0) to (4, 4) around (4, 2) comes out as two quarter curves, through (6,
// 2), which the matrix doubles to (12, 4), and on to (8, 8). The arc that ends at its start leaves
// no trace in the log, and the one with a zero radius becomes L0,8. Stream also closes the
// receiving sink, hence the final "close".
TEST(D2DGeometry, StreamReplaysFiguresThroughTheMatrixWithArcsAsCurves) {
  auto path = Path([](TGeometrySink& s) {
    s.SetFillMode(D2D1_FILL_MODE::WINDING);
    s.BeginFigure({0, 0}, D2D1_FIGURE_BEGIN::FILLED);
    s.AddLine({4, 0});
    s.AddArc({{4, 4}, {2, 2}, 0, D2D1_SWEEP_DIRECTION::CLOCKWISE, D2D1_ARC_SIZE::SMALL});  // a half turn
    s.AddArc(
        {{4, 4}, {2, 2}, 0, D2D1_SWEEP_DIRECTION::CLOCKWISE, D2D1_ARC_SIZE::SMALL});  // ends where it starts
    s.AddArc(
        {{0, 4}, {0, 3}, 0, D2D1_SWEEP_DIRECTION::CLOCKWISE, D2D1_ARC_SIZE::SMALL});  // no radius: a line
    s.EndFigure(D2D1_FIGURE_END::CLOSED);
  });
  rtl::TRefPtr<TRecordingSink> sink(new TRecordingSink);
  const TD2D_MATRIX_3X2_F doubled = Matrix3x2F_Scale(2, 2);
  ASSERT_EQ(path->Stream(*sink, &doubled), S_OK);
  EXPECT_EQ(sink->Log, "W M0,0 L8,0 C12,4 C8,8 L0,8 Z close");
}

// Single SVG arcs, drawn by rsvg-convert and by FillGeometry, agree to within a pixel of the edge.
TEST(D2DGeometry, ArcsMatchTheSvgRendering) {
  if (std::system("command -v rsvg-convert >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "rsvg-convert not installed";
  struct TCase {
    float Rx, Ry, Rotation;
    bool Large, Clockwise;
    float EndX, EndY;
  };
  // The chord from (15, 20) to (50, 30) is about 36.4 long, so radii of 5 can't span it and have
  // to grow in proportion to about 18.2. The 20 by 12 ellipse only just reaches.
  const TCase cases[] = {
      {20, 12, 0, false, true, 50, 30},  {20, 12, 0, true, true, 50, 30}, {20, 12, 0, false, false, 50, 30},
      {25, 10, 30, true, false, 45, 40}, {5, 5, 0, false, true, 50, 30},  // radii enlarged
  };
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vexo_d2d_arcs";
  std::filesystem::create_directories(folder);
  int index = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(index);
    const std::string svgFile = (folder / ("arc" + std::to_string(index) + ".svg")).string();
    // The increment belongs to the second name, so both files of a case carry the same number.
    const std::string pngFile = (folder / ("arc" + std::to_string(index++) + ".png")).string();
    {
      // The enclosing block destroys the stream, which flushes and closes the file before
      // rsvg-convert reads it.
      std::ofstream svg(svgFile);
      svg << "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'><path fill='#000' d='M 15 20 A "
          << c.Rx << " " << c.Ry << " " << c.Rotation << " " << (c.Large ? 1 : 0) << " "
          << (c.Clockwise ? 1 : 0) << " " << c.EndX << " " << c.EndY << " Z'/></svg>";
    }
    ASSERT_EQ(std::system(("rsvg-convert -o " + pngFile + " " + svgFile).c_str()), 0);
    std::ifstream in(pngFile, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::unique_ptr<gfx::TBitmap32> reference =
        gfx::DecodePngBitmap({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    ASSERT_TRUE(reference);

    auto path = Path([&c](TGeometrySink& s) {
      s.BeginFigure({15, 20}, D2D1_FIGURE_BEGIN::FILLED);
      s.AddArc({{c.EndX, c.EndY},
                {c.Rx, c.Ry},
                c.Rotation,
                c.Clockwise ? D2D1_SWEEP_DIRECTION::CLOCKWISE : D2D1_SWEEP_DIRECTION::COUNTER_CLOCKWISE,
                c.Large ? D2D1_ARC_SIZE::LARGE : D2D1_ARC_SIZE::SMALL});
      s.EndFigure(D2D1_FIGURE_END::CLOSED);
    });
    TCanvas canvas(64, 64);
    auto brush = canvas.Brush({0, 0, 0, 1});
    canvas.Context->BeginDraw();
    canvas.Context->FillGeometry(*path, *brush);
    ASSERT_EQ(canvas.Context->EndDraw(), S_OK);
    // A pixel that is clearly in (or out) on one side is at least partly so on the other within
    // one pixel.
    int32_t far = 0, covered = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        // Only alpha is compared, since both drawings are black and alpha holds the coverage.
        const int ours = canvas.Pixels().Pixel(x, y) >> 24;
        covered += ours > 128;
        // Differences below 128 pass at once. With 255 against 100 the gap is 155, and the pixel
        // then needs a neighbour in the reference that is close enough.
        if (std::abs(ours - int(reference->Pixel(x, y) >> 24)) < 128) continue;
        bool near = false;
        for (int dy = -1; dy <= 1 && !near; ++dy)
          for (int dx = -1; dx <= 1 && !near; ++dx) {
            // Clamping keeps the search inside the 64 by 64 image; at the border it looks at an
            // edge pixel again.
            const int nx = std::clamp(x + dx, 0, 63), ny = std::clamp(y + dy, 0, 63);
            near = std::abs(ours - int(reference->Pixel(nx, ny) >> 24)) < 128;
          }
        far += !near;
      }
    // Two empty images would agree perfectly, so a minimum of covered pixels proves that something
    // was drawn.
    EXPECT_GT(covered, 20);
    EXPECT_EQ(far, 0);
  }
}

}  // namespace
}  // namespace vexo::d2d
