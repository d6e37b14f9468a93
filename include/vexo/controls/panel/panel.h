// THtPanel: the viewer control. It owns one document, rebuilds it whenever its HTML or Styles text
// changes, lays it out to its client area, paints it, scrolls and zooms it, and answers the
// document's callbacks through virtual operations that descendants (the editor) override.
//
// Two coordinate spaces: device pixels of the control (client coordinates, OffsetX and OffsetY) and
// document pixels at 96 per inch; the surface's ScaleFactor = Scale / 100 x CurrentDPI / 96 turns
// the second into the first. UI thread only.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "vexo/controls/hints/forward.h"
#include "vexo/controls/panel/forward.h"
#include "vexo/core/html/html_encoding.h"
#include "vexo/rtl/classes.h"
#include "vexo/rtl/types.h"
#include "vexo/rtl/uitypes.h"
#include "vexo/style/draw/forward.h"
#include "vexo/vcl/canvas.h"
#include "vexo/vcl/control.h"
#include "vexo/vcl/dialogs.h"
#include "vexo/vcl/forward.h"
#include "vexo/vcl/image_list.h"
#include "vexo/vcl/panel.h"
#include "vexo/view/document/document.h"
#include "vexo/view/document/document_events.h"
#include "vexo/view/element/forward.h"
#include "vexo/view/export.h"
#include "vexo/view/resources/forward.h"

namespace vexo {

class THtInetClient;

// What a load off the UI thread may know of the panel: a new copy is made on the UI thread at each
// rebuild and each change of these settings; a copy never changes.
struct THtPanelOrigin {
  String CurrentFile;
  String LocalFileRoot;
  bool WebLoading = true;
  bool Designing = false;
  // Images is set: a number names one of its items, never a file.
  bool HasImages = false;
  TGetImageEvent OnGetImage;
};

// The tag of the items the panel adds to its popup menu; every other item is the host's.
inline constexpr int32_t kHtPanelMenuItemTag = 9928837;

// The latest snapshot, shared with the answers the panel hands out, which read it on any thread.
using THtPanelOriginSlot = std::atomic<std::shared_ptr<const THtPanelOrigin>>;

using TElementClickEx =
    std::function<void(TElement* Sender, vcl::TMouseButton Button, rtl::TShiftState Shift)>;
using TAfterImageLoaded = std::function<void(rtl::TObject* Sender, THtImage* Image)>;
// The styled vertical scroll bar was drawn on Canvas; the host may add marks.
using TVScrollBarPaintEvent = std::function<void(THtScrollingStyleHook* Sender, vcl::TCanvas& Canvas)>;
// A class reference that inherits from THtDocument's.
using THtDocumentClass = const TElementClass*;

class VEXO_VIEW_API THtPanel : public vcl::TPanel {
  VEXO_CLASS(THtPanel)

 public:
  // The document is built once the panel has a parent (and its owner, if any, is not loading).
  explicit THtPanel(vcl::TComponent* AOwner);
  ~THtPanel() override;

  // ---- The document and its text.
  THtDocument* Doc() const { return FDoc.get(); }
  THtDocument* Document() const { return FDoc.get(); }
  // Each change of either list rebuilds the document.
  rtl::TStringList& HTML() { return *fHTML; }
  void SetHTML(const rtl::TStrings& Value) { fHTML->Assign(Value); }
  rtl::TStringList& Styles() { return *fStyles; }
  void SetStyles(const rtl::TStrings& Value) { fStyles->Assign(Value); }
  THtDocumentClass DocumentClass() const { return fDocumentClass; }
  // Raises rtl::EInvalidCast unless Value inherits from THtDocument's class.
  void SetDocumentClass(THtDocumentClass Value);
  // Null: the process default.
  const THtCanvasClass* CanvasClass() const { return fCanvasClass; }
  void SetCanvasClass(const THtCanvasClass* Value);
  THtScriptAdapter* ScriptAdapter() const { return fScriptAdapter; }
  void SetScriptAdapter(THtScriptAdapter* Value);
  // Hosts call it after replacing elements of the document themselves.
  void NotifyDocumentChanged();

  // ---- Published properties.
  bool Active() const { return fActive; }
  void SetActive(bool Value) { fActive = Value; }
  bool AutoHeight() const { return fAutoHeight; }
  void SetAutoHeight(bool Value);
  bool BackgroundImageLoading() const { return fBackgroundImageLoading; }
  void SetBackgroundImageLoading(bool Value) { fBackgroundImageLoading = Value; }
  bool CleartypeText() const { return fCleartype; }
  void SetCleartype(bool Value);
  const String& CurrentFile() const { return fCurrentFile; }
  void SetCurrentFile(const String& Value);
  // The folder the page's local files must lie in; empty: the folder of a local CurrentFile.
  const String& LocalFileRoot() const { return fLocalFileRoot; }
  void SetLocalFileRoot(const String& Value);
  const String& Location() const { return fCurrentFile; }
  THtScrollbar HorizontalScrollBar() const { return FHScrollBar; }
  void SetHScrollBar(THtScrollbar Value);
  THtScrollbar VerticalScrollBar() const { return FVScrollBar; }
  void SetVScrollBar(THtScrollbar Value);
  vcl::TImageList* Images() const { return fImageList; }
  void SetImages(vcl::TImageList* Value);
  bool LazyImageLoading() const { return fLazyImageLoading; }
  void SetLazyImageLoading(bool Value) { fLazyImageLoading = Value; }
  // The zoom in percent: 100 without a document.
  int32_t GetScale() const;
  int32_t Scale() const { return GetScale(); }
  THtSelectHandleStyle SelectHandleStyle() const { return fSelectHandleStyle; }
  void SetSelectHandleStyle(THtSelectHandleStyle Value) { fSelectHandleStyle = Value; }
  bool WebLoading() const { return fWebLoading; }
  void SetWebLoading(bool Value);
  bool TouchScroll() const { return fTouchScroll; }
  void SetTouchScroll(bool Value) { fTouchScroll = Value; }
  bool Transparent() const { return fTransparent; }
  void SetTransparent(bool Value);
  uint32_t HighlightTextColor() const { return fHighlightTextColor; }
  void SetHighlightTextColor(uint32_t Value);
  bool AllowFocus() const { return fAllowFocus; }
  void SetAllowFocus(bool Value) { fAllowFocus = Value; }
  bool PreservePositionOnHTMLChange() const { return FPreservePositionOnHTMLChange; }
  void SetPreservePositionOnHTMLChange(bool Value) { FPreservePositionOnHTMLChange = Value; }
  bool AllowScaling() const { return FAllowScaling; }
  void SetAllowScaling(bool Value) { FAllowScaling = Value; }
  bool EditorMode() const { return fEditorMode; }
  void SetEditorMode(bool Value) { fEditorMode = Value; }
  // The system reports a ready multi-touch digitizer.
  bool TouchEnabled() const { return FTouchEnabled; }

  // ---- Events (published), each raised only when assigned.
  TAfterControlCreated AfterControlCreated() const { return fAfterControlCreated; }
  void SetAfterControlCreated(TAfterControlCreated Value) { fAfterControlCreated = std::move(Value); }
  THtCreateControlEvent OnCreateControl() const { return fOnCreateControl; }
  void SetOnCreateControl(THtCreateControlEvent Value) { fOnCreateControl = std::move(Value); }
  rtl::TNotifyEvent AfterPaint;
  THtTableColumnMoveEvent AfterTableColumnMoved;
  THtGetParamEvent OnGetParam;
  TGetUrlEvent OnGetURL;
  TGetImageEvent OnGetImage;
  TGetImageObject OnGetImageObject;
  TElementNotifyEvent OnUrlClick;
  TElementNotifyEvent OnURLEnter;
  TElementNotifyEvent OnURLExit;
  TElementNotifyEvent OnElementEnter;
  TElementNotifyEvent OnElementExit;
  TAniNotifyEvent OnAnimationEnd;
  THtDragEndEvent OnElementDragEnd;
  TElementNotifyEvent OnElementResizeEnd;
  TElementNotifyEvent OnElementClick;
  TElementClickEx OnElementClickEx;
  TAfterImageLoaded OnAfterImageLoaded;
  TAfterImageLoaded OnImageLoadFailed;
  TVScrollBarPaintEvent OnVScrollBarPaint;

  // ---- Geometry (panel.cpp). Inner and Outer give the same values; the document must exist.
  int32_t InnerWidth() const;
  int32_t InnerHeight() const;
  int32_t OuterWidth() const { return InnerWidth(); }
  int32_t OuterHeight() const { return InnerHeight(); }
  // The surface's document-to-device factor; CurrentDPI / 96 without a document.
  double ScaleFactor() const;
  double DPIScale() const { return CurrentDPI / 96.0; }
  // The client size at 96 DPI: what layout receives.
  int32_t DPIClientWidth() const;
  int32_t DPIClientHeight() const;
  // A screen point in document pixels; (0, 0) without a document.
  rtl::TPoint Screen2Doc(int32_t X, int32_t Y) const;

  // ---- Scrolling (panel_view.cpp).
  void ScrollX(int32_t DX) { Scroll(DX, 0, false); }
  void ScrollY(int32_t DY) { Scroll(0, DY, false); }
  // By the control's height, not the client's.
  void PageUp() { Scroll(0, -Height(), true); }
  void PageDown() { Scroll(0, Height(), true); }
  // Scroll into view (panel_scroll_into_view.cpp): rectangles in document pixels, the view's origin
  // from the document's DocOffsetX/Y, which Scroll keeps current. Called only with a document.
  // E's first box brought into view vertically.
  void ScrollIntoView(TElement* E);
  // E's top 10 document pixels below the view's top.
  void ScrollIntoTop(TElement* E);
  // E's top at the view's middle.
  void ScrollIntoCenter(TElement* E);
  // Vertically, then horizontally, the least move that shows R.
  void ScrollRectIntoView(const rtl::TRect& R);
  // Nothing for an empty selection.
  void ScrollSelectionIntoView();
  void ScrollSelectionIntoCenter();
  // Ranges, pages and positions of the panel's own bars from the document's size.
  void UpdateScrollBars();
  // Keeps the zoom percentage; the factor follows the new DPI.
  void SetDPI(int32_t NewDPI);

  void SetParent(vcl::TWinControl* AParent) override;
  // On a change of DPI the document follows (SetDPI), then the bounds.
  void ChangeScale(int32_t M, int32_t D, bool isDpiChange) override;
  // The document's cache is stale, then the control repaints.
  void Repaint() override;

  // ---- Input (panel_mouse.cpp, panel_wheel.cpp): the wheel scrolls by the vertical bar, Ctrl+wheel
  // zooms; the document gets the wheel either way. False without a document.
  bool DoMouseWheel(rtl::TShiftState Shift, int32_t WheelDelta, rtl::TPoint MousePos) override;

  // ---- Hints (panel_hints.cpp): Template shown for AElement in the float window at the cursor.
  void ShowFloatHint(TElement* AElement, const String& Template, bool Animated);
  void HideFloatHint();

  // ---- The document's callbacks that are not slots (panel.cpp, panel_services.cpp).
  // OnGetImage when assigned, else DefaultGetImage.
  rtl::TBytes DoGetImage(THtDocument* Sender, const String& Url, TElement* Element);
  // Image-list items, web images with WebLoading, "/form/" components of the owner, else the
  // confined local file; empty on any failure.
  rtl::TBytes DefaultGetImage(THtDocument* Sender, const String& Url, TElement* Element);
  // Expires when the panel goes: handlers handed out check it before they reach the panel.
  std::weak_ptr<void> AliveToken() const { return fAlive; }
  void DoRepaint(rtl::TObject* Sender);
  void DocSizeChanged(rtl::TObject* Sender);
  void DoTableColumnMoved(TElement* Table, int32_t OldIndex, int32_t NewIndex);
  void DoAnimationEnd(THtDocument* Sender, rtl::TObject* Animation);
  void AfterImageLoaded(THtImage* Image);
  void DoImageLoadFailed(THtImage* Image);
  // Binds the lists' change events to HTMLChange and builds the document.
  void AfterInit();
  // The markup popup menu (panel_popup_menu.cpp): the page's items for the element at the menu's
  // popup point, behind the host's; a click runs the item's "onclick" through the script adapter.
  void PopupMenuPopup(rtl::TObject* Sender);
  void MenuItemClick(rtl::TObject* Sender);

  // ---- Printing (panel_print.cpp): nothing without a document. A document of the print canvas class,
  // built again from the page's markup and Styles, paged by its @page rules (else A4), goes to the
  // print canvas, which runs PrintDialog (may be null) and sends the jobs to vcl::Printer(). Paging
  // and printer errors propagate; the page keeps its encoding, tree and selection.
  void Print(vcl::TPrintDialog* PrintDialog);

  // ---- Find and replace through the dialogs (panel_find.cpp). Null: the panel's own dialog, made
  // on first use. The dialog's OnFind (and OnReplace) are bound to the handlers below, then it runs.
  void FindDialog(vcl::TFindDialog* ADialog);
  void ReplaceDialog(vcl::TReplaceDialog* ADialog);
  // Sender is the dialog: the next hit after the selection in its direction is selected and shown;
  // none clears the selection.
  void FindDialogFind(rtl::TObject* Sender);
  // With frReplaceAll every hit from the selection on is replaced; else the selection is.
  void FindDialogReplace(rtl::TObject* Sender);

  // ---- Virtual slots: the write side of Scale, then the operations the document's callbacks are
  // bound to (and the loaders), in this order; descendants override them.
  virtual void SetScale(int32_t Value);
  virtual void HTMLChange(rtl::TObject* Sender);
  virtual String DoGetUrl(THtDocument* Sender, const String& Url, TElement* Element);
  virtual THtImage* DoGetImageObject(THtDocument* Sender, const String& Url, TElement* Element);
  virtual void DoClick(rtl::TObject* Sender);
  virtual void DoElementResizeEnd(TElement* Sender);
  virtual void DoElementDragEnd(TElement* Sender, const rtl::TPoint& P);
  virtual String DoGetParam(TElement* Element, const String& Name);
  virtual bool GetEnableSelection() const;
  virtual void SetEnableSelection(bool Value);
  virtual void OnElementDeleted(TElement* Sender);
  // Moves the view by (DX, DY) device pixels within the document; the bars always follow.
  virtual void Scroll(int32_t DX, int32_t DY, bool AUpdateScrollBars);
  virtual void DoUrlEnter(TElement* Sender);
  virtual void DoUrlExit(TElement* Sender);
  virtual void DoElementEnter(TElement* Sender);
  virtual void DoElementExit(TElement* Sender);
  virtual void CopySelectiontoClipboard();
  virtual void CopytoClipboard();
  // A local file by name; its byte-order mark decides the encoding.
  virtual void LoadFromFile(const String& FileName);
  virtual void LoadFromURL(const String& AURL);
  // s becomes HTML, parsed with AEncoding and ACodePage for that one rebuild.
  virtual void LoadFromString(const String& s, THtmlEncoding AEncoding, int32_t ACodePage);
  virtual void LoadfromResource(const String& AResourceName, THtmlEncoding AEncoding);

  bool EnableSelection() const { return GetEnableSelection(); }
  // The elements clicked and not yet handled at the button release, oldest first.
  const std::vector<TElement*>& ClickQueue() const { return fUrlClickList; }

  // ---- Public fields.
  // Shown for an element's "title"; without owner, freed with the panel.
  std::unique_ptr<THtBalloonHint> HtHint;
  // Owned by the panel as a component.
  THtFloatWindow* HtFloatHint = nullptr;
  // The scroll position in device pixels, never below 0.
  int32_t OffsetX = 0;
  int32_t OffsetY = 0;
  bool PrintedTextMap = false;
  int32_t CurrentDPI = 96;
  rtl::TObject* TagObject = nullptr;
  // The last document draw, in milliseconds.
  int64_t LastPaintTime = 0;

 protected:
  void Loaded() override;
  void Paint() override;
  void Resize() override;
  void AdjustSize() override;
  void VisibleChanging() override;
  void CreateParams(vcl::TCreateParams& Params) override;
  void AdjustClientRect(rtl::TRect& Rect) override;
  void WndProc(vcl::TMessage& Message) override;
  void MouseDown(vcl::TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(rtl::TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(vcl::TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) override;
  void KeyDown(uint16_t& Key, rtl::TShiftState Shift) override;
  void DoGesture(const vcl::TGestureEventInfo& EventInfo, bool& Handled) override;
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;

  bool VBarVisible = false;
  bool HBarVisible = false;
  TElement* HintElement = nullptr;
  rtl::TPoint MouseDownPos;
  int64_t DoubleClickTime = 0;
  bool TouchSelectionMode = false;
  // Descendants turn the panel's own key handling off.
  bool fDisableKeyboard = false;
  // A rebuild was asked while a mouse handler is inside a document call.
  bool fInDocEvent = false;
  bool fHTMLChanged = false;
  THtmlEncoding fForcedEncoding = heDefault;
  int32_t fForcedCodePage = 0;
  bool fInZoom = false;

  // A rebuild deferred by a mouse handler, run with the encoding it was asked with.
  void RunDeferredRebuild();

 private:
  // The image answer documents and hints are bound to: DoGetImage on the UI thread while the panel
  // lives, the origin's answer on other threads (panel_urls.cpp).
  TGetImageEvent ThreadAwareImageAnswer();
  // A new snapshot of the settings loads off the UI thread read.
  void RefreshOrigin();
  // Made on first use, with the panel's bounds; UI thread only.
  THtInetClient& InetClient();

  // The rebuild's steps (panel_rebuild.cpp).
  THtDocument* CreateDocument();
  void BindDocumentEvents(THtDocument& D);
  void CopySettings(THtDocument& D, float Scale, bool AdaptiveZoom);
  // The default font from Font; its name only when it is a TrueType face, with TrueTypeOnly.
  void ApplyDefaultFont(THtDocument& D, bool TrueTypeOnly);
  void LayOutAfterParse(THtDocument& D);
  void TakePopupMenu();
  // Gives the bound menu its own OnPopup back and frees the items the panel added.
  void ReleasePopupMenu();
  // The document laid out to the client at 96 DPI; with AutoHeight the control's height follows.
  void LayOutToClient(THtDocument& D, int32_t FixedHeight);
  // Whether a non-system style handles the window's messages.
  static bool StyleHandlesMessages();
  // Invalidates the whole client, the child windows with it when there are any.
  void InvalidateClient(bool Erase);
  bool HasChildWindows();
  // The scroll-bar messages of the panel's own bars (panel_scroll_messages.cpp).
  void WMVScroll(vcl::TMessage& Message);
  void WMHScroll(vcl::TMessage& Message);
  // The pointer left: hover ends, the float window hides (panel_mouse.cpp).
  void CMMouseLeave();
  // The animation thread's repaint request in a library host.
  void HTAnimate();
  // The clicks queued during a release, fired in order (panel_mouse.cpp).
  void DrainClickQueue(vcl::TMouseButton Button, rtl::TShiftState Shift);
  // The pan gesture's selection mode (panel_gestures.cpp).
  bool PanSelection(const vcl::TGestureEventInfo& EventInfo);
  // The least zoom in percent the wheel and a pinch reach.
  static constexpr int32_t kLeastScale = 20;
  // The document's size in device pixels.
  int32_t DeviceDocWidth() const;
  int32_t DeviceDocHeight() const;

  std::unique_ptr<THtDocument> FDoc;
  THtDocumentClass fDocumentClass;
  bool fTouchScroll = true;
  bool fLazyImageLoading = false;
  bool fBackgroundImageLoading = false;
  bool fCleartype = true;
  THtSelectHandleStyle fSelectHandleStyle = shPlatform;
  const THtCanvasClass* fCanvasClass = nullptr;
  String fCurrentFile;
  bool fWebLoading = true;
  TAfterControlCreated fAfterControlCreated;
  bool fActive = true;
  THtScriptAdapter* fScriptAdapter = nullptr;
  // Made on first use by the find and replace services.
  // Owned by the panel's owner (else the panel), forgotten when freed.
  vcl::TFindDialog* fFindDialog = nullptr;
  vcl::TReplaceDialog* fReplaceDialog = nullptr;
  bool fAllowFocus = true;
  THtCreateControlEvent fOnCreateControl;
  bool FPreservePositionOnHTMLChange = false;
  bool FAllowScaling = true;
  std::unique_ptr<rtl::TStringList> fHTML;
  std::unique_ptr<rtl::TStringList> fStyles;
  bool fAutoHeight = false;
  vcl::TImageList* fImageList = nullptr;
  bool fTransparent = false;
  bool fEditorMode = false;
  THtScrollbar FVScrollBar = hsbNone;
  THtScrollbar FHScrollBar = hsbNone;
  int32_t fZoomStartDistance = 0;
  int32_t fZoomStartScale = 0;
  bool FTouchEnabled = false;
  // Made on the first download, owned.
  std::unique_ptr<THtInetClient> fInetClient;
  String fLocalFileRoot;
  std::shared_ptr<THtPanelOriginSlot> fOrigin = std::make_shared<THtPanelOriginSlot>();
  std::thread::id fUIThread = std::this_thread::get_id();
  std::shared_ptr<void> fAlive = std::make_shared<int>(0);
  std::vector<TElement*> fUrlClickList;
  uint32_t fHighlightTextColor = 0xFFFFEF80;
  bool fIsDoubleClick = false;
  bool fIsTouchClick = false;
  rtl::TNotifyEvent fPopupMenuSave;
  // The menu whose OnPopup the panel took.
  vcl::TPopupMenu* fBoundPopupMenu = nullptr;
  TElement* fPopupMenuOrigin = nullptr;
  bool fEnableSelection = false;
  // Reserved: the panel neither reads nor writes it.
  int64_t fLastScrollTime = 0;
  bool fTouchScrolled = false;
  // The forced encoding of a rebuild deferred by a mouse handler.
  THtmlEncoding fDeferredEncoding = heDefault;
  int32_t fDeferredCodePage = 0;
};

}  // namespace vexo
