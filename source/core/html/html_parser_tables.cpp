#include "core/html/html_parser_tables.h"

#include <atomic>
#include <memory>
#include <utility>

#include "core/base/interned_name.h"
#include "core/html/color_tables_init.h"
#include "core/unit_init.h"
#include "vexo/core/base/string_trie.h"
#include "vexo/core/html/html_entities.h"

namespace vexo {

const THtEntityDictionary* HtEntityDictionary = nullptr;
const THtEntityReverseDictionary* HtEntityReverseDictionary = nullptr;
THtStringTrie* HtGlobalTagList = nullptr;
THtStringTrie* HtGlobalAttrList = nullptr;
rtl::TCriticalSection* HtGlobalTagListSection = nullptr;
rtl::TCriticalSection* HtGlobalAttrListSection = nullptr;
int32_t HtGlobalTagListCount = 0;
int32_t HtGlobalAttrListCount = 0;

namespace {

std::atomic<int32_t> gHtGlobalNameLimit{1024};

// Everything the start-up builds, in the order it builds it; destroyed in reverse.
struct THtmlParserObjects {
  THtEntityDictionary EntityDictionary;
  THtEntityReverseDictionary EntityReverseDictionary{EntityDictionary.Rows()};
  THtStringTrie TagList{true};
  THtStringTrie AttrList{true};
  rtl::TCriticalSection TagListSection;
  rtl::TCriticalSection AttrListSection;
};

// Trivially destructible, so its value never depends on the order of static destructors.
THtmlParserObjects* gHtmlParserObjects = nullptr;

}  // namespace

int32_t HtGlobalNameLimit() {
  return gHtGlobalNameLimit.load(std::memory_order_relaxed);
}

void SetHtGlobalNameLimit(int32_t Limit) {
  gHtGlobalNameLimit.store(Limit, std::memory_order_relaxed);
}

bool HtAddGlobalName(THtStringTrie& List, int32_t& Count, const String& Name) {
  if (static_cast<int64_t>(Name.size()) > HtMaxInternedNameLength || Count >= HtGlobalNameLimit() ||
      List.ContainsKey(Name)) {
    return false;
  }
  auto record = std::make_unique<THtStringRec>(Name);
  List.Add(Name, record.get());
  record.release();
  ++Count;
  return true;
}

namespace detail {

void InitializeHtmlParser() {
  BuildColorTables();
  auto objects = std::make_unique<THtmlParserObjects>();
  BuildColorNameDictionary();
  for (std::u16string_view seed : {sAsterisk, sStyle}) {
    HtAddGlobalName(objects->TagList, HtGlobalTagListCount, String(seed));
  }
  HtEntityDictionary = &objects->EntityDictionary;
  HtEntityReverseDictionary = &objects->EntityReverseDictionary;
  HtGlobalTagList = &objects->TagList;
  HtGlobalAttrList = &objects->AttrList;
  HtGlobalTagListSection = &objects->TagListSection;
  HtGlobalAttrListSection = &objects->AttrListSection;
  gHtmlParserObjects = objects.release();
}

void FinalizeHtmlParser() {
  HtEntityDictionary = nullptr;
  HtEntityReverseDictionary = nullptr;
  HtGlobalTagList = nullptr;
  HtGlobalAttrList = nullptr;
  HtGlobalTagListSection = nullptr;
  HtGlobalAttrListSection = nullptr;
  HtGlobalTagListCount = 0;
  HtGlobalAttrListCount = 0;
  delete std::exchange(gHtmlParserObjects, nullptr);
  FreeColorTables();
}

}  // namespace detail
}  // namespace vexo
