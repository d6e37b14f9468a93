// The ::before and ::after elements: plain elements that name their host as parent without being
// among its children, styled from the host's pseudo-element declarations, with one child that
// shows their content (an image for a "data:image" URL, else text).
#include <array>
#include <utility>

#include "element_style_steps.h"
#include "vexo/style/css/css_default_sheet.h"
#include "vexo/style/css/css_style_sheet.h"
#include "vexo/style/css/css_weight_list.h"
#include "vexo/style/values/content_quotes.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_registry.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/replaced/image_element.h"
#include "vexo/view/text/text_element.h"

namespace vexo {
namespace {

struct TPseudoSlot {
  TStyledHTMLNode*& Element;
  TCSSWeightList& Declarations;
};

std::array<TPseudoSlot, 2> PseudoSlots(TElement& Host) {
  THtDocument& doc = *Host.Document;
  return {{{Host.Before, doc.BeforeWeights()}, {Host.After, doc.AfterWeights()}}};
}

void BindToContainer(TElement& E) {
  E.FindContainer();
  E.SetContainer(E.Container);
}

// The element of a new pseudo-element: its parent is the host, whose document it takes.
TElement* MakePseudoElement(TElement& Host) {
  TElement* pseudo = TElement::StaticClass().CreateElement();
  pseudo->SetParent(&Host);
  BindToContainer(*pseudo);
  return pseudo;
}

// The pseudo-element's style afresh from the host's and its declarations.
void StylePseudoElement(TElement& Host, TElement& Pseudo, const TCSSWeightList& Declarations) {
  if (Pseudo.Flags.Contains(efDrawn)) Pseudo.SaveOldStyle();
  const TBaseElementStyle* before = Pseudo.BaseStyle();
  const int32_t layerBefore = before ? before->ZIndex : 0;
  Pseudo.SetContent(String());
  Pseudo.Index = Host.Index;
  Pseudo.ResetStyle();
  TBaseElementStyle& S = *Pseudo.BaseStyle();
  S.Inherit(*Host.BaseStyle());
  const int32_t hostLayer = S.ZIndex;
  S.ApplyValue(Declarations);
  S.ScaleFontSizeForMonospace();
  BlockifyFlexItem(Pseudo);
  BindToContainer(Pseudo);
  AssignGeneratedLayer(Pseudo, hostLayer);
  if (S.ZIndex != 0) Host.Document->AddLayer(S.ZIndex);
  NoteLayerChange(Pseudo, layerBefore);
  BlockifyOutOfFlow(Pseudo);
  MarkBackgroundAndBorder(Pseudo);
}

bool IsImageContent(const String& Content) {
  return Content.starts_with(u"data:image");
}

bool ShowsKind(TElement& Child, bool Image) {
  return Image ? !Child.IsText() && Child.Tag() == u"img" : Child.IsText();
}

// The first child when it is of the kind wanted; any other first child is deleted.
TElement* ReusableFirstChild(TElement& Pseudo, bool Image) {
  if (Pseudo.GetCount() == 0) return nullptr;
  TElement* first = Pseudo.E_(0);
  if (ShowsKind(*first, Image)) return first;
  Pseudo.DeleteChild(first);
  return nullptr;
}

TElement* FirstChildOfClass(TElement& Pseudo, const TElementClass& Class) {
  return Pseudo.InsertAfter(nullptr, Class.CreateElement());
}

// An image child whose style is computed at once. Its style comes from the default sheet alone:
// document rules would give it pseudo-elements of its own, and so on without end.
void ShowImage(TElement& Pseudo) {
  TElement* image = ReusableFirstChild(Pseudo, true);
  if (!image) {
    image = FirstChildOfClass(Pseudo, *HtGetElementClass(u"img"));
    image->SetTag(u"img");
  }
  if (auto* shown = dynamic_cast<TImageElement*>(image))
    shown->SetUrl(Pseudo.Content());
  else
    image->SetAttribute(u"src", Pseudo.Content());
  image->SetStyleCalculated(false);
  image->CalcStyle(nullptr);
}

// A text child that shows the pseudo-element's style.
void ShowText(TElement& Pseudo) {
  TElement* text = ReusableFirstChild(Pseudo, false);
  if (!text) text = FirstChildOfClass(Pseudo, TTextElement::StaticClass());
  text->SetContent(Pseudo.Content());
  if (auto* shown = dynamic_cast<TTextElement*>(text)) shown->PrepareText();
}

void ShowContent(TElement& Pseudo) {
  if (Pseudo.Content().empty()) return;
  if (HasQuoteMarkers(Pseudo.Content())) Pseudo.Document->HasContentQuotes = true;
  if (IsImageContent(Pseudo.Content()))
    ShowImage(Pseudo);
  else
    ShowText(Pseudo);
}

// Frees the pseudo-element of an empty list, makes a missing one and styles it; true when one was
// made or freed. Its content waits: showing an image restyles the image child, which empties the
// document's lists.
bool UpdatePseudoElement(TElement& Host, TPseudoSlot Slot) {
  auto* pseudo = AsElement(Slot.Element);
  if (Slot.Declarations.Count() == 0) {
    delete std::exchange(Slot.Element, nullptr);
    return pseudo != nullptr;
  }
  const bool made = !pseudo;
  if (made) Slot.Element = pseudo = MakePseudoElement(Host);
  StylePseudoElement(Host, *pseudo, Slot.Declarations);
  return made;
}

}  // namespace

void CollectPseudoElementDeclarations(TElement& E, const TCSSStyleSheet* Styles,
                                      const TCSSAncestorFilter* Filter) {
  const TCSSPseudo ruled = Styles && Styles->Pseudo ? Styles->Pseudo->PseudoSet : TCSSPseudo();
  const std::pair<TCSSPseudoClass, TCSSWeightList*> lists[] = {{pcBefore, &E.Document->BeforeWeights()},
                                                               {pcAfter, &E.Document->AfterWeights()}};
  for (const auto& [pseudo, list] : lists) {
    list->Clear();
    if (!ruled.Contains(pseudo)) continue;
    CollectMatching(*HTML4StyleSheet(), E, *list, {pseudo}, Filter);
    CollectMatching(*Styles, E, *list, {pseudo}, Filter);
  }
}

void BuildPseudoElements(TElement& E) {
  bool madeOrFreed = false;
  for (const TPseudoSlot& slot : PseudoSlots(E))
    madeOrFreed |= UpdatePseudoElement(E, slot);
  for (TStyledHTMLNode* node : {E.Before, E.After})
    if (auto* pseudo = AsElement(node)) {
      ShowContent(*pseudo);
      pseudo->GetStyle()->ApplyTransitions();
    }
  if (madeOrFreed) E.Document->SetNeedRecalc(true);
}

}  // namespace vexo
