#include "style/css/css_variable_substitution.h"

#include <algorithm>

#include "style/css/css_chars.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/css/css_value.h"

namespace vexo {
namespace {

// Fallbacks inside fallbacks deeper than this are not followed: the stack stays small whatever
// the text.
constexpr int32_t kMaxFallbackDepth = 32;

bool IsBlank(Char c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// Characters that would run on into the token before or after them.
bool Joins(Char c) {
  return CSSIsNameChar(c) || c == u'.' || c == u'%' || c == u'\\';
}

size_t SkipBlanks(std::u16string_view Text, size_t i) {
  while (i < Text.size() && IsBlank(Text[i]))
    ++i;
  return i;
}

// Past the string that opens at i, its escapes included.
size_t SkipString(std::u16string_view Text, size_t i) {
  const Char quote = Text[i++];
  while (i < Text.size()) {
    if (Text[i] == u'\\') {
      i += 2;
    } else if (Text[i++] == quote) {
      return i;
    }
  }
  return Text.size();
}

size_t SkipComment(std::u16string_view Text, size_t i) {
  const size_t end = Text.find(u"*/", i + 2);
  return end == std::u16string_view::npos ? Text.size() : end + 2;
}

// Past the name (escapes included) that starts at i.
size_t SkipName(std::u16string_view Text, size_t i) {
  while (i < Text.size()) {
    if (Text[i] == u'\\') {
      i += 2;
    } else if (CSSIsNameChar(Text[i])) {
      ++i;
    } else {
      break;
    }
  }
  return std::min(i, Text.size());
}

// The ")" that closes the bracket open before i, or the end of the text, where CSS closes it.
size_t MatchingClose(std::u16string_view Text, size_t i) {
  int32_t depth = 0;
  while (i < Text.size()) {
    const Char c = Text[i];
    if (c == u'"' || c == u'\'') {
      i = SkipString(Text, i);
      continue;
    }
    if (c == u'/' && i + 1 < Text.size() && Text[i + 1] == u'*') {
      i = SkipComment(Text, i);
      continue;
    }
    if (c == u'\\') {
      i += 2;
      continue;
    }
    if (c == u'(') ++depth;
    if (c == u')' && depth-- == 0) return i;
    ++i;
  }
  return Text.size();
}

class TSubstitution {
 public:
  TSubstitution(const TCSSVariableResolver& Resolve, String& Out) : fResolve(Resolve), fOut(Out) {}

  bool Run(std::u16string_view Text, int32_t Depth) {
    if (Depth > kMaxFallbackDepth) return false;
    size_t i = 0;
    while (i < Text.size()) {
      const Char c = Text[i];
      size_t next = i + 1;
      if (c == u'"' || c == u'\'') {
        next = SkipString(Text, i);
      } else if (c == u'/' && i + 1 < Text.size() && Text[i + 1] == u'*') {
        next = SkipComment(Text, i);
      } else if (c == u'\\' || CSSIsNameChar(c)) {
        next = SkipName(Text, i);
        if (next < Text.size() && Text[next] == u'(') {
          const std::u16string_view name = Text.substr(i, next - i);
          if (rtl::SameText(name, u"var")) {
            next = Reference(Text, next + 1, Depth);
            if (next == std::u16string_view::npos) return false;
            i = next;
            continue;
          }
          // An unquoted url() reads up to its ")" as it stands.
          if (rtl::SameText(name, u"url") && !StartsQuoted(Text, next + 1))
            next = std::min(Text.find(u')', next), Text.size() - 1) + 1;
        }
      }
      if (!Append(Text.substr(i, next - i), false)) return false;
      i = next;
    }
    return true;
  }

 private:
  static bool StartsQuoted(std::u16string_view Text, size_t i) {
    i = SkipBlanks(Text, i);
    return i < Text.size() && (Text[i] == u'"' || Text[i] == u'\'');
  }

  // The reference whose arguments start at i; past its ")", or npos when it is invalid.
  size_t Reference(std::u16string_view Text, size_t i, int32_t Depth) {
    constexpr size_t kInvalid = std::u16string_view::npos;
    i = SkipBlanks(Text, i);
    const size_t nameEnd = SkipName(Text, i);
    const std::u16string_view name = Text.substr(i, nameEnd - i);
    if (!CSSIsCustomPropertyName(name)) return kInvalid;
    i = SkipBlanks(Text, nameEnd);
    const bool hasFallback = i < Text.size() && Text[i] == u',';
    const size_t close = hasFallback ? MatchingClose(Text, i + 1) : i;
    if (close < Text.size() && Text[close] != u')') return kInvalid;
    const size_t end = std::min(close + 1, Text.size());
    String value;
    switch (fResolve(name, value)) {
      case TCSSVariableLookup::Found:
        return Append(value, true) ? end : kInvalid;
      case TCSSVariableLookup::Cyclic:
        return kInvalid;
      case TCSSVariableLookup::Missing:
        break;
    }
    if (!hasFallback) return kInvalid;
    String fallback;
    TSubstitution inner(fResolve, fallback);
    if (!inner.Run(rtl::Trim(Text.substr(i + 1, close - i - 1)), Depth + 1)) return kInvalid;
    return Append(fallback, true) ? end : kInvalid;
  }

  // A substituted value is kept apart from the text on either side where the two would join.
  bool Append(std::u16string_view Piece, bool Substituted) {
    if (Piece.empty()) return true;
    if ((Substituted || fLastSubstituted) && !fOut.empty() && Joins(fOut.back()) && Joins(Piece.front()))
      fOut += u"/**/";
    fOut += Piece;
    fLastSubstituted = Substituted;
    return fOut.size() <= kCSSVariableTextLimit;
  }

  const TCSSVariableResolver& fResolve;
  String& fOut;
  bool fLastSubstituted = false;
};

}  // namespace

bool CSSSubstituteVariables(std::u16string_view Text, const TCSSVariableResolver& Resolve, String& Out) {
  Out.clear();
  return TSubstitution(Resolve, Out).Run(Text, 0);
}

}  // namespace vexo
