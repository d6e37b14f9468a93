// Bytes the save operations write to files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vexo/rtl/file_replace.h"
#include "vexo/rtl/types.h"

namespace vexo::print {

// The UTF-8 byte-order mark text files begin with.
inline constexpr std::string_view kUTF8Mark = "\xEF\xBB\xBF";

// Bytes as the whole of FileName, which is replaced only once they are written.
inline void WriteFileBytes(const String& FileName, const std::string& Bytes) {
  rtl::HtWriteFileReplacing(FileName, [&Bytes](rtl::TStream& Stream) {
    Stream.WriteBuffer(Bytes.data(), static_cast<int64_t>(Bytes.size()));
  });
}

}  // namespace vexo::print
