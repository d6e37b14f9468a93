/*
 * Gives the global services one source object for each URL prefix, transferring ownership through
 * unique_ptr.
 */
#include <memory>

#include "controls/image_sources/image_sources.h"
#include "vexo/view/resources/global_services.h"

namespace vexo::detail {

void RegisterControlImageSources() {
  // The reference is held for the whole routine, so the services stay alive across all four calls.
  const rtl::TRefPtr<IHtGlobal> global = HtGlobal();
  global->RegisterVirtualImageSource(u"_shellsmallicons", std::make_unique<TWinShellIcons>());
  global->RegisterVirtualImageSource(u"_shelllargeicons", std::make_unique<TWinShellLargeIcons>());
  global->RegisterVirtualImageSource(u"_dialogicons", std::make_unique<TWinDialogIcons>());
  global->RegisterVirtualImageSource(u"_forms", std::make_unique<THtImageListSource>());
}

}  // namespace vexo::detail
