#include "view/document/layer_walk.h"

#include "vexo/view/document/document.h"

namespace vexo {
namespace {

// Below this many layers the index costs more than the walks it spares.
constexpr size_t kIndexedLayers = 4;

}  // namespace

TLayerWalk::TLayerWalk(THtDocument& Doc, size_t Layers) : fDoc(Doc), fOuter(Doc.LayerMembers()) {
  if (!Doc.FastWalks) return;
  fOrigins.emplace();
  if (Layers < kIndexedLayers) return;
  fMembers = Doc.KeptLayerMembers();
  Doc.SetLayerMembers(fMembers.get());
}

std::shared_ptr<const TLayerMembers> THtDocument::KeptLayerMembers() {
  // A pending restyle or layout is about to change what the index holds: it serves this walk only.
  if (Changed() || NeedRecalc()) return std::make_shared<const TLayerMembers>(*this);
  if (!fKeptLayerMembers) fKeptLayerMembers = std::make_shared<TLayerMembers>(*this);
  return fKeptLayerMembers;
}

void THtDocument::NoteSubtreeMovedToEmptyLayer(const TElement& E, int32_t Z) {
  // Only an index no walk shares may change under it.
  if (fKeptLayerMembers &&
      (fKeptLayerMembers.use_count() > 1 || !fKeptLayerMembers->AddSubtreeToEmptyLayer(E, Z)))
    ForgetLayerMembers();
}

TLayerWalk::~TLayerWalk() {
  fDoc.SetLayerMembers(fOuter);
}

}  // namespace vexo
