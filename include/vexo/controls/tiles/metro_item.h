// THtMetroItem: the data of one tile of a tile panel, and the tile's HTML.
#pragma once

#include <cstdint>

#include "vexo/rtl/classes.h"
#include "vexo/rtl/types.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API THtMetroItem : public rtl::TObject {
 public:
  // AColor is RGB; 0 takes a palette colour when the item joins a list.
  THtMetroItem(const String& AId, const String& ACaption, const String& ADescription, const String& AInfo,
               int32_t AImageIndex, uint32_t AColor);

  // The tile's anchor: twice ItemWidth wide when the caption has more than 20 characters or the
  // description more than 50. Caption, description and info are HTML; the id is an attribute value.
  virtual String AsHTML(int32_t ItemWidth, int32_t ItemHeight);

  // Also the tile element's id.
  String Id;
  String Caption;
  String Description;
  String Info;
  int32_t Tag = 0;
  // The number of an image of the panel's Images.
  int32_t ImageIndex = 0;
  uint32_t Color = 0;
  // Not owned.
  rtl::TObject* Data = nullptr;
};

}  // namespace vexo
