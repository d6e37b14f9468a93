// Element trees for the element tests: a document of the default canvas class and helpers that
// build, key and read trees.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/text/text_element.h"

namespace vexo::tests {

// Whether the keys of Top and every element after it strictly increase in document order.
inline bool KeysIncreaseFrom(const TElement& Top) {
  for (const TElement* e = &Top; e; e = e->NextElement())
    if (const TElement* next = e->NextElement(); next && next->Index <= e->Index) return false;
  return true;
}

class ElementTreeTest : public ::testing::Test {
 protected:
  // A child of Parent tagged Tag, made by the parser's route.
  static TElement* AddTo(TElement* Parent, const String& Tag) {
    TElement* element = Parent->AddChild(&TElement::StaticClass());
    element->SetTag(Tag);
    return element;
  }
  static TTextElement* AddText(TElement* Parent, const String& Text) {
    auto* text = static_cast<TTextElement*>(Parent->AddChild(&TTextElement::StaticClass()));
    text->SetContent(Text);
    return text;
  }
  // An element outside any tree; the caller owns it until it is inserted.
  static std::unique_ptr<TElement> Loose(const String& Tag) {
    std::unique_ptr<TElement> element(TElement::StaticClass().CreateElement());
    element->SetTag(Tag);
    return element;
  }
  // A ::before element of E, owned by E.
  static TElement* AddBefore(TElement* E) {
    TElement* pseudo = TElement::StaticClass().CreateElement();
    pseudo->SetParent(E);
    E->Before = pseudo;
    return pseudo;
  }
  // The keys of Top and its descendants in document order.
  static std::vector<int64_t> Keys(TElement& Top) {
    std::vector<int64_t> keys;
    for (TElement* e = &Top; e && (e == &Top || e->HasAsParent(&Top)); e = e->NextElement())
      keys.push_back(e->Index);
    return keys;
  }
  // Whether the keys of the whole document strictly increase in document order.
  bool KeysIncrease() const { return KeysIncreaseFrom(Doc); }

  THtDocument Doc;
};

}  // namespace vexo::tests
