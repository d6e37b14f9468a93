/*
 * Keeps a process-wide list of palette pages and the component classes on each. RegisterComponents
 * adds to it, and ComponentPalette exposes the same live list for reading. Pages and classes stay
 * in the order of their first registration.
 */
#include "vexo/vcl/registration.h"

#include <algorithm>

#include "vexo/rtl/exceptions.h"
#include "vexo/vcl/component.h"

namespace vexo::vcl {
namespace {

std::vector<TPalettePage>& Palette() {
  // Built on first use, so registrations made during static initialisation find it ready.
  static std::vector<TPalettePage> palette;
  return palette;
}

}  // namespace

void RegisterComponents(const String& Page, std::initializer_list<rtl::TClass> Classes) {
  // Checking the whole list first means a rejected class leaves the palette unchanged.
  for (const rtl::TClass type : Classes)
    if (!type || !type->InheritsFrom(&TComponent::StaticClass()))
      throw rtl::EInvalidOperation("Only components can be registered on the palette");
  std::vector<TPalettePage>& palette = Palette();
  auto page =
      std::find_if(palette.begin(), palette.end(), [&](const TPalettePage& P) { return P.Name == Page; });
  if (page == palette.end()) page = palette.insert(palette.end(), TPalettePage{Page, {}});
  for (const rtl::TClass type : Classes)
    if (std::find(page->Classes.begin(), page->Classes.end(), type) == page->Classes.end())
      page->Classes.push_back(type);
}

const std::vector<TPalettePage>& ComponentPalette() {
  return Palette();
}

}  // namespace vexo::vcl
