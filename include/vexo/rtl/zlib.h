// Deflate and inflate. Window bits: -15 raw deflate, 15 zlib, 31 gzip.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/export.h"

namespace vexo::rtl {

VEXO_DECLARE_EXCEPTION(EZCompressionError, Exception)
VEXO_DECLARE_EXCEPTION(EZDecompressionError, Exception)

// The process-wide limit on what one inflate may produce (default 256 MiB).
VEXO_RTL_API size_t MaxInflateSize();
VEXO_RTL_API void SetMaxInflateSize(size_t bytes);

VEXO_RTL_API std::string ZCompress(std::string_view data, int windowBits = 15, int level = -1);
// EZDecompressionError for corrupt or truncated data, or output beyond `maxOutput`.
VEXO_RTL_API std::string ZDecompress(std::string_view data, int windowBits = 15,
                                     size_t maxOutput = MaxInflateSize());

}  // namespace vexo::rtl
