/*
 * Builds small node trees by hand, has the writer turn them into HTML and compares the exact text.
 * A helper adds one child with its tag, attributes and content, so no parser takes part, except in
 * the comment test, which parses, writes and parses again. The table test writes the children of a
 * root one after another into a shared string buffer whose charset the writer uses for
 * content-type metas. The later tests cover what a root writes of itself and the start tag on its
 * own.
 */
#include "vexo/core/html/html_writer.h"
#include "vexo/core/base/fast_string.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <utility>

#include "vexo/core/html/html_node.h"
#include "vexo/rtl/unicode.h"

namespace vexo {
namespace {

using THtmlWriterTestAttrs = std::initializer_list<std::pair<const char16_t*, const char16_t*>>;

// Makes a node of the class the parent picks for the tag, then fills it in. An empty tag gives a
// text node. The returned pointer lets a call be nested, to add children to the node just made.
THtmlNode* HtmlWriterTestAdd(THtmlNode& Parent, const String& Tag, THtmlWriterTestAttrs Attrs = {},
                             const String& Content = String()) {
  THtmlNode* node = Parent.AddChild(Parent.GetElementClass(Tag, nullptr));
  node->SetTag(Tag);
  for (const auto& [name, value] : Attrs)
    node->SetAttr(name, value);
  node->fContent = Content;
  return node;
}

struct THtmlWriterCase {
  const char* Name;
  std::function<void(THtmlNode&)> Build;
  const char16_t* Charset;
  const char16_t* Written;
};

TEST(HtmlWriterTest, WritesNodesAsHtml) {
  const THtmlWriterCase cases[] = {
      {"a content-type meta names the writer's charset",
       [](THtmlNode& r) {
         // The writer finds the content-type meta whatever the letter case and writes its own
         // value for `content`, so koi8-r gives way to the buffer's utf-8.
         HtmlWriterTestAdd(r, u"meta",
                           {{u"http-equiv", u"CONTENT-TYPE"}, {u"content", u"text/html; charset=koi8-r"}});
       },
       u"utf-8", u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"/>"},
      {"a content-type meta without a charset",
       [](THtmlNode& r) {
         // The whole tag is replaced, not only its `content`: the `name` attribute is gone from
         // the output, and an empty charset leaves just "text/html;".
         HtmlWriterTestAdd(r, u"meta", {{u"http-equiv", u"content-type"}, {u"name", u"x"}});
       },
       u"", u"<meta http-equiv=\"Content-Type\" content=\"text/html;\"/>"},
      {"another meta keeps its attributes",
       [](THtmlNode& r) {
         HtmlWriterTestAdd(r, u"meta", {{u"charset", u"koi8-r"}});
       },
       u"utf-8", u"<meta charset=\"koi8-r\"/>"},
      {"xbody is written as body",
       [](THtmlNode& r) {
         HtmlWriterTestAdd(*HtmlWriterTestAdd(r, u"xbody", {{u"class", u"a"}}), u"", {}, u"t");
         HtmlWriterTestAdd(r, u"xbody");
       },
       u"", u"<body class=\"a\">t</body><body></body>"},
      {"script attributes are always quoted and escaped, the body is raw",
       [](THtmlNode& r) {
         // Attributes are expected in name order (async, data-x, type), not in the order they were
         // added. `async` also keeps its value here, while `checked` on an input is written bare.
         HtmlWriterTestAdd(r, u"script",
                           {{u"type", u"text/javascript"}, {u"data-x", u"a\"b"}, {u"async", u"async"}},
                           u"if (a<b) x=\"&\";");
         HtmlWriterTestAdd(r, u"style", {}, u"p>a{}");
       },
       u"",
       u"<script async=\"async\" data-x=\"a&quot;b\" type=\"text/javascript\">if (a<b) x=\"&\";</script>"
       u"<style>p>a{}</style>"},
      {"bare attributes stay bare, values are escaped only when needed",
       [](THtmlNode& r) {
         // A value that equals its attribute's name apart from letter case is written alone, in
         // the value's own spelling: disabled="DISABLED" becomes DISABLED.
         HtmlWriterTestAdd(r, u"input",
                           {{u"checked", u"checked"}, {u"disabled", u"DISABLED"}, {u"value", u"a&b"}});
       },
       u"", u"<input checked DISABLED value=\"a&amp;b\"/>"},
      {"text is escaped only where it needs it",
       [](THtmlNode& r) {
         // The no-break space becomes an entity and double quotes stay as they are, since this is
         // text and not an attribute value. Nothing is put between two text nodes; the blank in
         // the result is the first one's own.
         HtmlWriterTestAdd(r, u"", {}, u"a & b < c > d\u00A0e ");
         HtmlWriterTestAdd(r, u"", {}, u"plain \"quoted\" text");
       },
       u"", u"a &amp; b &lt; c &gt; d&nbsp;e plain \"quoted\" text"},
      {"elements with and without attributes or children",
       [](THtmlNode& r) {
         HtmlWriterTestAdd(*HtmlWriterTestAdd(r, u"p", {{u"class", u"a"}}), u"", {}, u"x & y");
         // An empty `br` or `img` closes itself with "/>", but an empty `div` or `span` needs a
         // separate end tag.
         HtmlWriterTestAdd(r, u"br");
         HtmlWriterTestAdd(r, u"div");
         HtmlWriterTestAdd(r, u"img", {{u"src", u"a.png"}});
         HtmlWriterTestAdd(r, u"span", {{u"id", u"s"}});
       },
       u"", u"<p class=\"a\">x &amp; y</p><br/><div></div><img src=\"a.png\"/><span id=\"s\"></span>"},
      {"comments, directives and CDATA sections",
       [](THtmlNode& r) {
         HtmlWriterTestAdd(r, u"!", {}, u" note ");
         HtmlWriterTestAdd(r, u"?", {}, u"xml version=\"1.0\"");
         // With an empty tag, `TagType` alone decides the form. CDATA content is written raw, so
         // "a<b" stays unescaped.
         HtmlWriterTestAdd(r, u"", {}, u"a<b")->TagType = htCData;
         HtmlWriterTestAdd(r, u"", {}, u"c")->TagType = htComment;
         HtmlWriterTestAdd(r, u"", {}, u"d")->TagType = htDirective;
       },
       u"", u"<!-- note --><?xml version=\"1.0\"?><![CDATA[a<b]]><!--c--><?d?>"},
  };
  for (const THtmlWriterCase& c : cases) {
    SCOPED_TRACE(c.Name);
    THtmlNode root;
    c.Build(root);
    TFastString fs(16);
    fs.Charset = c.Charset;
    // Each child is written with its own tags; the root only holds them together and leaves no
    // trace in the output.
    for (int32_t i = 0; i < root.GetCount(); ++i)
      root.Node(i)->FastInnerHTML(fs);
    EXPECT_EQ(rtl::UTF8Encode(fs.AsString()), rtl::UTF8Encode(c.Written));
  }
}

// Every comment text the reader can make reads back from what the writer makes of it, also the
// texts that an unclosed "<!-x" leaves beginning with ">" or "->".
TEST(HtmlWriterTest, CommentsReadBackAsTheSameComment) {
  // Text beginning with ">" or "->" can't follow "<!--" directly, because "<!-->" already reads as
  // an empty comment. Such text is therefore written after "<!- ", and the reader must drop that
  // blank again. For "a-" the end marker starts at the last two dashes of "a--->", so the text
  // keeps its own dash.
  const struct {
    const char16_t* html;
    const char16_t* comment;
    const char16_t* written;
  } cases[] = {
      {u"<!-i>", u">", u"<!- >-->"},    {u"<!-i->x", u"->x", u"<!- ->x-->"},    {u"<!-->", u"", u"<!---->"},
      {u"<!--a-", u"a-", u"<!--a--->"}, {u"<!-- a -->", u" a ", u"<!-- a -->"},
  };
  for (const auto& c : cases) {
    THtmlNode first;
    first.Parse(c.html);
    // Stops the test before `GetNode(0)` is used on a tree without children.
    ASSERT_EQ(first.GetCount(), 1) << rtl::UTF8Encode(c.html);
    EXPECT_EQ(first.GetNode(0)->fContent, c.comment) << rtl::UTF8Encode(c.html);
    const String written = first.GetOuterHTML();
    EXPECT_EQ(rtl::UTF8Encode(written), rtl::UTF8Encode(c.written));
    THtmlNode again;
    again.Parse(written);
    ASSERT_EQ(again.GetCount(), 1) << rtl::UTF8Encode(written);
    EXPECT_EQ(again.GetNode(0)->fContent, c.comment) << rtl::UTF8Encode(written);
  }
}

// A node without a parent leaves out its own tag and attributes even when they are set, so its
// outer and inner HTML are equal. The `div` below it has a parent and shows the difference between
// the two.
TEST(HtmlWriterTest, ARootWritesOnlyItsContent) {
  THtmlNode root;
  root.SetTag(u"body");
  root.SetAttr(u"class", u"page");
  THtmlNode* div = HtmlWriterTestAdd(root, u"div");
  HtmlWriterTestAdd(*div, u"", {}, u"a");
  HtmlWriterTestAdd(root, u"", {}, u"b");
  EXPECT_EQ(rtl::UTF8Encode(root.GetOuterHTML()), "<div>a</div>b");
  EXPECT_EQ(root.GetInnerHTML(), root.GetOuterHTML());
  EXPECT_EQ(rtl::UTF8Encode(div->GetOuterHTML()), "<div>a</div>");
  EXPECT_EQ(rtl::UTF8Encode(div->GetInnerHTML()), "a");
}

// Neither ">" nor "/>" is written, so the caller has to finish the tag. The content-type rewriting
// and the change from xbody to body already happen at this stage, which is why the meta's content
// "x" doesn't appear.
TEST(HtmlWriterTest, TagOpenIsTheStartTagWithoutItsEnd) {
  THtmlNode root;
  THtmlNode* meta = HtmlWriterTestAdd(root, u"meta", {{u"http-equiv", u"Content-Type"}, {u"content", u"x"}});
  THtmlNode* body = HtmlWriterTestAdd(root, u"xbody", {{u"id", u"b"}});
  TFastString fs(16);
  fs.Charset = u"utf-8";
  HtmlWriteTagOpen(*meta, fs);
  HtmlWriteTagOpen(*body, fs);
  EXPECT_EQ(rtl::UTF8Encode(fs.AsString()),
            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"<body id=\"b\"");
}

}  // namespace
}  // namespace vexo
