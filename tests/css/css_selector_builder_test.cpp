#include "vexo/style/css/css_selector_builder.h"

#include <gtest/gtest.h>

#include <climits>
#include <mutex>

#include "core/html/html_parser_tables.h"
#include "core/html/html_shared_names.h"
#include "css_test_util.h"

namespace vexo {
namespace {

using csstest::DescribeSelector;

constexpr auto& Build = csstest::BuildSelector;

TEST(CSSSelectorBuilder, CompoundsAndCombinators) {
  struct Case {
    const char16_t* text;
    const char* expected;
  };
  const Case cases[] = {
      {u"div", "div"},
      {u"DIV.A.b#Id", "div#Id.a.b"},
      {u"*", "*"},
      {u"div * p", "div * p"},
      {u"td > p:first-child", "td >p:FirstChild"},
      {u"a+b ~ c  d", "a +b ~c d"},
      {u"a /* x */ b", "a b"},
      {u"input[type=text][name]", "input[type=text|name]"},
      {u"a[href$='.pdf']", R"(a[href$=".pdf"])"},
      {u"a::before", "a:Before"},
      {u"a:Hover:hover:FOCUS", "a:Hover:Focus"},
      {u"li:nth-child(odd)", "li:NthChild(-1)"},
      {u"li:nth-child(even)", "li:NthChild(-2)"},
      {u"li:nth-child( 3 )", "li:NthChild(0)"},  // the first token inside is the argument: the blank
      {u"li:nth-child(3)", "li:NthChild(3)"},
      {u"li:nth-child(2.5)", "li:NthChild(2)"},
      {u"li:nth-child(2n+1)", "li:NthChild(0)"},
      {u"li:nth-child(1e30)", "li:NthChild(2147483647)"},
      {u".a:not(.b):not(#c)", ".a:not(.b):not(#c)"},
      {u"a:not(:hover)", "a:not(:Hover)"},
      {u"a:not([x])", "a:not([x])"},
      {u"a:not(p)", "a:not() p"},  // a type ends the negation: it stays empty and matches nothing
      {u"a.b .c", "a.b .c"},
      {u". x", " x"},  // a "." without identifier is ignored
      {u"@page", "@page"},
      {u"50%", "50%"},
      {u"a) b", "a b"},
      // an unknown pseudo-class would widen the selector: it is not built
      {u"a:foo", "-"},
      {u"button::-moz-focus-inner", "-"},
      {u"a:not(:foo)", "-"},
      {u"a:none", "-"},
      {u"a:not(:not(b))", "-"},
      {u"a:not()", "-"},
      // :lang() takes one range, an identifier or a string, once per compound
      {u"p:lang()", "-"},
      {u"p:lang(2)", "-"},
      {u"p:lang(en):lang(fr)", "-"},
      // a pseudo-element ends the selector: pseudo-classes may follow it, nothing else
      {u"p:first-line.two", "-"},
      {u"p::before#x", "-"},
      {u"p:first-letter[title]", "-"},
      {u"p:first-line span", "-"},
      {u"p:before + q", "-"},
      {u"p::after:hover", "p:Hover:After"},
      {u"p:first-line ", "p:FirstLine"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DescribeSelector(Build(c.text).get()), c.expected) << rtl::UTF8Encode(c.text);
  }
}

TEST(CSSSelectorBuilder, FirstPseudoAndCountAndPositions) {
  const auto s = Build(u"  a:focus:hover:focus");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->FirstPseudo, pcFocus);
  EXPECT_EQ(s->PseudoCount, 2);
  EXPECT_EQ(s->StartPos, 3);
  EXPECT_EQ(s->EndPos, 21);
  EXPECT_TRUE(Build(u"*")->Universal);
  EXPECT_FALSE(Build(u"a")->Universal);
  EXPECT_EQ(Build(u"a.X")->Classes[0].hash, Build(u"b.x")->Classes[0].hash);
}

TEST(CSSSelectorBuilder, TypeNamesAreInternedWithinTheCaps) {
  const String fresh = u"xcssinternedtag";
  ASSERT_EQ(Build(fresh)->Tag, fresh);
  {
    std::lock_guard lock(*HtGlobalTagListSection);
    EXPECT_TRUE(HtGlobalTagList->ContainsKey(fresh));
  }
  // A name longer than the cap stays a plain string.
  const String longName(40, u'q');
  EXPECT_EQ(Build(longName)->Tag, longName);
  // A full global table takes nothing more; the selector still gets its name.
  const int32_t count = HtGlobalTagList->Count();
  const int32_t limit = HtGlobalNameLimit();
  SetHtGlobalNameLimit(count);
  const String overflow = u"xcssoverflowtag";
  EXPECT_EQ(Build(overflow)->Tag, overflow);
  SetHtGlobalNameLimit(limit);
  std::lock_guard lock(*HtGlobalTagListSection);
  EXPECT_FALSE(HtGlobalTagList->ContainsKey(longName));
  EXPECT_FALSE(HtGlobalTagList->ContainsKey(overflow));
}

}  // namespace
}  // namespace vexo
