// How a walk of one layer from the document's root arrives at an element below: the paint walk and
// the hit walks pass the elements above a layer's root without changing the canvas or the point
// where each of those elements leaves both as they are, and may then start at the root itself.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "style/node/box_values.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_style.h"
#include "view/layout/box_clip.h"
#include "view/layout/layout_elements.h"

namespace vexo {

// Whether a walk passes through E, on a layer E is not on, to its children with the canvas and the
// points as they are: E neither clips, transforms, hides, fixes in the view nor lays out as a table,
// inline content or nothing, and is of no class with steps of its own. The paint walk from the root
// takes only these steps there too, so a walk may start below E.
inline bool PassesWalkOn(const TElement& E) {
  const TElementStyle* style = E.Style();
  if (!style || !E.Document) return false;
  const TDisplayStyle display = style->Display();
  const bool plainClass = E.ClassType() == &TElement::StaticClass() || &E == E.Document;
  return plainClass && style->Visibility == cvVisible && !IsFixedOrRunning(style->Position()) &&
         !style->Transform && !E.M && !E.MJoint && !StyleClipRect(E) && display != dsInline &&
         display != dsTable && display != dsInlineTable && display != dsNone && !ClipsOwnOverflow(E);
}

// The arrivals of one walk's layers, remembered while the tree, its styles and its layout stand.
class TLayerEntries {
 public:
  enum class TArrival { Enters, Stops, Changes };
  // Enters: the walk reaches the element's own step, Depth levels down from the walk's start;
  // Stops: it reaches nothing there; Changes: a step on the way changes what it carries.
  struct TEntry {
    TArrival Arrival;
    int32_t Depth;
  };
  // How the walk passes from Parent, whose own step runs Depth levels down, on to its child Child.
  using TPassOn = std::function<TArrival(TElement& Parent, int32_t Depth, TElement& Child)>;

  // For walks from Root, whose own step runs one level down from the walk's start.
  TLayerEntries(TElement& Root, TPassOn PassOn) : fPassOn(std::move(PassOn)) {
    fEntries.emplace(&Root, TEntry{TArrival::Enters, 1});
  }

  // From the nearest element whose arrival is known down to E.
  TEntry EntryOf(TElement& E) {
    fChain.clear();
    TEntry entry{TArrival::Changes, 0};
    for (TElement* at = &E; at; at = at->Parent()) {
      if (const auto known = fEntries.find(at); known != fEntries.end()) {
        entry = known->second;
        break;
      }
      fChain.push_back(at);
    }
    for (auto child = fChain.rbegin(); child != fChain.rend(); ++child) {
      if (entry.Arrival == TArrival::Enters)
        entry = {fPassOn(*(*child)->Parent(), entry.Depth, **child), entry.Depth + 1};
      fEntries.emplace(*child, entry);
    }
    return entry;
  }

 private:
  TPassOn fPassOn;
  std::unordered_map<const TElement*, TEntry> fEntries;
  std::vector<TElement*> fChain;
};

}  // namespace vexo
