// An image list's item as the canvases hand it to documents.
#pragma once

#include <cstdint>

#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"
#include "vexo/vcl/image_list.h"

namespace vexo::imagelist {

// ImageList as an image list; rtl::EInvalidCast "Invalid class typecast" for anything else.
const vcl::TCustomImageList& ImageListOf(const rtl::TObject* ImageList);

// The item as icon file bytes: transparent when the list draws transparently or holds 32-bit
// images (an empty list by its colour depth); empty for an index outside the list.
rtl::TBytes ItemIconBytes(const vcl::TCustomImageList& List, int32_t Index);

}  // namespace vexo::imagelist
