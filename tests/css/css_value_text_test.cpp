/*
 * Checks the writing of CSS text from parsed declarations and from plain URLs. Each test goes
 * through ParseSheet: a declaration is parsed and written, a URL is written and then parsed, and
 * the fixture's declarations are parsed, written and parsed again. What must survive is the
 * tokens, not the spelling of the source.
 */
#include "vexo/style/css/css_value_text.h"

#include <gtest/gtest.h>

#include "css_test_util.h"
#include "vexo/core/base/urls.h"

namespace vexo {
namespace {

using csstest::ParseSheet;

TEST(CSSValueText, WritesTokensThatReadBackAsThemselves) {
  struct Case {
    const char16_t* declaration;
    const char16_t* text;
  };
  // Text is added where two tokens would merge. A blank keeps a and ( from reading as a function;
  // 5 and % need a comment between them, since the tokenizer takes "5 %" as one percentage.
  // Escapes such as \000031 use all six hex digits, so a digit after them cannot join in.
  const Case cases[] = {
      {u"font-family: \"Segoe UI\", Arial", u"font-family:'Segoe UI', Arial;"},
      {u"content: \"a;b\"", u"content:'a;b';"},
      {u"background: red url(a.png)", u"background:red url(a.png);"},
      {u"background: url( 'a b' ) no-repeat", u"background:url('a b') no-repeat;"},
      {u"background: url(\"it's\")", u"background:url(\"it's\");"},
      {u"color: #FFF", u"color: #FFF;"},
      {u"margin: 0 auto !important", u"margin:0 auto!important;"},
      {u"content: \"it's\\\\\\A\"", u"content:'it\\'s\\\\\\00000a';"},
      {u"x: a\\,b \\31 0 -\\31 x", u"x:a\\,b \\000031 0 -\\000031 x;"},
      {u"x: \\E9t\\E9", u"x:\u00E9t\u00E9;"},
      {u"x: a/**/(b)", u"x:a ( b);"},
      {u"x: f(b)", u"x:f( b);"},
      {u"x: 5/**/%", u"x:5/**/ %;"},
      {u"x: 5 % 5px 1e3", u"x:5 % 5px 1e3;"},
      {u"X-Y: 1", u"x-y:1;"},
      {u"x: F\\20", u"x:F\\ ;"},       // an escaped blank at the end stays
      {u"x: \\\r\n a", u"x:\\\r a;"},  // an empty identifier
  };
  for (const Case& c : cases) {
    const auto sections = ParseSheet(String(u"p{") + c.declaration + u"}");
    ASSERT_EQ(sections.size(), 1u);
    ASSERT_EQ(sections[0]->Values.size(), 1u) << rtl::UTF8Encode(c.declaration);
    EXPECT_EQ(CSSValuetoString(sections[0]->Values[0]), c.text) << rtl::UTF8Encode(c.declaration);
  }
}

// A URL of any text stays one URL token whose percent-decoded text is the URL again.
TEST(CSSValueText, QuotedURLNeverEndsEarly) {
  struct Case {
    const char16_t* url;
    const char16_t* text;
  };
  const Case cases[] = {
      {u"a.png", u"url(\"a.png\")"},
      {u"x.png');}*{display:none;}", u"url(\"x.png%27%29;}*{display:none;}\")"},
      {u"a \"b\"(1)\\\t.png", u"url(\"a%20%22b%22%281%29%5c%09.png\")"},
      {u"caf\u00E9 100%.png", u"url(\"caf\u00E9%20100%.png\")"},
  };
  for (const Case& c : cases) {
    const String text = CSSQuotedURL(c.url);
    EXPECT_EQ(rtl::UTF8Encode(text), rtl::UTF8Encode(c.text));
    // The color declaration behind the URL is the probe: if the URL ended early or ran on, the
    // single section or the count of two values would no longer hold.
    const auto sections = ParseSheet(u"p{background:" + text + u";color:red}");
    ASSERT_EQ(sections.size(), 1u) << rtl::UTF8Encode(text);
    ASSERT_EQ(sections[0]->Values.size(), 2u) << rtl::UTF8Encode(text);
    const TCSSTokens& tokens = sections[0]->Values[0].Value;
    ASSERT_FALSE(tokens.empty());
    // Only the first token is looked at, as a quoted url( leaves its ) behind as a token of its
    // own.
    EXPECT_EQ(tokens[0].CType, ctURI);
    EXPECT_EQ(rtl::UTF8Encode(HTTPDecode(tokens[0].Name)), rtl::UTF8Encode(c.url));
  }
}

// StartPos and EndPos are left out because the rewritten text puts tokens at other places.
bool SameToken(const TCSSToken& A, const TCSSToken& B) {
  return A.CType == B.CType && A.Name == B.Name && A.Slot == B.Slot && A.MUnit == B.MUnit;
}

// Every declaration written as text and parsed again gives the same declaration.
TEST(CSSValueText, RoundTripOverTheFixtures) {
  int32_t declarations = 0;
  const auto sections = ParseSheet(csstest::ReadFixture("sample.css"));
  for (const auto& section : sections) {
    for (const TCSSValue& v : section->Values) {
      const String text = CSSValuetoString(v);
      const auto again = ParseSheet(u"p{" + text + u"}");
      ASSERT_EQ(again.size(), 1u) << rtl::UTF8Encode(text);
      ASSERT_EQ(again[0]->Values.size(), 1u) << rtl::UTF8Encode(text);
      const TCSSValue& w = again[0]->Values[0];
      EXPECT_EQ(w.Name, v.Name);
      EXPECT_EQ(w.Important, v.Important) << rtl::UTF8Encode(text);
      EXPECT_EQ(csstest::Describe(w.Value), csstest::Describe(v.Value)) << rtl::UTF8Encode(text);
      ASSERT_EQ(w.Value.size(), v.Value.size());
      for (size_t i = 0; i < v.Value.size(); ++i)
        EXPECT_TRUE(SameToken(w.Value[i], v.Value[i])) << i;
      ++declarations;
    }
  }
  // An unreadable fixture gives empty text, and the loops above would then pass without comparing
  // anything.
  EXPECT_GT(declarations, 30);
}

}  // namespace
}  // namespace vexo
