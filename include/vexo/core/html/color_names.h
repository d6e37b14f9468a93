// The colour names that HTML and CSS text may use, and the names of the system colours.
//
// Both tables and the dictionary are built by the core's start-up and only read afterwards, so
// any thread may read them. Their names are lower case.
#pragma once

#include <cstdint>
#include <span>

#include "vexo/core/base/forward.h"
#include "vexo/core/export.h"
#include "vexo/rtl/types.h"

namespace vexo {

struct VEXO_CORE_API TColorPair {
  String Name;
  uint32_t value = 0;
};

// 144 rows with 0x00RRGGBB values, in alphabetical order: the named colours of the CSS Color
// standard without rebeccapurple, darkgrey, darkslategrey, dimgrey, lightslategrey and slategrey,
// plus "window" (white) and "windowtext" (black).
VEXO_CORE_API std::span<const TColorPair> HtColorNameTable();
// 36 rows in ordinal order of their names; the value is the index win::GetSysColor takes.
VEXO_CORE_API std::span<const TColorPair> HtSysColorNameTable();

// Every row of HtColorNameTable under its name; the values are const TColorPair*.
extern VEXO_CORE_API const THtPointerDictionary* HtColorNames;

}  // namespace vexo
