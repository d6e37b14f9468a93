/*
 * Builds and tears down an element, makes its child list and own flow on first use, and answers
 * questions its document decides. Document may be null, so those answers have fallbacks, such as
 * zoom 1 and page width 0. Linking an element under a parent of another document moves its whole
 * subtree to that document.
 */
#include "vexo/view/element/element.h"

#include "vexo/style/draw/matrix.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_list.h"
#include "vexo/view/element/element_registry.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/layout/overflow_data.h"
#include "vexo/view/table/table_element.h"
#include "view/element/element_walk.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(TElement, TStyledHTMLNode, TElementClass)

TElement* TElementClass::CreateElement() const {
  return static_cast<TElement*>(Create());
}

TElement::TElement() {
  // Set here and cleared last in the destructor, so the mark spans the life of the TElement part.
  fClassMarks |= cmElement;
}

// A table forgets a deleted part of its own first. Children and pseudo-elements go before the flow their
// blocks are linked into.
TElement::~TElement() {
  TTableElement::NotePartDeleted(*this);
  if (Document) Document->NotifyElementDeleted(this);
  FreeDescendants();
  delete Before;
  // Nulled at once, so code run by the later deletions finds no freed element here.
  Before = nullptr;
  delete After;
  After = nullptr;
  LineBlocks.Clear();
  SelfFlow.reset();
  fOverflowData.reset();
  fListeners.reset();
  MJoint.reset();
  M.reset();
  fClassMarks &= ~cmElement;
}

void TElement::AfterConstruction() {
  CreateStyle();
}

// The cast holds because GetNodes makes a TElementList; an override must keep to that.
TElementList* TElement::Elements() {
  return static_cast<TElementList*>(GetNodes());
}

// Reads fNodes directly, so the child list must already exist; the casts check nothing.
TElement* TElement::E_(int32_t Index) const {
  return static_cast<TElement*>(static_cast<rtl::TObject*>(fNodes->List()[Index]));
}

TFlow& TElement::CheckSelfFlow() {
  if (!SelfFlow) SelfFlow = std::make_unique<TFlow>(this);
  return *SelfFlow;
}

TElement* TElement::GetParentElement() const {
  return AsElement(fParent);
}

int32_t TElement::IndexInParent() const {
  return NodeIndex();
}

THtNodeList* TElement::GetNodes() {
  if (!fNodes) fNodes = std::make_unique<TElementList>();
  return fNodes.get();
}

void TElement::SetParent(THtNode* Value) {
  TStyledHTMLNode::SetParent(Value);
  auto* parent = AsElement(Value);
  // With no element as parent, Document stays: a detached element keeps its old one.
  if (parent && parent->Document != Document) AdoptDocument(parent->Document);
}

void TElement::AdoptDocument(THtDocument* Value) {
  ForEachElementWithPseudo(*this, [Value](TElement& E) { E.Document = Value; });
}

const THtmlNodeClass* TElement::GetElementClass(const String& Tag, THtmlNode* ARoot) {
  // A document can be its own Document; the second test keeps its call from coming back to itself
  // endlessly.
  if (Document && Document != this) return Document->GetElementClass(Tag, ARoot);
  return HtGetElementClass(Tag);
}

const TElementStyleClass* TElement::GetStyleClass() {
  return &TElementStyle::StaticClass();
}

bool TElement::QuirksMode() const {
  return Document ? Document->QuirksMode() : TStyledHTMLNode::QuirksMode();
}

float TElement::ContentZoom() const {
  return Document ? Document->ContentZoom : 1;
}

float TElement::DocumentPageWidth() const {
  return Document ? Document->PageWidthPixels : 0;
}

// Width and Height stay untouched on false.
bool TElement::HasIntrinsicSize(float& Width, float& Height, bool& Proportional) {
  Proportional = false;
  return false;
}

void TElement::CanvasClassChanged() {
  M.reset();
  MJoint.reset();
}

void TElement::CanvasClassChangedSubtree() {
  ForEachElementWithPseudo(*this, [](TElement& E) { E.CanvasClassChanged(); });
}

}  // namespace vexo
