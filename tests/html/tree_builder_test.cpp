/*
 * Parses HTML, mostly malformed, and checks the tree that comes out, usually by writing it back as
 * text. A table of short inputs covers how end tags, formatting, tables and raw bodies are
 * handled. A node subclass with its own closing rule checks which nodes get told that their
 * parsing ended. Inputs nested far beyond `HtMaxParseDepth` check that the depth is capped without
 * losing elements, and the last test parses, writes and parses whole fixture pages until nothing
 * more changes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/html/html_tree_rules.h"
#include "fixtures_dir.h"
#include "vexo/core/base/text_files.h"
#include "vexo/core/html/html_node.h"
#include "vexo/core/html/html_parser.h"
#include "vexo/rtl/unicode.h"

namespace vexo {
namespace {

// The root adds no tag of its own, so the result can be compared directly with the expected
// markup.
String TreeBuilderTestWrite(const String& Html) {
  THtmlNode root;
  root.Parse(Html);
  return root.GetInnerHTML();
}

// Every node of the tree with its level, without recursion.
template <class TVisit>
void TreeBuilderTestWalk(const THtNode& Root, TVisit Visit) {
  // The pending nodes sit in a vector, so a very deep tree can't exhaust the call stack. The last
  // child is visited first, so visitors must not depend on document order. The root has level 0
  // and its children level 1.
  std::vector<std::pair<const THtNode*, int32_t>> pending{{&Root, 0}};
  while (!pending.empty()) {
    // The pair is copied out, since `pop_back` and the later `emplace_back` calls would leave a
    // reference dangling.
    const auto [node, level] = pending.back();
    pending.pop_back();
    Visit(*node, level);
    for (int32_t i = 0; i < node->GetCount(); ++i)
      pending.emplace_back(node->GetNode(i), level + 1);
  }
}

// A root without children has depth 0, so the result is the number of levels below the root.
int32_t TreeBuilderTestDepth(const THtNode& Root) {
  int32_t deepest = 0;
  TreeBuilderTestWalk(Root, [&](const THtNode&, int32_t Level) { deepest = std::max(deepest, Level); });
  return deepest;
}

int32_t TreeBuilderTestCountTag(const THtNode& Root, const String& Tag) {
  int32_t count = 0;
  TreeBuilderTestWalk(Root, [&](const THtNode& Node, int32_t) { count += Node.fTag == Tag; });
  return count;
}

// Counts matches that don't overlap. `Part` must not be empty, because the search moves on by its
// length.
size_t TreeBuilderTestOccurrences(const String& Text, const String& Part) {
  size_t count = 0;
  for (size_t at = Text.find(Part); at != String::npos; at = Text.find(Part, at + Part.size()))
    ++count;
  return count;
}

String TreeBuilderTestRepeat(const String& Part, int32_t Times) {
  String result;
  result.reserve(Part.size() * Times);
  for (int32_t i = 0; i < Times; ++i)
    result += Part;
  return result;
}

struct TTreeBuilderCase {
  const char* Name;
  const char16_t* Html;
  const char16_t* Written;
};

TEST(TreeBuilderTest, BuildsTheLenientTree) {
  // Formatting elements closed by another element's end tag go on a re-open stack and are opened
  // again before the next content. In "<b><i>x</b>y</i>" the </b> closes both elements, and "y"
  // then gets a fresh <i>. In "<p><b>x</p></b>y" the </b> comes before any content and takes its
  // element off the stack, so "y" stays plain.
  const TTreeBuilderCase cases[] = {
      {"a misplaced end tag closes and re-opens formatting", u"<b><i>x</b>y</i>", u"<b><i>x</i></b><i>y</i>"},
      {"re-opened elements keep attributes and nesting order", u"<a href=\"x\"><b class=c><i>1</a>2</i>3</b>",
       u"<a href=\"x\"><b class=\"c\"><i>1</i></b></a><b class=\"c\"><i>2</i>3</b>"},
      {"an end tag takes its element off the re-open stack", u"<p><b>x</p></b>y", u"<p><b>x</b></p>y"},
      {"a declaration re-opens too", u"<p><u>x</p><!DOCTYPE html>y", u"<p><u>x</u></p><u>y</u>"},
      {"an ancestor's end tag closes every element up to it", u"<div><p><span>x</div>y",
       u"<div><p><span>x</span></p></div>y"},
      {"an end tag that matches nothing is dropped", u"a</p>b", u"ab"},
      {"span does not close through a div", u"<span><div>x</span>y</div>z</span>",
       u"<span><div>xy</div>z</span>"},
      {"row and cell end tags do not close through a table", u"<td>a<table>b</td>c</table>",
       u"<td>a<table>bc</table></td>"},
      {"other end tags do not close through table parts",
       u"<div><table><tr><td>x</div>y</td></tr></table></div>",
       u"<div><table><tr><td>xy</td></tr></table></div>"},
      {"formatting is not closed from inside a cell", u"<b><table><tr><td>x</b>y</td></tr></table></b>",
       u"<b><table><tr><td>xy</td></tr></table></b>"},
      {"a table end tag closes through its parts", u"<table><tr><td>x</table>y",
       u"<table><tr><td>x</td></tr></table>y"},
      {"a cell straight under a table gets a row", u"<table><td>1</td></table>",
       u"<table><tr><td>1</td></tr></table>"},
      {"cells under thead and tbody get rows",
       u"<table><thead><th>h</th></tr></thead><tbody><td>b</td></tbody></table>",
       u"<table><thead><tr><th>h</th></tr></thead><tbody><tr><td>b</td></tr></tbody></table>"},
      {"void elements take no content", u"<br>x<img src=a.png>y<hr/>", u"<br/>x<img src=\"a.png\"/>y<hr/>"},
      {"comments, directives and CDATA stay; declarations go",
       u"<!DOCTYPE html><!--c--><?pi x?><![CDATA[d<e]]>", u"<!--c--><?pi x?><![CDATA[d<e]]>"},
      {"script and style bodies stay raw", u"<script type=a>if (a<b && c) {}</script><style>p>a{}</style>",
       u"<script type=\"a\">if (a<b && c) {}</script><style>p>a{}</style>"},
      {"unclosed elements end at the end of the text", u"<div><p>a<b>b", u"<div><p>a<b>b</b></p></div>"},
      {"whitespace between tags stays", u"<ul>\n <li>a</li>\n</ul>", u"<ul>\n <li>a</li>\n</ul>"},
      {"a line feed right after pre, listing and textarea goes",
       u"<pre>\nx\n</pre><listing>\r\ny</listing><textarea>\rz</textarea>",
       u"<pre>x\n</pre><listing>y</listing><textarea>z</textarea>"},
      {"only the first line feed goes, and writing keeps the second", u"<pre>\n\nx</pre>",
       u"<pre>\n\nx</pre>"},
      {"a pre of one line feed is empty", u"<pre>\n</pre>", u"<pre></pre>"},
      {"a line feed after other start tags or later in pre stays", u"<div>\nx</div><pre><b>b</b>\ny</pre>",
       u"<div>\nx</div><pre><b>b</b>\ny</pre>"},
  };
  for (const TTreeBuilderCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(rtl::UTF8Encode(TreeBuilderTestWrite(c.Html)), rtl::UTF8Encode(c.Written));
  }
}

// Counts AfterParse calls and closes an open "p" at a "p" start, not above Root.
class TTreeBuilderTestNode : public THtmlNode {
  VEXO_CLASS_META(TTreeBuilderTestNode, THtmlNodeClass)

 public:
  void AfterParse() override { ++AfterParseCalls; }
  // Returns the open element that a new start tag has to close, or null when nothing needs
  // closing. It looks from this node upwards and stops before `Root`, so `Root` itself is never
  // returned.
  THtmlNode* CheckTagOrder(const String& Tag, THtmlNode* Root) override {
    if (Tag != u"p") return nullptr;
    for (THtmlNode* node = this; node && node != Root; node = node->Parent())
      if (node->fTag == u"p") return node;
    return nullptr;
  }

  // Shows how a node ended: the test below expects 1 after an end tag or a close from inside, and
  // 0 when the node's own rule ended it.
  int32_t AfterParseCalls = 0;
};

VEXO_IMPLEMENT_CLASS_OF(TTreeBuilderTestNode, THtmlNode, THtmlNodeClass)

TTreeBuilderTestNode* TreeBuilderTestChild(const THtNode* Parent, int32_t Index) {
  // Gives null when the child isn't of the test class, so a caller that checks the pointer also
  // checks that the parser made children of the root's class.
  return dynamic_cast<TTreeBuilderTestNode*>(Parent->GetNode(Index));
}

TEST(TreeBuilderTest, CheckTagOrderHandsTheItemToTheClosedNodesParent) {
  TTreeBuilderTestNode root;
  // The second <p> arrives while the first is the innermost element, so that one is closed by its
  // own rule. The third arrives inside <b>, whose rule names the <p> around it. Both new
  // paragraphs land in the root, and "c" isn't bold: this way of closing doesn't re-open
  // formatting.
  root.Parse(u"<p>a<p><b>b<p>c<br>d</p>");
  EXPECT_EQ(rtl::UTF8Encode(root.GetInnerHTML()), "<p>a</p><p><b>b</b></p><p>c<br/>d</p>");
  ASSERT_EQ(root.GetCount(), 3);
  TTreeBuilderTestNode* closedByItself = TreeBuilderTestChild(&root, 0);
  TTreeBuilderTestNode* closedFromInside = TreeBuilderTestChild(&root, 1);
  TTreeBuilderTestNode* closedByEndTag = TreeBuilderTestChild(&root, 2);
  ASSERT_TRUE(closedByItself && closedFromInside && closedByEndTag);
  EXPECT_EQ(closedByItself->AfterParseCalls, 0);
  EXPECT_EQ(closedFromInside->AfterParseCalls, 1);
  EXPECT_EQ(TreeBuilderTestChild(closedFromInside, 0)->AfterParseCalls, 0);  // its own rule ended it
  EXPECT_EQ(closedByEndTag->AfterParseCalls, 1);
  EXPECT_EQ(TreeBuilderTestChild(closedByEndTag, 1)->AfterParseCalls, 0);  // the void "br"
  EXPECT_EQ(root.AfterParseCalls, 1);
}

// The inner <p> nests instead of closing the outer one, since the node being filled is the limit
// of the search in `CheckTagOrder`. Without that limit, the new content would end the very node it
// is meant for.
TEST(TreeBuilderTest, SetInnerHTMLClosesNothingAboveItsNode) {
  TTreeBuilderTestNode root;
  root.Parse(u"<p>old</p>");
  auto* p = TreeBuilderTestChild(&root, 0);
  p->SetInnerHTML(u"x<p>y");
  EXPECT_EQ(rtl::UTF8Encode(p->GetOuterHTML()), "<p>x<p>y</p></p>");
}

TEST(TreeBuilderTest, DeepNestingIsCappedAndKeepsEveryElement) {
  constexpr int32_t kElements = 100000;
  THtmlNode root;
  root.Parse(TreeBuilderTestRepeat(u"<div>", kElements) + u"x" + TreeBuilderTestRepeat(u"</div>", kElements));
  // Elements nest down to the cap, and whatever comes later is placed in the element at the cap,
  // one level deeper. That accounts for the extra 1, and those late elements stay without
  // children.
  EXPECT_EQ(TreeBuilderTestDepth(root), HtMaxParseDepth + 1);
  EXPECT_EQ(TreeBuilderTestCountTag(root, u"div"), kElements);

  const String written = root.GetOuterHTML();
  // "<div" can't match inside "</div>", so this counts start tags only.
  EXPECT_EQ(TreeBuilderTestOccurrences(written, u"<div"), size_t{kElements});
  EXPECT_NE(root.GetInnerText().find(u'x'), String::npos);
  THtmlNode again;
  again.Parse(written);
  // The written form of a capped tree must not grow deeper or flatter when it is read again.
  EXPECT_EQ(TreeBuilderTestDepth(again), HtMaxParseDepth + 1);
}

// The same cap with formatting elements, where end tags that match nothing could trigger needless
// re-opening. The count of <b> must stay exactly at the number in the input, so no copies may be
// made.
TEST(TreeBuilderTest, DeepFormattingWithStrayEndTagsIsCapped) {
  constexpr int32_t kElements = 100000;
  THtmlNode root;
  root.Parse(TreeBuilderTestRepeat(u"<b>", kElements) + u"x" + TreeBuilderTestRepeat(u"</i>", 1000) +
             TreeBuilderTestRepeat(u"</b>", kElements) + u"y");
  EXPECT_EQ(TreeBuilderTestDepth(root), HtMaxParseDepth + 1);
  EXPECT_EQ(TreeBuilderTestCountTag(root, u"b"), kElements);
  const String text = root.GetInnerText();
  EXPECT_EQ(rtl::UTF8Encode(text), "xy");
  EXPECT_EQ(TreeBuilderTestOccurrences(root.GetOuterHTML(), u"<b>"), size_t{kElements});
  // The "y" after the last end tag lands in the root again.
  EXPECT_EQ(rtl::UTF8Encode(root.LastChild()->Content()), "y");
}

TEST(TreeBuilderTest, ReopeningStopsAtTheCap) {
  // Declared before the parser so that it is destroyed after it: it holds the nodes that the
  // parser's stack points to.
  THtmlNode closed;
  THtmlNode root;
  THtmlParser parser(u"x");
  // Set by hand because the test calls `InternalParse` directly, with a stack filled beforehand,
  // instead of going through `Parse`.
  parser.GlobalRoot = &root;
  // 88 more elements than can be nested, so the last 88 copies find no room.
  constexpr int32_t kStacked = HtMaxParseDepth + 88;
  for (int32_t i = 0; i < kStacked; ++i) {
    THtmlNode* b = closed.AddChild(closed.GetElementClass(u"b", nullptr));
    b->SetTag(u"b");
    b->SetAttr(u"class", u"k");
    parser.IncorrectStack.Add(b);
  }
  root.InternalParse(parser);
  EXPECT_EQ(TreeBuilderTestDepth(root), HtMaxParseDepth + 1);
  EXPECT_EQ(TreeBuilderTestCountTag(root, u"b"), kStacked);
  const THtNode* deepest = &root;
  // Down to the element at the cap, through the first child at each level. It holds the 88 copies
  // left over and the text, which makes 89 children.
  for (int32_t level = 0; level < HtMaxParseDepth; ++level)
    deepest = deepest->GetNode(0);
  // The copies that found no room stay empty beside the text, in the element at the cap.
  EXPECT_EQ(deepest->GetCount(), kStacked - HtMaxParseDepth + 1);
  EXPECT_EQ(rtl::UTF8Encode(deepest->LastChild()->Content()), "x");
  EXPECT_EQ(deepest->GetNode(0)->GetAttribute(u"class"), u"k");
}

TEST(TreeBuilderTest, AnImplicitRowAtTheCapStaysEmpty) {
  THtmlNode root;
  // The divs fill all levels but one, which puts the table exactly at the cap. The row added for
  // the cell can't take content there, so row, cell and both texts end up side by side in the
  // table.
  root.Parse(TreeBuilderTestRepeat(u"<div>", HtMaxParseDepth - 1) + u"<table><td>x</td>y</table>");
  const auto* table = dynamic_cast<const THtmlNode*>(root.FindNode(u"table"));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(rtl::UTF8Encode(table->GetOuterHTML()), "<table><tr></tr><td></td>xy</table>");
}

// The tokenizer skips the blanks that start a text, so a written page that starts with blanks
// (the line break after a document type) loses them once.
String TreeBuilderTestWithoutLeadingBlanks(const String& Text) {
  size_t start = 0;
  // Counts every character up to the space as a blank, control characters included.
  while (start < Text.size() && Text[start] <= u' ')
    ++start;
  return Text.substr(start);
}

// Writing what was parsed and parsing it again changes nothing more.
TEST(TreeBuilderTest, WritingAParsedPageIsAFixpoint) {
  int32_t pages = 0;
  for (const auto& entry : std::filesystem::directory_iterator(vexo::tests::FixturesDir() + "/html")) {
    if (entry.path().extension() != ".html") continue;
    SCOPED_TRACE(entry.path().filename().string());
    ++pages;
    THtmlNode first;
    // The file is read as bytes and decoded as UTF-8 before parsing.
    first.Parse(rtl::UTF8Decode(FileToStrA(rtl::UTF8Decode(entry.path().string()))));
    const String written = TreeBuilderTestWithoutLeadingBlanks(first.GetOuterHTML());
    // Keeps a page that parsed to almost nothing from passing, since an empty text would trivially
    // equal itself.
    EXPECT_GT(written.size(), 100u);
    THtmlNode second;
    second.Parse(written);
    EXPECT_EQ(rtl::UTF8Encode(second.GetOuterHTML()), rtl::UTF8Encode(written));
  }
  // A wrong or nearly empty fixtures directory would otherwise let the loop pass without testing
  // anything.
  EXPECT_GE(pages, 4);
}

}  // namespace
}  // namespace vexo
