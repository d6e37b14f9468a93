// Everything of the device-context drawing layer: #include <vexo/gdi.h> and link vexogdi.
#pragma once

// Library
#include "vexo/gdi/errors.h"
#include "vexo/gdi/export.h"
#include "vexo/gdi/forward.h"

// Device contexts and what they draw with
#include "vexo/gdi/dc.h"
#include "vexo/gdi/objects.h"

// Drawing, paths, regions and clipping
#include "vexo/gdi/blit.h"
#include "vexo/gdi/clip.h"
#include "vexo/gdi/path.h"
#include "vexo/gdi/region.h"
#include "vexo/gdi/shapes.h"
