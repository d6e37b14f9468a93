// Resolving, encoding and decoding URLs.
#pragma once

#include <string_view>

#include "vexo/core/export.h"
#include "vexo/rtl/types.h"

namespace vexo {

// Resolves `relative` against `base`. An absolute URL is not recognised as `relative`: callers
// test for one first. Dot segments stay as written.
VEXO_CORE_API String CombineUrl(const String& base, const String& relative);
// Percent-encodes a URL component as UTF-8 with lower-case hex; A-Z a-z 0-9 ! ( ) * - . \ _ ~ stay,
// a space becomes "+". A lone surrogate is encoded as U+FFFD.
VEXO_CORE_API String HtEncodeUrl(std::u16string_view s);
// "%%" gives "%", "%XX" the one code unit 0xXX (no UTF-8 decoding); any other "%" stays as it is.
// Stops at a code unit 0.
VEXO_CORE_API String HTTPDecode(std::u16string_view s);

}  // namespace vexo
