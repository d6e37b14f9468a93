// The styled node's published properties, described once for the XML object writer and the script
// bridge.
#include "core/unit_init.h"
#include "vexo/rtl/typeregistry.h"
#include "vexo/style/node/float_map.h"
#include "vexo/style/node/styled_html_node.h"

namespace vexo::detail {

void RegisterStyledNodeProperties() {
  rtl::RegisterClassInfo<TStyledHTMLNode, THtmlNode>(u"TStyledHTMLNode")
      .Property(u"RealLeft", &TStyledHTMLNode::RealLeft)
      .Property(u"RealTop", &TStyledHTMLNode::RealTop)
      .Property(u"SurfaceLeft", &TStyledHTMLNode::SurfaceLeft)
      .Property(u"SurfaceTop", &TStyledHTMLNode::SurfaceTop)
      .Property(u"PageX", &TStyledHTMLNode::PageX)
      .Property(u"PageY", &TStyledHTMLNode::PageY)
      .Property(u"BaseStyle", &TStyledHTMLNode::BaseStyle)
      // Read-only reflection does not lay out: the map is there once layout made it.
      .Property(u"FloatMap", &TStyledHTMLNode::FloatMapOrNull);
}

}  // namespace vexo::detail
