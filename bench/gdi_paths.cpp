// The GDI back-end's paths against the GDI+ back-end's: 10,000 rounded-rectangle border paths and
// 10,000 five-segment paths with arcs, each built and filled on a 256 x 256 bitmap (the GDI path
// also keeps its floating-point record and is replayed into the target's bracket), and 100,000 hit
// tests on one SVG-like path (the GDI path's region against THtPathGP::Contains).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "vexo/gdi/dc.h"
#include "vexo/gdi/objects.h"
#include "vexo/gdi/path.h"
#include "vexo/gdiplus/graphics.h"
#include "vexo/gdiplus/solid_brush.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/view.h"

namespace {

using namespace vexo;

// Times path building, filling and hit testing on two back-ends through the shared THtPath
// interface. The shape functions take a THtPath, so both fill benchmarks make identical calls and
// differ in the path class, the fill call and, on the GDI side, the replay into the device
// context. Paths are created, filled and destroyed inside the timed loop, while bitmaps, contexts
// and brushes are set up before it. The hit tests parse their path once and time the queries
// alone.
constexpr int32_t kTargetSide = 256;
constexpr int kPaths = 10000;
constexpr int kHitTests = 100000;
constexpr char16_t kSvgLikePath[] =
    u"M128 30C160 -10 250 20 220 90C200 140 150 170 128 226C106 170 56 140 36 90C6 20 96 -10 128 30Z"
    u"M100 80L156 80L156 120L100 120Z";

template <class TPathClass>
std::unique_ptr<TPathClass> NewPath() {
  // Create gives the object through a base pointer, so the cast holds only if TPathClass's own
  // class object creates a TPathClass; the unique_ptr then owns it.
  return std::unique_ptr<TPathClass>(static_cast<TPathClass*>(TPathClass::StaticClass().Create(false)));
}

// The shape of path number i, on the target.
void AddRoundRectBorder(THtPath& Path, int i) {
  // The two periods differ, so positions repeat only after 1,800 paths, the least common multiple
  // of 200 and 180.
  const auto x = static_cast<float>(i % 200), y = static_cast<float>(i % 180);
  Path.AddRoundRect(x, y, 50, 40, 8, 6);
}

void AddFiveSegments(THtPath& Path, int i) {
  const auto x = static_cast<float>(i % 180), y = static_cast<float>(i % 160);
  Path.MoveTo(x, y);
  Path.LineTo(x + 40, y);
  // The arc's box runs from x + 30 to x + 50, so its top centre is x + 40, where the line before
  // it ends.
  Path.AddArc(x + 30, y, 20, 20, 270, 180, 1);
  Path.LineTo(x + 10, y + 20);
  Path.AddArc(x, y + 10, 30, 40, 90, 90, 1);
  Path.CloseFigure();
}

template <void (*AddShape)(THtPath&, int)>
void BuildAndFillGDI(benchmark::State& state) {
  gfx::TBitmap32 target(kTargetSide, kTargetSide);
  const std::unique_ptr<gdi::TDC> dc = gdi::TDC::Bitmap(target);
  dc->SelectBrush(gdi::TBrush::Solid(gdi::RGB(0, 0, 255)));
  dc->SetGraphicsMode(gdi::TGraphicsMode::Advanced);
  for (auto _ : state) {
    for (int i = 0; i < kPaths; ++i) {
      const std::unique_ptr<THtPathGDI> path = NewPath<THtPathGDI>();
      AddShape(*path, i);
      // FillPath is given no path or brush: it works from what the context holds, so the replay
      // and the brush selection must come first.
      path->ReplayInto(*dc, true);
      gdi::FillPath(*dc);
    }
    benchmark::DoNotOptimize(target.Pixel(0, 0));
  }
}

template <void (*AddShape)(THtPath&, int)>
void BuildAndFillGP(benchmark::State& state) {
  gfx::TBitmap32 target(kTargetSide, kTargetSide);
  gdip::TGraphics graphics(target);
  const gdip::TSolidBrush brush(0xFF0000FF);
  for (auto _ : state) {
    for (int i = 0; i < kPaths; ++i) {
      const std::unique_ptr<THtPathGP> path = NewPath<THtPathGP>();
      AddShape(*path, i);
      graphics.FillPath(brush, path->GPPath());
    }
    benchmark::DoNotOptimize(target.Pixel(0, 0));
  }
}

// The hit-test points: a grid over the target.
float HitX(int i) {
  return static_cast<float>(i % kTargetSide);
}
float HitY(int i) {
  // 65,536 tests cover the grid once; the outer remainder sends test 65,536 back to row 0, so
  // 100,000 tests stay within 0 to 255.
  return static_cast<float>((i / kTargetSide) % kTargetSide);
}

void PointInPathGDI(benchmark::State& state) {
  const std::unique_ptr<THtPathGDI> path = NewPath<THtPathGDI>();
  path->Parse(kSvgLikePath, &THtMatrixGDI::StaticClass());
  // Taken before the loop, so obtaining the region is not part of the timed queries.
  const gdi::TRegion& region = path->HitRegion();
  for (auto _ : state) {
    int inside = 0;
    for (int i = 0; i < kHitTests; ++i)
      inside += gdi::PtInRegion(region, static_cast<int32_t>(HitX(i)), static_cast<int32_t>(HitY(i)));
    benchmark::DoNotOptimize(inside);
  }
}

void PointInPathGP(benchmark::State& state) {
  const std::unique_ptr<THtPathGP> path = NewPath<THtPathGP>();
  path->Parse(kSvgLikePath, &THtMatrixGP::StaticClass());
  for (auto _ : state) {
    int inside = 0;
    for (int i = 0; i < kHitTests; ++i)
      inside += path->Contains(HitX(i), HitY(i));
    benchmark::DoNotOptimize(inside);
  }
}

}  // namespace

// The counts in the names are plain text: changing kPaths or kHitTests means changing them here
// too.
BENCHMARK(BuildAndFillGDI<AddRoundRectBorder>)
    ->Name("RoundRectPaths/ours/10000")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BuildAndFillGP<AddRoundRectBorder>)
    ->Name("RoundRectPaths/gdiplus/10000")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BuildAndFillGDI<AddFiveSegments>)
    ->Name("ArcPaths/ours/10000-five-segments")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BuildAndFillGP<AddFiveSegments>)
    ->Name("ArcPaths/gdiplus/10000-five-segments")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PointInPathGDI)->Name("PointInPath/ours/100000")->Unit(benchmark::kMillisecond);
BENCHMARK(PointInPathGP)->Name("PointInPath/gdiplus/100000")->Unit(benchmark::kMillisecond);
