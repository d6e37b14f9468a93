// Text that must read in the direction its bidirectional level gives, whatever its own characters
// would resolve to: an override (or an embedding control in the text) can set left-to-right letters
// right to left and the reverse.
#pragma once

#include <string_view>

#include "vexo/rtl/types.h"

namespace vexo {

// Text holds a character that, drawn on its own in that direction, would read the other way.
bool ReadsAgainst(std::u16string_view Text, bool RightToLeft);
// Text is made only of the invisible marks and controls that steer bidirectional ordering.
bool OnlyBidiControls(std::u16string_view Text);
// Text behind the override control of that direction.
String Overridden(std::u16string_view Text, bool RightToLeft);

}  // namespace vexo
