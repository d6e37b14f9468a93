/*
 * Checks the path language from text to result. The first part compiles paths and turns the
 * resulting chain of steps into a readable string to compare. The query part parses small pages
 * and runs paths through three entry points: the one that returns a list, XPathValue, which
 * returns a string, and the one that reports to a callback. They differ in order and in which
 * match counts, so each has its own table of cases. The rest covers repeated matches, very deep
 * trees and paths beyond the limits.
 */
#include "vexo/core/tree/xpath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "vexo/core/html/html_node.h"
#include "vexo/rtl/unicode.h"

namespace vexo {
namespace {

// ---------------------------------------------------------------------------------------------
// Compiling

std::string XPathTestOperand(const String& Text, bool Literal, bool Attribute) {
  const std::string text = rtl::UTF8Encode(Text);
  // A literal keeps its quotes even when it is empty, so '' can be told from an operand that is
  // absent and gives nothing.
  if (Literal) return "'" + text + "'";
  return Attribute ? "@" + text : text;
}

// A step as "//kind:tag[op left ct right ...]"; the path as its steps joined by " | ", after "root "
// when it began with "/".
std::string XPathTestDescribe(const TXPathProcessor& Processor) {
  // The tables are indexed by the values of Kind, ctype and Op, so their entries must stay in the
  // order of those enums.
  static const char* const kKinds[] = {"tag", "attr", "any", "parent", "current"};
  static const char* const kTypes[] = {"=", "!=", "<", ">", "<=", ">="};
  static const char* const kOps[] = {"and", "or", "not"};
  std::string result = Processor.Root ? "root " : "";
  for (size_t i = 0; i < Processor.Nodes.size(); ++i) {
    const TXPathNode& step = Processor.Nodes[i];
    EXPECT_EQ(step.Processor, &Processor);
    // Next points into Nodes itself, so the links hold only while the vector does not move its
    // elements; the last step has none.
    EXPECT_EQ(step.Next, i + 1 < Processor.Nodes.size() ? &Processor.Nodes[i + 1] : nullptr);
    if (i > 0) result += " | ";
    result += (step.All ? "//" : "") + std::string(kKinds[step.Kind]) + ":" + rtl::UTF8Encode(step.Tag);
    if (step.Conditions.empty()) continue;
    result += "[";
    for (size_t c = 0; c < step.Conditions.size(); ++c) {
      const TXCondition& condition = step.Conditions[c];
      // Printed for the first condition too, where a bare condition counts as "and": li[1] becomes
      // "and #1".
      result += (c > 0 ? " " : "") + std::string(kOps[condition.Op]) + " ";
      if (condition.ctype == ctIndex) {
        result += "#" + std::to_string(condition.index);
        continue;
      }
      result += XPathTestOperand(condition.left, condition.leftstr, condition.leftattr);
      const std::string right = XPathTestOperand(condition.right, condition.rightstr, condition.rightattr);
      // Without a right operand the condition only asks whether the left one exists, so its
      // comparison is left out.
      if (!right.empty()) result += " " + std::string(kTypes[condition.ctype]) + " " + right;
    }
    result += "]";
  }
  return result;
}

struct XPathCompileCase {
  const char16_t* Path;
  const char* Expected;
};

TEST(XPathCompile, PathsBecomeChainsOfSteps) {
  // Some readings worth knowing: a bare number after an operator becomes a literal, so @n>5 gives
  // '5', while alone in brackets it is an index, where 0x10 means 16 and last() is kept as -1.
  // "or]" has no blank after the word, so it is an operand and not an operator. In "a[xy" the last
  // character is taken for the closing bracket, which leaves x.
  const XPathCompileCase cases[] = {
      {u"", ""},
      {u"/", "root "},
      {u"a/b", "tag:a | tag:b"},
      {u"a/", "tag:a"},
      {u"//img", "root //tag:img"},
      {u".//img", "//tag:img"},
      {u"./a", "tag:a"},
      {u"/./a//b", "root tag:a | //tag:b"},
      {u"*/../CURRENT/text()", "any:* | parent:.. | current:CURRENT | tag:"},
      {u"a/@href", "tag:a | attr:href"},
      // Step keywords only as whole steps.
      {u"Text()/.../@", "tag:Text() | tag:... | attr:"},
      // A "/" inside quotes or brackets belongs to the condition.
      {u"a[@x='p/q']/b", "tag:a[and @x = 'p/q'] | tag:b"},
      {u"a[b/c=\"1\"]/d", "tag:a[and b/c = '1'] | tag:d"},
      {u"@it's/b", "attr:it's/b"},
      // Indexes: an integer as a whole, or last() in any case.
      {u"li[1]", "tag:li[and #1]"},
      {u"li[0x10]", "tag:li[and #16]"},
      {u"li[LAST()]", "tag:li[and #-1]"},
      {u"li[1a]", "tag:li[and 1a]"},
      // Operators, blanks optional around them.
      {u"i[@n>5]", "tag:i[and @n > '5']"},
      {u"i[ @n >= -5 ]", "tag:i[and @n >= '-5']"},
      {u"i[@n<5][@n<=+5]", "tag:i[and @n < '5' and @n <= '+5']"},
      {u"tr[@class!='odd']", "tag:tr[and @class != 'odd']"},
      {u"tr[@class!\"odd\"]", "tag:tr[and @class != 'odd']"},
      {u"p[text()='a b']", "tag:p[and text() = 'a b']"},
      {u"p[@a=@b]", "tag:p[and @a = @b]"},
      // Keywords in any case, only when a blank follows.
      {u"p[not @hidden]", "tag:p[not @hidden]"},
      {u"p[@a='1' OR @b='2']", "tag:p[and @a = '1' or @b = '2']"},
      {u"p[@a and @b]", "tag:p[and @a and @b]"},
      {u"p[@a or]", "tag:p[and @a and or]"},
      {u"p[andy]", "tag:p[and andy]"},
      // Brackets are joined with "and"; a bracket inside an operand stays with it.
      {u"a[x][not y]", "tag:a[and x not y]"},
      {u"a[b[@c='1']/d='2']", "tag:a[and b[@c='1']/d = '2']"},
      // Lenient with what is broken.
      {u"a[", "tag:a"},
      {u"a[xy", "tag:a[and x]"},
      {u"a[x]junk[y]", "tag:a[and x]"},
      {u"a[']", "tag:a[and '']"},
      {u"a[=]", "tag:a[and ]"},
      {u"a[@x=='1']", "tag:a[and @x and  = '1']"},
      {u"a///b", "tag:a | //tag: | tag:b"},
  };
  for (const XPathCompileCase& c : cases) {
    TXPathProcessor processor(c.Path);
    EXPECT_EQ(XPathTestDescribe(processor), c.Expected) << testing::PrintToString(String(c.Path));
  }
}

TEST(XPathCompile, OverlongOrTooDeeplyNestedPathsHaveNoSteps) {
  // The frame around the filler takes 8 characters, 6 before and 2 after, so the path is exactly
  // as long as allowed. A trailing "/" adds no step of its own, as "a/" shows above, so only the
  // extra character can empty Nodes.
  const String atLimit = u"a[@x='" + String(TXPathProcessor::MaxPathLength - 8, u'x') + u"']";
  ASSERT_EQ(atLimit.size(), static_cast<size_t>(TXPathProcessor::MaxPathLength));
  EXPECT_EQ(TXPathProcessor(atLimit).Nodes.size(), 1u);
  EXPECT_TRUE(TXPathProcessor(atLimit + u"/").Nodes.empty());

  // Depth 2 gives a[[b]]. The brackets stay inside one condition, so an accepted path has a single
  // step.
  auto nested = [](int32_t Depth) { return u"a" + String(Depth, u'[') + u"b" + String(Depth, u']'); };
  EXPECT_EQ(TXPathProcessor(nested(TXPathProcessor::MaxBracketDepth)).Nodes.size(), 1u);
  EXPECT_TRUE(TXPathProcessor(nested(TXPathProcessor::MaxBracketDepth + 1)).Nodes.empty());
  EXPECT_TRUE(TXPathProcessor(nested(100000)).Nodes.empty());
  // Quoted brackets do not nest, and stray closing brackets do not make room for more.
  EXPECT_EQ(TXPathProcessor(u"a[@x='" + String(100, u'[') + u"']").Nodes.size(), 1u);
  EXPECT_TRUE(
      TXPathProcessor(String(100, u']') + nested(TXPathProcessor::MaxBracketDepth + 1)).Nodes.empty());
}

// ---------------------------------------------------------------------------------------------
// Queries

constexpr const char16_t* kXPathTestImages =
    u"<div id=d1><img id=i1><p id=p1><img id=i2></p></div><img id=i3>";
constexpr const char16_t* kXPathTestLinks =
    u"<a id=a1 href='x.html'>one</a><a id=a2>two</a><a id=a3 href='y/z.html'>three</a>";
constexpr const char16_t* kXPathTestRows =
    u"<table id=t><tr id=r0 class=odd></tr><tr id=r1 class=even></tr><tr id=r2 class=odd></tr></table>";
// The blanks between the items of u1 are text nodes, which indexes skip. The comment in u2 has the
// tag "!" and is counted: d is 0, the comment 1 and e 2.
constexpr const char16_t* kXPathTestLists =
    u"<ul id=u1><li id=a>a</li> <li id=b>b</li> <li id=c>c</li></ul>"
    u"<ul id=u2><li id=d>d</li><!--c--><li id=e>e</li></ul>";
// n2 has a value that is no integer and n5 has no n at all.
constexpr const char16_t* kXPathTestNumbers =
    u"<i id=n1 n=7></i><i id=n2 n=x></i><i id=n3 n=5></i><i id=n4 n=4></i><i id=n5></i>";
constexpr const char16_t* kXPathTestFlags =
    u"<p id=p1 hidden=hidden></p><p id=p2 a=1></p><p id=p3 b=2></p><p id=p4 a=1 b=2></p>";
constexpr const char16_t* kXPathTestMixed = u"<div id=m>x<b id=b>y</b><!--c-->z</div>";
// d1 has a heading and a paragraph, d2 only a heading, d3 only a paragraph. The name of the span
// equals the heading of d2, for comparisons with "current".
constexpr const char16_t* kXPathTestSections =
    u"<div id=d1><h2 id=h1>A</h2><p id=q1>x</p></div><div id=d2><h2 id=h2>B</h2></div>"
    u"<div id=d3><p id=q3>y</p></div><span id=s name=B></span>";
constexpr const char16_t* kXPathTestNested = u"<b id=o><b id=i></b></b><b id=t></b>";

// The node with that id, or the root for an empty one.
THtNode* XPathTestFind(THtmlNode& Root, const char16_t* Id) {
  // Null and empty differ: null means that no node is given, as for a case without Current, and
  // empty means the root.
  if (!Id) return nullptr;
  if (!*Id) return &Root;
  THtNode* node = Root.FindNodebyAttr(u"", u"id", Id);
  EXPECT_NE(node, nullptr) << testing::PrintToString(String(Id));
  return node;
}

// Its id; else text in quotes, or the tag.
std::string XPathTestName(const THtNode* Node) {
  const String id = Node->GetAttribute(u"id");
  if (!id.empty()) return rtl::UTF8Encode(id);
  if (Node->fTag.empty()) return "'" + rtl::UTF8Encode(Node->fContent) + "'";
  return rtl::UTF8Encode(Node->fTag);
}

std::string XPathTestNames(const std::vector<THtNode*>& Nodes) {
  std::string result;
  for (const THtNode* node : Nodes)
    result += (result.empty() ? "" : ",") + XPathTestName(node);
  return result;
}

std::string XPathTestNames(const IHtNodeList& List) {
  std::vector<THtNode*> nodes;
  for (THtNode* node : List)
    nodes.push_back(node);
  return XPathTestNames(nodes);
}

struct XPathQueryCase {
  const char16_t* Html;
  const char16_t* Start;  // id, "" for the root
  const char16_t* Path;
  bool FirstOnly;
  const char* Expected;  // names of the matches in order
  // Without it a "current" step has no node to stand for and matches nothing in the list queries.
  const char16_t* Current = nullptr;
};

std::string XPathTestCollect(const XPathQueryCase& Case) {
  THtmlNode root;
  root.Parse(Case.Html);
  THtNode* start = XPathTestFind(root, Case.Start);
  // The list does not own its nodes, so the names have to be collected while root is still alive.
  const rtl::TRefPtr<IHtNodeList> found =
      start->XPath(Case.Path, Case.FirstOnly, XPathTestFind(root, Case.Current));
  return XPathTestNames(*found);
}

TEST(XPathQuery, CollectsTheMatchesInWalkOrder) {
  // A leading "/" starts at the root: //img from p1 finds all three images, .//img from d1 only
  // the two inside it. In p[@b='2' or @hidden and @a], p3 gives (true or false) and false, so only
  // p4 is left; with "and" binding first p3 would match too. A value that is no integer fails <,
  // <=, > and >=, which leaves out n2 and n5, but @n!='5' takes both. The root has no id and shows
  // up by its tag, body.
  const XPathQueryCase cases[] = {
      // Steps and depth.
      {kXPathTestImages, u"", u"//img", false, "i1,i2,i3"},
      {kXPathTestImages, u"p1", u"//img", false, "i1,i2,i3"},
      {kXPathTestImages, u"d1", u".//img", false, "i1,i2"},
      {kXPathTestImages, u"d1", u"img", false, "i1"},
      {kXPathTestImages, u"", u"div//img", false, "i1,i2"},
      {kXPathTestImages, u"", u"*/img", false, "i1"},
      {kXPathTestImages, u"p1", u"/div/img", false, "i1"},
      {kXPathTestImages, u"", u"//img", true, "i1"},
      {kXPathTestImages, u"", u"//p/img", true, "i2"},
      {kXPathTestImages, u"i2", u"..", false, "p1"},
      {kXPathTestImages, u"i2", u"../..", false, "d1"},
      {kXPathTestImages, u"", u"..", false, ""},
      {kXPathTestImages, u"", u"//img[@id='i2']/..", false, "p1"},
      {kXPathTestImages, u"", u"img/..", false, "body"},
      // Attributes, a quoted "/".
      {kXPathTestLinks, u"", u"a/@href", false, "a1,a3"},
      {kXPathTestLinks, u"", u"a/@href", true, "a1"},
      {kXPathTestLinks, u"", u"a[@href='y/z.html']", false, "a3"},
      {kXPathTestLinks, u"", u"//a[@href=\"y/z.html\"]/@href", false, "a3"},
      {kXPathTestRows, u"t", u"tr[@class='odd']", false, "r0,r2"},
      {kXPathTestRows, u"t", u"tr[@class!='odd']", false, "r1"},
      {kXPathTestRows, u"", u"//tr[@class='ODD']", false, ""},
      // 0-based indexes over the tagged children, comments included.
      {kXPathTestLists, u"u1", u"li[0]", false, "a"},
      {kXPathTestLists, u"u1", u"li[1]", false, "b"},
      {kXPathTestLists, u"u1", u"li[last()]", false, "c"},
      {kXPathTestLists, u"u2", u"li[1]", false, ""},
      {kXPathTestLists, u"u2", u"li[2]", false, "e"},
      {kXPathTestLists, u"u2", u"*[1]", false, "!"},
      {kXPathTestLists, u"", u"//li[0]", false, "a,d"},
      // Integer comparisons; a number literal; text equality.
      {kXPathTestNumbers, u"", u"i[@n>5]", false, "n1"},
      {kXPathTestNumbers, u"", u"i[@n>=5]", false, "n1,n3"},
      {kXPathTestNumbers, u"", u"i[@n<5]", false, "n4"},
      {kXPathTestNumbers, u"", u"i[@n<=5]", false, "n3,n4"},
      {kXPathTestNumbers, u"", u"i[5<@n]", false, "n1"},
      {kXPathTestNumbers, u"", u"i[@n=5]", false, "n3"},
      {kXPathTestNumbers, u"", u"i[@n!='5']", false, "n1,n2,n4,n5"},
      {kXPathTestNumbers, u"", u"i[@n]", false, "n1,n2,n3,n4"},
      {kXPathTestNumbers, u"", u"i[@id][not @n]", false, "n5"},
      // Joining strictly left to right.
      {kXPathTestFlags, u"", u"p[not @hidden]", false, "p2,p3,p4"},
      {kXPathTestFlags, u"", u"p[@a='1' or @b='2']", false, "p2,p3,p4"},
      {kXPathTestFlags, u"", u"p[@a and @b]", false, "p4"},
      {kXPathTestFlags, u"", u"p[@a][@b]", false, "p4"},
      {kXPathTestFlags, u"", u"p[@b='2' or @hidden and @a]", false, "p4"},
      // Text and comment nodes.
      {kXPathTestMixed, u"m", u"*", false, "'x',b,!,'z'"},
      {kXPathTestMixed, u"m", u"text()", false, "'x','z'"},
      {kXPathTestMixed, u"", u"//text()", false, "'x','y','z'"},
      {kXPathTestMixed, u"m", u"b[text()='y']", false, "b"},
      {kXPathTestMixed, u"", u"div[text()='xz']", false, "m"},
      {kXPathTestMixed, u"", u"div[text()]/b[text()]", false, "b"},
      // Paths as operands.
      {kXPathTestSections, u"", u"div[p]", false, "d1,d3"},
      {kXPathTestSections, u"", u"div[not p]", false, "d2"},
      {kXPathTestSections, u"", u"div[h2='B']", false, "d2"},
      {kXPathTestSections, u"", u"div[h2/text()='A']/p", false, "q1"},
      {kXPathTestSections, u"", u"div[p[text()='y']]", false, "d3"},
      {kXPathTestSections, u"", u"div/p/..", false, "d1,d3"},
      {kXPathTestSections, u"", u"//div[h2=current/@name]", false, "d2", u"s"},
      {kXPathTestSections, u"", u"current", false, "s", u"s"},
      {kXPathTestSections, u"", u"current/..", false, "body", u"s"},
      {kXPathTestSections, u"", u"current", false, ""},
      // Malformed paths match nothing or what the lenient reading gives.
      {kXPathTestImages, u"", u"", false, ""},
      {kXPathTestImages, u"", u"/", false, ""},
      {kXPathTestImages, u"", u"[[[", false, ""},
      {kXPathTestImages, u"", u"]]]/img", false, ""},
      {kXPathTestImages, u"", u"@", false, ""},
      {kXPathTestImages, u"", u"img[", false, "i3"},
      {kXPathTestImages, u"", u"img[@id=]", false, "i3"},
      {kXPathTestImages, u"", u"img[not]", false, ""},
      {kXPathTestImages, u"", u"img[@n>'x']", false, ""},
  };
  for (const XPathQueryCase& c : cases)
    EXPECT_EQ(XPathTestCollect(c), c.Expected)
        << testing::PrintToString(String(c.Path)) << " from " << testing::PrintToString(String(c.Start));
}

struct XPathValueCase {
  const char16_t* Html;
  const char16_t* Start;
  const char16_t* Path;
  const char16_t* Expected;
};

TEST(XPathQuery, ValueIsThatOfTheLastMatchReached) {
  // In div/h2 the walk finds A in d1, goes on to d2 and ends with B, the value that stays. With
  // a[@id!='a3']/@href, a1 gives x.html, but a2 has no href and overwrites it with an empty
  // string.
  const XPathValueCase cases[] = {
      // The first match of the last step leaves its siblings; earlier steps go on.
      {kXPathTestLinks, u"", u"a", u"one"},
      {kXPathTestLinks, u"", u"//a", u"one"},
      {kXPathTestSections, u"", u"div/h2", u"B"},
      {kXPathTestSections, u"", u"//h2", u"B"},
      // An attribute step overwrites with what it finds, an absent attribute too.
      {kXPathTestLinks, u"", u"a/@href", u"y/z.html"},
      {kXPathTestLinks, u"", u"a[@id!='a3']/@href", u""},
      {kXPathTestLinks, u"", u"a[@id='a1']/@href", u"x.html"},
      // ".." and "current", which stands for the start node unless given.
      {kXPathTestMixed, u"b", u"..", u"xz"},
      {kXPathTestMixed, u"b", u"current", u"y"},
      {kXPathTestSections, u"s", u"/div[h2=current/@name]/h2", u"B"},
      {kXPathTestSections, u"", u"nothing", u""},
      {kXPathTestSections, u"", u"", u""},
  };
  for (const XPathValueCase& c : cases) {
    THtmlNode root;
    root.Parse(c.Html);
    EXPECT_EQ(XPathTestFind(root, c.Start)->XPathValue(c.Path), c.Expected)
        << testing::PrintToString(String(c.Path));
  }
}

struct XPathCallbackCase {
  const char16_t* Html;
  const char16_t* Path;
  int32_t StopAfter;  // calls before ContinueFlag is set false; 0 never
  const char* Expected;
};

std::string XPathTestReported(const XPathCallbackCase& Case) {
  THtmlNode root;
  root.Parse(Case.Html);
  std::vector<THtNode*> reported;
  root.XPath(Case.Path, [&](THtNode* Node, bool& ContinueFlag) {
    // The flag comes in as true on each call; the callback only has to touch it to stop.
    EXPECT_TRUE(ContinueFlag);
    reported.push_back(Node);
    // The size is at least 1 here, so a StopAfter of 0 is not reached and the walk runs to its
    // end.
    if (static_cast<int32_t>(reported.size()) == Case.StopAfter) ContinueFlag = false;
  });
  return XPathTestNames(reported);
}

TEST(XPathQuery, CallbackReportsDescendantsFirstAndStopsWhenAsked) {
  // In the nested page i lies inside o, so //b reports i before o, the reverse of the order in a
  // result list. Stopping after one call therefore leaves just i.
  const XPathCallbackCase cases[] = {
      {kXPathTestNested, u"//b", 0, "i,o,t"},
      {kXPathTestNested, u"//b", 1, "i"},
      {kXPathTestNested, u"//b", 2, "i,o"},
      {kXPathTestSections, u"div/p/..", 0, "d1,d3"},
      {kXPathTestSections, u"div[p]/*", 1, "h1"},
      // An attribute step reports the elements that have it; "current" stands for nothing here.
      {kXPathTestLinks, u"a/@href", 0, "a1,a3"},
      {kXPathTestSections, u"current", 0, ""},
      {kXPathTestSections, u"", 0, ""},
  };
  for (const XPathCallbackCase& c : cases)
    EXPECT_EQ(XPathTestReported(c), c.Expected) << testing::PrintToString(String(c.Path));
}

TEST(XPathQuery, ResultListIsCountedAndDoesNotOwnItsNodes) {
  THtmlNode root;
  root.Parse(kXPathTestImages);
  rtl::TRefPtr<IHtNodeList> found = root.XPath(u"//img");
  auto* list = dynamic_cast<THtNodeList*>(found.Get());
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->IsRefCounted());
  EXPECT_FALSE(list->OwnsObjects());
  // The only reference is found itself, so clearing it frees the list.
  EXPECT_EQ(list->RefCount(), 1);
  found = nullptr;
  // The same three images are found again: the nodes outlived the list that held them.
  EXPECT_EQ(root.XPath(u"//img")->GetCount(), 3);
}

// ---------------------------------------------------------------------------------------------
// Node sets: each step yields a node once, so work and results stay within steps times nodes

constexpr const char16_t* kXPathTestChain = u"<b id=o><b id=i><b id=j></b></b></b><b id=t></b>";

TEST(XPathNodeSet, PathsThatReachANodeTwiceYieldItOnce) {
  // Each of these used to list a node once for every way the walk reached it.
  const XPathQueryCase cases[] = {
      {kXPathTestChain, u"", u"//*//*", false, "i,j"},
      {kXPathTestChain, u"", u"//b//b//b", false, "j"},
      {kXPathTestChain, u"", u"*/..", false, "body"},
      {kXPathTestChain, u"", u"*/../*", false, "o,t"},
      {kXPathTestChain, u"", u"//b/..", false, "body,o,i"},
      {kXPathTestChain, u"", u"//b/../b", false, "o,t,i,j"},
      {kXPathTestChain, u"", u"//b/current", false, "t", u"t"},
      {kXPathTestChain, u"", u"//b//b/@id", false, "i,j"},
      {kXPathTestLists, u"", u"//li/..", false, "u1,u2"},
      {kXPathTestLists, u"", u"//li/../li[1]", false, "b"},
      {kXPathTestLists, u"", u"//li/../*[last()]", false, "c,e"},
      {kXPathTestImages, u"", u"//*//img", false, "i1,i2"},
      {kXPathTestImages, u"", u"//img/../..//img", false, "i1,i2,i3"},
      {kXPathTestChain, u"", u"//*//*", true, "i"},
  };
  for (const XPathQueryCase& c : cases)
    EXPECT_EQ(XPathTestCollect(c), c.Expected) << testing::PrintToString(String(c.Path));

  const XPathCallbackCase callbacks[] = {
      {kXPathTestChain, u"//*//*", 0, "j,i"},
      {kXPathTestChain, u"*/..", 0, "body"},
      {kXPathTestLists, u"//li/..", 0, "u1,u2"},
  };
  for (const XPathCallbackCase& c : callbacks)
    EXPECT_EQ(XPathTestReported(c), c.Expected) << testing::PrintToString(String(c.Path));
}

// The matches of Path from Root, each checked to be listed once.
std::vector<THtNode*> XPathTestDistinct(THtmlNode& Root, const String& Path) {
  std::vector<THtNode*> nodes;
  const rtl::TRefPtr<IHtNodeList> found = Root.XPath(Path);
  for (THtNode* node : *found)
    nodes.push_back(node);
  // Sorting a copy brings duplicates side by side for adjacent_find, while nodes keeps the order
  // of the matches for the caller.
  std::vector<THtNode*> sorted = nodes;
  std::ranges::sort(sorted);
  EXPECT_EQ(std::ranges::adjacent_find(sorted), sorted.end()) << testing::PrintToString(Path);
  return nodes;
}

TEST(XPathNodeSet, RepeatedAndNestedStepsStayWithinTheTree) {
  // "*/.." repeated under the length limit: 2^819 matches once, now the root alone.
  THtmlNode pair;
  pair.Parse(u"<p>one</p><p>two</p>");
  String upAndDown = u"*/..";
  // 5 is the length of the piece being added, so the path stays below the limit and an empty
  // result could not come from its length.
  while (upAndDown.size() + 5 < static_cast<size_t>(TXPathProcessor::MaxPathLength))
    upAndDown += u"/*/..";
  const std::vector<THtNode*> up = XPathTestDistinct(pair, upAndDown);
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0], &pair);
  // One more step down from the single root gives its two paragraphs, each once; the value is that
  // of the first.
  EXPECT_EQ(XPathTestDistinct(pair, upAndDown + u"/*").size(), 2u);
  EXPECT_EQ(pair.XPathValue(upAndDown + u"/*"), u"one");

  // A link in each of 10,000 nested divs (the tree builder flattens them below its depth limit):
  // every link but the outermost has two divs around it.
  constexpr int32_t kDivs = 10000;
  String html;
  for (int32_t i = 0; i < kDivs; ++i)
    html += u"<div><a></a>";
  THtmlNode nested;
  nested.Parse(html);
  const std::vector<THtNode*> links = XPathTestDistinct(nested, u"//div//div//a");
  // The outermost link has a single div around it and drops out, all others qualify.
  EXPECT_EQ(links.size(), static_cast<size_t>(kDivs - 1));
  EXPECT_EQ(XPathTestDistinct(nested, u"//*//*//a").size(), static_cast<size_t>(kDivs - 1));
  // Goes from each link up to its div and then to the links below that div. The outermost div
  // reaches its own link too, so here none is missing.
  EXPECT_EQ(XPathTestDistinct(nested, u"//div/a/..//a").size(), static_cast<size_t>(kDivs));
  int32_t calls = 0;
  nested.XPath(u"//div//div//a", [&](THtNode*, bool&) { ++calls; });
  EXPECT_EQ(calls, kDivs - 1);
}

// ---------------------------------------------------------------------------------------------
// Depth

constexpr int32_t kXPathTestDeep = 100000;

TEST(XPathDepth, DeepTreesAreWalkedWithoutNativeRecursion) {
  // As the tree builder caps it.
  THtmlNode parsed;
  String html;
  for (int32_t i = 0; i < kXPathTestDeep; ++i)
    html += u"<div>";
  parsed.Parse(html);
  int32_t divs = 0;
  // The test counts with a stack of its own, so that it does not recurse through the deep tree
  // either.
  std::vector<THtNode*> pending{&parsed};
  while (!pending.empty()) {
    THtNode* node = pending.back();
    pending.pop_back();
    divs += node->fTag == u"div";
    for (int32_t i = 0; i < node->GetCount(); ++i)
      pending.push_back(node->GetNode(i));
  }
  EXPECT_EQ(divs, kXPathTestDeep);
  EXPECT_EQ(parsed.XPath(u"//div")->GetCount(), divs);

  // As built by hand, one level per element.
  THtmlNode built;
  THtmlNode* node = &built;
  // AddChild returns the new node, so each one goes below the one before, and only the deepest
  // becomes a "b" with an id.
  for (int32_t i = 0; i < kXPathTestDeep; ++i)
    node = node->AddChild(&THtmlNode::StaticClass());
  node->SetTag(u"b");
  node->SetAttr(u"id", u"deepest");
  EXPECT_EQ(XPathTestNames(*built.XPath(u"//b")), "deepest");
  // Climbs two levels from the deepest node, goes down one and searches for "b" from there, which
  // leads back to the same node.
  EXPECT_EQ(XPathTestNames(*built.XPath(u"//b/../../*//b")), "deepest");
  EXPECT_EQ(XPathTestNames(*built.XPath(u"//*[b]/b")), "deepest");
  EXPECT_EQ(built.XPathValue(u"//b/@id"), u"deepest");
  int32_t calls = 0;
  built.XPath(u"//*", [&](THtNode*, bool&) { ++calls; });
  // The node named built is the start of the walk and not a match, so the count is that of the
  // added nodes.
  EXPECT_EQ(calls, kXPathTestDeep);
}

TEST(XPathDepth, PathsBeyondTheLimitsMatchNothing) {
  // One "a" more than the deepest path below needs.
  THtmlNode root;
  String html = u"<a id=top>";
  for (int32_t i = 0; i < TXPathProcessor::MaxBracketDepth; ++i)
    html += u"<a>";
  root.Parse(html);

  // Built from the inside out: depth 2 gives a[a[a]], which needs three "a" elements inside one
  // another.
  auto nested = [](int32_t Depth) {
    String path = u"a";
    for (int32_t i = 0; i < Depth; ++i)
      path = u"a[" + path + u"]";
    return path;
  };
  // The page has MaxBracketDepth + 1 nested "a" elements, as many as this path asks for, so only
  // the outermost one has enough below it.
  EXPECT_EQ(XPathTestNames(*root.XPath(nested(TXPathProcessor::MaxBracketDepth))), "top");
  EXPECT_EQ(root.XPath(nested(TXPathProcessor::MaxBracketDepth + 1))->GetCount(), 0);

  const String deep = u"a" + String(kXPathTestDeep, u'[') + u"a" + String(kXPathTestDeep, u']');
  EXPECT_EQ(root.XPath(deep)->GetCount(), 0);
  // A rejected path must look like one without matches in all three entry points: an empty list,
  // an empty value and no call.
  EXPECT_EQ(root.XPathValue(deep), u"");
  int32_t calls = 0;
  root.XPath(deep, [&](THtNode*, bool&) { ++calls; });
  EXPECT_EQ(calls, 0);

  String chain;
  // Ends just over the limit, and the final "a" makes it longer still.
  while (chain.size() <= static_cast<size_t>(TXPathProcessor::MaxPathLength))
    chain += u"a/../";
  chain += u"a";
  EXPECT_EQ(root.XPath(chain)->GetCount(), 0);
  // The last 4001 characters are 800 times "a/../" and the final "a", so the cut falls on the
  // start of a step and the shorter path means the same.
  EXPECT_EQ(XPathTestNames(*root.XPath(chain.substr(chain.size() - 4001))), "top");
}

}  // namespace
}  // namespace vexo
