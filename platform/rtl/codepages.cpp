/*
 * Converts between byte strings and UTF-16 text for a fixed set of code pages. A page number is
 * looked up in a table, with CP_ACP standing for a process-wide default, and the kind found there
 * picks the path. Single-byte pages use lookup tables built once from ICU and then shared by all
 * threads, multi-byte pages open an ICU converter for each call, and UTF-8 goes to UTF8Decode and
 * UTF8Encode. Unknown page numbers and ICU failures throw EEncodingError, while a character that a
 * single-byte or multi-byte page cannot hold becomes '?'.
 */
#include "vexo/rtl/codepages.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <array>
#include <atomic>
#include <iterator>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "vexo/rtl/characters.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/unicode.h"

namespace vexo::rtl {
namespace {

// Relaxed order is enough for this atomic, since no other data is published through it.
std::atomic<uint32_t> gDefaultSystemCodePage{1252};

enum class CodePageKind { kSingleByte, kMultiByte, kUtf8 };

struct CodePageInfo {
  uint32_t codePage;
  // Null for UTF-8, which must not reach OpenCodePageConverter: ucnv_open takes a null name as a
  // request for ICU's default converter.
  const char* icuName;
  CodePageKind kind;
};

// An entry's position is also its slot in SingleByteTableOf, so callers pass indexes around rather
// than page numbers.
constexpr CodePageInfo kCodePages[] = {
    {874, "windows-874", CodePageKind::kSingleByte},
    {932, "windows-932", CodePageKind::kMultiByte},
    {936, "windows-936", CodePageKind::kMultiByte},
    {949, "windows-949", CodePageKind::kMultiByte},
    {950, "windows-950", CodePageKind::kMultiByte},
    {1250, "windows-1250", CodePageKind::kSingleByte},
    {1251, "windows-1251", CodePageKind::kSingleByte},
    {1252, "windows-1252", CodePageKind::kSingleByte},
    {1253, "windows-1253", CodePageKind::kSingleByte},
    {1254, "windows-1254", CodePageKind::kSingleByte},
    {1255, "windows-1255", CodePageKind::kSingleByte},
    {1256, "windows-1256", CodePageKind::kSingleByte},
    {1257, "windows-1257", CodePageKind::kSingleByte},
    {1258, "windows-1258", CodePageKind::kSingleByte},
    {20866, "windows-20866", CodePageKind::kSingleByte},
    {21866, "windows-21866", CodePageKind::kSingleByte},
    {28591, "ISO-8859-1", CodePageKind::kSingleByte},
    {28592, "windows-28592", CodePageKind::kSingleByte},
    {28593, "windows-28593", CodePageKind::kSingleByte},
    {28594, "windows-28594", CodePageKind::kSingleByte},
    {28595, "windows-28595", CodePageKind::kSingleByte},
    {28596, "windows-28596", CodePageKind::kSingleByte},
    {28597, "windows-28597", CodePageKind::kSingleByte},
    {28598, "windows-28598", CodePageKind::kSingleByte},
    {28599, "windows-28599", CodePageKind::kSingleByte},
    {28605, "windows-28605", CodePageKind::kSingleByte},
    {CP_UTF8, nullptr, CodePageKind::kUtf8},
};
constexpr size_t kCodePageCount = std::size(kCodePages);

// A byte that a single-byte page leaves undefined decodes to U+F700 + byte and back. No supported
// page maps anything into U+F700..U+F7FF, so the hole code points never collide with real ones.
constexpr Char kCodePageHoleBase = 0xF700;
constexpr char kCodePageUnmappable = '?';

[[noreturn]] void ThrowUnsupportedCodePage(uint32_t codePage) {
  throw EEncodingError(("Unsupported code page " + std::to_string(codePage)).c_str());
}

// CP_ACP is resolved once, which suffices because SetDefaultSystemCodePage refuses to store
// CP_ACP. The returned index is always valid, as an unknown page throws.
size_t CodePageIndex(uint32_t codePage) {
  if (codePage == CP_ACP) codePage = DefaultSystemCodePage();
  for (size_t i = 0; i < kCodePageCount; ++i) {
    if (kCodePages[i].codePage == codePage) return i;
  }
  ThrowUnsupportedCodePage(codePage);
}

struct CodePageConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using CodePageConverter = std::unique_ptr<UConverter, CodePageConverterCloser>;

[[noreturn]] void ThrowCodePageIcuError(const CodePageInfo& info, UErrorCode error) {
  throw EEncodingError(("Code page " + std::to_string(info.codePage) + ": " + u_errorName(error)).c_str());
}

CodePageConverter OpenCodePageConverter(const CodePageInfo& info) {
  UErrorCode error = U_ZERO_ERROR;
  CodePageConverter converter(ucnv_open(info.icuName, &error));
  if (U_FAILURE(error)) ThrowCodePageIcuError(info, error);
  return converter;
}

// The 256 code points of a single-byte page and the way back, built once per page from ICU.
struct SingleByteTable {
  std::array<Char, 256> toUnicode;
  // Keyed by UTF-16 unit, hole code points included, so bytes the page leaves undefined survive a
  // round trip.
  std::unordered_map<Char, uint8_t> fromUnicode;
};

std::unique_ptr<SingleByteTable> BuildSingleByteTable(const CodePageInfo& info) {
  CodePageConverter converter = OpenCodePageConverter(info);
  UErrorCode error = U_ZERO_ERROR;
  // With the stop callback an undefined byte comes back as an error. ICU's default would
  // substitute U+FFFD, a single unit that the loop below would take for a real mapping.
  ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
  if (U_FAILURE(error)) ThrowCodePageIcuError(info, error);

  auto table = std::make_unique<SingleByteTable>();
  for (int byte = 0; byte < 256; ++byte) {
    const char in = static_cast<char>(byte);
    UChar out[2];
    // Each byte starts clean, because ICU functions return at once when handed an error left from
    // the byte before.
    error = U_ZERO_ERROR;
    ucnv_resetToUnicode(converter.get());
    const int32_t length = ucnv_toUChars(converter.get(), out, 2, &in, 1, &error);
    const bool defined = U_SUCCESS(error) && length == 1;
    // An undefined byte 0x81, for example, is stored as 0xF700 + 0x81 = U+F781.
    table->toUnicode[byte] = defined ? out[0] : static_cast<Char>(kCodePageHoleBase + byte);
  }
  for (int byte = 0; byte < 256; ++byte) {
    // emplace keeps the first entry, so if two bytes decode to the same code point the lower byte
    // is the one written back.
    table->fromUnicode.emplace(table->toUnicode[byte], static_cast<uint8_t>(byte));
  }
  return table;
}

// Builds a page's table on first use. The reference stays valid afterwards because a filled slot
// is not replaced.
const SingleByteTable& SingleByteTableOf(size_t index) {
  struct Slot {
    std::once_flag built;
    std::unique_ptr<SingleByteTable> table;
  };
  static Slot slots[kCodePageCount];
  Slot& slot = slots[index];
  // Threads that arrive during the build wait for it. If the build throws, the flag stays unset
  // and the next call tries again.
  std::call_once(slot.built, [&] { slot.table = BuildSingleByteTable(kCodePages[index]); });
  return *slot.table;
}

String DecodeSingleByte(const SingleByteTable& table, std::string_view bytes) {
  String out(bytes.size(), u'\0');
  // Each byte gives exactly one unit. The cast to uint8_t matters where char is signed: byte 0xE9
  // would otherwise index at -23.
  for (size_t i = 0; i < bytes.size(); ++i)
    out[i] = table.toUnicode[static_cast<uint8_t>(bytes[i])];
  return out;
}

std::string EncodeSingleByte(const SingleByteTable& table, std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    const Char c = s[i];
    // The table holds single units, so a surrogate pair can never be found in it. A lone surrogate
    // goes on to the lookup below.
    if (StartsSurrogatePair(s, i)) {
      out += kCodePageUnmappable;  // one code point, one replacement
      ++i;
      continue;
    }
    const auto found = table.fromUnicode.find(c);
    out += found != table.fromUnicode.end() ? static_cast<char>(found->second) : kCodePageUnmappable;
  }
  return out;
}

// ICU writes U+001A for some bad multi-byte sequences; U+FFFD says what happened.
void CodePageReplaceBadBytes(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
                             UConverterCallbackReason reason, UErrorCode* error) {
  // The later reasons are reset, close and clone notices, not bad input, so nothing may be written
  // for them.
  if (reason > UCNV_IRREGULAR) return;
  static const UChar kReplacement = 0xFFFD;
  *error = U_ZERO_ERROR;
  // The error had to be cleared first: ICU writes nothing while a failure is set, and would end
  // the conversion at the bad bytes.
  ucnv_cbToUWriteUChars(args, &kReplacement, 1, 0, error);
}

String DecodeMultiByte(const CodePageInfo& info, std::string_view bytes) {
  CodePageConverter converter = OpenCodePageConverter(info);
  UErrorCode error = U_ZERO_ERROR;
  ucnv_setToUCallBack(converter.get(), CodePageReplaceBadBytes, nullptr, nullptr, nullptr, &error);
  if (U_FAILURE(error)) ThrowCodePageIcuError(info, error);

  // The extra unit keeps the buffer from being empty, since doubling a size of zero would never
  // make room.
  String out(bytes.size() + 1, u'\0');
  const char* source = bytes.data();
  size_t written = 0;
  // ICU advances source and target as it converts, so after an overflow the next round goes on
  // where the last one stopped. target is computed afresh each time because resize may move the
  // buffer.
  for (;;) {
    UChar* target = out.data() + written;
    error = U_ZERO_ERROR;
    // The flush argument is true as all the input is passed at once, so a sequence cut off at the
    // end is treated as bad bytes rather than held back for more.
    ucnv_toUnicode(converter.get(), &target, out.data() + out.size(), &source, bytes.data() + bytes.size(),
                   nullptr, true, &error);
    written = static_cast<size_t>(target - out.data());
    if (error != U_BUFFER_OVERFLOW_ERROR) break;
    out.resize(out.size() * 2);
  }
  if (U_FAILURE(error)) ThrowCodePageIcuError(info, error);
  out.resize(written);
  return out;
}

std::string EncodeMultiByte(const CodePageInfo& info, std::u16string_view s) {
  CodePageConverter converter = OpenCodePageConverter(info);
  UErrorCode error = U_ZERO_ERROR;
  // ICU's default callback writes the converter's substitution character for what the page lacks,
  // and this makes it '?' as in EncodeSingleByte.
  ucnv_setSubstChars(converter.get(), &kCodePageUnmappable, 1, &error);
  if (U_FAILURE(error)) ThrowCodePageIcuError(info, error);

  // Two bytes per unit is a first estimate; the loop below grows the buffer and resumes just as
  // DecodeMultiByte does.
  std::string out(s.size() * 2 + 1, '\0');
  const UChar* source = s.data();
  size_t written = 0;
  for (;;) {
    char* target = out.data() + written;
    error = U_ZERO_ERROR;
    ucnv_fromUnicode(converter.get(), &target, out.data() + out.size(), &source, s.data() + s.size(), nullptr,
                     true, &error);
    written = static_cast<size_t>(target - out.data());
    if (error != U_BUFFER_OVERFLOW_ERROR) break;
    out.resize(out.size() * 2);
  }
  if (U_FAILURE(error)) ThrowCodePageIcuError(info, error);
  out.resize(written);
  return out;
}

}  // namespace

uint32_t DefaultSystemCodePage() {
  return gDefaultSystemCodePage.load(std::memory_order_relaxed);
}

void SetDefaultSystemCodePage(uint32_t codePage) {
  // IsCodePageSupported accepts CP_ACP, so it needs its own test: stored as the default it would
  // refer to itself, and CodePageIndex would find no entry for it.
  if (codePage == CP_ACP || !IsCodePageSupported(codePage)) ThrowUnsupportedCodePage(codePage);
  gDefaultSystemCodePage.store(codePage, std::memory_order_relaxed);
}

bool IsCodePageSupported(uint32_t codePage) {
  if (codePage == CP_ACP) return true;
  for (const CodePageInfo& info : kCodePages) {
    if (info.codePage == codePage) return true;
  }
  return false;
}

String BytesToString(std::string_view bytes, uint32_t codePage) {
  const size_t index = CodePageIndex(codePage);
  const CodePageInfo& info = kCodePages[index];
  switch (info.kind) {
    case CodePageKind::kSingleByte:
      // Only this kind may ask for a table, as BuildSingleByteTable converts each byte on its own.
      return DecodeSingleByte(SingleByteTableOf(index), bytes);
    case CodePageKind::kMultiByte:
      return DecodeMultiByte(info, bytes);
    case CodePageKind::kUtf8:
      break;
  }
  return UTF8Decode(bytes);
}

std::string StringToBytes(std::u16string_view s, uint32_t codePage) {
  const size_t index = CodePageIndex(codePage);
  const CodePageInfo& info = kCodePages[index];
  switch (info.kind) {
    case CodePageKind::kSingleByte:
      return EncodeSingleByte(SingleByteTableOf(index), s);
    case CodePageKind::kMultiByte:
      return EncodeMultiByte(info, s);
    case CodePageKind::kUtf8:
      break;
  }
  return UTF8Encode(s);
}

}  // namespace vexo::rtl
