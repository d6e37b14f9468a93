#include "vexo/core/html/html_encode.h"

#include <string_view>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/html/html_parser_tables.h"
#include "vexo/core/base/fast_string.h"
#include "vexo/core/html/html_entities.h"
#include "vexo/rtl/characters.h"

namespace vexo {
namespace {

// "&#x" + six hex digits + ";" in place of a surrogate pair.
constexpr int32_t kHtmlEncPairLength = 10;

// The reference written for a character below U+0100 whose table entry is not zero.
std::u16string_view HtmlEncTableReference(Char c) {
  switch (c) {
    case u'&':
      return u"&amp;";
    case u'<':
      return u"&lt;";
    case u'>':
      return u"&gt;";
    case u'"':
      return u"&quot;";
    default:
      return u"&nbsp;";
  }
}

// How HtmlEncode writes the units at s[i]: Consumed units (1 or 2) become Written units. Entity is
// set for a named reference above U+00FF.
struct THtmlEncStep {
  int32_t Consumed = 1;
  int32_t Written = 1;
  const THtmlEntity* Entity = nullptr;
};

THtmlEncStep HtmlEncStepAt(std::u16string_view s, size_t i) {
  const Char c = s[i];
  if (c <= 0xFF) return {1, 1 + HtmlEncodeTable[c], nullptr};
  if (rtl::IsHighSurrogate(c)) {
    // A high surrogate without its low partner is copied; the next unit stands on its own.
    if (rtl::StartsSurrogatePair(s, i)) return {2, kHtmlEncPairLength, nullptr};
    return {};
  }
  if (const THtmlEntity* entity = HtEntityReverseDictionary->FindEntity(c)) {
    return {1, static_cast<int32_t>(entity->Name.size()) + 2, entity};
  }
  return {};
}

bool HtmlEncChanges(const THtmlEncStep& Step) {
  return Step.Written != Step.Consumed;
}

// Index of the first unit at or after i that a text node may change: "&", "<", ">", U+00A0 or a
// unit above U+00FF. Text is mostly plain, so it is scanned 8 units at a time.
size_t HtmlEncCandidate(std::u16string_view s, size_t i) {
#if defined(__SSE2__)
  const __m128i amp = _mm_set1_epi16(u'&');
  const __m128i lt = _mm_set1_epi16(u'<');
  const __m128i gt = _mm_set1_epi16(u'>');
  const __m128i nbsp = _mm_set1_epi16(static_cast<short>(0xA0));
  const __m128i highByte = _mm_set1_epi16(static_cast<short>(0xFF00));
  const __m128i zero = _mm_setzero_si128();
  for (; i + 8 <= s.size(); i += 8) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + i));
    const __m128i latin1 = _mm_cmpeq_epi16(_mm_and_si128(c, highByte), zero);
    const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(c, amp), _mm_cmpeq_epi16(c, lt)),
                                     _mm_or_si128(_mm_cmpeq_epi16(c, gt), _mm_cmpeq_epi16(c, nbsp)));
    const unsigned found = (static_cast<unsigned>(_mm_movemask_epi8(latin1)) ^ 0xFFFFu) |
                           static_cast<unsigned>(_mm_movemask_epi8(hit));
    if (found != 0) return i + static_cast<size_t>(__builtin_ctz(found)) / 2;
  }
#endif
  for (; i < s.size(); ++i)
    if (s[i] > 0xFF || HtmlEncodeTable[s[i]] != 0) return i;
  return s.size();
}

// Index of the first unit HtmlEncode changes, or s.size().
size_t HtmlEncFirstChange(std::u16string_view s) {
  for (size_t i = HtmlEncCandidate(s, 0); i < s.size(); i = HtmlEncCandidate(s, i)) {
    const THtmlEncStep step = HtmlEncStepAt(s, i);
    if (HtmlEncChanges(step)) return i;
    i += step.Consumed;
  }
  return s.size();
}

// HtmlEncode(s) handed to Put as pieces of text.
template <class Put>
void HtmlEncWrite(std::u16string_view s, Put&& put) {
  for (size_t first = HtmlEncFirstChange(s); first < s.size(); first = HtmlEncFirstChange(s)) {
    put(s.substr(0, first));
    const THtmlEncStep step = HtmlEncStepAt(s, first);
    if (step.Entity) {
      put(u"&");
      put(step.Entity->Name);
      put(u";");
    } else if (step.Consumed == 2) {
      const char32_t codePoint = rtl::CombineSurrogates(s[first], s[first + 1]);
      constexpr char16_t kDigits[] = u"0123456789ABCDEF";
      Char reference[kHtmlEncPairLength] = {u'&', u'#', u'x'};
      for (int digit = 0, shift = 20; shift >= 0; ++digit, shift -= 4)
        reference[3 + digit] = kDigits[(codePoint >> shift) & 0xF];
      reference[kHtmlEncPairLength - 1] = u';';
      put(std::u16string_view(reference, kHtmlEncPairLength));
    } else {
      put(HtmlEncTableReference(s[first]));
    }
    s.remove_prefix(first + step.Consumed);
  }
  put(s);
}

String HtmlEncFrom(std::u16string_view s) {
  String out;
  out.reserve(s.size() + s.size() / 8 + 16);
  HtmlEncWrite(s, [&out](std::u16string_view piece) { out.append(piece); });
  return out;
}

// Attribute values are mostly plain text: they are scanned 8 characters at a time.
size_t HtmlEncAttrFirstChange(std::u16string_view s) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi16(u'"');
  const __m128i amp = _mm_set1_epi16(u'&');
  const __m128i lt = _mm_set1_epi16(u'<');
  const __m128i gt = _mm_set1_epi16(u'>');
  const __m128i nbsp = _mm_set1_epi16(static_cast<short>(0xA0));
  for (; i + 8 <= s.size(); i += 8) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + i));
    const __m128i hit = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi16(c, quote), _mm_cmpeq_epi16(c, amp)),
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(c, lt), _mm_cmpeq_epi16(c, gt)), _mm_cmpeq_epi16(c, nbsp)));
    if (const int found = _mm_movemask_epi8(hit); found != 0)
      return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(found))) / 2;
  }
#endif
  for (; i < s.size(); ++i) {
    if (s[i] <= 0xFF && HtmlEncodeAttrTable[s[i]] != 0) return i;
  }
  return s.size();
}

String HtmlEncAttrFrom(std::u16string_view s, size_t First) {
  String out;
  out.reserve(s.size() + 16);
  out.append(s.substr(0, First));
  for (size_t i = First; i < s.size(); ++i) {
    const Char c = s[i];
    if (c <= 0xFF && HtmlEncodeAttrTable[c] != 0) {
      out += HtmlEncTableReference(c);
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

String HtmlEncode(const String& s, int32_t /*Extra*/) {
  if (HtmlEncFirstChange(s) == s.size()) return s;
  return HtmlEncFrom(s);
}

String HtmlEncode(String&& s, int32_t /*Extra*/) {
  if (HtmlEncFirstChange(s) == s.size()) return std::move(s);
  return HtmlEncFrom(s);
}

void HtmlEncodeTo(TFastString& Out, std::u16string_view s) {
  HtmlEncWrite(s, [&Out](std::u16string_view piece) { Out.Add(piece); });
}

String HtmlEncodeAttr(const String& s, int32_t /*Extra*/) {
  const size_t first = HtmlEncAttrFirstChange(s);
  if (first == s.size()) return s;
  return HtmlEncAttrFrom(s, first);
}

String HtmlEncodeAttr(String&& s, int32_t /*Extra*/) {
  const size_t first = HtmlEncAttrFirstChange(s);
  if (first == s.size()) return std::move(s);
  return HtmlEncAttrFrom(s, first);
}

void HtmlEncodeAttrTo(TFastString& Out, std::u16string_view s) {
  for (size_t first = HtmlEncAttrFirstChange(s); first < s.size(); first = HtmlEncAttrFirstChange(s)) {
    Out.Add(s.substr(0, first));
    Out.Add(HtmlEncTableReference(s[first]));
    s.remove_prefix(first + 1);
  }
  Out.Add(s);
}

int32_t HtmlEncodeNodeOverhead(const String& s) {
  int64_t added = 0;
  for (size_t i = HtmlEncCandidate(s, 0); i < s.size(); i = HtmlEncCandidate(s, i)) {
    const THtmlEncStep step = HtmlEncStepAt(s, i);
    added += step.Written - step.Consumed;
    i += step.Consumed;
  }
  return static_cast<int32_t>(added);
}

}  // namespace vexo
