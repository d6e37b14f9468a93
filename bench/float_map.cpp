// The float map while lines are laid out beside floats, against the reference that keeps one offset
// per pixel row and scans (the peer: litehtml keeps its floats inside its element layout and cannot
// be driven alone); and the searches along a deep chain of styled nodes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "../tests/support/float_map_reference.h"
#include "bench_styled_node.h"
#include "vexo/style/node/float_map.h"

namespace {

using vexo::bench::TBenchStyledNode;

constexpr int32_t kColumnWidth = 600;
constexpr int32_t kLineHeight = 20;
constexpr int32_t kBandHeight = 30;

// The library's map, owned by a root node as wide as the column.
struct MapModel {
  TBenchStyledNode Root;
  vexo::TBlockFloats& Map = Root.GetFloatMap();

  MapModel() {
    Root.Container = &Root;
    Root.InnerWidth = kColumnWidth;
    Map.Clear();
  }
  vexo::TBlockSide& Left() { return Map.LeftSide; }
  vexo::TBlockSide& Right() { return Map.RightSide; }
  int32_t Y(int32_t AWidth, int32_t StartY, int32_t Height, int32_t& L, int32_t& R) {
    return Map.Y(AWidth, StartY, Height, L, R, false, false);
  }
  int32_t MaxWidth(int32_t StartY, int32_t Height, int32_t& L, int32_t& R) {
    return Map.MaxWidth(StartY, Height, L, R);
  }
};

struct ReferenceModel {
  vexo::tests::TReferenceFloats Map;

  ReferenceModel() { Map.BlockWidth = kColumnWidth; }
  vexo::tests::TReferenceSide& Left() { return Map.LeftSide; }
  vexo::tests::TReferenceSide& Right() { return Map.RightSide; }
  int32_t Y(int32_t AWidth, int32_t StartY, int32_t Height, int32_t& L, int32_t& R) {
    return Map.Y(AWidth, StartY, Height, L, R, false, false);
  }
  int32_t MaxWidth(int32_t StartY, int32_t Height, int32_t& L, int32_t& R) {
    return Map.MaxWidth(StartY, Height, L, R);
  }
};

// A text column beside Bands floats on each side, stacked, of varying widths; each line asks where
// a 150 px word fits and how wide the line may be.
template <class Model>
void BM_TextColumn(benchmark::State& state) {
  const auto bands = static_cast<int32_t>(state.range(0));
  Model model;
  for (int32_t i = 0; i < bands; ++i) {
    model.Left().AddBlock(i * kBandHeight, (i + 1) * kBandHeight, 50 + (i * 37) % 200);
    model.Right().AddBlock(i * kBandHeight + 10, (i + 1) * kBandHeight + 10, 40 + (i * 53) % 220);
  }
  const int32_t lines = bands * kBandHeight / kLineHeight;
  for (auto _ : state) {
    int32_t left, right;
    for (int32_t line = 0; line < lines; ++line) {
      const int32_t y = line * kLineHeight;
      benchmark::DoNotOptimize(model.Y(150, y, kLineHeight, left, right));
      benchmark::DoNotOptimize(model.MaxWidth(y, kLineHeight, left, right));
    }
  }
  state.SetItemsProcessed(state.iterations() * lines);
}

// A box too wide to pass between two floats of the given height: it goes below them.
template <class Model>
void BM_TooWideBesideTallFloats(benchmark::State& state) {
  const auto height = static_cast<int32_t>(state.range(0));
  Model model;
  model.Left().AddBlock(0, height, 250);
  model.Right().AddBlock(0, height, 250);
  for (auto _ : state) {
    int32_t left, right;
    benchmark::DoNotOptimize(model.Y(200, 0, kLineHeight, left, right));
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_TextColumn<MapModel>)->Name("TextColumn/FloatMap")->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_TextColumn<ReferenceModel>)->Name("TextColumn/RowReference")->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_TooWideBesideTallFloats<MapModel>)->Name("TooWide/FloatMap")->Arg(500)->Arg(5000)->Arg(50000);
BENCHMARK(BM_TooWideBesideTallFloats<ReferenceModel>)
    ->Name("TooWide/RowReference")
    ->Arg(500)
    ->Arg(5000)
    ->Arg(50000);

// A root that is fixed and transformed, and a chain of Depth nodes below it without styles of their
// own, each contained by its parent: both searches walk the whole chain from the leaf.
struct DeepChain {
  TBenchStyledNode Root;
  TBenchStyledNode* Leaf = &Root;

  explicit DeepChain(int32_t Depth) {
    Root.Container = &Root;
    Root.CreateStyle();
    Root.BaseStyle()->fPosition = vexo::epFixed;
    Root.BaseStyle()->CreateTransform().Items.emplace_back();
    for (int32_t i = 0; i < Depth; ++i) {
      auto* child = static_cast<TBenchStyledNode*>(Leaf->AddChild(&TBenchStyledNode::StaticClass()));
      child->Container = Leaf;
      Leaf = child;
    }
  }
};

void BM_IsTransformedFromLeaf(benchmark::State& state) {
  DeepChain chain(static_cast<int32_t>(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(chain.Leaf->IsTransformed());
}

void BM_IsRunningFromLeaf(benchmark::State& state) {
  DeepChain chain(static_cast<int32_t>(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(chain.Leaf->IsRunning());
}

BENCHMARK(BM_IsTransformedFromLeaf)->Arg(1000);
BENCHMARK(BM_IsRunningFromLeaf)->Arg(1000);

}  // namespace
