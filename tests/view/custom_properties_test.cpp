// Custom properties and var(): how they cascade, inherit and resolve, and what a reference that
// fails leaves. Expected values are what browsers compute.
#include <gtest/gtest.h>

#include "style_pass_fixture.h"

namespace vexo::tests {
namespace {

// Opaque ARGB values; CSS "green" is 008000, not the full 00FF00.
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF008000;
constexpr uint32_t kBlue = 0xFF0000FF;

class CustomPropertiesTest : public StyledDocumentTest {
 protected:
  // Parses into the fixture's own document, which the tests then change and restyle.
  void Load(const char16_t* Css, const char16_t* Body) {
    Doc.Parse(String(u"<style>") + Css + u"</style>" + Body);
  }
};

TEST_F(CustomPropertiesTest, ReferencesResolveThroughTheCascade) {
  // The paragraph with id t is the one measured; the div around it supplies what it inherits. The
  // div's id is p, which has nothing to do with the p selectors in the rules.
  constexpr const char16_t* kBody = u"<div id=p><p id=t>x</p></div>";
  struct Case {
    const char* Name;
    const char16_t* Css;
    const char16_t* Body;
    uint32_t Color;    // inherited: an invalid reference leaves the parent's
    float MarginLeft;  // not inherited: an invalid reference leaves 0
  };
  // A declaration with var() wins or loses the cascade before its reference is resolved, so when
  // it fails the earlier values are already gone. In the cycle case the colour becomes the div's
  // green, not red, and the margin 0, not 9px. In the nested fallback, --x and --y are undeclared,
  // so the colour reaches --b and is blue, and the margin ends at 4px. In the keywords case, unset
  // lets --c inherit green, while initial leaves --m without a value, so the fallback 1px applies.
  const Case cases[] = {
      {"declared on the root", u":root{--c:green;--m:7px} p{color:var(--c);margin-left:var(--m)}", kBody,
       kGreen, 7},
      {"fallback", u"p{color:var(--none, blue);margin-left:var(--none,3px)}", kBody, kBlue, 3},
      {"nested fallback",
       u":root{--b:blue} p{color:var(--x, var(--y, var(--b)));margin-left:var(--x,var(--y,4px))}", kBody,
       kBlue, 4},
      {"values referring to others",
       u"div{--a:var(--b) ;--b:green;--m:var(--n);--n:6px} p{color:var(--a);margin-left:var(--m)}", kBody,
       kGreen, 6},
      {"a cycle is invalid whatever its fallbacks",
       u":root{--a:var(--b, red);--b:var(--a, red)} div{color:green} "
       u"p{color:red;color:var(--a);margin-left:9px;"
       u"margin-left:var(--b)}",
       kBody, kGreen, 0},
      {"an unknown name without fallback unsets, not drops",
       u"div{color:green} p{color:red;margin-left:8px} p{color:var(--nope);margin-left:var(--nope)}", kBody,
       kGreen, 0},
      {"a value the property rejects unsets",
       u":root{--c:12px;--m:green} div{color:green} p{color:red;color:var(--c);"
       u"margin-left:2px;margin-left:var(--m)}",
       kBody, kGreen, 0},
      {"a later declaration still wins",
       u"p{color:var(--nope);color:blue;margin-left:var(--nope);margin-left:5px}", kBody, kBlue, 5},
      {"!important",
       u"html{--c:green!important} html{--c:red} #t{color:red;margin-left:1px} p{color:var(--c)!important}",
       kBody, kGreen, 1},
      {"inline style", u":root{--c:red;--m:6px}",
       u"<div><p id=t style='--c:green;color:var(--c);margin-left:var(--m)'>x</p></div>", kGreen, 6},
      {"shorthands and functions",
       u":root{--v:1px 2px 3px 11px;--rgb:0,128,0} p{margin:var(--v);color:rgba(var(--rgb), 1)}", kBody,
       kGreen, 11},
      {"inherited and overridden",
       u":root{--c:red;--m:2px} div{--c:green} p{color:var(--c);margin-left:var(--m)}", kBody, kGreen, 2},
      {"media query",
       u":root{--c:red} @media screen{:root{--c:green}} @media print{:root{--c:blue}} p{color:var(--c)}",
       kBody, kGreen, 0},
      {"keywords", u"div{--c:green;--m:5px} p{--c:unset;--m:initial;color:var(--c);margin-left:var(--m,1px)}",
       kBody, kGreen, 1},
      {"names compare as written", u":root{--C:red;--c:green} p{color:var(--c)}", kBody, kGreen, 0},
      {"a value stays a token of its own (\"#0f\" \"0\", not \"#0f0\")",
       u":root{--h:#0f} div{color:green} p{color:var(--h)0}", kBody, kGreen, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new document for each case keeps the rules of one case from reaching the next.
    THtDocument doc;
    doc.Parse(String(u"<style>") + c.Css + u"</style>" + c.Body);
    const TElementStyle& t = *doc.GetElementbyId(u"t")->GetStyle();
    EXPECT_EQ(t.fTextColor, c.Color);
    // Index 3 is the left side, following the order of the shorthand: margin 1px 2px 3px 11px
    // gives 11 here.
    EXPECT_FLOAT_EQ(t.Margin[3].GetPixels(), c.MarginLeft);
  }
}

TEST_F(CustomPropertiesTest, AClassChangeRestylesTheDescendantsThatReferToIt) {
  Load(u".on{--c:green} p{color:var(--c, red)}", u"<div id=d><section><p id=t>x</p></section></div>");
  // Nothing declares --c yet, since no element has the class, so the fallback red applies.
  EXPECT_EQ(S(u"t").fTextColor, kRed);
  E(u"d").SetAttribute(u"class", u"on");
  // The class sits two levels above the paragraph and no selector links them, so the restyle must
  // reach it through the inherited --c alone.
  Restyle();
  EXPECT_EQ(S(u"t").fTextColor, kGreen);
  // An empty class no longer matches .on, so --c disappears and the fallback returns.
  E(u"d").SetAttribute(u"class", u"");
  Restyle();
  EXPECT_EQ(S(u"t").fTextColor, kRed);
}

TEST_F(CustomPropertiesTest, StylesWithoutCustomPropertiesHoldNone) {
  THtDocument plain;
  plain.Parse(u"<style>p{color:blue}</style><div><p id=t>x</p></div>");
  EXPECT_FALSE(plain.GetElementbyId(u"t")->GetStyle()->CustomProperties);
  Load(u":root{--c:blue} p{color:var(--c)}", u"<div id=p><p id=t>x</p></div>");
  // Neither the div nor the paragraph declares a custom property, so both hold the set that came
  // down from the root.
  EXPECT_EQ(S(u"t").CustomProperties, S(u"p").CustomProperties) << "shared with the parent";
  EXPECT_EQ(S(u"t").fTextColor, kBlue);
}

}  // namespace
}  // namespace vexo::tests
