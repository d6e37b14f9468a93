// TElement, the node of a laid-out document, and its class reference TElementClass. Every element,
// text node and the document itself is a TElement. Its virtual operations dispatch style, layout,
// paint, hit testing and input per element kind; each pass defines its own in its own folder.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "vexo/core/html/html_node.h"
#include "vexo/rtl/classes.h"
#include "vexo/rtl/set.h"
#include "vexo/rtl/types.h"
#include "vexo/rtl/uitypes.h"
#include "vexo/rtl/variant.h"
#include "vexo/style/animation/animated_float.h"
#include "vexo/style/css/forward.h"
#include "vexo/style/draw/forward.h"
#include "vexo/style/draw/text_runs.h"
#include "vexo/style/node/styled_html_node.h"
#include "vexo/view/document/forward.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/element/forward.h"
#include "vexo/view/export.h"
#include "vexo/view/input/forward.h"
#include "vexo/view/layout/forward.h"
#include "vexo/view/layout/intrinsic_size.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/resources/forward.h"
#include "vexo/view/text/forward.h"

namespace vexo {

// Flags of text elements (their TextFlags).
enum THtTextFlag : uint8_t {
  tfFontChanged,
  tfLeftIsBlock,
  tfRightIsBlock,
  tfTextPrepared,
  tfSpaceElement,
  tfSingleWord,
  tfNearBlock,
  tfInSelection
};
using THtTextFlags = rtl::TSet<THtTextFlag, 8, uint8_t>;

// What changed, for ChangeNotification.
enum THtChangeOperation : uint8_t {
  hcoContent,
  hcoSize,
  hcoStyle,
  hcoColumnAdded,
  hcoColumnDeleted,
  hcoRowAdded,
  hcoRowDeleted
};

// What an element's own step of the style pass decided: whether its own style changed in a way
// that needs at least a repaint, and what the pass does next with the element.
struct TOwnStyleResult {
  enum TNext : uint8_t {
    Done,            // nothing more: no children, no finishing steps
    ChildrenOnly,    // the children, without the finishing steps (the style was still valid)
    ChildrenFinish,  // the children, then FinishStyle
  };
  bool Changed = false;
  TNext Next = ChildrenFinish;
};

// What the style pass hands each element's own step.
struct TStyleStep {
  // The document's sheet.
  TCSSStyleSheet* Styles = nullptr;
  // The child-position pseudo-classes (first, last, only child, first of type) that hold now, as
  // the pass found them among the parent's children; empty without a parent.
  TCSSPseudo Structural;
  // The filter of the ancestors' tags, ids and classes, moved to each element before it is
  // matched; null: selectors walk up without it.
  TCSSAncestorFilter* Filter = nullptr;
  // The container the element has when in flow, as the pass knows it from the parent; null: the
  // element searches its ancestors.
  TStyledHTMLNode* InFlowContainer = nullptr;
};

// Class reference of TElement and its descendants. An element class declares
// VEXO_CLASS_META(Self, TElementClass) and defines VEXO_IMPLEMENT_CLASS_OF(Self, Parent,
// TElementClass). Elements are made through their class reference (or AddChild), never by a bare
// new: construction ends with AfterConstruction, which dispatches virtually.
class VEXO_VIEW_API TElementClass : public THtmlNodeClass {
 public:
  using THtmlNodeClass::THtmlNodeClass;

  // The factory the class reference is built with: a new T, then its AfterConstruction.
  template <class T>
  static THtmlNode* Make() {
    std::unique_ptr<T> element(new T);
    element->AfterConstruction();
    return element.release();
  }

  // A new element of this class, outside any tree.
  TElement* CreateElement() const;
};

class VEXO_VIEW_API TElement : public TStyledHTMLNode {
  VEXO_CLASS_META(TElement, TElementClass)

 public:
  TElement();
  // Tells the document first, then frees the subtree (leaves first, in one loop) while this
  // element is still whole, then the pseudo-elements and the element's own objects.
  ~TElement() override;

  // The second half of the virtual constructor: the style of GetStyleClass.
  virtual void AfterConstruction();

  // ---- Fields.
  // The document that owns the tree; for the document, itself. Not owned.
  THtDocument* Document = nullptr;
  // The line layout of the element's inline content, made by CheckSelfFlow.
  std::unique_ptr<TFlow> SelfFlow;
  float MinContentWidth = 0;
  float MaxContentWidth = 0;
  // The inner width and height the flex container gave this flex item for its layouts in this pass
  // (the width also that of a block or table of auto width narrowed beside floats); unset where the
  // item's own declarations decide. Box building clears them.
  std::optional<float> FlexInnerWidth;
  std::optional<float> FlexInnerHeight;
  // The column that gave FlexInnerHeight has no definite height of its own: the height sizes the
  // item's box, yet percentages inside find no definite height to resolve against.
  bool FlexHeightIndefinite = false;
  // The element forms a stacking context with boxes of negative z-index inside: its own box paints
  // on a layer below theirs, its content on the context's layer above them.
  bool BoxBelowNegativeLayers = false;
  // The z-index the style pass found declared for the element, stored as in its style (0: none):
  // the boxes inside stack within the element's layer.
  int32_t OwnZIndex = 0;
  // The layer of the stacking context that holds the element (0: the root's), and the element's
  // layer within that context, as the z-index rules number it.
  int32_t ContextLayer = 0;
  int32_t LocalLayer = 0;
  // The style of the block's first line: its ::first-line rules, and those of the blocks whose
  // first line it opens, over the block's own style. Null without such rules; no part of the tree.
  // Text that inherits a value from the block shows the first line's there.
  std::unique_ptr<TElement> FirstLineStyle;
  // The blocks that stand for the element in its container's flow.
  THtLineBlocks LineBlocks;
  // The element's own transform, and that joined with its ancestors'; freed when the canvas class
  // changes.
  std::unique_ptr<THtMatrix> M;
  std::unique_ptr<THtMatrix> MJoint;

  // ---- The child list.
  // The children as elements; created on first use.
  TElementList* Elements();
  // The child at Index, unchecked.
  TElement* E_(int32_t Index) const;
  TFlow& CheckSelfFlow();
  // The scrolling state while the element shows scroll bars (overflow.cpp); null before.
  bool HasOverflowData() const { return fOverflowData != nullptr; }
  TOverflowData* OverflowData() const { return fOverflowData.get(); }

  // ---- Tree maintenance. Each returns the element added, keyed in document order (see
  // order_keys). Adding an element into its own subtree raises rtl::Exception "Cannot insert an
  // element into itself"; a reference that is no child raises "Element not found". Nothing changes
  // on either error.
  // Appends E, taking it from its old parent's children first (a child of this element moves to
  // the end).
  TElement* Add(TElement* E);
  // Appends distinct Elements in their order, as Add does one by one, but takes them from their
  // old parents and keys them as one run: a long run costs one renumbering per list, not one per
  // element.
  void AddElements(const std::vector<TElement*>& Elements);
  // E directly after EAfter; first with EAfter null.
  TElement* InsertAfter(TElement* EAfter, TElement* E);
  // E directly before EBefore (not null).
  TElement* InsertBefore(TElement* EBefore, TElement* E);
  TElement* AddChild(const TElementClass* ElementClass);
  // Gives this element and its descendants new keys from the document's counter, in document
  // order.
  void SetIndex();

  void SetParentElement(TElement* E) { SetParent(E); }
  TElement* GetParentElement() const;
  TElement* Parent() const { return GetParentElement(); }
  // The index in the parent's children (NodeIndex): -1 when the element is in no children list.
  int32_t IndexInParent() const;

  // ---- Navigation.
  // The siblings.
  TElement* Next() const;
  TElement* Previous() const;
  // Document order: the next element of a pre-order walk; the last descendant of the previous
  // sibling, else the parent.
  TElement* NextElement() const;
  TElement* PreviousElement() const;
  TElement* NextVisibleElement() const;
  // The nearest sibling that is no text, or text with something to show.
  TElement* NextNonEmptySibling() const;
  TElement* PreviousNonEmptySibling() const;
  // The elements a caret can stand in.
  bool IsLineElement();
  TElement* NextLineElement() const;
  TElement* PreviousLineElement() const;
  // The caret positions of the elements before this one in document order.
  int32_t AbsoluteLinePosition() const;

  // ---- Text flags. Sets or clears TextFlag on the text elements among this one, with RecursiveUp
  // its ancestors, with RecursiveDown its descendants and their ::before and ::after elements;
  // unless this element is StopElement, and never below StopElement.
  void SetTextFlag(THtTextFlag TextFlag, bool Value, bool RecursiveUp, bool RecursiveDown,
                   const TElement* StopElement);

  // CanvasClassChanged on this element, its pseudo-elements and every descendant, in one loop.
  void CanvasClassChangedSubtree();

  // ---- Virtual operations, in table order. Bodies that answer nothing here are filled by the
  // pass that owns them (style, layout, positioning, overflow, paint, hit testing, input, text).
  THtNodeList* GetNodes() override;
  // Stores the parent and takes its document; the whole subtree follows a change of document.
  void SetParent(THtNode* Value) override;
  // Runs the script function Func through the document's script adapter, with this element as
  // its one argument; nothing without an adapter.
  void CallScriptFunction(rtl::TObject* Func) override;
  // Func's answer for this element and Node, as an integer: 0 without an adapter, and for an
  // answer that is no number (Null first of all), so that a sort goes on.
  int32_t ScriptCompare(rtl::TObject* Func, THtNode* Node) override;
  // The document's class for Tag, so a derived document answers for its whole tree; the tag
  // registry's for an element without a document of its own. ARoot is not asked.
  const THtmlNodeClass* GetElementClass(const String& Tag, THtmlNode* ARoot) override;
  // The HTML setters mark the document for new layout and paint; the new nodes get keys.
  void SetInnerHTML(const String& Value) override;
  void SetOuterHTML(const String& Value) override;
  // The node layer's, then the inline sheet is built again by the next style pass.
  void SetSelfStyle(const String& Value) override;
  void SetInnerText(const String& Value) override;
  // Creates the child through the node layer, keys it, and when this element's style is
  // calculated finds the child's container and lets its style inherit.
  THtmlNode* AddChild(const THtmlNodeClass* NodeClass) override;
  // While the document writes its selection, only the selected part (selected_html.cpp).
  void FastInnerHTML(TFastString& FS) const override;
  // The selected content of the children, without the element's own tag.
  void FastSelectedHTML(TFastString& FS) const;
  // Takes the parser's attributes and acts on style, script and link elements; a nested body hands
  // its attributes to the document instead.
  void ParseAttributes(THtmlParser& HP) override;
  using THtmlNode::ParseAttributes;
  // Appends the parsed nodes, keyed, then restyles the document.
  THtmlNode* AddHTML(const String& HTML) override;
  // The document's viewport in whole pixels (paint/background_region.cpp).
  rtl::TRect GetDrawRect() override;
  // TElementStyle.
  const TElementStyleClass* GetStyleClass() override;
  // The origin of the space OuterRect is given in, in document coordinates, and in surface
  // coordinates, where fixed and running elements ignore the document's scrolling (coordinates.cpp).
  float GetRealLeft() const override;
  float GetRealTop() const override;
  float GetSurfaceLeft() const override;
  float GetSurfaceTop() const override;
  // Binds the style to this element, its container and the document's surface, and resolves its
  // font size to whole pixels.
  void SetContainer(TStyledHTMLNode* Value) override;
  // The style's defaults, with the text colour and font styles of the body's style.
  void ResetStyle() override;
  // The text of a generated content value with the page counters and "counter(" and "counters("
  // forms replaced (paint/generated_content.cpp).
  String GetCSSContent(const String& s) override;
  // The document's answer; the styled node's without a document.
  bool QuirksMode() const override;
  // The vertical bar's width while layout shows it; else 0 (overflow.cpp).
  float VScrollBarWidth() const override;
  // The presentational attributes; on a body and on the document "link" also colours the links.
  void ParseAttribute(const String& Param, const String& Value) override;
  // The style must be computed again, and the next sibling's too (sibling selectors); the document
  // is marked changed.
  void StyleChanged() override;
  // The box of line StartLine + Line: the border box, or for an inline element of several lines the
  // part of that line, with the paddings above and below (input/hit_test.cpp).
  rtl::TRectF Rects(int32_t Line) override;
  // The line of the first block; 0 without blocks.
  int32_t StartLine() override;
  // The line of the last block that is not hidden, block 0 at worst; StartLine without blocks.
  int32_t EndLine() override;

  // The pointer came over the element: hover, with "mouseover" and the host's events when that
  // changed (input/element_mouse.cpp).
  virtual void DoMouseEnter(int32_t X, int32_t Y, rtl::TShiftState Shift);
  // The scroll offsets of the element's own bars: 0 and nothing without overflow data
  // (overflow.cpp).
  virtual int32_t GetScrollLeft() const;
  virtual int32_t GetScrollTop() const;
  virtual void SetScrollLeft(int32_t Value);
  virtual void SetScrollTop(int32_t Value);
  // The transform origin in surface coordinates: the style's origin within the border box.
  virtual void GetTransformOrigin(float& OX, float& OY);
  // P, given in this element's coordinates, mapped to its children's: through the inverse of M.
  // P stays as it is when M is missing, the identity or not invertible; M is never changed.
  virtual void TranslatePointtoChildren(rtl::TPointF& P);
  // The natural size of a replaced element and whether it scales proportionally; none here.
  virtual bool HasIntrinsicSize(float& Width, float& Height, bool& Proportional);
  // The inner size a block layout gives a replaced element from its natural size, its CSS sizes and
  // its maximums, before the minimums raise it; kept here, a kind with a sizing of its own sets it.
  virtual void FitIntrinsicSize(float& Width, float& Height) {}
  // ---- Painting for one z-index layer (paint/paint_dispatch.cpp). Flow is the flow the element's
  // blocks stand in.
  // The marker, then the line blocks of the element's own flow from its drawing origin.
  virtual void DrawInnerElements(TFlow* Flow, int32_t ZIndex);
  // An inline element: background, border, replaced content, designer selection, link areas.
  virtual void DrawInline(TFlow* Flow, int32_t ZIndex);
  // Tables paint themselves; nothing here.
  virtual void DrawTable(TFlow* Flow, int32_t ZIndex) {}
  // The background colour, image or gradient of the element's box, or of each of its lines
  // (paint/background_fill.cpp).
  virtual void FillBackground();
  // Before each paint, on the root: the bars of every element with overflow data placed, down
  // the subtree but below no element that is not displayed. Overrides place their own hosted
  // controls and call this one (overflow.cpp).
  virtual void BeforeDocumentPaint();
  // Its preparation above follows where the layout placed it (a hosted control follows its box),
  // so each printed page repeats it.
  virtual bool PlacesHostedControl() const { return false; }
  // The content widths from the flow, the element's own width and its limits (box_building.cpp).
  virtual void CalcContentMinMax();
  // Draw, except for the later blocks of an inline element, which paints once.
  virtual void DrawLineBlock(TFlow* Flow, THtLineBlock* LB, int32_t ZIndex);
  // Passes the notice unchanged to the nearest document above, which receives it; nothing without
  // one.
  virtual void ChangeNotification(TElement* Sender, THtChangeOperation Operation, int32_t Value);
  // Frees this element's canvas objects (M and MJoint); classes with fonts or images drop those
  // and call this one.
  virtual void CanvasClassChanged();
  // ---- Hit testing (input/hit_test.cpp). Points are in document coordinates; Outside tells that
  // the point lies outside the clip box of a clipping ancestor, so only escaping descendants count.
  // The element (with (OffsetX, OffsetY) as the origin of its rectangles), then unless SelfOnly its
  // children, hold the point.
  virtual bool InternalHitTest(float X, float Y, float OffsetX, float OffsetY, bool SelfOnly, bool Outside);
  // The rectangle, in the coordinates the element is hit in, that holds every point where its own
  // hit test succeeds or its own mouse move or press acts (its children aside), so that the hit
  // walks pass by what misses it: its box, unbounded while it is resized or may be. A kind that
  // hits or acts on moves by rules of its own states their reach here too.
  virtual rtl::TRectF OwnHitReach();
  // Queues Event (without "on") in the document's element event queue.
  virtual void RunEvent(const String& Event, rtl::TShiftState Shift);
  // Runs the "on" + Event attribute, then the first listener of Event, through the document's
  // script adapter; nothing without an adapter or once the current mouse event was stopped. The
  // adapter's errors reach the caller. Answers whether the element outlived its handlers.
  virtual bool RunImmediateEvent(const String& Event);
  // The caret positions the element contributes; 0 for a plain element.
  virtual int32_t AbsolutePositionDelta() { return 0; }
  // A box: shadow, background, the content clipped for overflow, border, blur, designer marks.
  virtual void DrawBlock(TFlow* Flow, int32_t ZIndex);
  // The line boxes the element and its subtree contribute, sized, into Flow when given; an element
  // beyond HtMaxLayoutDepth adds none, as if not displayed.
  virtual void CalcBoxes(TFlow* Flow);
  virtual void CalcTableColumns() {}
  // Clears the marks of the last pass over the subtree: start page, page breaks, processed boxes,
  // and the hidden boxes left at the end of the flow.
  virtual void BeforeCalcLayout();
  // The element's own layout after its boxes are built: its sizes settled, its flow broken into
  // lines, its baseline and the flow's content rectangle (element_layout.cpp). The answer of its
  // flow's CalcLines; true without a flow, when replaced, inline or not displayed, and beyond
  // HtMaxLayoutDepth.
  virtual bool CalcLayout();
  // The style pass over this element and its subtree against the document's sheet Styles (see
  // element_style_pass.cpp): CalcOwnStyle for each element, its children, then FinishStyle, with
  // an explicit stack. True when something of the subtree changed that needs at least a repaint.
  virtual bool CalcStyle(TCSSStyleSheet* Styles);
  // The element's own style, before its children. Element kinds with style rules of their own
  // override this and FinishStyle, calling the inherited ones where they build on them.
  virtual TOwnStyleResult CalcOwnStyle(const TStyleStep& Step);
  // Kinds whose content lays out as an inline block where their style says inline (images,
  // hosted controls); the pass turns the display before it judges what changed.
  virtual bool LaysOutInlineAsBlock() const { return false; }
  // Kinds that correct their computed style (table parts) do it here, before the pass compares
  // the style with the old one: a correction made later would read as a change every time.
  virtual void CorrectOwnStyle() {}
  // The steps after the children: scroll bars, running and fixed elements, background and border
  // flags, direction and paged zoom fix-ups, out-of-flow marks.
  virtual void FinishStyle();
  // The page-break marks, then the four border sides (paint/border.cpp).
  virtual void DrawBorder();
  // The element on layer ZIndex, inside its transform; hidden elements and running ones on screen
  // paint nothing.
  virtual void Draw(TFlow* Flow, int32_t ZIndex);
  // Whether the element's box, its shadow included, shows on the document's surface.
  virtual bool InView();
  // R, in surface coordinates, mapped by the joint matrix of this element or its nearest ancestor
  // that has one, else by the canvas's root matrix, is in view of the document's surface; true
  // without a surface.
  bool RectInView(const rtl::TRectF& R) const;
  bool RectInView(const rtl::TRect& R) const;
  virtual int32_t LastChar() { return 0; }
  // InternalHitTest from the element's origin; false at once for an element not displayed, not
  // painted, moved by a drag or hidden.
  virtual bool HitTest(float X, float Y, bool SelfOnly, bool Outside);
  virtual void CalcElementHeight();
  // A table cell's content offset (VDelta) for its vertical-align.
  virtual void UpdateVAlign();
  // After the element's size is known: overflow data for scroll and auto overflow when the
  // document has a control, and the bars' ranges and visibility from the content size
  // (overflow.cpp).
  virtual void CalcOverflow();
  // ---- Mouse input (input/element_mouse.cpp), driven per z-index layer by the document.
  // On the target and each ancestor with the page point: a press makes the element active
  // ("mousedown") and may start dragging it. Ignore is for subclasses.
  virtual void DoMouseDown(int32_t X, int32_t Y, bool Down, bool& Ignore, rtl::TShiftState Shift);
  // Finds the target of layer ZIndex under the point, last child first, and arms a resize at a
  // resizable edge or designer handle through the document's cursor and SizingElement; answers
  // false.
  virtual bool MouseMove(int32_t X, int32_t Y, rtl::TShiftState State, int32_t ZIndex, bool Outside);
  // A press finds the target of layer ZIndex (the deepest child first) and begins resizes at the
  // edges and handles; a release ends the active state of the subtree with "mouseup" and a click.
  virtual void MouseDown(int32_t X, int32_t Y, bool Down, int32_t ZIndex, rtl::TShiftState Shift,
                         bool Outside);
  // Ends a drag at the document point (X, Y): the new place kept or the sortable drop, "drop" and
  // "dragend", the position from before the drag; a "group-tag" is dropped on a header cell once
  // the input's events have run (input/dragging.cpp).
  virtual void EndDrag(int32_t X, int32_t Y);
  // The element becomes the document's SizingElement, tracked on the axes its resize allows, with
  // the handle the axes name (input/element_mouse.cpp).
  virtual void BeginSizing(bool Horizontal, bool Vertical, float X, float Y);
  // The user's width and height written into the style attribute (paint/user_size.cpp).
  virtual void ApplyUserSize();
  // ---- Line blocks at points (input/line_block_at.cpp).
  // The block of the element's flow nearest the document point, for the caret; FirstRun without a
  // flow that has blocks.
  virtual THtLineBlock* GetNearestLineBlockAt(float X, float Y);
  // The document point where character CharIndex (1-based) of the element starts.
  virtual rtl::TPointF CharPoint(int32_t CharIndex, bool AfterPrevious);
  // The first of LineBlocks; null when none.
  virtual THtLineBlock* FirstRun();
  // The last run of the last text element inside that has one, else FirstRun.
  virtual THtLineBlock* LastRun();
  virtual void Focus() {}
  // The first word of letters of the element's own flow (text/words.cpp).
  virtual bool GetFirstWord(THtWord& W);

  // ---- Size limits (box_sizes.cpp): the style's min and max measures in pixels where their size
  // flag says they are definite; else 0, HtUnlimitedWidth and HtUnlimitedHeight.
  float MinWidth() const;
  float MaxWidth() const;
  float MinHeight() const;
  float MaxHeight() const;
  // Limited by the maximum, then raised to the minimum.
  float LimitWidth(float Width) const;
  float LimitHeight(float Height) const;

  // ---- Box building (box_building.cpp, box_sizes.cpp).
  // The boxes of a block-level element: its own one box and its children's boxes in its flow.
  void CalcBlockBoxes(TFlow* Flow);
  // The boxes of an inline element: one margin box when replaced, else start and end boxes around
  // its children's boxes in Flow.
  void CalcInlineBoxes(TFlow* Flow);
  // The intrinsic widths of a replaced element; none here.
  void CalcMinMax() {}
  // Inner width and height, the intrinsic size applied, and OuterRect's right and bottom; OuterDelta
  // is the horizontal margins, borders and paddings.
  void CalcBlockSizes(int32_t OuterDelta);
  // The inner width from the user's width, the style, the container and the content widths; True
  // when the element's own declarations or user width decided it.
  bool CalcInnerWidth(int32_t OuterDelta);
  // The same for the inner height.
  bool CalcInnerHeight();
  // The element is the root of its layout: no container, or itself.
  bool IsOwnContainer() const;
  // The document's content zoom; 1 outside a document.
  float ContentZoom() const;
  // The document's page width in pixels; 0 outside a document.
  float DocumentPageWidth() const;

  // ---- Box decorations (paint/). The paths are new, of the document's canvas class, filled with the
  // winding rule; the caller owns them.
  // R's background shape: the rectangle, one rounded rectangle or ellipse when all corners are
  // alike, else circular corners; empty when R has no area. ForClip makes a path for clipping.
  std::unique_ptr<THtPath> CreateBackgroundRegion(const rtl::TRectF& R, bool ForClip);
  // R's border outline: the rectangle, a rounded rectangle, or an open figure of elliptic corners.
  std::unique_ptr<THtPath> CreateBorderPath(const rtl::TRectF& R);
  // The image of Layer, a layer of Style's background, over the border box R (surface coordinates);
  // Old paints the image a background transition fades out.
  void FillBackgroundImage(const rtl::TRectF& R, TElementStyle& Style, TElementBackground& Layer, bool Old);
  // The box shadow, outer or inset.
  void DrawShadow();
  // The pixels under the padding box blurred, when the background asks for it.
  void BlurBackground();

  // ---- Hit testing and input that no element kind replaces (input/).
  // Which part of the element's box holds the document point.
  THitTestArea HitTestEx(int32_t X, int32_t Y);
  // Adds the elements of layer ZIndex at the point to List: the last-painted subtree first, children
  // before their parents. Hidden elements and their subtrees take no part.
  void GetElementsfromPoint(float X, float Y, int32_t ZIndex, bool Outside, IHtNodeList& List);
  // The topmost line block at the surface point whose element, or nearest ancestor, has tag ATag
  // ("": anything, text included; "*": any tag) and class AStyleClass ("": any), left in Res; Res
  // stays as it is when nothing qualifies.
  void GetLineBlockAt(float X, float Y, const String& ATag, const String& AStyleClass, THtLineBlock*& Res,
                      bool Outside);
  // The pointer left the element: hover removed, with "mouseout" and the host's events.
  void DoMouseLeave(int32_t X, int32_t Y, rtl::TShiftState Shift);
  // Scrolls the element under MousePos when it scrolls vertically, then its children.
  void MouseWheel(rtl::TShiftState Shift, int32_t WheelDelta, const rtl::TPoint& MousePos);
  // The element becomes the document's DragElement from the page point (X, Y), offset relatively
  // while it is dragged.
  void BeginDrag(int32_t X, int32_t Y);

  // ---- Scrolling (overflow.cpp).
  // Scrolls this element vertically just enough to show its descendant E's margin box, never past
  // its top; nothing unless its vertical bar shows.
  void ScrollIntoView(TElement* E);

  // ---- What the line layout asks of the element it places.
  // The whole pixels the element's top margin gives up to the margins above it in Flow (those of the
  // blocks on the lines before, or the container's on the first line); 0 when nothing collapses.
  // Negative when the top margins of its first children reach further down (margin_collapse.cpp).
  int32_t CollapseTopMargin(TFlow* Flow);
  // The element's bottom margin when the element is on Flow's last line and the container's bottom
  // margin collapses with it; else 0.
  int32_t CollapseBottomMargin(TFlow* Flow);

  // ---- Positioning (positioning.cpp).
  // Places the element after its first line box was laid out in Flow (null: out of flow, from
  // UpdateOutOfFlowPosition): at the box, as a float, offset relatively or absolutely; then its
  // size, rectangles and the document's size.
  void CalcPosition(TFlow* Flow);
  // Places a laid-out relatively positioned box at its offsets again, as CalcPosition did, when
  // nothing else of its layout changed; false, leaving it, for a box that its lines or a float
  // place, that holds out-of-flow boxes placed against a box around it or that lies in a scrolling
  // box (a new layout places those).
  bool MoveToRelativePlace();
  // CalcPosition of every absolute, fixed and running element of the subtree, in document order.
  void UpdateOutOfFlowPosition();
  // Raises the document's scrollable size and the container's flow content rectangle to the
  // element's box; nothing for a fixed element.
  void UpdateDocumentSize();
  // Fixed or running; with the document's fixed-elements flag also when a container up to the
  // root is.
  bool IsFixed() const;

  // ---- Coordinates (coordinates.cpp).
  // P, relative to the element's box, in document coordinates.
  rtl::TPoint ClienttoDocument(const rtl::TPoint& P) const;
  // P, in the element's coordinates, in pixels of the target canvas.
  rtl::TPoint ClientToDestCanvas(const rtl::TPoint& P) const;
  // P through the joint matrix of the nearest transformed ancestor; unchanged when none.
  rtl::TPointF DocumenttoClient(const rtl::TPointF& P) const;
  // The first line rectangle in control pixels, where hints are placed.
  rtl::TPoint AbsolutePosition();
  // Where the content box lies on the host control, in control pixels.
  int32_t GetParentCanvasLeft();
  int32_t GetParentCanvasTop();

  // ---- Transforms (transforms.cpp).
  // M from the style's transform; M and MJoint freed when there is none. False when a scale has
  // a zero factor: the element is not painted.
  bool CalcTransformMatrix();
  // MJoint becomes a copy of the nearest ancestor's joint matrix, else of the canvas's root matrix,
  // else the identity.
  void GetParentJointMatrix();
  // Before painting: M calculated, MJoint joined, and for a painted non-identity M the canvas state
  // saved and M applied. Painting skips the element when it answers false.
  bool ApplyTransform();
  // After painting: restores the state ApplyTransform saved.
  void ResetTransform();

  // ---- Paint helpers (paint/).
  // The list item's bullet, square or number left of its first line (list_marker.cpp).
  void DrawListItemMark();
  // The link areas of each line, paged only; the element's id as an anchor once per paging
  // (links.cpp).
  void DrawLinks();
  void DrawAnchor();
  // The designer's selection rectangle and resize balls, the grid line of a cell, a ball, and the
  // rectangle they mark, which follows the user size while the element is resized
  // (designer_marks.cpp).
  void DrawDesignerSelection();
  void DrawDesignerBorder();
  void DrawBall(float x, float y, int32_t Radius, uint32_t Color, THtSelectHandleStyle Style);
  rtl::TRect GetDesignerRect();
  // Box reflections are not drawn.
  void DrawBoxReflect() {}
  // The attribute "orientation" sets the next page's orientation (user_size.cpp).
  void CheckOrientation();
  // The page selector of a running element against the current page, and whether the current
  // page is the one the element started on (page_selector.cpp).
  bool CheckPage();
  bool IsFirstPage();

  // ---- Words of the element's own flow (text/words.cpp).
  // The word after W along the own flow's chain (the first one when W.StartBlock is null): word
  // blocks, or letter blocks with LettersOnly, joined over inline markers inside the word. False
  // without an own flow or when no word follows.
  bool GetNextSiblingWord(THtWord& W, bool LettersOnly);
  // Marks the element spell-checked, and with the document's OnSpellCheck handler flags the text
  // blocks of every word of letters it rejects trfSpellIncorrect.
  void ProcessSpellcheck();

  // ---- Style. The element's own computed style; text elements show their parent's.
  // Every element's own style is of GetStyleClass, a TElementStyle or a descendant. Inline: layout
  // asks for it on every block.
  TElementStyle* GetStyle() const { return static_cast<TElementStyle*>(BaseStyle()); }
  TElementStyle* Style() const { return GetStyle(); }
  // Owns Value, bound to this element.
  void SetStyle(std::unique_ptr<TElementStyle> Value);
  bool GetStyleCalculated() const { return Flags.Contains(efStyleCalculated); }
  void SetStyleCalculated(bool Value);
  bool StyleCalculated() const { return GetStyleCalculated(); }
  // Adds or removes a dynamic pseudo-class (hover, focus, ...); a change restyles the element.
  // With Recursive on every descendant too.
  void SetPseudoClass(TCSSPseudoClass PClass, bool Add, bool Recursive);

  // ---- Animations of the element in its document's list (element_animations.cpp).
  // Removes every animation of this element.
  void DeleteAllAnimations();
  // The end value of the first animation of the document that writes Prop; Null when none.
  rtl::Variant GetTargetValueforProperty(const TMeasure* Prop);
  // Whether an animation of this element writes Prop, or, with Setter assigned, is a float tween
  // whose setter is the same routine: a setter bound to an older style object of the element
  // still counts.
  bool HasAnimationsOnProperty(const void* Prop, const TFloatSetter& Setter);

  // ---- Element events. Adds a listener of Event (names compare ignoring case); only the first
  // listener of a name ever runs. The handler is a function object of the script adapter's engine,
  // which owns it.
  void AddEventListener(const String& Event, rtl::TObject* AHandler);
  // The handler of the first listener of Event; null when none.
  rtl::TObject* FindEventListener(const String& Event) const;
  bool HasEventListeners() const { return fListeners && fListeners->Count() > 0; }

  // ---- Dragging and user resizing, on every move while the document drags or resizes the element;
  // the points are in document coordinates.
  // Past 10 pixels from the press on some axis the drag moves: "dragstart" once, then the
  // document's offsets follow the point (input/dragging.cpp).
  void ProcessDrag(int32_t X, int32_t Y, rtl::TShiftState Shift);
  // The drop of an item of a "sortable" container at (X, Y): moved into the sortable element
  // under the point, its items sliding to their new places (input/sortable.cpp).
  void ProcessSortable(int32_t X, int32_t Y);
  // The user width and height from the point and the document's sizing handle (input/sizing.cpp).
  void ProcessSizing(int32_t X, int32_t Y, rtl::TShiftState Shift);
  // Ends a resize: the tracking flags cleared.
  void EndSizing();

 protected:
  // The designer marks of a table cell after its border; none for other elements.
  virtual void DrawCellDesignerMarks() {}
  // The inline sheet from the virtual style and the "style" attribute (element_inline_sheet.cpp).
  void BuildSelfStyleSheet();

 private:
  // The merged text path: the run of text blocks from B drawn with one text call; the last block
  // of the run (merged_text.cpp).
  THtLineBlock* DrawTextRun(TFlow* Flow, THtLineBlock* B, int32_t ZIndex, THtTextRunFlags MergeMask);
  // The document's script adapter; null without a document or adapter.
  THtScriptAdapter* ScriptAdapter() const;
  // The cache's sheet for the style attribute's Text, shared; built and cached when missing.
  void ShareStyleAttributeSheet(const String& Text);

  // What ParseAttributes does for a style, script or link element.
  void ParseStyleElement();
  void ParseScriptElement();
  void ParseLinkElement();

  // Box building steps.
  // Block Index of LineBlocks, created when missing, its flags recomputed.
  THtLineBlock& ReusedBox(int32_t Index);
  // CalcBoxes of ::before and ::after into their container's flow, of the displayed children into
  // Flow.
  void CalcLaidOutChildBoxes(TFlow* Flow);
  void TakeContainerWidthFlags();
  void SetBlockBaseline(THtLineBlock& Box);
  // A float's content widths hold its block container open.
  void RaiseBlockContainerMinWidth(int32_t HorizontalExtras);
  void CalcReplacedInlineBox(TFlow* Flow);
  void CalcInlineStartEndBoxes(TFlow* Flow);
  // Natural applied to the sides CalcInnerWidth and CalcInnerHeight left open.
  void ApplyIntrinsicBlockSize(const TIntrinsicSize& Natural, bool WidthDetermined, bool HeightDetermined);

  // Positioning steps: Box is the first line box.
  // Against the containing block, the page margins or the client area.
  void PlaceAbsolute(THtLineBlock& Box);
  // Against the container's float map, below text already on Flow's current line.
  void PlaceFloat(TFlow* Flow, THtLineBlock& Box);

  // Layout steps (element_layout.cpp).
  // In a paged document the boxes not yet printed are laid out again.
  void ResetPageMarks();
  // A float or an absolutely positioned element without a width takes what its content needs, up
  // to the room in its container.
  void ShrinkToFitOutOfFlow();
  // OuterRect moved to the top left of Box, when given.
  void MoveToBox(const THtLineBlock* Box);
  // The flow broken into lines (its boxes printed as they are for replaced content) and the inner
  // height from it; the answer of CalcLines.
  bool LayOutFlow();
  // Height and ascent of the element's box in the flow that places it, after its own layout.
  void SetLaidOutBaseline(THtLineBlock& Box);
  // CalcOverflow, and the lines broken again when the scroll bar's width changed; the answer of
  // that CalcLines, false when none ran.
  bool CalcOverflowAndRebreak();
  void GrowContentRect();

  // Checks that E may go below this element; raises before anything changes.
  void CheckInsertable(const TElement* E) const;
  // Takes E out of its old parent's children, puts it at Index of this element's, then parent,
  // style, keys and container.
  TElement* Insert(int32_t Index, TElement* E);
  // E without a style of its own shows its parent's.
  static void ShareStyle(TElement& E);
  // This element, its pseudo-elements and its whole subtree take Value as their document.
  void AdoptDocument(THtDocument* Value);
  // The document must lay out and paint again.
  void NoteLayoutChange();

  std::unique_ptr<TOverflowData> fOverflowData;
  // Event names with their handlers (not owned); made by the first AddEventListener.
  std::unique_ptr<rtl::TStringList> fListeners;
};

// Node as an element, or null. Children may be plain nodes, so walks test each one.
inline const TElement* AsElement(const THtNode* Node) {
  return Node && Node->HasClassMark(cmElement) ? static_cast<const TElement*>(Node) : nullptr;
}
inline TElement* AsElement(THtNode* Node) {
  return const_cast<TElement*>(AsElement(static_cast<const THtNode*>(Node)));
}

}  // namespace vexo
