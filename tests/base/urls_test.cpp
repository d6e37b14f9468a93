/*
 * Checks URL string helpers against tables of inputs and exact results. CombineUrl joins by text
 * alone: dot segments survive, and the base may be a relative or local path. HtEncodeUrl writes
 * UTF-16 as UTF-8 in lower-case percent escapes, while HTTPDecode turns each escape into one code
 * unit, so the second does not undo the first beyond ASCII. The checks are non-fatal, so a failing
 * row does not hide the rows after it.
 */
#include "vexo/core/base/urls.h"

#include <gtest/gtest.h>

namespace vexo {
namespace {

struct UrlsCombineCase {
  String base, relative, expected;
};

// The message prints both inputs, since a failed comparison alone does not tell which row it came
// from.
void UrlsExpectCombined(std::initializer_list<UrlsCombineCase> cases) {
  for (const auto& c : cases) {
    EXPECT_EQ(CombineUrl(c.base, c.relative), c.expected)
        << ::testing::PrintToString(c.base) << " + " << ::testing::PrintToString(c.relative);
  }
}

TEST(CombineUrl, NamesPathsAndSchemeRelativeLinks) {
  UrlsExpectCombined({
      {u"http://host/dir/page.html", u"img.png", u"http://host/dir/img.png"},
      {u"http://host/dir/page.html", u"/a/b.png", u"http://host/a/b.png"},
      {u"http://host/dir/page.html", u"//cdn.org/x.js", u"http://cdn.org/x.js"},
      {u"http://host/dir/page.html", u"../g", u"http://host/dir/../g"},  // dot segments stay
      {u"dir/page.html", u"x.png", u"dir/x.png"},
  });
}

// Reference resolution examples of RFC 3986 section 5.4.1 that need no dot-segment removal.
TEST(CombineUrl, Rfc3986Examples) {
  // The base splits into directory "/b/c/", name "d;p" and query "q". "g" replaces name and query,
  // "?y" keeps the name, and "#s" keeps both.
  const String base = u"http://a/b/c/d;p?q";
  UrlsExpectCombined({
      {base, u"g", u"http://a/b/c/g"},
      {base, u"g/", u"http://a/b/c/g/"},
      {base, u"/g", u"http://a/g"},
      {base, u"//g", u"http://g"},
      {base, u"?y", u"http://a/b/c/d;p?y"},
      {base, u"g?y", u"http://a/b/c/g?y"},
      {base, u"#s", u"http://a/b/c/d;p?q#s"},
      {base, u"g#s", u"http://a/b/c/g#s"},
      {base, u"g?y#s", u"http://a/b/c/g?y#s"},
      {base, u";x", u"http://a/b/c/;x"},
      {base, u"g;x", u"http://a/b/c/g;x"},
  });
}

TEST(CombineUrl, BaseWithoutPathOrWithSlashesInQueryAndFragment) {
  UrlsExpectCombined({
      {u"http://h", u"a.html", u"http://h/a.html"},
      {u"http://h?x=1", u"a.html", u"http://h/a.html"},
      {u"http://a/b?u=/c/d", u"g", u"http://a/g"},
      {u"http://a/b?u=/c/d", u"/g", u"http://a/g"},
      {u"http://a/b#x/y", u"g", u"http://a/g"},
      {u"http://a/b?q#x/y", u"#z", u"http://a/b?q#z"},
      {u"http://a/b#x?y", u"?z", u"http://a/b?z"},
      {u"ftp://a/b/c", u"/g", u"ftp://a/g"},
      {u"file:///home/u/p.html", u"/x", u"file:///x"},
  });
}

// A base with no scheme falls back to http, and the drive letter in "c:\docs" is not taken for
// one. A host that merely begins with "http" still gets the scheme put before it.
TEST(CombineUrl, SchemeRelativeLinksKeepTheBaseScheme) {
  UrlsExpectCombined({
      {u"https://a/b", u"//h/x", u"https://h/x"},
      {u"http://a/b", u"//httpd.example/x", u"http://httpd.example/x"},
      {u"https://a/b", u"//httpd.example/x", u"https://httpd.example/x"},
      {u"page.html", u"//httpd.example/x", u"http://httpd.example/x"},
      {u"c:\\docs\\page.html", u"//h/x", u"http://h/x"},
  });
}

TEST(HtEncodeUrl, Utf8PercentEncoding) {
  struct Case {
    String s, expected;
  };
  const Case cases[] = {
      {u"a b/\u00E9", u"a+b%2f%c3%a9"},
      {u"AZaz09!()*-.\\_~", u"AZaz09!()*-.\\_~"},
      {u"'\"#%&+,:;<=>?@[]^`{|}", u"%27%22%23%25%26%2b%2c%3a%3b%3c%3d%3e%3f%40%5b%5d%5e%60%7b%7c%7d"},
      {String(u"\0\x7f", 2), u"%00%7f"},
      {u"\u0080\u07FF\u0800\u20AC\uFFFF", u"%c2%80%df%bf%e0%a0%80%e2%82%ac%ef%bf%bf"},
      {u"\U0001F600", u"%f0%9f%98%80"},
      {u"\U0010FFFF", u"%f4%8f%bf%bf"},
      {String(1, 0xD83D) + u"x", u"%ef%bf%bdx"},                       // lone high surrogate
      {String(1, 0xDE00), u"%ef%bf%bd"},                               // lone low surrogate
      {String(1, 0xDE00) + String(1, 0xD83D), u"%ef%bf%bd%ef%bf%bd"},  // reversed pair
  };
  for (const auto& c : cases)
    EXPECT_EQ(HtEncodeUrl(c.s), c.expected) << ::testing::PrintToString(c.s);
}

TEST(HTTPDecode, EscapesToSingleUnits) {
  struct Case {
    String s, expected;
  };
  // "%%" is used up as a pair, so "%%41" gives "%41" and not "%A". Malformed escapes stay as they
  // are, and a NUL ends the result.
  const Case cases[] = {
      {u"a%20b", u"a b"},     {u"%%", u"%"},
      {u"%41%4a%4A", u"AJJ"}, {u"%c3%a9", u"\u00C3\u00A9"},  // no UTF-8 decoding
      {u"100%", u"100%"},     {u"%4", u"%4"},
      {u"%zz%4g", u"%zz%4g"}, {u"%%41", u"%41"},
      {u"a+b", u"a+b"},       {String(u"a\0%41", 5), u"a"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HTTPDecode(c.s), c.expected) << ::testing::PrintToString(c.s);
}

}  // namespace
}  // namespace vexo
