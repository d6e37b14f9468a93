/*
 * Tests two text builders that share their rules, one for UTF-16 units and one for bytes. Text is
 * kept in a linked list of chunks, starting with the built-in First and ending with Last, to which
 * appends go. A piece that does not fit into the room left in Last opens a new chunk of Delta
 * units, or larger if the piece needs it. The tests compare the (Size, Len) pairs as well as the
 * text, since searching, deleting and reserving depend on where the chunks end.
 */
#include "vexo/core/base/fast_string.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "vexo/core/base/fast_raw_string.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/unicode.h"

namespace vexo {
namespace {

// (Size, Len) of every chunk from First to Last.
template <class Builder>
std::vector<std::pair<int32_t, int32_t>> FastStringChunks(const Builder& fs) {
  // First is part of the builder and not allocated, so even an empty builder yields one pair, {0,
  // 0}.
  std::vector<std::pair<int32_t, int32_t>> chunks;
  for (const auto* node = &fs.First; node != nullptr; node = node->Next.get()) {
    chunks.emplace_back(node->Size, node->Len);
  }
  return chunks;
}

using FastStringChunkList = std::vector<std::pair<int32_t, int32_t>>;

// Appends pieces, each forced into a chunk of its own.
void FastStringAddChunks(TFastString& fs, std::initializer_list<std::u16string_view> pieces) {
  // AddSpace opens the chunk and Add then finds just enough room in it. The callers use a Delta of
  // 1, so each chunk is exactly as large as its piece.
  for (std::u16string_view piece : pieces) {
    fs.AddSpace(static_cast<int32_t>(piece.size()));
    fs.Add(piece);
  }
}

TEST(FastString, AppendsNeverMoveWrittenText) {
  TFastString fs(16);
  fs.Add(u"0123456789").Add(u"abcdefghij");
  // After ten units six are free, and the second piece is not split to fill them.
  EXPECT_EQ(FastStringChunks(fs), (FastStringChunkList{{16, 10}, {16, 10}}));
  EXPECT_EQ(fs.TotalLength(), 20);
  // TotalLen covers the chunks before Last only. TotalLength() adds the length of Last, 10 + 10 =
  // 20.
  EXPECT_EQ(fs.TotalLen, 10);
  EXPECT_EQ(fs.AsString(), u"0123456789abcdefghij");

  // This adds 1 + 2 + 3 = 6 units, which fills the second chunk to its last place. The empty piece
  // and the zero count change nothing.
  fs.Add(u"").AddChar(u'+').Add2Char(u'<', u'>').AddSpaces(3).AddSpaces(0);
  EXPECT_EQ(FastStringChunks(fs), (FastStringChunkList{{16, 10}, {16, 16}}));
  fs.AddChar(u'!');  // opens a chunk of Delta units for one unit
  // Neither the 15 free units nor a chunk of Delta can hold 20, so the new chunk gets the size of
  // the piece.
  fs.Add(std::u16string(20, u'x'));
  EXPECT_EQ(FastStringChunks(fs), (FastStringChunkList{{16, 10}, {16, 16}, {16, 1}, {20, 20}}));
  EXPECT_EQ(fs.AsString(), u"0123456789abcdefghij+<>   !" + std::u16string(20, u'x'));
}

TEST(FastString, AddSpaceOpensAChunkWheneverLastHasABuffer) {
  TFastString fs(8);
  // AddSpace hands out room without counting it. The caller writes the text and then sets
  // Last->Len itself, or the units stay outside the string.
  Char* room = fs.AddSpace(3);
  EXPECT_EQ(fs.Last, &fs.First);  // the first buffer goes to the built-in chunk
  room[0] = u'a';
  fs.Last->Len = 1;
  fs.AddSpace(2);  // Last still has room, yet a new chunk opens
  EXPECT_EQ(FastStringChunks(fs), (FastStringChunkList{{8, 1}, {8, 0}}));
  EXPECT_EQ(fs.LastChar(), u'a');  // from the earlier chunk
  fs.AddSpace(20);
  EXPECT_EQ(FastStringChunks(fs), (FastStringChunkList{{8, 1}, {8, 0}, {20, 0}}));
  EXPECT_EQ(fs.LastChar(), u'a');
  EXPECT_EQ(TFastString(4).LastChar(), 0);
}

TEST(FastString, ClearKeepsDeltaAndCharset) {
  TFastString fs(4);
  fs.Charset = u"utf-8";
  fs.Add(u"abcdef").Add(u"ghijkl");
  fs.Clear();
  EXPECT_EQ(fs.TotalLength(), 0);
  EXPECT_EQ(fs.Last, &fs.First);
  EXPECT_EQ(fs.First.Size, 0);
  EXPECT_EQ(fs.First.Next, nullptr);
  EXPECT_EQ(fs.Delta, 4);
  EXPECT_EQ(fs.Charset, u"utf-8");
  // The first append after Clear allocates by the kept Delta of 4 again.
  fs.AddChar(u'z');
  EXPECT_EQ(FastStringChunks(fs), (FastStringChunkList{{4, 1}}));
}

TEST(FastString, DeletefromEnd) {
  struct Case {
    int32_t n;
    std::u16string text;
    FastStringChunkList chunks;
  };
  // Built from "abcd" and "efg" in chunks of 4.
  const Case cases[] = {
      {2, u"abcde", {{4, 4}, {4, 1}}},  // within Last
      {3, u"abcd", {{4, 4}, {4, 0}}},
      {5, u"ab", {{4, 2}}},  // past Last: rebuilt as one chunk
      {7, u"", {{0, 0}}},
      {100, u"", {{0, 0}}},
      {0, u"abcdefg", {{4, 4}, {4, 3}}},
      {-3, u"abcdefg", {{4, 4}, {4, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    // Removing 3 of the 7 units empties Last but keeps its chunk. Removing 5 reaches into the
    // chunk before, so the two units left move into one chunk of Delta size. Counts of zero or
    // less do nothing, and counts from 7 up clear the builder.
    TFastString fs(4);
    fs.Add(u"abcd").Add(u"efg");
    fs.DeletefromEnd(c.n);
    EXPECT_EQ(fs.AsString(), c.text);
    EXPECT_EQ(FastStringChunks(fs), c.chunks);
    EXPECT_EQ(fs.TotalLength(), static_cast<int32_t>(c.text.size()));
  }

  TFastString small(2);
  small.Add(u"abcde").Add(u"fgh");
  small.DeletefromEnd(4);
  // Four of eight units remain, more than the Delta of 2, so the rebuilt chunk has four and is
  // full. The next append opens another.
  EXPECT_EQ(FastStringChunks(small), (FastStringChunkList{{4, 4}}));  // as large as the kept text
  small.Add(u"xy");
  EXPECT_EQ(small.AsString(), u"abcdxy");
}

TEST(FastString, StartsAndEndsWith) {
  struct Case {
    std::u16string_view s;
    bool startsWith;
    bool endsWith;
  };
  TFastString fs(1);
  FastStringAddChunks(fs, {u"ab", u"cde", u"fg"});
  // "efg" and "defg" begin in the middle chunk, so the comparison has to step back over a
  // boundary. An empty string counts as an end of text that is there, but not as a start.
  const Case cases[] = {
      {u"", false, true},          {u"a", true, false},    {u"abc", true, false}, {u"abcdefg", true, true},
      {u"abcdefgh", false, false}, {u"g", false, true},    {u"efg", false, true}, {u"defg", false, true},
      {u"abd", false, false},      {u"xfg", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.s.begin(), c.s.end()));
    EXPECT_EQ(fs.StartsWith(c.s), c.startsWith);
    EXPECT_EQ(fs.EndsWith(c.s), c.endsWith);
  }
  TFastString empty(8);
  EXPECT_FALSE(empty.StartsWith(u""));
  EXPECT_FALSE(empty.EndsWith(u""));
  // Reserved room is not text, so a builder with a buffer and no length still counts as empty.
  empty.AddSpace(4);
  EXPECT_FALSE(empty.EndsWith(u""));
}

TEST(FastString, PosOfSearchesTwoChunksAtATime) {
  struct Case {
    std::u16string_view s;
    int32_t position;
  };
  TFastString fs(1);
  FastStringAddChunks(fs, {u"abc", u"def", u"g", u"hij"});
  // Positions count from 1 and 0 means not found. "fg" starts at 6, the last unit of "def", and
  // goes on in the next chunk. "fgh" would need "def", "g" and "hij" together, which the search
  // does not join.
  const Case cases[] = {
      {u"a", 1},   {u"bc", 2},    {u"ij", 9},
      {u"cd", 3},  {u"fg", 6},    {u"gh", 7},  // across one boundary
      {u"fgh", 0}, {u"cdefg", 0},              // spread over three chunks: not found
      {u"", 0},    {u"x", 0},     {u"abcdefghijk", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.s.begin(), c.s.end()));
    EXPECT_EQ(fs.PosOf(c.s), c.position);
  }
}

TEST(FastString, TextPastTheLengthLimitRaisesOutOfMemory) {
  TFastString fs(4);
  // The three units present plus INT32_MAX - 2 come to one more than INT32_MAX.
  fs.Add(u"abc");
  // Lengths are 32-bit: the request is refused before anything is allocated.
  EXPECT_THROW(fs.AddSpace(INT32_MAX - 2), rtl::EOutOfMemory);
  EXPECT_EQ(fs.AsString(), u"abc");
  EXPECT_EQ(FastStringChunks(fs), (FastStringChunkList{{4, 3}}));
}

TEST(FastRawString, SharesTheBuilderRules) {
  TFastRawString fs(4);
  fs.Add("abcd").AddChar('e').Add2Char('f', 'g').AddSpaces(2);
  // One unit is left in the second chunk, and the two spaces are not split over it, so they open a
  // third.
  EXPECT_EQ(FastStringChunks(fs), (FastStringChunkList{{4, 4}, {4, 3}, {4, 2}}));
  EXPECT_EQ(fs.AsString(), "abcdefg  ");
  EXPECT_TRUE(fs.StartsWith("abcdef"));
  EXPECT_FALSE(fs.StartsWith(""));
  EXPECT_EQ(fs.PosOf("defg"), 4);
  // This text starts in the first chunk and ends with a space in the third, one chunk too many.
  EXPECT_EQ(fs.PosOf("cdefg "), 0);
}

TEST(FastRawString, AddUTF8) {
  struct Case {
    const char* name;
    std::u16string_view text;
    std::string bytes;
  };
  // Two surrogates combine in either order: D83D and DE00 give U+1F600. A surrogate without a
  // partner becomes EF BF BD, except a high one at the very end, which is dropped. For two high
  // ones and a low one, the first is replaced and the other two form the pair.
  const Case cases[] = {
      {"ascii, odd length", u"abc", "abc"},
      {"two bytes", u"\u00e9", "\xC3\xA9"},
      {"three bytes", u"a\u20ac", "a\xE2\x82\xAC"},
      {"pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
      {"reversed pair", u"\xDE00\xD83D", "\xF0\x9F\x98\x80"},
      {"trailing high surrogate dropped", u"ab\xD83D", "ab"},
      {"lone high before a unit", u"\xD83Dx", "\xEF\xBF\xBDx"},
      {"lone high before a high", u"\xD83D\xD83D\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
      {"lone low", u"x\xDC00y", "x\xEF\xBF\xBDy"},
      {"trailing low", u"x\xDC00", "x\xEF\xBF\xBD"},
      {"low before low", u"\xDC00\xDC00z", "\xEF\xBF\xBD\xEF\xBF\xBDz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFastRawString fs(4);
    fs.AddUTF8(c.text);
    std::string bytes;
    fs.ToUTF8String(bytes);
    EXPECT_EQ(bytes, c.bytes);
  }

  const std::u16string mixed = u"<p class=\"x\">Gr\u00fc\u00dfe \u20ac \U0001F600 \u65e5\u672c</p>";
  TFastRawString fs(8);
  fs.AddUTF8(mixed);
  EXPECT_EQ(fs.AsString(), rtl::UTF8Encode(mixed));
}

TEST(FastRawString, AddUTF8TakesThreeBytesOfRoomPerUnit) {
  TFastRawString fs(64);
  fs.Add("ab");
  // A UTF-16 unit needs at most three bytes in UTF-8, and a pair needs four for its two units. Ten
  // units reserve 30 bytes but add just the ten written.
  fs.AddUTF8(u"0123456789");  // 30 bytes of room fit into the first chunk
  EXPECT_EQ(FastStringChunks(fs), (FastStringChunkList{{64, 12}}));
  // After 12 bytes 52 are free, less than the 60 asked for. The new chunk then holds only the 40
  // bytes that were written.
  fs.AddUTF8(std::u16string(20, u'\u00e9'));  // 60 bytes of room do not
  EXPECT_EQ(FastStringChunks(fs), (FastStringChunkList{{64, 12}, {64, 40}}));
  fs.AddUTF8(u"");
  EXPECT_EQ(fs.TotalLength(), 52);
}

}  // namespace
}  // namespace vexo
