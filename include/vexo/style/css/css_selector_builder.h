// Turns the tokens of one selector (white space kept between them, comments dropped) into a chain
// of compound selectors.
#pragma once

#include <memory>

#include "vexo/core/export.h"
#include "vexo/style/css/css_selector.h"
#include "vexo/style/css/css_token.h"

namespace vexo {

// The rightmost compound, or none when the tokens hold no selector that can match: nothing at all,
// or a pseudo-class keyword that names no member (such a selector would match too widely).
VEXO_CORE_API std::unique_ptr<TCSSSelector> CSSBuildSelector(const TCSSTokens& Tokens);

}  // namespace vexo
