// Deflate and inflate. Window bits: -15 raw deflate, 15 zlib, 31 gzip.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "vexo/rtl/exceptions.h"

namespace vexo::rtl {

VEXO_DECLARE_EXCEPTION(EZCompressionError, Exception)
VEXO_DECLARE_EXCEPTION(EZDecompressionError, Exception)

// The process-wide limit on what one inflate may produce (default 256 MiB).
size_t MaxInflateSize();
void SetMaxInflateSize(size_t bytes);

std::string ZCompress(std::string_view data, int windowBits = 15, int level = -1);
// EZDecompressionError for corrupt or truncated data, or output beyond `maxOutput`.
std::string ZDecompress(std::string_view data, int windowBits = 15, size_t maxOutput = MaxInflateSize());

}  // namespace vexo::rtl
