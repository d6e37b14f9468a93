/*
 * Cuts pieces off the front of delimited text. Q_StrTok shortens its input in place, whereas
 * SplitEmailAdress leaves the input alone and returns what follows the entry it read.
 */
#include "vexo/core/base/tokens.h"

#include <algorithm>

#include "vexo/rtl/sysutils.h"

namespace vexo {

// With flag set, "a,,b" split at "," gives "a" and leaves ",b"; the next call skips the comma and
// gives "b". Without it delimiters are kept: ",a,b" gives ",a" and leaves ",b". Empty delimiters
// leave s unchanged.
String Q_StrTok(String& s, const String& delimiters, bool flag) {
  if (s.empty() || delimiters.empty()) return {};
  const size_t start = s.find_first_not_of(delimiters);
  if (start == s.npos) {
    String result = flag ? String() : std::move(s);
    s.clear();
    return result;
  }
  const size_t end = std::min(s.find_first_of(delimiters, start), s.size());
  String result = flag ? s.substr(start, end - start) : s.substr(0, end);
  s.erase(0, flag ? end + 1 : end);
  return result;
}

String SplitEmailAdress(const String& s, String& name, String& address) {
  name.clear();
  address.clear();
  const size_t length = s.size();
  size_t p = s.find_first_not_of(u' ');
  if (p == s.npos) p = length;
  if (p < length && (s[p] == u'"' || s[p] == u'\'')) {
    const Char quote = s[p];
    const size_t close = std::min(s.find(quote, p + 1), length);
    name = s.substr(p + 1, close - p - 1);
    p = std::min(close + 1, length);
  }
  // Each space moves the finished word into name, so the last word is left as the address: "Ann
  // Lee a@b, x" gives "Ann Lee", "a@b" and the rest " x". An address in angle brackets takes
  // precedence over that last word.
  size_t wordStart = p;
  bool angleAddress = false;
  for (; p < length; ++p) {
    const Char c = s[p];
    if (c == u',') break;
    if (c == u' ') {
      name.append(s, wordStart, p + 1 - wordStart);
      wordStart = p + 1;
    } else if (c == u'<') {
      name.append(s, wordStart, p - wordStart);
      const size_t close = std::min(s.find(u'>', p + 1), length);
      address = s.substr(p + 1, close - p - 1);
      angleAddress = true;
      p = close;
      break;
    }
  }
  if (!angleAddress) address = s.substr(wordStart, p - wordStart);
  name = rtl::Trim(name);
  address = rtl::Trim(address);
  return p < length ? s.substr(p + 1) : String();
}

}  // namespace vexo
