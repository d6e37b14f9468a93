/*
 * Exercises parsed rules: finding, printing and deleting declarations, deciding whether media
 * conditions hold, and folding repeated universal rules into one. The merge tests put the first
 * rule's selector into a bucket by hand and then offer the second rule's through DistinctAdd. True
 * means that the first rule has taken over the declarations; false means that both rules are as
 * before and the caller still has to add the selector.
 */
#include <gtest/gtest.h>

#include "css_test_util.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/css/css_section.h"

namespace vexo {
namespace {

using csstest::ParseSheet;

TEST(CSSSection, DeclarationOperations) {
  auto sections = ParseSheet(u"p { Color: red; margin: 0 !important; color: blue }");
  ASSERT_EQ(sections.size(), 1u);
  TCSSSection& s = *sections[0];

  const TCSSValue* color = s.ValuebyName(u"COLOR");
  ASSERT_NE(color, nullptr);
  EXPECT_EQ(color, &s.Values[0]) << "the first declaration of the property";
  EXPECT_EQ(s.ValuebyName(u"padding"), nullptr);

  // Names come out in lower case, declarations are joined by two blanks, and "!important" follows
  // its value directly.
  EXPECT_EQ(rtl::UTF8Encode(s.AsInlineString()), "color:red;  margin:0!important;  color:blue;");
  // Deletion goes by position and later declarations move up, so an index taken before it is stale
  // afterwards.
  s.DeleteValue(0);
  EXPECT_EQ(rtl::UTF8Encode(s.AsInlineString()), "margin:0!important;  color:blue;");
  EXPECT_EQ(TCSSSection(true).AsInlineString(), u"");
}

TEST(CSSSection, CheckMedia) {
  struct Case {
    const char16_t* css;
    TCSSMedia media;
    int32_t width, deviceWidth;
    bool applies;
  };
  // Limits are inclusive: min-width 600px fails at 599 and holds at 600, max-width 600px holds at
  // 600 and fails at 601.
  const Case cases[] = {
      {u"a{x:1}", cmPrint, 0, 0, true},
      {u"@media print{a{x:1}}", cmScreen, 800, 0, false},
      {u"@media print{a{x:1}}", cmPrint, 800, 0, true},
      {u"@media screen, print{a{x:1}}", cmScreen, 800, 0, true},
      {u"@media (min-width: 600px){a{x:1}}", cmScreen, 599, 0, false},
      {u"@media (min-width: 600px){a{x:1}}", cmScreen, 600, 0, true},
      {u"@media (max-width: 600px){a{x:1}}", cmScreen, 601, 0, false},
      {u"@media (max-width: 600px){a{x:1}}", cmScreen, 600, 0, true},
      // A device width of 0 stands for the viewport width.
      {u"@media (min-device-width: 700px){a{x:1}}", cmScreen, 800, 0, true},
      {u"@media (min-device-width: 700px){a{x:1}}", cmScreen, 800, 600, false},
      {u"@media (max-device-width: 700px){a{x:1}}", cmScreen, 800, 0, false},
      {u"@media (max-device-width: 700px){a{x:1}}", cmScreen, 800, 700, true},
  };
  for (const Case& c : cases) {
    auto sections = ParseSheet(c.css);
    ASSERT_EQ(sections.size(), 1u) << rtl::UTF8Encode(c.css);
    EXPECT_EQ(sections[0]->CheckMedia(c.media, c.width, c.deviceWidth), c.applies)
        << rtl::UTF8Encode(c.css) << " at " << c.width << "/" << c.deviceWidth;
  }
}

// Rules as one sheet's Parse leaves them: each marked with the sheet and filed by its first selector.
struct DistinctFixture {
  explicit DistinctFixture(const char16_t* Css, const TCSSStyleSheet* Owner) : Sections(ParseSheet(Css)) {
    for (auto& s : Sections) {
      // Both marks are set here because the merge depends on them: rules of different sheets or
      // weights stay apart. Equal weights let a test change one selector to make a difference.
      s->Sheet = Owner;
      for (int32_t i = 0; i < s->Selectors->Count(); ++i)
        s->Selectors->GetSelector(i)->Weight = 0;
    }
  }
  bool Add(size_t Rule) { return Bucket.DistinctAdd(Sections[Rule]->Selectors->GetSelector(0), Owner()); }
  // Taken from the first rule, not from the constructor's argument, so changing the second rule's
  // Sheet makes that rule alone foreign.
  const TCSSStyleSheet* Owner() const { return Sections[0]->Sheet; }
  std::string Text(size_t Rule) const { return rtl::UTF8Encode(Sections[Rule]->AsInlineString()); }

  // Declared before Bucket and therefore destroyed after it: the bucket is given pointers to
  // selectors that these rules hold.
  std::vector<std::unique_ptr<TCSSSection>> Sections;
  TCSSSelectors Bucket{false};
};

const TCSSStyleSheet* FakeSheet(int& Marker) {
  // The address serves as an identity to compare. No sheet object lies behind it, so it must not
  // be dereferenced, and the marker has to outlive the fixture.
  return reinterpret_cast<const TCSSStyleSheet*>(&Marker);
}

TEST(CSSSelectorsDistinctAdd, MergesRepeatedUniversalRulesOfOneSheet) {
  int sheet = 0;
  DistinctFixture f(u"*{margin:0} *{margin:1px; padding:0}", FakeSheet(sheet));
  EXPECT_FALSE(f.Add(0)) << "an empty bucket takes the selector";
  f.Bucket.AddSelector(f.Sections[0]->Selectors->GetSelector(0));
  EXPECT_TRUE(f.Add(1));
  // The later margin replaces the earlier one in its place, padding is appended, and the second
  // rule is left without declarations.
  EXPECT_EQ(f.Text(0), "margin:1px;  padding:0;");
  EXPECT_EQ(f.Text(1), "");
  EXPECT_EQ(f.Bucket.Count(), 1);
}

TEST(CSSSelectorsDistinctAdd, KeepsImportanceApart) {
  int sheet = 0;
  DistinctFixture f(u"*{margin:0 !important} *{margin:1px}", FakeSheet(sheet));
  f.Bucket.AddSelector(f.Sections[0]->Selectors->GetSelector(0));
  EXPECT_TRUE(f.Add(1));
  // A normal declaration must not replace an important one of the same name, or the important
  // value would be lost; both stay, in source order.
  EXPECT_EQ(f.Text(0), "margin:0!important;  margin:1px;");
}

TEST(CSSSelectorsDistinctAdd, LeavesOtherRulesToTheCaller) {
  int sheet = 0, other = 0;
  struct Case {
    const char16_t* css;
    const char* why;
  };
  const Case cases[] = {
      {u"*{margin:0} *, p{margin:1px}", "the new rule has other selectors"},
      {u"*, p{margin:0} *{margin:1px}", "the first rule has other selectors"},
      {u"*{margin:0} @media print{*{margin:1px}}", "media differ"},
      {u"*{margin:0} @media (min-width:10px){*{margin:1px}}", "width limits differ"},
      {u"*{margin:0} *.a{margin:1px}", "not the universal selector alone"},
      {u"*{margin:0} p *{margin:1px}", "a compound to the left"},
  };
  for (const Case& c : cases) {
    DistinctFixture f(c.css, FakeSheet(sheet));
    f.Bucket.AddSelector(f.Sections[0]->Selectors->GetSelector(0));
    EXPECT_FALSE(f.Add(1)) << c.why;
    EXPECT_EQ(f.Text(0), "margin:0;") << c.why;
    EXPECT_EQ(f.Text(1), "margin:1px;") << c.why;
  }

  DistinctFixture weights(u"*{margin:0} *{margin:1px}", FakeSheet(sheet));
  weights.Sections[1]->Selectors->GetSelector(0)->Weight = 0xFF000000u;
  weights.Bucket.AddSelector(weights.Sections[0]->Selectors->GetSelector(0));
  EXPECT_FALSE(weights.Add(1)) << "weights differ";

  DistinctFixture foreign(u"*{margin:0} *{margin:1px}", FakeSheet(sheet));
  // The bucket's rule and the sheet passed to DistinctAdd still agree; the offered rule is the one
  // that differs.
  foreign.Sections[1]->Sheet = FakeSheet(other);
  foreign.Bucket.AddSelector(foreign.Sections[0]->Selectors->GetSelector(0));
  EXPECT_FALSE(foreign.Add(1)) << "a rule of another sheet is never changed";
  EXPECT_EQ(foreign.Text(1), "margin:1px;");
}

}  // namespace
}  // namespace vexo
