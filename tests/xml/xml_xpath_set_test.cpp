/*
 * Checks XPathSet, which writes a value to the element or attribute a path leads to, creating
 * missing elements on the way. Each case compares the written-out tree after the call, so unwanted
 * changes elsewhere show up too.
 */
#include <gtest/gtest.h>

#include "vexo/core/xml/xml_node.h"
#include "vexo/rtl/unicode.h"

namespace vexo {
namespace {

TEST(XmlXPathSet, CreatesMissingElementsOnce) {
  THtXMLNode Root;
  Root.XPathSet(u"a/b/@c", u"1");
  ASSERT_EQ(Root.GetCount(), 1);
  EXPECT_EQ(Root.GetNode(0)->Code(), u"<a><b c=\"1\"/></a>");
  // The second call finds the a and b made by the first and only changes the attribute.
  Root.XPathSet(u"a/b/@c", u"2");
  EXPECT_EQ(Root.GetCount(), 1);
  EXPECT_EQ(Root.GetNode(0)->Code(), u"<a><b c=\"2\"/></a>");
  Root.SetNode(u"a/d", u"x");
  EXPECT_EQ(Root.GetNode1(u"a/d"), u"x");
  EXPECT_EQ(Root.GetNode1(u"a/b/@c"), u"2");
}

TEST(XmlXPathSet, WalksTheSteps) {
  // A plain name takes the first match, and an index counts from zero, so a[1] is the second a. A
  // missing name is created, but an unmet condition such as [@x='1'] changes nothing, as do an
  // empty path and a step above the root.
  const char16_t* const Fixture = u"<r><a>1</a><a>2</a><b><a>3</a></b></r>";
  const struct {
    const char16_t* Path;
    const char16_t* Expected;
  } cases[] = {
      {u"a", u"<r><a>v</a><a>2</a><b><a>3</a></b></r>"},
      {u"a[1]", u"<r><a>1</a><a>v</a><b><a>3</a></b></r>"},
      {u"b/a", u"<r><a>1</a><a>2</a><b><a>v</a></b></r>"},
      {u"b/c", u"<r><a>1</a><a>2</a><b><a>3</a><c>v</c></b></r>"},
      {u"a/@x", u"<r><a x=\"v\">1</a><a>2</a><b><a>3</a></b></r>"},
      {u"*/@x", u"<r><a x=\"v\">1</a><a>2</a><b><a>3</a></b></r>"},
      {u"a[@x='1']", u"<r><a>1</a><a>2</a><b><a>3</a></b></r>"},
      {u"a/../@x", u"<r x=\"v\"><a>1</a><a>2</a><b><a>3</a></b></r>"},
      {u"current/@x", u"<r x=\"v\"><a>1</a><a>2</a><b><a>3</a></b></r>"},
      {u"..", u"<r><a>1</a><a>2</a><b><a>3</a></b></r>"},
      {u"", u"<r><a>1</a><a>2</a><b><a>3</a></b></r>"},
      // A "//" step reaches every match at any depth, and creates only when there is none.
      {u"//a", u"<r><a>v</a><a>v</a><b><a>v</a></b></r>"},
      {u"//a/@x", u"<r><a x=\"v\">1</a><a x=\"v\">2</a><b><a x=\"v\">3</a></b></r>"},
      {u"//z", u"<r><a>1</a><a>2</a><b><a>3</a></b><z>v</z></r>"},
      {u"b//a", u"<r><a>1</a><a>2</a><b><a>v</a></b></r>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.Path));
    // Parsed anew for each row, so no case sees the changes of another.
    THtXMLNode Node(Fixture);
    Node.XPathSet(c.Path, u"v");
    EXPECT_EQ(rtl::UTF8Encode(Node.Code()), rtl::UTF8Encode(c.Expected));
  }
}

TEST(XmlXPathSet, RootedPathsStartAtTheRoot) {
  THtXMLNode Node(u"<r><a/><b><c/></b></r>");
  // Called on c, yet the existing a below the root gets the attribute and c gains no child.
  Node.NodebyName(u"b")->GetNode(0)->XPathSet(u"/a/@k", u"1");
  EXPECT_EQ(Node.Code(), u"<r><a k=\"1\"/><b><c/></b></r>");
  THtXMLNode Empty(u"<r/>");
  // A wildcard gives no name to create an element from, so a root without children stays
  // unchanged.
  Empty.XPathSet(u"*", u"v");
  EXPECT_EQ(Empty.Code(), u"<r/>");
}

}  // namespace
}  // namespace vexo
