#include "vexo/controls/tiles/metro_item.h"

#include "controls/tiles/tile_texts.h"
#include "vexo/core/html/html_encode.h"

namespace vexo {
namespace {

constexpr size_t kLongCaption = 20;
constexpr size_t kLongDescription = 50;

}  // namespace

THtMetroItem::THtMetroItem(const String& AId, const String& ACaption, const String& ADescription,
                           const String& AInfo, int32_t AImageIndex, uint32_t AColor)
    : Id(AId),
      Caption(ACaption),
      Description(ADescription),
      Info(AInfo),
      ImageIndex(AImageIndex),
      Color(AColor) {}

// The id goes into an attribute encoded, so that a quote in it cannot add attributes.
String THtMetroItem::AsHTML(int32_t ItemWidth, int32_t ItemHeight) {
  const bool wide = Caption.size() > kLongCaption || Description.size() > kLongDescription;
  return detail::TileMarkup({HtmlEncodeAttr(Id), Color, wide ? 2 * ItemWidth : ItemWidth, ItemHeight, Info,
                             ImageIndex, Caption, Description});
}

}  // namespace vexo
