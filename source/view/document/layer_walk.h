// The walks of every layer in one paint scene or one hit test, made linear in the tree: origins
// are remembered, and with many layers the document's elements are indexed by layer first, so
// that each layer's walk enters only what holds something of it. A document without FastWalks
// walks plainly.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "view/layout/layer_members.h"
#include "view/layout/origin_memo.h"

namespace vexo {

class THtDocument;

class TLayerWalk {
 public:
  // For walks of Layers layers of Doc, which change neither its tree, its styles nor its layout
  // while this lives.
  TLayerWalk(THtDocument& Doc, size_t Layers);
  ~TLayerWalk();
  TLayerWalk(const TLayerWalk&) = delete;
  TLayerWalk& operator=(const TLayerWalk&) = delete;

 private:
  THtDocument& fDoc;
  const TLayerMembers* fOuter;
  std::optional<TOriginMemo> fOrigins;
  std::shared_ptr<const TLayerMembers> fMembers;
};

}  // namespace vexo
