// The document's queries over its elements, each one walk in document order.
#include "vexo/view/document/document.h"

namespace vexo {

TElement* THtDocument::GetElementbyId(const String& AID) {
  for (TElement* e = NextElement(); e; e = e->NextElement())
    if (e->GetAttribute(u"id") == AID) return e;
  return nullptr;
}

void THtDocument::GetElementsbyID(const String& ID, THtNodeList& List) {
  GetElementsbyAttr(u"id", ID, List);
}

void THtDocument::GetElementsbyAttr(const String& AttrName, const String& AttrValue, THtNodeList& List) {
  for (TElement* e = NextElement(); e; e = e->NextElement())
    if (e->GetAttribute(AttrName) == AttrValue) List.AddNode(e);
}

TElement* THtDocument::ElementbyAbsoluteTagIndex(int32_t AIndex) {
  TElement* e = this;
  while (e && AIndex > 0) {
    e = e->NextElement();
    if (e && !e->fTag.empty()) --AIndex;
  }
  return e;
}

rtl::TRefPtr<IHtNodeList> THtDocument::GetStyleSheets() {
  return XPath(u"//style");
}

}  // namespace vexo
