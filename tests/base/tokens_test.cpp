/*
 * Tests cutting a string into tokens and splitting a mail address from its display name. Q_StrTok
 * shortens the string it is given, so repeated calls walk through a list, whereas SplitEmailAdress
 * returns the unread rest.
 */
#include "vexo/core/base/tokens.h"

#include <gtest/gtest.h>

namespace vexo {
namespace {

TEST(Q_StrTok, BothFlagModes) {
  struct Case {
    String s, delimiters;
    bool flag;
    String token, rest;
  };
  // With the flag set, leading delimiters are skipped and the one after the token is consumed:
  // ",,a,b" gives "a" and leaves "b". Without it, they stay in the token and the next delimiter
  // stays in the rest.
  const Case cases[] = {
      {u",,a,b", u",", true, u"a", u"b"}, {u",,a,b", u",", false, u",,a", u",b"},
      {u"a", u",", true, u"a", u""},      {u"a", u",", false, u"a", u""},
      {u",,,", u",", true, u"", u""},     {u",,,", u",", false, u",,,", u""},
      {u"", u",", false, u"", u""},       {u"a,b", u"", true, u"", u"a,b"},
      {u" a;b", u" ;", true, u"a", u"b"},
  };
  for (const auto& c : cases) {
    String s = c.s;
    EXPECT_EQ(Q_StrTok(s, c.delimiters, c.flag), c.token) << ::testing::PrintToString(c.s) << c.flag;
    EXPECT_EQ(s, c.rest) << ::testing::PrintToString(c.s) << c.flag;
  }

  String list = u"x, y,,z ";
  String tokens;
  // An empty token ends the loop, which works because the set flag skips the empty field between
  // "y" and "z".
  for (String t; !(t = Q_StrTok(list, u", ", true)).empty();)
    tokens += t + u'|';
  EXPECT_EQ(tokens, u"x|y|z|");
}

TEST(SplitEmailAdress, NameAddressAndRest) {
  struct Case {
    String s, name, address, rest;
  };
  const Case cases[] = {
      {u"John Smith <john@x.org>, b@c", u"John Smith", u"john@x.org", u", b@c"},
      {u"\"Smith, John\" <j@x.org>", u"Smith, John", u"j@x.org", u""},
      {u"  'Ann' <a@b>", u"Ann", u"a@b", u""},
      {u"a@b.c, d@e", u"", u"a@b.c", u" d@e"},
      {u"Ann Lee a@b", u"Ann Lee", u"a@b", u""},
      {u"Ann <a@b", u"Ann", u"a@b", u""},
      {u"\"Unclosed", u"Unclosed", u"", u""},
      {u"", u"", u"", u""},
  };
  for (const auto& c : cases) {
    // Preset values show that both outputs are overwritten, even when nothing is found.
    String name = u"old", address = u"old";
    EXPECT_EQ(SplitEmailAdress(c.s, name, address), c.rest) << ::testing::PrintToString(c.s);
    EXPECT_EQ(name, c.name) << ::testing::PrintToString(c.s);
    EXPECT_EQ(address, c.address) << ::testing::PrintToString(c.s);
  }
}

}  // namespace
}  // namespace vexo
