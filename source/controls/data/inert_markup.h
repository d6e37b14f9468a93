// Markup from outside data made inert: what it shows stays, what could run goes.
#pragma once

#include "vexo/rtl/types.h"

namespace vexo::detail {

// Markup written back without its script elements and without any attribute whose name begins
// with "on" (event handlers a document would run).
String InertMarkup(const String& Markup);

}  // namespace vexo::detail
