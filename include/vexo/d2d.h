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
#include "vexo/d2d/effects.h"
#include "vexo/d2d/geometry.h"
#include "vexo/d2d/render_target.h"
#include "vexo/d2d/stroke_style.h"

// Images
#include "vexo/d2d/imaging.h"

// Text
#include "vexo/d2d/dwrite_factory.h"
#include "vexo/d2d/font_collection.h"
#include "vexo/d2d/text_format.h"
#include "vexo/d2d/text_layout.h"
