// The bytes of a stream from its position to its end, as the graphics read them.
#pragma once

#include <algorithm>

#include "vexo/rtl/streams.h"
#include "vexo/rtl/types.h"

namespace vexo::vcl {

inline rtl::TBytes RestOfStream(rtl::TStream& Stream) {
  rtl::TBytes data(static_cast<size_t>(std::max<int64_t>(Stream.Size() - Stream.Position(), 0)));
  data.resize(static_cast<size_t>(Stream.Read(data.data(), static_cast<int64_t>(data.size()))));
  return data;
}

}  // namespace vexo::vcl
