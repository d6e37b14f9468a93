/*
 * Drives a text cursor and its readers, mostly by tables of a text, the expected result and the
 * position afterwards. Positions count from 1, and the end is one past the last character, where
 * the cursor stands on a terminating NUL. A reader starts at the cursor and leaves it behind what
 * it consumed, so the position is as much part of the outcome as the value. ParserDrain repeats
 * one reader over a whole text, and ParserCheckNumbers runs a number reader over its cases. The
 * last tests cover shared ownership, character classes and reading inside a caller's text.
 */
#include "vexo/core/base/string_parser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "vexo/core/base/char_classes.h"
#include "vexo/rtl/exceptions.h"

namespace vexo {
namespace {

using ParserReader = std::function<String(TStringParser&)>;

// Reads with Read until the cursor stops moving; the results in order.
std::vector<String> ParserDrain(const String& Text, const ParserReader& Read) {
  // The result of a read that does not move the cursor is still recorded before the loop stops.
  // Without that stop, a reader stuck on a delimiter would loop forever.
  TStringParser Parser(Text);
  std::vector<String> Results;
  while (!Parser.Empty()) {
    const int32_t Before = Parser.Pos();
    Results.push_back(Read(Parser));
    if (Parser.Pos() == Before) break;
  }
  return Results;
}

TEST(StringParserCursor, EmptyTextPutsTheCursorOnTheTerminator) {
  TStringParser Parser(u"");
  EXPECT_TRUE(Parser.Empty());
  EXPECT_TRUE(Parser.First());
  EXPECT_EQ(Parser.Pos(), 1);
  EXPECT_EQ(Parser.Current(), u'\0');
  // Moves past the end are cut off there, so Skip and Next leave the cursor on the terminator.
  Parser.Skip(5);
  EXPECT_EQ(Parser.Pos(), 1);
  EXPECT_EQ(Parser.Next(), u'\0');
  EXPECT_EQ(Parser.p, Parser.pend);
  EXPECT_EQ(Parser.Line(), 0);
  EXPECT_EQ(Parser.Tail(), u"");
}

TEST(StringParserCursor, PositionLineAndLookAhead) {
  TStringParser Parser(u"ab\ncd\nef");
  EXPECT_EQ(Parser.Tail(), u"ab\ncd\nef");
  EXPECT_EQ(Parser.CharPos(u'a'), 1);
  EXPECT_EQ(Parser.CharPos(u'd'), 5);
  EXPECT_EQ(Parser.CharPos(u'z'), 0);
  EXPECT_EQ(Parser.Pos(), 1);  // CharPos does not move

  Parser.Skipto(u'd');
  EXPECT_EQ(Parser.Pos(), 5);
  // Line counts the line breaks before the cursor, so it starts at 0.
  EXPECT_EQ(Parser.Line(), 1);
  EXPECT_FALSE(Parser.First());
  // Next moves first and then returns the character it has reached, so PTail begins with that same
  // character.
  EXPECT_EQ(Parser.Next(), u'\n');
  EXPECT_EQ(Parser.PTail(), u"\nef");

  Parser.Skip(100);
  EXPECT_TRUE(Parser.Empty());
  EXPECT_EQ(Parser.Line(), 2);
  EXPECT_EQ(Parser.Next(), u'\0');
  EXPECT_EQ(Parser.p, Parser.pend);
  // Skipto searches forward only. The "a" lies behind the cursor, so it stays at the end, position
  // 9 for eight characters.
  Parser.Skipto(u'a');
  EXPECT_EQ(Parser.Pos(), 9);

  Parser.Init(u"xyz");
  EXPECT_EQ(Parser.Pos(), 1);
  EXPECT_EQ(Parser.Current(), u'x');
}

TEST(StringParserCursor, StartsWithFoldsOnlyTheText) {
  struct Case {
    String Text;
    String Prefix;
    bool Expected;
  };
  // The text is folded to lower case but the prefix is compared as given, so callers must pass it
  // in lower case. An empty prefix does not match.
  const Case Cases[] = {
      {u"</SCRIPT>x", u"</script>", true},
      {u"</script>", u"</script>", true},
      {u"</script>", u"</SCRIPT>", false},
      {u"</scrip", u"</script>", false},
      {u"abc", u"", false},
      {u"", u"a", false},
  };
  for (const Case& c : Cases) {
    TStringParser Parser(c.Text);
    EXPECT_EQ(Parser.StartsWith(c.Prefix), c.Expected) << testing::PrintToString(c.Text);
    EXPECT_EQ(Parser.Pos(), 1);
  }
}

TEST(StringParserCursor, SkipEndBlanksTrimsTheHeldText) {
  TStringParser Parser(u"ab \r\n ");
  // The cursor stands on "b" and keeps its place while the text behind it is shortened.
  Parser.Next();
  Parser.SkipEndBlanks();
  EXPECT_EQ(Parser.Pos(), 2);
  EXPECT_EQ(Parser.Tail(), u"b");

  // The first character stays even when it is a blank.
  TStringParser Blank(u"\n\n");
  Blank.SkipEndBlanks();
  EXPECT_EQ(Blank.Tail(), u"\n");

  // A cursor standing on a removed blank ends up at the new end, never behind it.
  TStringParser OnBlank(u"ab  ");
  // Position 4 is the second blank. Once the text is cut to "ab", the end is position 3 and the
  // cursor is drawn back to it.
  OnBlank.Skip(3);
  OnBlank.SkipEndBlanks();
  EXPECT_TRUE(OnBlank.Empty());
  EXPECT_EQ(OnBlank.p, OnBlank.pend);
  EXPECT_EQ(OnBlank.Current(), u'\0');
  EXPECT_EQ(OnBlank.Pos(), 3);
}

TEST(StringParserText, ReadWordTakesTheCurrentCharacterThenUpToADelimiter) {
  auto Words = [](bool DoSkipBlanks) {
    return [DoSkipBlanks](TStringParser& Parser) {
      String Result;
      Parser.ReadWord(Result, DoSkipBlanks);
      return Result;
    };
  };
  // Taking the first character without testing it lets the reader get past a delimiter: "(" opens
  // the second word and "," the third. The lone ")" is a word of its own.
  EXPECT_EQ(ParserDrain(u"  rgb(1,2)", Words(true)), (std::vector<String>{u"rgb", u"(1", u",2", u")"}));
  EXPECT_EQ(ParserDrain(u"a b\tc", Words(false)), (std::vector<String>{u"a", u" b", u"\tc"}));
  // Only blanks are left, so the read gives an empty word and still moves to the end.
  EXPECT_EQ(ParserDrain(u"   ", Words(true)), (std::vector<String>{u""}));
}

TEST(StringParserText, ReadParamReadsOneArgument) {
  TStringParser Parser(u"(a, b)");
  String Result;
  EXPECT_TRUE(Parser.ReadParam(Result));
  EXPECT_EQ(Result, u"a");
  // The first read stopped on the comma; this one steps over it. The blank after the comma belongs
  // to the argument.
  EXPECT_TRUE(Parser.ReadParam(Result));
  EXPECT_EQ(Result, u" b");
  // Only the closing bracket is left: it is consumed, the result is emptied and the answer is
  // false.
  EXPECT_FALSE(Parser.ReadParam(Result));
  EXPECT_EQ(Result, u"");
  EXPECT_TRUE(Parser.Empty());
  EXPECT_FALSE(Parser.ReadParam(Result));

  // Blanks before the opening bracket are skipped, those after the argument are kept, and the last
  // argument needs no closing bracket.
  TStringParser Blanks(u" (x  ,y");
  EXPECT_TRUE(Blanks.ReadParam(Result));
  EXPECT_EQ(Result, u"x  ");
  EXPECT_TRUE(Blanks.ReadParam(Result));
  EXPECT_EQ(Result, u"y");
}

TEST(StringParserText, ReadtoChar) {
  struct Case {
    String Text;
    bool DoSkipBlanks;
    String Expected;
    int32_t PosAfter;
  };
  // DoSkipBlanks changes more than the blanks. Without it, leading stop characters are taken as
  // text and the next one is left unread; with it, the stop character is consumed too.
  const Case Cases[] = {
      {u"::a:b", false, u"::a", 4},         // the cursor stays on the colon
      {u"  key : value", true, u"key", 8},  // trimmed, the cursor behind the colon
      {u"key", true, u"key", 4},           {u"  ", false, u"  ", 3}, {u"  ", true, u"", 3},
  };
  for (const Case& c : Cases) {
    TStringParser Parser(c.Text);
    // The old content shows that the result is replaced even when nothing is read.
    String Result = u"stale";
    Parser.ReadtoChar(u':', Result, c.DoSkipBlanks);
    EXPECT_EQ(Result, c.Expected) << testing::PrintToString(c.Text);
    EXPECT_EQ(Parser.Pos(), c.PosAfter) << testing::PrintToString(c.Text);
  }
}

TEST(StringParserText, ReadtoCharsStopsAtAnEightBitMember) {
  // Comparing only the low byte would take U+0141 for "A" and end the value too early.
  const rtl::TSysCharSet Stops(u";A");
  TStringParser Parser(u"  color: \u0141red; x");  // U+0141 shares its low byte with "A"
  String Result;
  Parser.ReadtoChars(Stops, Result);
  EXPECT_EQ(Result, u"color: \u0141red");
  EXPECT_EQ(Parser.Current(), u';');
  // The stop character is not consumed, so a second read gives nothing until the caller skips it.
  Parser.ReadtoChars(Stops, Result);
  EXPECT_EQ(Result, u"");
  Parser.Skip(1);
  Parser.ReadtoChars(Stops, Result);
  EXPECT_EQ(Result, u"x");
}

TEST(StringParserText, ReadLnConsumesOneLineBreak) {
  const ParserReader Lines = [](TStringParser& Parser) {
    String Result;
    Parser.ReadLn(Result);
    return Result;
  };
  // "\r\n" is one line break, but "\n\r" is two and leaves an empty line between them. A lone "\r"
  // also ends a line. A break at the very end adds no further line.
  EXPECT_EQ(ParserDrain(u"a\r\nb", Lines), (std::vector<String>{u"a", u"b"}));
  EXPECT_EQ(ParserDrain(u"a\n\rb", Lines), (std::vector<String>{u"a", u"", u"b"}));
  EXPECT_EQ(ParserDrain(u"a\r\rb\n", Lines), (std::vector<String>{u"a", u"", u"b"}));
}

TEST(StringParserText, ReadtoWordBreakGivesLineBreakingUnits) {
  const ParserReader Units = [](TStringParser& Parser) {
    String Result;
    Parser.ReadtoWordBreak(Result);
    return Result;
  };
  struct Case {
    String Text;
    std::vector<String> Expected;
  };
  // Spaces, hyphens and slashes open the next unit instead of closing the current one. An
  // ideograph is a unit of its own, but closing punctuation after it stays attached, so a line
  // cannot start with that punctuation.
  const Case Cases[] = {
      {u"ab-cd", {u"ab", u"-cd"}},
      {u"hello  big world", {u"hello", u"  big", u" world"}},
      {u"a/b", {u"a", u"/b"}},
      {u"\u4E2D\uFF0C\u6587", {u"\u4E2D\uFF0C", u"\u6587"}},
      {u"ab\u4E2D\u6587", {u"ab", u"\u4E2D", u"\u6587"}},
      // The ideograph before closing punctuation stays with the current unit.
      {u"x\u4E2D\u3002y z", {u"x\u4E2D\u3002y", u" z"}},
      {u"a\u4E2D\u0401", {u"a\u4E2D\u0401"}},
      {u"\u4E2D  ab", {u"\u4E2D  ab"}},
      {u"--", {u"-", u"-"}},
      {u"a\u00A0b", {u"a\u00A0b"}},  // only U+0020 is a space
  };
  for (const Case& c : Cases)
    EXPECT_EQ(ParserDrain(c.Text, Units), c.Expected) << testing::PrintToString(c.Text);
}

TEST(StringParserText, EmbeddedNulIsAnOrdinaryCharacter) {
  using namespace std::string_literals;
  // The texts need the s suffix: a plain literal would pass as a pointer and end at its first NUL.
  struct Case {
    const char* Reader;
    String Text;
    ParserReader Read;
    std::vector<String> Expected;
  };
  // In the "ReadtoChar NUL" case NUL is itself the stop character. The second read takes both
  // leading NULs as text, just as "::a" kept its colons.
  const Case Cases[] = {
      {"ReadWord",
       u"a\0b c"s,
       [](TStringParser& P) {
         String s;
         P.ReadWord(s, false);
         return s;
       },
       {u"a\0b"s, u" c"}},
      {"ReadParam",
       u"(\0,b\0)"s,
       [](TStringParser& P) {
         String s;
         P.ReadParam(s);
         return s;
       },
       {u"\0"s, u"b\0"s, u""}},
      {"ReadtoChar",
       u"a\0:\0"s,
       [](TStringParser& P) {
         String s;
         P.ReadtoChar(u':', s, false);
         return s;
       },
       {u"a\0"s, u":\0"s}},
      {"ReadtoChar NUL",
       u"a\0\0b"s,
       [](TStringParser& P) {
         String s;
         P.ReadtoChar(u'\0', s, false);
         return s;
       },
       {u"a", u"\0\0b"s}},
      {"ReadtoChars",
       u"a\0b"s,
       [](TStringParser& P) {
         String s;
         P.ReadtoChars(rtl::TSysCharSet(u";"), s);
         return s;
       },
       {u"a\0b"s}},
      {"ReadLn",
       u"a\0\nb\0"s,
       [](TStringParser& P) {
         String s;
         P.ReadLn(s);
         return s;
       },
       {u"a\0"s, u"b\0"s}},
      {"ReadtoWordBreak",
       u"a\0b c\0"s,
       [](TStringParser& P) {
         String s;
         P.ReadtoWordBreak(s);
         return s;
       },
       {u"a\0b"s, u" c\0"s}},
  };
  for (const Case& c : Cases)
    EXPECT_EQ(ParserDrain(c.Text, c.Read), c.Expected) << c.Reader;

  TStringParser Parser(u"\0 \0x\0y"s);
  // NULs are skipped along with blanks here, which brings the cursor to position 4.
  Parser.SkipBlanks();
  EXPECT_EQ(Parser.Current(), u'x');
  // CharPos counts from the cursor, not from the start of the text: "x" is 1 and the NUL after it
  // is 2.
  EXPECT_EQ(Parser.CharPos(u'\0'), 2);
  Parser.Skipto(u'y');
  EXPECT_EQ(Parser.Pos(), 6);
  // The search for NUL does not find the one at position 5, which is already behind, and runs to
  // the end.
  Parser.Skipto(u'\0');
  EXPECT_TRUE(Parser.Empty());
}

// Numbers.

struct ParserNumberCase {
  String Text;
  // A long double takes the results of the integer and the floating-point readers, so one checker
  // serves both.
  long double Expected;
  int32_t PosAfter;
};

using ParserNumberReader = std::function<long double(TStringParser&)>;

// Values are compared exactly, without a tolerance. Every case gets a fresh cursor, so the
// positions do not depend on each other.
void ParserCheckNumbers(const char* Reader, const ParserNumberReader& Read,
                        std::initializer_list<ParserNumberCase> Cases) {
  for (const ParserNumberCase& c : Cases) {
    TStringParser Parser(c.Text);
    EXPECT_EQ(Read(Parser), c.Expected) << Reader << " " << testing::PrintToString(c.Text);
    EXPECT_EQ(Parser.Pos(), c.PosAfter) << Reader << " " << testing::PrintToString(c.Text);
  }
}

TEST(StringParserNumbers, IntegerReaders) {
  // One comma and the blanks around it are skipped before the number. 4294967297 is 2^32 + 1 and
  // leaves 1. A sign without digits is consumed and gives 0, which is why "-" ends at 2 and "x" at
  // 1.
  ParserCheckNumbers("ReadInt", [](TStringParser& P) { return P.ReadInt(); },
                     {
                         {u"  42;", 42, 5},
                         {u" , -7x", -7, 6},
                         {u"+5", 5, 3},
                         {u"4294967297", 1, 11},  // wraps in 32 bits
                         {u"2147483648", std::numeric_limits<int32_t>::min(), 11},
                         {u"-", 0, 2},
                         {u"-+1", 0, 2},
                         {u"x", 0, 1},
                         {u"", 0, 1},
                     });
  // Hexadecimal values wrap in 64 bits, so sixteen F digits give -1. A sign is accepted: 1A is 26,
  // giving -26.
  ParserCheckNumbers("ReadHex", [](TStringParser& P) { return P.ReadHex(); },
                     {
                         {u"fF", 255, 3},
                         {u", -1Ag", -26, 6},
                         {u"FFFFFFFFFFFFFFFF", -1, 17},
                         {u"123456789abcdef0", 0x123456789abcdef0LL, 17},
                         {u"g", 0, 1},
                     });
  // Reading stops at the first digit other than 0 and 1: "1012" gives binary 101, which is 5, with
  // the cursor on the 2.
  ParserCheckNumbers("ReadBin", [](TStringParser& P) { return P.ReadBin(); },
                     {
                         {u" 1012", 5, 5}, {u"-10", -2, 4}, {u",1", 0, 1},  // no comma is skipped
                     });
}

TEST(StringParserNumbers, ReadNumStopsTheIntegerPartAfterItsLimit) {
  // After 214748364 one more digit is taken, giving 2147483649, but after 1234567890 no more, so
  // the eleventh digit stays unread under the cursor. In 1.125000099 the late digits are consumed
  // without counting. Exponents are not read: "1e5" stops at the "e".
  ParserCheckNumbers("ReadNum", [](TStringParser& P) { return P.ReadNum(); },
                     {
                         {u"12345678901", 1234567890, 11},
                         {u"2147483649", 2147483649.0, 11},
                         {u"214748364.5", 214748364.5, 12},
                         {u", -3.25", -3.25, 8},
                         {u".5", 0.5, 3},
                         {u"1.125000099x", 1.125, 12},
                         {u"1e5", 1, 2},
                         {u"", 0, 1},
                     });
}

TEST(StringParserNumbers, ReadNumExReadsLongNumbersAndExponents) {
  // Unlike ReadNum, this reader takes integer parts of any length shown here, even 2^64. An
  // ignored exponent is still consumed: "1e40" gives 1 with the cursor at 5, behind the text. An
  // "e" without sign or digits is left unread, so "1e" ends at 2.
  ParserCheckNumbers("ReadNumEx", [](TStringParser& P) { return P.ReadNumEx(); },
                     {
                         {u"12345678901", 12345678901.0L, 12},
                         {u"2147483649", 2147483649.0L, 11},
                         {u"18446744073709551616", 18446744073709551616.0L, 21},
                         {u"1e40", 1, 5},  // exponents of 38 and above are ignored
                         {u"1e37", 1e37L, 5},
                         {u"1e+2", 100, 5},
                         {u"1e", 1, 2},
                         {u"1e-x", 1, 4},  // the exponent is read, as "-" without digits,
                         {u"1E-2", 1 / 100.0L, 5},
                         {u", -2.5e1", -25, 9},
                         {u"1.00000001", 1, 11},
                         {u"1e-5000", 0, 8},
                         {u"", 0, 1},
                     });
}

TEST(StringParserNumbers, ReadIntOrFloat) {
  struct Case {
    String Text;
    bool IsInteger;
    int64_t IntValue;
    long double ExtValue;
    int32_t PosAfter;
  };
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  // An integer leaves ExtValue at its preset -1, while a float sets IntValue to 0. One above the
  // int64_t maximum turns the result into a float. In "1..5" the dots are not a fraction, so the
  // cursor stays on the first one. Here 1e40 keeps its exponent, unlike in ReadNumEx.
  const Case Cases[] = {
      {u"9223372036854775807", true, kMax, -1, 20},
      {u"-9223372036854775807", true, -kMax, -1, 21},
      {u"9223372036854775808", false, 0, 9223372036854775808.0L, 20},
      {u"-92233720368547758070", false, 0, -92233720368547758070.0L, 22},
      {u"1..5", true, 1, -1, 2},
      {u"1.5", false, 0, 1.5L, 4},
      {u"2e3", false, 0, 2000, 4},
      {u"1e40", false, 0, 1e40L, 5},
      {u" -12", true, -12, -1, 5},
      {u",5", true, 0, -1, 1},  // no comma is skipped
      {u"  ", false, 0, 0, 3},
  };
  for (const Case& c : Cases) {
    TStringParser Parser(c.Text);
    // The preset -1 shows which of the two outputs the reader writes.
    int64_t IntValue = -1;
    long double ExtValue = -1;
    EXPECT_EQ(Parser.ReadIntOrFloat(IntValue, ExtValue), c.IsInteger) << testing::PrintToString(c.Text);
    EXPECT_EQ(IntValue, c.IntValue) << testing::PrintToString(c.Text);
    EXPECT_EQ(ExtValue, c.ExtValue) << testing::PrintToString(c.Text);
    EXPECT_EQ(Parser.Pos(), c.PosAfter) << testing::PrintToString(c.Text);
  }
}

TEST(StringParserNumbers, RaiseExceptionReportsIncorrectNumbers) {
  const ParserNumberReader ReadInt = [](TStringParser& P) { return P.ReadInt(); };
  const ParserNumberReader ReadNumEx = [](TStringParser& P) { return P.ReadNumEx(); };
  const ParserNumberReader ReadIntOrFloat = [](TStringParser& P) {
    int64_t IntValue;
    long double ExtValue;
    // Both branches become long double, so this reader has the same signature as the others.
    return P.ReadIntOrFloat(IntValue, ExtValue) ? IntValue : ExtValue;
  };
  struct Case {
    const char* Reader;
    // The case only refers to a reader, so the three readers above must live as long as the table.
    const ParserNumberReader& Read;
    String Text;
    int32_t PosAfter;
  };
  // The position tells where each reader gave up. "01" fails on its leading zero before the cursor
  // moves and "-01" just behind the sign, while "2e+x" fails on the character after the exponent's
  // sign.
  const Case Cases[] = {
      {"ReadInt", ReadInt, u"-a", 2},
      {"ReadInt", ReadInt, u" , +", 5},
      {"ReadNumEx", ReadNumEx, u"-a", 2},
      {"ReadNumEx", ReadNumEx, u"01", 1},
      {"ReadNumEx", ReadNumEx, u"1.", 3},
      {"ReadNumEx", ReadNumEx, u" ,  ", 5},
      {"ReadNumEx", ReadNumEx, u"2e+x", 4},
      {"ReadIntOrFloat", ReadIntOrFloat, u"-a", 2},
      {"ReadIntOrFloat", ReadIntOrFloat, u"-01", 2},
      {"ReadIntOrFloat", ReadIntOrFloat, u"1.e5", 3},
      {"ReadIntOrFloat", ReadIntOrFloat, u"", 1},
  };
  for (const Case& c : Cases) {
    TStringParser Parser(c.Text);
    // The flag is off by default, and the same faults then give 0 or the part read so far.
    Parser.RaiseException = true;
    try {
      c.Read(Parser);
      ADD_FAILURE() << c.Reader << " did not raise on " << testing::PrintToString(c.Text);
    } catch (const rtl::EConvertError& E) {
      EXPECT_EQ(E.Message(), u"Incorrect number");
      EXPECT_EQ(Parser.Pos(), c.PosAfter) << c.Reader << " " << testing::PrintToString(c.Text);
    }
  }

  // Well-formed numbers still read; ReadNumEx then applies every exponent.
  TStringParser Parser(u"0.5 1e40 1..5 7");
  Parser.RaiseException = true;
  EXPECT_EQ(Parser.ReadNumEx(), 0.5L);
  EXPECT_EQ(Parser.ReadNumEx(), 1e40L);
  int64_t IntValue;
  long double ExtValue;
  EXPECT_TRUE(Parser.ReadIntOrFloat(IntValue, ExtValue));
  EXPECT_EQ(IntValue, 1);
  // The cursor was left on the first dot, so three steps cross "..5".
  Parser.Skip(3);
  EXPECT_EQ(Parser.ReadInt(), 7);
  EXPECT_EQ(Parser.ReadInt(), 0);  // at the end ReadInt gives 0
}

TEST(StringParserLifetime, LastInterfaceReferenceFreesTheCursor) {
  auto* Parser = new TStringParser(u"a b");
  // The cursor is counted from its first TRefPtr on. The raw pointer does not count and may be
  // used only while First holds a reference.
  rtl::TRefPtr<IStringParser> First(Parser);
  {
    rtl::TRefPtr<IStringParser> Second = First;
    EXPECT_EQ(Parser->RefCount(), 2);
    String Word;
    Second->ReadWord(Word, true);
    EXPECT_EQ(Word, u"a");
  }
  EXPECT_EQ(Parser->RefCount(), 1);
  // Both references share one cursor, so the word read through Second has moved First as well.
  EXPECT_EQ(First->Pos(), 2);
  First = nullptr;  // the sanitizer build reports the cursor if it outlives this
}

TEST(CharClasses, Ranges) {
  struct Case {
    Char c;
    bool Chinese;
    bool Letter;
    bool HighSurrogate;
  };
  const Case Cases[] = {
      {u'a', false, true, false},          {u'1', false, false, false},
      {u'\u00E9', false, true, false},     {u'\u0416', false, true, false},
      {u'\u4E00', true, true, false},      {u'\u9FFF', true, true, false},
      {u'\u4DFF', false, false, false},    {u'\uF900', true, true, false},
      {u'\uFAFF', true, false, false},     {u'\uFB00', false, true, false},
      {Char(0xD800), false, false, true},  {Char(0xDBFF), false, false, true},
      {Char(0xDC00), false, false, false}, {u'\u3002', false, false, false},
      {u'\u02B0', false, true, false},
  };
  for (const Case& c : Cases) {
    EXPECT_EQ(IsChinese(c.c), c.Chinese) << std::hex << static_cast<int>(c.c);
    EXPECT_EQ(IsLetter(c.c), c.Letter) << std::hex << static_cast<int>(c.c);
    EXPECT_EQ(IsHighSurrogate(c.c), c.HighSurrogate) << std::hex << static_cast<int>(c.c);
  }
  EXPECT_TRUE(HasChinese(u"abc\u6587"));
  // The ideographic full stop does not count as Chinese text.
  EXPECT_FALSE(HasChinese(u"abc\u3002"));
  EXPECT_FALSE(HasChinese(u""));
}

TEST(StringParser, TextReadInPlaceCountsFromItsStartAndIsNeverChanged) {
  const String text = u"skip:a b  \r\n";
  // Offset 5 counts from 0 and points at the "a". The cursor's own positions start again at 1 from
  // there.
  TStringParser cursor(TTextInPlace{text, 5});
  EXPECT_TRUE(cursor.First());
  // The tail points into the caller's string, so that string must outlive the cursor.
  EXPECT_EQ(cursor.PTail().data(), text.data() + 5);
  String word;
  cursor.ReadWord(word, false);
  EXPECT_EQ(word, u"a");
  EXPECT_EQ(cursor.Pos(), 2);
  // Cutting trailing blanks works on the cursor's own copy.
  cursor.SkipEndBlanks();
  EXPECT_EQ(cursor.Tail(), u" b");
  EXPECT_EQ(cursor.Pos(), 2);
  EXPECT_EQ(text, u"skip:a b  \r\n");

  // An offset beyond the twelve characters is cut back to the end of the text.
  TStringParser past(TTextInPlace{text, 100});
  EXPECT_TRUE(past.Empty());
  EXPECT_EQ(past.Current(), 0);
}

}  // namespace
}  // namespace vexo
