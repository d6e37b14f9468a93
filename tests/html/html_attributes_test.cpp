/*
 * Checks a list of HTML attributes that stays sorted by name, its access by name and by index, and
 * its three ways of writing itself as text. Small helpers dump the stored list or run one of the
 * fast writers, so a whole result compares with one literal. Names are lowered unless
 * CaseSensitive is set, which is done here before the first attribute goes in.
 */
#include "vexo/core/base/fast_string.h"
#include "vexo/core/html/html_attributes.h"

#include <gtest/gtest.h>

#include <string>

#include "vexo/rtl/exceptions.h"

namespace vexo {
namespace {

// Shows the stored order and any duplicates, which a look-up by name would hide.
String HtAttrNames(const THtAttributes& a) {
  String names;
  for (const THtAttribute& attribute : a.List())
    names += attribute.Name + u"=" + attribute.Value + u";";
  return names;
}

String HtAttrFast(const THtAttributes& a) {
  TFastString fs(16);
  a.FastAsString(fs);
  return fs.AsString();
}

std::string HtAttrFastUtf8(const THtAttributes& a) {
  TFastRawString fs(16);
  a.FastAsUTF8String(fs);
  std::string s;
  fs.ToUTF8String(s);
  return s;
}

TEST(HtAttributesList, KeepsOrdinalOrderAndFindsInsertionPoints) {
  THtAttributes a;
  int32_t index = -1;
  EXPECT_FALSE(a.Find(u"x", index));
  EXPECT_EQ(index, 0);
  a.SetAttribute(u"Zeta", u"1");
  a.SetAttribute(u"alpha", u"2");
  a.SetAttribute(u"\u00E9t\u00E9", u"3");
  a.SetAttribute(u"_x", u"4");
  // Sorted by code unit after lowering: '_' is 0x5F, 'a' 0x61, 'z' 0x7A. Unlowered, "Zeta" would
  // come first, as 'Z' is 0x5A.
  EXPECT_EQ(HtAttrNames(a), u"_x=4;alpha=2;zeta=1;\u00E9t\u00E9=3;");
  EXPECT_TRUE(a.Find(u"ZETA", index));
  EXPECT_EQ(index, 2);
  // "beta" belongs between alpha at 1 and zeta at 2, so the failed search reports 2.
  EXPECT_FALSE(a.Find(u"beta", index));
  EXPECT_EQ(index, 2);
  EXPECT_FALSE(a.Find(u"", index));
  EXPECT_EQ(index, 0);
  EXPECT_EQ(a.Indexof(u"alpha"), 1);
  EXPECT_EQ(a.Indexof(u"beta"), -1);
}

TEST(HtAttributesList, AddMakesDuplicatesThatLookUpsSeeNewestFirst) {
  THtAttributes a;
  a.Add(u"x", u"1");
  // Goes in ahead of its older equal, so SetAttribute and ClearAttr below touch only the newer
  // one.
  a.Add(u"X", u"2");
  EXPECT_EQ(a.Count(), 2);
  EXPECT_EQ(a.GetAttribute(u"x"), u"2");
  a.SetAttribute(u"x", u"3");
  EXPECT_EQ(HtAttrNames(a), u"x=3;x=1;");
  a.ClearAttr(u"x");
  EXPECT_EQ(HtAttrNames(a), u"x=1;");
  a.ClearAttr(u"absent");
  EXPECT_EQ(a.GetAttribute(u"absent"), u"");
  a.Clear();
  EXPECT_EQ(a.Count(), 0);
}

TEST(HtAttributesList, CaseSensitiveListKeepsNamesApart) {
  THtAttributes a;
  a.CaseSensitive = true;
  a.SetAttribute(u"ID", u"1");
  a.SetAttribute(u"id", u"2");
  EXPECT_EQ(HtAttrNames(a), u"ID=1;id=2;");
  EXPECT_EQ(a.GetAttribute(u"Id"), u"");
}

TEST(HtAttributesList, IndexAccessOutsideTheListRaises) {
  THtAttributes a;
  a.SetAttribute(u"a", u"1");
  EXPECT_EQ(a.GetName(0), u"a");
  a.SetValue(0, u"2");
  EXPECT_EQ(a.GetItem(0).Value, u"2");
  // A bad index raises, whereas an absent name merely reads as empty.
  EXPECT_THROW(a.GetName(1), rtl::ERangeError);
  EXPECT_THROW(a.GetValue(-1), rtl::ERangeError);
  EXPECT_THROW(a.SetValue(1, u"x"), rtl::ERangeError);
  EXPECT_THROW(a.GetItem(1), rtl::ERangeError);
}

TEST(HtAttributesText, WritersQuoteEncodeAndWriteBareForms) {
  THtAttributes a;
  a.SetAttribute(u"disabled", u"Disabled");
  a.SetAttribute(u"title", u"a \"b\" & <c>\u00A0\u00E9");
  a.SetAttribute(u"id", u"x");
  a.SetAttribute(u"checked", u"checked");
  EXPECT_EQ(a.AsString(),
            u"checked=\"checked\" disabled=\"Disabled\" id=\"x\" "
            u"title=\"a &quot;b&quot; &amp; &lt;c&gt;&nbsp;\u00E9\"");
  // A value that equals its name, ignoring case, is written bare and as the value has it, so
  // "Disabled" keeps its capital. Unlike AsString, this writer puts a space before the first
  // attribute too.
  EXPECT_EQ(HtAttrFast(a),
            u" checked Disabled id=\"x\" title=\"a &quot;b&quot; &amp; &lt;c&gt;&nbsp;\u00E9\"");
  EXPECT_EQ(HtAttrFastUtf8(a),
            " checked=\"checked\" disabled=\"Disabled\" id=\"x\" "
            "title=\"a &quot;b&quot; &amp; &lt;c&gt;&nbsp;\xC3\xA9\"");

  THtAttributes sensitive;
  sensitive.CaseSensitive = true;
  sensitive.SetAttribute(u"selected", u"selected");
  EXPECT_EQ(HtAttrFast(sensitive), u" selected=\"selected\"");
  EXPECT_EQ(THtAttributes().AsString(), u"");
}

}  // namespace
}  // namespace vexo
