#include "view/document/stacking_layers.h"

#include <algorithm>
#include <compare>
#include <limits>
#include <numeric>
#include <span>

#include "vexo/core/base/id_list.h"

namespace vexo {
namespace {

// Nested layers take numbers far from those that z-index values give, and skip any that is taken.
constexpr int32_t kFirstNestedNumber = std::numeric_limits<int32_t>::min() / 2;

// Layers A and B, with their paths, in paint order. A missing step counts as zero, the context's
// own layer, so that the context's negative layers paint below it.
std::strong_ordering PaintOrder(std::span<const int32_t> PathA, int32_t A, std::span<const int32_t> PathB,
                                int32_t B) {
  for (size_t i = 0; i < std::max(PathA.size(), PathB.size()); ++i) {
    const int32_t stepA = i < PathA.size() ? PathA[i] : 0, stepB = i < PathB.size() ? PathB[i] : 0;
    if (stepA != stepB) return stepA <=> stepB;
  }
  return A <=> B;
}

}  // namespace

TStackingLayers::TStackingLayers() : fNextNumber(kFirstNestedNumber) {
  fNumbers.emplace(TPath{}, 0);
  fPaths.emplace(0, TPath{});
}

std::span<const int32_t> TStackingLayers::PathOf(const int32_t& Layer) const {
  if (const auto known = fPaths.find(Layer); known != fPaths.end()) return known->second;
  return {&Layer, 1};
}

int32_t TStackingLayers::FreeNumber() {
  while (fPaths.contains(fNextNumber))
    ++fNextNumber;
  return fNextNumber++;
}

int32_t TStackingLayers::Inside(int32_t Context, int32_t Local) {
  const std::span<const int32_t> context = PathOf(Context);
  TPath path(context.begin(), context.end());
  if (Local != 0) path.push_back(Local);
  if (const auto known = fNumbers.find(path); known != fNumbers.end()) return known->second;
  const int32_t number = path.size() == 1 && !fPaths.contains(path.front()) ? path.front() : FreeNumber();
  fNumbers.emplace(path, number);
  fPaths.emplace(number, std::move(path));
  return number;
}

bool TStackingLayers::Holds(int32_t Context, int32_t Layer) const {
  const std::span<const int32_t> context = PathOf(Context);
  const std::span<const int32_t> layer = PathOf(Layer);
  return layer.size() >= context.size() && std::equal(context.begin(), context.end(), layer.begin());
}

bool TStackingLayers::PaintsBefore(int32_t A, int32_t B) const {
  return PaintOrder(PathOf(A), A, PathOf(B), B) < 0;
}

const std::vector<int32_t>& TStackingLayers::InPaintOrder(const TIDList& InUse) {
  if (fPaintOrder.size() == static_cast<size_t>(InUse.Count())) return fPaintOrder;
  // Each path is looked up once; the sort compares them in place.
  std::vector<int32_t> layers(static_cast<size_t>(InUse.Count()));
  for (int32_t i = 0; i < InUse.Count(); ++i)
    layers[static_cast<size_t>(i)] = InUse.Get(i);
  std::vector<std::span<const int32_t>> paths;
  paths.reserve(layers.size());
  for (const int32_t& layer : layers)
    paths.push_back(PathOf(layer));
  std::vector<uint32_t> order(layers.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(),
            [&](uint32_t A, uint32_t B) { return PaintOrder(paths[A], layers[A], paths[B], layers[B]) < 0; });
  fPaintOrder.clear();
  for (const uint32_t at : order)
    fPaintOrder.push_back(layers[at]);
  return fPaintOrder;
}

}  // namespace vexo
