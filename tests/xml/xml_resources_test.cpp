/*
 * Checks a process-wide table of XML resources that is looked up by integer code page. Registering
 * a text files its root element under the codepage attribute, and a lookup gives that element or
 * null.
 */
#include "vexo/core/xml/xml_resources.h"

#include <gtest/gtest.h>

namespace vexo {
namespace {

String ResourceName(const THtXMLNode* node) {
  return node ? node->GetAttribute(u"name") : u"(none)";
}

// One test: the registry is process-wide, so the steps depend on their order.
TEST(XmlResources, FilesResourcesByCodePageFirstOneKept) {
  EXPECT_EQ(HtGetResource(1251), nullptr) << "nothing registered yet";

  HtRegisterResource(uR"(<res codepage="1251" name="first"/>)");
  HtRegisterResource(uR"(<res codepage="1251" name="second"/>)");
  EXPECT_EQ(ResourceName(HtGetResource(1251)), u"first");

  // A resource without a codepage answers for 0, and the empty codepage after it does not replace
  // it.
  HtRegisterResource(uR"(<res name="no-codepage"/>)");
  HtRegisterResource(uR"(<res codepage="" name="empty-codepage"/>)");
  EXPECT_EQ(ResourceName(HtGetResource(0)), u"no-codepage");

  HtRegisterResource(uR"(<res codepage="01252" name="padded"/>)");
  EXPECT_EQ(HtGetResource(1252), nullptr) << "keys are the attribute as written";
  EXPECT_EQ(HtGetResource(99999), nullptr);

  // The mismatched closing tag makes registration throw and leaves no entry under 866.
  EXPECT_THROW(HtRegisterResource(uR"(<res codepage="866"><a></b></res>)"), EHtXML);
  EXPECT_EQ(HtGetResource(866), nullptr);
}

}  // namespace
}  // namespace vexo
