// Replacing the var() references of a value's text by the values they name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "vexo/rtl/types.h"

namespace vexo {

// A substituted text longer than this is invalid, so that references that fan out cannot fill
// memory.
inline constexpr size_t kCSSVariableTextLimit = 64 * 1024;

enum class TCSSVariableLookup : uint8_t {
  Found,    // Value holds the custom property's value
  Missing,  // no value: the fallback stands, when the reference gives one
  Cyclic    // the reference is invalid whatever its fallback
};
using TCSSVariableResolver = std::function<TCSSVariableLookup(std::u16string_view Name, String& Value)>;

// Text with every var(--name) and var(--name, fallback) replaced, fallbacks substituted in turn;
// false when a reference names no value and gives no fallback, is cyclic or malformed, or the
// text grows beyond kCSSVariableTextLimit. A value that would join a neighbouring name or number
// into one token is set apart by an empty comment, as tokens it stays apart from.
bool CSSSubstituteVariables(std::u16string_view Text, const TCSSVariableResolver& Resolve, String& Out);

}  // namespace vexo
