/*
 * Runs the parser over short pieces of markup and compares the items it gives with expected rows.
 * HtmlItems calls NextItem until it returns false and copies the parser's public fields into one
 * HtmlItemRow per item, because the next call changes them. Further tests drive NextItem by hand
 * to check repeated items, start positions, case sensitivity and error messages. The last group
 * looks at which attribute names end up in the parser's own AttrList and in the shared trie, which
 * has to be read under its lock.
 */
#include "vexo/core/html/html_attributes.h"
#include "vexo/core/html/html_parser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "core/html/html_parser_tables.h"
#include "core/html/html_shared_names.h"
#include "name_room.h"
#include "vexo/core/html/html_parser_exception.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {
namespace {

struct HtmlItemRow {
  THTMLTokenType Kind;
  String Tag;
  String Value;
  bool Closed;
  bool CloseTag;
  String Attrs;  // THtAttributes::AsString, "" without attributes

  // Compares all six fields, so attributes must match as text, in the order AsString writes them.
  friend bool operator==(const HtmlItemRow&, const HtmlItemRow&) = default;
};

void HtmlItemPrintText(const String& s, std::ostream* os) {
  for (Char c : s) {
    if (c >= 0x20 && c < 0x7F) {
      *os << static_cast<char>(c);
    } else {
      // A 16-bit character needs 7 bytes here: the backslash, the u, four hex digits and the
      // terminating zero.
      char escaped[12];
      std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(c));
      *os << escaped;
    }
  }
}

// GoogleTest finds this overload through the namespace of HtmlItemRow and uses it to print rows
// when a comparison fails.
void PrintTo(const HtmlItemRow& Row, std::ostream* os) {
  *os << "{" << Row.Kind << ", \"";
  HtmlItemPrintText(Row.Tag, os);
  *os << "\", \"";
  HtmlItemPrintText(Row.Value, os);
  *os << "\", " << Row.Closed << ", " << Row.CloseTag << ", '";
  HtmlItemPrintText(Row.Attrs, os);
  *os << "'}";
}

std::vector<HtmlItemRow> HtmlItems(THtmlParser& Parser) {
  std::vector<HtmlItemRow> rows;
  while (Parser.NextItem()) {
    // Attributes may be null, for example on text. That gives the same empty string as a list
    // without entries, so a row cannot tell the two apart.
    rows.push_back({Parser.TagType, Parser.Tag, Parser.Value, Parser.TagClosed, Parser.IsCloseTag,
                    Parser.Attributes ? Parser.Attributes->AsString() : String()});
  }
  return rows;
}

std::vector<HtmlItemRow> HtmlItems(const String& s, bool XMLMode = false) {
  THtmlParser parser(s, XMLMode);
  return HtmlItems(parser);
}

struct HtmlItemCase {
  const char* Label;
  String Input;
  std::vector<HtmlItemRow> Expected;
};

// Each case lists every item of its input, so an extra or a missing item fails as well. In HTML
// mode names come out in lower case, and a bare attribute has its own name as its value: <P
// Class=a b> gives tag p with class="a" and b="b", and AsString puts b first although it was
// written last.
TEST(HtmlParserItems, ItemStreamsInHtmlMode) {
  // Script bodies arrive in two ways. After <script type=x> the tokenizer reads the body raw, so
  // the item is htScript and the end tag follows as an item of its own. In <script src=/a.js> the
  // slash after = switches raw reading off; the parser then collects the body itself, the item
  // stays htIdent with the body as its value and is marked closed, and the end tag gives no item.
  const std::vector<HtmlItemCase> cases = {
      {"text, then a tag name at the very end", u"abc<p", {{htString, u"", u"abc", true, false, u""}}},
      {"an empty text", u"", {}},
      {"an unclosed tag at the end gives no item", u"<p a=b", {}},
      {"an unclosed quote takes the rest of the text", u"<p a='x>y</p>", {}},
      {"valued and bare attributes",
       u"<P Class=a b>",
       {{htIdent, u"p", u"", false, false, u"b=\"b\" class=\"a\""}}},
      {"an unquoted value keeps ? and =",
       u"<a href=page?x=1>",
       {{htIdent, u"a", u"", false, false, u"href=\"page?x=1\""}}},
      {"the first value of a repeated name wins",
       u"<input type=text TYPE=\"radio\">",
       {{htIdent, u"input", u"", false, false, u"type=\"text\""}}},
      {"the last bare attribute wins, in the case written",
       u"<p X x>",
       {{htIdent, u"p", u"", false, false, u"x=\"x\""}}},
      {"a single-quoted value holds a double quote",
       u"<p title='say \"hi\"'>",
       {{htIdent, u"p", u"", false, false, u"title=\"say &quot;hi&quot;\""}}},
      {"blanks around =", u"<p a = \"x y\" b>", {{htIdent, u"p", u"", false, false, u"a=\"x y\" b=\"b\""}}},
      {"comments around =", u"<p a<!--c-->=<!--d-->v>", {{htIdent, u"p", u"", false, false, u"a=\"v\""}}},
      {"quotes inside an unquoted value are dropped",
       u"<p a=x\"y>",
       {{htIdent, u"p", u"", false, false, u"a=\"xy\""}}},
      {"an unquoted value runs over / = and <",
       u"<p a=x/y=z<b c>",
       {{htIdent, u"p", u"", false, false, u"a=\"x/y=z&lt;b\" c=\"c\""}}},
      {"a / right after = starts the value", u"<p a=/b>", {{htIdent, u"p", u"", false, false, u"a=\"/b\""}}},
      {"a value missing before > drops the attribute", u"<p a= >", {{htIdent, u"p", u"", false, false, u""}}},
      {"a stray = is skipped", u"<p =x>", {{htIdent, u"p", u"", false, false, u"x=\"x\""}}},
      {"a slash before > closes the element", u"<br/>", {{htIdent, u"br", u"", true, false, u""}}},
      {"blanks around the slash", u"<br / >", {{htIdent, u"br", u"", true, false, u""}}},
      {"a slash glued to an unquoted value belongs to it",
       u"<a href=x/>",
       {{htIdent, u"a", u"", false, false, u"href=\"x/\""}}},
      {"an element end drops its attributes", u"</P class=x>", {{htIdent, u"p", u"", false, true, u""}}},
      {"a < that starts a tag ends the one before",
       u"<p<b>t",
       {{htIdent, u"p", u"", false, false, u""},
        {htIdent, u"b", u"", false, false, u""},
        {htString, u"", u"t", true, false, u""}}},
      {"a < that starts no tag is text",
       u"a < b",
       {{htString, u"", u"a ", true, false, u""}, {htString, u"", u"< b", true, false, u""}}},
      {"</> is skipped", u"</>x", {{htString, u"", u"x", true, false, u""}}},
      {"comment, declaration, directive, CDATA",
       u"<!--c--><!DOCTYPE html><?xml v?><![CDATA[x<y]]>",
       {{htComment, u"", u"c", true, false, u""},
        {htCustom, u"", u"DOCTYPE html", true, false, u""},
        {htDirective, u"", u"xml v", true, false, u""},
        {htCData, u"", u"x<y", true, false, u""}}},
      {"a script element with its body",
       u"<script type=x>if (a<b) f();</SCRIPT>",
       {{htScript, u"script", u"if (a<b) f();", true, false, u"type=\"x\""},
        {htIdent, u"script", u"", false, true, u""}}},
      {"a style element with its body",
       u"<style>p{}</style>",
       {{htStyle, u"style", u"p{}", true, false, u""}, {htIdent, u"style", u"", false, true, u""}}},
      {"a script start the tokenizer did not read raw swallows its body and end",
       u"hi<script src=/a.js>var a=1;</script><p>",
       {{htString, u"", u"hi", true, false, u""},
        {htIdent, u"script", u"var a=1;", true, false, u"src=\"/a.js\""},
        {htIdent, u"p", u"", false, false, u""}}},
      {"a style start read as tokens keeps its text and CDATA",
       u"<style media=/x>p{}<![CDATA[q]]></style>",
       {{htIdent, u"style", u"p{}q", true, false, u"media=\"/x\""}}},
      {"a closed script start reads no body",
       u"<script/>x",
       {{htIdent, u"script", u"", true, false, u""}, {htString, u"", u"x", true, false, u""}}},
  };
  for (const HtmlItemCase& c : cases) {
    SCOPED_TRACE(c.Label);
    EXPECT_EQ(HtmlItems(c.Input), c.Expected);
  }
}

TEST(HtmlParserItems, XmlModeKeepsCaseAndRawBodiesAsTags) {
  THtmlParser parser(u"<Item Name = \"A\" class='c'/><script>x</script>", true);
  // XML mode does not stand in for this flag in the test; it is set separately, before the first
  // NextItem, so that Item and Name keep their capitals.
  parser.CaseSensitive = true;
  EXPECT_EQ(HtmlItems(parser), (std::vector<HtmlItemRow>{
                                   {htIdent, u"Item", u"", true, false, u"Name=\"A\" class=\"c\""},
                                   {htIdent, u"script", u"", false, false, u""},
                                   {htString, u"", u"x", true, false, u""},
                                   {htIdent, u"script", u"", false, true, u""},
                               }));
}

TEST(HtmlParserItems, XmlModeRaisesForAnUnquotedValue) {
  // Lines count from 0, but the position counts from the start of the whole text: 11 would not fit
  // into the second line, which has 7 characters. The second message says that x was found because
  // the token for a slash keeps the name of the token before it.
  const struct {
    String Input;
    String Message;
  } cases[] = {
      {u"<a b=c>", u"Attribute b value expected but c found. Line 0 position 7"},
      {u"<a>\n<b x=/>", u"Attribute x value expected but x found. Line 1 position 11"},
  };
  for (const auto& c : cases) {
    THtmlParser parser(c.Input, true);
    try {
      while (parser.NextItem()) {
      }
      // Reached only when the text ends without an exception.
      ADD_FAILURE() << "no exception";
    } catch (const EHtmlParserException& e) {
      EXPECT_EQ(e.Message(), c.Message);
    }
  }
}

TEST(HtmlParserItems, RepeatCurrentGivesTheSameItemAgain) {
  THtmlParser parser(u"<p id=1>text");
  ASSERT_TRUE(parser.NextItem());
  // For a tag this is the offset of its closing >, the last token read, and not of its <. For the
  // text item below it is the offset of the first character, 8.
  EXPECT_EQ(parser.StartPos, 7);
  // Makes the next NextItem give the current item again. That call clears the flag, so the one
  // after it moves on to the text.
  parser.RepeatCurrent = true;
  ASSERT_TRUE(parser.NextItem());
  EXPECT_FALSE(parser.RepeatCurrent);
  EXPECT_EQ(parser.Tag, u"p");
  ASSERT_TRUE(parser.Attributes);
  EXPECT_EQ(parser.Attributes->GetAttribute(u"id"), u"1");
  ASSERT_TRUE(parser.NextItem());
  EXPECT_EQ(parser.Value, u"text");
  EXPECT_EQ(parser.StartPos, 8);
  EXPECT_FALSE(parser.Attributes);
  EXPECT_FALSE(parser.NextItem());
}

TEST(HtmlParserItems, AttributeListFollowsCaseSensitivity) {
  // Case-sensitive matching keeps ID and id as two attributes. Without it they are one name, the
  // first value wins and id="1" is left. The flag is set before NextItem, and the attribute list
  // then carries the same setting.
  THtmlParser sensitive(u"<p ID=1 id=2>");
  sensitive.CaseSensitive = true;
  ASSERT_TRUE(sensitive.NextItem());
  EXPECT_TRUE(sensitive.Attributes->CaseSensitive);
  EXPECT_EQ(sensitive.Attributes->AsString(), u"ID=\"1\" id=\"2\"");

  THtmlParser insensitive(u"<p ID=1 id=2>");
  ASSERT_TRUE(insensitive.NextItem());
  EXPECT_FALSE(insensitive.Attributes->CaseSensitive);
  EXPECT_EQ(insensitive.Attributes->AsString(), u"id=\"1\"");
}

TEST(HtmlParserNames, AttributeNamesJoinTheTries) {
  TNameRoom room(8);
  const String name = u"data-h12-seen";
  // The first name has 13 characters and is kept in the list. The second has 21 and is not.
  THtmlParser parser(u"<p " + name + u"=1 data-h12-a-name-of-20=2>");
  ASSERT_TRUE(parser.NextItem());
  EXPECT_TRUE(parser.AttrList->ContainsKey(name));
  EXPECT_FALSE(parser.AttrList->ContainsKey(u"data-h12-a-name-of-20"));
  {
    // The enclosing braces release the section before the next parser is built, which already
    // knows the shared names before it reads any tag.
    std::lock_guard lock(*HtGlobalAttrListSection);
    EXPECT_TRUE(HtGlobalAttrList->ContainsKey(name));
  }
  THtmlParser later(u"<p>");
  EXPECT_TRUE(later.AttrList->ContainsKey(name));

  THtmlParser xml(u"<p data-h12-xml=\"1\">", true);
  // Names known beforehand are available in XML mode too; only the names read from the text stay
  // out of the shared trie.
  EXPECT_TRUE(xml.AttrList->ContainsKey(u"class"));
  ASSERT_TRUE(xml.NextItem());
  std::lock_guard lock(*HtGlobalAttrListSection);
  EXPECT_FALSE(HtGlobalAttrList->ContainsKey(u"data-h12-xml"));
}

TEST(HtmlParserNames, NewNamesPerParseAreCapped) {
  String page;
  for (int i = 0; i < HtMaxNewNamesPerList + 10; ++i)
    page += u"<p h12cap" + rtl::IntToStr(i) + u">";
  // XML mode keeps these names out of the shared trie, so the test fills only the parser's own
  // list.
  THtmlParser parser(page, true);
  int items = 0;
  while (parser.NextItem()) {
    ++items;
    // A name refused by the list still gives its tag an attribute.
    ASSERT_TRUE(parser.Attributes);
  }
  EXPECT_EQ(items, HtMaxNewNamesPerList + 10);
  EXPECT_TRUE(parser.AttrList->ContainsKey(u"h12cap0"));
  EXPECT_FALSE(parser.AttrList->ContainsKey(u"h12cap" + rtl::IntToStr(HtMaxNewNamesPerList + 5)));
}

}  // namespace
}  // namespace vexo
