// THtDocument, one HTML document: the root element of its element tree and the owner of what the
// document needs (style sheet, drawing surface, selection, image cache, animations, event queue).
// It parses and loads HTML text, normalises the tree around html, head and body, keys its elements
// in document order, and answers queries over its elements.
#pragma once

#include <array>
#include <atomic>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <unordered_set>
#include <vector>

#include "vexo/core/base/id_list.h"
#include "vexo/core/html/html_encoding.h"
#include "vexo/core/tree/node_list.h"
#include "vexo/rtl/classes.h"
#include "vexo/rtl/set.h"
#include "vexo/rtl/streams.h"
#include "vexo/rtl/syncobjs.h"
#include "vexo/rtl/types.h"
#include "vexo/rtl/uitypes.h"
#include "vexo/style/animation/abstract_animation.h"
#include "vexo/style/css/css_enums.h"
#include "vexo/style/css/css_style_sheet.h"
#include "vexo/style/css/css_weight_list.h"
#include "vexo/style/draw/bitmap.h"
#include "vexo/style/draw/forward.h"
#include "vexo/style/draw/page.h"
#include "vexo/view/document/document_events.h"
#include "vexo/view/document/forward.h"
#include "vexo/view/document/mouse_event.h"
#include "vexo/view/element/element.h"
#include "vexo/view/export.h"
#include "vexo/view/input/hit_test.h"
#include "vexo/view/layout/forward.h"
#include "vexo/view/print/printed_text.h"
#include "vexo/view/resources/forward.h"
#include "vexo/view/surface/forward.h"
#include "vexo/view/text/forward.h"

namespace vexo {

enum THtDocumentOption : uint8_t { hoAddColMarks, hoAddRowMarks };
using THtDocumentOptions = rtl::TSet<THtDocumentOption, 2, uint8_t>;
enum THtSelectHandleStyle : uint8_t { shPlatform, shiOS, shWindows };
enum TTouchMarkerTracking : uint8_t { tmNone, tmLeft, tmRight };

// Paging stops here whatever the document: a box that never fits cannot page forever.
inline constexpr int32_t HtMaxPrintPages = 10000;

class THitBounds;
class TLayerMembers;
class TLayerRootPaint;
class TStackingLayers;

class VEXO_VIEW_API THtDocument : public TElement, public THtDocumentEvents {
  VEXO_CLASS_META(THtDocument, TElementClass)

 public:
  // Without a canvas class the default one is used; with none at all raises rtl::Exception "No
  // canvas class provided to HTML document".
  explicit THtDocument(const THtCanvasClass* ACanvasClass = nullptr);
  // Frees the children first, telling nothing to the document that goes and calling no host
  // event, then the document's own objects.
  ~THtDocument() override;

  // ---- Parsing and loading (document_parse.cpp, document_loading.cpp).
  // Replaces the content by the tree of HTML, then reads the style sheets it imports, registers
  // its fonts and restyles; a page whose sheets limit rules by width while the document has no
  // width yet is left Changed, for its first layout (or a CalcStyle) to style. AEncoding and
  // ACodePage say how the text was decoded.
  virtual void Parse(const String& HTML, THtmlEncoding AEncoding, int32_t ACodePage);
  void Parse(const String& html) override { Parse(html, heDefault, 0); }
  // Decodes by byte-order mark (UTF-8, UTF-16), else in the system ANSI code page; the file
  // becomes CurrentFile. The file's read errors propagate.
  void LoadfromFile(const String& FileName);
  // The rest of AStream: a byte-order mark wins and is skipped; else heUTF16 reads UTF-16 LE,
  // heANSI the code page ACodePage (0: the system's), anything else UTF-8.
  void LoadfromStream(rtl::TStream& AStream, THtmlEncoding AEncoding, int32_t ACodePage);
  void SetInnerHTML(const String& Value) override;
  void SetOuterHTML(const String& Value) override;
  // Normalises the top of the tree (see document_body.cpp) and renumbers every key.
  void FindBodyElement();
  // The "html" element kept as a child, where text or comments beside it left the document in its
  // stead; null when the document took its place. The document is then only the canvas below it.
  TElement* RootElementChild() const;
  // Whether a style sheet at Url may still be fetched by this parse (Parse, or the document's
  // SetInnerHTML or SetOuterHTML): each URL once, at most kMaxSheetsPerParse sheets. Claims it
  // when so.
  bool ClaimSheetFetch(const String& Url);
  // Parses Text into Styles with BaseURL as the base of its imports for that parse only; each
  // import is fetched and parsed where it stands (ImportSheet).
  void ParseStyles(const String& Text, const String& BaseURL);
  static constexpr int32_t kMaxSheetsPerParse = 256;
  static constexpr int32_t kMaxImportDepth = 16;

  // ---- Factories and the head (document_factories.cpp). None is inserted but the head and the
  // added style and script elements.
  virtual TElement* CreateElement(const String& ATag);
  virtual TElement* CreateTextNode(const String& AContent);
  // Appended to the "head" node, or the document without one; no sheet or script is read.
  TElement* AddStyleElement(const String& StyleContent);
  TElement* AddScriptElement(const String& ScriptContent);
  // The head, made and appended when there is none.
  TElement* GetHead();

  // ---- Queries (document_queries.cpp), in document order.
  // The first element after the document whose "id" is AID, case-sensitively; null when none.
  TElement* GetElementbyId(const String& AID);
  void GetElementsbyID(const String& ID, THtNodeList& List);
  // An element without the attribute matches an empty value.
  void GetElementsbyAttr(const String& AttrName, const String& AttrValue, THtNodeList& List);
  // 0 is the document, n the n-th element with a tag after it; null past the end.
  TElement* ElementbyAbsoluteTagIndex(int32_t AIndex);
  rtl::TRefPtr<IHtNodeList> GetStyleSheets();

  // ---- Caret positions, text search, words and form values (document_queries.cpp,
  // find_text.cpp, form_values.cpp).
  // Absolute positions here are 0-based caret offsets: the caret positions (AbsolutePositionDelta)
  // of the elements before the caret. TDocSelection's GetAbsoluteStart is not one: it adds a
  // 1-based position inside its element to that element's AbsoluteLinePosition.
  //
  // The element holding the caret at Position: the first element where the running sum of
  // AbsolutePositionDelta passes Position (or reaches it, for text) when it is a line element;
  // else that element when it is text; else, past the end, the last text element. With StepPast, a
  // caret at the answer's end moves to its NextLineElement when there is one. Null for a negative
  // Position and when there is no answer.
  TElement* GetElementbyAbsolutePosition(int32_t Position, bool StepPast);
  // The line block holding the character at the caret offset CharPos; CharPos becomes its 1-based
  // index in the text element's text. Null, with CharPos unchanged, when no text element holds it.
  THtLineBlock* GetLineBlockbyAbsoluteCharPosition(int32_t& CharPos);
  // The next text element (in the direction Down or up) from StartElement on whose text holds
  // Text, matches never spanning two elements; TextPos is the 1-based position found. The start
  // element (when text) is searched from TextPos: down, a match starting at or after it; up, the
  // last one ending at or before it. Without CaseSensitive both sides go through
  // rtl::AnsiLowerCase, which keeps every length, so positions index the element's text. Null
  // when StartElement is null (TextPos untouched), when Text is empty, and when nothing matches
  // (TextPos 0 once a text element was searched).
  TElement* FindText(const String& Text, int32_t& TextPos, TElement* StartElement, bool Down,
                     bool CaseSensitive);
  // W cleared, then GetNextWord(W, true).
  bool GetFirstWord(THtWord& W) override;
  // The next word of the document in reading order, across nested flows: after W, or the first one
  // when W is empty. Word blocks (letter blocks with LettersOnly) joined over inline markers inside
  // the word, never past the end of their flow; an ideograph is a word by itself. False at the end
  // of the document.
  bool GetNextWord(THtWord& W, bool LettersOnly);
  // The word selected and its text replaced by NewText through the selection; then W is the first
  // word starting at or after where the old one started. False when the selection could not
  // replace the word (it spans elements; W unchanged, the word stays selected), and false with an
  // empty W when no word follows.
  bool ReplaceWord(THtWord& W, const String& NewText);
  // The pairs name=value of the form controls with a "name", in document order, refilled at every
  // call. Owned by the document, made on first use. Lines the host writes into it set the value of
  // every control of that name.
  TFormValuesList* GetFormValues();
  TFormValuesList* FormValues() { return GetFormValues(); }
  // No form control is in the invalid state.
  bool FormValid();

  // The document is at the top of the page.
  float GetRealTop() const override { return 0; }

  // ---- The local-file resolver's root and the host's URL callback.
  // The folder documents may read local files from; empty: the folder of a local CurrentFile.
  const String& LocalFileRoot() const { return fLocalFileRoot; }
  void SetLocalFileRoot(const String& Value) { fLocalFileRoot = Value; }
  // The text Url names, asked for Element: OnGetUrl's answer when assigned, else the local file.
  String GetURL(const String& Url, TElement* Element);

  // ---- The canvas class (document_canvas_class.cpp).
  const THtCanvasClass* CanvasClass() const { return fCanvasClass; }
  // Nothing when unchanged. While images load in the background raises EHtmlParserException
  // "Cannot change canvas class while loading images" and keeps the class; else a new pen, buffer
  // flag, surface class and empty image cache, and every element drops its canvas objects.
  void SetCanvasClass(const THtCanvasClass* ACanvasClass);
  // No image of this document is still being loaded: true without a loader thread, else false
  // while a cached image is hisLoading.
  bool AllImagesLoaded() const;
  THtColorConversionProc OnColorConversion() const { return fColorConversion; }
  // Also handed to the three weight lists.
  void SetColorConversion(THtColorConversionProc Value);
  bool QuirksMode() const override { return fQuirks; }

  // ---- Animations (document_animations.cpp). The list owns its animations.
  // Drops A when the list holds the same animation of its element; ends and frees an animation of
  // the same element and class on the same property; then subscribes to the animation clock.
  void AddAnimation(std::unique_ptr<TAbstractAnimation> Animation);
  // Takes the animation out of the list unfreed; null when absent.
  std::unique_ptr<TAbstractAnimation> DeleteAnimation(TAbstractAnimation* Animation);
  // Removes and frees every animation of E.
  void DeleteElementAnimations(TElement* E);
  // Whether Match answers true for an animation of the list, asked in list order under the
  // animation lock; the first that does ends the walk. Match must not touch the list.
  template <class Predicate>
  bool AnyAnimation(Predicate&& Match) {
    const std::lock_guard lock(fAnimationLock);
    for (const auto& animation : fAnimations)
      if (Match(*animation)) return true;
    return false;
  }
  int32_t AnimationCount();
  // OnAnimationEnd (this, Animation) when assigned.
  void DoAnimationEnd(TAbstractAnimation* Animation);
  // Registers with the animation clock (again, harmlessly, when registered). Never inside a lock
  // of this document.
  virtual void SubscribetoAnimation();
  std::atomic<bool> SubscribedtoAnimation{false};
  // UI thread: steps the animated images and the animations by Step ms. Ended animations leave
  // the list, then OnAnimationEnd hears of each, then they are freed.
  virtual void Animate(int32_t Step);
  // Any thread: the clock's time waiting for the next Animate (saturating).
  void AddPendingAnimationTime(int32_t Step);
  // Any thread: the document has animations or animated images, as the UI thread last saw.
  bool HasAnimatedContent() const { return fAnimatedContent.load(); }
  // Whether the calling thread is the one that made the document, which alone lays it out,
  // paints it and takes its background work.
  bool OnUIThread() const { return std::this_thread::get_id() == fUIThread; }
  // UI thread: finished image loads applied (AfterImageLoaded, OnImageLoadedFailed; a repaint
  // when RepaintAfterLoads), then the pending animation time animated.
  void ProcessBackgroundWork(bool RepaintAfterLoads = true);

  // ---- Order keys.
  // The order-key counter: returns it, then increments it.
  int32_t GenIndex() { return fIndexCounter++; }
  // Keys every element (the document 0) one unit more than the one before it in document order.
  void RecalcIndexes();
  // At least the largest key given to an element of this document; exactly it after
  // RecalcIndexes and after every key given at the document's end.
  int64_t LargestKey() const { return fLargestKey; }
  // Records a key just given; AtEnd: nothing follows it in the document.
  void KeyAssigned(int64_t Key, bool AtEnd);

  // ---- Restyle, layout and repaint. Set from any thread.
  std::atomic<bool> NeedRepaint{false};
  bool NeedRecalc() const { return fNeedRecalc.load(); }
  void SetNeedRecalc(bool Value) { fNeedRecalc.store(Value); }
  bool Changed() const { return fChanged.load(); }
  void SetChanged(bool Value) { fChanged.store(Value); }
  // ---- Styles (document_style.cpp).
  // Every element's style computed again: each one is marked not calculated first.
  virtual void RecalcStyles();
  // The style pass over the document under the layout lock; false at once while painting. A body
  // background shows as the document's while the document keeps its default one. Clears Changed.
  bool CalcStyle(TCSSStyleSheet* Styles) override;
  // The root style: the default colours (through OnColorConversion), the default font size (13 pt
  // when DefaultFontSize is 0), the document's opacity.
  void ResetStyle() override;

  // ---- The selected content (selected_content.cpp).
  // The selected text: block ends as line breaks, cells separated by spaces.
  String GetSelectedText() const;
  String SelectedText() const { return GetSelectedText(); }
  // The selected part of the document as HTML; "" when nothing is selected.
  String GetSelectedHTML();
  // The selection changed what shows: a repaint, not from the drawing cache.
  void SelectionChanged();
  // While set, elements write only what is selected.
  bool WritingSelection() const { return fWritingSelection; }

  // ---- The layout driver (layout_driver.cpp); UI thread only.
  // Lays the document out for a width and height in document pixels; 0 takes the client size.
  void CalcSize(int32_t FixedWidth, int32_t FixedHeight);
  // A new layout at the client size; the drawing cache is stale after it.
  void Recalc();
  // Keys, styles and layout again, then a repaint.
  void Refresh();
  // Refresh after the text of Edited changed in place: only the blocks whose first letter or first
  // line that text can change are styled again.
  void RefreshEditedText(std::span<TElement* const> Edited);
  // The scroll position is minus the offset; setting it repaints.
  int32_t GetScrollLeft() const override;
  int32_t GetScrollTop() const override;
  void SetScrollLeft(int32_t Value) override;
  void SetScrollTop(int32_t Value) override;
  // Moves the canvas viewport to the origin and builds the back-end's root matrix from the zoom,
  // the viewport and the offsets; nothing without a back-end canvas.
  void SetViewPortOrigin(int32_t OriginX, int32_t OriginY);
  // P in canvas pixels to document units through the inverse of the root matrix; P itself when
  // the matrix is missing, the identity or singular.
  rtl::TPointF ViewporttoDocument(const rtl::TPointF& P) const;

  // ---- The paint driver (paint_driver.cpp); UI thread only.
  using TElement::Draw;
  // Draws the part AViewPort of the document onto Canvas (a back-end target), clipped to
  // AClipRect, scrolled by the offsets. Called while painting it only asks for a repaint.
  void Draw(const rtl::TObject* Canvas, const rtl::TRect& AViewPort, const rtl::TRect& AClipRect,
            float ADocOffsetX, float ADocOffsetY);
  // The viewport DrawRect, clipped to its part right and below the origin, unscrolled.
  void Draw(const rtl::TObject* Canvas, const rtl::TRect& DrawRect);
  // Paints onto DestCanvas: the cache replayed when it holds the view, else every layer.
  void Paint();
  // Asks the host to repaint (OnRepaint), or paints at once without one.
  virtual void Repaint();
  // The part of the view the repaint being asked for covers, in the pixels of the last Draw's
  // target; none when it is the whole view. Read by the host while OnRepaint runs.
  const std::optional<rtl::TRect>& RepaintArea() const { return fRepaintArea; }
  // The style pass notes an element whose new style needs only a repaint, with how far its old
  // decorations reached beyond its border box.
  void NotePaintRestyle(TElement& E, float OldReach);
  // The style pass found that only E's relative offsets changed: E moves there alone, and the
  // repaint covers where it stood and where it stands. False when E needs a new layout.
  bool MoveRelativeBox(TElement& E, float OldReach);
  // Only boxes within Area of the document changed how they paint or where they stand: the drawing
  // cache goes and the host repaints that part of the view (all of it under an adaptive zoom).
  void RepaintPart(const rtl::TRectF& Area);
  // The back-end's drawing cache is stale.
  void ResetCache();
  // What shows beneath a document that has no background of its own.
  void DrawParentBackground();
  // The colour conversion applied to images too, through the canvas's colour matrix.
  void CheckImageColorMatrix();
  // The off-screen buffer of a double-buffered paint.
  std::unique_ptr<THtBitmap> B;

  // ---- Page set-up (print/page_setup.cpp). Millimetres become pixels at 96 per inch for layout
  // and at the surface's DPI for the canvas.
  // The orientation, and the page size when the @page rule gives one, from the document's sheet.
  void GetOrientation();
  // Paged for print: the root margins from the @page rule or DefaultMarginMM, the page size from
  // CustomPageSize or the rule, the orientation, and the running elements' room in the margins.
  void GetPageBounds(TCSSOrientation CustomOrientation, const String& CustomPageSize,
                     int32_t DefaultMarginMM);
  // PageMargins for the next page: the rule's margins (15 px where it sets none), grown for the
  // running elements shown on it.
  void GetPageMargins();

  // ---- The page loop (print/page_loop.cpp).
  // Lays the document out and draws it page by page into the canvas's pages; 0 x 0 takes the
  // size from the @page rule, else A4. The pages stay with the surface until the next paging.
  void GeneratePagesForPrint(float APageWidthMM, float APageHeightMM, bool AFitInOnePage, int32_t ATopOffset);
  // The bottom of the current page's content area in document coordinates; unpaged, the bottom of
  // the document's content box.
  float PageBottom() const;
  // The bottom of the body's last line; 0 when the body has no lines of its own.
  float GetLastPageHeight() const;
  float LastPageHeight() const { return GetLastPageHeight(); }
  // Elements placed by paging ("position: running"); each once.
  void AddRunningElement(TElement* E);
  // With EnablePrintedTextMap, records that E was drawn in R on the current page.
  void AddTextMap(TElement* E, const rtl::TRect& R);
  // The text element of the first entry of Page whose rectangle holds (X, Y), right and bottom
  // edges outside; null when none.
  TTextElement* GetPrintedTextAt(int32_t Page, int32_t X, int32_t Y) const;
  std::vector<THtTextRec> PrintedTextMap;

  // ---- Saving (print/save.cpp, print/local_copy.cpp). Every file is replaced only once written
  // whole; file errors raise rtl::EFCreateError naming the file. Each save declares its charset:
  // Encoding (and Codepage) are set for the call and restored however it ends.
  // The text every save writes: the declarations one per line, then the tree, in the charset
  // Encoding names. A document tagged "html" writes its own tag with its attributes.
  String GetOuterHTML();
  // heDefault and heUTF8: SaveToFileUTF8; heANSI: SaveToFileANSI in the system code page;
  // heUTF16: SavetoFileUnicode.
  void SavetoFile(const String& FileName, THtmlEncoding AEncoding);
  // EF BB BF, then the text in UTF-8, inside "<html>" and "</html>" unless it has its own.
  void SaveToFileUTF8(const String& FileName);
  // The text in ACodePage (0: the system's), "?" for what it lacks; no byte-order mark.
  void SaveToFileANSI(const String& FileName, uint32_t ACodePage);
  // ASCII as bytes, every other character as one decimal reference ("&#8364;").
  void SaveToFileANSIEncoded(const String& FileName);
  // U+FEFF, then the text in UTF-16 LE.
  void SavetoFileUnicode(const String& FileName);
  // Always U+FEFF and UTF-16 LE; AEncoding only names the declared charset.
  void SavetoStream(rtl::TStream& AStream, THtmlEncoding AEncoding);
  // Copies the linked style sheets and, with OnGetImage, the images into FileName + ".files",
  // points the links at the copies, then SavetoFile. A copy that fails is left out.
  void SavetoLocalFile(const String& FileName, THtmlEncoding AEncoding);

  // ---- The print preview (print/print_preview.cpp): HTML showing the pages of PrintDoc, each as
  // an image whose "src" is its 0-based page index; the host answers those URLs with the page
  // images. Zoom in percent; HPages + VPages is 2 (a page a sheet), 3 (two), 4 (2 x 2) or 5 (six).
  // Empty when PrintDoc has no pages.
  static String GeneratePrintPreviewTemplate(const THtDocument* PrintDoc, int32_t Zoom, int32_t HPages,
                                             int32_t VPages, bool ColumnView);
  // The pages in one scrolling row between two scroll buttons.
  static String GenerateColumnPreview(const THtDocument* PrintDoc);

  // ---- Printing and PDF (print/pdf_output.cpp).
  // Pages the document first unless Paged, then hands the pages to the canvas's Print; PrintDialog
  // is the platform's dialog object or null. The canvas's answer is not kept.
  void Print(rtl::TObject* PrintDialog);
  // AHTML (with AStyles, when not empty, in its sheet) paged from its @page rule or A4 by a
  // document over the default canvas class's print canvas, as PDF. Raises rtl::Exception "VCL
  // default canvas class is null: add htcanvasgdip to uses list" without a default class.
  static rtl::TBytes HTMLtoPDF(const String& AHTML, const String& AStyles);
  // The same into FileName, which is replaced only once written whole.
  static void HTMLtoPDFFile(const String& AHTML, const String& FileName);

  // ---- Point queries (point_queries.cpp). They answer through hit testing.
  // The element at the control point (X, Y), only of tag ATag ("*" or empty: any) and style class
  // AStyleClass when given; null when none.
  TElement* GetElementAt(int32_t X, int32_t Y, const String& ATag, const String& AStyleClass);
  // The elements at the canvas point, the highest layer first.
  rtl::TRefPtr<IHtNodeList> ElementsFromPoint(float x, float y);
  // The element and character position nearest to the document point, for the caret.
  void GetNearestElement(int32_t x, int32_t y, TElement*& E, int32_t& CharPos);

  // ---- Mouse input from the host control, in control pixels (document_input.cpp). Keys never
  // reach the document: modifiers come in the shift state. The document answers through Cursor,
  // which it also sets on Control, and OnRepaint.
  // A press (Down) or release: the hit target and its ancestors, drags and resizes ended, the
  // selection started; element events run at the end. Handler errors reach the caller.
  void OnMouseDown(int32_t X, int32_t Y, bool Down, rtl::TShiftState Shift);
  // Hover, cursors, drags and resizes, the selection extended; nothing before the first paint.
  // Errors after the hover bookkeeping begins are swallowed.
  void OnMouseMove(int32_t X, int32_t Y, rtl::TShiftState State);
  // Scrolls the scroll boxes under MousePos.
  void OnMouseWheel(rtl::TShiftState Shift, int32_t WheelDelta, rtl::TPoint MousePos);
  // A move of the drag: the dragged element follows the page point, and with a script adapter and
  // listeners on the document the elements newly under (X, Y) get "dragenter", those left
  // "dragleave".
  void ProcessDragEvents(int32_t X, int32_t Y, rtl::TShiftState Shift);
  // The elements under the dragged one as the last move found them, the innermost first.
  const std::vector<TElement*>& ElementsUnderDrag() const { return fUnderDrag; }
  // Runs Action at the end of the input operation in progress, after its element events; at once
  // outside one. Dropped when Owner is deleted first.
  void DeferUntilInputEnds(TElement* Owner, std::function<void()> Action);

  // ---- The element event queue (element_event_queue.cpp), run at the end of each input operation.
  // Appends a record; dropped while the queue already holds kMaxElementEvents.
  void AddElementEvent(TElement* E, const String& Event, rtl::TShiftState Shift);
  // Empties the queue. Inside a run the records not yet run go too, and the run ends after the
  // record being run.
  void ClearElementsEvents();
  // Runs the records queued so far, in order, until the current event is stopped: each element's
  // "on" attribute and first listener through the script adapter (skipped without one), then
  // OnClick for "click". A click on a link stops the records after it. The records of the run leave
  // the queue also when a handler raises; records queued meanwhile wait for the next run. Nothing
  // while a run is in progress.
  void RunElementEvents();
  // Queues "dblclick" on Sender under ssDouble, else "click".
  void DoOnClick(TElement* Sender, rtl::TShiftState Shift);
  // The pointer came over or left Sender: the host's OnElementEnter or OnElementExit, then a queued
  // "mouseover" or "mouseout" (input_notices.cpp).
  // Both answer whether Sender outlived the host event.
  bool DoElementEnter(TElement* Sender);
  bool DoElementExit(TElement* Sender);
  // Calls Notify(E) when assigned; answers whether E still exists afterwards: a host event may
  // delete the element it is told about.
  bool NotifyHost(const TElementNotifyEvent& Notify, TElement* E);
  // Runs Action and answers whether E still exists afterwards: scripts and host events may delete
  // the element they run for.
  bool Outlives(TElement* E, const std::function<void()>& Action);
  const std::vector<THtElementEvent>& ElementEvents() const { return fElementEvents; }
  static constexpr size_t kMaxElementEvents = 65536;
  // The element the mouse was last over; not owned.
  TElement* HoverElement() const { return fLastHovered; }
  void SetHoverElement(TElement* Value) { fLastHovered = Value; }

  // Forgets every reference the document holds to E (selection ends, drag and sizing, hover,
  // queued events, animations, body, running list, active table), then calls OnElementDeleted
  // (E). Nothing while the document itself is being freed.
  void NotifyElementDeleted(TElement* E);
  // How many elements were deleted so far: a pointer found into the tree stays valid while this
  // count holds.
  uint64_t DeletedElements() const { return fDeletedElements; }
  // The document is its own container.
  void FindContainer() override;

  // ---- Private state by name.
  // The z-index values in use, sorted; always holds 0.
  const TIDList& LayerList() const { return *fLayers; }
  // Adds Z unless it is there.
  void AddLayer(int32_t Z);
  // The layer of Local inside the stacking context whose boxes paint in layer Context (0: the
  // root's context); Local 0 is that context's own layer.
  int32_t StackedLayer(int32_t Context, int32_t Local);
  // Whether layer A paints before layer B: a stacking context's layers paint together, in its place.
  bool LayerPaintsBefore(int32_t A, int32_t B) const;
  // Whether Layer is Context's own or nested in the stacking context that paints in Context.
  bool LayerInContext(int32_t Layer, int32_t Context) const;
  // The layers from the lowest up.
  std::vector<int32_t> LayersInPaintOrder() const;
  // What each layer's walk reaches, while a paint scene or a hit test of many layers runs; null
  // otherwise, when every layer's walk covers the whole tree.
  const TLayerMembers* LayerMembers() const { return fLayerMembers; }
  void SetLayerMembers(const TLayerMembers* Value) { fLayerMembers = Value; }
  // The layer index of the tree as it stands, made on first use and kept for later walks; a walk
  // shares it, so it outlives a change made while the walk runs.
  std::shared_ptr<const TLayerMembers> KeptLayerMembers();
  // The tree, a style or a flow's chain of blocks changed: the kept index is stale.
  void ForgetLayerMembers() { fKeptLayerMembers.reset(); }
  // E and its subtree moved into layer Z, which held nothing (a dragged box): the kept index learns
  // them rather than going; it goes when Z held something or a walk shares it.
  void NoteSubtreeMovedToEmptyLayer(const TElement& E, int32_t Z);
  // Where the hits below the blocks of each flow fall, made on first use and kept while no box
  // moves; null without FastWalks.
  THitBounds* HitBounds();
  // The layout, a style, the tree or a paint may have moved a box.
  void ForgetHitBounds();
  // Calls Visit with the layers from the top down while it answers true; with the hit bounds, only
  // those whose elements may be hit at the document point P.
  void ForLayersFromTop(const rtl::TPointF& P, const std::function<bool(int32_t)>& Visit);
  // The tree changed: besides the indexes, what a printed page learnt for the next no longer holds.
  void NoteTreeOrStylesChanged();
  // Styles are computed again: the hit bounds and what a printed page learnt go; the layer index
  // stays unless a box changes its layer.
  void NoteStylesChanged();
  // While paging: the page's layout left E not completely drawn.
  void NoteUnfinished(TElement& E);
  // While paging: a box of the document's own starts, continues or is drawn on the page being drawn.
  void NotePageHoldsContent() { fPageHoldsContent = true; }
  bool PageHoldsContent() const { return fPageHoldsContent; }
  // While paging: true when E, absolutely positioned, lies wholly below the page being drawn, which
  // then leaves it to the page it reaches (or to none, beyond the last page paging may make).
  bool PutOffBelowPage(TElement& E);
  // False: paint and hit walks take no shortcut, neither remembered origins nor the layer index, and
  // the line layout resolves every paragraph's levels by the bidi algorithm (the reference the
  // shortcuts are held to).
  bool FastWalks = true;
  // Held around the style pass and layout; take it through TLayoutLockGuard.
  bool LayoutLockHeld() const { return fLayoutLockOwner.load() == std::this_thread::get_id(); }
  THtImages& Images() { return *fImages; }
  // The image Url names, for Element, through the cache: "data:" URLs, virtual image sources, the
  // background loader, the host's events, else the local file the document's origin allows. Null
  // when none can be had; a URL answered with nothing is not asked again until the cache clears.
  THtImage* GetImage(const String& Url, TElement* Element);
  // ClearSharedImages when there is a cache.
  void ResetImageCache();
  // Background loads of the cache's images stop, then the cache lets its images go; holders of
  // counted references find their URL gone and ask again.
  void ClearSharedImages();
  // The bytes of an image file (a ".bmp" at 24 bits per pixel); empty on any failure.
  static rtl::TBytes ImageFiletoBytes(const String& FileName);
  // The file's bytes, one per code unit; "" on failure.
  static String ImageFiletoString(const String& FileName);
  // One image of an image list through the canvas class.
  String ImageListItem(const rtl::TObject* ImageList, int32_t Index) const;
  rtl::TBytes ImageListItemtoBytes(const rtl::TObject* ImageList, int32_t Index) const;
  // The document's side of its background loads, shared with the loader thread.
  const std::shared_ptr<THtImageLoads>& ImageLoads() const { return fLoads; }
  const std::vector<TElement*>& RunningElements() const { return fRunningElements; }
  THtPen& Pen() { return *fPen; }
  TCSSWeightList& ElementWeights() { return *fElementWeights; }
  TCSSWeightList& BeforeWeights() { return *fBeforeWeights; }
  TCSSWeightList& AfterWeights() { return *fAfterWeights; }
  bool HasFixedElements = false;
  // Some generated content has quote keywords, which the style pass resolves in document order.
  bool HasContentQuotes = false;
  // Some text shows its first letter through a ::first-letter element: restyling looks for it
  // even once no rule styles first letters any more.
  bool ShowsFirstLetters = false;
  bool RestyleAll = false;
  // Multiplied into font and image sizes; fitting into one page lowers it.
  float ContentZoom = 1;
  // The page being laid out already holds a line of inline content.
  bool PageHasContent = false;

  // ---- Properties.
  const String& CurrentFile() const { return fCurrentFile; }
  void SetCurrentFile(const String& Value) { fCurrentFile = Value; }
  const String& Title() const { return fTitle; }
  void SetTitle(const String& Value) { fTitle = Value; }
  // The declarations read before the content, "<!" and ">" around each; null until the first.
  rtl::TStringList* ProcessingInstructins() const { return fProcessingInstructins.get(); }
  TElement* Body() const { return BodyElement; }
  TElement* Head() { return GetHead(); }
  rtl::TRefPtr<IHtNodeList> StyleSheets() { return GetStyleSheets(); }
  THtDocumentOptions Options() const { return fOptions; }
  void SetOptions(THtDocumentOptions Value) { fOptions = Value; }
  bool EnableAnimations() const { return fEnableAnimations; }
  void SetEnableAnimations(bool Value) { fEnableAnimations = Value; }
  bool EnableResize() const { return fEnableResize; }
  void SetEnableResize(bool Value) { fEnableResize = Value; }
  bool ShowImages() const { return fShowImages; }
  void SetShowImages(bool Value) { fShowImages = Value; }
  bool HideSelection() const { return fHideSelection; }
  void SetHideSelection(bool Value) { fHideSelection = Value; }
  bool EditorMode() const { return fEditorMode; }
  void SetEditorMode(bool Value) { fEditorMode = Value; }
  // Whether "control" elements may create listed control classes or take over the host form's
  // controls by name; off by default. The host's OnCreateControl is asked either way.
  bool AllowControlElements() const { return fAllowControlElements; }
  void SetAllowControlElements(bool Value) { fAllowControlElements = Value; }
  bool TouchEnabled() const { return fTouchEnabled; }
  void SetTouchEnabled(bool Value) { fTouchEnabled = Value; }
  bool Transparent() const { return fTransparent; }
  void SetTransparent(bool Value) { fTransparent = Value; }
  bool ProportionalImageResize() const { return fProportionalImageResize; }
  void SetProportionalImageResize(bool Value) { fProportionalImageResize = Value; }
  uint32_t DesignerSelectionColor() const { return fDesignerSelectionColor; }
  void SetDesignerSelectionColor(uint32_t Value) { fDesignerSelectionColor = Value; }
  THtSelectHandleStyle SelectHandleStyle() const { return fSelectHandleStyle; }
  void SetSelectHandleStyle(THtSelectHandleStyle Value) { fSelectHandleStyle = Value; }
  // Free for the host; not owned.
  rtl::TObject* TagObject() const { return fTagObject; }
  void SetTagObject(rtl::TObject* Value) { fTagObject = Value; }
  const String& HighlightText() const { return fHighlightText; }
  void SetHighlightText(const String& Value) { fHighlightText = Value; }
  // The scroll offsets rounded.
  int32_t DocOffsetX() const;
  int32_t DocOffsetY() const;
  // A drawing of the document cannot be moved to scroll it (a fixed background shows): the viewer
  // repaints the whole view instead.
  bool NeedFullRepaint() const { return FullRepaint; }
  // The label with the size of SizingElement while the user resizes it (paint/designer_marks.cpp).
  void ShowSizingElementWidth();

  // ---- Public fields.
  bool FullRepaint = false;
  std::unique_ptr<TSurface> Surface;
  bool EnableSelection = false;
  // The document's own sheet: style elements, linked and imported sheets land here. It stays
  // across Parse.
  std::unique_ptr<TCSSStyleSheet> Styles;
  bool Painting = false;
  // While a layer is painted, the elements whose outlines wait for its end (paint/outline.h); not
  // owned.
  std::vector<TElement*>* PendingOutlines = nullptr;
  // While layers are painted, the canvas has the root's background already: it went below the
  // negative layers.
  bool CanvasBackgroundDrawn = false;
  // While an opacity group paints: its box, and its opacity, which the group applies once as a
  // whole; not owned.
  const TElement* PaintingGroup = nullptr;
  float PaintGroupOpacity = 1;
  bool Calculating = false;
  rtl::TPoint DragPoint;
  // The element being dragged and the one being resized by the user; not owned.
  TElement* DragElement = nullptr;
  TElement* SizingElement = nullptr;
  // The position DragElement had before its drag made it relative.
  TElementPosition DragElementPosition = epStatic;
  // The handle SizingElement is resized by.
  TSizingPointType SizingHandle = spNone;
  int32_t DragX = 0;
  int32_t DragY = 0;
  // The target of the current paint; not owned.
  const rtl::TObject* DestCanvas = nullptr;
  // The control that shows the document; not owned. The clock thread reads it too, so it is kept
  // under a lock of its own.
  vcl::TControl* Control() const;
  void SetControl(vcl::TControl* Value);
  rtl::TCursor Cursor = 0;
  rtl::TCursor DefaultCursor = 0;
  std::unique_ptr<TDocSelection> Selection;
  bool DesignerGrid = false;
  // The target of the current paint in canvas pixels, and the viewport in document units.
  rtl::TRect CanvasViewPort;
  rtl::TRectF ViewPort;
  bool BackgroundImageLoading = false;
  bool LazyImageLoading = false;
  // The document moved by these amounts: the scroll position is minus the offset.
  float FDocOffsetX = 0;
  float FDocOffsetY = 0;
  bool fCacheReady = false;
  float Opacity = 1;
  bool DoubleBuffered = false;
  // The document of the frame this one is nested in; not owned.
  THtDocument* ParentDocument = nullptr;
  bool AdaptiveZoom = false;
  std::atomic<bool> Visible{true};
  // Paging.
  int32_t Page = 0;
  int32_t HPage = 0;
  float PageWidthMM = 0;
  float PageHeightMM = 0;
  TCSSOrientation Orientation = coPortrait;
  // The orientation the next page takes; coDefault keeps the document's.
  TCSSOrientation NewPageOrientation = coDefault;
  float PageWidthPixels = 0;
  float PageHeightPixels = 0;
  bool Paged = false;
  bool RepeatPage = false;
  bool ShowPageBreaks = false;
  bool FitInOnePage = false;
  // Pixels: top, right, bottom, left.
  std::array<int32_t, 4> PageMargins{};
  int32_t NextRealTop = 0;
  bool EnablePrintedTextMap = false;
  // Layout.
  int32_t ClientWidth = 0;
  int32_t ClientHeight = 0;
  int32_t ScaledClientWidth = 0;
  int32_t ScaledClientHeight = 0;
  int32_t AdaptiveClientHeight = 0;
  int32_t DeviceWidth = 0;
  int32_t CalcCounter = 0;
  int32_t PaintCount = 0;
  // Whole layouts run (CalcSize).
  int32_t LayoutCount = 0;
  // Colours, ARGB.
  uint32_t DefaultBackgroundColor = 0;
  uint32_t DefaultTextColor = 0xFF000000;
  uint32_t HighlightTextColor = 0xFFFFEF80;
  bool DefaultColorOnly = false;
  // Pixels; 0 keeps the root style's size.
  float DefaultFontSize = 16;
  String DefaultFontName;
  int32_t MaxNonBreakPart = 10;
  bool SpellChecking = false;
  // The body; the document itself until its first parse. Not owned.
  TElement* BodyElement = nullptr;
  TTouchMarkerTracking TouchMarkerTracking = tmNone;
  // The table whose insert marks are under the mouse; not owned.
  TElement* ActiveTable = nullptr;
  THtmlEncoding Encoding = heUTF16;
  int32_t Codepage = 0;

  // The medium the document is styled for.
  TCSSMedia Media() const { return fMedia; }
  void SetMedia(TCSSMedia Value) { fMedia = Value; }
  // The current input event, as element handlers see it.
  std::unique_ptr<THtMouseEvent> Event;

  // The adapter scripts and element events run through. Without one, the document makes and owns
  // one of the global ScriptAdapterClass; null when that is unset.
  THtScriptAdapter* GetScriptAdapter();
  // Value (the caller's, or null) becomes the adapter; one the document made itself is freed.
  void SetScriptAdapter(THtScriptAdapter* Value);

  // The tag registry's class; ARoot is not asked. Derived documents may answer their own.
  const THtmlNodeClass* GetElementClass(const String& Tag, THtmlNode* ARoot) override;
  // Receives the change notices of its elements; derived documents act on them.
  void ChangeNotification(TElement* Sender, THtChangeOperation Operation, int32_t Value) override {}

 private:
  friend class TLayoutLockGuard;

  void TakeCanvasClassObjects();
  // A copy of the global styles when they have a line.
  void TakeGlobalStyles();
  // GetImage's steps.
  THtImage* DataImage(const String& Url);
  THtImage* CacheImage(const String& Key, rtl::TRefPtr<THtImage> Image);
  THtImage* HostImage(const String& Url, TElement* Element);
  bool ApplyFinishedLoads();
  // Animate's steps, under the animation lock.
  bool StepAnimatedImages(int32_t Step);
  bool StepAnimations(int32_t Step, bool& NeedLayout);
  // Whether animations or animated images remain, for the clock thread.
  void NoteAnimatedContent();
  // Leaves the loader and the animation clock; nothing of either reaches the document afterwards.
  void DetachFromBackgroundWork();
  // Parse's steps.
  void ApplyDefaultFont();
  void ResetForParse();
  void BuildTree(const String& HTML, THtmlEncoding AEncoding, int32_t ACodePage);
  void ReadDeclarations(THtmlParser& HP, bool& Read);
  void ReadImports();
  void ImportSheet(const String& Url);
  void RegisterCustomFonts();
  // The layout lock's outermost release runs a subscription asked for inside it.
  void LockLayout();
  void UnlockLayout();

  const THtCanvasClass* fCanvasClass;
  std::unique_ptr<TCSSWeightList> fElementWeights;
  std::unique_ptr<TCSSWeightList> fBeforeWeights;
  std::unique_ptr<TCSSWeightList> fAfterWeights;
  std::unique_ptr<THtPen> fPen;
  THtColorConversionProc fColorConversion = nullptr;
  THtDocumentOptions fOptions{hoAddColMarks, hoAddRowMarks};
  bool fEnableAnimations = true;
  bool fEnableResize = true;
  bool fShowImages = true;
  bool fHideSelection = false;
  bool fWritingSelection = false;
  bool fEditorMode = false;
  bool fAllowControlElements = false;
  bool fTouchEnabled = false;
  bool fTransparent = false;
  bool fProportionalImageResize = false;
  uint32_t fDesignerSelectionColor = 0x50E0E060;
  THtSelectHandleStyle fSelectHandleStyle = shPlatform;
  rtl::TObject* fTagObject = nullptr;
  String fHighlightText;
  String fCurrentFile;
  String fTitle;
  String fLocalFileRoot;
  std::unique_ptr<rtl::TStringList> fProcessingInstructins;
  std::unique_ptr<TFormValuesList> fFormValues;
  bool fQuirks = true;

  // The layout lock, re-entrant, with its holder's depth and thread.
  rtl::TCriticalSection fLayoutLock;
  int32_t fLayoutDepth = 0;
  std::atomic<std::thread::id> fLayoutLockOwner{};
  bool fSubscriptionPending = false;
  // The animation list under its own lock.
  rtl::TCriticalSection fAnimationLock;
  std::vector<std::unique_ptr<TAbstractAnimation>> fAnimations;

  std::unique_ptr<THtImages> fImages;
  std::shared_ptr<THtImageLoads> fLoads;
  // The global sheet this document's Styles took rules from, kept while they are filed here.
  std::shared_ptr<const TCSSStyleSheet> fGlobalSheet;
  std::atomic<int32_t> fPendingAnimationTime{0};
  std::atomic<bool> fAnimatedContent{false};
  std::vector<TElement*> fRunningElements;
  std::unique_ptr<TIDList> fLayers;
  std::unique_ptr<TStackingLayers> fStackingLayers;
  const TLayerMembers* fLayerMembers = nullptr;
  std::shared_ptr<TLayerMembers> fKeptLayerMembers;
  std::unique_ptr<THitBounds> fHitBounds;
  // What one page of a tree that neither the host nor a style pass changed lets the next skip.
  struct TPageMemo {
    // Every element's completion flag was reset; the ones a page cleared since.
    bool FlagsKnown = false;
    std::vector<TElement*> Unfinished;
    // Every element was prepared for painting; the ones whose preparation follows the layout.
    bool Prepared = false;
    std::vector<TElement*> PreparedEachPage;
    // The margins the @page rule gives, read on the first page.
    std::optional<std::array<int32_t, 4>> RuleMargins;
  };
  TPageMemo fPageMemo;
  // Boxes a page found wholly below it, each with its top on the page being drawn.
  struct TBoxBelowPage {
    TElement* Box;
    float Top;
  };
  std::vector<TBoxBelowPage> fBoxesBelowPage;
  std::unordered_set<const TElement*> fBoxesWaiting;
  mutable std::mutex fControlLock;
  vcl::TControl* fControl = nullptr;

  // What earlier parses handled of the sheet's imports and fonts, and this parse's fetches.
  int32_t fImportsHandled = 0;
  int32_t fImportDepth = 0;  // sheets being imported inside one another now
  size_t fFontsRegistered = 0;
  std::unordered_set<String> fSheetFetches;

  // The layout and paint drivers' state.
  void CheckUIThread() const;
  // Paging's steps (print/).
  // Appends a temporary "@page" element, styles it with Styles and hands it to Read, which may look
  // at its cascade in ElementWeights; it is removed and freed however Read ends, and the tree and
  // its keys are as before.
  void ReadPageRule(const std::function<void(const TElement& PageElement)>& Read);
  // The @page rule's margins in pixels, 15 where it sets none.
  std::array<int32_t, 4> PageRuleMargins();
  // Lays each running element shown on the current page out alone, Reset its flow first; answers
  // the room each one needs, by whether it is the heading.
  void LayOutRunningElements(bool Reset, const std::function<void(bool Heading, float Height)>& Room);
  // The running elements of the current page restyled, laid out and drawn into the page.
  void DrawRunningElements();
  // One z-index layer of the document, its outlines over its content.
  // Rooted, when given, paints the layer from its own root where it can.
  void DrawLayer(int32_t ZIndex, TLayerRootPaint* Rooted = nullptr);
  // A 1 x 1 bitmap the surface records onto while paging; the previous one is freed only once the
  // surface has left it.
  void BindPrintTarget();
  // Steps of GeneratePagesForPrint.
  void SetPrintPageSize(float APageWidthMM, float APageHeightMM);
  void FitToOnePage();
  void LayOutPage(int32_t ATopOffset);
  // The height of the current page's content area: how far the document moves on from page to page.
  float PageContentHeight() const;
  // The boxes put off from earlier pages that reach into this one, drawn where they reach it.
  void DrawArrivedBoxes();
  void StartPageFinished();
  void PrepareElementsForPaint();
  std::unique_ptr<THtBitmap> fPrintTarget;
  // The text a save writes: GetOuterHTML inside "<html>" and "</html>" unless it has its own.
  String WrappedHTML();
  // The root's percentage base of heights: the viewport's, or the page area's while paging; and the
  // running elements' width base.
  float fClientHeightBase = 0;
  float fRunningWidthBase = 0;
  bool fPageHoldsContent = true;
  void LayOutRoot();
  // Whether the style sheet's media rules match otherwise at the current media and size than at
  // those the styles were computed at: only then does a layout restyle.
  bool MediaMatchesChanged() const;
  // After a style pass: a whole pass records the media and size it matched at; a partial one at a
  // size that matches otherwise leaves the styles mixed, so the next layout restyles everything.
  void NoteStyledMedia(bool WholePass);
  // The kept "html" element's background covers the canvas, as the root's does.
  void PaintRootBackgroundOnCanvas();
  // Restyles, at a size where some media query answers otherwise, the elements that the rules
  // whose answer changed reach; everything when the medium changed or the last pass is unknown.
  void RestyleMediaChanges();
  void PaintScene(bool Buffered);
  std::unique_ptr<TFlow> fFlow;
  // The root Width's percentage base.
  float fClientWidthBase = 0;
  bool fOnLoadDone = false;
  // Where the back-end's cache was last drawn, and whether it holds the whole document.
  rtl::TPoint fCacheOffset{INT32_MIN, INT32_MIN};
  bool fCacheHoldsDocument = false;
  std::thread::id fUIThread = std::this_thread::get_id();

  TCSSMedia fMedia = cmScreen;
  struct TStyledMedia {
    bool Known = false;
    TCSSMedia Media = cmScreen;
    int32_t Width = 0;
    int32_t DeviceWidth = 0;
  };
  TStyledMedia fStyledMedia;
  THtScriptAdapter* fScriptAdapter = nullptr;
  // The adapter the document made itself, when it did.
  std::unique_ptr<THtScriptAdapter> fOwnScriptAdapter;
  int32_t fIndexCounter = 0;
  int64_t fLargestKey = 0;
  std::atomic<bool> fNeedRecalc{true};
  std::atomic<bool> fChanged{false};
  bool fTearingDown = false;
  TElement* fLastHovered = nullptr;
  std::vector<THtElementEvent> fElementEvents;
  // Input operations (input_operation.cpp). Host events raised inside an operation may delete
  // elements: walks over a chain of ancestors take it first and skip what was deleted since.
  struct TDeferredAction {
    TElement* Owner;
    std::function<void()> Action;
  };
  void BeginInput();
  void EndInput();
  // E and its ancestors up to the root.
  static std::vector<TElement*> AncestorChain(TElement* E);
  bool DeletedDuringInput(const TElement* E) const { return fDeletedDuringInput.contains(E); }
  // The element events, then the actions deferred so far.
  void RunInputEvents();
  // The elements host events are being told about; the deletion notice blanks them.
  std::vector<TElement*> fWatchedElements;
  int32_t fInputDepth = 0;
  std::unordered_set<const TElement*> fDeletedDuringInput;
  uint64_t fDeletedElements = 0;
  std::vector<TDeferredAction> fDeferredActions;
  bool fRunningDeferred = false;

  // The input entry points' steps (document_input.cpp).
  void ConvertPoint(int32_t X, int32_t Y);
  bool GrabTouchHandle();
  void EndPointerActions(rtl::TShiftState Shift, bool Scrolled, bool& Ignore);
  void PressHit(rtl::TShiftState Shift);
  void StartSelection(rtl::TShiftState Shift);
  void RestyleAfterPress();
  void HoverMove(rtl::TShiftState State);
  void RestyleAfterMove();

  // Repaints after a restyle that kept the layout (partial_repaint.cpp): the boxes whose style
  // changed, collected while the style pass runs, repainted alone.
  struct TPaintRestyle {
    TElement* Element;
    float OldReach;
    // What the element painted before it moved.
    std::optional<rtl::TRectF> MovedFrom;
  };
  // The style pass, and when it kept the layout the repaint of what it changed; false when a
  // layout (or a restyle of everything) must follow, with its whole repaint.
  bool RestyleKeepingLayout();
  // The document rectangle the collected boxes cover; none when one of them cannot be bounded.
  std::optional<rtl::TRectF> PaintRestyleArea();
  // Area, in document units, becomes RepaintArea for the repaint it asks the host for.
  void RepaintDocumentArea(const rtl::TRectF& Area);
  std::optional<std::vector<TPaintRestyle>> fPaintRestyles;
  std::optional<rtl::TRect> fRepaintArea;
  // The document offsets at the last press, and the elements under the dragged one.
  rtl::TPoint fPressOffset;
  std::vector<TElement*> fUnderDrag;

  // The queue's run in progress: its records still at the queue's front, and the element of the
  // record being run (null once deleted).
  void RunQueuedEvent(const String& Name, rtl::TShiftState Shift);
  bool fRunningEvents = false;
  size_t fRunLength = 0;
  TElement* fRunningElement = nullptr;
};

}  // namespace vexo
