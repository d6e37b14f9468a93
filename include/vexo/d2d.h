// Everything of the Direct2D-shaped layer: #include <vexo/d2d.h> and link vexod2d.
#pragma once

// Library
#include "vexo/d2d/export.h"
#include "vexo/d2d/forward.h"
#include "vexo/d2d/helpers.h"
#include "vexo/d2d/records.h"
#include "vexo/d2d/results.h"
#include "vexo/d2d/support.h"

// Devices, factories and swap chains
#include "vexo/d2d/devices.h"
#include "vexo/d2d/factory.h"

// Drawing
#include "vexo/d2d/bitmap.h"
#include "vexo/d2d/brushes.h"
#include "vexo/d2d/command_list.h"
#include "vexo/d2d/dc_render_target.h"
#include "vexo/d2d/device_context.h"
#include "vexo/d2d/geometry.h"
#include "vexo/d2d/render_target.h"
#include "vexo/d2d/stroke_style.h"

// Text
#include "vexo/d2d/dwrite_factory.h"
