#include "backends/image_lists/image_list_item.h"

#include "vexo/rtl/exceptions.h"

namespace vexo::imagelist {

const vcl::TCustomImageList& ImageListOf(const rtl::TObject* ImageList) {
  const auto* list = dynamic_cast<const vcl::TCustomImageList*>(ImageList);
  if (!list) throw rtl::EInvalidCast("Invalid class typecast");
  return *list;
}

rtl::TBytes ItemIconBytes(const vcl::TCustomImageList& List, int32_t Index) {
  // An empty list has no image bitmap to ask: its colour depth speaks for it.
  const bool thirtyTwoBits =
      List.Count() == 0 ? List.ColorDepth() == vcl::cd32Bit : List.ImageBitsPerPixel() == 32;
  return List.GetIcon(Index, List.DrawingStyle() == vcl::dsTransparent || thirtyTwoBits);
}

}  // namespace vexo::imagelist
