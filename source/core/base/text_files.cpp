/*
 * Loads whole files as raw bytes or decoded text and writes strings back. Reading goes from
 * FileToStrA, which fetches the bytes, to TextFromBytes, which picks a decoder from the leading
 * bytes. StrtoFile writes UTF-16 with a mark, while the two std::string variants pass their bytes
 * on unchanged.
 */
#include "vexo/core/base/text_files.h"

#include <string_view>

#include "vexo/rtl/codepages.h"
#include "vexo/rtl/streams.h"
#include "vexo/rtl/unicode.h"

namespace vexo {
namespace {

void TextFileWrite(const String& fileName, const void* data, size_t size) {
  rtl::TFileStream stream(fileName, rtl::fmCreate);
  stream.WriteBuffer(data, static_cast<int64_t>(size));
}

}  // namespace

std::string FileToStrA(const String& fileName) {
  rtl::TFileStream stream(fileName, rtl::fmOpenRead | rtl::fmShareDenyNone);
  std::string bytes(static_cast<size_t>(stream.Size()), '\0');
  stream.ReadBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  return bytes;
}

String FileToStr(const String& fileName) {
  return TextFromBytes(FileToStrA(fileName));
}

String TextFromBytes(std::string_view bytes) {
  // Marks are tested before the guess below, and each is cut off so that it does not become a
  // character of the result.
  if (bytes.starts_with("\xFF\xFE")) return TextFromUTF16(bytes.substr(2), false);
  if (bytes.starts_with("\xFE\xFF")) return TextFromUTF16(bytes.substr(2), true);
  if (bytes.starts_with("\xEF\xBB\xBF")) return rtl::UTF8Decode(bytes.substr(3));
  // Without a mark, a zero second byte selects little-endian UTF-16: 41 00 reads as "A".
  if (bytes.size() >= 2 && bytes[1] == 0) return TextFromUTF16(bytes, false);
  return rtl::BytesToString(bytes, rtl::DefaultSystemCodePage());
}

String TextFromUTF16(std::string_view bytes, bool bigEndian) {
  // Halving the size drops an odd last byte. The pair 16 04 gives U+0416 in little-endian order
  // and U+1604 in big-endian.
  String result(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < result.size(); ++i) {
    const auto first = static_cast<uint8_t>(bytes[2 * i]);
    const auto second = static_cast<uint8_t>(bytes[2 * i + 1]);
    result[i] = bigEndian ? static_cast<Char>(first << 8 | second) : static_cast<Char>(second << 8 | first);
  }
  return result;
}

void StrtoFile(const String& s, const String& fileName) {
  // This mark sends TextFromBytes to its little-endian branch, which matches the low-byte-first
  // loop below.
  std::string bytes = "\xFF\xFE";
  bytes.reserve(2 + 2 * s.size());
  for (Char unit : s) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  TextFileWrite(fileName, bytes.data(), bytes.size());
}

void StrtoFileA(const std::string& s, const String& fileName) {
  TextFileWrite(fileName, s.data(), s.size());
}

void StrtoFileR(const std::string& s, const String& fileName) {
  TextFileWrite(fileName, s.data(), s.size());
}

}  // namespace vexo
