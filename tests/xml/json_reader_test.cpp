/*
 * Checks how JSON text becomes a tree of THtXMLNode and which message each malformed text raises.
 * The table tests go through JsonReadOutcome, which turns both a tree and an error into one
 * string, so a case is just an input and its expected text. The later tests look at the nodes
 * themselves, at the nesting limit and at what the writers make of the deepest tree. The last one
 * drives THtJSONParser and its tokenizer by hand, where the caller must move the tokenizer between
 * members.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vexo/core/xml/json_parser.h"
#include "vexo/core/xml/json_parser_exception.h"
#include "vexo/core/xml/json_tokenizer.h"
#include "vexo/core/xml/xml_node.h"
#include "vexo/rtl/unicode.h"

namespace vexo {
namespace {

// The node's Code, or the message of the reader's error; any other exception fails the test.
std::string JsonReadOutcome(const String& JSON) {
  try {
    // The temporary node lives until the end of the full expression, so its code is encoded before
    // the tree is freed.
    return rtl::UTF8Encode(THtXMLNode::CreatefromJSON(JSON)->Code());
  } catch (const EHtJSONParserException& E) {
    // The prefix keeps an error message from being taken for the code of a node.
    return "error: " + std::string(E.what());
  }
}

// Puts all openers before all closers, so 2 levels of square brackets give "[[]]".
String JsonNested(int Levels, char16_t Open, char16_t Close) {
  return String(Levels, Open) + String(Levels, Close);
}

// Scalar members of an object become attributes, while arrays and objects become child elements
// named after the member. Array items have no name, so they are called value, object or array by
// their kind. In the first case a and b turn into attributes, and c into an element holding two
// values and an object. Attributes are written in code unit order, which puts _x-1 (0x5F) before
// abc (0x61).
TEST(JsonReader, MapsValuesToNodes) {
  const struct {
    const char16_t* JSON;
    const char16_t* Expected;
  } cases[] = {
      {uR"({"a":1,"b":"x\u0041","c":[true,null,{"d":2}]})",
       uR"(<object a="1" b="xA"><c><value>true</value><value>null</value><object d="2"/></c></object>)"},
      {u"42", u"42"},
      {u"\"a<b\"", u"a&lt;b"},
      {u"{}", u"<object/>"},
      {u"[]", u"<array/>"},
      {u" \t{ \"a\" : 1 }\r\n", uR"(<object a="1"/>)"},
      // Numbers keep their text.
      {u"[1.50,-0,1e5,2E-3,12345678901234567890]",
       u"<array><value>1.50</value><value>-0</value><value>1e5</value><value>2E-3</value>"
       u"<value>12345678901234567890</value></array>"},
      // Bare identifiers as names and values; a later equal name overwrites.
      {u"{abc:def,_x-1:\"y\",abc:true}", uR"(<object _x-1="y" abc="true"/>)"},
      {uR"({"o":{"p":[],"q":{}},"r":[[1],{}]})",
       u"<object><o><p/><q/></o><r><array><value>1</value></array><object/></r></object>"},
      {u"[[],[[]]]", u"<array><array/><array><array/></array></array>"},
      {u"{\"\u00e9\":\"\u20ac\"}", u"<object \u00e9=\"\u20ac\"/>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.JSON));
    EXPECT_EQ(JsonReadOutcome(c.JSON), rtl::UTF8Encode(c.Expected));
  }
}

TEST(JsonReader, RejectsMalformedTextWithItsMessage) {
  const struct {
    const char16_t* JSON;
    const char* Message;
  } cases[] = {
      {u"", "JSON is empty"},
      {u" \r\n\t ", "JSON is empty"},
      {u"{", "Incorrect JSON, token expected."},
      {u"{\"a\":1", "Incorrect JSON, token expected."},
      {u"{\"a\"", "Name expected"},
      {u"{\"a\" 1}", "Name expected"},
      {u"{\"a\":", "Value expected"},
      {u"{\"a\":1,", "Name/Value expected after comma"},
      {u"{\"a\":1,}", "Name/Value expected after comma"},
      {u"{\"a\":1 \"b\":2}", "Incorrect JSON, token expected."},
      {u"[1,]", "Incorrect JSON, token expected."},
      {u"[1,", "Incorrect JSON, token expected."},
      {u"[1 2]", "Incorrect JSON, token expected."},
      {u"[", "Incorrect JSON, token expected."},
      {u"{\"a\":1} x", "JSON is not terminated properly"},
      {u"[] []", "JSON is not terminated properly"},
      // Characters of class "other": single quotes, comments, upper-case bare words.
      {u"['x']", "Incorrect JSON, token expected."},
      {u"[TRUE]", "Incorrect JSON, token expected."},
      {u"{'a':1}", "Incorrect JSON, token expected."},
      {u"{// c\n\"a\":1}", "Incorrect JSON, token expected."},
      {u"{\"a\":'x'}", "Value expected"},
      {u"{\"a\":/x}", "Value expected"},
      {u"{\"a\":,}", "Value expected"},
      {uR"({"a":1,"b":'x\u0041',"c":[true,null,{"d":2}]})", "Value expected"},
      // Scalars in arrays are true, false, null, strings and numbers only; a top-level value is
      // one of those, an array or an object.
      {u"[abc]", "Incorrect JSON, token expected."},
      {u"abc", "Incorrect JSON, token expected."},
      {u"}", "Incorrect JSON, token expected."},
      {u"[\"a\tb\"]", "Unescaped control symbol"},
      {u"[\"abc", "Unterminated string"},
      {u"[\"abc\\\"]", "Unterminated string"},
      {uR"(["\x"])", "Incorrect unicode escape at line 0"},
      {u"[\n1,\n\"\\u12G4\"]", "Incorrect unicode escape at line 2"},
      {uR"(["\u12"])", "Incorrect unicode escape at line 0"},
      {u"[\"\\u12", "Incorrect unicode escape at line 0"},
      {u"[\"\\", "Incorrect unicode escape at line 0"},
      // Malformed numbers are the cursor's error, raised as the reader's own.
      {u"[01]", "Incorrect number"},
      {u"[-]", "Incorrect number"},
      {u"[1.]", "Incorrect number"},
      {u"[.5]", "Incorrect number"},
      {u"{\"a\":1e+}", "Incorrect number"},
  };
  for (const auto& c : cases) {
    // Names the input in a failure, since all cases share the same check.
    SCOPED_TRACE(rtl::UTF8Encode(c.JSON));
    EXPECT_EQ(JsonReadOutcome(c.JSON), std::string("error: ") + c.Message);
  }
}

TEST(JsonReader, UnescapesStringsUnitByUnit) {
  const std::unique_ptr<THtXMLNode> Node =
      THtXMLNode::CreatefromJSON(uR"(["\"\\\/\b\f\n\r\t", "\u00e9\u00E9\uD83D", "plain"])");
  ASSERT_EQ(Node->GetCount(), 3);
  EXPECT_EQ(Node->GetNode(0)->GetValue(), String(u"\"\\/\b\f\n\r\t"));
  // A lone surrogate stays as the unit it names.
  EXPECT_EQ(Node->GetNode(1)->GetValue(), String(u"\u00e9\u00e9") + Char(0xD83D));
  EXPECT_EQ(Node->GetNode(2)->GetValue(), u"plain");
}

// The mark tells an empty array from an empty object where the markup of a named member is the
// same, as with <p/> and <q/> above. It belongs to the node made for the array and is not passed
// on to the items: within c, true and {"d":2} are unmarked, but the inner [] is marked.
TEST(JsonReader, MarksNodesReadFromArrays) {
  const std::unique_ptr<THtXMLNode> Node = THtXMLNode::CreatefromJSON(uR"({"c":[true,{"d":2},[]],"o":{}})");
  EXPECT_FALSE(Node->FromArray());
  THtXMLNode* C = Node->NodebyName(u"c");
  ASSERT_NE(C, nullptr);
  EXPECT_TRUE(C->FromArray());
  EXPECT_FALSE(C->GetNode(0)->FromArray());
  EXPECT_FALSE(C->GetNode(1)->FromArray());
  EXPECT_TRUE(C->GetNode(2)->FromArray());
  EXPECT_FALSE(Node->NodebyName(u"o")->FromArray());
  EXPECT_EQ(C->GetNode(1)->GetAttribute(u"d"), u"2");
  EXPECT_TRUE(THtXMLNode::CreatefromJSON(u"[]")->FromArray());
}

TEST(JsonReader, ReadsUpTo1025NestedLevels) {
  const std::unique_ptr<THtXMLNode> Node = THtXMLNode::CreatefromJSON(JsonNested(1025, u'[', u']'));
  int32_t Depth = 0;
  // Counts the steps from the root to the innermost array, which is one less than the number of
  // arrays: 1025 levels give 1024.
  for (const THtXMLNode* N = Node.get(); N->HasChildNodes(); N = N->GetNode(0))
    ++Depth;
  EXPECT_EQ(Depth, 1024);
  EXPECT_EQ(JsonReadOutcome(JsonNested(1026, u'[', u']')), "error: JSON contains too many nested nodes");
  String Objects;
  for (int i = 0; i < 1025; ++i)
    Objects += u"{\"a\":";
  // The innermost 1 becomes an attribute and adds no level, so 1025 objects still fit. Wrapping
  // them in one more object below makes 1026 and fails.
  EXPECT_NO_THROW(THtXMLNode::CreatefromJSON(Objects + u"1" + String(1025, u'}')));
  EXPECT_EQ(JsonReadOutcome(u"{\"a\":" + Objects + u"1" + String(1026, u'}')),
            "error: JSON contains too many nested nodes");
}

TEST(JsonReader, DeepestArrayWrittenByEveryWriter) {
  const std::unique_ptr<THtXMLNode> Node = THtXMLNode::CreatefromJSON(JsonNested(1025, u'[', u']'));
  String Code;
  // 1024 arrays are written in the long form around one empty array in the short form, which makes
  // the 1025 levels.
  for (int i = 0; i < 1024; ++i)
    Code += u"<array>";
  Code += u"<array/>";
  for (int i = 0; i < 1024; ++i)
    Code += u"</array>";
  // Compared inside EXPECT_TRUE so that a failure does not print strings of more than 15000
  // characters.
  EXPECT_TRUE(Node->Code() == Code);
  EXPECT_TRUE(Node->UTF8Code(false) == rtl::UTF8Encode(Code));
  String Formatted = Node->FormattedCode();
  // The expected code has no blanks or line breaks of its own, so removing them strips the layout
  // and nothing else.
  std::erase_if(Formatted, [](Char c) { return c == u' ' || c == u'\r' || c == u'\n'; });
  EXPECT_TRUE(Formatted == Code);
  std::string UTF8Formatted = Node->UTF8FormattedCode(false);
  std::erase_if(UTF8Formatted, [](char c) { return c == ' ' || c == '\r' || c == '\n'; });
  EXPECT_TRUE(UTF8Formatted == rtl::UTF8Encode(Code));
}

// NextNameValue starts on a name and leaves the tokenizer on the value, so the loop steps to the
// next name itself. Commas and closing brackets may be missing here because only single members
// are read. Strings, bare words and null are all reported as jtIdent, and an opening bracket is
// reported without reading what is inside.
TEST(JsonReader, ParserGivesMemberKinds) {
  THtJSONParser Parser(u"a:1 \"b\" : \"s\" c:x d:null e:{ f:[ g:}");
  const struct {
    const char16_t* Name;
    THtJSONTokenType Kind;
  } members[] = {{u"a", jtNumber}, {u"b", jtIdent},       {u"c", jtIdent},
                 {u"d", jtIdent},  {u"e", jtObjectStart}, {u"f", jtArrayStart}};
  ASSERT_TRUE(Parser.Tokenizer->NextNSToken());
  for (const auto& m : members) {
    EXPECT_EQ(Parser.NextNameValue(), m.Kind);
    EXPECT_EQ(Parser.Name, m.Name);
    Parser.Tokenizer->NextNSToken();
  }
  try {
    Parser.NextNameValue();
    // Reached only if nothing was thrown; without it a missing error would pass unnoticed.
    ADD_FAILURE() << "a member without a value was read";
  } catch (const EHtJSONParserException& E) {
    EXPECT_EQ(E.Message(), u"Value expected");
  }
  // Empty text creates no tokenizer, so the pointer has to be checked before use.
  EXPECT_EQ(THtJSONParser(u"").Tokenizer, nullptr);
}

}  // namespace
}  // namespace vexo
