// Bytes the save operations write to files.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "vexo/rtl/file_replace.h"
#include "vexo/rtl/types.h"

namespace vexo::print {

// The UTF-8 byte-order mark text files begin with.
inline constexpr std::string_view kUTF8Mark = "\xEF\xBB\xBF";

// Parts, one after the other, as the whole of FileName, which is replaced only once they are written.
inline void WriteFileBytes(const String& FileName, std::initializer_list<std::string_view> Parts) {
  rtl::HtWriteFileReplacing(FileName, [Parts](rtl::TStream& Stream) {
    for (const std::string_view part : Parts)
      Stream.WriteBuffer(part.data(), static_cast<int64_t>(part.size()));
  });
}

inline void WriteFileBytes(const String& FileName, std::string_view Bytes) {
  WriteFileBytes(FileName, {Bytes});
}

}  // namespace vexo::print
