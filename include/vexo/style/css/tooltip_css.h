// The style rules that show an element's data-hint attribute as a tooltip bubble on hover or
// focus, styled by the hint--* modifier classes. They belong to the built-in default style sheet,
// after its own rules.
#pragma once

#include "vexo/core/export.h"
#include "vexo/rtl/types.h"

namespace vexo {

VEXO_CORE_API const String& HtTooltipCSS();

}  // namespace vexo
