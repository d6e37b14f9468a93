// THtListBox: an owner-drawn list box whose items are HTML. With Active (the default) each item
// keeps a document in its object slot, which the box owns; without it every measure and draw builds
// and frees one. The selected item's document has the class "selected"; links in items are clicked
// and their titles hinted.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "vexo/controls/hints/forward.h"
#include "vexo/rtl/classes.h"
#include "vexo/rtl/types.h"
#include "vexo/vcl/graphics.h"
#include "vexo/vcl/image_list.h"
#include "vexo/vcl/list_box.h"
#include "vexo/view/document/document_events.h"
#include "vexo/view/document/forward.h"
#include "vexo/view/element/forward.h"
#include "vexo/view/export.h"

namespace vexo {

// Frees a temporary item document; leaves a cached one to its box.
struct VEXO_VIEW_API TItemDocDeleter {
  bool Owned = false;
  void operator()(THtDocument* Doc) const;
};
using TItemDoc = std::unique_ptr<THtDocument, TItemDocDeleter>;

class VEXO_VIEW_API THtListBox : public vcl::TListBox {
  VEXO_CLASS(THtListBox)

 public:
  // Owner-drawn variable, Active.
  explicit THtListBox(vcl::TComponent* AOwner);
  ~THtListBox() override;

  // Item Index's document, its text and Styles parsed, laid out to nothing yet.
  TItemDoc GetDoc(int32_t Index);
  // Frees item Index's cached document.
  void DeleteDoc(int32_t Index);
  void DeleteString(int32_t Index);
  // No items, no documents.
  void Clear();
  // Every item measured again, the heights sent to the window.
  void RecalcHeights();
  // The image answer of item documents: see HtListItemImage.
  rtl::TBytes DefaultGetImage(THtDocument* Sender, const String& Url, TElement* Element);

  // Item documents are kept between paints.
  bool Active() const { return fActive; }
  void SetActive(bool Value);
  // Numbers in image URLs name its items; forgotten when it is freed.
  vcl::TCustomImageList* Images() const { return fImageList; }
  void SetImages(vcl::TCustomImageList* Value);
  vcl::TColor SelectedBGColor() const { return fSelectedBGColor; }
  void SetSelectedBGColor(vcl::TColor Value);
  vcl::TColor SelectedTextColor() const { return fSelectedTextColor; }
  void SetSelectedTextColor(vcl::TColor Value);
  // Style sheet text for every item; a change frees the cached documents.
  rtl::TStringList& Styles() { return *fStyles; }
  void SetStyles(const rtl::TStrings& Value) { fStyles->Assign(Value); }
  const TGetUrlEvent& OnGetURL() const { return fOnGetURL; }
  void SetOnGetURL(TGetUrlEvent Value) { fOnGetURL = std::move(Value); }
  // The cached documents, each in its item's slot.
  size_t CachedDocs() const { return fDocs.size(); }

  void SetParent(vcl::TWinControl* Value) override;
  void ChangeScale(int32_t M, int32_t D, bool isDpiChange) override;

  // Asked before DefaultGetImage; a non-empty answer is taken.
  TGetImageEvent OnGetImage;
  // Sender is the element: a click on an "a" element, the pointer coming over a link or leaving it.
  rtl::TNotifyEvent OnUrlClick;
  rtl::TNotifyEvent OnURLEnter;
  rtl::TNotifyEvent OnURLExit;
  // The balloon of the links' titles, owned by the box alone.
  const std::unique_ptr<THtBalloonHint> HtHint;

 protected:
  void Loaded() override;
  void MeasureItem(int32_t Index, int32_t& Height) override;
  void DrawItem(int32_t Index, const rtl::TRect& Rect, vcl::TOwnerDrawState State) override;
  // The selected class moves with the selection.
  void Click() override;
  // Color below the last item.
  bool EraseBackground(const rtl::TRect& Rect) override;
  // LB_SETCURSEL moves the selected class; CM_MOUSELEAVE takes the pointer off the last document.
  void WndProc(vcl::TMessage& Message) override;
  void MouseDown(vcl::TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(rtl::TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(vcl::TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) override;
  void Resize() override;
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;

 private:
  // A document of item Index with the box's fonts, sheets, events and scale.
  std::unique_ptr<THtDocument> NewItemDoc(int32_t Index, bool Cached);
  void BindItemEvents(THtDocument& D);
  // Default colours by selection: the selected ones unless clDefault, else the box's.
  void ApplyItemColors(THtDocument& D, bool Selected);
  // The layout width in document pixels: the client's.
  int32_t LayoutWidth() const;
  void MoveSelectedClass(const std::function<void()>& Select);
  void ForgetDocs();
  // Item Index's object slot, written without the search for orphans.
  void SetSlot(int32_t Index, THtDocument* Doc);
  // Documents that no item's slot holds are freed: a host's change of Items drops the slots.
  void ItemsChanged();
  // Client point (X, Y) in item Index's document.
  rtl::TPoint ItemPoint(int32_t Index, int32_t X, int32_t Y);
  // The press or release of a button reaches the item under it.
  void PressItem(int32_t X, int32_t Y, bool Down, rtl::TShiftState Shift);
  // A point that is off every element, sent to the document the pointer left.
  void LeaveLastMouseDoc();
  void DoClick(rtl::TObject* Sender);
  void DoUrlEnter(TElement* E);
  void DoUrlExit(TElement* E);
  String DoGetUrl(THtDocument* Sender, const String& Url, TElement* Element);
  rtl::TBytes DoGetImage(THtDocument* Sender, const String& Url, TElement* Element);

  bool Activated = false;
  bool fSettingSlot = false;
  bool fActive = true;
  vcl::TCustomImageList* fImageList = nullptr;
  vcl::TColor fSelectedBGColor = vcl::clHighlight;
  vcl::TColor fSelectedTextColor = vcl::clHighlightText;
  THtDocument* LastMouseDoc = nullptr;
  TGetUrlEvent fOnGetURL;
  std::unique_ptr<rtl::TStringList> fStyles;
  std::vector<std::unique_ptr<THtDocument>> fDocs;
  String fDefaultFontName;
  float fScale = 1;
};

}  // namespace vexo
