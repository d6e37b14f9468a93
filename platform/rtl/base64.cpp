/*
 * Turns bytes into Base64 text, with optional CRLF line breaks, and text back into bytes. Both
 * decoders share one template, which collects six bits per character and skips characters outside
 * the alphabet, so text with line breaks needs no preparation.
 */
#include "vexo/rtl/base64.h"

#include <type_traits>

namespace vexo::rtl {
namespace {

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr size_t kBase64LineLength = 76;

// The six-bit value of an alphabet character, -1 for any other code unit.
int Base64Value(char32_t c) {
  if (c >= 'A' && c <= 'Z') return static_cast<int>(c - 'A');
  if (c >= 'a' && c <= 'z') return static_cast<int>(c - 'a' + 26);
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0' + 52);
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

template <class Unit>
std::string Base64DecodeUnits(std::basic_string_view<Unit> text) {
  std::string out;
  // Four characters give three bytes; the extra 2 cover a tail of up to three characters.
  out.reserve(text.size() / 4 * 3 + 2);
  uint32_t pending = 0;  // bits not yet written, right-aligned
  int pendingBits = 0;
  for (const Unit unit : text) {
    const auto c = static_cast<std::make_unsigned_t<Unit>>(unit);
    if (c == '=') break;
    const int value = Base64Value(c);
    if (value < 0) continue;
    pending = (pending << 6) | static_cast<uint32_t>(value);
    pendingBits += 6;
    // For "TWFu", T (19) and W (22) make the 12 bits 1238; the top eight are 77, 'M', and the low
    // four, 6, wait for the next character.
    if (pendingBits >= 8) {
      pendingBits -= 8;
      out += static_cast<char>(pending >> pendingBits);
      pending &= (1u << pendingBits) - 1;
    }
  }
  // Fewer than eight leftover bits make no full byte and are dropped.
  return out;
}

}  // namespace

std::string Base64Encode(const uint8_t* data, size_t size, bool breakLines) {
  const size_t chars = (size + 2) / 3 * 4;
  std::string out;
  out.reserve(chars + (breakLines ? chars / kBase64LineLength * 2 : 0));
  size_t lineLength = 0;
  auto put = [&](char c) {
    // Breaking before the 77th character, not after the 76th, keeps the output from ending in a
    // line break.
    if (breakLines && lineLength == kBase64LineLength) {
      out += "\r\n";
      lineLength = 0;
    }
    out += c;
    ++lineLength;
  };
  for (size_t i = 0; i < size; i += 3) {
    const size_t left = size - i;
    const uint32_t group = (uint32_t{data[i]} << 16) | (left > 1 ? uint32_t{data[i + 1]} << 8 : 0) |
                           (left > 2 ? uint32_t{data[i + 2]} : 0);
    put(kBase64Alphabet[(group >> 18) & 0x3F]);
    put(kBase64Alphabet[(group >> 12) & 0x3F]);
    // One leftover byte fills two characters and two fill three; '=' pads the group to four.
    put(left > 1 ? kBase64Alphabet[(group >> 6) & 0x3F] : '=');
    put(left > 2 ? kBase64Alphabet[group & 0x3F] : '=');
  }
  return out;
}

std::string Base64Encode(std::string_view bytes, bool breakLines) {
  return Base64Encode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), breakLines);
}

std::string Base64Decode(std::string_view text) {
  return Base64DecodeUnits(text);
}

std::string Base64Decode(std::u16string_view text) {
  return Base64DecodeUnits(text);
}

}  // namespace vexo::rtl
