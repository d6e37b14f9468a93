// THtComboList: an owner-drawn combo box whose items are HTML, each measured and drawn through a
// document made for the call. The selected item's document has the class "selected". Its width and
// drop-down width follow the DPI from the sizes it was given at 96.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/rtl/classes.h"
#include "vexo/rtl/types.h"
#include "vexo/vcl/combo_box.h"
#include "vexo/vcl/graphics.h"
#include "vexo/vcl/image_list.h"
#include "vexo/view/document/forward.h"
#include "vexo/view/element/forward.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API THtComboList : public vcl::TComboBox {
  VEXO_CLASS(THtComboList)

 public:
  // Owner-drawn variable, at 96 DPI, the highlight colours for the selection.
  explicit THtComboList(vcl::TComponent* AOwner);
  ~THtComboList() override;

  // A new document of item Index, for the caller to free; null outside the items.
  std::unique_ptr<THtDocument> GetDoc(int32_t Index);

  // The least width of the open list at 96 DPI; 0 until set.
  int32_t DropDownWidth() const { return fDropDownWidth; }
  void SetDropDownWidth(int32_t Value);
  // Numbers in image URLs name its items; forgotten when it is freed.
  vcl::TCustomImageList* Images() const { return fImageList; }
  void SetImages(vcl::TCustomImageList* Value);
  rtl::TStringList& Styles() { return *fStyles; }
  void SetStyles(const rtl::TStrings& Value) { fStyles->Assign(Value); }
  vcl::TColor SelectedBGColor() const { return fSelectedBGColor; }
  void SetSelectedBGColor(vcl::TColor Value) { fSelectedBGColor = Value; }
  vcl::TColor SelectedTextColor() const { return fSelectedTextColor; }
  void SetSelectedTextColor(vcl::TColor Value) { fSelectedTextColor = Value; }

  // An image-list number, or a local file; empty on any error.
  rtl::TBytes DoGetImage(THtDocument* Sender, const String& Url, TElement* Element);
  // Width and drop-down width from their sizes at 96 for CurrentDPI.
  void UpdateDPI();
  // Gives the combo its sizes at 96 the first time it is parented outside loading.
  void SetParent(vcl::TWinControl* Value) override;
  // A DPI change moves CurrentDPI by M / D.
  void ChangeScale(int32_t M, int32_t D, bool isDpiChange) override;

  int32_t CurrentDPI = 96;
  int32_t InitialWidth = 0;
  int32_t InitialDropDownWidth = 0;

 protected:
  // The document in Rect, centred down it when lower, in the selection colours when selected.
  void DrawItem(int32_t Index, const rtl::TRect& Rect, vcl::TOwnerDrawState State) override;
  // The document's height + 1 at the client width, when more than proposed; -1 is the selected item.
  void MeasureItem(int32_t Index, int32_t& Height) override;
  // The sizes at 96 read from the current ones, the font's name when TrueType.
  void Loaded() override;
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;

 private:
  vcl::TCustomImageList* fImageList = nullptr;
  int32_t fDropDownWidth = 0;
  std::unique_ptr<rtl::TStringList> fStyles;
  String fDefaultFontName;
  vcl::TColor fSelectedBGColor = vcl::clHighlight;
  vcl::TColor fSelectedTextColor = vcl::clHighlightText;
};

}  // namespace vexo
