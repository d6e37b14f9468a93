/*
 * Cuts HTML text into tokens, one per NextToken call, reusing a single Token while the cursor SP
 * moves over the text. NextToken reads text straight away or lets ReadToken choose a reader by the
 * class of the current character, which depends on whether the cursor is inside a tag. The kind
 * the previous call left in Token steers the next one, so it is state and not just a result. A tag
 * comes out in pieces, and the ">" that opens a script or style element brings its raw body along.
 */
#include "vexo/core/html/html_tokenizer.h"

#include <algorithm>
#include <string_view>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/html/html_char_classes.h"
#include "core/html/html_parser_tables.h"
#include "core/html/html_raw_body.h"
#include "vexo/core/html/html_entities.h"
#include "vexo/core/html/html_name_list.h"
#include "vexo/core/html/html_parser_exception.h"
#include "vexo/rtl/characters.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"

namespace vexo {
namespace {

constexpr std::u16string_view kHtmlTokScriptEnd = u"</script>";
constexpr std::u16string_view kHtmlTokStyleEnd = u"</style>";
constexpr std::u16string_view kHtmlTokCDataOpen = u"<![CDATA[";
constexpr uint32_t kHtmlTokReplacementChar = 0xFFFD;
constexpr uint32_t kHtmlTokMaxCodePoint = 0x10FFFF;
// The ";" of a reference stands at most this many characters after its "&".
constexpr ptrdiff_t kHtmlTokMaxReferenceLength = 25;

// p moved on by Count characters, but never past end.
const Char* HtmlTokSkip(const Char* p, const Char* end, ptrdiff_t Count) {
  return p + std::min(Count, end - p);
}

// The first "<" or "&" at or after p, or end; text runs are scanned 8 characters at a time.
const Char* HtmlTokFindTextBreak(const Char* p, const Char* end) {
#if defined(__SSE2__)
  const __m128i lt = _mm_set1_epi16(u'<');
  const __m128i amp = _mm_set1_epi16(u'&');
  for (; end - p >= 8; p += 8) {
    const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const int found =
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(chars, lt), _mm_cmpeq_epi16(chars, amp)));
    // The byte mask holds two bits per 16-bit character, hence the halving: a first match in
    // character 3 sets bits 6 and 7, ctz gives 6, and p moves on by 3.
    if (found != 0) return p + __builtin_ctz(static_cast<unsigned>(found)) / 2;
  }
#endif
  while (p < end && *p != u'<' && *p != u'&')
    ++p;
  return p;
}

// Characters that may follow "<" to start a tag name.
bool HtmlTokStartsTagName(Char c) {
  return c >= 0x80 || c == u'-' || c == u'.' || c == u'/' || c == u':' || c == u'_' ||
         (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Whether the text at p begins with Prefix exactly.
bool HtmlTokStartsWith(const Char* p, const Char* end, std::u16string_view Prefix) {
  return static_cast<size_t>(end - p) >= Prefix.size() && std::u16string_view(p, Prefix.size()) == Prefix;
}

// Whether the text at p begins with Lower, the text's letters A-Z folded to lower case.
bool HtmlTokStartsWithFolded(const Char* p, const Char* end, std::u16string_view Lower) {
  if (static_cast<size_t>(end - p) < Lower.size()) return false;
  for (Char want : Lower) {
    Char c = *p++;
    if (c >= u'A' && c <= u'Z') c += u'a' - u'A';
    if (c != want) return false;
  }
  return true;
}

// The number of a numeric reference between p and end (the ";"). The prefix is read as the
// cursor's number readers read it (blanks, one ",", blanks, one sign), but the digits never wrap:
// a value above U+10FFFF or below zero gives U+FFFD. No digits give 0.
uint32_t HtmlTokReadReferenceNumber(const Char* p, const Char* end, bool Hex) {
  auto skipBlanks = [&] {
    while (p < end && *p <= u' ')
      ++p;
  };
  skipBlanks();
  if (p < end && *p == u',') {
    ++p;
    skipBlanks();
  }
  bool negative = false;
  if (p < end && (*p == u'+' || *p == u'-')) negative = *p++ == u'-';
  const uint32_t base = Hex ? 16 : 10;
  uint32_t value = 0;
  bool tooLarge = false;
  for (int digit; p < end && (digit = rtl::DigitValue(*p, static_cast<int>(base))) >= 0; ++p) {
    // Once the value is too large, the remaining digits are passed over without being added.
    // Before that it is at most 0x10FFFF, so one more hex digit gives at most 0x10FFFFF, which
    // fits 32 bits.
    if (tooLarge) continue;
    value = value * base + static_cast<uint32_t>(digit);
    tooLarge = value > kHtmlTokMaxCodePoint;
  }
  if (tooLarge || (negative && value != 0)) return kHtmlTokReplacementChar;
  return value;
}

// A script or style body ends at its closing tag (letters of any case, nothing before the ">"),
// at U+0000 or at the end of the text.
const Char* HtmlTokFindRawBodyEnd(const Char* p, const Char* end, std::u16string_view ClosingTag) {
  for (; p < end && *p != 0; ++p) {
    if (*p == u'<' && HtmlTokStartsWithFolded(p, end, ClosingTag)) break;
  }
  return p;
}

}  // namespace

THTMLTokenizer::THTMLTokenizer(const String& s) : THTMLTokenizer(String(s)) {}

// The entity dictionary pointer is copied here, so InitializeHtmlParser must have run before a
// tokenizer is constructed.
THTMLTokenizer::THTMLTokenizer(String&& s) : SP(std::move(s)), EntityDictionary(HtEntityDictionary) {
  SP.SkipBlanks();
}

THTMLTokenizer::THTMLTokenizer(TTextInPlace s) : SP(s), EntityDictionary(HtEntityDictionary) {
  SP.SkipBlanks();
}

THTMLTokenizer::~THTMLTokenizer() = default;

bool THTMLTokenizer::NextToken(bool AllowString) {
  if (SP.Empty()) {
    Empty = true;
    return false;
  }
  Token.StartPos = CursorIndex();
  bool more = true;
  // After a ">" everything up to the next "<" is text, so blanks there stay part of it rather than
  // becoming an htSpace token.
  if (Token.CType == htTagEnd && SP.Current() != u'<') {
    ReadText();
  } else {
    more = ReadToken(AllowString);
  }
  Token.EndPos = CursorIndex();
  return more;
}

bool THTMLTokenizer::ReadToken(bool AllowString) {
  // Where no string is wanted, quotes are stepped over and what follows is read as a plain token.
  // StartPos was taken before this, so the token's range includes them.
  if (FInTag && !AllowString) {
    while (SP.p < SP.pend && (*SP.p == u'"' || *SP.p == u'\''))
      ++SP.p;
    if (SP.Empty()) {
      Empty = true;
      return false;
    }
  }
  switch (HtmlCharClass(FInTag, SP.Current())) {
    case hcOther:
      if (FInTag) {
        ReadIdent();
      } else {
        ReadText();
      }
      return true;
    case hcName:
      if (Token.CType == htTagStart) {
        ReadTag();
      } else {
        ReadIdent();
      }
      return true;
    case hcBlank:
      return ReadBlanks();
    case hcQuote:
      ReadString();
      return true;
    case hcTagStart:
      ReadTagStart();
      return true;
    case hcTagEnd:
      ReadTagEnd();
      return true;
    case hcSlash:
      Next2(htTagClose);
      // Clearing the tag name keeps the ">" of "</script>" from starting another raw body in
      // ReadTagEnd.
      FCurrentTag.clear();
      return true;
    case hcEquals:
      Next2(htEq);
      return true;
  }
  return true;
}

void THTMLTokenizer::Next2(THTMLTokenType Kind) {
  Token.CType = Kind;
  SP.Next();
}

// A single blank leaves Name untouched; only a run of two or more is copied. The result is false
// when the blanks reach the end of the text, although the token is already marked htSpace.
bool THTMLTokenizer::ReadBlanks() {
  const Char* start = SP.p;
  const Char* p = start;
  while (p < SP.pend && *p <= u' ')
    ++p;
  Token.CType = htSpace;
  if (p - start > 1) Token.Name.assign(start, p);
  SP.p = p;
  return p < SP.pend;
}

void THTMLTokenizer::ReadTagStart() {
  const Char* p = SP.p;
  const Char next = p[1];
  if (next == u'!') {
    if (p[2] == u'-') {
      ReadComment();
    } else if (HtmlTokStartsWith(p + 2, SP.pend, u"[CDA")) {
      ReadCData();
    } else {
      ReadCustom();
    }
  } else if (next == u'?') {
    ReadDirective();
  } else if (HtmlTokStartsTagName(next)) {
    Next2(htTagStart);
    FInTag = true;
  } else if (XMLMode) {
    const String shown = p + 1 < SP.pend ? String(1, next) : String();
    throw EHtmlParserException(rtl::Format(u"Invalid tag name %s. Line %d position %d",
                                           {shown, int64_t{SP.Line()}, int64_t{SP.Pos()}}));
  } else {
    // A "<" that starts no tag is text.
    SP.Next();
    // The "<" has been stepped over first because AppendText stops at one. So "a < b" gives two
    // text tokens, "a " and "< b".
    Token.CType = htString;
    Token.Name.assign(1, u'<');
    AppendText();
  }
}

// For script and style tags outside XML mode the htTagEnd kind is overwritten with htScript or
// htStyle, even when the body is empty, so the caller gets no separate token for that ">".
void THTMLTokenizer::ReadTagEnd() {
  Next2(htTagEnd);
  FInTag = false;
  if (XMLMode) return;
  if (rtl::SameText(FCurrentTag, u"script")) {
    ReadScript();
  } else if (rtl::SameText(FCurrentTag, u"style")) {
    ReadStyle();
  }
}

void THTMLTokenizer::ReadComment() {
  // "<!" and the two characters after it; their "--" counts, so "<!-->" is empty.
  const Char* start = HtmlTokSkip(SP.p, SP.pend, 4);
  const Char* p = start;
  while (p < SP.pend && !(*p == u'>' && p[-1] == u'-' && p[-2] == u'-'))
    ++p;
  Token.CType = htComment;
  if (p < SP.pend) {
    // In "<!--->" the ">" is at 5 and p - 2 is 3, before start at 4; max turns that into an empty
    // comment. "<!--a-->" gives "a".
    Token.Name.assign(start, std::max(start, p - 2));
    SP.p = p + 1;
  } else {
    Token.Name.assign(start, p);
    SP.p = p;
  }
}

void THTMLTokenizer::ReadCData() {
  const Char* start = HtmlTokSkip(SP.p, SP.pend, kHtmlTokCDataOpen.size());
  const std::u16string_view rest(start, SP.pend - start);
  const size_t close = rest.find(u"]]>");
  Token.CType = htCData;
  if (close == std::u16string_view::npos) {
    Token.Name.assign(rest);
    SP.p = SP.pend;
  } else {
    Token.Name.assign(rest.substr(0, close));
    SP.p = start + close + 3;
  }
}

void THTMLTokenizer::ReadCustom() {
  const Char* start = HtmlTokSkip(SP.p, SP.pend, 2);
  const Char* p = start;
  while (p < SP.pend && *p != u'>')
    ++p;
  // An empty declaration keeps the previous token's kind and text.
  if (p > start) {
    Token.CType = htCustom;
    Token.Name.assign(start, p);
  }
  SP.p = HtmlTokSkip(p, SP.pend, 1);
}

void THTMLTokenizer::ReadDirective() {
  const Char* start = HtmlTokSkip(SP.p, SP.pend, 2);
  const Char* p = start;
  while (p < SP.pend && *p != u'>')
    ++p;
  // One "?" before the ">" is dropped, so "<?xml?>" gives "xml". The test p > start keeps "<?>"
  // from taking its opening "?" for a closing one, which would put nameEnd before start.
  const Char* nameEnd = p > start && p < SP.pend && p[-1] == u'?' ? p - 1 : p;
  Token.CType = htDirective;
  Token.Name.assign(start, nameEnd);
  SP.p = HtmlTokSkip(p, SP.pend, 1);
}

void THTMLTokenizer::ReadIdent() {
  const Char* start = SP.p;
  const Char* p = start + 1;
  for (; p < SP.pend; ++p) {
    const Char c = *p;
    if (c == 0) break;
    // Classes from hcBlank on end the name, so the order of the enumerators matters. A "/" stays
    // in unless ">" follows: "a/b" is one name, while "a/>" ends after "a".
    if (HtmlCharClass(true, c) >= hcBlank && !(c == u'/' && p[1] != u'>')) break;
  }
  Token.CType = htIdent;
  Token.Name.assign(start, p);
  SP.p = p;
}

void THTMLTokenizer::ReadTag() {
  const Char* start = SP.p;
  const Char* p = start;
  for (; p < SP.pend; ++p) {
    const Char c = *p;
    if (!(c > 0xFF || HtmlCharClasses[true][c] == hcName || (c == u'/' && p[1] != u'>'))) break;
  }
  SP.p = p;
  Token.CType = htIdent;
  Token.Name = InternTagName(start, static_cast<int32_t>(p - start));
  FCurrentTag = Token.Name;
}

String THTMLTokenizer::InternTagName(const Char* Start, int32_t Length) {
  if (Length > HtMaxInternedNameLength) return String(Start, Length);
  THtNameList& list = TagList ? *TagList : OwnTagList();
  return list.Intern(std::u16string_view(Start, Length));
}

THtNameList& THTMLTokenizer::OwnTagList() {
  // XMLMode is consulted only when the list is made, so it has to be set before the first tag name
  // is read. Storing the pointer in TagList lets later names skip this method.
  if (!FOwnTagList) FOwnTagList = std::make_unique<THtNameList>(XMLMode ? nullptr : HtGlobalTagList);
  TagList = FOwnTagList.get();
  return *FOwnTagList;
}

void THTMLTokenizer::ReadScript() {
  const Char* start = SP.p;
  SP.p = HtmlTokFindRawBodyEnd(start, SP.pend, kHtmlTokScriptEnd);
  Token.CType = htScript;
  Token.Name = HtmlScriptBodyAsRead(std::u16string_view(start, SP.p - start));
}

void THTMLTokenizer::ReadStyle() {
  const Char* start = SP.p;
  SP.p = HtmlTokFindRawBodyEnd(start, SP.pend, kHtmlTokStyleEnd);
  Token.CType = htStyle;
  Token.Name = HtmlStyleBodyAsRead(std::u16string_view(start, SP.p - start));
}

void THTMLTokenizer::ReadText() {
  Token.CType = htString;
  Token.Name.clear();
  AppendText();
}

void THTMLTokenizer::AppendText() {
  String& out = Token.Name;
  const Char* p = SP.p;
  while (p < SP.pend) {
    const Char* run = p;
    p = HtmlTokFindTextBreak(p, SP.pend);
    out.append(run, p);
    if (p == SP.pend || *p == u'<') break;
    // Escape starts just after the "&" and moves SP.p only past a reference it accepts. Hence
    // "a&lt;b" gives "a<b", and the decoded "<" does not end the run, since only the source text
    // is scanned.
    SP.p = p + 1;
    rtl::AppendUTF16(out, Escape());
    p = SP.p;
  }
  SP.p = p;
}

// The other kind of quote, "<" and ">" are plain content here. The closing quote is consumed but
// not stored, and a string without one runs to the end of the text.
void THTMLTokenizer::ReadString() {
  const Char quote = SP.Current();
  const Char* p = SP.p + 1;
  String& out = Token.Name;
  out.clear();
  while (p < SP.pend) {
    const Char* run = p;
    while (p < SP.pend && *p != quote && *p != u'&')
      ++p;
    out.append(run, p);
    if (p == SP.pend) break;
    if (*p == quote) {
      ++p;
      break;
    }
    SP.p = p + 1;
    rtl::AppendUTF16(out, Escape());
    p = SP.p;
  }
  SP.p = p;
  Token.CType = htString;
}

// Expects the cursor just after the "&" and returns the code point to write. When nothing is
// recognised it returns "&" and leaves the cursor alone, so the characters that follow are read as
// ordinary text.
uint32_t THTMLTokenizer::Escape() {
  const Char* p = SP.p;
  const ptrdiff_t left = SP.pend - p;
  // The shortcuts compare three characters and never consume past the end.
  if (left >= 3) {
    auto consume = [&](ptrdiff_t Count, uint32_t Result) {
      SP.p = HtmlTokSkip(p, SP.pend, Count);
      return Result;
    };
    const std::u16string_view head(p, 3);
    if (head == u"lt;") return consume(3, u'<');
    if (head == u"gt;") return consume(3, u'>');
    if (head == u"quo") return consume(5, u'"');
    if (head == u"amp") return consume(4, u'&');
    if (head == u"nbs") return consume(5, 0xA0);
  }
  const Char* limit = HtmlTokSkip(p, SP.pend, kHtmlTokMaxReferenceLength);
  const Char* semicolon = p;
  while (semicolon < limit && *semicolon != u';' && *semicolon != 0 && *semicolon != u' ')
    ++semicolon;
  // A blank or U+0000 before the ";" ends the search, so "fish & chips;" keeps its "&". Comparing
  // with limit first avoids reading a character at the end of the text.
  if (semicolon == limit || *semicolon != u';') return u'&';
  if (*p == u'#') {
    const bool hex = p[1] == u'x';
    SP.p = semicolon + 1;
    return HtmlTokReadReferenceNumber(p + (hex ? 2 : 1), semicolon, hex);
  }
  const uint32_t value = EntityDictionary->FindEntity(p, static_cast<int32_t>(semicolon - p));
  // A result of 0 counts as an unknown name, which then stays in the text together with its "&"
  // and ";".
  if (value == 0) return u'&';
  SP.p = semicolon + 1;
  return value;
}

}  // namespace vexo
