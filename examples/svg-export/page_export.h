// A page file exported as vexo-svg exports it: the render tests call the same routine.
#pragma once

#include <cstdint>

#include <vexo/rtl/types.h>

namespace vexo::svgexport {

// The page in File laid out Width pixels wide, drawn as one scene on the SVG export canvas and saved
// to OutFile as an SVG of the page's size. Height 0 takes the document's height rounded up; any
// other height is the viewport's. Returns the height. The page's read errors and the save's
// rtl::EFCreateError propagate.
int32_t ExportPage(const String& File, int32_t Width, int32_t Height, const String& OutFile);

}  // namespace vexo::svgexport
