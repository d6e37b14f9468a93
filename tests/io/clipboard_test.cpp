/*
 * Checks the clipboard class from both sides: what it writes is read back as raw blocks, and
 * blocks placed by hand are read through it. Small helpers open a session, place or fetch the
 * blocks and close it again, so the clipboard is free when the class under test opens it. Most
 * tests run a table of cases that covers HTML with its offset header, ANSI and Unicode text, the
 * test for pictures and the conversion of a DIB to a BMP file. One test holds the clipboard
 * elsewhere to see which calls need to open it.
 */
#include "vexo/core/io/clipboard.h"

#include <gtest/gtest.h>

#include <future>
#include <vector>

#include "clipboard_holder.h"
#include "vexo/core/io/html_clipboard.h"
#include "vexo/gfx/bmp.h"
#include "vexo/gfx/pixels.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/unicode.h"
#include "vexo/win/clipboard.h"

namespace vexo {
namespace {

using win::CF_BITMAP;
using win::CF_DIB;
using win::CF_TEXT;
using win::CF_UNICODETEXT;

// Formats such as "HTML Format" have no fixed number. Registering the same name again returns the
// same one, so writer and test agree through the name.
win::TClipboardFormat HtFormat(std::u16string_view name) {
  return win::RegisterClipboardFormat(name);
}

// Adds no closing 0, so cases can place blocks with or without one.
rtl::TBytes HtBytes(std::string_view text) {
  return rtl::TBytes(text.begin(), text.end());
}

// Low byte first, as CF_UNICODETEXT expects: U+03A9 becomes A9 03.
rtl::TBytes HtUtf16Bytes(std::u16string_view text) {
  rtl::TBytes bytes;
  for (Char unit : text) {
    bytes.push_back(static_cast<uint8_t>(unit));
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
  }
  return bytes;
}

struct THtPlaced {
  win::TClipboardFormat Format;
  rtl::TBytes Block;
};

// Replaces the clipboard's contents as another program would.
void HtPlace(const std::vector<THtPlaced>& blocks) {
  // The clipboard has to be open for emptying and setting alike, so all blocks go in under one
  // session.
  win::TClipboardSession session;
  win::EmptyClipboard();
  for (const THtPlaced& placed : blocks)
    win::SetClipboardData(placed.Format, placed.Block);
  session.Close();
}

std::optional<rtl::TBytes> HtRead(win::TClipboardFormat format) {
  win::TClipboardSession session;
  const win::TClipboardData data = win::GetClipboardData(format);
  session.Close();
  // A missing format gives no value, which the tests tell apart from a block that is there but
  // empty.
  if (!data) return std::nullopt;
  return *data;
}

// The fragment starts at 103: 81 bytes of header lines plus 22 for the start marker and its line
// break. The end offset adds the fragment's length and the CR LF behind it, so "<b>x</b>" with 8
// bytes gives 113.
std::string HtExpectedBlock(const char* endFragment, std::string_view fragment) {
  return std::string("Version:0.9\r\nStartHTML:-1\r\nEndHTML:-1\r\nStartFragment:000103\r\nEndFragment:") +
         endFragment + "\r\n<!--StartFragment-->\r\n" + std::string(fragment) + "\r\n<!--EndFragment-->";
}

// The writer ends its blocks with a 0 that the case tables leave out. A case without a value stays
// without one and so means that the format must be absent.
std::optional<rtl::TBytes> HtWithZero(std::optional<std::string> bytes) {
  if (!bytes) return std::nullopt;
  return HtBytes(*bytes + std::string(1, '\0'));
}

std::optional<rtl::TBytes> HtWithZero(std::optional<String> text) {
  if (!text) return std::nullopt;
  // The terminator is a whole UTF-16 unit here, two zero bytes.
  return HtUtf16Bytes(*text + String(1, 0));
}

TEST(HtClipboardSetHTML, WritesTheFormatsByteForByte) {
  struct Case {
    const char* name;
    String html;
    String text;
    std::optional<std::string> htmlBlock;
    std::optional<std::string> ansi;
    std::optional<String> unicode;
  };
  // Offsets count UTF-8 bytes: "<p>é€</p>" has 12, so the end is 103 + 12 + 2 = 117. Text that
  // contains a CR LF but doesn't end in one gets another at its end, in the Unicode form only; a
  // lone LF doesn't cause this. An empty input leaves out its formats altogether.
  const Case cases[] = {
      {"ASCII", u"<b>x</b>", u"x", HtExpectedBlock("000113", "<b>x</b>"), "x", u"x"},
      {"non-ASCII counts UTF-8 bytes", u"<p>é€</p>", u"é€",
       HtExpectedBlock("000117", "<p>\xC3\xA9\xE2\x82\xAC</p>"), "\xE9\x80", u"é€"},
      {"outside the ANSI page", u"<i>", u"Ω", HtExpectedBlock("000108", "<i>"), "?", u"Ω"},
      {"CR LF inside", u"<br>", u"a\r\nb", HtExpectedBlock("000109", "<br>"), "a\r\nb", u"a\r\nb\r\n"},
      {"CR LF at the end", u"<br>", u"a\r\nb\r\n", HtExpectedBlock("000109", "<br>"), "a\r\nb\r\n",
       u"a\r\nb\r\n"},
      {"LF only", u"<br>", u"a\nb", HtExpectedBlock("000109", "<br>"), "a\nb", u"a\nb"},
      {"empty HTML", u"", u"t", std::nullopt, "t", u"t"},
      {"empty text", u"<i>", u"", HtExpectedBlock("000108", "<i>"), std::nullopt, std::nullopt},
      {"both empty", u"", u"", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    // Puts a foreign format there first, so the check for CF_DIB below shows that writing clears
    // the clipboard, even when both inputs are empty.
    HtPlace({{CF_DIB, HtBytes("earlier content")}});
    THtClipboard::SetHTML(c.html, c.text);
    EXPECT_EQ(HtRead(HtFormat(u"HTML Format")), HtWithZero(c.htmlBlock)) << c.name;
    EXPECT_EQ(HtRead(CF_TEXT), HtWithZero(c.ansi)) << c.name;
    EXPECT_EQ(HtRead(CF_UNICODETEXT), HtWithZero(c.unicode)) << c.name;
    EXPECT_FALSE(HtRead(CF_DIB)) << c.name;
  }
}

TEST(HtClipboardSetHTML, ReadsBackOnTheHeadlessBackend) {
  THtClipboard::SetHTML(u"<p>Grüße</p>", u"Grüße\r\nzwei");
  // Reading gives the whole block with its header, not just the fragment. The literal is split
  // after \x9F because the "e" that follows would count as another hex digit.
  EXPECT_EQ(THtClipboard::GetHTML(), rtl::UTF8Decode(HTMLClipboardHeader("<p>Gr\xC3\xBC\xC3\x9F"
                                                                         "e</p>")));
  EXPECT_EQ(THtClipboard::GetText(), u"Grüße\r\nzwei\r\n");
  EXPECT_TRUE(THtClipboard::HasHTML());
  EXPECT_TRUE(THtClipboard::HasText());
  EXPECT_FALSE(THtClipboard::HasImage());
}

TEST(HtClipboardCopyHTML, TakesUtf8BytesAsTheyAre) {
  // Takes the text first and the HTML second, the other way round from `SetHTML`. Both are UTF-8,
  // yet the CF_TEXT block must hold é as the single byte E9.
  CopyHTMLToClipBoard("h\xC3\xA9llo\r\nx", "<b>\xC3\xA9</b>");
  EXPECT_EQ(HtRead(HtFormat(u"HTML Format")), HtWithZero(HtExpectedBlock("000114", "<b>\xC3\xA9</b>")));
  EXPECT_EQ(HtRead(CF_TEXT), HtWithZero(std::string("h\xE9llo\r\nx")));
  EXPECT_EQ(HtRead(CF_UNICODETEXT), HtWithZero(String(u"héllo\r\nx\r\n")));
}

TEST(HtClipboardHeader, OffsetsPointAtTheFragmentAndTheEndMarker) {
  // Returns what stands between the key and the end of its line, leading zeros included, so the
  // comparison also covers the padding to six digits.
  const auto headerValue = [](const std::string& block, const std::string& key) {
    const size_t at = block.find(key) + key.size();
    return block.substr(at, block.find("\r\n", at) - at);
  };
  struct Case {
    size_t length;
    const char* start;
    const char* end;
  };
  // With 999894 bytes the end is 103 + 999894 + 2 = 999999 and still fits six digits. One byte
  // more makes it 1000000; the extra digit lengthens the header, which moves the start to 104 and
  // the end to 1000001.
  const Case cases[] = {
      {8, "000103", "000113"},
      {999894, "000103", "999999"},
      {999895, "000104", "1000001"},  // EndFragment needs a seventh digit, and both offsets count it
      {1 << 20, "000104", "1048682"},
  };
  for (const Case& c : cases) {
    std::string html(c.length, 'h');
    html.front() = '<';
    html.back() = '>';
    const std::string block = HTMLClipboardHeader(html);
    ASSERT_EQ(headerValue(block, "StartFragment:"), c.start) << c.length;
    ASSERT_EQ(headerValue(block, "EndFragment:"), c.end) << c.length;
    // `std::stoul` reads base 10 by default, so the leading zeros don't turn "000103" into an
    // octal number.
    const size_t start = std::stoul(c.start);
    const size_t end = std::stoul(c.end);
    EXPECT_EQ(block.substr(start - 22, 22), "<!--StartFragment-->\r\n") << c.length;
    EXPECT_EQ(block.compare(start, html.size(), html), 0) << c.length;
    EXPECT_EQ(block.substr(start + html.size(), 2), "\r\n") << c.length;
    // The end offset points at the end marker, behind the line break, and the marker is the last
    // thing in the string.
    EXPECT_EQ(block.substr(end), "<!--EndFragment-->") << c.length;
  }
}

TEST(HtClipboardHasImage, PicturesCountUnlessRichTextIsOffered) {
  const win::TClipboardFormat rtf = HtFormat(u"Rich Text Format");
  struct Case {
    const char* name;
    std::vector<win::TClipboardFormat> formats;
    bool image;
  };
  // Rich text wins over a picture offered beside it, as the two mixed cases show.
  const Case cases[] = {
      {"nothing", {}, false},
      {"text", {CF_UNICODETEXT, CF_TEXT}, false},
      {"bitmap", {CF_BITMAP}, true},
      {"DIB", {CF_DIB}, true},
      {"PNG", {HtFormat(u"PNG")}, true},
      {"JPEG", {HtFormat(u"JPEG")}, true},
      {"JPG", {HtFormat(u"JPG")}, true},
      {"GIF", {HtFormat(u"GIF")}, true},
      {"bitmap and rich text", {CF_BITMAP, rtf}, false},
      {"PNG and rich text", {HtFormat(u"PNG"), rtf}, false},
      {"rich text", {rtf}, false},
  };
  for (const Case& c : cases) {
    std::vector<THtPlaced> blocks;
    // One meaningless byte is enough, because the answer depends on which formats are there and
    // not on what they hold.
    for (win::TClipboardFormat format : c.formats)
      blocks.push_back({format, HtBytes("x")});
    HtPlace(blocks);
    EXPECT_EQ(THtClipboard::HasImage(), c.image) << c.name;
  }
}

TEST(HtClipboardRead, StaysWithinTheBlocksAndPicksTheTextForm) {
  const win::TClipboardFormat html = HtFormat(u"HTML Format");
  struct Case {
    const char* name;
    std::vector<THtPlaced> blocks;
    String html;
    String text;
  };
  // Strings with a 0 inside are built with an explicit length, since a plain literal would be cut
  // at the first 0. In the last case, five bytes make two whole units, and the odd byte at the end
  // is dropped, which leaves "ab".
  const Case cases[] = {
      {"nothing", {}, u"", u""},
      {"HTML ends at its 0", {{html, HtBytes(std::string("<b>\xC3\xA9</b>\0junk", 14))}}, u"<b>é</b>", u""},
      {"HTML without a 0", {{html, HtBytes("<i>")}}, u"<i>", u""},
      {"Unicode before ANSI",
       {{CF_TEXT, HtBytes(std::string("ansi\0", 5))}, {CF_UNICODETEXT, HtUtf16Bytes(String(u"uni\0x", 5))}},
       u"",
       u"uni"},
      {"ANSI in the system code page",
       {{CF_TEXT, HtBytes(std::string("caf\xE9 \x80\0", 7))}},
       u"",
       u"café €"},
      {"ANSI without a 0", {{CF_TEXT, HtBytes("abc")}}, u"", u"abc"},
      {"Unicode without a 0, odd length", {{CF_UNICODETEXT, HtBytes(std::string("a\0b\0c", 5))}}, u"", u"ab"},
  };
  for (const Case& c : cases) {
    HtPlace(c.blocks);
    EXPECT_EQ(THtClipboard::GetHTML(), c.html) << c.name;
    EXPECT_EQ(THtClipboard::GetText(), c.text) << c.name;
  }
}

TEST(HtClipboardRead, AvailabilityNeedsNoOpeningButReadsDo) {
  THtClipboard::SetHTML(u"<p>", u"p");
  {
    // Holds the clipboard until the end of this block. Asking which formats exist still works
    // meanwhile, but reading or writing contents throws.
    tests::TClipboardHeldElsewhere holder;
    EXPECT_TRUE(THtClipboard::HasHTML());
    EXPECT_TRUE(THtClipboard::HasText());
    EXPECT_FALSE(THtClipboard::HasImage());
    EXPECT_THROW(THtClipboard::GetText(), rtl::EOSError);
    EXPECT_THROW(THtClipboard::SetHTML(u"<q>", u"q"), rtl::EOSError);
  }
  // Nothing was left open by the failed calls.
  THtClipboard::SetHTML(u"<q>", u"q");
  EXPECT_EQ(THtClipboard::GetText(), u"q");
  // Reads from a second thread, which would fail if this one still had the clipboard open; `get`
  // passes an exception on to the test.
  EXPECT_NO_THROW(std::async(std::launch::async, [] { return THtClipboard::GetText(); }).get());
}

// A DIB: the 40-byte header, then the table (masks or colours), then the pixel rows.
rtl::TBytes HtDib(int32_t width, int32_t height, uint16_t bitCount, uint32_t compression, uint32_t sizeField,
                  uint32_t coloursUsed, const rtl::TBytes& table, const rtl::TBytes& pixels) {
  rtl::TBytes dib;
  // Appends the lowest `size` bytes of the value, lowest first. A negative height goes through the
  // cast to unsigned and keeps its two's complement bits, which mark a top-down picture.
  const auto put = [&](uint32_t value, size_t size) {
    for (size_t i = 0; i < size; ++i)
      dib.push_back(static_cast<uint8_t>(value >> (8 * i)));
  };
  put(40, 4);
  put(static_cast<uint32_t>(width), 4);
  put(static_cast<uint32_t>(height), 4);
  put(1, 2);
  put(bitCount, 2);
  put(compression, 4);
  put(sizeField, 4);
  put(2835, 4);
  put(2835, 4);
  put(coloursUsed, 4);
  put(0, 4);
  dib.insert(dib.end(), table.begin(), table.end());
  dib.insert(dib.end(), pixels.begin(), pixels.end());
  return dib;
}

TEST(HtClipboardGetBitmap, GivesTheBytesOfTheExpectedFile) {
  // 2 x 2, 24 bits, rows bottom-up padded to 8 bytes: blue green / red white.
  const rtl::TBytes rows = {255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0};
  const rtl::TBytes dib = HtDib(2, 2, 24, 0, 16, 0, {}, rows);
  HtPlace({{CF_DIB, dib}});
  // The file header gives the total size, 14 + 40 + 16 = 70, and the pixel offset, 14 + 40 = 54.
  // The DIB follows unchanged.
  rtl::TBytes expected = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0};
  expected.insert(expected.end(), dib.begin(), dib.end());
  EXPECT_EQ(THtClipboard::GetBitmap(), expected);
}

TEST(HtClipboardGetBitmap, ReadsEveryKindOfDibSafely) {
  const rtl::TBytes rows24 = {255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0};
  const rtl::TBytes ordinary = HtDib(2, 2, 24, 0, 16, 0, {}, rows24);
  const uint32_t kRed = 0xFFFF0000, kWhite = 0xFFFFFFFF, kBlue = 0xFF0000FF, kGreen = 0xFF00FF00;
  // 256 entries of four bytes, so entry 255 starts at byte 1020. Only this last one has a colour,
  // which shows that the whole table was kept.
  rtl::TBytes fullPalette(1024, 0);
  fullPalette[1020] = 0x33;  // entry 255: B G R 0
  fullPalette[1021] = 0x22;
  fullPalette[1022] = 0x11;
  struct Pixel {
    int32_t x, y;
    uint32_t argb;
  };
  struct Case {
    const char* name;
    rtl::TBytes dib;
    uint32_t fileSize;  // 0: no file
    uint32_t pixelOffset;
    std::vector<Pixel> pixels;
  };
  // The pixel offset is 54 plus the table: 62 with two colours, 66 with three masks, 1078 with 256
  // colours. The size field in the DIB may be 0 or too large without changing the result, so file
  // size and pixels must follow from the dimensions. The 39-byte block is one short of a header
  // and must give no file.
  const Case cases[] = {
      {"size field right", ordinary, 70, 54, {{0, 0, kRed}, {1, 0, kWhite}, {0, 1, kBlue}, {1, 1, kGreen}}},
      {"size field 0", HtDib(2, 2, 24, 0, 0, 0, {}, rows24), 70, 54, {{0, 0, kRed}, {1, 1, kGreen}}},
      {"size field too large",
       HtDib(2, 2, 24, 0, 4096, 0, {}, rows24),
       70,
       54,
       {{1, 0, kWhite}, {0, 1, kBlue}}},
      {"top-down, size field 0",
       HtDib(2, -2, 24, 0, 0, 0, {}, rows24),
       70,
       54,
       {{0, 0, kBlue}, {1, 1, kWhite}}},
      {"8 bits, two colours",
       HtDib(2, 1, 8, 0, 0, 2, {0x30, 0x20, 0x10, 0, 0x00, 0x80, 0xFF, 0}, {1, 0, 0, 0}),
       66,
       62,
       {{0, 0, 0xFFFF8000}, {1, 0, 0xFF102030}}},
      {"8 bits, full colour table",
       HtDib(1, 1, 8, 0, 4, 0, fullPalette, {255, 0, 0, 0}),
       1082,
       1078,
       {{0, 0, 0xFF112233}}},
      {"32 bits with bit-field masks",
       HtDib(1, 1, 32, 3, 4, 0, {0xFF, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0}, {0x11, 0x22, 0x33, 0}),
       70,
       66,
       {{0, 0, 0xFF112233}}},
      {"39 bytes", rtl::TBytes(ordinary.begin(), ordinary.begin() + 39), 0, 0, {}},
  };
  for (const Case& c : cases) {
    HtPlace({{CF_DIB, c.dib}});
    const rtl::TBytes bmp = THtClipboard::GetBitmap();
    if (c.fileSize == 0) {
      EXPECT_TRUE(bmp.empty()) << c.name;
      continue;
    }
    const auto field = [&](size_t at) {
      return uint32_t(bmp[at] | bmp[at + 1] << 8 | bmp[at + 2] << 16 | bmp[at + 3] << 24);
    };
    // Has to hold before the header fields are read, since `field` indexes the bytes without a
    // check.
    ASSERT_EQ(bmp.size(), c.fileSize) << c.name;
    EXPECT_EQ(field(2), bmp.size()) << c.name;
    EXPECT_EQ(field(10), c.pixelOffset) << c.name;
    const std::unique_ptr<gfx::TBitmap32> file = gfx::DecodeBmp(bmp);
    ASSERT_TRUE(file) << c.name;
    for (const Pixel& p : c.pixels) {
      // The expected colours have straight alpha, so the decoded pixel is converted back before
      // comparing.
      EXPECT_EQ(gfx::UnpremultiplyPixel(file->ScanLine(p.y)[p.x]), p.argb)
          << c.name << " at " << p.x << "," << p.y;
    }
  }

  rtl::TBytes smallHeader = ordinary;
  smallHeader[0] = 12;  // a header size below 40
  HtPlace({{CF_DIB, smallHeader}});
  EXPECT_TRUE(THtClipboard::GetBitmap().empty());
  // Only CF_BITMAP is on the clipboard now, and without a CF_DIB block the result is empty.
  HtPlace({{CF_BITMAP, HtBytes("not a DIB")}});
  EXPECT_TRUE(THtClipboard::GetBitmap().empty());
}

}  // namespace
}  // namespace vexo
