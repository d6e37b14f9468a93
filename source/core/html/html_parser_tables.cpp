/*
 * Owns the HTML side's process-wide tables and hands them out through plain global pointers.
 * InitializeHtmlParser builds them in one heap object and publishes the pointers only once it is
 * complete; FinalizeHtmlParser clears the pointers before freeing it. The pointers own nothing, so
 * they are valid only between those two calls.
 */
#include "core/html/html_parser_tables.h"

#include <atomic>
#include <memory>
#include <utility>

#include "core/base/interned_name.h"
#include "core/html/color_tables_init.h"
#include "core/html/html_shared_names.h"
#include "core/unit_init.h"
#include "vexo/core/html/html_entities.h"

namespace vexo {

const THtEntityDictionary* HtEntityDictionary = nullptr;
const THtEntityReverseDictionary* HtEntityReverseDictionary = nullptr;
THtSharedNames* HtGlobalTagList = nullptr;
THtSharedNames* HtGlobalAttrList = nullptr;
rtl::TCriticalSection* HtGlobalTagListSection = nullptr;
rtl::TCriticalSection* HtGlobalAttrListSection = nullptr;

namespace {

std::atomic<int32_t> gHtGlobalNameLimit{1024};

// Everything the start-up builds, in the order it builds it; destroyed in reverse.
struct THtmlParserObjects {
  THtEntityDictionary EntityDictionary;
  // Built from the rows of EntityDictionary, so it must stay declared after it.
  THtEntityReverseDictionary EntityReverseDictionary{EntityDictionary.Rows()};
  THtSharedNames TagList;
  THtSharedNames AttrList;
};

// Trivially destructible, so its value never depends on the order of static destructors.
THtmlParserObjects* gHtmlParserObjects = nullptr;

}  // namespace

int32_t HtGlobalNameLimit() {
  return gHtGlobalNameLimit.load(std::memory_order_relaxed);
}

// Lowering the limit removes nothing: THtSharedNames::Add just refuses new names while the count
// is at or above it.
void SetHtGlobalNameLimit(int32_t Limit) {
  gHtGlobalNameLimit.store(Limit, std::memory_order_relaxed);
}

namespace detail {

void InitializeHtmlParser() {
  BuildColorTables();
  // Held by a unique_ptr until the end, so an exception on the way frees these objects and leaves
  // the global pointers null.
  auto objects = std::make_unique<THtmlParserObjects>();
  BuildColorNameDictionary();
  for (std::u16string_view seed : {sAsterisk, sStyle})
    objects->TagList.Add(seed);
  HtEntityDictionary = &objects->EntityDictionary;
  HtEntityReverseDictionary = &objects->EntityReverseDictionary;
  HtGlobalTagList = &objects->TagList;
  HtGlobalAttrList = &objects->AttrList;
  HtGlobalTagListSection = &objects->TagList.Section;
  HtGlobalAttrListSection = &objects->AttrList.Section;
  gHtmlParserObjects = objects.release();
}

void FinalizeHtmlParser() {
  HtEntityDictionary = nullptr;
  HtEntityReverseDictionary = nullptr;
  HtGlobalTagList = nullptr;
  HtGlobalAttrList = nullptr;
  HtGlobalTagListSection = nullptr;
  HtGlobalAttrListSection = nullptr;
  delete std::exchange(gHtmlParserObjects, nullptr);
  FreeColorTables();
}

}  // namespace detail
}  // namespace vexo
