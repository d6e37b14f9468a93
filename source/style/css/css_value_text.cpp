#include "vexo/style/css/css_value_text.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "style/css/css_chars.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {
namespace {

bool TextIsPunctuation(TCSSTokenType Kind) {
  switch (Kind) {
    case ctBlockStart:
    case ctBlockEnd:
    case ctColon:
    case ctSemicolon:
    case ctComma:
    case ctOpenPar:
    case ctClosePar:
    case ctOpenBr:
    case ctCloseBr:
      return true;
    default:
      return false;
  }
}

constexpr char16_t kHexDigits[] = u"0123456789abcdef";

// Six digits, so the character after the escape is never taken for one more digit.
void TextAppendHexEscape(String& Out, Char c) {
  Out += u"\\00";
  for (int shift = 12; shift >= 0; shift -= 4)
    Out += kHexDigits[(c >> shift) & 0xF];
}

// What a URL spliced into url("...") must not hold as it is: what would end the string or the
// function, start an escape, or be a blank or a control character.
bool URLCharNeedsPercent(Char c) {
  return c <= u' ' || c == 0x7F || std::u16string_view(u"\"'()\\").find(c) != std::u16string_view::npos;
}

// A name the tokenizer reads back whole: an identifier (Start), or the name after "#".
void TextAppendName(String& Out, std::u16string_view Name, bool Start) {
  // An escaped line break is dropped on reading: the one way to write an empty identifier.
  if (Start && Name.empty()) Out += u"\\\r";
  for (size_t i = 0; i < Name.size(); ++i) {
    const Char c = Name[i];
    const bool readsAsNumber = Start && CSSIsDigit(c) && (i == 0 || (i == 1 && Name[0] == u'-'));
    if (c < 0x20 || c == 0x7F || readsAsNumber) {
      TextAppendHexEscape(Out, c);
    } else if (CSSIsNameChar(c)) {
      Out += c;
    } else {
      Out += u'\\';
      Out += c;
    }
  }
}

void TextAppendString(String& Out, std::u16string_view s) {
  Out += u'\'';
  for (Char c : s) {
    if (c == u'\r' || c == u'\n') {
      TextAppendHexEscape(Out, c);
    } else {
      if (c == u'\\' || c == u'\'') Out += u'\\';
      Out += c;
    }
  }
  Out += u'\'';
}

// A quoted URL leaves the cursor on the ")" after it, which is then a token of its own; an unquoted
// one takes its ")". So a URL followed by a ")" token is written quoted and left open (unquoted
// when it holds both quotes), any other unquoted where the text allows.
void TextAppendURL(String& Out, const String& URL, bool ClosedByNext) {
  const bool hasApostrophe = URL.find(u'\'') != String::npos;
  const Char quote = hasApostrophe ? u'"' : u'\'';
  const bool unquoted = !URL.empty() && URL.find(u')') == String::npos && URL.front() > u' ' &&
                        URL.back() > u' ' && URL.front() != u'\'' && URL.front() != u'"';
  Out += u"url(";
  if (ClosedByNext && !(unquoted && hasApostrophe && URL.find(u'"') != String::npos)) {
    if (!URL.empty()) Out += quote + URL + quote;
    return;
  }
  Out += unquoted ? URL : quote + URL + quote;
  Out += u')';
}

bool TextIsControlDelimiter(const TCSSToken& T) {
  return T.CType == ctDelimiter && !T.Name.empty() && T.Name[0] <= u' ';
}

// Whether every "(" of Value closes after it: an unquoted url( reads up to the next ")", wherever
// that is.
bool TextParenthesesClose(std::u16string_view Value) {
  int32_t open = 0;
  for (char16_t c : Value) {
    if (c == u'(') ++open;
    if (c == u')' && open > 0) --open;
  }
  return open == 0;
}

}  // namespace

String CSSValuetoString(const TCSSValue& V) {
  String out;
  TextAppendName(out, V.Name, true);
  out += u':';
  if (CSSValueKeptAsText(V)) {
    if (!V.Value.empty()) out += V.Value.front().Name;
    out += V.Important ? u"!important;" : u";";
    return out;
  }
  const TCSSTokens& tokens = V.Value;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const TCSSToken& t = tokens[i];
    const TCSSToken* prev = i > 0 ? &tokens[i - 1] : nullptr;
    if (TextIsPunctuation(t.CType)) {
      if (t.CType == ctOpenPar && prev && prev->CType == ctIdent) out += u' ';  // else a function
      out += t.Name;
      continue;
    }
    // A number directly before "%" (or before a character that a blank would swallow) would
    // read back as a percentage: a comment keeps them apart.
    if (prev && prev->CType == ctNumber && t.CType == ctDelimiter) out += u"/**/";
    switch (t.CType) {
      case ctHash:
        out += u" #";
        TextAppendName(out, t.Name, false);
        break;
      case ctURI:
        if (prev && !TextIsPunctuation(prev->CType)) out += u' ';
        TextAppendURL(out, t.Name, i + 1 < tokens.size() && tokens[i + 1].CType == ctClosePar);
        break;
      case ctSpace:
        out += u' ';
        break;
      default:
        // A blank before a control character would join the blank's run.
        if (prev && !TextIsControlDelimiter(t)) out += u' ';
        if (t.CType == ctString) {
          TextAppendString(out, t.Name);
        } else if (t.CType == ctIdent || t.CType == ctFunction) {
          TextAppendName(out, t.Name, true);
        } else {
          out += t.Name;
        }
    }
  }
  // Nothing written ends in a blank that trimming could take: a blank here is an escaped one.
  out += V.Important ? u"!important;" : u";";
  return out;
}

String CSSQuotedString(std::u16string_view s) {
  String out;
  TextAppendString(out, s);
  return out;
}

String CSSQuotedURL(std::u16string_view URL) {
  String out = u"url(\"";
  for (Char c : URL) {
    if (URLCharNeedsPercent(c)) {
      out += u'%';
      out += kHexDigits[c >> 4];
      out += kHexDigits[c & 0xF];
    } else {
      out += c;
    }
  }
  out += u"\")";
  return out;
}

bool CSSValueHoldsDeclarationEnd(std::u16string_view Value) {
  return std::ranges::any_of(
      Value, [](char16_t c) { return c < u' ' || c == 0x7F || c == u';' || c == u'{' || c == u'}'; });
}

bool CSSValueIsPlain(std::u16string_view Value) {
  return !CSSValueHoldsDeclarationEnd(Value) && Value.find_first_of(u"\"'\\") == std::u16string_view::npos &&
         Value.find(u"/*") == std::u16string_view::npos && TextParenthesesClose(Value);
}

}  // namespace vexo
