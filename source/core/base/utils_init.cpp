/*
 * Builds the table of lower-case "%xx" escapes once and hands out a read-only reference to it.
 */
#include "core/base/utils_tables.h"
#include "core/unit_init.h"

namespace vexo::detail {
namespace {

std::array<TUrlEscape, 256> gUrlEscapes;

void BuildUrlEscapes() {
  static constexpr char16_t kLowerHexDigits[] = u"0123456789abcdef";
  // The high digit comes first: 0xAF splits into 10 and 15 and gives "%af".
  for (size_t i = 0; i < 256; ++i)
    gUrlEscapes[i] = {u'%', kLowerHexDigits[i >> 4], kLowerHexDigits[i & 15]};
}

}  // namespace

const std::array<TUrlEscape, 256>& UrlEscapes() {
  return gUrlEscapes;
}

void InitializeUtils() {
  BuildUrlEscapes();
}

}  // namespace vexo::detail
