#include "view/input/hit_bounds.h"

#include <algorithm>
#include <cmath>

#include "vexo/core/base/geometry.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_depth.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "view/element/hit_reach.h"
#include "view/layout/layout_elements.h"

namespace vexo {
namespace {

// About this many layers a band when they stand apart; a layer reaching over more bands than
// kMostBandsPerLayer is tall, so that the bands hold at most that many entries a layer.
constexpr size_t kLayersPerBand = 4;
constexpr size_t kMostBands = size_t{1} << 16;
constexpr size_t kMostBandsPerLayer = 8;

void Extend(rtl::TRectF& R, const rtl::TRectF& By) {
  R = {std::min(R.Left, By.Left), std::min(R.Top, By.Top), std::max(R.Right, By.Right),
       std::max(R.Bottom, By.Bottom)};
}

// Whether E, and so its subtree, may stand elsewhere before the next layout or paint: it scrolls
// its content, follows the view's scrolling or a drag.
bool MovesOnItsOwn(TElement& E) {
  if (E.HasOverflowData() || E.Flags.Contains(efDrag)) return true;
  if (E.IsText()) return false;
  const TElementPosition position = StyleOf(E).Position();
  return position == epFixed || position == epRunning;
}

// Whether points reach E's children as they are: no transform maps them (an affine map that
// keeps three points apart from a line keeps all).
bool PassesPointsAsTheyAre(TElement& E) {
  if (StyleOf(E).Transform) return false;
  for (const rtl::TPointF probe : {rtl::TPointF{0, 0}, rtl::TPointF{1, 0}, rtl::TPointF{0, 1}}) {
    rtl::TPointF mapped = probe;
    E.TranslatePointtoChildren(mapped);
    if (mapped.X != probe.X || mapped.Y != probe.Y) return false;
  }
  return true;
}

// Whether the boxes of Owner's flow stay where they are while the geometry stands.
bool HoldsStill(TElement& Owner) {
  for (TElement* E = &Owner; E; E = E->Parent())
    if (MovesOnItsOwn(*E)) return false;
  return true;
}

}  // namespace

bool EntersPointSearch(const THtLineBlock& B) {
  return !B.IsLineElement() && !B.Flags.Contains(trfInlineStart) && !B.Flags.Contains(trfInlineEnd) &&
         !B.Flags.Contains(trfText);
}

const THitBounds::TFlowReach& THitBounds::FlowReach(const TElement& Owner) {
  if (const auto known = fFlows.find(&Owner); known != fFlows.end()) return known->second;
  TElement& owner = const_cast<TElement&>(Owner);
  const bool still = HoldsStill(owner);
  TFlowReach flow;
  for (THtLineBlock* B = Owner.SelfFlow ? Owner.SelfFlow->FirstBlock : nullptr; B; B = B->NextBlock()) {
    if (B->IsLineElement())
      flow.Blocks.push_back({B, still && !MovesOnItsOwn(*B->E) ? B->RealRect() : kReachEverywhere});
    else if (EntersPointSearch(*B))
      flow.Blocks.push_back({B, still ? SubtreeReach(*B->E) : kReachEverywhere});
  }
  flow.Whole = kReachNowhere;
  for (size_t first = 0; first < flow.Blocks.size(); first += kRunLength) {
    rtl::TRectF run = kReachNowhere;
    for (const TReach& reach : RunBlocks(flow, first / kRunLength))
      Extend(run, reach.Bounds);
    flow.Runs.push_back(run);
    Extend(flow.Whole, run);
  }
  return fFlows.emplace(&Owner, std::move(flow)).first->second;
}

// The own box of E, given in its children's coordinates where it has no transform, and all its
// flow reaches.
rtl::TRectF THitBounds::SubtreeReach(TElement& E) {
  const TLayoutDepthGuard depth;
  if (depth.Exceeded() || MovesOnItsOwn(E) || !PassesPointsAsTheyAre(E)) return kReachEverywhere;
  rtl::TRectF reach = E.OuterRect;
  ROffset(reach, E.GetSurfaceLeft(), E.GetSurfaceTop());
  Extend(reach, FlowReach(E).Whole);
  return reach;
}

void THitBounds::MakeTreeReaches(TElement& From) {
  if (fTreesMade) return;
  fTreesMade = true;
  TElement* root = &From;
  while (root->Parent())
    root = root->Parent();
  TreeReach(*root);
}

bool THitBounds::SubtreeMayHold(TElement& E, const rtl::TPointF& P) {
  MakeTreeReaches(E);
  const auto found = fTrees.find(&E);
  return found == fTrees.end() || Holds(found->second, P);
}

const std::vector<rtl::TRectF>* THitBounds::ChildRuns(TElement& E) {
  MakeTreeReaches(E);
  const auto found = fChildRuns.find(&E);
  if (found == fChildRuns.end() ||
      found->second.size() != (static_cast<size_t>(E.Count()) + kRunLength - 1) / kRunLength)
    return nullptr;
  return &found->second;
}

// E's own reach and, where E passes points to its children as they are, theirs. Below an element
// that may move on its own nothing is kept, so that all of it may be hit anywhere.
rtl::TRectF THitBounds::TreeReach(TElement& E) {
  const TLayoutDepthGuard depth;
  if (depth.Exceeded() || MovesOnItsOwn(E)) return kReachEverywhere;
  rtl::TRectF reach = E.OwnHitReach();
  const bool passes = PassesPointsAsTheyAre(E);
  // A child's reach is given in the coordinates it is hit in, so the runs hold the children's as
  // they are.
  std::vector<rtl::TRectF> runs;
  if (static_cast<size_t>(E.Count()) > kRunLength)
    runs.assign((E.Count() + kRunLength - 1) / kRunLength, kReachNowhere);
  for (int32_t i = 0; i < E.Count(); ++i) {
    const rtl::TRectF child = TreeReach(*E.E_(i));
    if (!runs.empty()) Extend(runs[static_cast<size_t>(i) / kRunLength], child);
    Extend(reach, passes ? child : kReachEverywhere);
  }
  fTrees.emplace(&E, reach);
  if (!runs.empty()) fChildRuns.emplace(&E, std::move(runs));
  return reach;
}

const THitBounds::TLayerBands& THitBounds::LayerBands(TElement& Root) {
  if (!fLayersMade) {
    fLayersMade = true;
    FileLayerReach(Root, true);
    // The walks visit the document's layers only: a layer it does not list holds no hit.
    const std::vector<int32_t> order = Root.Document->LayersInPaintOrder();
    for (auto layer = order.rbegin(); layer != order.rend(); ++layer)
      if (const auto reach = fLayers.find(*layer); reach != fLayers.end())
        fLayerBands.FromTop.push_back(*reach);
    fLayerBands.Fill();
  }
  return fLayerBands;
}

void THitBounds::TLayerBands::Fill() {
  float top = kFarReach, bottom = -kFarReach;
  for (const auto& [layer, reach] : FromTop)
    if (std::isfinite(reach.Top) && std::isfinite(reach.Bottom) && reach.Top <= reach.Bottom) {
      top = std::min(top, reach.Top);
      bottom = std::max(bottom, reach.Bottom);
    }
  const size_t bands = std::clamp(FromTop.size() / kLayersPerBand, size_t{1}, kMostBands);
  Top = top;
  BandHeight = (bottom - top) / static_cast<float>(bands);
  const bool banding = std::isfinite(BandHeight) && BandHeight > 0;
  // Each layer's bands, counted first and then listed, so that every band is one run.
  std::vector<std::pair<size_t, size_t>> spans(FromTop.size());
  BandStarts.assign(banding ? bands + 1 : 1, 0);
  for (size_t i = 0; i < FromTop.size(); ++i) {
    const rtl::TRectF& reach = FromTop[i].second;
    // A reach that holds no point is in no band.
    if (!(reach.Top <= reach.Bottom)) continue;
    const bool bounded = banding && std::isfinite(reach.Top) && std::isfinite(reach.Bottom);
    const size_t first = bounded ? BandOf(reach.Top) : 0, last = bounded ? BandOf(reach.Bottom) : 0;
    if (!bounded || last - first >= kMostBandsPerLayer) {
      Tall.push_back(static_cast<uint32_t>(i));
      continue;
    }
    spans[i] = {first, last + 1};
    for (size_t band = first; band <= last; ++band)
      ++BandStarts[band + 1];
  }
  for (size_t band = 1; band < BandStarts.size(); ++band)
    BandStarts[band] += BandStarts[band - 1];
  Banded.resize(BandStarts.back());
  std::vector<uint32_t> filled(BandStarts.begin(), BandStarts.end() - 1);
  for (size_t i = 0; i < spans.size(); ++i)
    for (size_t band = spans[i].first; band < spans[i].second; ++band)
      Banded[filled[band]++] = static_cast<uint32_t>(i);
}

// Rounds down, as the bands' edges do, so that a reach holding Y is listed in Y's band.
size_t THitBounds::TLayerBands::BandOf(float Y) const {
  const float at = std::floor((Y - Top) / BandHeight);
  const size_t last = BandStarts.size() - 2;
  if (!(at > 0)) return 0;
  return at < static_cast<float>(last) ? static_cast<size_t>(at) : last;
}

std::span<const uint32_t> THitBounds::TLayerBands::BandAt(float Y) const {
  if (BandStarts.size() < 2) return {};
  const size_t band = BandOf(Y);
  return std::span<const uint32_t>(Banded).subspan(BandStarts[band], BandStarts[band + 1] - BandStarts[band]);
}

// Below the walks' depth limit nothing is hit.
void THitBounds::FileLayerReach(TElement& E, bool Unmapped) {
  const TLayoutDepthGuard depth;
  if (depth.Exceeded()) return;
  const bool still = Unmapped && !MovesOnItsOwn(E);
  rtl::TRectF& layer = fLayers.try_emplace(StyleOf(E).ZIndex, kReachNowhere).first->second;
  Extend(layer, still ? E.OwnHitReach() : kReachEverywhere);
  const bool passes = still && PassesPointsAsTheyAre(E);
  for (int32_t i = 0; i < E.Count(); ++i)
    FileLayerReach(*E.E_(i), passes);
}

std::span<const THitBounds::TReach> THitBounds::RunBlocks(const TFlowReach& Flow, size_t Run) {
  const size_t first = Run * kRunLength;
  return std::span<const TReach>(Flow.Blocks)
      .subspan(first, std::min(kRunLength, Flow.Blocks.size() - first));
}

}  // namespace vexo
