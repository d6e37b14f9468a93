// Everything of the control layer: #include <vexo/vcl.h> and link vexovcl.
#pragma once

// Library
#include "vexo/vcl/export.h"

// Colours and styles
#include "vexo/vcl/graphics.h"
#include "vexo/vcl/style_services.h"

// Image lists
#include "vexo/vcl/image_list.h"
