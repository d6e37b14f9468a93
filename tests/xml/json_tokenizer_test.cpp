/*
 * Checks how JSON text is cut into tokens, from the class of a single character up to runs of
 * blanks and line comments. The caller advances with NextToken, or with NextNSToken to pass over
 * blanks, and reads the result from the one Token member. That member is reused, so a token that
 * sets no text still shows the name of an earlier one.
 */
#include "vexo/core/xml/json_tokenizer.h"

#include <gtest/gtest.h>

#include <vector>

#include "vexo/rtl/unicode.h"

namespace vexo {
namespace {

// Upper-case letters are jcOther, unlike lower-case ones, which is why NULL comes out as an
// unknown token in the next test. 0x100 tries a unit that does not fit in a byte.
TEST(JsonTokenizer, CharacterClasses) {
  const struct {
    Char C;
    THtJSONCharClass Class;
  } cases[] = {{u'\t', jcSpace},      {u'\n', jcSpace},    {u'\r', jcSpace},     {u' ', jcSpace},
               {u'"', jcString},      {u',', jcComma},     {u'-', jcNumber},     {u'.', jcNumber},
               {u'7', jcNumber},      {u':', jcColon},     {u'[', jcArrayStart}, {u']', jcArrayEnd},
               {u'{', jcObjectStart}, {u'}', jcObjectEnd}, {u'_', jcIdent},      {u'q', jcIdent},
               {u'A', jcOther},       {u'Z', jcOther},     {u'\'', jcOther},     {u'/', jcOther},
               {u'\v', jcOther},      {u'+', jcOther},     {0xE9, jcOther},      {0x100, jcOther}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.C));
    EXPECT_EQ(HtJSONCharClass(c.C), c.Class);
  }
}

TEST(JsonTokenizer, CutsTokensWithTheirTextAndPositions) {
  struct TJsonTokenTestCase {
    THtJSONTokenType Type;
    String Name;
    int32_t StartPos;
    int32_t EndPos;
  };
  // Positions are half-open and count from 0. The two leading blanks give no token, so the brace
  // is at 2 to 3. The string "k" spans 3 to 6 with its quotes, while its name leaves them out. A
  // single blank keeps the old name, but the run of two tabs becomes the name.
  THtJSONTokenizer Tokenizer(u"  {\"k\" :\t\t-1.5e2,x_9-Z:[true],NULL:'s'}\u00e9\u4e2d?");
  const std::vector<TJsonTokenTestCase> Expected = {
      {jtObjectStart, u"", 2, 3},
      {jtString, u"k", 3, 6},
      {jtSpace, u"k", 6, 7},
      {jtColon, u"k", 7, 8},
      {jtSpace, u"\t\t", 8, 10},
      {jtNumber, u"-1.5e2", 10, 16},
      {jtComma, u"-1.5e2", 16, 17},
      {jtIdent, u"x_9-Z", 17, 22},
      {jtColon, u"x_9-Z", 22, 23},
      {jtArrayStart, u"", 23, 24},
      {jtValue, u"true", 24, 28},
      {jtArrayEnd, u"true", 28, 29},
      {jtComma, u"true", 29, 30},
      {jtUnknown, u"NULL", 30, 34},
      {jtColon, u"NULL", 34, 35},
      {jtUnknown, u"'s", 35, 37},
      {jtUnknown, u"'", 37, 38},
      {jtObjectEnd, u"'", 38, 39},
      {jtUnknown, u"\u00e9\u4e2d", 39, 41},
      {jtUnknown, u"?", 41, 42},
  };
  for (const TJsonTokenTestCase& e : Expected) {
    ASSERT_TRUE(Tokenizer.NextToken());
    const THtJSONToken& t = Tokenizer.Token;
    EXPECT_EQ(t.CType, e.Type) << e.StartPos;
    EXPECT_EQ(t.StartPos, e.StartPos);
    EXPECT_EQ(t.EndPos, e.EndPos);
    // Tokens without text leave the name of an earlier one.
    if (!e.Name.empty()) {
      EXPECT_EQ(rtl::UTF8Encode(t.Name), rtl::UTF8Encode(e.Name)) << e.StartPos;
    }
    if (t.CType == jtNumber) {
      // -150 has an exact floating-point value, so plain equality holds.
      EXPECT_EQ(t.AsFloat, -150.0L);
    }
  }
  EXPECT_FALSE(Tokenizer.Empty);
  EXPECT_FALSE(Tokenizer.NextToken());
  // Empty turns true only after a call has failed at the end, not when the last token is read.
  EXPECT_TRUE(Tokenizer.Empty);
}

TEST(JsonTokenizer, BlanksReachingTheEndEndTheText) {
  THtJSONTokenizer Tokenizer(u"1 \n ");
  EXPECT_TRUE(Tokenizer.NextToken());
  EXPECT_FALSE(Tokenizer.NextToken());
  EXPECT_EQ(Tokenizer.Token.CType, jtSpace);
  // When blanks run to the end, NextToken fails but Empty stays false, so a caller cannot use one
  // in place of the other.
  EXPECT_FALSE(Tokenizer.Empty);
  // A run counts every unit up to U+0020 after a blank.
  THtJSONTokenizer Controls(u"[ \x01\x02]");
  Controls.NextToken();
  EXPECT_TRUE(Controls.NextNSToken());
  EXPECT_EQ(Controls.Token.CType, jtArrayEnd);
}

TEST(JsonTokenizer, ReadsLineCommentsWhenAsked) {
  THtJSONTokenizer Tokenizer(u"// note\r\n1");
  // Called directly while the text stands at the slashes. The comment's name leaves out both the
  // slashes and the line break.
  Tokenizer.ReadComment();
  EXPECT_EQ(Tokenizer.Token.CType, jtComment);
  EXPECT_EQ(Tokenizer.Token.Name, u" note");
  ASSERT_TRUE(Tokenizer.NextToken());
  EXPECT_EQ(Tokenizer.Token.CType, jtNumber);
  EXPECT_EQ(Tokenizer.Token.Name, u"1");
}

}  // namespace
}  // namespace vexo
