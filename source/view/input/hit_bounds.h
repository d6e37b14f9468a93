// Where the hits below each block of a flow can fall: for every block that a search for the block
// at a point may stop at or enter, the rectangle that holds whatever it can hit, and runs of
// neighbouring blocks under one rectangle, so that the search for one point passes every run that
// misses it; for every element, the rectangle that holds whatever a walk of the tree below it can
// hit, with runs of a long list of children under one rectangle likewise; and for every painting
// layer, the rectangle that holds its elements' hits, the layers kept in order from the top and
// filed by the horizontal bands they meet, so that a query looks at the layers near its point only.
// Made on first use, for the geometry of the moment: the document drops it when the layout, a
// style, the tree or a paint may have moved a box.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "vexo/rtl/types.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/forward.h"
#include "vexo/view/layout/forward.h"

namespace vexo {

// Whether a search for the block at a point enters B: a box of its own, neither a line element
// (where the search stops), an inline start or end marker, nor text.
bool EntersPointSearch(const THtLineBlock& B);

class THitBounds {
 public:
  // A block of a flow and the rectangle that holds its hits.
  struct TReach {
    THtLineBlock* Block;
    rtl::TRectF Bounds;
  };

  // Calls Visit with each block of Owner's flow whose hits may lie at P (in the coordinates of
  // Owner's children), in chain order, while it answers true; blocks that can hit nothing are
  // passed over. False when Visit stopped the walk.
  template <class Visit>
  bool ForBlocksAt(const TElement& Owner, const rtl::TPointF& P, Visit&& visit) {
    const TFlowReach& flow = FlowReach(Owner);
    for (size_t run = 0; run < flow.Runs.size(); ++run) {
      if (!Holds(flow.Runs[run], P)) continue;
      for (const TReach& reach : RunBlocks(flow, run))
        if (Holds(reach.Bounds, P) && !visit(*reach.Block)) return false;
    }
    return true;
  }

  // Whether a walk of the elements under a point that enters E may find E or an element below it
  // at P, given in the coordinates E is hit in. Made for the whole tree on first use; an element
  // whose boxes may move without a layout, or that hits by rules of its own, may be hit anywhere.
  bool SubtreeMayHold(TElement& E, const rtl::TPointF& P);

  // Calls Visit with each child of E, from the last, whose subtree may hold a hit at P (given in
  // the coordinates E's children are hit in); a long list of children passes in runs, and the runs
  // whose children all miss P are passed over whole.
  template <class Visit>
  void ForChildrenAtFromLast(TElement& E, const rtl::TPointF& P, Visit&& visit) {
    const std::vector<rtl::TRectF>* runs = ChildRuns(E);
    for (int32_t i = E.Count() - 1; i >= 0; --i) {
      const auto run = static_cast<size_t>(i) / kRunLength;
      if (runs && !Holds((*runs)[run], P)) {
        i = static_cast<int32_t>(run * kRunLength);
        continue;
      }
      TElement& child = *E.E_(i);
      if (SubtreeMayHold(child, P)) visit(child);
    }
  }

  // Calls Visit with each layer of Root's tree, from the top down, a walk of which from Root may
  // find an element of that layer at P (given in the coordinates Root is hit in), while it answers
  // true. The layers are sorted and their reaches made for the whole tree on first use; a query
  // looks only at the layers whose reach meets the band of P's height, and at those too tall for
  // bands.
  template <class Visit>
  void ForLayersAt(TElement& Root, const rtl::TPointF& P, Visit&& visit) {
    const TLayerBands& layers = LayerBands(Root);
    const std::span<const uint32_t> band = layers.BandAt(P.Y), tall = layers.Tall;
    for (size_t b = 0, t = 0; b < band.size() || t < tall.size();) {
      const bool fromBand = t == tall.size() || (b < band.size() && band[b] < tall[t]);
      const auto& [layer, reach] = layers.FromTop[fromBand ? band[b++] : tall[t++]];
      if (Holds(reach, P) && !visit(layer)) return;
    }
  }

  // Closed on every side, so that it holds whatever a narrower test finds.
  static bool Holds(const rtl::TRectF& R, const rtl::TPointF& P) {
    return R.Left <= P.X && P.X <= R.Right && R.Top <= P.Y && P.Y <= R.Bottom;
  }

 private:
  struct TFlowReach {
    std::vector<TReach> Blocks;
    // The bounds of each run of kRunLength blocks, and of them all.
    std::vector<rtl::TRectF> Runs;
    rtl::TRectF Whole;
  };

  // The layers with their reaches from the top down, each listed by its place there in every
  // horizontal band its reach meets, or among the tall ones when it meets too many.
  struct TLayerBands {
    std::vector<std::pair<int32_t, rtl::TRectF>> FromTop;
    float Top = 0;
    float BandHeight = 0;
    // Band i lists Banded[BandStarts[i]] up to Banded[BandStarts[i + 1]], in rising order.
    std::vector<uint32_t> BandStarts;
    std::vector<uint32_t> Banded;
    std::vector<uint32_t> Tall;
    void Fill();
    std::span<const uint32_t> BandAt(float Y) const;
    size_t BandOf(float Y) const;
  };

  // Blocks or children under one rectangle: long lists pass in runs, short ones cost one more test.
  static constexpr size_t kRunLength = 32;

  const TFlowReach& FlowReach(const TElement& Owner);
  void MakeTreeReaches(TElement& From);
  // The reaches of E's runs of children, while E has as many children as when they were made;
  // null for an element with one run or fewer.
  const std::vector<rtl::TRectF>* ChildRuns(TElement& E);
  rtl::TRectF SubtreeReach(TElement& E);
  rtl::TRectF TreeReach(TElement& E);
  static std::span<const TReach> RunBlocks(const TFlowReach& Flow, size_t Run);
  const TLayerBands& LayerBands(TElement& Root);
  // Adds E's own reach to its layer's and goes on below it. Points reach E unchanged from the root
  // when Unmapped; elsewhere E, and everything below it, may be hit anywhere.
  void FileLayerReach(TElement& E, bool Unmapped);

  std::unordered_map<const TElement*, TFlowReach> fFlows;
  // Where each element's own hit test and those of the elements below it in the tree can succeed.
  std::unordered_map<const TElement*, rtl::TRectF> fTrees;
  // Those of each run of kRunLength children, of the elements with more than one run.
  std::unordered_map<const TElement*, std::vector<rtl::TRectF>> fChildRuns;
  bool fTreesMade = false;
  // Where the own hit tests of each layer's elements can succeed, in the root's coordinates.
  std::unordered_map<int32_t, rtl::TRectF> fLayers;
  TLayerBands fLayerBands;
  bool fLayersMade = false;
};

}  // namespace vexo
