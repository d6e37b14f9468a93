// What a brush needs to fill: the context with its path, transform, fill rule and operator set.
#pragma once

#include <cairo.h>

namespace vexo::gdip {

struct TPaintTarget {
  cairo_t* Cr = nullptr;  // user space = world space
  cairo_filter_t ImageFilter = CAIRO_FILTER_BILINEAR;
};

}  // namespace vexo::gdip
