/*
 * Converts between strings and zero-terminated clipboard blocks, and pairs those conversions with
 * GetClipboardData and SetClipboardData. The calling thread must have the clipboard open for the
 * Get and Set routines.
 */
#include "clipboard_blocks.h"

#include <algorithm>
#include <cstring>

#include "vexo/win/clipboard.h"

namespace vexo::win {

// The view points into the block and must not outlive it.
std::string_view ZeroTerminatedBytes(const rtl::TBytes& block) {
  const auto end = std::find(block.begin(), block.end(), uint8_t{0});
  return std::string_view(reinterpret_cast<const char*>(block.data()), end - block.begin());
}

String ZeroTerminatedUnicode(const rtl::TBytes& block) {
  String text;
  for (size_t i = 0; i + 1 < block.size(); i += 2) {
    // The low byte comes first: 3D 04 gives 0x043D.
    const auto unit = static_cast<Char>(block[i] | (block[i + 1] << 8));
    if (unit == 0) break;
    text.push_back(unit);
  }
  return text;
}

rtl::TBytes ZeroTerminatedBlock(std::string_view bytes) {
  // The extra byte is never written below; it is the terminator because a new block starts zeroed.
  rtl::TBytes block = AllocClipboardBlock(bytes.size() + 1);
  std::memcpy(block.data(), bytes.data(), bytes.size());
  return block;
}

rtl::TBytes UnicodeTextBlock(std::u16string_view text) {
  rtl::TBytes block = AllocClipboardBlock(2 * text.size() + 2);
  for (size_t i = 0; i < text.size(); ++i) {
    block[2 * i] = static_cast<uint8_t>(text[i]);
    block[2 * i + 1] = static_cast<uint8_t>(text[i] >> 8);
  }
  return block;
}

std::string GetClipboardBytes(TClipboardFormat format) {
  const TClipboardData block = GetClipboardData(format);
  // Copied into a string because the view would dangle once this reference to the block is gone. A
  // missing format and an empty text both give an empty string.
  return block ? std::string(ZeroTerminatedBytes(*block)) : std::string();
}

String GetClipboardUnicode() {
  const TClipboardData block = GetClipboardData(CF_UNICODETEXT);
  return block ? ZeroTerminatedUnicode(*block) : String();
}

void SetClipboardBytes(TClipboardFormat format, std::string_view bytes) {
  SetClipboardData(format, ZeroTerminatedBlock(bytes));
}

void SetClipboardUnicode(std::u16string_view text) {
  SetClipboardData(CF_UNICODETEXT, UnicodeTextBlock(text));
}

}  // namespace vexo::win
