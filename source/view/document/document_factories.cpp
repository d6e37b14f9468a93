// The document's element factories and its head.
#include "vexo/view/document/document.h"
#include "vexo/view/text/text_element.h"

namespace vexo {
namespace {

// An element of Tag's class, tagged, with Content, appended to the head or else to the document.
TElement* AddHeadElement(THtDocument& Document, const String& Tag, const String& Content) {
  auto* head = AsElement(Document.FindNode(u"head"));
  TElement* element = Document.CreateElement(Tag);
  element->SetContent(Content);
  return (head ? head : &Document)->Add(element);
}

}  // namespace

// A class that is no element class makes a plain element.
TElement* THtDocument::CreateElement(const String& ATag) {
  const auto* elementClass = dynamic_cast<const TElementClass*>(GetElementClass(ATag, nullptr));
  TElement* element = (elementClass ? elementClass : &TElement::StaticClass())->CreateElement();
  element->SetTag(ATag);
  return element;
}

TElement* THtDocument::CreateTextNode(const String& AContent) {
  TElement* text = TTextElement::StaticClass().CreateElement();
  text->SetContent(AContent);
  return text;
}

TElement* THtDocument::AddStyleElement(const String& StyleContent) {
  return AddHeadElement(*this, u"style", StyleContent);
}

TElement* THtDocument::AddScriptElement(const String& ScriptContent) {
  return AddHeadElement(*this, u"script", ScriptContent);
}

TElement* THtDocument::GetHead() {
  THtNode* head = NodebyName(u"head");
  TElement* bodyParent = BodyElement ? BodyElement->Parent() : nullptr;
  if (!head && bodyParent && bodyParent != this) head = bodyParent->NodebyName(u"head");
  if (!head) head = NodebyName(u"html/head");
  if (auto* element = AsElement(head)) return element;
  return Add(CreateElement(u"head"));
}

}  // namespace vexo
