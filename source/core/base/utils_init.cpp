#include "core/base/utils_tables.h"
#include "core/unit_init.h"

namespace vexo::detail {
namespace {

std::array<uint32_t, 256> gCrc32Table;
std::array<TUrlEscape, 256> gUrlEscapes;

void BuildCrc32Table() {
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int bit = 0; bit < 8; ++bit)
      c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
    gCrc32Table[i] = c;
  }
}

void BuildUrlEscapes() {
  static constexpr char16_t kLowerHexDigits[] = u"0123456789abcdef";
  for (size_t i = 0; i < 256; ++i)
    gUrlEscapes[i] = {u'%', kLowerHexDigits[i >> 4], kLowerHexDigits[i & 15]};
}

}  // namespace

const std::array<uint32_t, 256>& Crc32Table() {
  return gCrc32Table;
}

const std::array<TUrlEscape, 256>& UrlEscapes() {
  return gUrlEscapes;
}

void InitializeUtils() {
  BuildCrc32Table();
  BuildUrlEscapes();
}

}  // namespace vexo::detail
