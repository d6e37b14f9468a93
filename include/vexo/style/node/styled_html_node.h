// TStyledHTMLNode, the HTML node that carries a computed style: the base of the elements of the
// layout engine. This class is abstract (GetStyleClass); its class reference is a plain metaclass
// that concrete descendants name as parent, each with its own THtmlNodeClass reference.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "vexo/core/base/rare_string.h"
#include "vexo/core/base/rare_vector.h"
#include "vexo/core/export.h"
#include "vexo/core/html/html_node.h"
#include "vexo/core/tree/node_list.h"
#include "vexo/core/tree/xpath.h"
#include "vexo/rtl/classes.h"
#include "vexo/rtl/enuminfo.h"
#include "vexo/rtl/set.h"
#include "vexo/rtl/types.h"
#include "vexo/style/computed/element_style.h"
#include "vexo/style/css/css_selector.h"
#include "vexo/style/css/css_token_sequence.h"
#include "vexo/style/node/float_map.h"
#include "vexo/style/node/forward.h"
#include "vexo/style/node/inline_style_sheet.h"
#include "vexo/style/node/style_ref.h"

namespace vexo {

enum TElementFlag : uint8_t {
  efDrag,
  efDragMoved,
  efHasFloatElements,
  efHasAnimatedImages,
  efHSizeTracking,
  efVSizeTracking,
  efPBBeforeProcessed,
  efPBAfterProcessed,
  efPBInsideProcessed,
  efDrawn,
  efCompletelyDrawn,
  efSelfStyleProcessed,
  efDesignerSelected,
  efChecked,
  efMultiClass,  // the class attribute holds a blank
  efLineBreak,
  efNeedRecalc,
  efHasBlockElements,
  efHasBackground,
  efHasBorder,
  efVisible,
  efStyleCalculated,
  efHasCounters,
  efHasOutOfFlowElements,
  efText,
  efSpellChecked
};
using TElementFlags = rtl::TSet<TElementFlag, 26>;

// What layout knows of an element's sizes: fixed (given in absolute units) or definite (known
// before layout of the content).
enum TCSSSizeFlag : uint8_t {
  sfFixedWidth,
  sfDefiniteWidth,
  sfFixedOuterDelta,
  sfDefiniteOuterDelta,
  sfFixedMinWidth,
  sfDefiniteMinWidth,
  sfFixedMaxWidth,
  sfDefiniteMaxWidth,
  sfFixedHeight,
  sfDefiniteHeight,
  sfFixedOuterVDelta,
  sfDefiniteOuterVDelta,
  sfFixedMinHeight,
  sfDefiniteMinHeight,
  sfFixedMaxHeight,
  sfDefiniteMaxHeight,
  sfGrowToContainer
};
using TCSSSizeFlags = rtl::TSet<TCSSSizeFlag, 17>;

// A CSS counter an element resets.
struct TCSSCounter {
  String Name;
  int32_t Value = 0;
};
// Few elements reset counters: the list takes one pointer on the others.
using TCSSCounters = TRareVector<TCSSCounter>;

class VEXO_CORE_API TStyledHTMLNode : public THtmlNode {
  VEXO_CLASS(TStyledHTMLNode)

 public:
  TStyledHTMLNode() { fClassMarks |= cmStyledNode; }
  ~TStyledHTMLNode() override;

  // Sets the class attribute and the class list that selector matching reads.
  void SetStyleClass(const String& Value) override;
  // Adds declarations to the inline sheet at AWeight (0 is the inline weight), on a private copy
  // when the sheet is shared; with UpdateStyleAttr they go into the "style" attribute too.
  void AddCSS(const String& css, bool UpdateStyleAttr, int32_t AWeight);
  // Gives the node a private inline sheet when its sheet is shared.
  void UniqueSelfStyle();
  // Adds declarations to the virtual style, replacing those of the same properties; an existing
  // inline sheet takes them too, beneath the "style" attribute and AddCSS declarations.
  void AddVirtualCSS(const String& css);
  void AddVirtualCSS2(std::u16string_view CSSName, std::u16string_view CSSValue);
  void CSS(const String& Value) override { AddVirtualCSS(Value); }
  // Removes one property from the inline sheet (and from the "style" attribute with
  // UpdateStyleAttr) when the sheet has it.
  void ClearCSS(const String& PropName, bool UpdateStyleAttr);
  // Drops the inline sheet; it is built again when next needed.
  virtual void ClearSelfStyleSheet();
  void SetOuterHTML(const String& Value) override;
  const String& VirtualSelfStyle() const { return fVirtualSelfStyle.Get(); }

  // Sets the attribute, then reads it as a presentational attribute.
  void SetAttribute(const String& Name, const String& Value) override;
  // Turns HTML's presentational attributes (align, bgcolor, width, font size, ...) into virtual
  // declarations; a value that cannot stand in CSS text as it is adds none.
  virtual void ParseAttribute(const String& Param, const String& Value);
  // Whole class names, compared case-sensitively.
  void AddClass(const String& CSSClass) override;
  void RemoveClass(const String& CSSClass) override;
  bool HasClass(const String& CSSClass) override;

  // HTML's implicit closes: the open element that a start of Tag closes (none above Root).
  THtmlNode* CheckTagOrder(const String& Tag, THtmlNode* Root) override;
  // Builds the element, then renames a nested body or html ("xbody", "xhtml") and makes a "c:"
  // colour tag a coloured span.
  THtmlNode* InternalParse(THtmlParser& HP) override;

  // A list marker: letters ("a" ... "z", "aa" ...) for the alphabetic kinds from 1, Roman numerals
  // from 1 to 3999 for the Roman kinds, else the decimal number.
  static String ListCountertoString(TListStyleType Kind, int32_t Value);
  // Resets the counter named at the sequence's token to the number after it (0 when none); the
  // cursor stays on the last token read.
  void ResetCSSCounter(TCSSTokenSequence& Sequence);
  // Adds 1 to the innermost counter Name in scope (CountersInScope); with none in scope the node
  // starts one of its own, as if it had reset it to 0.
  void IncrementCSSCounter(const String& Name);
  // The counter Name this node holds; null when none.
  TCSSCounter* OwnCounter(const String& Name);
  // The counters named Name in scope at this node, innermost first: for this node and each
  // ancestor, the counter of the nearest of that node and its preceding siblings that resets one,
  // since a reset reaches the following siblings as well as the descendants.
  std::vector<TCSSCounter*> CountersInScope(const String& Name);

  // Sets or clears Flag on this node, with RecursiveUp on its ancestors, with RecursiveDown on its
  // descendants, and on the ::before and ::after nodes of each; no walk goes past StopElement.
  void SetFlag(TElementFlag Flag, bool Value, bool RecursiveUp, bool RecursiveDown,
               const TStyledHTMLNode* StopElement = nullptr);
  // One HTML line per styled node of the subtree (tag, class, id, content, coordinates), each
  // level indented two blanks more than Offset.
  void DebugPrint(const String& Offset, rtl::TStrings& L);

  // The descendants (this node excluded) that match any selector of Query, in document order; the
  // first one alone with FirstOnly. A query that gives no rule matches nothing.
  std::unique_ptr<THtNodeList> GetJQueryList(const String& Query, bool FirstOnly) override;
  // The same as a counted list.
  rtl::TRefPtr<IHtNodeList> JQuery(const String& Query, bool FirstOnly);
  // Calls Proc for each match in the same order until it clears its ContinueFlag.
  void JQuery(const String& Query, const THtNodeProcRef& Proc);

  // Recomputes the class list from the class attribute: lower-cased names with their hashes, one
  // per blank-separated name when efMultiClass is set, else the whole text as one.
  void GetClassesHashes();
  // Replaces the style with a new one of GetStyleClass's class.
  virtual void CreateStyle();
  // The class of this element's computed style.
  virtual const TElementStyleClass* GetStyleClass() = 0;
  // Called after every change that affects the style.
  virtual void StyleChanged() {}
  // Asked of the tree's root; the document answers from its mode.
  virtual bool QuirksMode() const { return false; }

  // The rectangle the document is drawn in; vw and vh are hundredths of it.
  virtual rtl::TRect GetDrawRect() = 0;
  // A width the user gave by dragging; 0 is none.
  virtual void SetUserWidth(float Value) { FUserWidth = Value; }
  // Document and surface coordinates of the element.
  virtual float GetRealLeft() const = 0;
  virtual float GetRealTop() const = 0;
  virtual float GetSurfaceLeft() const = 0;
  virtual float GetSurfaceTop() const = 0;
  // Called when layout found a new Container.
  virtual void SetContainer(TStyledHTMLNode* Value) = 0;
  // Back to the style's defaults before a new computation, without the counters its rules
  // started: the computation starts them again.
  virtual void ResetStyle();
  // Resolves the text of the CSS "content" property.
  virtual String GetCSSContent(const String& s) { return s; }
  // The nearest "html" ancestor (this node included), else the tree's root.
  virtual THtNode* RootNodeElement();
  virtual float VScrollBarWidth() const { return 0; }
  // The box of one line of a multi-line inline element.
  virtual rtl::TRectF Rects(int32_t Line) { return BorderRect; }
  // The first and last line of the element in its container's flow.
  virtual int32_t StartLine() { return 0; }
  virtual int32_t EndLine() { return 0; }
  virtual bool Visible() { return Flags.Contains(efVisible); }
  virtual bool IsText() { return false; }
  virtual bool IsReplacedElement() { return false; }
  // The style's height in pixels; 0 without a style.
  virtual int32_t StyleHeight();

  // The containing block of absolutely positioned descendants: the nearest ancestor positioned
  // relative, absolute, fixed or running, or floating; else the tree's root (null when the root
  // is no styled node).
  TStyledHTMLNode* AbsoluteParent() const;
  // Keeps a copy of the current style in the style's Old, for transitions.
  void SaveOldStyle();

  // ---- Box geometry. A node without a style reads as a static block without margins, borders,
  // paddings, background or transform.

  // Rectangles and sizes.
  // The containing block: AbsoluteParent for absolute, fixed and running positions, else the
  // nearest ancestor that is no inline box or that floats; the tree's root when none. A new one
  // goes to SetContainer; the same one again rebinds the style's percentage bases.
  virtual void FindContainer();
  // FindContainer with the in-flow answer known beforehand: KnownInFlowContainer is what
  // InFlowContainer would find; null makes it search. A pass down the tree hands it from parent to
  // child, so chains of inline ancestors are walked once.
  void FindContainerWith(TStyledHTMLNode* KnownInFlowContainer);
  // Whether the node is the container of its in-flow children: no inline box, or floating.
  bool ContainsInFlowChildren() const;
  // The container the node has when in flow: the nearest ancestor that is the container of its
  // in-flow children; the tree's root when none (null when the root is no styled node).
  TStyledHTMLNode* InFlowContainer() const;
  // BorderRect (OuterRect without the margins; a table cell keeps its margins in it), InnerWidth
  // and InnerHeight from OuterRect.
  virtual void CalcRects();
  // The content box: OuterRect inset by margin, border and padding, and the scroll bar on the right.
  rtl::TRectF InnerRect() const;
  // BorderRect inset by the borders.
  rtl::TRectF PaddingRect() const;
  float CalcWidth() const { return OuterRect.Right - OuterRect.Left; }
  float CalcHeight() const { return OuterRect.Bottom - OuterRect.Top; }
  // Moves OuterRect and BorderRect.
  void OffsetRects(float dx, float dy);
  // The content box's corner in document pixels, rounded half to even, saturating.
  int32_t GetPageX() const;
  int32_t GetPageY() const;
  int32_t PageX() const { return GetPageX(); }
  int32_t PageY() const { return GetPageY(); }

  // Sums of whole pixels (margins and paddings by GetPixels, borders by W).
  // Horizontal padding and the scroll bar; 0 for text.
  int32_t InnerDeltaX();
  // Vertical padding; 0 for text and inline boxes.
  int32_t InnerDeltaY();
  // Horizontal margins and borders; 0 for text.
  int32_t OuterDeltaX();
  // Vertical margins and borders; 0 for inline boxes.
  int32_t OuterDeltaY();
  // Border, margin and padding on the left (top), in float pixels.
  float GetLeftDelta() const;
  float GetTopDelta() const;
  int32_t RightDelta() const;
  int32_t TopBorder() const;
  int32_t BottomBorder() const;
  // X advanced by Value in the element's direction: subtracted right to left.
  void RTLInc(float& X, float Value) const;

  // Kinds of box.
  bool IsBlock();
  bool IsBlockOrInlineBlock();
  // The element starts its own block formatting context (and so keeps its floats).
  bool IsBlockContainer();
  // The element is the containing block of its positioned descendants.
  bool IsAbsoluteContainer();
  // Positioned absolute, fixed or running, or floating (any float but none).
  bool OutofFlow() const;
  bool InFlow() const { return !OutofFlow(); }
  // Fixed or running, itself or along its Container chain.
  bool IsRunning() const;
  // Its transform or an ancestor's has an operation.
  bool IsTransformed() const;
  bool IsLineBreak() const { return Flags.Contains(efLineBreak); }
  // Same Container and overlapping line ranges.
  bool SameLine(TStyledHTMLNode& E);

  // Containers and neighbours.
  // The first container along the Container chain that is a block container; null when none.
  TStyledHTMLNode* BlockContainer();
  // The nearest ancestor that is no inline box.
  TStyledHTMLNode* NearestBlockParent() const;
  // The previous sibling, else the parent.
  TStyledHTMLNode* PreviousMarginElement() const;
  // The first (last) child that is no text, or visible text that is not blank.
  TStyledHTMLNode* FirstNonEmptyChild() const;
  TStyledHTMLNode* LastNonEmptyChild() const;
  // The background colour showing behind the element: the first background upwards, 0 when a
  // block without one comes first.
  uint32_t BackgroundColor() const;
  // The width (height) depends on the container's.
  virtual bool RelativeWidth();
  bool RelativeHeight();

  // Margin collapsing; Side 0 top, 2 bottom.
  bool MarginCollapsible(int32_t Side);
  bool MarginCollapsibleSibling(int32_t Side);

  // Float map, created on first use.
  TBlockFloats& GetFloatMap();
  TBlockFloats& FloatMap() { return GetFloatMap(); }
  // The float map when one was created.
  TBlockFloats* FloatMapOrNull() const { return fFloatMap.get(); }
  // The largest offset of the left (right) floats over the rows [y1, y2); 0 without a map.
  int32_t GetLeft(int32_t y1, int32_t y2) const;
  int32_t GetRight(int32_t y1, int32_t y2) const;
  // Where the left (right) floats end; 0 without a map. LastElement is not used.
  int32_t GetLeftClearTop(TStyledHTMLNode* LastElement) const;
  int32_t GetRightClearTop(TStyledHTMLNode* LastElement) const;

  // Size flags: which sizes are known before the content is laid out.
  // Adds sfGrowToContainer here and along the Container chain, up to a node that had a fixed width.
  void GrowtoContainer();
  void CalcSizeFlags(bool Reset);

  // Published properties (registered with the rtl reflection registry at start-up).
  float RealLeft() const { return GetRealLeft(); }
  float RealTop() const { return GetRealTop(); }
  float SurfaceLeft() const { return GetSurfaceLeft(); }
  float SurfaceTop() const { return GetSurfaceTop(); }
  TBaseElementStyle* BaseStyle() const { return fStyle.get(); }
  const TClassesArray& ClassHashes() const { return fClassHashes.Get(); }
  // The pseudo-class state the element tree maintains; none before the style exists.
  TCSSPseudo CurrentPC() const { return fStyle ? fStyle->CurrentPC : TCSSPseudo(); }

  float UserWidth() const { return FUserWidth; }
  float UserHeight() const { return FUserHeight; }
  void SetUserHeight(float Value) { FUserHeight = Value; }

  // The inline sheet: the virtual style and the "style" attribute.
  TInlineStyleSheet SelfStyleSheet;
  // The element's order in its document, a count of ten-thousandths.
  int64_t Index = 0;
  // Margin box and border box in the container's coordinates.
  rtl::TRectF OuterRect{};
  rtl::TRectF BorderRect{};
  float ContentWidth = 0;
  float ContentHeight = 0;
  // The containing block, found by layout; a root is its own. Not owned.
  TStyledHTMLNode* Container = nullptr;
  // The content box's size, maintained by layout; percentages of descendants refer to it.
  float InnerWidth = 0;
  float InnerHeight = 0;
  float VDelta = 0;
  TElementFlags Flags;
  TCSSSizeFlags SizeFlags;
  // A box made around table parts that stand without the parts they need: selectors see through
  // it, as if its children were its parent's.
  bool AnonymousBox = false;
  // The generated content of ::before and ::after; the element class owns them.
  TStyledHTMLNode* Before = nullptr;
  TStyledHTMLNode* After = nullptr;
  // The counters this element resets.
  TCSSCounters Counters;
  float LeftDelta = 0;
  float TopDelta = 0;
  // The first page the element falls on when paging.
  int32_t StartPage = 0;

 protected:
  // A new sheet of the virtual style, just beneath the inline weight, then the "style" attribute
  // at the inline weight: the one way every inline sheet is built.
  std::unique_ptr<TCSSStyleSheet> BuildInlineSheet() const;

  // The own style, the parent's (text nodes) or none.
  TStyleRef fStyle{*this};
  std::unique_ptr<TBlockFloats> fFloatMap;
  // Declarations made from presentational attributes and CSS calls, kept apart from "style".
  TRareString fVirtualSelfStyle;
  // Only elements with a class attribute hold any.
  TRareVector<TCSSClassRec> fClassHashes;
  float FUserWidth = 0;
  float FUserHeight = 0;

  // A body inside another body (outside SVG's foreign objects): once built it is renamed "xbody",
  // and its attributes are the document's.
  bool IsNestedBody() const;

  // Undisplayed elements show no text; a list item's leading line break becomes its marker.
  bool InnerTextHidden() const override;
  void InnerTextFinish(String& Text) const override;
  // Adds the virtual declaration when CSSValue cannot end it: presentational attributes splice
  // their values into CSS text.
  void AddPresentational(std::u16string_view CSSName, std::u16string_view CSSValue);

 private:
  friend class TStyleRef;

  // Brings the inline sheet up to date with declarations css just added to the virtual style.
  void VirtualDeclarationsAdded(const String& css);
  void RenameParsedElement();
  void ReplaceListItemLineBreak(String& Text) const;
  bool HasInlineProperty(std::u16string_view PropName) const;
  void ParseMeasureAttribute(TMeasure TBaseElementStyle::*Field, std::u16string_view CSSName,
                             const String& Value);
};

// Node as a styled node, or null.
inline const TStyledHTMLNode* AsStyledNode(const THtNode* Node) {
  return Node && Node->HasClassMark(cmStyledNode) ? static_cast<const TStyledHTMLNode*>(Node) : nullptr;
}
inline TStyledHTMLNode* AsStyledNode(THtNode* Node) {
  return const_cast<TStyledHTMLNode*>(AsStyledNode(static_cast<const THtNode*>(Node)));
}

// Whether Node is a box made around table parts, which selectors look through.
inline bool IsAnonymousBox(const THtNode& Node) {
  const TStyledHTMLNode* styled = AsStyledNode(&Node);
  return styled && styled->AnonymousBox;
}

}  // namespace vexo

VEXO_ENUM_INFO(vexo::TElementFlag, u"efDrag", u"efDragMoved", u"efHasFloatElements", u"efHasAnimatedImages",
               u"efHSizeTracking", u"efVSizeTracking", u"efPBBeforeProcessed", u"efPBAfterProcessed",
               u"efPBInsideProcessed", u"efDrawn", u"efCompletelyDrawn", u"efSelfStyleProcessed",
               u"efDesignerSelected", u"efChecked", u"efMultiClass", u"efLineBreak", u"efNeedRecalc",
               u"efHasBlockElements", u"efHasBackground", u"efHasBorder", u"efVisible", u"efStyleCalculated",
               u"efHasCounters", u"efHasOutOfFlowElements", u"efText", u"efSpellChecked")
