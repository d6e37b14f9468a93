/*
 * Shows a list of items as clickable HTML tiles. Render turns the caption, an optional close
 * button and the items into one page and stores it as the panel's HTML; a click comes back as an
 * element whose id leads to the item again. The page is a snapshot, so changed items need another
 * Render.
 */
#include "vexo/controls/tiles/metro_panel.h"

#include "controls/tiles/tile_texts.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS(THtMetroPanel, THtPanel)

THtMetroPanel::THtMetroPanel(vcl::TComponent* AOwner) : THtPanel(AOwner) {
  Styles().SetText(detail::kTileStyleSheet);
}

// The items go before the panel and its document.
THtMetroPanel::~THtMetroPanel() {
  fItems.Clear();
}

void THtMetroPanel::Render() {
  String html = u"<body width=\"100%\"><div class=\"main\">";
  // A negative index means no close button; from 0 on, the number itself becomes the image source.
  if (fCloseButton >= 0)
    html += u"<div style=\"float:right; width: 70px\"><a id=\"close\"><img src=\"" +
            rtl::IntToStr(fCloseButton) + u"\"/></a></div>";
  html += u"<div class=\"title\">" + Caption() + u"</div>";
  for (int32_t i = 0; i < fItems.Count(); ++i)
    html += fItems[i]->AsHTML(fItemWidth, fItemHeight);
  html += u"</div></body>";
  HTML().SetText(html);
}

void THtMetroPanel::SetItemHeight(int32_t Value) {
  fItemHeight = Value;
  Render();
}

void THtMetroPanel::SetItemWidth(int32_t Value) {
  fItemWidth = Value;
  Render();
}

void THtMetroPanel::DoClick(rtl::TObject* Sender) {
  if (auto* element = dynamic_cast<TElement*>(Sender)) {
    const String id = element->GetAttribute(u"id");
    // This id is tested first, so an item with the id "close" does not reach OnItemClick.
    if (id == u"close") {
      if (OnCloseClick) OnCloseClick(this);
    } else if (THtMetroItem* item = fItems.FindItem(id); item && OnItemClick) {
      OnItemClick(item);
    }
  }
  THtPanel::DoClick(Sender);
}

}  // namespace vexo
