// The mouse event's published properties, described once for the script bridge and the XML object
// writer.
#include "vexo/view/document/mouse_event.h"

#include "vexo/rtl/typeregistry.h"
#include "vexo/view/element/element.h"
#include "view/initialization.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS(THtMouseEvent, rtl::TObject)

namespace detail {

void RegisterMouseEventProperties() {
  rtl::RegisterClassInfo<THtMouseEvent, rtl::TObject>(u"THtMouseEvent")
      .Property(u"Target", &THtMouseEvent::Target, &THtMouseEvent::Target)
      .Property(u"Button", &THtMouseEvent::Button, &THtMouseEvent::Button)
      .Property(u"ClientX", &THtMouseEvent::ClientX, &THtMouseEvent::ClientX)
      .Property(u"ClientY", &THtMouseEvent::ClientY, &THtMouseEvent::ClientY)
      .Property(u"PageX", &THtMouseEvent::PageX, &THtMouseEvent::PageX)
      .Property(u"PageY", &THtMouseEvent::PageY, &THtMouseEvent::PageY)
      .Property(u"Shift", &THtMouseEvent::Shift);
}

}  // namespace detail
}  // namespace vexo
