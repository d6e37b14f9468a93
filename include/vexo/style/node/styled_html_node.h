// TStyledHTMLNode, the HTML node that carries a computed style: the base of the elements of the
// layout engine. This class is abstract (GetStyleClass); its class reference is a plain metaclass
// that concrete descendants name as parent, each with its own THtmlNodeClass reference.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/core/export.h"
#include "vexo/core/html/html_node.h"
#include "vexo/rtl/enuminfo.h"
#include "vexo/rtl/set.h"
#include "vexo/rtl/types.h"
#include "vexo/style/css/css_selector.h"
#include "vexo/style/css/element_style.h"
#include "vexo/style/node/forward.h"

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

class VEXO_CORE_API TStyledHTMLNode : public THtmlNode {
  VEXO_CLASS(TStyledHTMLNode)

 public:
  TStyledHTMLNode() = default;
  ~TStyledHTMLNode() override;

  // Sets the class attribute and the class list that selector matching reads.
  void SetStyleClass(const String& Value) override;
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

  // The containing block of absolutely positioned descendants: the nearest ancestor positioned
  // relative, absolute, fixed or running, or floating; else the tree's root (null when the root
  // is no styled node).
  TStyledHTMLNode* AbsoluteParent() const;
  // Keeps a copy of the current style in the style's Old, for transitions.
  void SaveOldStyle();

  TBaseElementStyle* BaseStyle() const { return fStyle.get(); }
  const TClassesArray& ClassHashes() const { return fClassHashes; }
  // The pseudo-class state the element tree maintains; none before the style exists.
  TCSSPseudo CurrentPC() const { return fStyle ? fStyle->CurrentPC : TCSSPseudo(); }

  TElementFlags Flags;
  // The containing block, found by layout; a root is its own. Not owned.
  TStyledHTMLNode* Container = nullptr;
  // The content box's size, maintained by layout; percentages of descendants refer to it.
  float InnerWidth = 0;
  float InnerHeight = 0;

 protected:
  std::unique_ptr<TBaseElementStyle> fStyle;
  TClassesArray fClassHashes;
};

}  // namespace vexo

VEXO_ENUM_INFO(vexo::TElementFlag, u"efDrag", u"efDragMoved", u"efHasFloatElements", u"efHasAnimatedImages",
               u"efHSizeTracking", u"efVSizeTracking", u"efPBBeforeProcessed", u"efPBAfterProcessed",
               u"efPBInsideProcessed", u"efDrawn", u"efCompletelyDrawn", u"efSelfStyleProcessed",
               u"efDesignerSelected", u"efChecked", u"efMultiClass", u"efLineBreak", u"efNeedRecalc",
               u"efHasBlockElements", u"efHasBackground", u"efHasBorder", u"efVisible", u"efStyleCalculated",
               u"efHasCounters", u"efHasOutOfFlowElements", u"efText", u"efSpellChecked")
