/*
 * Checks how a table maps tag names to node classes: an exact entry first, then the "*" entry,
 * then the default class. Three empty node classes serve as distinguishable answers, compared by
 * the address of their class objects. A lookup leaves its answer in a one-entry cache, which a
 * registration or a new default must empty, or the next lookup would return the old class. The
 * last test runs lookups and registrations on one table from several threads.
 */
#include "vexo/core/tree/element_classes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "vexo/core/html/html_node.h"

namespace vexo {
namespace {

class TElementClassesTestDiv : public THtmlNode {
  VEXO_CLASS_META(TElementClassesTestDiv, THtmlNodeClass)
};

class TElementClassesTestOther : public THtmlNode {
  VEXO_CLASS_META(TElementClassesTestOther, THtmlNodeClass)
};

class TElementClassesTestText : public THtmlNode {
  VEXO_CLASS_META(TElementClassesTestText, THtmlNodeClass)
};

}  // namespace

VEXO_IMPLEMENT_CLASS_OF(TElementClassesTestDiv, THtmlNode, THtmlNodeClass)
VEXO_IMPLEMENT_CLASS_OF(TElementClassesTestOther, THtmlNode, THtmlNodeClass)
VEXO_IMPLEMENT_CLASS_OF(TElementClassesTestText, THtmlNode, THtmlNodeClass)

namespace {

const THtmlNodeClass* const kElementClassesDiv = &TElementClassesTestDiv::StaticClass();
const THtmlNodeClass* const kElementClassesOther = &TElementClassesTestOther::StaticClass();
const THtmlNodeClass* const kElementClassesText = &TElementClassesTestText::StaticClass();
const THtmlNodeClass* const kElementClassesPlain = &THtmlNode::StaticClass();

TEST(ElementClasses, LooksUpLowerCasedTagsThenFallsBack) {
  TElementClasses table;
  EXPECT_EQ(table.DefaultClass(), kElementClassesPlain);
  EXPECT_EQ(table.GetElementClass(u"span"), kElementClassesPlain);
  // An empty tag does not fall back to the default class; it has a slot of its own, filled by
  // registering u"".
  EXPECT_EQ(table.GetElementClass(u""), nullptr);

  table.RegisterElementClass(u"DiV", kElementClassesDiv);
  EXPECT_EQ(table.Count(), 1);
  for (const char16_t* tag : {u"div", u"DIV", u"Div"})
    EXPECT_EQ(table.GetElementClass(tag), kElementClassesDiv) << testing::PrintToString(String(tag));
  EXPECT_EQ(table.GetElementClass(u"span"), kElementClassesPlain);

  table.RegisterElementClass(u"*", kElementClassesOther);
  EXPECT_EQ(table.Asterisk(), kElementClassesOther);
  EXPECT_EQ(table.GetElementClass(u"span"), kElementClassesOther);
  EXPECT_EQ(table.GetElementClass(u"DIV"), kElementClassesDiv);

  table.RegisterElementClass(u"", kElementClassesText);
  EXPECT_EQ(table.Empty(), kElementClassesText);
  EXPECT_EQ(table.GetElementClass(u""), kElementClassesText);

  // "*" outranks the default, so a new default changes nothing for span as long as "*" is
  // registered.
  table.SetDefaultClass(kElementClassesText);
  EXPECT_EQ(table.GetElementClass(u"span"), kElementClassesOther);
}

TEST(ElementClasses, RegistrationReplacesTheEntryAndEmptiesTheCache) {
  TElementClasses table;
  table.RegisterElementClass(u"div", kElementClassesDiv);
  EXPECT_EQ(table.GetElementClass(u"DIV"), kElementClassesDiv);
  // The cache holds the tag as it was asked for, not lower-cased.
  EXPECT_EQ(table.CachedTag(), u"DIV");
  EXPECT_EQ(table.CachedClass(), kElementClassesDiv);

  // "Div" and "div" are one key, so the entry is replaced and Count stays 1; the cached answer for
  // "DIV" has to go with it.
  table.RegisterElementClass(u"Div", kElementClassesOther);
  EXPECT_EQ(table.Count(), 1);
  EXPECT_EQ(table.CachedTag(), u"");
  EXPECT_EQ(table.CachedClass(), nullptr);
  EXPECT_EQ(table.GetElementClass(u"DIV"), kElementClassesOther);

  // A default answer is cached too, and a new default empties it.
  EXPECT_EQ(table.GetElementClass(u"p"), kElementClassesPlain);
  table.SetDefaultClass(kElementClassesText);
  EXPECT_EQ(table.GetElementClass(u"p"), kElementClassesText);
}

TEST(ElementClasses, ACacheBelongsToItsTable) {
  TElementClasses first;
  TElementClasses second;
  first.RegisterElementClass(u"div", kElementClassesDiv);
  EXPECT_EQ(first.GetElementClass(u"div"), kElementClassesDiv);
  EXPECT_EQ(second.GetElementClass(u"div"), kElementClassesPlain);
  // The lookup in second displaced what first had cached, and first must not report an answer that
  // is no longer its own.
  EXPECT_EQ(first.CachedClass(), nullptr);
}

// Two threads look tags up while a third registers; run under ThreadSanitizer to see the races.
TEST(ElementClasses, LookupsAndRegistrationsOnSeveralThreads) {
  TElementClasses table;
  table.RegisterElementClass(u"div", kElementClassesDiv);
  std::atomic<bool> registered{false};
  std::atomic<int32_t> wrong{0};
  // Alternating tags miss the one-entry cache; once the writer is done, every answer is its last.
  auto lookUp = [&](const char16_t* Div, const char16_t* Span) {
    // Runs at least 20000 rounds and then on until the writer is done, so lookups overlap the
    // registrations.
    for (int32_t i = 0; i < 20000 || !registered; ++i) {
      const THtmlNodeClass* div = table.GetElementClass(Div);
      const THtmlNodeClass* span = table.GetElementClass(Span);
      // div is registered before the threads start, so it has one of its two classes; span may
      // still be unregistered and then gives the default, plain.
      if (div != kElementClassesDiv && div != kElementClassesOther) ++wrong;
      if (span != kElementClassesPlain && span != kElementClassesText) ++wrong;
    }
    // The last loop round, i = 1999, is odd and leaves div at Div; span gets its final class after
    // the loop.
    if (table.GetElementClass(Div) != kElementClassesDiv) ++wrong;
    if (table.GetElementClass(Span) != kElementClassesText) ++wrong;
  };
  std::thread reader1(lookUp, u"div", u"span");
  std::thread reader2(lookUp, u"DIV", u"Span");
  std::thread writer([&] {
    for (int32_t i = 0; i < 2000; ++i) {
      table.RegisterElementClass(u"div", i % 2 ? kElementClassesDiv : kElementClassesOther);
      table.RegisterElementClass(u"span", i % 2 ? kElementClassesPlain : kElementClassesText);
    }
    table.RegisterElementClass(u"span", kElementClassesText);
    // Set after the last registration: a reader that leaves its loop must find the final classes.
    registered = true;
  });
  writer.join();
  reader1.join();
  reader2.join();
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace vexo
