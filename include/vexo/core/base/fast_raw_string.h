// TFastRawString: the byte counterpart of TFastString, with a UTF-16 to UTF-8 appender.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vexo/core/base/chunked_builder.h"
#include "vexo/core/base/forward.h"
#include "vexo/core/export.h"
#include "vexo/rtl/types.h"

namespace vexo {

// The chain's operations are compiled once, in the library.
extern template class VEXO_CORE_API TChunkedBuilder<char, TFastRawString>;

class VEXO_CORE_API TFastRawString : public TChunkedBuilder<char, TFastRawString> {
 public:
  explicit TFastRawString(int32_t ADelta) : TChunkedBuilder(ADelta) {}

  // Appends the UTF-8 form of `s`, converting straight into the chunk. A lone surrogate becomes
  // U+FFFD, a pair in reversed order is accepted, and a high surrogate at the very end is dropped.
  TFastRawString& AddUTF8(std::u16string_view s);
  // The built bytes, which the caller reads as UTF-8.
  void ToUTF8String(std::string& s) const { ToString(s); }
};

}  // namespace vexo
