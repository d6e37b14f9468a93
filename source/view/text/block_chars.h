// The characters behind a line block, read by the 1-based positions its Start and Count use.
#pragma once

#include <cstdint>

#include "vexo/rtl/types.h"
#include "vexo/view/layout/forward.h"

namespace vexo {

// The text the block's positions index: a text element's display text, else the element's text.
const String& BlockElementText(const THtLineBlock& B);
// The code unit at the 1-based Pos of s; 0 outside s.
Char CharAt(const String& s, int32_t Pos);
// The character at Pos is a letter; a surrogate pair is read as its code point.
bool IsLetterAt(const String& s, int32_t Pos);

}  // namespace vexo
