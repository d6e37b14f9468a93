// The component palette: the pages a design environment shows, each with the component classes
// registered on it in the order they came.
#pragma once

#include <initializer_list>
#include <vector>

#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"
#include "vexo/vcl/export.h"

namespace vexo::vcl {

struct TPalettePage {
  String Name;
  std::vector<rtl::TClass> Classes;
};

// Adds the classes to the end of page Page, made when new; a class already on the page stays where
// it was. Raises rtl::EInvalidOperation for a null class or one that is not a component.
VEXO_VCL_API void RegisterComponents(const String& Page, std::initializer_list<rtl::TClass> Classes);
// Every page in the order it was first named; the process's one palette.
VEXO_VCL_API const std::vector<TPalettePage>& ComponentPalette();

}  // namespace vexo::vcl
