// The tag registry: the built-in classes, registered classes reaching the parser, later
// registrations winning.
#include <gtest/gtest.h>

#include "vexo/view/document/document.h"
#include "vexo/view/element/element_registry.h"
#include "vexo/view/text/text_element.h"

namespace vexo::tests {

class TRegistryProbe : public TElement {
  VEXO_CLASS_META(TRegistryProbe, TElementClass)
};
VEXO_IMPLEMENT_CLASS_OF(TRegistryProbe, TElement, TElementClass)

class TRegistryOtherProbe : public TElement {
  VEXO_CLASS_META(TRegistryOtherProbe, TElementClass)
};
VEXO_IMPLEMENT_CLASS_OF(TRegistryOtherProbe, TElement, TElementClass)

namespace {

// The registry is process-wide: what a test registers goes back to the built-in answers.
struct TRestoreRegistry {
  // A destructor also runs when a failed ASSERT leaves the test early. Registering again is enough
  // to undo a change, because the last registration for a name wins. Only "div" and "*" are put
  // back, so a test that registers another tag must add it here.
  ~TRestoreRegistry() {
    HtRegisterElementClass(u"div", &TElement::StaticClass());
    HtRegisterElementClass(u"*", &TElement::StaticClass());
  }
};

// An id without a match gives null, so a missing element shows up as a failed comparison and not
// as a crash.
const rtl::TMetaClass* ClassOfId(const THtDocument& Doc, const String& Id) {
  const THtNode* node = Doc.FindNodebyAttr(u"", u"id", Id);
  return node ? node->ClassType() : nullptr;
}

TEST(ElementRegistry, BuiltInClasses) {
  // The empty name stands for text nodes. Looking up "BR" in capitals shows that case does not
  // matter.
  EXPECT_EQ(HtGetElementClass(u""), &TTextElement::StaticClass());
  EXPECT_EQ(HtGetElementClass(u"BR"), &TTextElement::StaticClass());
  EXPECT_EQ(HtGetElementClass(u"no-such-tag"), &TElement::StaticClass());
  EXPECT_EQ(HtGetElementClass(u"*"), &TElement::StaticClass());
}

TEST(ElementRegistry, ParsedTagsBecomeTheirRegisteredClass) {
  TRestoreRegistry restore;
  HtRegisterElementClass(u"DIV", &TRegistryProbe::StaticClass());
  THtDocument doc;
  doc.SetInnerHTML(u"<div id=a><DIV id=b>text<br id=br></DIV></div><p id=c></p>");
  EXPECT_EQ(ClassOfId(doc, u"a"), &TRegistryProbe::StaticClass());
  EXPECT_EQ(ClassOfId(doc, u"b"), &TRegistryProbe::StaticClass());
  EXPECT_EQ(ClassOfId(doc, u"br"), &TTextElement::StaticClass());
  EXPECT_EQ(ClassOfId(doc, u"c"), &TElement::StaticClass());

  // The later registration wins; "*" takes every tag without an entry.
  HtRegisterElementClass(u"div", &TRegistryOtherProbe::StaticClass());
  HtRegisterElementClass(u"*", &TRegistryProbe::StaticClass());
  // An object's class is fixed when it is created, so the new registrations show only in elements
  // parsed after them.
  doc.SetInnerHTML(u"<div id=a></div><p id=c></p>");
  EXPECT_EQ(ClassOfId(doc, u"a"), &TRegistryOtherProbe::StaticClass());
  EXPECT_EQ(ClassOfId(doc, u"c"), &TRegistryProbe::StaticClass());
  // The "*" class does not reach the empty name, which has its own entry.
  EXPECT_EQ(HtGetElementClass(u""), &TTextElement::StaticClass());
}

}  // namespace
}  // namespace vexo::tests
