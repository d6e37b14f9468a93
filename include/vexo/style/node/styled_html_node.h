// TStyledHTMLNode, the HTML node that carries a computed style: the base of the elements of the
// layout engine.
#pragma once

#include <memory>

#include "vexo/core/export.h"
#include "vexo/core/html/html_node.h"
#include "vexo/rtl/types.h"
#include "vexo/style/css/element_style.h"
#include "vexo/style/node/forward.h"

namespace vexo {

class VEXO_CORE_API TStyledHTMLNode : public THtmlNode {
  VEXO_CLASS(TStyledHTMLNode)

 public:
  TStyledHTMLNode() = default;
  ~TStyledHTMLNode() override;

  // The rectangle the document is drawn in; vw and vh are hundredths of it.
  virtual rtl::TRect GetDrawRect() = 0;

  TBaseElementStyle* BaseStyle() const { return fStyle.get(); }

 protected:
  std::unique_ptr<TBaseElementStyle> fStyle;
};

}  // namespace vexo
