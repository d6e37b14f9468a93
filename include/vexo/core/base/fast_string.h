// TFastString: an append-only UTF-16 text builder that never moves text already written.
#pragma once

#include <cstdint>
#include <string_view>

#include "vexo/core/base/chunked_builder.h"
#include "vexo/core/base/forward.h"
#include "vexo/core/export.h"
#include "vexo/rtl/types.h"

namespace vexo {

// The chain's operations are compiled once, in the library.
extern template class VEXO_CORE_API TChunkedBuilder<Char, TFastString>;

class VEXO_CORE_API TFastString : public TChunkedBuilder<Char, TFastString> {
 public:
  explicit TFastString(int32_t ADelta) : TChunkedBuilder(ADelta) {}

  // Removes n units from the end; when they reach past `Last`, the shortened text is rebuilt
  // as one chunk.
  void DeletefromEnd(int32_t n);
  // The last code unit, or 0 for an empty text.
  Char LastChar() const;
  // True for an empty `s` on a non-empty text; false on an empty text.
  bool EndsWith(std::u16string_view s) const;

  // Written by the HTML writer as the charset of its content-type meta element.
  String Charset;
};

}  // namespace vexo
