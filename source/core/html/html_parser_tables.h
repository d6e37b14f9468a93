// The HTML side's process-wide objects, built by the core's initialization routine when the library
// is loaded and freed when it is unloaded.
//
// Names read from documents are interned so that equal names share one record; since the
// process-wide names live as long as the process, the interning is capped (see below). Past a cap
// a name is used as read: tokens carry the same text either way.
#pragma once

#include <cstdint>
#include <string_view>

#include "vexo/core/base/forward.h"
#include "vexo/core/html/forward.h"
#include "vexo/rtl/syncobjs.h"
#include "vexo/rtl/types.h"

namespace vexo {

class THtSharedNames;

// Named character references: name to code point, and code point to the name the encoder writes.
extern const THtEntityDictionary* HtEntityDictionary;
extern const THtEntityReverseDictionary* HtEntityReverseDictionary;

// Tag names (seeded with "*" and "style") and attribute names (empty at start), each owning its
// THtStringRec records. Read without a lock; extended only inside its section (re-entrant), which
// the section pointers below name.
extern THtSharedNames* HtGlobalTagList;
extern THtSharedNames* HtGlobalAttrList;
extern rtl::TCriticalSection* HtGlobalTagListSection;
extern rtl::TCriticalSection* HtGlobalAttrListSection;

// Names the HTML side compares against; constants, so they are ready before any start-up.
inline constexpr std::u16string_view HtClassStr = u"class";
inline constexpr std::u16string_view sScript = u"script";
inline constexpr std::u16string_view sStyle = u"style";
inline constexpr std::u16string_view sAsterisk = u"*";

// Longer names are never interned.
inline constexpr int32_t HtMaxInternedNameLength = 32;
// The most new names one tokenizer or parser adds to its own list.
inline constexpr int32_t HtMaxNewNamesPerList = 1024;
// The most names a process-wide set holds (default 1024); a process-wide setting.
int32_t HtGlobalNameLimit();
void SetHtGlobalNameLimit(int32_t Limit);

}  // namespace vexo
