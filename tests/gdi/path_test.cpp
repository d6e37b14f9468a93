/*
 * Records figures in path brackets and checks the device points and types that GetPath returns,
 * then feeds them back through PolyDraw to show that the round trip loses nothing. Other tests
 * cover malformed input, calls made in the wrong bracket state, and a vector surface whose
 * playback is compared with a bitmap. A path lives in its context: BeginPath starts it, EndPath
 * finishes it, and StrokePath and GetPath then work on the finished path.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include "gdi_test_canvas.h"
#include "vexo/gdi/errors.h"
#include "vexo/gdi/path.h"
#include "vexo/gdi/shapes.h"

namespace vexo::gdi {
namespace {

using testkit::TCanvas;

// Leaves the finished path in the context as well as returning a copy, so a caller can still
// stroke it. CloseFigure flags the last line point and adds none.
TPathData RecordedFigures(TDC& dc) {
  BeginPath(dc);
  Ellipse(dc, 4, 6, 30, 22);
  dc.MoveToEx(2, 35);
  LineTo(dc, 20, 30);
  LineTo(dc, 36, 36);
  CloseFigure(dc);
  EndPath(dc);
  TPathData data;
  GetPath(dc, data);
  return data;
}

TEST(GdiPath, RecordsDevicePointsThroughTheTransform) {
  TCanvas canvas;
  canvas.Dc->SetGraphicsMode(TGraphicsMode::Advanced);
  canvas.Dc->SetWorldTransform({1.5f, 0, 0, 1.5f, 0.25f, 0});
  BeginPath(*canvas.Dc);
  canvas.Dc->MoveToEx(1, 1);
  LineTo(*canvas.Dc, 3, 5);
  EndPath(*canvas.Dc);
  TPathData data;
  ASSERT_EQ(GetPath(*canvas.Dc, data), 2);
  // (1.75, 1.5) and (4.75, 7.5): halves go to the even neighbour.
  EXPECT_EQ(data.Points, (std::vector<rtl::TPoint>{{2, 2}, {5, 8}}));
  EXPECT_EQ(data.Types, (std::vector<uint8_t>{PT_MOVETO, PT_LINETO}));
}

TEST(GdiPath, PolyDrawReplaysARecordedPathExactly) {
  TCanvas first;
  const TPathData recorded = RecordedFigures(*first.Dc);
  ASSERT_EQ(recorded.Points.size(), 16u);  // 1 + 4 x 3 for the ellipse, 3 for the closed line figure

  TCanvas second;
  BeginPath(*second.Dc);
  // Recorded points are in device units but are passed back as logical ones. That round trip is
  // exact because neither context has a transform.
  ASSERT_TRUE(PolyDraw(*second.Dc, recorded.Points, recorded.Types));
  EndPath(*second.Dc);
  TPathData replayed;
  GetPath(*second.Dc, replayed);
  EXPECT_EQ(replayed.Points, recorded.Points);
  EXPECT_EQ(replayed.Types, recorded.Types);

  // Drawn outside a bracket it strokes the pixels StrokePath strokes.
  TCanvas stroked, drawn;
  RecordedFigures(*stroked.Dc);
  ASSERT_TRUE(StrokePath(*stroked.Dc));
  ASSERT_TRUE(PolyDraw(*drawn.Dc, recorded.Points, recorded.Types));
  EXPECT_EQ(drawn.Painted(), stroked.Painted());
  // Keeps two blank canvases from passing as equal.
  EXPECT_FALSE(drawn.Painted().empty());
}

TEST(GdiPath, MalformedTypesFailAndDrawNothing) {
  const std::vector<rtl::TPoint> points = {{1, 1}, {5, 5}, {9, 1}};
  // In order: a Bezier curve with two points instead of three, an unknown type, a close flag on a
  // move, and fewer types than points.
  const std::vector<std::vector<uint8_t>> malformed = {
      {PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO},
      {PT_MOVETO, PT_LINETO, 9},
      {PT_MOVETO | PT_CLOSEFIGURE, PT_LINETO, PT_LINETO},
      {PT_MOVETO, PT_LINETO},
  };
  for (const auto& types : malformed) {
    TCanvas canvas;
    // Cleared first so that the code read below must come from this call.
    SetLastError(0);
    EXPECT_FALSE(PolyDraw(*canvas.Dc, points, types));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // The second case starts with a valid line, so the types must be checked before anything is
    // drawn.
    EXPECT_TRUE(canvas.Painted().empty());
  }
}

TEST(GdiPath, BracketErrors) {
  TCanvas canvas;
  TPathData data;
  SetLastError(0);
  EXPECT_FALSE(EndPath(*canvas.Dc));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // GetPath tells the states apart: -1 without a finished path, 0 for a finished but empty one.
  EXPECT_EQ(GetPath(*canvas.Dc, data), -1);
  EXPECT_FALSE(FillPath(*canvas.Dc));
  EXPECT_FALSE(PathToRegion(*canvas.Dc));
  BeginPath(*canvas.Dc);
  Rectangle(*canvas.Dc, 1, 1, 5, 5);
  // Drawing calls in a bracket record instead of drawing; a new bracket discards the path.
  EXPECT_TRUE(canvas.Painted().empty());
  // Begun again without EndPath, so the rectangle recorded above is dropped and the count below is
  // 0.
  BeginPath(*canvas.Dc);
  EndPath(*canvas.Dc);
  EXPECT_EQ(GetPath(*canvas.Dc, data), 0);
  AbortPath(*canvas.Dc);
  EXPECT_EQ(GetPath(*canvas.Dc, data), -1);
}

// On a vector surface the same calls give vector output that draws the bitmap's pixels.
TEST(GdiPath, VectorSurfaceDrawsWhatABitmapDraws) {
  cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  // With 0.5 as the last argument the drawing lands on the surface at half size, which the
  // playback below undoes with a scale of 2.
  auto vector = TDC::OnSurface(recording, 40, 40, 192, 0.5);
  EXPECT_FALSE(vector->HasPixels());
  EXPECT_EQ(vector->GetDeviceCaps(TDeviceCap::LogPixelsX), 192);
  TCanvas canvas;
  for (TDC* dc : {vector.get(), canvas.Dc.get()}) {
    dc->SelectPen(TPen(TPenStyle::Solid, 3, RGB(255, 0, 0)));
    dc->SelectBrush(TBrush::Solid(RGB(0, 0, 255)));
    Rectangle(*dc, 5, 5, 30, 20);
    dc->MoveToEx(2, 35);
    LineTo(*dc, 38, 30);
  }
  // Played back at twice its scale, the recording shows the bitmap's pixels.
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 40);
  cairo_t* cr = cairo_create(image);
  cairo_scale(cr, 2, 2);
  cairo_set_source_surface(cr, recording, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  // Cairo requires a flush before the image's memory is read directly.
  cairo_surface_flush(image);
  int differing = 0;
  for (int y = 0; y < 40; ++y) {
    // Rows are found through the stride, which may be larger than the width times four.
    const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(image) +
                                                        y * cairo_image_surface_get_stride(image));
    for (int x = 0; x < 40; ++x)
      differing += row[x] != canvas.Bitmap.Pixel(x, y);
  }
  // Allows 16 of the 1600 pixels, one in a hundred, to differ.
  EXPECT_LE(differing, 16) << canvas.Picture();
  cairo_surface_destroy(image);
  // The context goes before the test gives up its reference to the surface the context draws on.
  vector.reset();
  cairo_surface_destroy(recording);
}

}  // namespace
}  // namespace vexo::gdi
