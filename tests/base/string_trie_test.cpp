#include "vexo/core/base/string_trie.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "destruction_log.h"

namespace vexo {
namespace {

using tests::TLoggedObject;

// Runs `body` on a thread whose stack is far too small for a walk that recurses per code unit.
void StringTrieRunOnSmallStack(const std::function<void()>& body) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, 256 * 1024);
  pthread_t thread;
  auto run = [](void* argument) -> void* {
    (*static_cast<const std::function<void()>*>(argument))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&body)), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

rtl::TObject* StringTrieValueOf(const THtStringTrie& trie, const String& key) {
  rtl::TObject* value = nullptr;
  return trie.Find(key, value) ? value : nullptr;
}

TEST(HtStringTrie, KeysAreExactPaths) {
  std::vector<int> freed;
  TLoggedObject ab(freed, 1), a(freed, 2), l1(freed, 3), l2(freed, 4), emoji(freed, 5);
  THtStringTrie trie(false);
  trie.Add(u"ab", &ab);
  EXPECT_FALSE(trie.ContainsKey(u"a"));
  trie.Add(u"a", &a);
  trie.Add(u"\u0141", &l1);  // shares its first step with U+0142, its second with "A"
  trie.Add(u"\u0142", &l2);
  trie.Add(u"\U0001F600", &emoji);

  struct Case {
    const char16_t* key;
    rtl::TObject* value;
  };
  const Case cases[] = {
      {u"ab", &ab},        {u"a", &a},       {u"\u0141", &l1},  {u"\u0142", &l2}, {u"\U0001F600", &emoji},
      {u"A", nullptr},     {u"AB", nullptr}, {u"abc", nullptr}, {u"b", nullptr},  {u"\u4101", nullptr},
      {u"\xD83D", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::u16string(c.key)));
    EXPECT_EQ(StringTrieValueOf(trie, c.key), c.value);
    EXPECT_EQ(trie.ContainsKey(c.key), c.value != nullptr);
  }
}

TEST(HtStringTrie, LookUpsAtTheEdges) {
  std::vector<int> freed;
  TLoggedObject root(freed, 1), ab(freed, 2);
  THtStringTrie trie(false);
  rtl::TObject* value = &ab;

  trie.Add(u"", &root);
  EXPECT_FALSE(trie.Find(u"", value));  // an empty key is never found
  EXPECT_EQ(value, &ab);                // and leaves Value alone
  EXPECT_FALSE(trie.ContainsKey(u""));
  EXPECT_TRUE(trie.FindPChar(u"", 0, value));  // but Len 0 yields the root's value
  EXPECT_EQ(value, &root);

  trie.Add(u"abc", nullptr);  // a key stored with no value counts as absent
  EXPECT_FALSE(trie.ContainsKey(u"abc"));
  trie.Add(u"ab", &ab);
  const char16_t buffer[] = u"abc";
  EXPECT_TRUE(trie.FindPChar(buffer, 2, value));
  EXPECT_EQ(value, &ab);
  EXPECT_FALSE(trie.FindPChar(buffer, 3, value));
  EXPECT_EQ(value, nullptr);
  value = &ab;
  EXPECT_FALSE(trie.FindPChar(u"x", 1, value));
  EXPECT_EQ(value, &ab);
}

TEST(HtStringTrie, EachNodeFreesWhatItOwns) {
  std::vector<int> freed;
  TLoggedObject borrowed(freed, 9);
  {
    THtStringTrie trie(true);
    trie.Add(u"k", new TLoggedObject(freed, 1));
    trie.Add(u"k", new TLoggedObject(freed, 2));  // replaces and frees 1
    EXPECT_EQ(freed, std::vector<int>{1});
    auto* same = StringTrieValueOf(trie, u"k");
    trie.Add(u"k", same);  // stored again: kept
    trie.Add(u"", new TLoggedObject(freed, 3));
    trie.Add(u"", new TLoggedObject(freed, 4));  // the root frees its earlier value too
    EXPECT_EQ(freed, (std::vector<int>{1, 3}));

    trie.SetOwnsObjects(false);
    trie.Add(u"b", &borrowed);  // this node owns nothing, whatever the trie owns later
    trie.SetOwnsObjects(true);
    trie.Add(u"kk", new TLoggedObject(freed, 5));
  }
  std::sort(freed.begin(), freed.end());
  EXPECT_EQ(freed, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(HtStringTrie, AssignSharesValuesWithoutOwningThem) {
  std::vector<int> freed;
  THtStringTrie source(true);
  source.Add(u"div", new TLoggedObject(freed, 1));
  source.Add(u"dir", new TLoggedObject(freed, 2));
  source.Add(u"", new TLoggedObject(freed, 3));
  {
    THtStringTrie copy(true);
    copy.Add(u"span", new TLoggedObject(freed, 4));  // a root with children is replaced
    copy.Assign(source);
    EXPECT_EQ(freed, std::vector<int>{4});
    for (const char16_t* key : {u"div", u"dir", u"di", u"span"}) {
      EXPECT_EQ(StringTrieValueOf(copy, key), StringTrieValueOf(source, key));
    }
    rtl::TObject* rootValue = nullptr;
    EXPECT_TRUE(copy.FindPChar(nullptr, 0, rootValue));
    copy.Add(u"p", new TLoggedObject(freed, 5));  // owned: the trie still owns what it adds
  }
  EXPECT_EQ(freed, (std::vector<int>{4, 5}));

  THtStringTrie childless(true);
  childless.Add(u"", new TLoggedObject(freed, 6));
  childless.Assign(source);  // the root stays, its owned value does not leak
  EXPECT_EQ(freed, (std::vector<int>{4, 5, 6}));
  EXPECT_NE(StringTrieValueOf(childless, u"div"), nullptr);

  source.Assign(source);
  EXPECT_TRUE(source.ContainsKey(u"dir"));
  EXPECT_EQ(freed.size(), 3u);
}

TEST(HtStringTrie, DeepKeysNeedNoDeepStack) {
  std::vector<int> freed;
  bool foundInCopy = false;
  bool foundInSource = false;
  StringTrieRunOnSmallStack([&] {
    const String key(10000, u'k');
    auto source = std::make_unique<THtStringTrie>(true);
    source->Add(key, new TLoggedObject(freed, 1));
    {
      THtStringTrie copy(false);
      copy.Assign(*source);
      foundInCopy = copy.ContainsKey(key);
    }
    foundInSource = source->ContainsKey(key);
  });
  EXPECT_TRUE(foundInCopy);
  EXPECT_TRUE(foundInSource);
  EXPECT_EQ(freed, std::vector<int>{1});
}

}  // namespace
}  // namespace vexo
