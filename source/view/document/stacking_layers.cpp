#include "view/document/stacking_layers.h"

#include <algorithm>
#include <limits>
#include <span>

namespace vexo {
namespace {

// Nested layers take numbers far from those that z-index values give, and skip any that is taken.
constexpr int32_t kFirstNestedNumber = std::numeric_limits<int32_t>::min() / 2;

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

// A missing step counts as zero, the context's own layer, so that the context's negative layers
// paint below it.
bool TStackingLayers::PaintsBefore(int32_t A, int32_t B) const {
  // Sorting compares layers often: the paths are read in place.
  const std::span<const int32_t> a = PathOf(A), b = PathOf(B);
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const int32_t stepA = i < a.size() ? a[i] : 0, stepB = i < b.size() ? b[i] : 0;
    if (stepA != stepB) return stepA < stepB;
  }
  return A < B;
}

}  // namespace vexo
