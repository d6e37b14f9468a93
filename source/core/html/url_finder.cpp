/*
 * Copies a text and replaces the web and mail addresses it recognises by what a callback returns
 * for them. The scan alternates between gaps, copied unchanged, and words, which begin at an ASCII
 * letter or digit and may take in a query. A lowercased copy of the word serves the tests; the
 * callback gets the original spelling, with a scheme put in front where one is needed.
 */
#include "vexo/core/html/url_finder.h"

#include <string_view>

#include "core/base/lower_case.h"
#include "vexo/core/base/string_utils.h"

namespace vexo {
namespace {

bool UrlFinderIsWordStart(Char c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

bool UrlFinderIsWordChar(Char c) {
  return UrlFinderIsWordStart(c) || std::u16string_view(u"%'+,-./:=@_").find(c) != std::u16string_view::npos;
}

// What a query after "?" runs over.
bool UrlFinderIsQueryChar(Char c) {
  return c > u' ' && c != u'"' && c <= u'~';
}

bool UrlFinderHasAddressPrefix(std::u16string_view Lower) {
  for (std::u16string_view Prefix : {u"http://", u"https://", u"www.", u"ftp://", u"ftps://", u"mailto:"}) {
    if (Lower.starts_with(Prefix)) return true;
  }
  return false;
}

// A host ending in one of the common top-level domains, or in a point and one character after
// at least two characters ("site.x"; "a.b" is more often an abbreviation or a number).
bool UrlFinderHasDomainEnding(std::u16string_view Lower) {
  // The path and query are cut off first, so "site.com/a.html" is judged by ".com" and not by
  // ".html".
  const std::u16string_view Host = Lower.substr(0, Lower.find_first_of(u"/?"));
  const size_t Dot = Host.rfind(u'.');
  if (Dot == Host.npos) return false;
  const std::u16string_view Ending = Host.substr(Dot);
  if (StrIn(Ending, {u".com", u".net", u".org", u".int", u".edu", u".gov"})) return true;
  return Ending.size() == 2 && Dot >= 2;
}

bool UrlFinderIsAddress(std::u16string_view Lower) {
  if (UrlFinderHasAddressPrefix(Lower)) return true;
  return Lower.find(u'.', 1) != Lower.npos && UrlFinderHasDomainEnding(Lower);
}

// The address as Proc gets it.
String UrlFinderAddress(std::u16string_view Word, std::u16string_view Lower) {
  const bool NeedsScheme =
      Lower.find(u"//") == Lower.npos && !Lower.starts_with(u"http") && !Lower.starts_with(u"mailto:");
  return NeedsScheme ? u"http://" + String(Word) : String(Word);
}

}  // namespace

String ReplaceTextURLs(const String& Text, const TURLReplaceProc& Proc) {
  const std::u16string_view View = Text;
  String Result;
  Result.reserve(View.size());
  size_t i = 0;
  while (i < View.size()) {
    const size_t Gap = i;
    while (i < View.size() && !UrlFinderIsWordStart(View[i]))
      ++i;
    Result.append(View.substr(Gap, i - Gap));
    if (i == View.size()) break;

    const size_t Start = i;
    while (i < View.size() && UrlFinderIsWordChar(View[i]))
      ++i;
    // The word stopped at "?", which is no word character. It runs on over the query only if it
    // already has a point past its first character: "site.com?id=1" is one word, while "why?no"
    // splits in two.
    if (i < View.size() && View[i] == u'?' && View.substr(Start, i - Start).find(u'.', 1) != View.npos) {
      while (i < View.size() && UrlFinderIsQueryChar(View[i]))
        ++i;
    }
    const std::u16string_view Word = View.substr(Start, i - Start);
    String Lower(Word);
    hLower(Lower);
    if (UrlFinderIsAddress(Lower)) {
      Result += Proc(UrlFinderAddress(Word, Lower));
    } else {
      Result.append(Word);
    }
  }
  return Result;
}

}  // namespace vexo
