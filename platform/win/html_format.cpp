/*
 * Writes and reads clipboard HTML blocks, whose text header gives the fragment's position as byte
 * offsets from the block's start. HtmlFormatBlock works out both offsets before it writes
 * anything, since the header's own length is part of them. HtmlFormatFragment takes the offsets
 * from the header and cuts the fragment out, or returns nothing when they are unusable.
 */
#include "html_format.h"

#include <charconv>
#include <cstdint>

#include "vexo/win/clipboard.h"

namespace vexo::win {
namespace {

// The value -1 says that the block has no HTML context around the fragment.
constexpr std::string_view kHtmlFormatHead = "Version:0.9\r\nStartHTML:-1\r\nEndHTML:-1\r\nStartFragment:";
constexpr std::string_view kHtmlFormatEndKey = "\r\nEndFragment:";
constexpr std::string_view kHtmlFormatStartMarker = "\r\n<!--StartFragment-->\r\n";
constexpr std::string_view kHtmlFormatEndMarker = "\r\n<!--EndFragment-->";
constexpr size_t kHtmlFormatStartDigits = 6;
constexpr size_t kHtmlFormatMinEndDigits = 6;

// Pads with leading zeros, so 103 in 6 digits is 000103; a longer value is kept whole. The buffer
// has room for the 20 digits of the largest uint64_t.
std::string HtmlFormatPadded(uint64_t value, size_t digits) {
  char buffer[24];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  const std::string_view text(buffer, end - buffer);
  return std::string(digits > text.size() ? digits - text.size() : 0, '0').append(text);
}

size_t HtmlFormatDigitCount(uint64_t value) {
  size_t digits = 1;
  for (; value >= 10; value /= 10)
    ++digits;
  return digits;
}

// The offset that follows "Key:" in the header, when it is a plain decimal number.
std::optional<uint64_t> HtmlFormatOffset(std::string_view header, std::string_view key) {
  const size_t at = header.find(key);
  if (at == std::string_view::npos) return std::nullopt;
  const char* first = header.data() + at + key.size();
  const char* last = header.data() + header.size();
  uint64_t value = 0;
  const auto [end, ec] = std::from_chars(first, last, value);
  // A minus sign or a leading space stops the unsigned parse at once, and a number too large sets
  // ec; these all count as no offset.
  if (ec != std::errc() || end == first) return std::nullopt;
  return value;
}

}  // namespace

std::string HtmlFormatBlock(std::string_view fragmentUtf8) {
  // The EndFragment digits are part of the header they count, so grow them until they fit.
  size_t endDigits = kHtmlFormatMinEndDigits;
  uint64_t fragmentStart = 0;
  uint64_t fragmentEnd = 0;
  // An 8-byte fragment starts at 103 and ends at 113, which fits six digits. One of 999895 bytes
  // would end at 1000000, so a seventh digit is added, which moves the start to 104 and the end to
  // 1000001.
  for (;;) {
    fragmentStart = kHtmlFormatHead.size() + kHtmlFormatStartDigits + kHtmlFormatEndKey.size() + endDigits +
                    kHtmlFormatStartMarker.size();
    // The 2 counts the line break that opens the end marker as part of the fragment;
    // HtmlFormatFragment takes it off again.
    fragmentEnd = fragmentStart + fragmentUtf8.size() + 2;
    if (HtmlFormatDigitCount(fragmentEnd) <= endDigits) break;
    ++endDigits;
  }

  std::string block;
  block.reserve(fragmentEnd + kHtmlFormatEndMarker.size());
  block.append(kHtmlFormatHead)
      .append(HtmlFormatPadded(fragmentStart, kHtmlFormatStartDigits))
      .append(kHtmlFormatEndKey)
      .append(HtmlFormatPadded(fragmentEnd, endDigits))
      .append(kHtmlFormatStartMarker)
      .append(fragmentUtf8)
      .append(kHtmlFormatEndMarker);
  return block;
}

std::optional<std::string> HtmlFormatFragment(std::string_view block) {
  // Cut at the first tag, so that the same key words inside the HTML are not mistaken for header
  // fields.
  const std::string_view header = block.substr(0, block.find('<'));
  const std::optional<uint64_t> start = HtmlFormatOffset(header, "StartFragment:");
  const std::optional<uint64_t> end = HtmlFormatOffset(header, "EndFragment:");
  // The offsets may come from another program. Without these checks the subtraction could wrap or
  // substr could throw.
  if (!start || !end || *start > *end || *end > block.size()) return std::nullopt;
  std::string_view fragment = block.substr(*start, *end - *start);
  // Removes one line break at most, so a fragment that itself ended in one survives the round
  // trip.
  if (fragment.ends_with("\r\n")) fragment.remove_suffix(2);
  return std::string(fragment);
}

}  // namespace vexo::win
