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
  fMembers.emplace(Doc);
  Doc.SetLayerMembers(&*fMembers);
}

TLayerWalk::~TLayerWalk() {
  fDoc.SetLayerMembers(fOuter);
}

}  // namespace vexo
