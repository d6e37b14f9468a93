// THtPopupMenu: a popup menu whose item captions are HTML. Every item, at every level, is measured
// and drawn through a document of its caption made for the call.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/controls/menus/forward.h"
#include "vexo/rtl/types.h"
#include "vexo/vcl/canvas.h"
#include "vexo/vcl/popup_menu.h"
#include "vexo/view/document/document_events.h"
#include "vexo/view/document/forward.h"
#include "vexo/view/element/forward.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API THtPopupMenu : public vcl::TPopupMenu {
  VEXO_CLASS(THtPopupMenu)

 public:
  explicit THtPopupMenu(vcl::TComponent* AOwner);

  // The width item captions are laid out at; 200 until set.
  int32_t DefaultWidth() const { return fDefaultWidth; }
  void SetDefaultWidth(int32_t Value) { fDefaultWidth = Value; }
  // Set once a style hook has drawn the items: the text takes the canvas's font colour.
  bool Themed() const { return fThemed; }

  // The item's caption laid out at DefaultWidth: its width and height. A separator keeps its size.
  void MeasureItem(rtl::TObject* Sender, vcl::TCanvas& ACanvas, int32_t& Width, int32_t& Height);
  // The item's caption into ARect, in the menu's colours or, themed, the canvas's font colour.
  void DrawItem(rtl::TObject* Sender, vcl::TCanvas& ACanvas, const rtl::TRect& ARect, bool Selected);

  // OnGetImage when assigned, else DefaultGetImage.
  rtl::TBytes DoGetImage(THtDocument* Sender, const String& Url, TElement* Element);
  // "glyph" (any case) the item's Bitmap, its top-left colour see-through; else an image-list
  // number, "/form/" and a TImage's name, or a local file; empty on any error.
  rtl::TBytes DefaultGetImage(THtDocument* Sender, const String& Url, TElement* Element);

  TGetImageEvent OnGetImage;

 protected:
  // The items of the changed part of the tree, at every level below it, are measured and drawn by
  // the menu.
  void MenuChanged(rtl::TObject* Sender, vcl::TMenuItem* Source, bool Rebuild) override;

 private:
  friend class THtPopupStyleHook;
  // A document of Item's caption, made for one call.
  std::unique_ptr<THtDocument> NewItemDoc(vcl::TMenuItem& Item);
  void BindItems(vcl::TMenuItem& Parent);

  int32_t fDefaultWidth = 200;
  bool fThemed = false;
};

}  // namespace vexo
