// Text runs: the pieces a text is cut into before line breaking (words, space stretches, line
// breaks, numbers, punctuation clusters, single ideographs), made by THtCanvasClass::SplitString.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/core/base/object_list.h"
#include "vexo/core/export.h"
#include "vexo/core/html/char_bidi.h"
#include "vexo/rtl/arena.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/set.h"
#include "vexo/rtl/types.h"

namespace vexo {

enum THtTextRunFlag : uint8_t {
  trfSpace,
  trfBlank,
  trfRTL,
  trfBreakBefore,
  trfBreakAfter,
  trfLineBreak,
  trfProhibitRightBreak,
  trfProhibitLeftBreak,
  trfHidden,
  trfProcessed,
  trfBlock,
  trfOutofFlow,
  trfInlineStart,
  trfInlineEnd,
  trfCollapsible,
  trfText,
  trfSpellIncorrect
};
using THtTextRunFlags = rtl::TSet<THtTextRunFlag, 17, uint32_t>;

class THtTextRun;
// The class reference of the runs SplitString makes; Create() is the plain default construction.
// The line layout passes its own run class: a descendant declares
// VEXO_CLASS_META(Self, THtTextRunClass) and defines VEXO_IMPLEMENT_CLASS_OF(Self, Parent, THtTextRunClass).
using THtTextRunClass = rtl::TClassOf<THtTextRun>;

// Runs come from the thread's arena while SplitString makes them: a list's runs are made and freed
// together, so they need no system allocation each.
class VEXO_CORE_API THtTextRun : public rtl::TObject, public rtl::TArenaObject {
  VEXO_CLASS_META(THtTextRun, THtTextRunClass)

 public:
  THtTextRun() = default;
  THtTextRun(const THtTextRun&) = delete;
  THtTextRun& operator=(const THtTextRun&) = delete;

  // A back-end text layout attached to the run, owned by it. First, so that the run ends in
  // four-byte fields whose tail room a line block fills with its own.
  std::unique_ptr<rtl::TObject> Layout;
  // 1-based index of the first character in the split string.
  int32_t Start = 0;
  // UTF-16 code units.
  int32_t Count = 0;
  // Set by the line layout.
  int32_t Line = 0;
  // Measured width, set by the line layout.
  float Width = 0;
  // What the kerning pairs of a space run with the letters beside it add to the space's advance
  // (negative where they tighten), set by the line layout.
  float Kerning = 0;
  THtTextRunFlags Flags;
  THtTextRunBidi Bidi = bdLTR;
};

// A list of runs, owning them unless created otherwise.
class VEXO_CORE_API THtTextRuns : public THtObjectList {
  VEXO_CLASS_META(THtTextRuns, THtObjectListClass)

 public:
  explicit THtTextRuns(bool AOwnsObjects = true) : THtObjectList(AOwnsObjects) {}

  // 0-based; rtl::EListError outside the list.
  THtTextRun* GetRun(int32_t Index) const { return static_cast<THtTextRun*>(Get(Index)); }
};

// Appends to Runs the runs that cover s completely and in order, each made by RunClass (THtTextRun
// when null) and added before it is filled. THtCanvasClass::SplitString calls it.
VEXO_CORE_API void HtSplitString(const String& s, THtTextRuns& Runs, const THtTextRunClass* RunClass);

}  // namespace vexo
