// The HTML side's process-wide objects, built by the core's initialization routine when the library
// is loaded and freed when it is unloaded.
//
// Names read from documents are interned in string tries so that equal names share one record;
// since the process-wide tries live as long as the process and every parser copies them, the
// interning is capped (see below). Past a cap a name is used as read: tokens carry the same text
// either way.
#pragma once

#include <cstdint>
#include <string_view>

#include "vexo/core/base/forward.h"
#include "vexo/core/html/forward.h"
#include "vexo/rtl/syncobjs.h"
#include "vexo/rtl/types.h"

namespace vexo {

// Named character references: name to code point, and code point to the name the encoder writes.
extern const THtEntityDictionary* HtEntityDictionary;
extern const THtEntityReverseDictionary* HtEntityReverseDictionary;

// Tag names (seeded with "*" and "style") and attribute names (empty at start), each owning its
// THtStringRec values. Copied and extended only inside its section (re-entrant); the counts of the
// names they hold are guarded by the same sections.
extern THtStringTrie* HtGlobalTagList;
extern THtStringTrie* HtGlobalAttrList;
extern rtl::TCriticalSection* HtGlobalTagListSection;
extern rtl::TCriticalSection* HtGlobalAttrListSection;
extern int32_t HtGlobalTagListCount;
extern int32_t HtGlobalAttrListCount;

// Names the HTML side compares against; constants, so they are ready before any start-up.
inline constexpr std::u16string_view HtClassStr = u"class";
inline constexpr std::u16string_view sScript = u"script";
inline constexpr std::u16string_view sStyle = u"style";
inline constexpr std::u16string_view sAsterisk = u"*";

// Longer names are never interned.
inline constexpr int32_t HtMaxInternedNameLength = 32;
// The most new names one tokenizer or parser adds to its own trie.
inline constexpr int32_t HtMaxNewNamesPerList = 1024;
// The most names a process-wide trie holds (default 1024); a process-wide setting.
int32_t HtGlobalNameLimit();
void SetHtGlobalNameLimit(int32_t Limit);

// Adds a THtStringRec for Name to a process-wide trie (HtGlobalTagList with HtGlobalTagListCount,
// or HtGlobalAttrList with HtGlobalAttrListCount) when the trie lacks the name and holds fewer
// names than HtGlobalNameLimit. Call it inside the trie's section. True when the name was added.
bool HtAddGlobalName(THtStringTrie& List, int32_t& Count, const String& Name);

}  // namespace vexo
