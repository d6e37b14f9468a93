// TBaseElementStyle, the computed style of one element, and its class reference
// TElementStyleClass, whose factory is the virtual constructor the styled node creates styles with.
#pragma once

#include "vexo/core/export.h"
#include "vexo/rtl/object.h"
#include "vexo/style/css/css_enums.h"
#include "vexo/style/css/forward.h"

namespace vexo {

// Class reference of TBaseElementStyle and its descendants. A descendant declares
// VEXO_CLASS_META(Self, TElementStyleClass) and defines VEXO_IMPLEMENT_CLASS_OF(Self, Parent,
// TElementStyleClass); its default constructor is the virtual constructor.
using TElementStyleClass = rtl::TClassOf<TBaseElementStyle>;

class VEXO_CORE_API TBaseElementStyle : public rtl::TObject {
  VEXO_CLASS_META(TBaseElementStyle, TElementStyleClass)

 public:
  // The virtual constructor.
  TBaseElementStyle() = default;
  ~TBaseElementStyle() override = default;
  TBaseElementStyle(const TBaseElementStyle&) = delete;
  TBaseElementStyle& operator=(const TBaseElementStyle&) = delete;

  // The element's current pseudo-class state (hover, focus, first-child, ...), which selector
  // matching joins to the requested pseudo-classes.
  TCSSPseudo CurrentPC;
};

}  // namespace vexo
