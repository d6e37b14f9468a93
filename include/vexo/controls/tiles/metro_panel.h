// THtMetroPanel: a viewer panel showing a title, an optional close button and one coloured tile
// per item. Tiles react to hover through the panel's style sheet, can be clicked, and can be dragged
// to a new place: the drop reorders Items and every tile slides from its old place to its new one.
#pragma once

#include <cstdint>
#include <functional>

#include "vexo/controls/panel/panel.h"
#include "vexo/controls/tiles/forward.h"
#include "vexo/controls/tiles/metro_list.h"
#include "vexo/rtl/classes.h"
#include "vexo/view/element/forward.h"
#include "vexo/view/export.h"

namespace vexo {

using TItemMoveEvent =
    std::function<void(THtMetroPanel* Sender, THtMetroItem* Item, int32_t OldIndex, int32_t NewIndex)>;

class VEXO_VIEW_API THtMetroPanel : public THtPanel {
  VEXO_CLASS(THtMetroPanel)

 public:
  // Styles holds the tile style sheet.
  explicit THtMetroPanel(vcl::TComponent* AOwner);
  ~THtMetroPanel() override;

  THtMetroList& Items() { return fItems; }
  // Rebuilds HTML from the caption and the items: the panel then rebuilds its document.
  void Render();

  int32_t ItemHeight() const { return fItemHeight; }
  void SetItemHeight(int32_t Value);
  int32_t ItemWidth() const { return fItemWidth; }
  void SetItemWidth(int32_t Value);
  // The image of the close button; -1: no close button.
  int32_t CloseButtonIndex() const { return fCloseButton; }
  void SetCloseButtonIndex(int32_t Value) { fCloseButton = Value; }

  // Sender is the clicked tile's item.
  rtl::TNotifyEvent OnItemClick;
  // Sender is the panel.
  rtl::TNotifyEvent OnCloseClick;
  TItemMoveEvent OnItemMoved;

  // The close button's and the tiles' events, then the panel's own click queue.
  void DoClick(rtl::TObject* Sender) override;

 protected:
  // A left release that ends a tile's drag drops it; every other release is the panel's.
  void MouseUp(vcl::TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) override;

 private:
  // The drop (tile_drop.cpp).
  void DropTile(TElement& Tile, THtMetroItem& Item);
  void MoveTile(TElement& Tile, THtMetroItem& Item, TElement& Target, const THtMetroItem& TargetItem,
                float X);

  THtMetroList fItems;
  int32_t fItemHeight = 120;
  int32_t fItemWidth = 180;
  int32_t fCloseButton = -1;
};

}  // namespace vexo
