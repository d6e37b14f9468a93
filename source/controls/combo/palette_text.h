// The texts of the colour palette combo, built once.
#pragma once

#include "vexo/rtl/types.h"

namespace vexo::detail {

// The palette's style rules, one to a line.
const String& PaletteCSS();
// The palette: "Auto", the theme colours in six rows, the standard colours, "Other colors...".
const String& PaletteHTML();
// The edit part: a swatch whose first "background-color" is the selected colour, and "Color".
const String& ColorEditHTML();

}  // namespace vexo::detail
