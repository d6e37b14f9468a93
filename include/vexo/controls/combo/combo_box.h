// THtComboBox: a combo box whose open list shows one whole HTML document (HTML) and whose edit part
// shows a second one (ComboHTML). A click on an element with an id selects it (Selected) and closes
// the list; a click anywhere else leaves the list open, so the drop-down may hold any layout. The
// list window is subclassed: its pointer input goes to the drop-down document first.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/rtl/classes.h"
#include "vexo/rtl/types.h"
#include "vexo/vcl/combo_box.h"
#include "vexo/vcl/image_list.h"
#include "vexo/view/document/forward.h"
#include "vexo/view/element/forward.h"
#include "vexo/view/export.h"
#include "vexo/win/window.h"

namespace vexo {

class VEXO_VIEW_API THtComboBox : public vcl::TComboBox {
  VEXO_CLASS(THtComboBox)

 public:
  // At 96 DPI, owner-drawn variable, up to 30 items shown.
  explicit THtComboBox(vcl::TComponent* AOwner);
  // The list window gets its own procedure back first: nothing may reach the combo after it went.
  ~THtComboBox() override;

  // The drop-down document's HTML; a change rebuilds the document.
  rtl::TStringList& HTML() { return *fHTML; }
  void SetHTML(const rtl::TStrings& Value) { fHTML->Assign(Value); }
  // The edit part's HTML; a change rebuilds its document and repaints.
  rtl::TStringList& ComboHTML() { return *fComboHTML; }
  void SetComboHTML(const rtl::TStrings& Value) { fComboHTML->Assign(Value); }
  // The least width of the open list in device pixels; 0: as wide as the control.
  int32_t DropDownWidth() const { return fDropDownWidth; }
  void SetDropDownWidth(int32_t Value);
  // Numbers in image URLs name its items; forgotten when it is freed.
  vcl::TCustomImageList* Images() const { return fImageList; }
  void SetImages(vcl::TCustomImageList* Value);

  // The drop-down document and the edit part's, once loaded or parented.
  THtDocument* Doc() const { return fDoc.get(); }
  THtDocument* ComboDoc() const { return fComboDoc.get(); }
  // The element of the drop-down document the last click chose; null after a drop-down, and when
  // the element or its document goes.
  TElement* Selected() const { return fSelected; }
  void SetSelected(TElement* Value) { fSelected = Value; }

  // Both documents again at Value.
  void SetDPI(int32_t Value);
  // An image-list number, a local file; never a web address; empty on any error.
  rtl::TBytes DoGetImage(THtDocument* Sender, const String& Url, TElement* Element);

  void SetParent(vcl::TWinControl* AParent) override;
  void ChangeScale(int32_t M, int32_t D, bool isDpiChange) override;

 protected:
  // The edit part's document, or (ItemIndex 0) the whole drop-down document over both items.
  void DrawItem(int32_t Index, const rtl::TRect& Rect, vcl::TOwnerDrawState State) override;
  // The edit part from the font's height; the items share the drop-down document's height.
  void MeasureItem(int32_t Index, int32_t& Height) override;
  // The drop-down document, its items and the list's width.
  virtual void CreateDoc();
  virtual void HTMLChange(rtl::TObject* Sender);
  virtual void ComboHTMLChange(rtl::TObject* Sender);
  // The drop-down document's click: an element with an id becomes Selected.
  virtual void ElementClick(rtl::TObject* Sender);
  // The pointer came over an element of the drop-down document.
  virtual void ElementEnter(TElement* Sender);
  // Whether a click on E closes the list: E has an id.
  virtual bool DoCloseOnClick(TElement* E);

  void Loaded() override;
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;
  void CreateWnd() override;
  // Selected is forgotten and the first item selected, which is the one that shows the document.
  void DropDown() override;
  void MouseMove(rtl::TShiftState Shift, int32_t X, int32_t Y) override;
  void Resize() override;
  // CN_DRAWITEM without the focus frame; WM_PARENTNOTIFY hooks the list window when it is made.
  void WndProc(vcl::TMessage& Message) override;

  // The edit part's document.
  void CreateComboDoc();
  // Width, drop-down width and height from their sizes at 96 for CurrentDPI.
  void UpdateDPI();

 public:
  int32_t CurrentDPI = 96;
  int32_t InitialWidth = 0;
  int32_t InitialDropDownWidth = 0;

 private:
  // The list procedure goes on List.
  void AddHook(win::HWND List);
  void RemoveHook();
  intptr_t ListProc(win::HWND hwnd, uint32_t Msg, uintptr_t wParam, intptr_t lParam);
  // After a press or release at (X, Y) of the list, which the document heard: whether the list's
  // own procedure has it too (and closes). Not on an element that DoCloseOnClick keeps open.
  bool ClosesAt(int32_t X, int32_t Y);
  // The drop-down document asked for a repaint: it draws straight into the list.
  void OnDocPaint(rtl::TObject* Sender);
  void DrawDropDown(const rtl::TRect& Rect);
  void KeepListOnScreen();
  // Exactly Count items, the first one kept.
  void SetItemCount(int32_t Count);
  // The list's least width, when the window exists.
  void SendDroppedWidth();
  void BindChangeEvents();
  void FirstImageListAsImages();

  int32_t fDropDownWidth = 0;
  vcl::TCustomImageList* fImageList = nullptr;
  win::TWndProc FOldListProc;
  win::HWND MyListHandle{};
  bool Hooked = false;
  int32_t LastX = -1;
  int32_t LastY = -1;
  std::unique_ptr<rtl::TStringList> fHTML;
  std::unique_ptr<rtl::TStringList> fComboHTML;
  bool ListMode = false;
  // The height of a list item: the drop-down document's, or half of it when spread over two.
  int32_t fItemHeight = 0;
  std::unique_ptr<THtDocument> fDoc;
  std::unique_ptr<THtDocument> fComboDoc;
  TElement* fSelected = nullptr;
};

}  // namespace vexo
