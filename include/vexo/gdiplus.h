// Everything of the GDI+-shaped drawing layer: #include <vexo/gdiplus.h> and link vexogdiplus.
#pragma once

// Geometry
#include "vexo/gdiplus/matrix.h"
#include "vexo/gdiplus/graphics_path.h"
#include "vexo/gdiplus/region.h"

// Pens, brushes and image attributes
#include "vexo/gdiplus/brush.h"
#include "vexo/gdiplus/gradient_stop.h"
#include "vexo/gdiplus/image_attributes.h"
#include "vexo/gdiplus/linear_gradient_brush.h"
#include "vexo/gdiplus/path_gradient_brush.h"
#include "vexo/gdiplus/pen.h"
#include "vexo/gdiplus/solid_brush.h"
#include "vexo/gdiplus/texture_brush.h"

// Images and text
#include "vexo/gdiplus/font.h"
#include "vexo/gdiplus/font_family.h"
#include "vexo/gdiplus/image.h"
#include "vexo/gdiplus/private_font_collection.h"
#include "vexo/gdiplus/string_format.h"

// Drawing
#include "vexo/gdiplus/export.h"
#include "vexo/gdiplus/forward.h"
#include "vexo/gdiplus/graphics.h"
#include "vexo/gdiplus/pdf_document.h"
#include "vexo/gdiplus/status.h"
