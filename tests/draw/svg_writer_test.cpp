/*
 * Checks the text that the SVG writer produces, piece by piece, against exact strings. Most tests
 * pass a lambda to Written, which runs it on a new writer and returns all that was appended;
 * results are compared as UTF-8. Numbers get the closest look: they are checked against a table,
 * against FormatFloat over random and half-way values, and under a locale with a decimal comma.
 * The last test covers escaping in character data and in attributes.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>

#include "vexo/rtl/formatfloat.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/draw/pen.h"
#include "vexo/style/draw/svg_writer.h"

namespace vexo {
namespace {

// gtest prints a std::string as readable text when a comparison fails, which it does not do for
// UTF-16 in general.
std::string Utf8(const String& s) {
  return rtl::UTF8Encode(s);
}

String Written(const std::function<void(THtSVGWriter&)>& Write) {
  THtSVGWriter w(16);  // small chunks, so that pieces cross chunk borders
  Write(w);
  return w.AsString();
}

TEST(SVGWriter, EveryOperationWritesItsExactText) {
  struct Case {
    const char* name;
    std::function<void(THtSVGWriter&)> write;
    String expected;
  };
  // Declared before the table because a case captures it by reference and runs later, in the loop.
  std::unique_ptr<THtPen> pen(THtPen::StaticClass().Create(0xFF0000FF, 2.5f));
  // Path numbers end in a space, while z and F add none. A color of 0 leaves out its attribute,
  // except that BeginPath and Path write fill="none", and a width of 0 leaves out stroke-width.
  // Stroke keeps four decimals (1.23456 gives 1.2346) but the shapes keep two (1.257 gives 1.26).
  // Alpha is divided by 255 and rounded: 0x80 is 0.502 and 0x7F is 0.498, so both read 0.5.
  const Case cases[] = {
      {"path data", [](THtSVGWriter& w) { w.Move(10, 20).LineTo(30.25, 40).Z(); }, u"M10 20 L30.25 40 z"},
      {"Move", [](THtSVGWriter& w) { w.Move(-1, 0.5); }, u"M-1 0.5 "},
      {"MoveRel", [](THtSVGWriter& w) { w.MoveRel(-1.5, 2); }, u"m-1.5 2 "},
      {"LineTo", [](THtSVGWriter& w) { w.LineTo(0.123456, 7); }, u"L0.1235 7 "},
      {"LineRel", [](THtSVGWriter& w) { w.LineRel(0.00004, -3.25); }, u"l0 -3.25 "},
      {"H", [](THtSVGWriter& w) { w.H(5); }, u"H5 "},
      {"HRel", [](THtSVGWriter& w) { w.HRel(-5); }, u"h-5 "},
      {"V", [](THtSVGWriter& w) { w.V(0.1); }, u"V0.1 "},
      {"VRel", [](THtSVGWriter& w) { w.VRel(-0.00001); }, u"v0 "},
      {"Arc", [](THtSVGWriter& w) { w.Arc(5, 6.5, 30, true, false, 10, 0); }, u"A5 6.5 30 1 0 10 0 "},
      {"Arc flags", [](THtSVGWriter& w) { w.Arc(1, 1, 0, false, true, 2, 2); }, u"A1 1 0 0 1 2 2 "},
      {"Z", [](THtSVGWriter& w) { w.Z(); }, u"z"},
      {"S", [](THtSVGWriter& w) { w.S(u"C").S(u"<&\""); }, u"C<&\""},
      {"F", [](THtSVGWriter& w) { w.F(1.5).S(u"|").F(2).S(u"|").F(0.123456); }, u"1.5|2|0.1235"},
      {"FS", [](THtSVGWriter& w) { w.FS(1.5).FS(-0.25); }, u"1.5 -0.25 "},
      {"Color opaque", [](THtSVGWriter& w) { w.Color(0xFFFF0000); }, u"#FF0000"},
      {"Color translucent", [](THtSVGWriter& w) { w.Color(0x80FF0000); }, u"rgba(255,0,0,0.5)"},
      {"Color 0", [](THtSVGWriter& w) { w.Color(0); }, u"rgba(0,0,0,0.0)"},
      {"Stroke", [](THtSVGWriter& w) { w.Stroke(0xFF00FF00, 1.23456); },
       u" stroke=\"#00FF00\" stroke-width=\"1.2346\""},
      {"Stroke pen", [&](THtSVGWriter& w) { w.Stroke(*pen); }, u" stroke=\"#0000FF\" stroke-width=\"2.5\""},
      {"Line", [](THtSVGWriter& w) { w.Line(0, 0, 10, 10.5, 0xFF000000, 1.257); },
       u"<line x1=\"0\" y1=\"0\" x2=\"10\" y2=\"10.5\" stroke=\"#000000\" stroke-width=\"1.26\"/>"},
      {"Line without stroke", [](THtSVGWriter& w) { w.Line(1, 2, 3, 4, 0, 0); },
       u"<line x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\"/>"},
      {"Circle", [](THtSVGWriter& w) { w.Circle(5, 6, 7, 0xFFFFFFFF, 0, 0); },
       u"<circle r=\"7\" cx=\"5\" cy=\"6\" fill=\"#FFFFFF\"/>"},
      {"Circle stroked", [](THtSVGWriter& w) { w.Circle(0.5, 0, 1.25, 0, 0x7F0000FF, 0.125); },
       u"<circle r=\"1.25\" cx=\"0.5\" cy=\"0\" stroke=\"rgba(0,0,255,0.5)\" stroke-width=\"0.13\"/>"},
      {"Rect bare", [](THtSVGWriter& w) { w.Rect(1, 2, 3, 4, 0, 0, 0, u""); },
       u"<rect x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>"},
      {"Rect full", [](THtSVGWriter& w) { w.Rect(1, 2, 3, 4, 0xFFFF0000, 0xFF00FF00, 0.5, u"opacity:0.5"); },
       u"<rect x=\"1\" y=\"2\" width=\"3\" height=\"4\" fill=\"#FF0000\" stroke=\"#00FF00\" "
       u"stroke-width=\"0.5\" "
       u"style=\"opacity:0.5\"/>"},
      {"BeginPath bare", [](THtSVGWriter& w) { w.BeginPath(0, 0, 0, u"", false, u""); },
       u"<path  fill=\"none\"  d=\""},
      {"BeginPath full",
       [](THtSVGWriter& w) { w.BeginPath(0xFFFF0000, 0xFF0000FF, 2, u"a:b", true, u"id=\"p\""); },
       u"<path  fill=\"#FF0000\" stroke=\"#0000FF\" stroke-width=\"2\" style=\"a:b\" "
       u"shape-rendering=\"crispEdges\" "
       u"id=\"p\" d=\""},
      {"EndPath", [](THtSVGWriter& w) { w.EndPath(); }, u"\"/>"},
      {"Path", [](THtSVGWriter& w) { w.Path(u"M0 0 L1 1 z", 0xFF000000, 0, 1); },
       u"<path  fill=\"#000000\" stroke-width=\"1\"  d=\"M0 0 L1 1 z\"/>"},
      {"Path data encoded", [](THtSVGWriter& w) { w.Path(u"M0 0\"<&", 0, 0xFF000000, 0); },
       u"<path  fill=\"none\" stroke=\"#000000\"  d=\"M0 0&quot;&lt;&amp;\"/>"},
      {"Text bare", [](THtSVGWriter& w) { w.Text(0, 0, u"", u"hi", u"", u"", u""); },
       u"<text x=\"0 \" y=\"0 \">hi</text>"},
      {"Text full",
       [](THtSVGWriter& w) {
         // The same quote character is escaped in the style attribute but left as it is in the
         // text content, where XML allows it.
         w.Text(10, 20.5, u"middle", u"a<b & c>\"d\"", u"font-family:\"A\"", u"rotate(45)", u"id=\"t\"");
       },
       u"<text x=\"10 \" y=\"20.5 \" text-anchor=\"middle\" style=\"font-family:&quot;A&quot;\" "
       u"transform=\"rotate(45)\" id=\"t\">a&lt;b &amp; c&gt;\"d\"</text>"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utf8(Written(c.write)), Utf8(c.expected)) << c.name;
}

TEST(SVGWriter, OperationsChainOnTheWriter) {
  THtSVGWriter w(1024);
  // F adds no separator and FS adds a space after its number, so 1 and 2 run together as "12 ".
  THtSVGWriter& same = w.Move(0, 0).LineTo(1, 1).Z().S(u"x").F(1).FS(2).Color(0xFF000000);
  // Comparing addresses shows that the calls return the writer itself and not a copy, which would
  // lose later appends.
  EXPECT_EQ(&same, &w);
  EXPECT_EQ(Utf8(w.AsString()), "M0 0 L1 1 zx12 #000000");
}

TEST(SVGWriter, EmptyUntilTheFirstAppend) {
  THtSVGWriter w(1024);
  EXPECT_TRUE(w.Empty());
  w.S(u"");
  EXPECT_TRUE(w.Empty()) << "an empty piece appends nothing";
  w.Z();
  EXPECT_FALSE(w.Empty());
  w.Clear();
  EXPECT_TRUE(w.Empty());
  // Zero is written as the character 0, so it counts as content.
  w.F(0);
  EXPECT_FALSE(w.Empty());
}

TEST(SVGWriter, NumberFormats) {
  struct Case {
    double value;
    // The text with at most four decimals, which is also what F writes.
    const char* f;
    // The text with at most two decimals, as used for the stroke width of shapes.
    const char* width;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // Trailing zeros are dropped, and a value that rounds to zero loses its sign: -0.00004 gives
  // "0". NaN and the infinities also give "0", as SVG has no number for them. 1e15 is still
  // written in full, while 1e20 takes an exponent.
  const Case cases[] = {
      {1.5, "1.5", "1.5"},
      {2, "2", "2"},
      {0.123456, "0.1235", "0.12"},
      {-0.123456, "-0.1235", "-0.12"},
      {1.03125, "1.0313", "1.03"},  // an exact binary half goes away from zero
      {-1.03125, "-1.0313", "-1.03"},
      {0.125, "0.125", "0.13"},
      {-0.125, "-0.125", "-0.13"},
      {0.00004, "0", "0"},
      {-0.00004, "0", "0"},
      {-0.0, "0", "0"},
      {0.00005, "0.0001", "0"},
      {1234567.0001, "1234567.0001", "1234567"},
      {123456789.25, "123456789.25", "123456789.25"},
      {1e15, "1000000000000000", "1000000000000000"},
      {1e20, "1E20", "1E20"},
      {std::numeric_limits<double>::quiet_NaN(), "0", "0"},
      {inf, "0", "0"},
      {-inf, "0", "0"},
      {0.1f, "0.1", "0.1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8(HtSVGNumber(c.value, 4)), c.f) << c.value;
    EXPECT_EQ(Utf8(HtSVGNumber(c.value, 2)), c.width) << c.value;
    EXPECT_EQ(Utf8(Written([&](THtSVGWriter& w) { w.F(c.value); })), c.f) << c.value;
  }
  EXPECT_EQ(Utf8(Written([](THtSVGWriter& w) { w.Line(0, 0, 1, 1, 0, std::nan("")); })),
            "<line x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\" stroke-width=\"0\"/>")
      << "a NaN width is not 0, so the attribute stays, written as 0";
}

// The fast path of the number writer gives FormatFloat's own text, halves included.
TEST(SVGWriter, NumbersMatchFormatFloat) {
  // The fixed seed repeats the same values on each run with a given standard library, so a failure
  // can be reproduced.
  std::mt19937_64 rng(20240611);
  std::uniform_real_distribution<double> unit(0, 1);
  // Spans values far below the last decimal kept up to those large enough to need an exponent.
  std::uniform_int_distribution<int> exponent(-12, 20);
  std::uniform_int_distribution<int64_t> ticks(-2000000000, 2000000000);
  int64_t checked = 0;
  // ASSERT leaves only this lambda, not the test, so the loop goes on after a mismatch. The
  // message prints the value in hexadecimal, which shows the exact double.
  auto check = [&](double v) {
    ++checked;
    ASSERT_EQ(Utf8(HtSVGNumber(v, 4)), Utf8(rtl::FormatFloat(u"0.####", v))) << std::hexfloat << v;
    ASSERT_EQ(Utf8(HtSVGNumber(v, 2)), Utf8(rtl::FormatFloat(u"0.##", v))) << std::hexfloat << v;
  };
  for (int i = 0; i < 200000; ++i) {
    const double magnitude = std::pow(10.0, exponent(rng));
    const double v = (unit(rng) - 0.5) * magnitude;
    check(v);
    // A float widened to double carries extra digits, as 0.1f does, which rounding has to remove.
    check(static_cast<float>(v));
    // Exact and near halves at the last place, where a formatter is most likely to differ.
    const double half = (static_cast<double>(ticks(rng)) + 0.5) / 10000;
    // A tick of 12345 gives 1.23455, a half at the fifth decimal.
    check(half);
    // For a positive half, this and the next call take the doubles just below and just above it,
    // which must round to different sides.
    check(std::nextafter(half, 0.0));
    check(std::nextafter(half, 1e300));
    // The same kind of half for the format with two decimals: 1234 gives 12.345.
    check((static_cast<double>(ticks(rng) % 100000) + 0.5) / 100);
    // Dividing by a power of two is exact, so true halves can occur, not just the nearest double:
    // 33 / 32 is exactly 1.03125.
    check(std::ldexp(static_cast<double>(ticks(rng)), -static_cast<int>(rng() % 24)));
  }
  // Seven checks in each of 200000 rounds make 1400000; the bound catches a loop that was cut
  // short.
  EXPECT_GT(checked, 1000000);
}

// Compiles a locale whose decimal separator is "," into a scratch folder when none is installed.
bool SelectCommaLocale() {
  // setlocale returns null for a name it cannot load and leaves the locale as it was, so names can
  // be tried in turn. The first that loads stays in force for the whole process, and the caller
  // has to restore the old one.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "fr_FR"})
    if (std::setlocale(LC_ALL, name)) return true;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vexo-svg-writer-locales";
  std::filesystem::create_directories(dir);
  const std::string command =
      "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' > /dev/null 2>&1";
  // A locale compiled by an earlier run is used again; localedef runs only when the folder is
  // absent.
  if (!std::filesystem::exists(dir / "de_DE.UTF-8") && std::system(command.c_str()) != 0) return false;
  // The C library looks for locales under LOCPATH, so it must be set before the next setlocale
  // call.
  setenv("LOCPATH", dir.c_str(), 1);
  return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

TEST(SVGWriter, NumbersIgnoreTheProcessLocale) {
  // Copied into a string because a later setlocale call may overwrite the buffer the pointer
  // refers to.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  if (!SelectCommaLocale()) GTEST_SKIP() << "no locale with a decimal comma can be had";
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  // A locale can load and still use a point, which would make the test pass without proving
  // anything.
  const bool comma = std::string(probe) == "1,5";
  const String text = Written([](THtSVGWriter& w) {
    w.F(1.5).S(u"|").FS(-0.25).S(u"|").F(1e20).S(u"|").F(1.03125).Stroke(0xFF000000, 1.5);
    w.Rect(0.5, 0, 1, 1, 0, 0, 1.25, u"");
  });
  // Restored before the first assertion, as a failed ASSERT returns at once and would leave later
  // tests with a decimal comma.
  std::setlocale(LC_ALL, previous.c_str());
  unsetenv("LOCPATH");
  ASSERT_TRUE(comma) << "the locale did not take effect: " << probe;
  EXPECT_EQ(Utf8(text),
            "1.5|-0.25 |1E20|1.0313 stroke=\"#000000\" stroke-width=\"1.5\""
            "<rect x=\"0.5\" y=\"0\" width=\"1\" height=\"1\" stroke-width=\"1.25\"/>");
}

TEST(SVGWriter, TextIsEncodedForXML) {
  struct Case {
    String value;
    String text;       // as character data
    String attribute;  // as a double-quoted attribute value
  };
  // The double quote is escaped only for attributes. Tab, line feed and carriage return stay,
  // while other control characters, U+FFFE, U+FFFF and surrogates without a partner each become
  // U+FFFD, because XML 1.0 does not allow them. A proper pair passes through whole. The strings
  // are joined from parts because a NUL in a literal would end it, and "\x1Fb" would be read as
  // one longer escape.
  const Case cases[] = {
      {u"plain", u"plain", u"plain"},
      {u"a<b&c>d\"e'", u"a&lt;b&amp;c&gt;d\"e'", u"a&lt;b&amp;c&gt;d&quot;e'"},
      {u"\u00A0\u2014\u2122\u00E9", u"\u00A0\u2014\u2122\u00E9", u"\u00A0\u2014\u2122\u00E9"},
      {u"tab\tlf\ncr\r", u"tab\tlf\ncr\r", u"tab\tlf\ncr\r"},
      {String(u"a\x01") + Char(0) + u"\x1F" + u"b", u"a\uFFFD\uFFFD\uFFFDb", u"a\uFFFD\uFFFD\uFFFDb"},
      {u"\U0001F600", u"\U0001F600", u"\U0001F600"},
      {String(1, Char(0xD83D)), u"\uFFFD", u"\uFFFD"},
      {String(1, Char(0xDE00)) + u"x", u"\uFFFDx", u"\uFFFDx"},
      {String(u"x") + Char(0xD83D) + u"y" + Char(0xDE00), u"x\uFFFDy\uFFFD", u"x\uFFFDy\uFFFD"},
      {String(1, Char(0xFFFE)) + Char(0xFFFF) + Char(0xFFFD), u"\uFFFD\uFFFD\uFFFD", u"\uFFFD\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8(Written([&](THtSVGWriter& w) { w.Encoded(c.value, false); })), Utf8(c.text));
    EXPECT_EQ(Utf8(Written([&](THtSVGWriter& w) { w.Encoded(c.value, true); })), Utf8(c.attribute));
    // Text has to encode its content as character data, so the quote in the second case stays
    // unescaped here too.
    EXPECT_EQ(Utf8(Written([&](THtSVGWriter& w) { w.Text(0, 0, u"", c.value, u"", u"", u""); })),
              Utf8(u"<text x=\"0 \" y=\"0 \">" + c.text + u"</text>"));
  }
}

}  // namespace
}  // namespace vexo
