/*
 * Checks compression and decompression across three stream formats, chosen by the window bits
 * given to both calls. Intact streams must round-trip, while truncated, damaged or wrongly framed
 * ones must raise EZDecompressionError. Output size is bounded by an argument or, without one, by
 * a setting that outlives the call.
 */
#include "vexo/rtl/zlib.h"

#include <gtest/gtest.h>

namespace vexo::rtl {
namespace {

// In zlib's convention -15 is raw deflate, 15 the zlib format and 31, which is 15 + 16, gzip.
constexpr int kZlibTestWindowBits[] = {-15, 15, 31};

// Half a megabyte that compresses well but not to nothing.
std::string ZlibTestText() {
  std::string text;
  // The numbers run 0, 919, 838 and so on, repeating after 1000 lines.
  for (int i = 0; text.size() < 512 * 1024; ++i)
    text += "line " + std::to_string(i * 7919 % 1000) + "\n";
  return text;
}

TEST(Zlib, RoundTripsInEveryFormat) {
  const std::string text = ZlibTestText();
  for (const int windowBits : kZlibTestWindowBits) {
    SCOPED_TRACE(windowBits);
    const std::string packed = ZCompress(text, windowBits);
    EXPECT_LT(packed.size(), text.size() / 2);
    EXPECT_EQ(ZDecompress(packed, windowBits), text);
    EXPECT_EQ(ZDecompress(ZCompress("", windowBits), windowBits), "");
  }
  EXPECT_EQ(static_cast<uint8_t>(ZCompress("a", 15)[0]), 0x78);
  EXPECT_EQ(ZCompress("a", 31).substr(0, 2), "\x1F\x8B");
  EXPECT_EQ(ZDecompress(ZCompress(text, 15, 0)), text);  // stored blocks
}

TEST(Zlib, OutputBeyondTheLimitRaises) {
  const std::string packed = ZCompress(std::string(1000, 'a'));
  // The limit is inclusive: 1000 bytes fit a limit of 1000 and fail at 999. Zero is a real limit,
  // not a way to ask for none.
  EXPECT_EQ(ZDecompress(packed, 15, 1000).size(), 1000u);
  EXPECT_THROW(ZDecompress(packed, 15, 999), EZDecompressionError);
  EXPECT_THROW(ZDecompress(packed, 15, 0), EZDecompressionError);

  const size_t saved = MaxInflateSize();
  EXPECT_EQ(saved, size_t{256} << 20);
  SetMaxInflateSize(100);
  EXPECT_THROW(ZDecompress(packed), EZDecompressionError);
  // Restored because other tests in the process decompress without a limit of their own.
  SetMaxInflateSize(saved);
  EXPECT_EQ(ZDecompress(packed).size(), 1000u);
}

TEST(Zlib, TruncatedInputRaises) {
  for (const int windowBits : kZlibTestWindowBits) {
    SCOPED_TRACE(windowBits);
    const std::string packed = ZCompress("The quick brown fox jumps over the lazy dog", windowBits);
    // Stops short of the full size, so each length tried, zero included, is a proper prefix.
    for (size_t length = 0; length < packed.size(); ++length) {
      EXPECT_THROW(ZDecompress(packed.substr(0, length), windowBits), EZDecompressionError) << length;
    }
  }
}

TEST(Zlib, CorruptInputRaises) {
  const std::string text = "The quick brown fox jumps over the lazy dog";
  std::string badChecksum = ZCompress(text, 31);
  // A gzip stream ends with a four-byte CRC and a four-byte length, so the fifth byte from the end
  // is the CRC's last.
  badChecksum[badChecksum.size() - 5] ^= 0x01;  // gzip CRC-32
  std::string badAdler = ZCompress(text, 15);
  badAdler.back() ^= 0x01;

  const std::pair<std::string, int> cases[] = {
      {badChecksum, 31},
      {badAdler, 15},
      {ZCompress(text, -15), 15},  // no zlib header
      {ZCompress(text, 15), 31},   // no gzip header
      {std::string("\xFF\xFF\xFF\xFF\xFF\xFF", 6), -15},
      {std::string("\x78\x9C\xFF\xFF\xFF\xFF", 6), 15},
  };
  for (const auto& [data, windowBits] : cases) {
    EXPECT_THROW(ZDecompress(data, windowBits), EZDecompressionError) << windowBits;
  }
  // Level 42 lies outside zlib's range, and the error is the compression one.
  EXPECT_THROW(ZCompress(text, 15, 42), EZCompressionError);
}

}  // namespace
}  // namespace vexo::rtl
