/*
 * Checks the tables that HTML tokenizers share within a process: the entity dictionaries, the tag
 * trie and the cap on its size. Apart from the start-up check, the tests build markup from chosen
 * names, run tokenizers to the end and then look up which names were kept in the shared trie or in
 * a tokenizer's own TagList. The shared trie keeps its names from one test to the next, so the
 * tests set the cap relative to the present count and use names of their own.
 */
#include "core/html/html_parser_tables.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

#include "core/base/interned_name.h"
#include "core/base/string_hashes.h"
#include "core/html/html_shared_names.h"
#include "vexo/core/html/html_entities.h"
#include "vexo/core/html/html_tokenizer.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {
namespace {

bool HtmlTabGloballyKnown(const String& Name) {
  std::lock_guard lock(*HtGlobalTagListSection);
  return HtGlobalTagList->ContainsKey(Name);
}

int32_t HtmlTabGlobalCount() {
  return HtGlobalTagList->Count();
}

// Sets the process-wide cap to Extra names above what the tag trie holds now; restores it after.
class HtmlTabGlobalRoom {
 public:
  explicit HtmlTabGlobalRoom(int32_t Extra)
      : fSaved(HtGlobalNameLimit()), fLimit(HtmlTabGlobalCount() + Extra) {
    // fSaved was read in the initializer list, before this call replaces the cap.
    SetHtGlobalNameLimit(fLimit);
  }
  ~HtmlTabGlobalRoom() { SetHtGlobalNameLimit(fSaved); }
  int32_t Limit() const { return fLimit; }

 private:
  int32_t fSaved;
  int32_t fLimit;
};

String HtmlTabName(const String& Prefix, int32_t i) {
  return Prefix + rtl::IntToStr(i);
}

// "<prefix0><prefix1>..." with Count distinct tag names.
String HtmlTabTags(const String& Prefix, int32_t Count) {
  String html;
  for (int32_t i = 0; i < Count; ++i)
    html += u"<" + HtmlTabName(Prefix, i) + u">";
  return html;
}

// The tag names of a text's tokens, in order.
std::vector<String> HtmlTabTokenNames(THTMLTokenizer& t) {
  std::vector<String> names;
  while (t.NextToken(true)) {
    // Attribute names come as htIdent tokens too, so the markup passed here has no attributes.
    if (t.Token.CType == htIdent) names.push_back(t.Token.Name);
  }
  return names;
}

TEST(HtmlParserTables, StartUpBuildsEveryTable) {
  ASSERT_NE(HtEntityDictionary, nullptr);
  EXPECT_EQ(HtEntityDictionary->Count(), HtmlEntityCount);
  ASSERT_NE(HtEntityReverseDictionary, nullptr);
  ASSERT_NE(HtGlobalAttrList, nullptr);
  ASSERT_NE(HtGlobalAttrListSection, nullptr);
  ASSERT_NE(HtGlobalTagListSection, nullptr);
  std::lock_guard lock(*HtGlobalTagListSection);
  for (const String seed : {u"*", u"style"}) {
    const THtStringRec* record = HtGlobalTagList->Find(seed);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Value, seed);
    EXPECT_EQ(record->Hash, RSHash(seed));
  }
}

TEST(HtmlParserTables, OnlyHtmlModeAddsNamesToTheProcessWideTrie) {
  // With room for 10 names, a name missing from the shared trie in XML mode is due to the mode and
  // not to the cap.
  const HtmlTabGlobalRoom room(10);
  for (bool xml : {false, true}) {
    const String name = xml ? u"tables-xml-only" : u"tables-html-too";
    THTMLTokenizer t(u"<" + name + u">");
    t.XMLMode = xml;
    HtmlTabTokenNames(t);
    EXPECT_TRUE(t.TagList->ContainsKey(name));
    EXPECT_EQ(HtmlTabGloballyKnown(name), !xml);
  }
}

TEST(HtmlParserTables, LongNamesAreUsedAsRead) {
  const HtmlTabGlobalRoom room(10);
  const String longest(HtMaxInternedNameLength, u'k');
  // One character over the limit: such a name still comes back whole as a token, but it enters
  // neither list.
  const String tooLong = longest + u"k";
  const String huge(20000, u'h');
  THTMLTokenizer t(u"<" + longest + u"><" + tooLong + u"><" + huge + u">");
  EXPECT_EQ(HtmlTabTokenNames(t), (std::vector<String>{longest, tooLong, huge}));
  EXPECT_TRUE(t.TagList->ContainsKey(longest));
  EXPECT_TRUE(HtmlTabGloballyKnown(longest));
  for (const String& name : {tooLong, huge}) {
    EXPECT_FALSE(t.TagList->ContainsKey(name));
    EXPECT_FALSE(HtmlTabGloballyKnown(name));
  }
}

TEST(HtmlParserTables, ATokenizerInternsAtMostItsShareOfNewNames) {
  // The shared trie has no room, so only the tokenizer's own list can take new names: indexes
  // below HtMaxNewNamesPerList go in and the last 100 do not.
  const HtmlTabGlobalRoom room(0);
  const int32_t count = HtMaxNewNamesPerList + 100;
  THTMLTokenizer t(HtmlTabTags(u"share-", count));
  const std::vector<String> names = HtmlTabTokenNames(t);
  ASSERT_EQ(names.size(), static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    ASSERT_EQ(names[i], HtmlTabName(u"share-", i));
    EXPECT_EQ(t.TagList->ContainsKey(names[i]), i < HtMaxNewNamesPerList) << i;
  }
}

TEST(HtmlParserTables, TheProcessWideTrieStopsAtItsCap) {
  // The trie outlives the test: names of an earlier run would already be known.
  static int32_t run = 0;
  const String prefix = u"capped" + rtl::IntToStr(run++) + u"-";
  // Room for 100 names lets in indexes 0 to 99, so index 100 is the first one refused.
  const HtmlTabGlobalRoom room(100);
  THTMLTokenizer t(HtmlTabTags(prefix, 3000));
  HtmlTabTokenNames(t);
  EXPECT_EQ(HtmlTabGlobalCount(), room.Limit());
  EXPECT_TRUE(HtmlTabGloballyKnown(prefix + u"99"));
  EXPECT_FALSE(HtmlTabGloballyKnown(prefix + u"100"));
}

TEST(HtmlParserTables, ThreadsAddNamesAtOnce) {
  constexpr int32_t kThreads = 8;
  constexpr int32_t kNames = 60;
  // Exactly 8 * 60 = 480 names fit. The three passes repeat the same names, so counting a name
  // twice would use up the room and leave others out.
  const HtmlTabGlobalRoom room(kThreads * kNames);
  std::vector<std::thread> threads;
  for (int32_t i = 0; i < kThreads; ++i) {
    threads.emplace_back([i] {
      const String prefix = u"thread" + rtl::IntToStr(i) + u"-";
      for (int32_t pass = 0; pass < 3; ++pass) {
        THTMLTokenizer t(HtmlTabTags(prefix, kNames) + u"text &amp; more");
        HtmlTabTokenNames(t);
      }
    });
  }
  // Names are looked up only after the threads have ended, and destroying a thread that is still
  // joinable would terminate the process.
  for (std::thread& thread : threads)
    thread.join();
  for (int32_t i = 0; i < kThreads; ++i) {
    for (int32_t n = 0; n < kNames; ++n) {
      EXPECT_TRUE(HtmlTabGloballyKnown(HtmlTabName(u"thread" + rtl::IntToStr(i) + u"-", n)));
    }
  }
}

}  // namespace
}  // namespace vexo
